/*
 * Drives the gauge settings dialog through EditGauge and checks what reaches the CGauge. A test
 * first queues its answer with Answer, whose function fills the opened dialog, and then calls
 * EditGauge, which runs that answer and reports whether the dialog was accepted. Picks in the
 * groups dialog are queued the same way from inside the answer, just before the combo handler that
 * opens it. The gauge must be attached to the document before it is edited.
 */
#include "OptionsFixture.h"

#include "app/document/ui/ComboYears.h"
#include "app/reports/Gauge.h"
#include "app/reports/options/BasicChartDialogs.h"
#include "app/reports/options/DlgGauge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

class GaugeDialogTest : public ChartOptionsTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first because it puts the years, variables and groups into the
        // document the gauge is attached to.
        ChartOptionsTest::SetUp();
        ASSERT_TRUE(m_gauge.Attach(&m_doc));
    }

    CGauge m_gauge;
};

TEST_F(GaugeDialogTest, OkGivesTheGaugeEverySetting)
{
    m_gauge.m_strGaugeCaption = QStringLiteral("Kept caption");
    Answer<CDlgGauge>(
        [this](CDlgGauge &dialog) {
            // The caption has no place in the window; it is carried through unchanged.
            EXPECT_TRUE(dialog.CaptionEdit()->isHidden());
            EXPECT_EQ(dialog.CaptionEdit()->text(), QStringLiteral("Kept caption"));
            EXPECT_EQ(dialog.Years()->currentText(), QStringLiteral("2003")) << "a new gauge takes the latest year";
            EXPECT_EQ(dialog.QuestionEdit()->text(), QStringLiteral("What percent of All students are All students?"));
            EXPECT_FALSE(dialog.OkButton()->isEnabled());
            // The pick has to be queued before the handler runs, because entry 1 of the combo
            // opens the groups dialog and that consumes the pick.
            PickOne(QStringLiteral("Boys"));
            dialog.OnMainGroupChanged(1);
            PickOne(QStringLiteral("High math"));
            dialog.OnSubGroupChanged(1);
            EXPECT_EQ(dialog.QuestionEdit()->text(), QStringLiteral("What percent of Boys are High math?"));
            // The window takes a whole percentage and the gauge stores a fraction, so 40 comes
            // back as 0.4.
            dialog.RedlineEdit()->setText(QStringLiteral("40"));
            dialog.LabelCheck()->click();
            EXPECT_TRUE(dialog.LabelEdit()->isEnabled());
            dialog.LabelEdit()->setText(QStringLiteral("Goal"));
            dialog.TitleEdit()->setText(QStringLiteral("Boys in math"));
            dialog.Years()->SelectYear(2002);
        },
        true);
    ASSERT_TRUE(EditGauge(m_gauge));
    EXPECT_EQ(m_gauge.GetName(), QStringLiteral("Boys in math"));
    EXPECT_EQ(m_gauge.m_strGaugeCaption, QStringLiteral("Kept caption"));
    EXPECT_EQ(m_gauge.m_nGaugeYear, 2002);
    EXPECT_FLOAT_EQ(m_gauge.m_fRedline, 0.4f);
    EXPECT_TRUE(m_gauge.m_bUseLabel);
    EXPECT_EQ(m_gauge.m_strRedlineLabel, QStringLiteral("Goal"));
    EXPECT_EQ(m_gauge.m_strQuestion, QStringLiteral("What percent of Boys are High math?"));
    EXPECT_EQ(m_gauge.m_globalGroups.GetCurrentFilter()->GetName(), QStringLiteral("Boys"));
    EXPECT_EQ(m_gauge.m_groupsOfInterest.GetCurrentFilter()->GetName(), QStringLiteral("High math"));
}

TEST_F(GaugeDialogTest, ANewGaugeFollowingTheSelectedYearTakesIt)
{
    m_doc.m_preferences.m_bAllYears = FALSE;
    m_doc.m_preferences.m_nYear = 2002;
    // A gauge of its own, because m_gauge was attached in SetUp before these preferences were set.
    CGauge gauge;
    ASSERT_TRUE(gauge.Attach(&m_doc));
    Answer<CDlgGauge>([](CDlgGauge &dialog) { EXPECT_EQ(dialog.Years()->currentText(), QStringLiteral("2002")); },
                      false);
    EXPECT_FALSE(EditGauge(gauge));
    EXPECT_EQ(gauge.m_nGaugeYear, 2002) << "the year is filled in before the dialog";
}

TEST_F(GaugeDialogTest, RedlineLabelNameAndCaptionAreChecked)
{
    struct Case
    {
        const char *redline;
        int labelLength;
        const char *message; // empty: accepted
        QString title;
        QString caption;
    };
    const QString name = QStringLiteral("G");
    // The limits are tried on both sides: 100 and 75 characters pass, 101 and 76 are refused.
    // Titles and captions are QStrings because a zero character would end a C string.
    // QChar(0xD800) is half of a surrogate pair, which stands for no character on its own.
    const Case cases[] = {
        {"100", 75, "", name, {}},
        {"101", 0, "Please enter an integer between 0 and 100.", name, {}},
        {"", 0, "Please enter an integer.", name, {}},
        {"0", 76, "Enter no more than 75 characters.", name, {}},
        {"0", 0, "The report name may not contain control characters.", name + QChar(0), {}},
        {"0", 0, "The report name may not contain control characters.", QStringLiteral("G\tx"), {}},
        {"0", 0, "The caption may not contain control characters.", name, QStringLiteral("a\nb")},
        {"0", 0, "The report name holds a character that cannot be stored as typed.", name + QChar(0xD800), {}},
    };
    for (const Case &c : cases) {
        // Messages pile up over the loop, so the list is emptied to hold this case's alone.
        m_boxes.clear();
        CGauge gauge;
        ASSERT_TRUE(gauge.Attach(&m_doc));
        bool stayedOpen = false;
        Answer<CDlgGauge>(
            [&c, &stayedOpen](CDlgGauge &dialog) {
                dialog.TitleEdit()->setText(c.title);
                dialog.CaptionEdit()->setText(c.caption);
                dialog.RedlineEdit()->setText(QString::fromLatin1(c.redline));
                dialog.LabelEdit()->setText(QString(c.labelLength, QLatin1Char('a')));
                // Accepting here runs the checks, while the false passed to Answer then rejects
                // the dialog whatever the outcome. That is why EditGauge returns false for the
                // accepted case too; the outcome is kept in stayedOpen.
                dialog.accept();
                stayedOpen = dialog.result() != QDialog::Accepted;
            },
            false);
        EXPECT_FALSE(EditGauge(gauge));
        const bool refused = *c.message != '\0';
        EXPECT_EQ(stayedOpen, refused) << c.redline;
        EXPECT_EQ(m_boxes, refused ? QStringList{QString::fromLatin1(c.message)} : QStringList()) << c.redline;
    }
}

TEST_F(GaugeDialogTest, CancelledPicksAndACancelledDialogChangeNothing)
{
    // The year is set by hand because the edit fills it in on a new gauge even when cancelled, and
    // the stored records would then differ.
    m_gauge.m_nGaugeYear = 2002;
    m_gauge.SetName(QStringLiteral("Kept"));
    m_gauge.m_strRedlineLabel = QStringLiteral("Line");
    const QByteArray before = Stored(m_gauge);
    Answer<CDlgGauge>(
        [this](CDlgGauge &dialog) {
            PickOne(QString()); // the groups dialog cancelled
            dialog.OnMainGroupChanged(1);
            EXPECT_EQ(dialog.MainGroupCombo()->itemText(0), QStringLiteral("All students"));
            EXPECT_EQ(dialog.MainGroupCombo()->currentIndex(), 0);
            // This pick is confirmed in the groups dialog, so the cancel of the outer dialog has
            // to discard it.
            PickOne(QStringLiteral("Girls"));
            dialog.OnSubGroupChanged(1);
            // Unchecked, the label edit is disabled but keeps its text.
            EXPECT_FALSE(dialog.LabelEdit()->isEnabled());
            EXPECT_EQ(dialog.LabelEdit()->text(), QStringLiteral("Line"));
            dialog.TitleEdit()->clear();
            EXPECT_FALSE(dialog.OkButton()->isEnabled());
            dialog.TitleEdit()->setText(QStringLiteral("x"));
            EXPECT_TRUE(dialog.OkButton()->isEnabled());
        },
        false);
    EXPECT_FALSE(EditGauge(m_gauge));
    EXPECT_EQ(Stored(m_gauge), before);
}
