/*
 * Checks the pie settings dialog: the variables it offers, when OK is enabled, and what EditPie
 * writes back or leaves alone. Answers are queued before EditPie runs, and group picks before
 * OnGroupChanged. Picks made in the dialog reach the CPie on OK alone, so after a cancel its
 * stored record must be byte for byte the same.
 */
#include "OptionsFixture.h"

#include "app/document/ui/ComboYears.h"
#include "app/reports/Pie.h"
#include "app/reports/options/BasicChartDialogs.h"
#include "app/reports/options/DlgPie.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

class PieDialogTest : public ChartOptionsTest
{
protected:
    void SetUp() override
    {
        ChartOptionsTest::SetUp();
        ASSERT_TRUE(m_pie.Attach(&m_doc));
    }

    CPie m_pie;
};

TEST_F(PieDialogTest, OkGivesThePieEverySetting)
{
    Answer<CDlgPie>(
        [this](CDlgPie &dialog) {
            EXPECT_EQ(dialog.Years()->currentText(), QStringLiteral("2003"));
            // That one is Gender; the Number and Decimal variables are left out.
            EXPECT_EQ(dialog.VariableCombo()->count(), 1) << "Category variables only";
            EXPECT_FALSE(dialog.OkButton()->isEnabled());
            dialog.VariableCombo()->setCurrentIndex(dialog.VariableCombo()->findData(kGender));
            dialog.TitleEdit()->setText(QStringLiteral("Gender"));
            dialog.IgnoreBlank()->setChecked(true);
            dialog.ShowCounts()->setChecked(false);
            dialog.Years()->SelectYear(2002);
            PickOne(QStringLiteral("High math"));
            dialog.OnGroupChanged(1);
            EXPECT_EQ(dialog.GroupCombo()->itemText(0), QStringLiteral("High math"));
            EXPECT_TRUE(dialog.OkButton()->isEnabled());
        },
        true);
    ASSERT_TRUE(EditPie(m_pie));
    EXPECT_EQ(m_pie.GetName(), QStringLiteral("Gender"));
    EXPECT_EQ(m_pie.m_nColumn, kGender);
    EXPECT_TRUE(m_pie.m_bIgnoreBlank);
    EXPECT_FALSE(m_pie.m_bShowCounts);
    EXPECT_EQ(m_pie.m_nDataYear, 2002);
    EXPECT_EQ(m_pie.GetYear(), 2002);
    EXPECT_EQ(m_pie.m_globalGroups.GetCurrentFilter()->GetName(), QStringLiteral("High math"));

    // Edited again without a new group: the set keeps its groups.
    const int groups = m_pie.m_globalGroups.GetFilterCount();
    Answer<CDlgPie>([](CDlgPie &dialog) { EXPECT_EQ(dialog.GroupCombo()->itemText(0), QStringLiteral("High math")); },
                    true);
    ASSERT_TRUE(EditPie(m_pie));
    EXPECT_EQ(m_pie.m_globalGroups.GetFilterCount(), groups);
    EXPECT_EQ(m_pie.m_globalGroups.GetCurrentFilter()->GetName(), QStringLiteral("High math"));
}

TEST_F(PieDialogTest, WithoutCategoryVariablesOkStaysDisabled)
{
    // Marks Gender as unused, which empties the variable combo. The whole descriptor is read,
    // changed and written back so that its other settings survive.
    CPerennialColumnDesc gender;
    ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kGender, gender));
    gender.SetColUsed(FALSE);
    ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kGender, gender));
    Answer<CDlgPie>(
        [](CDlgPie &dialog) {
            EXPECT_EQ(dialog.VariableCombo()->count(), 0);
            // A title by itself is not enough while no variable can be selected.
            dialog.TitleEdit()->setText(QStringLiteral("Pie"));
            EXPECT_FALSE(dialog.OkButton()->isEnabled());
        },
        false);
    EXPECT_FALSE(EditPie(m_pie));
}

TEST_F(PieDialogTest, CancelAfterSetGroupChangesNothing)
{
    m_pie.m_nDataYear = 2003;
    m_pie.SetYear(2003); // what the edit puts in before the dialog
    m_pie.SetName(QStringLiteral("Kept"));
    const QByteArray before = Stored(m_pie);
    Answer<CDlgPie>(
        [this](CDlgPie &dialog) {
            // The first pick is cancelled and puts the combo back on its group entry. The second
            // is confirmed, so it is the cancel of the pie dialog that has to discard it.
            PickOne(QString());
            dialog.OnGroupChanged(1);
            EXPECT_EQ(dialog.GroupCombo()->currentIndex(), 0);
            PickOne(QStringLiteral("Boys"));
            dialog.OnGroupChanged(1);
            dialog.VariableCombo()->setCurrentIndex(0);
        },
        false);
    EXPECT_FALSE(EditPie(m_pie));
    EXPECT_EQ(m_pie.m_globalGroups.GetCurrentFilter()->GetName(), QStringLiteral("All students"));
    EXPECT_EQ(Stored(m_pie), before);
}
