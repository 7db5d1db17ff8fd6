// The school performance report made as a user makes it: the Reports menu, the program's own
// set-up and variables dialogs, the variable chooser, the report list and its windows, the
// project saved and opened again.

#include "app/document/ui/UiTestSupport.h"
#include "app/program/ControlAnswers.h"
#include "app/program/ModalAnswers.h"
#include "app/program/ProjectCreationAnswers.h"
#include "rctrllib/SqlRows.h"

#include "app/database/CategoryValue.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/dataentry/ui/DlgVariableSelectNew.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboVariables.h"
#include "app/document/ui/ComboYears.h"
#include "app/document/ui/DlgPasswordEnter.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/ProjectCommands.h"
#include "app/program/JOVProgram.h"
#include "app/reports/ReportCollection.h"
#include "app/reports/ui/JOVReportView.h"
#include "app/reports/ui/ReportListCtl.h"
#include "app/reports/ui/ReportWnd.h"
#include "app/studentreports/ui/DlgRptSchoolEval.h"
#include "app/tables/Table.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace FrameCommands;

namespace {

// Data is written for this year and the one before it. The reports are made for this year, so a
// report that took the wrong year shows up in the GetYear checks.
constexpr int kYear = 2003;
constexpr int kStudents = 36;
constexpr int kGrade = 26;
constexpr int kOptionalScore1 = 92;
const QStringList kGrades = {QStringLiteral("Grade 3"), QStringLiteral("Grade 4"), QStringLiteral("Grade 5")};
// The scores of question 3 and the optional score that stands in for one of them.
const QStringList kScoreFields = {QStringLiteral("NRT Math"), QStringLiteral("NRT Language Arts"),
                                  QStringLiteral("PBA Math"), QStringLiteral("PBA Language Arts"),
                                  QStringLiteral("Optional Outcome 1")};
// Runs parallel to kScoreFields: the same index gives the field's name and its column number, so
// 89 is NRT Math and 91 is PBA Math. The numbers are not in rising order; change both lists
// together.
const int kScoreColumns[] = {89, 88, 91, 90, kOptionalScore1};

// Makes a repeatable score from student, year and field index. The remainder is 0 to 96, so scores
// run from 2 to 98 and stay inside the bounds of 0 and 100 set in FillStudents. Student 1 in 2003
// with k 0 gives 5 + 39 + 0 = 44, and so 46. As 97 is prime and k + 5 is smaller than it, no two
// of the thirty-six students share a score in one field and year.
int Score(int student, int year, int k)
{
    return (student * (k + 5) + (year - 2000) * 13 + k * 7) % 97 + 2;
}

// Sends a real mouse click 8 pixels from the left edge at half height. Check boxes and radio
// buttons react on their mark and text, not on the empty width beside them, so a click in the
// middle of a wide one could miss. The null check leaves this helper but not its caller.
void Click(QAbstractButton *button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
}

// The program on a new project with two years of thirty-six students, twelve in each of
// three grades, with the scores of question 3 and one optional score.
class SchoolPerformanceRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Settings and base folder are placed under the temporary directory before the program
        // starts, so that the run works on its own files.
        ASSERT_TRUE(
            UseScratchInstallation(m_dir.filePath(QStringLiteral("settings")), m_dir.filePath(QStringLiteral("base"))));
        // Every message box is recorded and answered with OK, so none waits for a user. Tests
        // compare m_boxes with an empty list to show that no box came up.
        m_previousResponder = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_boxes << request.text;
            return CMessageBox::Result::Ok;
        });
        CJOVApplication::StartOptions options = m_program.StartOptions(m_dir.path());
        options.minimumSplashMs = 0;
        // InitInstance calls this to get its first project. The dialog runner answers the creation
        // dialogs and is in place just for that call; it is emptied afterwards so that later
        // dialogs are not taken for creation ones. The returned flag tells whether the project was
        // made.
        options.openFirstProject = [this](CJOVApplication &app) {
            m_program.Assemble(app);
            m_program.ProjectCommands().Prompts().SetDialogRunner(
                [](QDialog &dialog) { return AnswerProjectCreation(dialog, QStringLiteral("School")); });
            const BOOL created = app.GetDocument()->CreateNewProject(FALSE);
            m_program.ProjectCommands().Prompts().SetDialogRunner({});
            return created != FALSE;
        };
        ASSERT_TRUE(m_app.InitInstance(options));
        // Needs the project created during InitInstance. The command states are refreshed after
        // the data is in, because a disabled QAction ignores trigger() and the Reports view would
        // then not come up.
        ASSERT_NO_FATAL_FAILURE(FillStudents());
        Frame()->UpdateCommandStates();
        Frame()->Action(ViewReports)->trigger();
        ASSERT_EQ(Frame()->GetViewMode(), ReportMode) << Story();
        // The folder is made current before a test makes a report, since the tests expect every
        // child report to lie in it.
        Collection()->AddFolder(QStringLiteral("School"));
        Collection()->SetCurrentFolder(QStringLiteral("School"));
        View()->UpdateAllViews();
    }

    // The responder set in SetUp captures this fixture, so the earlier one is put back before the
    // members it writes to are destroyed.
    void TearDown() override { CMessageBox::SetResponder(std::move(m_previousResponder)); }

    // Describes the columns in the dictionary first, then writes the rows with SQL, then opens the
    // join image again. The result is 36 students with two yearly rows each, in both the
    // background and the outcome table.
    void FillStudents()
    {
        CJOVDoc *doc = Doc();
        CCategoryArray grades;
        // The missing-value categories go in first, then codes 1 to 3 with the labels "Grade 3" to
        // "Grade 5". The code is what [Grade Level] stores, so a stored 1 reads as "Grade 3".
        grades.AddMissingValues();
        for (int k = 0; k < kGrades.size(); ++k)
            grades.Add(k + 1, QString::number(k + 1), kGrades.at(k));
        CAnnualColumnDesc grade;
        // The description is read into a local object, changed there and handed back; without the
        // Set call the dictionary would keep the old one.
        ASSERT_TRUE(doc->m_dictionary.GetAnnualColumnDesc(kGrade, grade));
        grade.SetCategoryArray(grades);
        grade.SetYears({kYear - 1, kYear});
        ASSERT_TRUE(doc->m_dictionary.SetAnnualColumnDesc(kGrade, grade));
        for (const int column : kScoreColumns) {
            CAnnualColumnDesc score;
            ASSERT_TRUE(doc->m_dictionary.GetAnnualColumnDesc(column, score));
            score.SetLowerBound(0);
            score.SetUpperBound(100);
            score.SetYears({kYear - 1, kYear});
            ASSERT_TRUE(doc->m_dictionary.SetAnnualColumnDesc(column, score));
        }
        for (int i = 1; i <= kStudents; ++i) {
            // The number is padded to two digits, giving S01 to S36, so that sorting the IDs as
            // text gives the same order as counting. The value already carries its quotes, which
            // is why the statements below leave %1 bare.
            const QString id = QuoteSqlText(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')));
            Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender]) VALUES (%1, %2)")
                     .arg(id)
                     .arg(i % 2 + 1));
            for (const int year : {kYear - 1, kYear}) {
                // Whole-number division puts twelve students in each grade: students 1 to 12 get
                // code 1, 13 to 24 get code 2 and 25 to 36 get code 3. A student keeps the same
                // grade code in both years.
                Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID], [Grade Level]) "
                                    "VALUES (%1, %2, 1, %3)")
                         .arg(id)
                         .arg(year)
                         .arg((i - 1) / 12 + 1));
                QStringList values;
                for (int k = 0; k < kScoreFields.size(); ++k)
                    values << QString::number(Score(i, year, k));
                // Joining with "], [" closes and opens the brackets between names, as the template
                // supplies just the outer pair. The two-string arg() fills %1 and %2 together,
                // then the year and the values take %3 and %4. For student 1 in 2003 the values
                // are 46, 54, 62, 70, 78, in the order of kScoreFields.
                Exec(QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [%1]) VALUES (%2, %3, %4)")
                         .arg(kScoreFields.join(QStringLiteral("], [")), id)
                         .arg(year)
                         .arg(values.join(QStringLiteral(", "))));
            }
        }
        // The rows were written by SQL, past the join image. It is closed and opened again so that
        // it works from the filled tables.
        doc->m_joinImage.Close();
        ASSERT_TRUE(doc->m_joinImage.Open(doc->GetDatabase()));
    }

    // Turns a database exception into a non-fatal failure that quotes the statement. The filling
    // goes on, so one run names every statement that failed.
    void Exec(const QString &sql)
    {
        try {
            Doc()->GetDatabase()->Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    // The set-up dialog: a title, the year and question 3 clicked, Edit Charts as asked, OK.
    void AnswerSetup(const QString &title, bool editCharts)
    {
        // Title and flag are captured by value because the handler runs after this function has
        // returned, when the menu action opens the dialog.
        m_answers.Set("CDlgRptSchoolEval", [this, title, editCharts](QDialog &dialog) {
            auto &setup = static_cast<CDlgRptSchoolEval &>(dialog);
            EXPECT_EQ(setup.windowTitle(), QStringLiteral("School Performance Report"));
            // Selecting the text first makes the typed title replace whatever the field holds
            // instead of being added to it.
            setup.TitleEdit()->selectAll();
            QTest::keyClicks(setup.TitleEdit(), title);
            Choose(setup.Years(), QString::number(kYear));
            Click(setup.QuestionButton(3));
            EXPECT_TRUE(setup.QuestionButton(3)->isChecked());
            if (editCharts)
                Click(setup.EditChartsCheck());
            // Also checks the case without a click: when chart editing is not asked for, the box
            // has to be off from the start.
            EXPECT_EQ(setup.EditChartsCheck()->isChecked(), editCharts);
            SaveGrab(dialog, QStringLiteral("setup"));
            Click(setup.OkButton());
        });
    }

    // The variables dialog of question 3: its five rows; the row asked for is given another
    // variable through "Select Variable" and the chooser.
    void AnswerVariables(int changedRow, const QString &variable)
    {
        // Answers the chooser that opens from inside the variables dialog. With changedRow 0
        // nothing asks for the chooser, so this answer stays unused and the empty variable name
        // does no harm.
        m_answers.Set("CDlgVariableSelectNew", [variable](QDialog &dialog) {
            auto &picker = static_cast<CDlgVariableSelectNew &>(dialog);
            EXPECT_TRUE(PickVariable(picker, variable)) << variable.toStdString();
            picker.OkButton()->click();
        });
        m_answers.Set("CDlgRptSchoolVariables", [this, changedRow, variable](QDialog &dialog) {
            auto &variables = static_cast<CDlgRptSchoolVariables &>(dialog);
            const QStringList roles = {QStringLiteral("Current Grade"), QStringLiteral("NRT Math"),
                                       QStringLiteral("NRT Language Arts"), QStringLiteral("PBA Math"),
                                       QStringLiteral("PBA Language Arts")};
            const int columns[] = {kGrade, 89, 88, 91, 90};
            // Rows count from 1 and the two arrays from 0, hence r - 1. The dialog has kRows rows
            // for its questions, and question 3 uses the first five; the others have to be hidden
            // and are not read further.
            for (int r = 1; r <= CDlgRptSchoolVariables::kRows; ++r) {
                EXPECT_EQ(variables.RowPicker(r)->isVisible(), r <= 5) << r;
                if (r > 5)
                    continue;
                EXPECT_EQ(variables.RowLabel(r)->text(), roles.at(r - 1));
                EXPECT_EQ(variables.RowPicker(r)->GetSelectedColumn(), columns[r - 1]) << r;
            }
            EXPECT_EQ(variables.QuestionEdit()->text(),
                      QStringLiteral("How are students at different grade levels performing in reading and math?"));
            if (changedRow > 0) {
                // Picking this entry opens the chooser and returns once it has closed, so the
                // row's new text can be checked on the next line.
                Choose(variables.RowPicker(changedRow), QStringLiteral("Select Variable"));
                EXPECT_EQ(variables.RowPicker(changedRow)->currentText(), variable);
            }
            SaveGrab(dialog, QStringLiteral("variables"));
            Click(variables.OkButton());
        });
    }

    // Gathers the unanswered dialogs, those shown and the message boxes into one text. It is
    // streamed into the checks because a failed run is mostly explained by a dialog that came up
    // unexpectedly or not at all.
    std::string Story() const
    {
        return ("unanswered: " + m_answers.Unanswered().join(QStringLiteral("; ")) + "\nshown: " +
                m_answers.Shown().join(QStringLiteral(", ")) + "\nboxes: " + m_boxes.join(QStringLiteral("; ")))
            .toStdString();
    }

    // The path is relative, so the pictures land in the directory the test is run from. A picture
    // with the same name is overwritten.
    static void SaveGrab(QWidget &widget, const QString &name)
    {
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("school_performance")));
        EXPECT_TRUE(widget.grab().save(QStringLiteral("school_performance/%1.png").arg(name)));
    }

    // The names of the report rows the list shows, in order.
    QStringList ListedReports() const
    {
        QStringList names;
        CReportListCtl *list = View()->GetReportList();
        // Rows for which ReportAt gives null stand for no report and are skipped, so a row number
        // is not a report's index.
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            if (CReport *report = list->ReportAt(row))
                names << report->GetName();
        }
        return names;
    }

    // The children of question 3 with the picked column in place of PBA Math.
    QStringList ExpectedChildren(const QString &standIn) const
    {
        // Builds nine names: one that joins all four scores, then two passes over the scores, 1 +
        // 2 * 4. Each single-score name thus occurs twice, and a report is told apart by its place
        // in the list and not by its name.
        const CDatabaseDesc &dictionary = Doc()->m_dictionary;
        const QStringList scores = {dictionary.GetColName(89), dictionary.GetColName(88), standIn,
                                    dictionary.GetColName(90)};
        const QString prefix = QStringLiteral("Reading/Math: ");
        QStringList names = {prefix + scores.join(QStringLiteral(", "))};
        for (int pass = 0; pass < 2; ++pass)
            for (const QString &score : scores)
                names << prefix + score;
        return names;
    }

    // Reads the configuration database through a connection of its own, opened read-only on the
    // file's path. Such a connection sees committed data, so a row found here has really been
    // written and is not waiting in an open transaction. The text comes back with | between
    // columns.
    QString Config(const QString &sql) const
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(Doc()->GetConfigDatabase()->GetName()).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr);
        const QString rows = SqlRows(db, sql.toUtf8().constData());
        sqlite3_close(db);
        return rows;
    }

    CMainFrame *Frame() const { return m_app.GetMainFrame(); }
    CJOVDoc *Doc() const { return m_app.GetDocument(); }
    CReportCollection *Collection() const { return Doc()->GetReportCollection<CReportCollection>(); }
    CJOVReportView *View() const { return dynamic_cast<CJOVReportView *>(Frame()->GetView(ReportMode)); }

    // Members are destroyed in reverse order. The directory comes first so that it is removed
    // last, after the program that has files in it; m_app is a reference into m_program and has to
    // follow it.
    QTemporaryDir m_dir;
    CJOVProgram m_program;
    CJOVApplication &m_app = m_program.Application();
    CMessageBox::Responder m_previousResponder;
    CModalAnswers m_answers;
    QStringList m_boxes;
};

} // namespace

TEST_F(SchoolPerformanceRunTest, QuestionThreeFromTheMenuLeavesNineChildrenThatOutliveTheProjectsReopening)
{
    const QString standIn = Doc()->m_dictionary.GetColName(kOptionalScore1);
    AnswerSetup(QStringLiteral("Our reading and math"), false);
    // Row 4 is PBA Math, column 91. It is swapped for the optional score, column 92, which is the
    // replacement looked up in the configuration database further down.
    AnswerVariables(4, standIn);
    // Clears the flag so that a modified document after the run can be put down to making the
    // report.
    Doc()->SetModifiedFlag(FALSE);
    Frame()->Action(NewSchoolPerformance)->trigger();
    ASSERT_TRUE(m_answers.Unanswered().isEmpty()) << Story();
    // The chooser comes last because it is opened from within the variables dialog, by its fourth
    // row.
    EXPECT_EQ(m_answers.Shown(), (QStringList{"CDlgRptSchoolEval", "CDlgRptSchoolVariables", "CDlgVariableSelectNew"}))
        << Story();
    EXPECT_TRUE(m_boxes.isEmpty()) << Story();

    const QStringList expected = ExpectedChildren(standIn);
    EXPECT_EQ(ListedReports(), expected);
    EXPECT_TRUE(Doc()->IsModified());
    std::vector<CReport *> children;
    for (int i = 0; i < Collection()->GetCount(); ++i) {
        CReport *report = Collection()->GetAt(i);
        // The collection also holds the parent report, which carries the typed title. It is left
        // out of the children, just as it is absent from the names the list shows.
        if (report->GetTypeCode() == RT_SCHOOLPERFORMANCE) {
            EXPECT_EQ(report->GetName(), QStringLiteral("Our reading and math"));
            continue;
        }
        children.push_back(report);
        EXPECT_EQ(report->GetFolder(), QStringLiteral("School")) << report->GetName().toStdString();
        EXPECT_EQ(report->m_nChildReport, 1);
        EXPECT_EQ(report->GetYear(), kYear) << report->GetName().toStdString();
    }
    ASSERT_EQ(children.size(), 9u);
    // The stored replacement reads question 3, original column 91, new column 92.
    EXPECT_EQ(
        Config(QStringLiteral("SELECT [ID], [WUZ Question], [OriginalVariable], [NewVariable] FROM [WUZVariables] "
                              "WHERE [WUZ Question] = 3")),
        QStringLiteral("3091|3|91|%1").arg(kOptionalScore1));

    // Each child shown from the list, as a double click or the Show command would, and drawn.
    CReportListCtl *list = View()->GetReportList();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        CReport *report = list->ReportAt(row);
        if (!report)
            continue;
        // The row is made the current one first, since the Show command works on the list's
        // choice. The active window then has to belong to that very report.
        list->ChooseRow(row);
        Frame()->Action(ShowChart)->trigger();
        CReportWnd *window = View()->GetActiveReportWnd();
        ASSERT_NE(window, nullptr) << report->GetName().toStdString();
        EXPECT_EQ(window->GetReport(), report);
        EXPECT_TRUE(report->IsComputed()) << report->GetName().toStdString();
        // A table takes its years from its measures once computed.
        if (report->GetTypeCode() != RT_TABLE) {
            EXPECT_EQ(report->GetYear(), kYear) << "shown: " << report->GetName().toStdString();
        }
        // The window leaves any maximised state and gets one fixed size, so the pictures of all
        // children are alike.
        window->showNormal();
        window->resize(900, 640);
        SaveGrab(*window->widget(), QStringLiteral("child_%1").arg(row));
    }
    EXPECT_TRUE(m_boxes.isEmpty()) << Story();
    // The table's middle values per grade, against the data read straight.
    auto *table = dynamic_cast<CTable *>(children.front());
    ASSERT_NE(table, nullptr);
    for (int grade = 1; grade <= kGrades.size(); ++grade) {
        // Each grade has twelve scores, so the median is the mean of the sixth and seventh;
        // skipping five and taking two picks just those. For the first grade in 2003 the sorted
        // scores begin 4, 46, 51, 56, 61, 66, 71, which gives (66 + 71) / 2 and the text 68.50.
        const QString median =
            SqlRows(Doc()->GetDatabase()->Handle(),
                    QStringLiteral("SELECT printf('%.2f', AVG(v)) FROM (SELECT o.[NRT Math] AS v FROM "
                                   "AnnualOutcome o JOIN AnnualBackground a ON a.[Student ID] = "
                                   "o.[Student ID] AND a.[Year] = o.[Year] WHERE o.[Year] = %1 AND "
                                   "a.[Grade Level] = %2 ORDER BY v LIMIT 2 OFFSET 5)")
                        .arg(kYear)
                        .arg(grade)
                        .toUtf8()
                        .constData());
        // The grades start at row 1 of the table, with the label in column 0 and the NRT Math
        // value in column 1.
        EXPECT_EQ(table->GetCellText(grade, 0), kGrades.at(grade - 1));
        EXPECT_EQ(table->GetCellText(grade, 1), median) << grade;
    }

    // Saved, closed and opened again: the children are ordinary reports of their kinds.
    Frame()->Action(FileSave)->trigger();
    EXPECT_FALSE(Doc()->IsModified());
    // Opening the project again brings up two dialogs, the choice of project and its password.
    // Both answers have to be set before the action is triggered.
    m_answers.Set("CDlgProjectOpen", [](QDialog &dialog) { dialog.accept(); });
    m_answers.Set("CDlgPasswordEnter", [](QDialog &dialog) {
        static_cast<CDlgPasswordEnter &>(dialog).PasswordEdit()->setText(QStringLiteral("goodpass1"));
        dialog.accept();
    });
    Frame()->Action(FileOpen)->trigger();
    ASSERT_TRUE(m_answers.Unanswered().isEmpty()) << Story();
    ASSERT_TRUE(Doc()->IsProjectOpen());
    // The names are collected again from the reopened project and compared in order, so a child
    // lost, added or moved by saving fails the test.
    QStringList reopened;
    for (int i = 0; i < Collection()->GetCount(); ++i) {
        CReport *report = Collection()->GetAt(i);
        if (report->GetTypeCode() == RT_SCHOOLPERFORMANCE)
            continue;
        reopened << report->GetName();
        EXPECT_EQ(report->GetFolder(), QStringLiteral("School"));
        if (report->GetTypeCode() != RT_TABLE) {
            EXPECT_EQ(report->GetYear(), kYear) << "reopened: " << report->GetName().toStdString();
        }
    }
    EXPECT_EQ(reopened, expected);
}

TEST_F(SchoolPerformanceRunTest, EditChartsOffersEachChildInTurnUntilOneIsCancelled)
{
    AnswerSetup(QStringLiteral("Charts edited"), true);
    // Row 0 means that no variable is changed: PBA Math keeps column 91 and the chooser does not
    // appear in the list of shown dialogs.
    AnswerVariables(0, {});
    m_answers.Set("CDlgTable", [](QDialog &dialog) { dialog.accept(); });
    m_answers.Set("CDlgRptFloatBarCutPoint",
                  [](QDialog &dialog) { static_cast<CReportOptionsDialog &>(dialog).OkButton()->click(); });
    // Counts the openings of the floating bar dialog: the first is accepted, the second cancelled.
    // The handler holds a reference to this local, which is still alive while the action below
    // runs.
    int floatingBars = 0;
    m_answers.Set("CDlgRptFloatBarSelect", [&floatingBars](QDialog &dialog) {
        if (++floatingBars == 1)
            static_cast<CReportOptionsDialog &>(dialog).OkButton()->click();
        else
            static_cast<CReportOptionsDialog &>(dialog).CancelButton()->click();
    });
    Frame()->Action(NewSchoolPerformance)->trigger();
    ASSERT_TRUE(m_answers.Unanswered().isEmpty()) << Story();
    // The accepted floating bar is followed by its cut point dialog; the cancelled one is the last
    // dialog of all. No further child is offered, although nine were made.
    EXPECT_EQ(m_answers.Shown(),
              (QStringList{"CDlgRptSchoolEval", "CDlgRptSchoolVariables", "CDlgTable", "CDlgRptFloatBarSelect",
                           "CDlgRptFloatBarCutPoint", "CDlgRptFloatBarSelect"}))
        << Story();
    // The cancelled set-up leaves no parent; the children stay, listed.
    EXPECT_EQ(ListedReports(), ExpectedChildren(Doc()->m_dictionary.GetColName(91)));
    for (int i = 0; i < Collection()->GetCount(); ++i)
        EXPECT_NE(Collection()->GetAt(i)->GetTypeCode(), RT_SCHOOLPERFORMANCE);
}
