/*
 * Checks a chart that splits a variable's range into four or five sections and shows which share
 * of each group falls in each. SetUpChart hands a chart its groups, variable, year and section
 * count, then Compute fills the bounds, range labels, running shares and counts. The text version,
 * the stored record and the drawing are checked against those results, so Compute comes before
 * them, or a record of a computed chart is loaded instead. The fixture's base supplies the
 * students, the host and the message log that the tests read.
 */
#include "BarChartFixture.h"

#include "app/reports/PercentileBarChart.h"

namespace {

class PercentileBarChartTest : public ChartTest
{
protected:
    // Call this before Compute. The group list is local and ends with this call, so a test that
    // needs the groups later goes through the chart's own members.
    void SetUpChart(CPercentileBarChart &chart, int variable, int sections = 4)
    {
        // As the set-up dialog hands them over: "All students" hidden.
        CFilterList groups;
        groups.GetFilter(1)->Hide();
        const std::vector<int> indexes = AddGenderGroups(groups);
        chart.SetGroups(groups, indexes);
        chart.SetVariable(variable);
        chart.SetYear(kYear);
        chart.SetSectionCount(sections);
        chart.SetName(QStringLiteral("Spread"));
        AttachReport(chart);
    }

    // The running shares lie in one flat array, group after group. With 4 sections, group 1 owns
    // entries 4 to 7. Nothing checks the range here, so the chart must be computed and the group
    // must be one it counted.
    static std::vector<float> Shares(const CPercentileBarChart &chart, int group)
    {
        const int S = chart.m_nSectionCount;
        return {chart.m_aCumulative.begin() + group * S, chart.m_aCumulative.begin() + (group + 1) * S};
    }
};

void ExpectShares(const std::vector<float> &shares, const std::vector<float> &expected)
{
    // A size mismatch leaves this helper at once, before the loop could index past the end of the
    // expected values; the calling test still goes on.
    ASSERT_EQ(shares.size(), expected.size());
    for (size_t i = 0; i < shares.size(); ++i)
        EXPECT_NEAR(shares[i], expected[i], 1e-6) << "section " << i;
}

TEST(PercentileBoundsTest, IntegerAndDecimalSections)
{
    // Whole-number bounds hold one entry more than there are sections. Each inner bound is the
    // first value of the next section and the last is one past the highest value: 1 to 99 in four
    // parts gives 1 to 25, 26 to 50, 51 to 75 and 76 to 99, closed by 100. In the widest case the
    // span of 4000000000 does not fit a 32-bit int, and a float cannot hold 2000000001, so the
    // arithmetic needs a wider type.
    struct Case
    {
        float low, high;
        int sections;
        std::vector<int> bounds;
    } cases[] = {
        {1, 99, 4, {1, 26, 51, 76, 100}},
        {1, 99, 5, {1, 21, 41, 61, 81, 100}},
        {0, 100, 4, {0, 26, 51, 76, 101}},
        // A variable without bounds: no overflow on the way.
        {-2000000000.0f, 2000000000.0f, 4, {-1999999999, -999999999, 1, 1000000001, 2000000001}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CPercentileBarChart::MakeIntBounds(c.low, c.high, c.sections), c.bounds) << c.low << " " << c.high;
    // Decimal bounds get no added one: neighbouring sections share a bound, and the last bound is
    // the highest value itself.
    EXPECT_EQ(CPercentileBarChart::MakeDecimalBounds(0, 4, 4), (std::vector<float>{0, 1, 2, 3, 4}));
}

TEST(PercentileBoundsTest, SectionCountIsFourOrFive)
{
    CPercentileBarChart chart;
    // Refused counts leave the starting value of 4 in place.
    for (int n : {3, 6, 0})
        chart.SetSectionCount(n);
    EXPECT_EQ(chart.m_nSectionCount, 4);
    chart.SetSectionCount(5);
    EXPECT_EQ(chart.m_nSectionCount, 5);
}

TEST_F(PercentileBarChartTest, ComputesSectionsAndSharesByHand)
{
    CPercentileBarChart chart;
    SetUpChart(chart, kScore);
    ASSERT_TRUE(chart.Compute());
    // Each label ends one below the next bound, so the closing bound 101 reads as 100.
    EXPECT_EQ(chart.m_aRangeLabels, (QStringList{"0 to 25", "26 to 50", "51 to 75", "76 to 100"}));
    EXPECT_EQ(chart.m_aIntBounds, (std::vector<int>{0, 26, 51, 76, 101}));
    EXPECT_TRUE(chart.m_aDecimalBounds.empty());
    EXPECT_EQ(chart.m_nGroupCount, 3);
    EXPECT_EQ(chart.m_aGroupNames, (QStringList{"Male", "Female", "Other"}));
    // The missing score falls in no section.
    EXPECT_EQ(chart.m_aCounts, (std::vector<int>{10, 12, 4}));
    // Shares are cumulative. Male's 10 students fall 2, 3, 2 and 3 into the sections, which adds
    // up to 0.2, 0.5, 0.7 and 1.0.
    ExpectShares(Shares(chart, 0), {0.2f, 0.5f, 0.7f, 1.0f});
    ExpectShares(Shares(chart, 1), {0.0f, 0.5f, 0.5f, 1.0f});
    ExpectShares(Shares(chart, 2), {0, 0, 0, 0}); // 4 students: below the cutoff
    // One group below the cutoff costs a single message, while Compute still succeeds for the
    // others.
    EXPECT_EQ(
        Messages(QStringLiteral("One or more variables/groups did not pass the minimum sample size requirement.")), 1);
}

TEST_F(PercentileBarChartTest, DecimalSectionsExcludeTheirUpperBoundButTheLast)
{
    CPercentileBarChart chart;
    SetUpChart(chart, kDecimal);
    ASSERT_TRUE(chart.Compute());
    EXPECT_TRUE(chart.m_bDecimal);
    EXPECT_EQ(chart.m_aRangeLabels, (QStringList{"0.00 to <1.00", "1.00 to <2.00", "2.00 to <3.00", "3.00 to 4.00"}));
    EXPECT_EQ(chart.m_aDecimalBounds, (std::vector<float>{0, 1, 2, 3, 4}));
    // Male 0.40 ... 4.00: 2.00 opens the third section, 4.00 closes the last.
    ExpectShares(Shares(chart, 0), {0.2f, 0.4f, 0.7f, 1.0f});
    ExpectShares(Shares(chart, 1), {0.0f, 0.5f, 0.5f, 1.0f});

    std::vector<CFilter *> sections;
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    visible.SetTypeMask(2); // combined groups
    chart.m_sectionFilters.FindFilters(sections, visible);
    ASSERT_EQ(sections.size(), 4u);
    const QString last = sections[3]->GetWhereClause(&m_doc.m_dictionary);
    // The clause compares decimals as hundredths, so the section from 3.00 to 4.00 appears as 300
    // and 400. Only "<=" lets a student with exactly 4.00 into the last section.
    EXPECT_TRUE(last.contains(QStringLiteral("300"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("<=  400")) || last.contains(QStringLiteral("<= 400")))
        << last.toStdString();
}

TEST_F(PercentileBarChartTest, NoGroupPassingIsNoValidData)
{
    CPercentileBarChart chart;
    SetUpChart(chart, kScore);
    // The largest group has 12 students, so a cutoff of 13 fails all three. It has to be set
    // before Compute, which applies it.
    m_host.SetRecordCutoff(13);
    EXPECT_FALSE(chart.Compute());
    EXPECT_EQ(
        Messages(QStringLiteral("There is no valid data to compute. Please re-select variable(s) and or group(s).")),
        1);
    EXPECT_FALSE(chart.IsComputed());
}

TEST_F(PercentileBarChartTest, TextVersionShowsSharesAndCounts)
{
    CPercentileBarChart chart;
    SetUpChart(chart, kScore);
    chart.m_bShowCounts = TRUE;
    ASSERT_TRUE(chart.Compute());
    chart.BuildTextVersion();
    const QString &text = chart.m_strTextVersion;
    // The text gives each section's own share, not the running one: 26 to 50 for Male is 0.5 less
    // 0.2, hence 30.00%.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Title:\t\t\tSpread, 2003\r\nVariable:\t\t\tNRT Math\r\n"
                                               "Global Group:\t\tAll students\r\n\r\nScores:\r\nMale:"
                                               "\r\n\t0 to 25: 20.00%\r\n\t26 to 50: 30.00%\r\n\t51 to 75: 20.00%"
                                               "\r\n\t76 to 100: 30.00%\r\nFemale:\r\n\t0 to 25: 0.00%")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nOther:\r\n\t0 to 25: 0.00%\r\n\t26 to 50: 0.00%")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\nCounts:\r\nMale: 10\r\nFemale: 12\r\nOther: 4")));

    // A group added after the computation has no shares: it reads 0 and reads nothing past them.
    AddGenderGroup(chart.m_chartGroups, 1, QStringLiteral("Late"));
    // The chart holds 12 shares for three groups of four sections. The fourth group's would start
    // at index 12, just past the end.
    chart.BuildTextVersion();
    EXPECT_TRUE(chart.m_strTextVersion.contains(QStringLiteral("\r\nLate:\r\n\t0 to 25: 0.00%")));
}

TEST_F(PercentileBarChartTest, StoredRecordRoundTripsByteForByte)
{
    CPercentileBarChart chart;
    // Five sections differ from the starting value of 4, so a count that was not read back would
    // show.
    SetUpChart(chart, kDecimal, 5);
    chart.m_bShowCounts = TRUE;
    chart.m_b3D = FALSE;
    ASSERT_TRUE(chart.Compute());
    const QByteArray stored = Store(chart);

    CPercentileBarChart loaded;
    Load(loaded, stored);
    EXPECT_EQ(loaded.m_nChartYear, kYear);
    EXPECT_EQ(loaded.m_nVariable, kDecimal);
    EXPECT_EQ(loaded.m_nSectionCount, 5);
    EXPECT_TRUE(loaded.m_bDecimal);
    EXPECT_TRUE(loaded.m_bShowCounts);
    EXPECT_FALSE(loaded.m_b3D);
    EXPECT_EQ(loaded.m_aCumulative, chart.m_aCumulative);
    EXPECT_EQ(loaded.m_aDecimalBounds, chart.m_aDecimalBounds);
    EXPECT_EQ(loaded.m_aRangeLabels, chart.m_aRangeLabels);
    EXPECT_EQ(loaded.m_aGroupNames, chart.m_aGroupNames);
    // Counts are not part of the record, even when the chart is set to show them.
    EXPECT_TRUE(loaded.m_aCounts.empty());
    // Storing the loaded chart again also covers stored fields that have no check of their own
    // above.
    EXPECT_EQ(Store(loaded), stored);
}

TEST_F(PercentileBarChartTest, LegendColoursRunFromTheHighestSection)
{
    CPercentileBarChart four;
    EXPECT_EQ(four.GetSectionColor(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(four.GetSectionColor(1, 0), RGB(255, 255, 25)); // colour 1 is skipped
    EXPECT_EQ(four.GetSectionColor(3, 0), RGB(0, 123, 50));
    // The second argument darkens the colour by 32 per step in each channel, stopping at 0: two
    // steps take (0, 123, 50) to (0, 59, 0).
    EXPECT_EQ(four.GetSectionColor(3, 2), RGB(0, 59, 0));
    four.SetSectionCount(5);
    // With five sections, section 1 takes the colour that four sections skip, here one step
    // darker.
    EXPECT_EQ(four.GetSectionColor(1, 1), RGB(223, 159, 0));
}

// The drawn chart at screen and printer resolution: stacked sections as high as their shares,
// no blocks for the group below the cutoff, the legend at the right with the highest section
// on top.
TEST_F(PercentileBarChartTest, DrawsStackedSectionsAndLegend)
{
    struct Case
    {
        int width, height, dpi;
        const char *file;
    } cases[] = {
        {1000, 600, 96, "PercentileBarChart96.png"},
        {3000, 1800, 600, "PercentileBarChart600.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        CPercentileBarChart chart;
        SetUpChart(chart, kScore);
        chart.m_bShowCounts = TRUE;
        ASSERT_TRUE(chart.Compute());
        const QImage image = Render(chart, c.width, c.height, c.dpi);
        SavePicture(image, QString::fromLatin1(c.file));

        // The axes are read after Render, because their pixel positions depend on the picture's
        // size.
        const CChartAxes &axes = chart.m_axes;
        EXPECT_FLOAT_EQ(axes.m_fMaxValue, 100);
        // Ten steps of 10 from 0 to 100 make eleven scale marks.
        EXPECT_EQ(axes.GetStepCount() + 1, 11);
        EXPECT_TRUE(HasInk(image, CRect(0, 0, c.width, c.height / 13))); // title
        ASSERT_EQ(axes.m_nBarCount, 3);

        // Male: 20 % in section 0, 30 % in section 1, 20 % in 2, 30 % in 3.
        const int x = axes.GetBarLeft(0) + 2;
        const int H = axes.GetPlotHeight();
        // Each run starts where the one below it ended, so a missing or misplaced section also
        // upsets the heights measured above it.
        const int h0 = RunUpward(image, x, axes.m_nMinY, chart.GetSectionColor(0, 0));
        const int h1 = RunUpward(image, x, axes.m_nMinY - h0, chart.GetSectionColor(1, 0));
        const int h2 = RunUpward(image, x, axes.m_nMinY - h0 - h1, chart.GetSectionColor(2, 0));
        const int h3 = RunUpward(image, x, axes.m_nMinY - h0 - h1 - h2, chart.GetSectionColor(3, 0));
        EXPECT_NEAR(h0, H * 0.2, 2);
        EXPECT_NEAR(h1, H * 0.3, 2);
        EXPECT_NEAR(h2, H * 0.2, 2);
        EXPECT_NEAR(h3, H * 0.3, 2);
        // Other is below the cutoff: nothing stands on the floor there.
        for (int j = 0; j < 4; ++j)
            EXPECT_NE(Pixel(image, axes.GetBarCentre(2), axes.m_nMinY - H / 2), chart.GetSectionColor(j, 0));

        // The legend's swatches, top to bottom: sections 3, 2, 1, 0.
        const CRect frame = FitChartFrame(CRect(0, 0, c.width, c.height), FALSE);
        // These fractions repeat the chart's own layout and must change with it. In a frame 1000
        // wide and 600 high starting at 0, the legend begins at 800 + 20 = 820, and a swatch is
        // (600 - 92) / 45 = 11 pixels.
        const int legendLeft = frame.left + frame.Width() * 32 / 40 + frame.Width() * 8 / 40 / 10;
        const int swatch = (frame.Height() - frame.Height() * 2 / 13) / 45;
        std::vector<COLORREF> order;
        // Walks down the middle of the swatch column and notes a colour only when it differs from
        // the last one noted. A swatch many rows high counts once, but a colour that returns after
        // another is listed again and fails the comparison.
        for (int y = frame.top; y < frame.bottom; ++y) {
            const COLORREF p = Pixel(image, legendLeft + swatch / 2, y);
            for (int j = 0; j < 4; ++j)
                if (p == chart.GetSectionColor(j, 0) && (order.empty() || order.back() != p))
                    order.push_back(p);
        }
        EXPECT_EQ(order, (std::vector<COLORREF>{chart.GetSectionColor(3, 0), chart.GetSectionColor(2, 0),
                                                chart.GetSectionColor(1, 0), chart.GetSectionColor(0, 0)}));
        EXPECT_TRUE(
            HasInk(image, CRect(legendLeft + swatch, frame.top + frame.Height() * 2 / 13, frame.right, axes.m_nMinY)));
    }
}

TEST_F(PercentileBarChartTest, LoadedChartDrawsWithoutCounts)
{
    CPercentileBarChart chart;
    SetUpChart(chart, kScore);
    chart.m_bShowCounts = TRUE;
    ASSERT_TRUE(chart.Compute());
    CPercentileBarChart loaded;
    // The loaded chart never runs Compute: its computed state and shares come from the record. It
    // asks for counts it does not have, and drawing must cope with that.
    Load(loaded, Store(chart));
    AttachReport(loaded);
    ASSERT_TRUE(loaded.IsComputed());
    ASSERT_TRUE(loaded.m_aCounts.empty());
    Render(loaded, 500, 300, 96);
    // The group below the cutoff still keeps its place on the axis.
    EXPECT_EQ(loaded.m_axes.m_nBarCount, 3);
}

} // namespace
