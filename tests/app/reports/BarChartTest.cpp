/*
 * Checks a bar chart report from the question it is asked down to the pixels it draws. SetUpChart
 * gives a chart the three gender groups, a question and a year and attaches it to the fixture's
 * project; Compute then turns the students into values, sufficiency flags and counts, which the
 * text version, the stored record and the drawing rely on. Those arrays run parallel, in the order
 * of the group indexes. Expected results come from outside the chart: hand-worked numbers, a
 * second archive or a plain SQL query. The axis and palette tests need no database and use bare
 * charts.
 */
#include "BarChartFixture.h"

#include "app/reports/BarChart.h"
#include "app/reports/BarChartCommon.h"

#include <QPdfWriter>

namespace {

class BarChartTest : public ChartTest
{
protected:
    // A chart of the three gender groups for the question, inside all students.
    void SetUpChart(CBarChart &chart, int question, int variable = kScore, float cut = 0)
    {
        // The order of this list is the order of the bars: index 0 is Male, 1 Female, 2 Other. The
        // expected arrays below rely on it.
        chart.m_aGroupIndexes = AddGenderGroups(chart.m_groupsOfInterest);
        chart.SetOperator(COperator::CreateOperator(question));
        chart.SetVariable(variable);
        chart.m_nChartYear = kYear;
        chart.m_fCutScore = cut;
        chart.SetName(QStringLiteral("Scores"));
        AttachReport(chart);
    }
};

// One question with its expected outcome; each array holds Male, Female, Other. A variable of -1
// goes with questions that read no score.
struct QuestionCase
{
    const char *name;
    int question;
    int variable;
    float cut;
    float values[3];
    // 1 where the bar has enough students, 0 where it falls under the cutoff. With 0 the value is
    // expected to be 0 and the count is not compared.
    int sufficient[3];
    int counts[3];
    BOOL showCounts;
};

// Worked out by hand from the fixture's students (Other has 4 students, below the cutoff of 10).
const QuestionCase kQuestions[] = {
    {"average", OT_MEAN, ChartTest::kScore, 0, {55, 60, 0}, {1, 1, 0}, {10, 12, 0}, FALSE},
    {"median", OT_MEDIAN, ChartTest::kScore, 0, {55, 60, 0}, {1, 1, 0}, {10, 12, 0}, FALSE},
    {"total", OT_TOTAL, ChartTest::kScore, 0, {550, 720, 0}, {1, 1, 0}, {10, 12, 0}, FALSE},
    {"decimal average", OT_MEAN, ChartTest::kDecimal, 0, {2.2f, 2.4f, 0}, {1, 1, 0}, {10, 12, 0}, FALSE},
    {"percent at or above 50", OT_PERCENT_ABOVE, ChartTest::kScore, 50, {60, 50, 100}, {1, 1, 1}, {6, 6, 4}, TRUE},
    {"how many", OT_COUNT, -1, 0, {11, 12, 4}, {1, 1, 1}, {11, 12, 4}, FALSE},
    {"how many on a decimal variable", OT_COUNT, ChartTest::kDecimal, 0, {11, 12, 4}, {1, 1, 1}, {11, 12, 4}, FALSE},
    {"percent of the main group",
     OT_PERCENT,
     -1,
     0,
     {1100.0f / 27, 1200.0f / 27, 400.0f / 27},
     {1, 1, 1},
     {11, 12, 4},
     TRUE},
};

// Averages leave out the male student with the missing score (550 / 10 = 55), while "how many"
// includes him and gives 11, even when a variable is set. The percent questions and "how many"
// keep the Other bar although it has 4 students: 4 of 4 at or above 50 is 100, and 4 of all 27 is
// 400 / 27.
TEST_F(BarChartTest, ComputesEachQuestionByHand)
{
    for (const QuestionCase &c : kQuestions) {
        SCOPED_TRACE(c.name);
        CBarChart chart;
        SetUpChart(chart, c.question, c.variable, c.cut);
        // The messages pile up over the whole test, so without this the count of the sample size
        // message below would include earlier cases.
        m_messages.clear();
        ASSERT_TRUE(chart.Compute());
        ASSERT_EQ(chart.m_aValues.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(chart.m_aValues[i], c.values[i], 1e-3) << "bar " << i;
            EXPECT_EQ(chart.m_aSufficient[i], c.sufficient[i]) << "bar " << i;
            if (c.sufficient[i]) {
                EXPECT_EQ(chart.m_aCounts[i], c.counts[i]) << "bar " << i;
            }
        }
        EXPECT_EQ(chart.m_bShowCounts, c.showCounts);
        // In this table Other is the one group that can fall short, so its flag alone decides
        // whether the message is due. It must come once for the chart, not once for each bar.
        const bool small = c.sufficient[2] == 0;
        EXPECT_EQ(
            Messages(QStringLiteral("One or more variables/groups did not pass the minimum sample size requirement.")),
            small ? 1 : 0);
        EXPECT_TRUE(chart.IsComputed());
        EXPECT_EQ(chart.m_nYear, kYear);
        EXPECT_FALSE(chart.m_bSingleYear);
    }
}

// The year condition is joined to the main group's clause, and a clause ending in a digit would
// run into whatever follows if no separator came between.
TEST_F(BarChartTest, MainGroupEndingInADigitStillJoinsTheYear)
{
    CBarChart chart;
    SetUpChart(chart, OT_MEAN);
    CSimpleFilter *scored = chart.m_globalGroups.NewSimpleFilter();
    scored->SetColumn(kScore);
    scored->SetOperator(4); // " >= "
    // The value 0 makes the clause end in a digit. It also admits the score 0 that S1 has in 2004,
    // so a lost year condition would show: the male average would be 550 / 11 = 50 instead of 55.
    scored->SetValue(0);
    scored->SetName(QStringLiteral("Scored"));
    chart.m_globalGroups.SetCurrentFilter(scored);
    // Guards the premise: if the clause ended in something else, the rest would pass without
    // testing the join.
    ASSERT_TRUE(chart.GetGlobalWhereClause().trimmed().endsWith(QLatin1Char('0')));

    ASSERT_TRUE(chart.Compute());
    EXPECT_NEAR(chart.m_aValues[0], 55, 1e-3);
    EXPECT_NEAR(chart.m_aValues[1], 60, 1e-3);
    EXPECT_EQ(chart.m_aSufficient[0], 1);
}

TEST_F(BarChartTest, MoreIndexesThanGroupsComputeTheGroupsThereAre)
{
    CBarChart chart;
    SetUpChart(chart, OT_COUNT);
    // The list holds three groups, so this position points past its end. The result arrays still
    // get a fourth entry, zero and insufficient, which keeps them as long as the index list.
    chart.m_aGroupIndexes.push_back(42);
    ASSERT_TRUE(chart.Compute());
    ASSERT_EQ(chart.m_aValues.size(), 4u);
    EXPECT_EQ(chart.m_aValues[3], 0);
    EXPECT_EQ(chart.m_aSufficient[3], 0);
    chart.BuildTextVersion();
    // Each group's line contains this separator once, so three of them mean the surplus index gets
    // no line at all, not even "N. A.".
    EXPECT_EQ(chart.m_strTextVersion.count(QStringLiteral(" : ")), 3);
}

// The line above the bars names the main group and the variable; a question that counts
// students reads no variable and names the group alone, with no comma after it.
TEST_F(BarChartTest, SubjectLineNamesTheGroupAndTheVariableItReads)
{
    // The subject is built from the chart's settings, so these cases need no Compute.
    const struct
    {
        int question, variable;
        const char *subject;
    } cases[] = {
        {OT_MEAN, kScore, "All students, NRT Math"},
        {OT_COUNT, -1, "All students"},
        {OT_PERCENT, -1, "All students"},
    };
    for (const auto &c : cases) {
        CBarChart chart;
        SetUpChart(chart, c.question, c.variable);
        EXPECT_EQ(BarChartCommon::SubjectLine(chart, chart.m_nVariable), QString::fromLatin1(c.subject)) << c.question;
    }
}

TEST_F(BarChartTest, TextVersionAndHeader)
{
    CBarChart chart;
    SetUpChart(chart, OT_MEDIAN);
    ASSERT_TRUE(chart.Compute());
    chart.BuildTextVersion();
    EXPECT_EQ(chart.m_strTextVersion,
              QStringLiteral("Title: \t\t\tScores, 2003\r\nVariable: \t\t\tNRT Math\r\nMain Group: \t\tAll students"
                             "\r\n\r\nQuestion: \t\tWhat is the middle score?\r\n\r\nScores:"
                             "\r\nMale : 55.00\r\nFemale : 60.00\r\nOther : N. A."));

    // Computing a median leaves the counts hidden, so the flag is set by hand to reach the counts
    // section. A group that is too small shows "N. A." there as well, not its real count.
    chart.m_bShowCounts = TRUE;
    chart.BuildTextVersion();
    EXPECT_TRUE(chart.m_strTextVersion.endsWith(
        QStringLiteral("\r\n\r\nCounts:\r\nMale : 10\r\nFemale : 12\r\nOther : N. A.")));

    chart.FillHeaderInfo();
    EXPECT_EQ(chart.m_headerInfo.m_aVariables, QStringList{QStringLiteral("NRT Math")});
    EXPECT_EQ(chart.m_headerInfo.m_strQuestion, QStringLiteral("What is the middle score?"));
    EXPECT_EQ(chart.m_headerInfo.m_strYear, QStringLiteral("2003"));
}

// No step here cuts the range into more than eleven parts. 27.5 / 2.5 is exactly 11 and passes,
// whereas 60 / 5 would be 12, so 60 gets steps of 10. The maximum 0.05 still gets 0.01, although
// 0.005 would make just ten parts.
TEST(BarChartAxesTest, TickSteps)
{
    struct Case
    {
        float max;
        float step;
    } cases[] = {
        {0.05f, 0.01f}, {0.11f, 0.01f}, {11, 1}, {27.5f, 2.5f}, {47, 5}, {60, 10}, {100, 10}, {1000, 100},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(CBarChart::GetTickStep(0, c.max), c.step) << c.max;
}

// The top of the axis is the largest value raised to a whole tick: 47 with steps of 5 gives 50.
// All-zero values still need a range above zero, 0.11 for an average and 1 for counts, and a
// percent axis ends at 100 even when the largest bar is 12.
TEST(BarChartAxesTest, ValueRangeFromTheValues)
{
    struct Case
    {
        const char *name;
        int question;
        std::vector<double> values;
        float max;
        float step;
    } cases[] = {
        {"values up to 47", OT_MEAN, {12, 47}, 50, 5}, {"all zero", OT_MEAN, {0, 0}, 0.11f, 0.01f},
        {"all zero counts", OT_COUNT, {0, 0}, 1, 1},   {"small counts", OT_COUNT, {3, 10}, 10, 1},
        {"percent", OT_PERCENT, {12}, 100, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CBarChart chart;
        chart.SetOperator(COperator::CreateOperator(c.question));
        chart.m_aValues = c.values;
        chart.CalculateAxes(CRect(0, 0, 500, 400));
        EXPECT_FLOAT_EQ(chart.m_axes.m_fMaxValue, c.max);
        EXPECT_FLOAT_EQ(chart.m_axes.m_fTickStep, c.step);
        EXPECT_EQ(chart.m_axes.m_fMinValue, 0);
        // The plot height must be a whole number of grid steps, or the top grid line would miss
        // the top of the plot.
        EXPECT_EQ(chart.m_axes.GetPlotHeight() % chart.m_axes.GetGridStep(), 0);
    }
}

TEST(BarChartAxesTest, PaletteRepeatsAfterEightBars)
{
    EXPECT_EQ(CBarChart::GetBarColor(0, 0), RGB(254, 17, 9));
    // Index 8 wraps round to 0.
    EXPECT_EQ(CBarChart::GetBarColor(8, 0), RGB(254, 17, 9));
    EXPECT_EQ(CBarChart::GetBarColor(5, 1), RGB(0, 0, 67));
    EXPECT_EQ(CBarChart::GetBarColor(6, 2), RGB(33, 123, 41));
}

// Compares the end of the record with bytes built by hand, then loads the record and stores it
// again. The second comparison also catches a field that is read wrongly but has no check of its
// own here.
TEST_F(BarChartTest, StoredRecordRoundTripsByteForByte)
{
    CBarChart chart;
    SetUpChart(chart, OT_PERCENT_ABOVE, kScore, 50);
    chart.m_aLegacyGroupIndexes = {7, 8};
    chart.m_bVariableRange = TRUE;
    ASSERT_TRUE(chart.Compute());
    const QByteArray stored = Store(chart);

    // The chart's own fields end the record: values, flags, legacy indexes.
    QByteArray tail;
    {
        // The archive is declared after the buffer and so is destroyed before it; both are gone
        // when the tail is compared.
        QBuffer buffer(&tail);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        ar.WriteCount(3);
        // Values are written as float, not double. The results 60, 50 and 100 are exact in both,
        // which is why the loaded values can be compared for plain equality further down.
        for (float v : chart.m_aValues)
            ar << v;
        ar.WriteCount(3);
        ar << 1 << 1 << 1;
        ar.WriteCount(2);
        ar << 7 << 8;
    }
    EXPECT_TRUE(stored.endsWith(tail));

    CBarChart loaded;
    Load(loaded, stored);
    EXPECT_EQ(loaded.GetQuestionType(), OT_PERCENT_ABOVE);
    EXPECT_EQ(loaded.m_nVariable, kScore);
    EXPECT_EQ(loaded.m_nChartYear, kYear);
    EXPECT_FLOAT_EQ(loaded.m_fCutScore, 50);
    EXPECT_TRUE(loaded.m_bVariableRange);
    EXPECT_EQ(loaded.m_aValues, chart.m_aValues);
    EXPECT_EQ(loaded.m_aLegacyGroupIndexes, (std::vector<int>{7, 8}));
    EXPECT_EQ(Store(loaded), stored);
}

TEST_F(BarChartTest, DuplicateKeepsTheQuestionButNotTheResults)
{
    CBarChart chart;
    SetUpChart(chart, OT_MEDIAN);
    // Set away from what the copy is expected to have, so that the check below shows this setting
    // is not carried over.
    chart.m_b3D = FALSE;
    ASSERT_TRUE(chart.Compute());
    std::unique_ptr<CReport> copy = chart.Duplicate();
    auto *pCopy = dynamic_cast<CBarChart *>(copy.get());
    ASSERT_TRUE(pCopy);
    EXPECT_EQ(pCopy->GetQuestionType(), OT_MEDIAN);
    // The copy must have an operator object of its own, not share the original's.
    EXPECT_NE(pCopy->GetOperator(), chart.GetOperator());
    EXPECT_TRUE(pCopy->m_b3D);
    EXPECT_FALSE(pCopy->IsComputed());
    EXPECT_EQ(pCopy->m_aGroupIndexes, chart.m_aGroupIndexes);
}

// The drawn chart at screen and printer resolution: title on top, bars as high as their
// values, the insufficient bar left out, labels beside and under the plot.
TEST_F(BarChartTest, DrawsTitleAxesBarsAndLabels)
{
    struct Case
    {
        int width, height, dpi;
        const char *file;
    } cases[] = {
        {1000, 600, 96, "BarChart96.png"},
        {3000, 1800, 600, "BarChart600.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        CBarChart chart;
        SetUpChart(chart, OT_MEAN);
        ASSERT_TRUE(chart.Compute());
        const QImage image = Render(chart, c.width, c.height, c.dpi);
        SavePicture(image, QString::fromLatin1(c.file));

        // The axes are filled in by the drawing, so these positions are valid only after Render
        // and hold for this image size.
        const CChartAxes &axes = chart.m_axes;
        const int H = c.height, W = c.width;
        EXPECT_TRUE(HasInk(image, CRect(0, 0, W, H / 13))); // title
        EXPECT_TRUE(HasInk(image, CRect(0, axes.m_rectPlot.top, axes.m_rectPlot.left, axes.m_nMinY))); // values
        EXPECT_TRUE(HasInk(image, CRect(0, axes.m_nMinY + 2, W, H))); // group labels
        EXPECT_EQ(Pixel(image, axes.GetBarLeft(0) - axes.m_nBarGap / 2, axes.m_nMinY - axes.m_nDepthY / 2),
                  RGB(128, 128, 128)); // floor, in the gap before the first bar
        // The averages are 55 and 60, so the axis ends at 60 and the Female bar fills the whole
        // plot height while the Male bar reaches 55 / 60 of it.
        EXPECT_FLOAT_EQ(axes.m_fMaxValue, 60);
        ASSERT_EQ(axes.m_nBarCount, 3);

        // Measured two pixels inside the bar's left edge and from the row just above the base
        // line, so that edge lines do not break the run of colour.
        const int heights[2] = {
            RunUpward(image, axes.GetBarLeft(0) + 2, axes.m_nMinY - 1, CBarChart::GetBarColor(0, 0)),
            RunUpward(image, axes.GetBarLeft(1) + 2, axes.m_nMinY - 1, CBarChart::GetBarColor(1, 0))};
        EXPECT_NEAR(heights[0], axes.GetPlotHeight() * 55 / 60, 2);
        EXPECT_NEAR(heights[1], axes.GetPlotHeight(), 2);
        EXPECT_NEAR(double(heights[0]) / heights[1], 55.0 / 60.0, 0.01);
        // Other has an average too, but from 4 students; none of its colour may stand on the base
        // line.
        EXPECT_EQ(RunUpward(image, axes.GetBarCentre(2), axes.m_nMinY - 1, CBarChart::GetBarColor(2, 0)), 0);
    }
}

TEST_F(BarChartTest, PrinterKeepsABandFreeAtTheBottom)
{
    CBarChart chart;
    SetUpChart(chart, OT_COUNT);
    ASSERT_TRUE(chart.Compute());
    QPdfWriter pdf(m_dir.filePath(QStringLiteral("chart.pdf")));
    pdf.setResolution(600);
    CDC dc(pdf);
    ASSERT_TRUE(dc.IsPrinting());
    const CRect page(0, 0, 5000, 3300);
    ASSERT_TRUE(chart.Draw(&dc, page));
    // A copy, because drawing on the screen image below overwrites the chart's axes.
    const CRect printed = chart.m_axes.m_rectPlot;

    QImage image(5000, 3300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC screen(image);
        ASSERT_TRUE(chart.Draw(&screen, page));
    }
    // 5000 × 3000 is exactly 10:6: only the band changes the frame.
    EXPECT_LT(printed.bottom, chart.m_axes.m_rectPlot.bottom);
    EXPECT_EQ(FitChartFrame(page, TRUE), CRect(0, 0, 5000, 3000));
}

TEST_F(BarChartTest, UncomputedChartComputesWhenDrawn)
{
    CBarChart chart;
    SetUpChart(chart, OT_COUNT);
    ASSERT_FALSE(chart.IsComputed());
    Render(chart, 500, 300, 96);
    EXPECT_TRUE(chart.IsComputed());
    EXPECT_NEAR(chart.m_aValues[1], 12, 1e-3);
    EXPECT_NE(chart.m_strTextVersion, QStringLiteral("Not Yet Computed"));
}

} // namespace

// The shown average of a Decimal variable is the exact mean, rounded half up to two decimals:
// the plain sum and count of the stored hundredths give it in integers.
TEST_F(BarChartTest, DecimalAveragesShowTheExactMeanRoundedHalfUp)
{
    // The update names no year, so S1's 2004 row is changed as well; the year condition in the
    // query and the chart's own year keep it out. The male sum rises from 2200 to 2205, which puts
    // the mean at exactly 220.5 hundredths, the case where rounding half up matters.
    Exec(QStringLiteral("UPDATE [AnnualOutcome] SET [Optional Decimal Score 1] = 45 WHERE [Student ID] = 'S1'"));
    Exec(QStringLiteral("UPDATE [AnnualOutcome] SET [Optional Decimal Score 1] = 161 WHERE [Student ID] = 'S12'"));
    Exec(QStringLiteral("UPDATE [AnnualOutcome] SET [Optional Decimal Score 1] = 163 WHERE [Student ID] = 'S14'"));
    CBarChart chart;
    SetUpChart(chart, OT_MEAN, kDecimal);
    ASSERT_TRUE(chart.Compute());
    ASSERT_EQ(chart.m_aValues.size(), 3u);

    for (int gender : {1, 2}) {
        CDaoRecordset rs(m_doc.GetDatabase());
        // The range 0 to 400 leaves out the missing score, which is stored as 2000000000 and would
        // swamp the sum.
        rs.Open(
            dbOpenSnapshot,
            QStringLiteral("SELECT SUM(o.[Optional Decimal Score 1]), COUNT(o.[Optional Decimal Score 1]) "
                           "FROM [AnnualOutcome] o JOIN [StudentBackground] s ON s.[Student ID] = o.[Student ID] "
                           "WHERE s.[Gender] = %1 AND o.[Year] = %2 AND o.[Optional Decimal Score 1] BETWEEN 0 AND 400")
                .arg(gender)
                .arg(kYear));
        const qint64 sum = rs.GetFieldValue(0).ToInt64();
        const qint64 count = rs.GetFieldValue(1).ToInt64();
        rs.Close();
        ASSERT_GT(count, 0);
        // Hundredths of the shown unit, rounded half up: floor(sum / count + 1/2).
        const qint64 hundredths = (2 * sum + count) / (2 * count);
        // The remainder is padded to two digits, so that 205 reads 2.05 and not 2.5.
        const QString expected =
            QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(CReport::FormatFloat(chart.m_aValues[size_t(gender - 1)], 2), expected) << "gender " << gender;
        chart.BuildTextVersion();
        EXPECT_TRUE(chart.m_strTextVersion.contains(expected)) << chart.m_strTextVersion.toStdString();
    }
    EXPECT_EQ(CReport::FormatFloat(chart.m_aValues[0], 2), QStringLiteral("2.21")) << "2205 / 10 hundredths";
    EXPECT_EQ(CReport::FormatFloat(chart.m_aValues[1], 2), QStringLiteral("2.40")) << "2884 / 12 hundredths";
}
