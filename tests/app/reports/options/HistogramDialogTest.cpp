/*
 * Checks how the histogram settings dialog proposes bounds and a bar width for the picked
 * variable, which widths it refuses, and what EditHistogram writes to the CHistogram on OK and on
 * Cancel. Picking a variable fills the bounds and the width, so tests pick it before typing a
 * width of their own. The expected interval count and origin follow from the lower bound, the
 * upper bound and the width. Decimal variables keep their bounds in hundredths and add a fraction
 * combo to the whole-number width.
 */
#include "OptionsFixture.h"

#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/document/QueryColumn.h"
#include "app/document/ui/ComboYears.h"
#include "app/reports/Histogram.h"
#include "app/reports/options/BasicChartDialogs.h"
#include "app/reports/options/DlgHistogram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Selects the variable by the column number stored as item data and then runs the change handler
// directly, which fills in bounds and width. A column that is not in the combo fails the test and
// leaves the helper before index -1 would be selected.
void PickVariable(CDlgHistogram &dialog, int column)
{
    const int index = dialog.VariableCombo()->findData(column);
    ASSERT_GE(index, 0) << column;
    dialog.VariableCombo()->setCurrentIndex(index);
    dialog.OnVariableChanged();
}

} // namespace

class HistogramDialogTest : public ChartOptionsTest
{
protected:
    void SetUp() override
    {
        ChartOptionsTest::SetUp();
        ASSERT_TRUE(m_histogram.Attach(&m_doc));
    }

    CHistogram m_histogram;
};

TEST_F(HistogramDialogTest, PickingAVariableProposesAWidth)
{
    struct Case
    {
        int column;
        const char *max;
        const char *min;
        const char *width;
        bool fraction;
    };
    // The proposed width is about a ninth of the range and at least 1: 100 / 9 gives 11, while 4 /
    // 9 is below 1 and becomes 1. The decimal bounds are described as 0 and 400 and shown as
    // 0.000000 and 4.000000.
    const Case cases[] = {
        {kNrtMath, "100", "0", "11", false},
        {kSmall, "5", "1", "1", false},
        {kDecimal, "4.000000", "0.000000", "1", true},
    };
    Answer<CDlgHistogram>(
        [&cases](CDlgHistogram &dialog) {
            EXPECT_EQ(dialog.MaxEdit()->text(), QStringLiteral("0")) << "no variable yet";
            EXPECT_EQ(dialog.WidthEdit()->text(), QStringLiteral("1"));
            EXPECT_TRUE(dialog.FractionCombo()->isHidden());
            // findData returns -1 for an absent item: Gender is a Category variable and is not
            // offered for a histogram.
            EXPECT_EQ(dialog.VariableCombo()->findData(kGender), -1);
            for (const Case &c : cases) {
                PickVariable(dialog, c.column);
                EXPECT_EQ(dialog.MaxEdit()->text(), QString::fromLatin1(c.max)) << c.column;
                EXPECT_EQ(dialog.MinEdit()->text(), QString::fromLatin1(c.min)) << c.column;
                EXPECT_EQ(dialog.WidthEdit()->text(), QString::fromLatin1(c.width)) << c.column;
                EXPECT_EQ(!dialog.FractionCombo()->isHidden(), c.fraction) << c.column;
                if (c.fraction) {
                    EXPECT_EQ(dialog.FractionCombo()->currentText(), QStringLiteral(".00"));
                }
            }
        },
        false);
    EXPECT_FALSE(EditHistogram(m_histogram));
}

TEST_F(HistogramDialogTest, AWidthBeyondTheRangeIsRefused)
{
    struct Case
    {
        int column;
        const char *width;
        int fraction;
        const char *message; // empty: accepted
    };
    // The width may reach the range plus 1. For the bounds 1 to 5 that is 4 + 1 = 5, so 5 passes
    // and 6 is refused. A width of 0 or a word gets the message of the number check instead.
    const Case cases[] = {
        {kSmall, "5", 0, ""},
        {kSmall, "6", 0, "Bar Width exceeds variable range"},
        {kDecimal, "4", 13, ""}, // 4.9 within 0.00-4.00 plus 1
        {kDecimal, "5", 1, "Bar Width exceeds variable range"},
        {kNrtMath, "0", 0, "Please enter an integer between 1 and 2000000000."},
        {kNrtMath, "wide", 0, "Please enter an integer."},
    };
    for (const Case &c : cases) {
        m_boxes.clear();
        bool accepted = false;
        Answer<CDlgHistogram>(
            [&c, &accepted](CDlgHistogram &dialog) {
                PickVariable(dialog, c.column);
                // Typed after the pick, which would otherwise overwrite it with the proposed
                // width.
                dialog.WidthEdit()->setText(QString::fromLatin1(c.width));
                dialog.FractionCombo()->setCurrentIndex(c.fraction);
                dialog.TitleEdit()->setText(QStringLiteral("H"));
                // The outcome is read right after this accept. Answer then rejects the dialog, so
                // no case's settings reach m_histogram and EditHistogram returns false even for an
                // accepted width.
                dialog.accept();
                accepted = dialog.result() == QDialog::Accepted;
            },
            false);
        EXPECT_FALSE(EditHistogram(m_histogram));
        const bool refused = *c.message != '\0';
        EXPECT_EQ(accepted, !refused) << c.column << " " << c.width;
        EXPECT_EQ(m_boxes, refused ? QStringList{QString::fromLatin1(c.message)} : QStringList()) << c.width;
    }
}

TEST_F(HistogramDialogTest, TheWidthRefusalIsAnError)
{
    CMessageBox::Request asked;
    // m_boxes is compared by message text, so a responder of the test's own records the caption
    // and icon. The request is copied because the reference belongs to the caller.
    const auto previous = CMessageBox::SetResponder([&asked](const CMessageBox::Request &request) {
        asked = request;
        return CMessageBox::Result::Ok;
    });
    Answer<CDlgHistogram>(
        [](CDlgHistogram &dialog) {
            dialog.VariableCombo()->setCurrentIndex(dialog.VariableCombo()->findData(kSmall));
            dialog.OnVariableChanged();
            dialog.WidthEdit()->setText(QStringLiteral("9"));
            dialog.TitleEdit()->setText(QStringLiteral("H"));
            dialog.accept();
        },
        false);
    EXPECT_FALSE(EditHistogram(m_histogram));
    // The responder refers to the local asked, so the previous one must be back before the test
    // ends, with no early exit in between.
    CMessageBox::SetResponder(previous);
    EXPECT_EQ(asked.caption, QStringLiteral("Error"));
    EXPECT_EQ(asked.icon, CMessageBox::Icon::Stop);
}

TEST_F(HistogramDialogTest, OkSetsTheIntervals)
{
    m_histogram.m_strCaption = QStringLiteral("Kept caption");
    Answer<CDlgHistogram>(
        [this](CDlgHistogram &dialog) {
            // The caption has no place in the window; it is carried through unchanged.
            EXPECT_TRUE(dialog.CaptionEdit()->isHidden());
            EXPECT_EQ(dialog.CaptionEdit()->text(), QStringLiteral("Kept caption"));
            EXPECT_FALSE(dialog.OkButton()->isEnabled());
            PickVariable(dialog, kDecimal);
            // The whole part is 0 while the fraction is picked and 1 afterwards; the two controls
            // together give 1.5.
            dialog.WidthEdit()->setText(QStringLiteral("0"));
            dialog.FractionCombo()->setCurrentIndex(7); // .50
            dialog.WidthEdit()->setText(QStringLiteral("1"));
            dialog.ShowNormalCurve()->setChecked(false);
            dialog.TitleEdit()->setText(QStringLiteral("Spread"));
            dialog.Years()->SelectYear(2002);
            PickOne(QStringLiteral("Girls"));
            dialog.OnGroupChanged(1);
            EXPECT_TRUE(dialog.OkButton()->isEnabled());
        },
        true);
    ASSERT_TRUE(EditHistogram(m_histogram));
    EXPECT_EQ(m_histogram.GetName(), QStringLiteral("Spread"));
    EXPECT_EQ(m_histogram.m_strCaption, QStringLiteral("Kept caption"));
    EXPECT_EQ(m_histogram.m_nColumn, kDecimal);
    EXPECT_EQ(m_histogram.m_nDataYear, 2002);
    EXPECT_EQ(m_histogram.GetYear(), 2002);
    EXPECT_TRUE(m_histogram.m_bDecimal);
    EXPECT_EQ(m_histogram.m_nWidth, 1);
    EXPECT_FLOAT_EQ(m_histogram.m_fFraction, 0.5f);
    EXPECT_TRUE(m_histogram.m_bFractionChosen);
    EXPECT_TRUE(m_histogram.m_bWidthChosen);
    EXPECT_FALSE(m_histogram.m_bShowNormalCurve);
    EXPECT_EQ(m_histogram.m_globalGroups.GetCurrentFilter()->GetName(), QStringLiteral("Girls"));
    // 0.00 to 4.00 by 1.5: 0, 1.5, 3 and the last up to 4.5.
    EXPECT_EQ(m_histogram.m_nIntervals, 3);
    EXPECT_FLOAT_EQ(m_histogram.m_fOrigin, 0.0f);
}

TEST_F(HistogramDialogTest, CancelAfterSetGroupChangesNothing)
{
    m_histogram.m_nDataYear = 2002;
    m_histogram.SetYear(2002); // what the edit puts in before the dialog
    m_histogram.SetName(QStringLiteral("Kept"));
    const QByteArray before = Stored(m_histogram);
    Answer<CDlgHistogram>(
        [this](CDlgHistogram &dialog) {
            PickOne(QStringLiteral("Boys"));
            dialog.OnGroupChanged(1);
            // The combo shows the pick at once, but the histogram's own groups keep All students
            // unless OK follows.
            EXPECT_EQ(dialog.GroupCombo()->itemText(0), QStringLiteral("Boys"));
            PickVariable(dialog, kNrtMath);
        },
        false);
    EXPECT_FALSE(EditHistogram(m_histogram));
    EXPECT_EQ(m_histogram.m_globalGroups.GetCurrentFilter()->GetName(), QStringLiteral("All students"));
    EXPECT_EQ(Stored(m_histogram), before);
}

TEST_F(HistogramDialogTest, DefaultBoundsTakeTheDataRange)
{
    struct Case
    {
        int type;
        const char *values; // the three students' stored values in 2002
        const char *max;
        const char *min;
        const char *width;
        int intervals;
        float origin;
    };
    // Without described bounds the smallest and largest stored values are used. Three equal values
    // give a range of 0, which still makes a width of 1 and one interval. Decimals are stored in
    // hundredths, so 325 is 3.25.
    const Case cases[] = {
        // 3..40 by 4: 3-6, ..., 39-40.
        {CT_NUMBER, "3,40,12", "40", "3", "4", 10, 3.0f},
        {CT_NUMBER, "-7,-7,-7", "-7", "-7", "1", 1, -7.0f},
        // 1.00..3.25 by 1 (the width proposed from a range below 9 is 1).
        {CT_DECIMAL, "100,325,150", "3.250000", "1.000000", "1", 3, 1.0f},
    };
    const QString field = DescribeQueryColumn(m_doc.m_dictionary, kSmall).fieldName;
    const QString table = CDatabaseDesc::GetTableName(CDatabaseDesc::GetTableMask(kSmall), FALSE);
    for (const Case &c : cases) {
        // Describes the same column anew for each case, without bounds, so that the dialog has to
        // look at the data.
        DescribeAnnual(kSmall, c.type, kNoLowerBound, kNoUpperBound, 0);
        const QStringList values = QString::fromLatin1(c.values).split(QLatin1Char(','));
        const char *ids[] = {"S1", "S2", "S3"};
        // The four arguments go into one arg call, which fills the places in a single pass and
        // does not look for markers in inserted values.
        for (int i = 0; i < 3; ++i)
            Exec(QStringLiteral("UPDATE [%1] SET [%2] = %3 WHERE [Student ID] = '%4' AND [Year] = 2002")
                     .arg(table, field, values[i], QString::fromLatin1(ids[i])));
        m_boxes.clear();
        Answer<CDlgHistogram>(
            [&c](CDlgHistogram &dialog) {
                PickVariable(dialog, kSmall);
                EXPECT_EQ(dialog.MaxEdit()->text(), QString::fromLatin1(c.max)) << c.values;
                EXPECT_EQ(dialog.MinEdit()->text(), QString::fromLatin1(c.min)) << c.values;
                EXPECT_EQ(dialog.WidthEdit()->text(), QString::fromLatin1(c.width)) << c.values;
                dialog.Years()->SelectYear(2002);
                dialog.TitleEdit()->setText(QStringLiteral("H"));
            },
            true);
        // m_histogram is accepted in each case and carries its settings into the next, where
        // picking the variable again replaces the bounds and width.
        ASSERT_TRUE(EditHistogram(m_histogram)) << c.values << " " << m_boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_histogram.m_nIntervals, c.intervals) << c.values;
        EXPECT_FLOAT_EQ(m_histogram.m_fOrigin, c.origin) << c.values;
    }
}

TEST_F(HistogramDialogTest, BoundsFarApartGiveAPositiveWidth)
{
    // The difference of these bounds is beyond an int.
    DescribeAnnual(kSmall, CT_NUMBER, -1999999000, 1999999000, 0);
    Answer<CDlgHistogram>(
        [](CDlgHistogram &dialog) {
            PickVariable(dialog, kSmall);
            bool ok = false;
            const int width = dialog.WidthEdit()->text().toInt(&ok);
            EXPECT_TRUE(ok);
            // 3999998000 / 9, give or take single-precision rounding.
            EXPECT_NEAR(width, 444444222, 64);
            dialog.TitleEdit()->setText(QStringLiteral("H"));
        },
        true);
    ASSERT_TRUE(EditHistogram(m_histogram)) << m_boxes.join(QLatin1Char('|')).toStdString();
    // With a width of 444444222 nine bars cover 3999997998, just short of the range, and a tenth
    // is needed; a width rounded slightly up makes nine enough.
    EXPECT_GE(m_histogram.m_nIntervals, 9);
    EXPECT_LE(m_histogram.m_nIntervals, 10);
}
