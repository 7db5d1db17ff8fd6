/*
 * Tests the two school performance dialogs, the setup with its eight questions and the choice of
 * variables, through the same function table the report calls. A test fills a setup or choice
 * structure, and RunSetup or RunVariables installs a runner whose drive plays the user on the
 * shown dialog and returns its answer. The test then checks what was written back to the
 * structure, to the configuration database or to the recorded message boxes. Requests for a
 * variable are answered by the fixture's chooser with m_nextColumn and kept in m_requests.
 */
#include "../../charts/ChartsFixture.h"
#include "app/document/ui/UiTestSupport.h"

#include "app/document/ui/ComboVariables.h"
#include "app/document/ui/ComboYears.h"
#include "app/document/ui/VariableChooser.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/studentreports/SchoolPerformanceDialogs.h"
#include "app/studentreports/ui/DlgRptSchoolEval.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

// Ordered by question number, which starts at 1, so the text of question 3 is at index 2 and that
// of question 5 at index 4.
const QStringList kDefaults = {
    QStringLiteral("What does our school population look like?"),
    QStringLiteral("What does our school performance look like?"),
    QStringLiteral("How are students at different grade levels performing in reading and math?"),
    QStringLiteral("How are students at different grade levels performing in science and social studies?"),
    QStringLiteral("How are students at different grade levels performing in writing?"),
    QStringLiteral("How did males and females perform on state standards?"),
    QStringLiteral("How did different racial groups perform?"),
    QStringLiteral("How did free and reduced meals program students perform?"),
};

// The charts' project (years 2001 to 2003) with a copy of the template configuration
// database; the dialogs run through the seam the report uses, with the test as the user.
class SchoolDialogsTest : public ChartsTest
{
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString config = ConfigPath();
        // Tests insert and delete questions and even drop the table, so they work on a copy and
        // leave the template as it is for the others.
        ASSERT_TRUE(QFile::copy(QStringLiteral(JOV_BIN_DIR "/Config.MDB"), config));
        QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner);
        m_doc.m_pConfigDatabase = std::make_unique<CDaoDatabase>();
        m_doc.m_pConfigDatabase->Open(config);
        // m_nextColumn is read when the chooser is called, so a test may change it after SetUp.
        // The request is stored first, which lets a test check the type mask the dialog asked for.
        m_previousChooser = CVariableChooser::Install([this](const CVariableRequest &request) {
            m_requests.push_back(request);
            return std::optional<CVariableAnswer>(CVariableAnswer{m_nextColumn});
        });
        m_previousDialogs = SetSchoolPerformanceDialogs(MakeSchoolPerformanceDialogs());
    }

    void TearDown() override
    {
        SetSchoolPerformanceDialogs(std::move(m_previousDialogs));
        CModalRunner::Install(std::move(m_previousRunner));
        CVariableChooser::Install(std::move(m_previousChooser));
        ChartsTest::TearDown();
    }

    QString ConfigPath() const { return m_dir.filePath(QStringLiteral("Config.MDB")); }

    // Writes straight to the file, past the document's own connection. The number is not checked,
    // which lets a test store questions outside 1 to 8.
    void StoreQuestion(int question, const QString &text)
    {
        RawDatabase raw(ConfigPath(), false);
        raw.Exec(QStringLiteral("INSERT INTO [WUZQuestions] ([QuestionID], [QuestionText]) VALUES (%1, %2)")
                     .arg(question)
                     .arg(QuoteSqlText(text)));
    }

    long long StoredQuestions()
    {
        return RawDatabase(ConfigPath()).Scalar(QStringLiteral("SELECT COUNT(*) FROM WUZQuestions"));
    }

    // An annual column with data (used) or without.
    void SetAnnualUsed(int column, bool used)
    {
        // The description is a copy, so it is read, given new years and written back. Used means
        // one year, kLastYear; unused means an empty list. A failed ASSERT here ends only this
        // helper, not the test that called it.
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(column, desc));
        desc.SetYears(used ? std::vector<int>{kLastYear} : std::vector<int>{});
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(column, desc));
    }

    // Runs the installed dialog with the drive as the user; the drive's answer ends it.
    template <class Dialog> void Drive(std::function<int(Dialog &)> drive)
    {
        // The runner shows the dialog and calls the drive directly, with no event loop in between,
        // and the drive's return value becomes the modal result. The cast to a reference throws
        // std::bad_cast if a dialog of another type comes up, so a wrong dialog cannot pass
        // unnoticed.
        m_previousRunner = CModalRunner::Install([drive](QDialog &dialog) {
            auto &typed = dynamic_cast<Dialog &>(dialog);
            typed.show();
            return drive(typed);
        });
    }

    BOOL RunSetup(SchoolEvalSetup &setup, std::function<int(CDlgRptSchoolEval &)> drive)
    {
        // The runner has to be in place before runSetup, because the dialog comes up and is
        // answered inside that call. Drive learns the dialog type from the std::function
        // parameter; a bare lambda would not let it be deduced.
        Drive(std::move(drive));
        return SchoolPerformanceDialogs().runSetup(m_doc, setup);
    }

    BOOL RunVariables(SchoolVariablesChoice &choice, std::function<int(CDlgRptSchoolVariables &)> drive)
    {
        Drive(std::move(drive));
        return SchoolPerformanceDialogs().runVariables(m_doc, choice);
    }

    static QStringList ButtonTexts(const CDlgRptSchoolEval &dialog)
    {
        QStringList texts;
        for (int q = 1; q <= CDlgRptSchoolEval::kQuestions; ++q)
            texts << dialog.QuestionButton(q)->text();
        return texts;
    }

    // OK pressed; the dialog's answer, or -1 while it stays open.
    static int PressOk(QDialog &dialog)
    {
        // Calls accept itself, which is virtual, so the dialog's own checks run as they would for
        // the button. The dialog must already be shown, because a hidden one would look as if it
        // had closed. The -1 cannot be confused with Rejected, 0, or Accepted, 1.
        dialog.accept();
        return dialog.isVisible() ? -1 : dialog.result();
    }

    static void Save(QWidget &widget, const char *name)
    {
        // The pictures are for looking at only; no test reads them back.
        widget.grab().save(QStringLiteral(JOV_BIN_DIR "/../../") + QLatin1String(name));
    }

    // What the report hands over for question 5: grade, and the writing scores 6 and 8.
    static SchoolVariablesChoice QuestionFive()
    {
        SchoolVariablesChoice choice;
        choice.strQuestion = kDefaults.at(4);
        choice.astrNames = {QStringLiteral("Current Grade"), QStringLiteral("Optional Score 6"),
                            QStringLiteral("Optional Score 8")};
        // The three lists run in parallel, one entry per row: row 2 is Optional Score 6 with
        // column 97 and mask 34. The optional scores start at column 92, so score 6 is 92 + 5 and
        // score 8 is 92 + 7.
        choice.anColumns = {26, 97, 99};
        choice.anTypeMasks = {4, 34, 34};
        return choice;
    }

    CModalRunner::Runner m_previousRunner;
    CVariableChooser::Function m_previousChooser;
    CSchoolPerformanceDialogs m_previousDialogs;
    std::vector<CVariableRequest> m_requests;
    // Differs from the columns 26, 97 and 99 of question 5, so a row holding 98 must have got it
    // from the chooser.
    int m_nextColumn = 98;
};

} // namespace

TEST_F(SchoolDialogsTest, StoredTextsReplaceTheDefaultWordingOnlyOnTheirOwnButton)
{
    // Only the first of these may show. Question 5 is stored without a text and keeps its default,
    // and 0 and 9 have no button to land on.
    StoreQuestion(3, QStringLiteral("Are our readers and counters improving?"));
    StoreQuestion(5, QString());
    StoreQuestion(0, QStringLiteral("Question zero"));
    StoreQuestion(9, QStringLiteral("Question nine"));
    SchoolEvalSetup setup;
    QStringList shown;
    // Rejected is returned straight from the drive, without closing the dialog; the returned value
    // alone makes RunSetup give FALSE.
    EXPECT_FALSE(RunSetup(setup, [&](CDlgRptSchoolEval &dialog) {
        shown = ButtonTexts(dialog);
        return static_cast<int>(QDialog::Rejected);
    }));
    QStringList expected = kDefaults;
    expected[2] = QStringLiteral("Are our readers and counters improving?");
    EXPECT_EQ(shown, expected);
}

TEST_F(SchoolDialogsTest, SetupFillsFromTheReportAndOkWritesEveryChoiceBack)
{
    SchoolEvalSetup setup;
    setup.strTitle = QStringLiteral("School Performance 3/14/2003");
    // The caption field is hidden and disabled, so this text must come through OK unchanged while
    // the other values are edited.
    setup.strCaption = QStringLiteral("Kept caption");
    setup.nQuestion = 3;
    setup.nYear = 2002;
    CMessageBoxRecorder boxes;
    const BOOL result = RunSetup(setup, [&](CDlgRptSchoolEval &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("School Performance Report"));
        EXPECT_EQ(dialog.TitleEdit()->text(), QStringLiteral("School Performance 3/14/2003"));
        EXPECT_EQ(dialog.CaptionEdit()->text(), QStringLiteral("Kept caption"));
        EXPECT_FALSE(dialog.CaptionEdit()->isVisible());
        EXPECT_FALSE(dialog.CaptionEdit()->isEnabled());
        EXPECT_FALSE(dialog.EditChartsCheck()->isChecked());
        for (int q = 1; q <= 8; ++q)
            EXPECT_EQ(dialog.QuestionButton(q)->isChecked(), q == 3) << q;
        // Only the years of the data, the report's own selected.
        CComboYears *years = dialog.Years();
        QStringList items;
        for (int i = 0; i < years->count(); ++i)
            items << years->itemText(i);
        EXPECT_EQ(items, (QStringList{QStringLiteral("2001"), QStringLiteral("2002"), QStringLiteral("2003")}));
        EXPECT_EQ(years->GetSelectedYear(), 2002);
        Save(dialog, "school-eval-setup.png");

        // Every value the user can reach gets a new one, so a field that OK forgets to write back
        // shows up as its old value below.
        dialog.TitleEdit()->setText(QStringLiteral("Spring review"));
        dialog.QuestionButton(7)->setChecked(true);
        years->setCurrentIndex(years->findText(QStringLiteral("2003")));
        dialog.EditChartsCheck()->setChecked(true);
        return PressOk(dialog);
    });
    EXPECT_TRUE(result);
    // A complete setup has to be accepted without any message.
    EXPECT_TRUE(boxes.Texts().isEmpty());
    EXPECT_EQ(setup.strTitle, QStringLiteral("Spring review"));
    EXPECT_EQ(setup.strCaption, QStringLiteral("Kept caption"));
    EXPECT_EQ(setup.nQuestion, 7);
    EXPECT_EQ(setup.nYear, 2003);
    EXPECT_TRUE(setup.bEditCharts);
}

TEST_F(SchoolDialogsTest, CancelLeavesTheSetupAsItWas)
{
    SchoolEvalSetup setup;
    setup.strTitle = QStringLiteral("Old");
    setup.nQuestion = 2;
    setup.nYear = 2001;
    // The edits are made before reject, so unchanged values afterwards show that the dialog writes
    // to the setup only on OK.
    EXPECT_FALSE(RunSetup(setup, [](CDlgRptSchoolEval &dialog) {
        dialog.TitleEdit()->setText(QStringLiteral("New"));
        dialog.QuestionButton(8)->setChecked(true);
        dialog.reject();
        return dialog.result();
    }));
    EXPECT_EQ(setup.strTitle, QStringLiteral("Old"));
    EXPECT_EQ(setup.nQuestion, 2);
    EXPECT_EQ(setup.nYear, 2001);
}

TEST_F(SchoolDialogsTest, OkWithoutAQuestionIsRefusedAndTheDialogStaysOpen)
{
    SchoolEvalSetup setup; // no question yet
    setup.nYear = 2003;
    CMessageBoxRecorder boxes;
    // The same dialog is refused once and then accepted, which shows that a refusal leaves it
    // usable. RunSetup gives only the final answer, so the refusal is checked inside the drive.
    EXPECT_TRUE(RunSetup(setup, [&](CDlgRptSchoolEval &dialog) {
        for (int q = 1; q <= 8; ++q)
            EXPECT_FALSE(dialog.QuestionButton(q)->isChecked()) << q;
        EXPECT_EQ(PressOk(dialog), -1);
        dialog.QuestionButton(1)->setChecked(true);
        return PressOk(dialog);
    }));
    // One message for two presses of OK: the second press, with question 1 chosen, adds none.
    ASSERT_EQ(boxes.Texts(), QStringList{QStringLiteral("Please select a question to inform your School Evaluation.")});
    EXPECT_EQ(boxes.Requests().front().icon, CMessageBox::Icon::Stop);
    EXPECT_EQ(setup.nQuestion, 1);
}

TEST_F(SchoolDialogsTest, ResetQuestionsAsksFirstAndYesDeletesTheStoredTextsForGood)
{
    StoreQuestion(3, QStringLiteral("Reading first"));
    StoreQuestion(6, QStringLiteral("Boys and girls"));
    SchoolEvalSetup setup;
    setup.nQuestion = 1;
    {
        // Lives in its own block so that the recorder answering No is gone before the one
        // answering Yes is made.
        CMessageBoxRecorder no(CMessageBox::Result::No);
        EXPECT_FALSE(RunSetup(setup, [&](CDlgRptSchoolEval &dialog) {
            dialog.ResetButton()->click();
            EXPECT_EQ(dialog.QuestionButton(3)->text(), QStringLiteral("Reading first"));
            return static_cast<int>(QDialog::Rejected);
        }));
        ASSERT_EQ(no.Requests().size(), 1u);
        const CMessageBox::Request &asked = no.Requests().front();
        EXPECT_EQ(asked.text, QStringLiteral("Are you sure that you want to reset the questions?"));
        EXPECT_EQ(asked.caption, QStringLiteral("Reset Questions"));
        EXPECT_EQ(asked.buttons, CMessageBox::Buttons::YesNo);
        EXPECT_EQ(asked.icon, CMessageBox::Icon::Exclamation);
        // Counted in the database and not on the buttons, since a delete there could leave the
        // shown texts as they were.
        EXPECT_EQ(StoredQuestions(), 2);
    }
    CMessageBoxRecorder yes(CMessageBox::Result::Yes);
    QStringList afterReset;
    EXPECT_FALSE(RunSetup(setup, [&](CDlgRptSchoolEval &dialog) {
        dialog.ResetButton()->click();
        // Read while the dialog is still open, so the buttons must change at once and not only at
        // the next opening.
        afterReset = ButtonTexts(dialog);
        dialog.reject();
        return dialog.result();
    }));
    EXPECT_EQ(afterReset, kDefaults);
    // The delete takes effect with the Yes, not with OK, so the reject above cannot undo it.
    EXPECT_EQ(StoredQuestions(), 0) << "Cancel does not bring the old texts back";
    QStringList reopened;
    // A new dialog reads its texts afresh, so the defaults seen here come from the emptied table
    // and not from buttons the reset had relabelled.
    RunSetup(setup, [&](CDlgRptSchoolEval &dialog) {
        reopened = ButtonTexts(dialog);
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_EQ(reopened, kDefaults);
}

TEST_F(SchoolDialogsTest, WithoutTheQuestionsTableTheDefaultsStayAndAResetChangesNothing)
{
    // The document's connection is closed while the table is dropped through another one, then
    // opened again, so the dialog meets a database that lacks the table from the start.
    m_doc.m_pConfigDatabase->Close();
    {
        RawDatabase raw(ConfigPath(), false);
        raw.Exec(QStringLiteral("DROP TABLE [WUZQuestions]"));
    }
    m_doc.m_pConfigDatabase->Open(ConfigPath());
    SchoolEvalSetup setup;
    // Answers Yes, so the reset is really tried on the missing table and not stopped at the
    // question.
    CMessageBoxRecorder yes(CMessageBox::Result::Yes);
    RunSetup(setup, [&](CDlgRptSchoolEval &dialog) {
        EXPECT_EQ(ButtonTexts(dialog), kDefaults);
        dialog.ResetButton()->click();
        EXPECT_EQ(ButtonTexts(dialog), kDefaults);
        return static_cast<int>(QDialog::Rejected);
    });
}

TEST_F(SchoolDialogsTest, VariablesOfQuestionFiveShowThreeRowsAndRefuseARowWithoutAVariable)
{
    // Columns 26 and 97 have data, so rows 1 and 2 open with them. Column 98 gets data too,
    // because the chooser will offer it for the row that 99 leaves empty.
    SetAnnualUsed(26, true);
    SetAnnualUsed(97, true);
    SetAnnualUsed(99, false); // no data: the row opens empty
    SetAnnualUsed(98, true);
    SchoolVariablesChoice choice = QuestionFive();
    CMessageBoxRecorder boxes;
    const BOOL result = RunVariables(choice, [&](CDlgRptSchoolVariables &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("School Performance Report"));
        EXPECT_EQ(dialog.QuestionEdit()->text(), kDefaults.at(4));
        // The dialog has eight rows numbered from 1; three variables must leave rows 4 to 8
        // hidden.
        for (int r = 1; r <= 8; ++r) {
            EXPECT_EQ(dialog.RowLabel(r)->isVisible(), r <= 3) << r;
            EXPECT_EQ(dialog.RowPicker(r)->isVisible(), r <= 3) << r;
        }
        EXPECT_EQ(dialog.RowLabel(1)->text(), QStringLiteral("Current Grade"));
        EXPECT_EQ(dialog.RowLabel(3)->text(), QStringLiteral("Optional Score 8"));
        EXPECT_EQ(dialog.RowPicker(1)->m_nTypeMask, 4u);
        EXPECT_EQ(dialog.RowPicker(2)->m_nTypeMask, 34u);
        EXPECT_EQ(dialog.RowPicker(1)->GetSelectedColumn(), 26);
        EXPECT_EQ(dialog.RowPicker(2)->GetSelectedColumn(), 97);
        EXPECT_EQ(dialog.RowPicker(2)->currentText(), m_doc.m_dictionary.GetColumnDesc(97).GetColName());
        EXPECT_EQ(dialog.RowPicker(3)->GetSelectedColumn(), -1);
        EXPECT_TRUE(dialog.RowPicker(3)->currentText().isEmpty());
        Save(dialog, "school-eval-variables.png");

        // Refused because row 3 has no column yet. The signal sent next stands for the user's
        // click: QComboBox emits activated only on user action, so setting the index from code
        // would not reach the chooser.
        EXPECT_EQ(PressOk(dialog), -1);
        // The user picks a variable for the empty row and rewords the question.
        emit dialog.RowPicker(3)->activated(1);
        dialog.QuestionEdit()->setText(QStringLiteral("How is our writing?"));
        return PressOk(dialog);
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Please select a variable to use for each of the Report "
                                                        "Variables here before pressing OK.")});
    // Rows 1 and 2 were filled from the choice, so the chooser is asked once, with the mask of row
    // 3.
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests.front().typeMask, 34u);
    // In row order: 26 and 97 as handed over, then 98 from the chooser in place of the unused 99.
    EXPECT_EQ(choice.anChosen, (QList<int>{26, 97, 98}));
    EXPECT_EQ(choice.strQuestion, QStringLiteral("How is our writing?"));
}

TEST_F(SchoolDialogsTest, CancelledVariablesGiveNothingBack)
{
    // With data for all three columns OK would have been possible, so the empty result below is
    // due to the cancel alone.
    SetAnnualUsed(26, true);
    SetAnnualUsed(97, true);
    SetAnnualUsed(99, true);
    SchoolVariablesChoice choice = QuestionFive();
    EXPECT_FALSE(RunVariables(choice, [](CDlgRptSchoolVariables &dialog) {
        dialog.QuestionEdit()->setText(QStringLiteral("Lost"));
        dialog.reject();
        return dialog.result();
    }));
    EXPECT_TRUE(choice.anChosen.isEmpty());
    EXPECT_EQ(choice.strQuestion, kDefaults.at(4));
}

TEST_F(SchoolDialogsTest, EightVariablesFillEveryRow)
{
    // Each row needs a column with data, otherwise it opens empty and the single OK below is
    // refused.
    for (int column = 92; column <= 99; ++column)
        SetAnnualUsed(column, true);
    SchoolVariablesChoice choice;
    for (int i = 0; i < 8; ++i) {
        choice.astrNames << QStringLiteral("Optional Score %1").arg(i + 1);
        // Index i gives name i + 1 and column 92 + i, so the last row is Optional Score 8 with
        // column 99.
        choice.anColumns << 92 + i;
        choice.anTypeMasks << 34;
    }
    EXPECT_TRUE(RunVariables(choice, [](CDlgRptSchoolVariables &dialog) {
        for (int r = 1; r <= 8; ++r)
            EXPECT_TRUE(dialog.RowPicker(r)->isVisible()) << r;
        Save(dialog, "school-eval-variables-8.png");
        return PressOk(dialog);
    }));
    // The order matters as well as the content: row 1 must give 92 and row 8 must give 99.
    EXPECT_EQ(choice.anChosen, (QList<int>{92, 93, 94, 95, 96, 97, 98, 99}));
}
