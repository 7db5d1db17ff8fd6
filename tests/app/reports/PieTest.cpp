/*
 * Checks the pie report from data to paper: counts and shares, slice order, text version, stored
 * record and drawn pixels. Students go into the fixture's data first, the cursor is opened next,
 * and Compute then fills the count, share and order arrays of m_pie, from which the text, the
 * record and the image are made; one test fills those arrays by hand instead. Drawing is judged by
 * counting pixels of a slice's colour inside a square that PieSquare works out separately, so its
 * proportions have to agree with the chart's layout. Stored kinds are one lower than the category
 * indexes used in the arrays.
 */
#include "GaugeHistogramPieFixture.h"

#include "app/reports/ChartAxes.h"
#include "app/reports/Pie.h"

#include <cmath>

namespace {

// Category indexes of the kind column: 0 Missing, 1 Not Applicable, 2 Alpha, 3 Beta, 4 Gamma.
constexpr int kStoredMissing = -1, kStoredNA = 0, kAlpha = 1, kBeta = 2, kGamma = 3;

class PieTest : public ChartReportTest
{
protected:
    void SetUp() override
    {
        ChartReportTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be looked for here before the fixture is used.
        if (HasFatalFailure())
            return;
        Adopt(m_pie);
        m_pie.SetName(QStringLiteral("Kinds"));
        m_pie.SetVariable(kKind);
        m_pie.m_nDataYear = kYear;
    }

    void AddKinds(int school, int kind, int howMany)
    {
        for (int i = 0; i < howMany; ++i)
            AddStudent(school, kind);
    }

    // Pixels of each slice colour inside the pie's square, drawn on a rect-sized image.
    static CRect PieSquare(const CRect &rect, BOOL printing)
    {
        // Repeats the layout step by step. For a fitted frame of 1000 by 600 the top moves down 92
        // and the right half goes, leaving 500 by 508; a margin of 50 on every side leaves 400 by
        // 408, and the smaller side gives a square of 400.
        const CRect r = FitChartFrame(rect, printing);
        CRect area = r;
        area.top += r.Height() * 2 / 13;
        area.right -= r.Width() / 2;
        const int a = area.Width() / 10;
        area.DeflateRect(a, a, a, a);
        const int d = std::min(area.Width(), area.Height());
        const CPoint c = area.CenterPoint();
        // The right and bottom edges are taken from the left and top plus d, so that an odd d
        // keeps its full length: 401 gives 200 before the centre and 201 after it.
        return CRect(c.x - d / 2, c.y - d / 2, c.x - d / 2 + d, c.y - d / 2 + d);
    }

    CPie m_pie;
};

// The worked example: Missing 2, Not Applicable 3, Alpha 10, Beta 5 (and Gamma none).
class PieShares : public PieTest
{
protected:
    void SetUp() override
    {
        PieTest::SetUp();
        if (HasFatalFailure())
            return;
        // A stored value plus one is the category index, so these four lines become the counts 2,
        // 3, 10 and 5 at indexes 0 to 3, a group of 20 students.
        AddKinds(1, kStoredMissing, 2);
        AddKinds(1, kStoredNA, 3);
        AddKinds(1, kAlpha, 10);
        AddKinds(2, kBeta, 5);
        // This student and the next must leave no trace: Gamma stays at 0 and the total at 20. A
        // stored 7 would be index 8, past the five categories.
        AddStudent(1, kGamma, kMissing, kMissing, 2004); // another year
        AddStudent(1, 7); // not a category of the column
        OpenCursor();
    }
};

TEST_F(PieShares, CountsEveryCategoryAndSharesOfTheWholeGroup)
{
    ASSERT_TRUE(m_pie.Compute());
    EXPECT_EQ(m_pie.m_aCounts, (std::vector<int>{2, 3, 10, 5, 0}));
    const std::vector<float> shares{0.10f, 0.15f, 0.50f, 0.25f, 0.0f};
    for (size_t k = 0; k < shares.size(); ++k)
        EXPECT_FLOAT_EQ(m_pie.m_aPercents[k], shares[k]) << k;
    // Alpha, Not Applicable (never moves), Beta, Missing, Gamma.
    EXPECT_EQ(m_pie.m_aOrder, (std::vector<int>{2, 1, 3, 0, 4}));
    EXPECT_FALSE(m_pie.m_bNoData);
    // The name belongs to the column behind kKind and is separate from the pie's own name, Kinds.
    EXPECT_EQ(m_pie.m_strVariableName, QStringLiteral("Gender"));
}

TEST_F(PieShares, IgnoringBlanksLeavesTheReservedCategoriesOutOfTheBase)
{
    m_pie.m_bIgnoreBlank = TRUE;
    ASSERT_TRUE(m_pie.Compute());
    // The base drops from 20 to 15, yet the two reserved categories still get a share of it. All
    // five therefore add up to 20/15, and only the last three add up to 1.
    const std::vector<float> shares{2.0f / 15, 3.0f / 15, 10.0f / 15, 5.0f / 15, 0.0f};
    for (size_t k = 0; k < shares.size(); ++k)
        EXPECT_FLOAT_EQ(m_pie.m_aPercents[k], shares[k]) << k;
    // Missing now keeps its place as well. Were it sorted as before, its share of 0.13 would put
    // it behind Beta.
    EXPECT_EQ(m_pie.m_aOrder, (std::vector<int>{0, 1, 2, 3, 4}));

    m_pie.BuildTextVersion();
    // Names are padded to the longest one listed, here five letters; with Missing in the list, as
    // in the next test, the width is seven.
    EXPECT_EQ(m_pie.m_strTextVersion,
              QStringLiteral("Title           :\t\tKinds, 2003\r\nGroup        :\t\tAll students\r\n \r\n "
                             "\r\nAlpha\t\t66.67%\t\t(10)\r\nBeta \t\t33.33%\t\t(5)\r\nGamma\t\t0.00%\t\t(0)"));
}

TEST_F(PieShares, TextVersionListsEveryCategoryButNotApplicable)
{
    AddEqualsGroup(m_pie.m_globalGroups, QStringLiteral("School 1"), kSchool, 1);
    ASSERT_TRUE(m_pie.Compute());
    // Beta's five students are in school 2, so the group filter leaves 15 students as the base.
    EXPECT_EQ(m_pie.m_aCounts, (std::vector<int>{2, 3, 10, 0, 0}));
    m_pie.BuildTextVersion();
    // Not Applicable has no line but still counts in the base: 3 of 15 is 20%, so the printed
    // shares add up to 80%. Beta and Gamma tie at zero and stay in category order.
    EXPECT_EQ(m_pie.m_strTextVersion,
              QStringLiteral("Title           :\t\tKinds, 2003\r\nGroup        :\t\tSchool 1\r\n \r\n "
                             "\r\nAlpha  \t\t66.67%\t\t(10)\r\nMissing\t\t13.33%\t\t(2)"
                             "\r\nBeta   \t\t0.00%\t\t(0)\r\nGamma  \t\t0.00%\t\t(0)"));
}

TEST_F(PieShares, AGroupWithoutStudentsInTheYearIsNoValidData)
{
    AddEqualsGroup(m_pie.m_globalGroups, QStringLiteral("School 9"), kSchool, 9);
    // An empty group makes Compute fail and report it once. That differs from a group whose
    // students are all in reserved categories, where Compute succeeds with zero shares.
    EXPECT_FALSE(m_pie.Compute());
    EXPECT_TRUE(m_pie.m_bNoData);
    EXPECT_FALSE(m_pie.IsComputed());
    EXPECT_EQ(m_messages, QStringList{QStringLiteral(
                              "There is no valid data to compute. Please re-select variable(s) and or group(s).")});
}

TEST_F(PieShares, StoredRecordRoundTripsByteForByte)
{
    m_pie.SetCaption(QStringLiteral("Caption"));
    m_pie.m_bShowCounts = FALSE;
    ASSERT_TRUE(m_pie.Compute());
    const QByteArray bytes = Store(m_pie);
    std::unique_ptr<CPie> pLoaded = Load<CPie>(bytes);
    ASSERT_TRUE(pLoaded);
    // Storing the loaded pie again shows up a field that is read into the wrong place or dropped,
    // even one that the comparisons below leave out.
    EXPECT_EQ(Store(*pLoaded), bytes);
    EXPECT_EQ(pLoaded->m_aOrder, m_pie.m_aOrder);
    EXPECT_EQ(pLoaded->m_aCounts, m_pie.m_aCounts);
    EXPECT_EQ(pLoaded->m_aPercents, m_pie.m_aPercents);
    EXPECT_EQ(pLoaded->m_nColumn, kKind);
    EXPECT_EQ(pLoaded->GetCaption(), QStringLiteral("Caption"));
    EXPECT_FALSE(pLoaded->m_bShowCounts);
    // The count array is last: its 16-bit count and five ints.
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("05000200000003000000"
                                                   "0a000000"
                                                   "05000000"
                                                   "00000000")));
}

// Shares 0.5, 0.3 and 0.2: slices from 12 o'clock clockwise that close the circle.
class PieSlices : public PieTest
{
protected:
    void SetUp() override
    {
        PieTest::SetUp();
        if (HasFatalFailure())
            return;
        // Five, three and two students are already in descending order, so the slices are drawn as
        // Alpha, Beta, Gamma.
        AddKinds(1, kAlpha, 5);
        AddKinds(1, kBeta, 3);
        AddKinds(1, kGamma, 2);
        OpenCursor();
        ASSERT_TRUE(m_pie.Compute());
    }

    // Each slice's share of the circle's area as drawn, at that size and resolution.
    void ExpectSlicesAsShares(int width, int height, int dpi, const char *picture)
    {
        const QImage image = Render(m_pie, width, height, dpi);
        if (picture)
            SavePicture(image, picture);
        const CRect square = PieSquare(CRect(0, 0, width, height), FALSE);
        // acos(-1) is pi, and pi times the squared diameter over 4 is the area in pixels. A square
        // of 400 gives about 125664, so a tolerance of 0.01 allows some 1257 pixels per slice.
        const double circle = std::acos(-1.0) * square.Width() * square.Width() / 4.0;
        double sum = 0;
        for (const auto &[category, share] : {std::pair{2, 0.5}, std::pair{3, 0.3}, std::pair{4, 0.2}}) {
            const int pixels = CountColour(image, square, CPie::GetSliceColor(category));
            EXPECT_NEAR(pixels / circle, share, 0.01) << "category " << category;
            sum += pixels;
        }
        // Tighter than the three checks together, which could each be 0.01 off in the same
        // direction and pass with a total error of 0.03.
        EXPECT_NEAR(sum / circle, 1.0, 0.02);
        // Every slice also has its swatch in the legend on the right.
        const CRect legend(width * 7 / 12, 0, width, height);
        // The legend strip starts at 7/12 of the width, clear of the pie, which PieSquare keeps in
        // the left half.
        for (int category : {2, 3, 4})
            EXPECT_GT(CountColour(image, legend, CPie::GetSliceColor(category)), 0) << category;
        // Title and subtitle above the pie.
        EXPECT_FALSE(Inked(image, CRect(0, 0, width, height / 13)).IsRectEmpty());
        // The two text bands are tested apart, so a missing subtitle can't hide behind the title.
        // They end at 2/13 of the height, where the pie's area begins.
        EXPECT_FALSE(Inked(image, CRect(0, height / 13, width, height * 2 / 13)).IsRectEmpty());
    }
};

TEST_F(PieSlices, SlicesShareTheCircleOnScreen)
{
    ExpectSlicesAsShares(1000, 600, 96, "pie-96dpi.png");
}

TEST_F(PieSlices, SlicesShareTheCircleAtPrinterResolution)
{
    // The sheet keeps the 5 to 3 shape of the screen case while the resolution rises from 96 to
    // 600, so sizes that fail to scale would upset the shares. The null name means no picture is
    // saved.
    ExpectSlicesAsShares(6000, 3600, 600, nullptr);
}

TEST_F(PieSlices, SlicesRunClockwiseFromTwelveOClock)
{
    const int R = 100;
    // The result is an offset from the centre with y growing downwards, so the start of the circle
    // is at minus R.
    EXPECT_EQ(CPie::GetSharePoint(0.0f, R), CPoint(0, -R));
    EXPECT_EQ(CPie::GetSharePoint(0.25f, R), CPoint(R, 0));
    EXPECT_EQ(CPie::GetSharePoint(0.5f, R), CPoint(0, R));
    // The first slice (Alpha, half) fills the right half, the last (Gamma) ends at 12 o'clock.
    const QImage image = Render(m_pie, 1000, 600, 96);
    const CRect square = PieSquare(CRect(0, 0, 1000, 600), FALSE);
    const CPoint c = square.CenterPoint();
    // The three probes lie at about 0.25, 0.66 and 0.96 of a turn, inside the ranges 0 to 0.5, 0.5
    // to 0.8 and 0.8 to 1.
    EXPECT_EQ(At(image, c.x + 50, c.y), CPie::GetSliceColor(2));
    EXPECT_EQ(At(image, c.x - 50, c.y + 30), CPie::GetSliceColor(3));
    EXPECT_EQ(At(image, c.x - 20, c.y - 80), CPie::GetSliceColor(4));
}

TEST_F(PieTest, OneCategoryHoldingEveryStudentIsAFullCircle)
{
    // With a share of 1 the slice begins and ends at the same point, which an arc routine could
    // take for an empty slice.
    AddKinds(1, kBeta, 4);
    OpenCursor();
    ASSERT_TRUE(m_pie.Compute());
    const QImage image = Render(m_pie, 1000, 600, 96);
    const CRect square = PieSquare(CRect(0, 0, 1000, 600), FALSE);
    const double circle = std::acos(-1.0) * square.Width() * square.Width() / 4.0;
    EXPECT_NEAR(CountColour(image, square, CPie::GetSliceColor(3)) / circle, 1.0, 0.02);
}

TEST_F(PieTest, APieOfNothingDrawsNoSliceAndTotalsNothing)
{
    // Only reserved categories, and blanks ignored: a share base of 0.
    m_pie.m_bIgnoreBlank = TRUE;
    AddKinds(1, kStoredMissing, 2);
    AddKinds(1, kStoredNA, 1);
    OpenCursor();
    // The base is zero here, and the exact comparison with 0 below also fails on the NaN that
    // dividing by it would give.
    ASSERT_TRUE(m_pie.Compute());
    for (float share : m_pie.m_aPercents)
        EXPECT_EQ(share, 0.0f);
    const QImage image = Render(m_pie, 1000, 600, 96);
    const CRect square = PieSquare(CRect(0, 0, 1000, 600), FALSE);
    EXPECT_TRUE(Inked(image, square).IsRectEmpty());
    m_pie.UpdateHiddenFlags();
    for (int k = 0; k < m_pie.GetCategoryCount(); ++k)
        EXPECT_TRUE(m_pie.IsHidden(k));
}

TEST_F(PieTest, ADamagedRecordDrawsWhatItsArraysAgreeOn)
{
    // Arrays of unequal length and an order entry naming no category.
    m_pie.m_aPercents = {0.2f, 0.0f, 0.5f, 0.3f};
    m_pie.m_aCounts = {2, 0, 5};
    m_pie.m_aOrder = {2, 1, 9};
    // Marks the hand-made arrays as a result, since Compute would replace them.
    m_pie.SetComputed(TRUE);
    // The shortest arrays have three entries, so the fourth share is left alone. The order entry 9
    // yields -1 and has to be passed over in drawing and text.
    EXPECT_EQ(m_pie.GetCategoryCount(), 3);
    EXPECT_EQ(m_pie.CategoryAt(2), -1);
    const QImage image = Render(m_pie, 500, 300, 96);
    EXPECT_GT(CountColour(image, PieSquare(CRect(0, 0, 500, 300), FALSE), CPie::GetSliceColor(2)), 0);
    m_pie.BuildTextVersion();
    // Alpha's line comes last because Not Applicable is never listed and the entry 9 has no
    // category.
    EXPECT_TRUE(m_pie.m_strTextVersion.endsWith(QStringLiteral("50.00%\t\t(5)")));
}

TEST(PieColours, RepeatEveryTenCategories)
{
    EXPECT_EQ(CPie::GetSliceColor(12), RGB(254, 17, 9));
    // Colours also repeat within the ten, so counting pixels by colour can't separate categories 0
    // and 9, or 1 and 8. The drawing tests stay within indexes 0 to 4.
    EXPECT_EQ(CPie::GetSliceColor(0), CPie::GetSliceColor(9));
    EXPECT_EQ(CPie::GetSliceColor(1), CPie::GetSliceColor(8));
}

} // namespace
