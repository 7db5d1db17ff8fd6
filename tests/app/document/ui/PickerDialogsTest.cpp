/*
 * Drives three picker dialogs directly: a test builds a dialog, fills its public members, calls
 * OnInitDialog or show, works its child widgets and reads the members again. The variable and
 * data-years tests run on the project PickerTest prepares, so what is offered depends on the
 * columns and years set up there. The sample-size tests need no document and keep one dialog and
 * one message box recorder for each test. Qt leaves out its user-action signals when code sets a
 * widget, so the helpers emit activated and textEdited themselves.
 */
#include "PickerFixture.h"
#include "UiTestSupport.h"

#include "app/document/ui/ComboYears.h"
#include "app/document/ui/DlgMinimumSampleSize.h"
#include "app/document/ui/DlgSelectVariableYear.h"
#include "app/document/ui/DlgShowDataYears.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

class SelectVariableYearTest : public PickerTest
{
protected:
    // A failed ASSERT_GE returns from this helper only: the test is marked failed, but the caller
    // still goes on to its own checks.
    void Choose(CDlgSelectVariableYear &dialog, int column)
    {
        const int index = dialog.VariableList()->findData(column);
        ASSERT_GE(index, 0) << "column " << column << " is not offered";
        dialog.VariableList()->setCurrentIndex(index);
        emit dialog.VariableList()->activated(index);
    }

    // Gives the column numbers in list order, so comparing the result checks the order as well as
    // the content.
    static std::vector<int> Offered(const CDlgSelectVariableYear &dialog)
    {
        std::vector<int> columns;
        for (int i = 0; i < dialog.VariableList()->count(); ++i)
            columns.push_back(dialog.VariableList()->itemData(i).toInt());
        return columns;
    }
};

TEST_F(SelectVariableYearTest, TheFlagsDecideTheOfferedVariables)
{
    struct Case
    {
        BOOL categories;
        BOOL numbers;
        unsigned int mask;
        std::vector<int> columns;
    };
    // The mask for both flags is the union of the single ones: 4 | 34 = 38. With neither flag the
    // six low bits are set, 63, and the text column First Name comes in too. The teacher column is
    // marked used by the fixture but is in none of the lists.
    const Case cases[] = {
        {TRUE, TRUE, 38, {kGender, 23, kSchoolID, kNrtMath}},
        {TRUE, FALSE, 4, {kGender, kSchoolID}},
        {FALSE, TRUE, 34, {kNrtMath}}, // never the Year column
        {FALSE, FALSE, 63, {kFirstName, kGender, 23, kSchoolID, kNrtMath}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "categories " << c.categories << " numbers " << c.numbers);
        CDlgSelectVariableYear dialog(nullptr, &m_doc, &Dictionary(), 0, 2000000000, FALSE, 2002, c.categories,
                                      c.numbers, FALSE);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.TypeMask(), c.mask);
        EXPECT_EQ(Offered(dialog), c.columns);
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
    }
}

TEST_F(SelectVariableYearTest, NumbersOnlyLeavesOutPercentileRankWhenAsked)
{
    // NRT Math is the one column the numbers-only case offers, so once it has sub type 105 and
    // m_bPercentileRank is off, the list has to be empty.
    ChangeAnnual(kNrtMath, [](CAnnualColumnDesc &desc) { desc.SetSubTypeID(105); });
    CDlgSelectVariableYear dialog(nullptr, &m_doc, &Dictionary(), 0, 0, FALSE, 2002, FALSE, TRUE, FALSE);
    dialog.m_bPercentileRank = FALSE;
    dialog.OnInitDialog();
    EXPECT_TRUE(Offered(dialog).empty());
}

TEST_F(SelectVariableYearTest, AnAnnualVariableWithFixedYearGetsTheDefaultYear)
{
    // The year passed in is 2003 and the default year 2001. With the fixed-year flag TRUE the
    // default wins, so the locked combo and m_nYear both give 2001.
    CDlgSelectVariableYear dialog(nullptr, &m_doc, &Dictionary(), 2003, 2000000000, TRUE, 2001, FALSE, FALSE, FALSE);
    // isVisible is true only if the parent is visible as well, so the dialog is shown before the
    // combo is tested.
    dialog.show();
    Choose(dialog, kSchoolID);
    EXPECT_TRUE(dialog.YearCombo()->isVisible());
    EXPECT_FALSE(dialog.YearCombo()->isEnabled());
    EXPECT_EQ(dialog.YearCombo()->GetSelectedYear(), 2001);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nColumn, kSchoolID);
    EXPECT_EQ(dialog.m_nYear, 2001);
    EXPECT_EQ(dialog.m_nNumber, 2000000000);
}

TEST_F(SelectVariableYearTest, APerennialVariableHidesTheYearButOkStillGivesIt)
{
    CDlgSelectVariableYear dialog(nullptr, &m_doc, &Dictionary(), 0, 0, FALSE, 2001, FALSE, FALSE, FALSE);
    dialog.show();
    Choose(dialog, kSchoolID); // no fixed year: the year given (0, the latest) stays
    EXPECT_TRUE(dialog.YearCombo()->isEnabled());
    EXPECT_EQ(dialog.YearCombo()->GetSelectedYear(), 2003);
    Choose(dialog, kGender);
    EXPECT_FALSE(dialog.YearCombo()->isVisible());
    dialog.accept();
    EXPECT_EQ(dialog.m_nColumn, kGender);
    // Hiding the combo does not clear it: the 2003 it showed for School ID is still handed over.
    EXPECT_EQ(dialog.m_nYear, 2003);
}

class MinimumSampleSizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dialog.m_nValue = 10;
        m_dialog.OnInitDialog();
    }

    void Type(const QString &text)
    {
        m_dialog.Edit()->setText(text);
        emit m_dialog.Edit()->textEdited(text);
    }

    // Declared before the dialog, so it is built first and destroyed last and is there for the
    // dialog's whole life.
    CMessageBoxRecorder m_boxes;
    CDlgMinimumSampleSize m_dialog;
};

TEST_F(MinimumSampleSizeTest, TheSliderFollowsTypingOnlyFromFive)
{
    EXPECT_EQ(m_dialog.Slider()->minimum(), 1);
    EXPECT_EQ(m_dialog.Slider()->maximum(), 15);
    EXPECT_EQ(m_dialog.Slider()->value(), 10);
    Type(QStringLiteral("12"));
    EXPECT_EQ(m_dialog.Slider()->value(), 12);
    // 3 is below five, so it stays in the edit alone; slider and m_nValue keep 12 until accept
    // reads the edit.
    Type(QStringLiteral("3"));
    EXPECT_EQ(m_dialog.Slider()->value(), 12);
    EXPECT_EQ(m_dialog.m_nValue, 12);
    m_dialog.accept(); // OK takes the whole range
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.m_nValue, 3);
    EXPECT_TRUE(m_boxes.Texts().isEmpty());
}

TEST_F(MinimumSampleSizeTest, LeavingTheEditChecksTheRange)
{
    struct Case
    {
        const char *text;
        bool accepted;
        const char *message;
    };
    // The rows run on one dialog and one recorder, so messages pile up and each row looks only
    // past the count it started with. The last row also shows that leaving the edit takes 1, which
    // typing alone would not.
    const Case cases[] = {
        {"16", false, "Please enter an integer between 1 and 15."},
        {"0", false, "Please enter an integer between 1 and 15."},
        {"ten", false, "Please enter an integer."},
        {"1", true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const qsizetype before = m_boxes.Texts().size();
        Type(QString::fromLatin1(c.text));
        EXPECT_EQ(m_dialog.OnEditKillFocus(), c.accepted);
        if (c.message)
            EXPECT_EQ(m_boxes.Texts().value(before), QString::fromLatin1(c.message));
        else
            EXPECT_EQ(m_boxes.Texts().size(), before);
    }
    EXPECT_EQ(m_dialog.m_nValue, 1);
    EXPECT_EQ(m_dialog.Slider()->value(), 1);
}

TEST_F(MinimumSampleSizeTest, OkRefusesAValueOutOfRange)
{
    Type(QStringLiteral("20"));
    m_dialog.accept();
    EXPECT_NE(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.m_nValue, 10);
    // Slider moves have no lower limit of five: 4 reaches the edit and m_nValue at once.
    m_dialog.Slider()->setValue(4);
    EXPECT_EQ(m_dialog.Edit()->text(), QStringLiteral("4"));
    EXPECT_EQ(m_dialog.m_nValue, 4);
}

TEST_F(PickerTest, ShowDataYearsAllYearsKeepsTheComboYear)
{
    CDlgShowDataYears dialog;
    dialog.m_pDoc = &m_doc;
    dialog.m_bAllYears = FALSE;
    dialog.m_nYear = 2002;
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.OneYearButton()->isChecked());
    EXPECT_TRUE(dialog.YearCombo()->isEnabled());
    // The fixture's annual rows hold 2001, 2002 and 2003, hence three entries.
    EXPECT_EQ(dialog.YearCombo()->count(), 3); // no "All Years"
    dialog.AllYearsButton()->click();
    EXPECT_FALSE(dialog.OneYearButton()->isChecked());
    EXPECT_FALSE(dialog.YearCombo()->isEnabled());
    dialog.accept();
    EXPECT_TRUE(dialog.m_bAllYears);
    EXPECT_EQ(dialog.YearCombo()->GetSelectedYear(), 2002);
    // The click alone resets m_bAllYears, with no second accept.
    dialog.OneYearButton()->click();
    EXPECT_FALSE(dialog.m_bAllYears);
    EXPECT_FALSE(dialog.AllYearsButton()->isChecked());
}
