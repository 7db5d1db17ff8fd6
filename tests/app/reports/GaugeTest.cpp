/*
 * Checks a report that divides the number of students in both of its groups by the number in the
 * main group for one year, and draws the quotient as a dial with a needle and a red band. The
 * setup adds the students, opens the cursor and attaches the report; a test then picks groups,
 * calls Compute and looks at the counts, the text, the stored bytes or the drawn pixels. The text
 * and the picture are made from the results the report holds, so Compute comes first, except where
 * a test sets the ratio and the computed flag by hand. Pixel tests get their sample points from
 * the report's own layout functions instead of fixed coordinates.
 */
#include "GaugeHistogramPieFixture.h"

#include "app/reports/Gauge.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Year 2003: school 1 has kinds Alpha, Beta, Beta; school 2 Alpha, Alpha. One more student
// of school 1 is in 2004 only.
class GaugeTest : public ChartReportTest
{
protected:
    // An ASSERT that fails in the base setup only leaves that function, so the fatal failure is
    // tested here before any row is added to a database that may not be open.
    void SetUp() override
    {
        ChartReportTest::SetUp();
        if (HasFatalFailure())
            return;
        AddStudent(1, 1);
        AddStudent(1, 2);
        AddStudent(1, 2);
        AddStudent(2, 1);
        AddStudent(2, 1);
        // This row proves the year filter: without it, school 1 would count four students instead
        // of three and the whole year six instead of five.
        AddStudent(1, 3, kMissing, kMissing, 2004);
        OpenCursor();
        Adopt(m_gauge);
        m_gauge.SetName(QStringLiteral("Share"));
        m_gauge.m_nGaugeYear = kYear;
    }

    // Main group "School n" (0: all students), sub group "Kind k" (0: all students).
    void SetGroups(int school, int kind)
    {
        // With 0 no group is added and the list stays empty, which the first share case expects to
        // mean every student of the year.
        if (school)
            AddEqualsGroup(m_gauge.m_globalGroups, QStringLiteral("School %1").arg(school), kSchool, school);
        if (kind)
            AddEqualsGroup(m_gauge.m_groupsOfInterest, QStringLiteral("Kind %1").arg(kind), kKind, kind);
    }

    // As a member of the derived class it is destroyed before the host and the document it is
    // attached to, which belong to the base class.
    CGauge m_gauge;
};

struct ShareCase
{
    const char *name;
    int school, kind;
    // Expected counts: the main group's students, and those of them who are also in the sub group.
    // The main count is a divisor in the test, so a case must not set it to 0.
    int main, both;
    // The leading line break and indent tie the match to the start of a line in the text version.
    const char *ratioLine;
};

class GaugeShares : public GaugeTest, public testing::WithParamInterface<ShareCase>
{};

TEST_P(GaugeShares, CountsBothGroupsInTheYearAndShowsTheShare)
{
    const ShareCase c = GetParam();
    SetGroups(c.school, c.kind);
    ASSERT_TRUE(m_gauge.Compute());
    EXPECT_EQ(m_gauge.m_nMainCount, c.main);
    EXPECT_EQ(m_gauge.m_nBothCount, c.both);
    // The quotient is formed in double and narrowed once; for school 1 and kind 2 it is 2 / 3,
    // which the text shows as 66.67%.
    EXPECT_FLOAT_EQ(m_gauge.m_fRatio, float(double(c.both) / c.main));
    EXPECT_TRUE(m_gauge.IsComputed());
    m_gauge.BuildTextVersion();
    EXPECT_TRUE(m_gauge.m_strTextVersion.contains(QString::fromLatin1(c.ratioLine)))
        << m_gauge.m_strTextVersion.toStdString();
    EXPECT_TRUE(m_messages.isEmpty());
}

// In the last case kind 3 has just one student, of school 1 and in 2004, so none of school 2's two
// students match. A sub group with nobody in it is a valid share of 0, unlike an empty main group,
// which makes Compute fail.
INSTANTIATE_TEST_SUITE_P(Gauge, GaugeShares,
                         testing::Values(ShareCase{"every student of the year", 0, 0, 5, 5, "\r\n    Ratio = 100.00%"},
                                         ShareCase{"two of three", 1, 2, 3, 2, "\r\n    Ratio = 66.67%"},
                                         ShareCase{"one of three", 1, 1, 3, 1, "\r\n    Ratio = 33.33%"},
                                         ShareCase{"a sub group without members", 2, 3, 2, 0, "\r\n    Ratio = 0.00%"}),
                         [](const testing::TestParamInfo<ShareCase> &info) {
                             // GoogleTest allows no spaces in test names, so only letters and
                             // digits are kept: "two of three" becomes "twoofthree". Two cases
                             // must still differ after that. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

TEST_F(GaugeTest, TextVersionNamesGroupsCountsAndRedline)
{
    SetGroups(1, 2);
    // 0.75 appears in the text as "75%" without decimals, while the ratio has two.
    m_gauge.m_fRedline = 0.75f;
    ASSERT_TRUE(m_gauge.Compute());
    m_gauge.BuildTextVersion();
    EXPECT_EQ(m_gauge.m_strTextVersion,
              QStringLiteral("Title:\t\t\tShare, 2003\r\nMain Group:\t\tSchool 1\r\nSubGroup:\t\tKind 2"
                             "\r\n\r\n What Percent of School 1 are Kind 2\r\n\r\nCount:\t\t\t"
                             "\r\n    School 1 = 3\r\n    Kind 2 = 2\r\n    Ratio = 66.67%"
                             "\r\n    RedLine Percent = 75%\r\n    Label  : Not Specified "));
    // The text is built again without a new Compute: the counts stay, and the label line changes
    // with the flag and the label alone.
    m_gauge.m_bUseLabel = TRUE;
    m_gauge.m_strRedlineLabel = QStringLiteral("Goal");
    m_gauge.BuildTextVersion();
    EXPECT_TRUE(m_gauge.m_strTextVersion.endsWith(QStringLiteral("\r\n   Label = Goal")));
}

TEST_F(GaugeTest, AMainGroupWithoutStudentsIsNoValidDataAndKeepsTheOldShare)
{
    SetGroups(1, 1);
    ASSERT_TRUE(m_gauge.Compute());
    // The new group becomes the current one in the list, so the main group changes from school 1
    // to school 3, where no student is.
    AddEqualsGroup(m_gauge.m_globalGroups, QStringLiteral("School 3"), kSchool, 3);
    EXPECT_FALSE(m_gauge.Compute());
    EXPECT_FALSE(m_gauge.IsComputed());
    // The share of the first run, 1 of 3, survives the failed one, so the computed flag and not
    // the ratio tells whether the result is current.
    EXPECT_FLOAT_EQ(m_gauge.m_fRatio, 1.0f / 3.0f);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0],
              QStringLiteral("There is no valid data to compute. Please re-select variable(s) and or group(s)."));
}

TEST_F(GaugeTest, ACountQueryWithoutDatabaseIsNoBaseForAShare)
{
    // The count answers -1 without a database: no negative share comes of it.
    m_host.GetJoinImage()->Close();
    // TearDown closes the cursor and the databases a second time after this test, so both calls
    // have to bear being repeated.
    m_doc.CloseDatabases();
    EXPECT_FALSE(m_gauge.Compute());
    EXPECT_FLOAT_EQ(m_gauge.m_fRatio, 0.0f);
    EXPECT_EQ(m_gauge.m_nMainCount, 0);
}

TEST_F(GaugeTest, StoredRecordRoundTripsByteForByte)
{
    SetGroups(1, 2);
    m_gauge.m_fRedline = 0.4f;
    m_gauge.m_bUseLabel = TRUE;
    m_gauge.m_strRedlineLabel = QStringLiteral("Target");
    m_gauge.m_strGaugeCaption = QStringLiteral("Caption");
    m_gauge.m_strQuestion = QStringLiteral("What percent of School 1 are Kind 2?");
    // Index A is set and B left alone, so the values 2 and -1 read back below would show the two
    // being swapped.
    m_gauge.m_nGroupIndexA = 2;
    ASSERT_TRUE(m_gauge.Compute());
    const QByteArray bytes = Store(m_gauge);
    ASSERT_FALSE(bytes.isEmpty());

    std::unique_ptr<CGauge> pLoaded = Load<CGauge>(bytes);
    ASSERT_TRUE(pLoaded);
    // Equal bytes alone would not reveal a field that is neither written nor read, so single
    // fields are compared as well.
    EXPECT_EQ(Store(*pLoaded), bytes);
    EXPECT_FLOAT_EQ(pLoaded->m_fRatio, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(pLoaded->m_fRedline, 0.4f);
    EXPECT_EQ(pLoaded->m_nGaugeYear, kYear);
    EXPECT_EQ(pLoaded->m_strRedlineLabel, QStringLiteral("Target"));
    EXPECT_EQ(pLoaded->m_nGroupIndexA, 2);
    EXPECT_EQ(pLoaded->m_nGroupIndexB, -1);
    EXPECT_EQ(pLoaded->m_strQuestion, m_gauge.m_strQuestion);
    // Counts and names are rebuilt by the next computation.
    EXPECT_EQ(pLoaded->m_nMainCount, 0);
    EXPECT_TRUE(pLoaded->m_strMainGroupName.isEmpty());

    // The record ends with the label flag, the year and the question.
    const QByteArray question = m_gauge.m_strQuestion.toLatin1();
    // Two little-endian 32-bit numbers: 1 for the flag and 0x7D3, which is 2003, for the year. The
    // question follows after a single length byte, enough for its 36 characters.
    QByteArray tail = QByteArray::fromHex("01000000d3070000");
    tail += char(question.size());
    tail += question;
    EXPECT_TRUE(bytes.endsWith(tail));
}

class GaugeNeedle : public GaugeTest, public testing::WithParamInterface<float>
{};

// The needle points at the share: black at half the radius along its angle, the face white
// forty degrees to either side.
TEST_P(GaugeNeedle, PointsAtTheShareOnTheDial)
{
    // The ratio and the flag are set by hand in place of Compute, so the needle can be put at
    // shares the five students could not give.
    m_gauge.m_fRatio = GetParam();
    m_gauge.SetComputed(TRUE);
    const QImage image = Render(m_gauge, 1000, 600, 96);
    const CGauge::DialLayout layout = CGauge::LayoutDial(CGauge::GetDialArea(CRect(0, 0, 1000, 600), FALSE));
    const CPoint pivot = layout.Pivot();
    const int R = layout.dial.Height();
    // The scale runs from 180 degrees at a share of 0 down to 0 degrees at 1; a share of 0.25 lies
    // at 135.
    const double angle = 180.0 - GetParam() * 180.0;
    const CPoint tip = CGauge::PointOnArc(angle, R / 2, pivot);
    EXPECT_EQ(At(image, tip.x, tip.y - 1), kBlack);
    for (double side : {angle - 40.0, angle + 40.0}) {
        // Near the ends one of the two side points falls off the half circle: a share of 0.9 puts
        // the needle at 18 degrees, so -22 is skipped and 58 is tested.
        if (side < 5.0 || side > 175.0)
            continue;
        const CPoint p = CGauge::PointOnArc(side, R / 2, pivot);
        EXPECT_EQ(At(image, p.x, p.y), kWhite) << "angle " << side;
    }
}

INSTANTIATE_TEST_SUITE_P(Gauge, GaugeNeedle, testing::Values(0.0f, 0.25f, 0.5f, 0.9f, 1.0f));

TEST_F(GaugeTest, RedBandRunsFromZeroToTheRedlineAlongTheEdge)
{
    SetGroups(1, 2);
    m_gauge.m_fRedline = 0.75f;
    ASSERT_TRUE(m_gauge.Compute());
    const QImage image = Render(m_gauge, 1000, 600, 96);
    SavePicture(image, "gauge-96dpi.png");

    const CRect area = CGauge::GetDialArea(CRect(0, 0, 1000, 600), FALSE);
    const CGauge::DialLayout layout = CGauge::LayoutDial(area);
    const int R = layout.dial.Height();
    const CPoint pivot = layout.Pivot();
    // Half a mark inward from the edge, a radius that lies within the band.
    const int inBand = R - layout.mark / 2;
    // One percent is 1.8 degrees, so these points lie at 171, 117 and 63 degrees, before the
    // redline at 45.
    for (double percent : {5.0, 35.0, 65.0})
        EXPECT_EQ(At(image, CGauge::PointOnArc(180.0 - percent * 1.8, inBand, pivot).x,
                     CGauge::PointOnArc(180.0 - percent * 1.8, inBand, pivot).y),
                  kRed)
            << percent << "%";
    const CPoint beyond = CGauge::PointOnArc(180.0 - 85.0 * 1.8, inBand, pivot);
    EXPECT_NE(At(image, beyond.x, beyond.y), kRed);
    // At 40 percent but more than two marks in from the edge: the band must not fill the dial as a
    // wedge.
    const CPoint inside = CGauge::PointOnArc(180.0 - 40.0 * 1.8, R - 2 * layout.mark - 2, pivot);
    EXPECT_NE(At(image, inside.x, inside.y), kRed);

    // Nothing below the rim's baseline inside the dial area, and the title above the dial.
    const int baseline = layout.rim.CenterPoint().y;
    EXPECT_TRUE(Inked(image, CRect(layout.area.left, baseline + 1, layout.area.right, area.bottom)).IsRectEmpty());
    EXPECT_FALSE(Inked(image, CRect(0, 0, 1000, area.top)).IsRectEmpty());
    // The redline value is written in red in the counts below the dial.
    EXPECT_GT(CountColour(image, CRect(0, area.bottom, 1000, 600), kRed), 0);
}

TEST_F(GaugeTest, PrinterResolutionDrawsTheSameLayoutScaled)
{
    SetGroups(1, 2);
    m_gauge.m_fRedline = 0.5f;
    ASSERT_TRUE(m_gauge.Compute());
    const QImage image = Render(m_gauge, 6000, 3600, 600);
    SavePicture(image.scaled(1000, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation), "gauge-600dpi-reduced.png");
    const CGauge::DialLayout layout = CGauge::LayoutDial(CGauge::GetDialArea(CRect(0, 0, 6000, 3600), FALSE));
    const CPoint band = CGauge::PointOnArc(180.0 - 25.0 * 1.8, layout.dial.Height() - layout.mark / 2, layout.Pivot());
    EXPECT_EQ(At(image, band.x, band.y), kRed);
    // The share is 2 of 3, so the needle stands at 180 - 120 = 60 degrees, clear of the band point
    // tested at 135.
    const CPoint needle = CGauge::PointOnArc(180.0 - 200.0 / 3.0 * 1.8, layout.dial.Height() / 2, layout.Pivot());
    EXPECT_EQ(At(image, needle.x, needle.y), kBlack);
    EXPECT_FALSE(Inked(image, CRect(0, 0, 6000, 3600 * 2 / 26)).IsRectEmpty());
}

// Ratios outside 0 to 1 are held at the nearer end. NaN needs a case of its own, because every
// comparison with it is false and a plain clamp can let it through.
TEST_F(GaugeTest, ADamagedRatioHoldsTheNeedleAtTheEndOfTheScale)
{
    EXPECT_FLOAT_EQ(CGauge::NeedlePercent(1.7f), 100.0f);
    EXPECT_FLOAT_EQ(CGauge::NeedlePercent(-0.2f), 0.0f);
    EXPECT_FLOAT_EQ(CGauge::NeedlePercent(std::nanf("")), 0.0f);
}

} // namespace
