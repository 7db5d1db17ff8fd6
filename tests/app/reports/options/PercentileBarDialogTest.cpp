/*
 * Checks the settings dialog of the percentile bar chart: which variables and years it offers,
 * when OK becomes available and what EditPercentileBarChart copies back. The dialog handles two
 * sets of groups: the main group, replaced by a single pick, and the charted groups, added in a
 * pick of several. Each groups dialog is queued inside the answer before the handler that opens
 * it. On Cancel neither set may have changed in the chart.
 */
#include "OptionsFixture.h"

#include "app/document/ui/ComboYears.h"
#include "app/groups/ui/ListGroups.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/options/BasicChartDialogs.h"
#include "app/reports/options/DlgRptPercentileBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

class PercentileBarDialogTest : public ChartOptionsTest
{
protected:
    void SetUp() override
    {
        ChartOptionsTest::SetUp();
        ASSERT_TRUE(m_chart.Attach(&m_doc));
    }

    // Selects the variable by column number. A number that no item holds, such as -1, makes
    // findData return -1, and setting that index leaves the combo with no selection.
    static void Fill(CDlgRptPercentileBar &dialog, int column, const QString &title)
    {
        dialog.VariableCombo()->setCurrentIndex(dialog.VariableCombo()->findData(column));
        dialog.TitleEdit()->setText(title);
    }

    CPercentileBarChart m_chart;
};

TEST_F(PercentileBarDialogTest, OkGivesTheChartEverySetting)
{
    // Starts from values unlike those chosen below, so the test sees both that the dialog shows
    // the chart's settings and that OK replaces them.
    m_chart.SetSectionCount(5);
    m_chart.m_nChartYear = 2003;
    Answer<CDlgRptPercentileBar>(
        [this](CDlgRptPercentileBar &dialog) {
            EXPECT_TRUE(dialog.FiveSections()->isChecked());
            EXPECT_EQ(dialog.Years()->currentText(), QStringLiteral("2003"));
            EXPECT_EQ(dialog.Years()->findText(QStringLiteral("All Years")), -1);
            // Annual Number and Decimal variables only, percentile ranks among them.
            EXPECT_GE(dialog.VariableCombo()->findData(kPercentile), 0);
            EXPECT_GE(dialog.VariableCombo()->findData(kDecimal), 0);
            EXPECT_EQ(dialog.VariableCombo()->findData(kGender), -1);
            EXPECT_FALSE(dialog.UpButton()->isEnabled()) << "no group selected";
            Fill(dialog, kNrtMath, QStringLiteral("Ranges"));
            dialog.FourSections()->setChecked(true);
            dialog.Years()->SelectYear(2002);
            dialog.ShowCount()->setChecked(true);
            dialog.ThreeD()->setChecked(false);
            // PickSeveral expects the groups dialog in selection mode, which OnAddGroups opens it
            // in; the main group is picked below with PickOne, which expects that mode to be off.
            PickSeveral({QStringLiteral("Girls"), QStringLiteral("Boys")});
            dialog.OnAddGroups();
            // Up and Remove act on a selected row, so they are enabled once there is one.
            dialog.Groups()->topLevelItem(0)->setSelected(true);
            EXPECT_TRUE(dialog.UpButton()->isEnabled());
            EXPECT_TRUE(dialog.RemoveButton()->isEnabled());
            PickOne(QStringLiteral("High math"));
            dialog.OnGroupChanged(1);
            EXPECT_EQ(dialog.GroupCombo()->itemText(0), QStringLiteral("High math"));
        },
        true);
    ASSERT_TRUE(EditPercentileBarChart(m_chart));
    EXPECT_EQ(m_chart.GetName(), QStringLiteral("Ranges"));
    EXPECT_EQ(m_chart.m_nVariable, kNrtMath);
    EXPECT_EQ(m_chart.m_nSectionCount, 4);
    EXPECT_EQ(m_chart.m_nChartYear, 2002);
    EXPECT_EQ(m_chart.GetYear(), 2002);
    EXPECT_TRUE(m_chart.m_bShowCounts);
    EXPECT_FALSE(m_chart.m_b3D);
    EXPECT_FALSE(m_chart.IsSingleYear());
    EXPECT_EQ(VisibleNames(m_chart.m_chartGroups), (QStringList{QStringLiteral("Girls"), QStringLiteral("Boys")}));
    // The positions go by name.
    EXPECT_EQ(m_chart.GetGroupsOfInterest(), QStringLiteral("Boys; Girls"));
    EXPECT_EQ(m_chart.m_globalGroups.GetCurrentFilter()->GetName(), QStringLiteral("High math"));
}

TEST_F(PercentileBarDialogTest, OkWaitsForVariableGroupAndTitle)
{
    struct Case
    {
        const char *label;
        bool variable;
        bool group;
        bool title;
    };
    // Each of the first three cases leaves out one requirement, so a failure names the one that is
    // not checked.
    const Case cases[] = {{"no variable", false, true, true},
                          {"no group", true, false, true},
                          {"no title", true, true, false},
                          {"all there", true, true, true}};
    for (const Case &c : cases) {
        CPercentileBarChart chart;
        ASSERT_TRUE(chart.Attach(&m_doc));
        Answer<CDlgRptPercentileBar>(
            [this, c](CDlgRptPercentileBar &dialog) {
                Fill(dialog, c.variable ? kDecimal : -1, c.title ? QStringLiteral("T") : QString());
                if (c.group) {
                    PickSeveral({QStringLiteral("Boys")});
                    dialog.OnAddGroups();
                }
                EXPECT_EQ(dialog.OkButton()->isEnabled(), c.variable && c.group && c.title) << c.label;
            },
            true);
        // Answer calls accept even where the OK button is disabled, so this also shows that accept
        // itself refuses incomplete settings.
        EXPECT_EQ(EditPercentileBarChart(chart), c.variable && c.group && c.title) << c.label;
    }
}

TEST_F(PercentileBarDialogTest, TheTitleTakesFiftyCharacters)
{
    Answer<CDlgRptPercentileBar>(
        [](CDlgRptPercentileBar &dialog) {
            // The line edit's maximum length also cuts text set by the program, so 60 characters
            // become 50.
            dialog.TitleEdit()->setText(QString(60, QLatin1Char('x')));
            EXPECT_EQ(dialog.TitleEdit()->text().size(), 50);
        },
        false);
    EXPECT_FALSE(EditPercentileBarChart(m_chart));
}

TEST_F(PercentileBarDialogTest, CancelAfterSetGroupChangesNothing)
{
    CFilter *main = m_chart.m_globalGroups.GetCurrentFilter();
    // Two null pointers would compare equal at the end, so the main group must exist first.
    ASSERT_NE(main, nullptr);
    m_chart.SetName(QStringLiteral("Before"));
    const QByteArray before = Stored(m_chart);
    Answer<CDlgRptPercentileBar>(
        [this](CDlgRptPercentileBar &dialog) {
            PickOne(QStringLiteral("Girls"));
            dialog.OnGroupChanged(1);
            EXPECT_EQ(dialog.GroupCombo()->itemText(0), QStringLiteral("Girls"));
            PickSeveral({QStringLiteral("Boys")});
            dialog.OnAddGroups();
            Fill(dialog, kNrtMath, QStringLiteral("After"));
            dialog.FiveSections()->setChecked(true);
        },
        false);
    EXPECT_FALSE(EditPercentileBarChart(m_chart));
    // Compared by address: the same CFilter object must still be current, not an equal copy.
    EXPECT_EQ(m_chart.m_globalGroups.GetCurrentFilter(), main);
    EXPECT_EQ(Stored(m_chart), before);
}
