/*
 * Runs whole project commands (start, open, new, save as, password change, close) with the dialogs
 * answered by a script. A test queues steps; CProjectCommands shows its dialogs through a runner
 * that ends in Answer, which takes the next step and returns the result the step left in the
 * dialog. Start and Run fill the queue and fail if steps remain, while Answer fails on a dialog
 * without a step, so the sequence of dialogs has to match exactly. Tests that need an existing
 * project call PrepareElm before Start.
 */
#include "UiTestSupport.h"

#include "platform/dao/DatabasePassword.h"
#include "app/document/JOVDoc.h"
#include "app/document/ProjectArchivePart.h"
#include "app/document/SaveAsScratch.h"
#include "app/document/ui/DlgChangePassword.h"
#include "app/document/ui/DlgCurrentData.h"
#include "app/document/ui/DlgSplash.h"
#include "app/document/ui/DlgInvalidPassword.h"
#include "app/document/ui/DlgPasswordEnter.h"
#include "app/document/ui/DlgPasswordNew.h"
#include "app/document/ui/DlgProjectName.h"
#include "app/document/ui/DlgProjectOpen.h"
#include "app/document/ui/DlgSaveProjectAs.h"
#include "app/document/ui/DlgUserInfo.h"
#include "app/document/ui/DocumentCommands.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/ProjectCommands.h"
#include "app/document/ui/ProjectFolders.h"
#include "app/document/ui/RecordListCtrl.h"
#include "app/groups/Filter.h"
#include "app/groups/Goal.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/ProjectLock.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char *kPassword = "goodpass1";

// In the order of the dialog's field edits. The backdoor cases type the same values again to be
// let in, or change the last one to be turned down.
const QStringList kUserInfo = {"1 Main St", "C42", "90210", "High", "North", "Elm High", "E7", "Head", "Ann Smith"};

// The ".rpt" body: its marker and nothing else (the report kinds live above this library).
class MarkerReports : public CProjectArchivePart
{
public:
    // Stores the single value -2 and throws badSchema if anything else comes back, so an archive
    // that is read out of step with how it was written fails at once.
    void Serialize(CArchive &ar) override
    {
        int marker = -2;
        if (ar.IsStoring()) {
            ar << marker;
            return;
        }
        ar >> marker;
        if (marker != -2)
            throw CArchiveException(CArchiveException::badSchema);
    }
    void RemoveAll() override {}
};

// One answer to one dialog: the dialog must be of type D.
using Step = std::function<void(QDialog &)>;

// Lets answers to different dialog types share one queue. The wrong dialog is reported and
// rejected, so the command sees a Cancel and can end. D cannot be deduced from a lambda, so
// callers name it; it needs its own Q_OBJECT for the cast and the class name to work.
template <class D> Step On(std::function<void(D &)> answer)
{
    return [answer](QDialog &dialog) {
        auto *typed = qobject_cast<D *>(&dialog);
        if (!typed) {
            ADD_FAILURE() << "expected " << D::staticMetaObject.className() << ", shown "
                          << dialog.metaObject()->className();
            dialog.reject();
            return;
        }
        answer(*typed);
    };
}

// value(i) gives an empty string past the end of the list, so a shorter list leaves the remaining
// fields blank.
Step UserInfo(const QStringList &fields = kUserInfo)
{
    return On<CDlgUserInfo>([fields](CDlgUserInfo &dialog) {
        for (int i = 0; i < CDlgUserInfo::kFieldCount; ++i)
            dialog.FieldEdit(i)->setText(fields.value(i));
        dialog.accept();
    });
}

Step ProjectName(const QString &name)
{
    return On<CDlgProjectName>([name](CDlgProjectName &dialog) {
        dialog.NameEdit()->setText(name);
        dialog.accept();
    });
}

Step NewPassword(const QString &password = kPassword)
{
    return On<CDlgPasswordNew>([password](CDlgPasswordNew &dialog) {
        dialog.PasswordEdit()->setText(password);
        dialog.ConfirmationEdit()->setText(password);
        dialog.accept();
    });
}

Step CurrentData()
{
    return On<CDlgCurrentData>([](CDlgCurrentData &dialog) { dialog.accept(); });
}

Step Password(const QString &password)
{
    return On<CDlgPasswordEnter>([password](CDlgPasswordEnter &dialog) {
        dialog.PasswordEdit()->setText(password);
        dialog.accept();
    });
}

Step Choose(const QString &name)
{
    return On<CDlgProjectOpen>([name](CDlgProjectOpen &dialog) {
        const int index = dialog.ProjectList()->findText(name);
        // A name that is missing gives -1, which is reported; the step then goes on with nothing
        // selected, so the command still gets an answer.
        EXPECT_GE(index, 0) << name.toStdString() << " is not listed";
        dialog.ProjectList()->setCurrentIndex(index);
        dialog.accept();
    });
}

// Ends the chooser with one of its own result codes, such as New or Quit, without looking for a
// button.
Step ChooserButton(int result)
{
    return On<CDlgProjectOpen>([result](CDlgProjectOpen &dialog) { dialog.done(result); });
}

Step Invalid(CDlgInvalidPassword::Choice choice)
{
    return On<CDlgInvalidPassword>([choice](CDlgInvalidPassword &dialog) {
        // OK has to be enabled by the click on a choice, which is checked before the dialog is
        // accepted.
        dialog.ChoiceButton(choice)->click();
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        dialog.accept();
    });
}

Step InvalidCancelled()
{
    return On<CDlgInvalidPassword>([](CDlgInvalidPassword &dialog) { dialog.reject(); });
}

// Steps to create a project through the dialogs (after its user-information page).
std::deque<Step> CreateSteps(const QString &name)
{
    // The user-information step is left out because callers push it in front themselves, some with
    // checks or fields of their own.
    return {ProjectName(name), NewPassword(), CurrentData()};
}

// A scratch installation with its settings, the program started on it with its dialogs
// answered from a script, and "Elm" made once through the dialogs and copied for each test.
class ProjectCommandsFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are redirected before an application object exists, so both the program and
        // the QSettings used in these tests work on the scratch folder and not on the user's own
        // settings.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(UseScratchInstallation(m_dir.filePath(QStringLiteral("settings")), BaseDirectory()));
    }

    void TearDown() override
    {
        // The commands were built on the application, so they go first. Tests also call this by
        // hand between two starts; the call GoogleTest makes later then finds empty pointers and
        // does nothing.
        m_commands.reset();
        m_app.reset();
    }

    QString BaseDirectory() const { return m_dir.filePath(QStringLiteral("base")); }
    QString ProjectFile(const QString &project, const QString &file) const
    {
        return QDir(QDir(BaseDirectory()).filePath(project)).filePath(file);
    }

    // Starts the program; the first project is chosen through the steps.
    bool Start(std::deque<Step> steps)
    {
        // The queue has to be full before InitInstance, because the dialogs come up inside that
        // call.
        m_steps = std::move(steps);
        m_app = std::make_unique<CJOVApplication>();
        CJOVApplication::StartOptions options;
        options.programFolder = m_dir.path();
        options.minimumSplashMs = 0;
        options.showMainWindow = false;
        // Called from within InitInstance, when the document exists but no project is open. The
        // report part, the dialog runner and the quit action must all be in place before
        // OpenFirstProject, which may show a dialog or load an archive straight away.
        options.openFirstProject = [this](CJOVApplication &app) {
            app.GetDocument()->SetReportCollection(std::make_unique<MarkerReports>());
            m_commands = std::make_unique<CProjectCommands>(app);
            m_commands->Prompts().SetDialogRunner([this](QDialog &dialog) { return Answer(dialog); });
            // Quitting is only counted, so the test process goes on and can check that it was
            // asked for.
            m_commands->Prompts().SetQuitAction([this] { ++m_nQuits; });
            return m_commands->OpenFirstProject();
        };
        const bool started = m_app->InitInstance(options);
        EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " dialogs were not shown";
        return started;
    }

    // Runs a command with its dialogs answered by the steps.
    void Run(void (CProjectCommands::*command)(), std::deque<Step> steps)
    {
        m_steps = std::move(steps);
        (m_commands.get()->*command)();
        EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " dialogs were not shown";
    }

    // Takes the place of running the dialog: no event loop is entered. A step that neither
    // accepts, rejects nor calls done leaves the result at 0, which reads as Rejected.
    int Answer(QDialog &dialog)
    {
        m_shown << QString::fromLatin1(dialog.metaObject()->className());
        if (m_steps.empty()) {
            ADD_FAILURE() << "unexpected dialog " << dialog.metaObject()->className();
            dialog.reject();
        } else {
            // Taken off the queue before it runs, so that a dialog opened from within the step
            // gets the following step and not this one again.
            const Step step = std::move(m_steps.front());
            m_steps.pop_front();
            step(dialog);
        }
        return dialog.result();
    }

    // "Elm" with three students, as the dialogs create it, closed; made once per run.
    void PrepareElm()
    {
        // Static, so the files outlive the test that made them; later tests copy them instead of
        // going through the dialogs again.
        static QTemporaryDir made;
        // Kept with the files and also the sign of whether they exist: while it is empty, Elm has
        // not been made yet.
        static QString databasePassword;
        const QString folder = QDir(BaseDirectory()).filePath(QStringLiteral("Elm"));
        if (databasePassword.isEmpty()) {
            {
                const CMessageBoxRecorder boxes;
                std::deque<Step> steps = CreateSteps(QStringLiteral("Elm"));
                // Each push_front lands before the one above it, so the order becomes chooser,
                // user information, then name, password and current data.
                steps.push_front(UserInfo());
                steps.push_front(ChooserButton(CDlgProjectOpen::New));
                ASSERT_TRUE(Start(std::move(steps)));
                AddStudents();
                // The project is closed and the application destroyed before the files are copied,
                // so that nothing still has them open or holds back data.
                Doc().CloseProject();
                TearDown();
            }
            // The database password in force when Elm was created is remembered here and set again
            // in later tests, before they open the copied files.
            databasePassword = CDatabasePassword::Get();
            CopyFolder(folder, made.path());
        } else {
            CDatabasePassword::Set(databasePassword);
            CopyFolder(made.path(), folder);
        }
        // The settings name Elm as the project opened last.
        QSettings settings(QStringLiteral("Ozmark"), QStringLiteral("JOV"));
        settings.setValue(QStringLiteral("Settings/Short Project"), QStringLiteral("Elm"));
        settings.setValue(QStringLiteral("Settings/Current Project"), folder);
        settings.setValue(QStringLiteral("Settings/Database Name"), ProjectFile("Elm", "Elm.mdb"));
        m_shown.clear();
    }

    // Needs an open project. The apostrophe in the third last name puts the SQL quoting to use,
    // and the years give two students in 2001 and one in 2002.
    void AddStudents()
    {
        const struct
        {
            const char *id, *first, *last;
            int year;
        } students[] = {{"S01", "Ann", "Young", 2001}, {"S02", "Bob", "Adams", 2001}, {"S03", "Eve", "O'Hara", 2002}};
        try {
            for (const auto &s : students) {
                Doc().GetDatabase()->Execute(
                    QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [First Name], [Last Name]) "
                                   "VALUES (%1, %2, %3)")
                        .arg(QuoteSqlText(QString::fromLatin1(s.id)), QuoteSqlText(QString::fromLatin1(s.first)),
                             QuoteSqlText(QString::fromLatin1(s.last))),
                    dbFailOnError);
                Doc().GetDatabase()->Execute(
                    QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES (%1, %2)")
                        .arg(QuoteSqlText(QString::fromLatin1(s.id)))
                        .arg(s.year),
                    dbFailOnError);
            }
        } catch (const CException &e) {
            ADD_FAILURE() << e.GetErrorMessage().toStdString();
        }
    }

    // Copies the files directly in the folder and no subfolders. QFile::copy does not overwrite,
    // so the target must not hold files of the same names.
    static void CopyFolder(const QString &from, const QString &to)
    {
        QDir().mkpath(to);
        for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::Files))
            ASSERT_TRUE(QFile::copy(entry.filePath(), QDir(to).filePath(entry.fileName())));
    }

    CJOVDoc &Doc() const { return *m_app->GetDocument(); }
    CMainFrame &Frame() const { return *m_app->GetMainFrame(); }

    // Declared first and therefore destroyed last: the folder is removed only after the commands
    // and the application are gone.
    QTemporaryDir m_dir;
    std::unique_ptr<CJOVApplication> m_app;
    std::unique_ptr<CProjectCommands> m_commands;
    std::deque<Step> m_steps;
    QStringList m_shown;
    int m_nQuits = 0;
};

TEST_F(ProjectCommandsFlowTest, FirstStartCreatesTheProjectWithItsDatabasesAndArchives)
{
    const CMessageBoxRecorder boxes;
    // No project yet: the chooser lists none, and "New" leads to the new-project dialogs.
    std::deque<Step> steps = CreateSteps(QStringLiteral("Oak"));
    steps.push_front(UserInfo());
    // The step checks the list itself before it answers, which a plain ChooserButton step would
    // not do.
    steps.push_front(On<CDlgProjectOpen>([](CDlgProjectOpen &dialog) {
        EXPECT_EQ(dialog.ProjectList()->count(), 0);
        dialog.done(CDlgProjectOpen::New);
    }));
    ASSERT_TRUE(Start(std::move(steps)));

    for (const char *file : {"Oak.mdb", "Reports.MDB", "Config.MDB", "Oak.ddf", "Oak.gol", "Oak.flt", "Oak.rpt"})
        EXPECT_TRUE(QFileInfo::exists(ProjectFile("Oak", QString::fromLatin1(file)))) << file;
    EXPECT_TRUE(Doc().IsProjectOpen());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Oak - JOV"));
    EXPECT_EQ(Frame().GetPaneText(1), QStringLiteral("All Years"));
    EXPECT_EQ(QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV")).value("Settings/Short Project").toString(),
              QStringLiteral("Oak"));
    EXPECT_EQ(m_nQuits, 0);
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
}

TEST_F(ProjectCommandsFlowTest, TheSplashIsGoneBeforeTheProjectChooserOpens)
{
    PrepareElm();
    // Starts as true, so the test also fails if the first dialog never comes up to clear it.
    bool splashShown = true;
    // The look at the top-level windows has to happen while the chooser is being shown; after
    // Start the splash would be gone in any case. The ordinary Choose step is then called on the
    // same dialog to answer it.
    ASSERT_TRUE(Start({[&splashShown](QDialog &dialog) {
                           splashShown = false;
                           for (const QWidget *widget : QApplication::topLevelWidgets())
                               if (qobject_cast<const CDlgSplash *>(widget) && widget->isVisible())
                                   splashShown = true;
                           Choose("Elm")(dialog);
                       },
                       Password(kPassword)}));
    EXPECT_FALSE(splashShown);
}

TEST_F(ProjectCommandsFlowTest, AProjectClosedIsOpenedAgainWithItsPassword)
{
    PrepareElm();
    ASSERT_TRUE(Start({Choose("Elm"), Password(kPassword)}));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Elm - JOV"));
    EXPECT_NE(qobject_cast<CJOVView *>(Frame().GetActiveView()), nullptr);

    // Called without steps, so a dialog shown on closing would count as unexpected and fail the
    // test.
    m_commands->OnFileClose();
    EXPECT_FALSE(Doc().IsProjectOpen());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("JOV"));

    Run(&CProjectCommands::OnFileOpen, {Choose("Elm"), Password(kPassword)});
    EXPECT_TRUE(Doc().IsProjectOpen());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Elm - JOV"));
}

// What follows a wrong password at start-up, answer by answer.
struct WrongPasswordCase
{
    const char *name;
    // Called when the test runs, so that each run gets a fresh queue it can use up.
    std::function<std::deque<Step>()> steps;
    bool opened;
    // Compared only when the project opened; the quitting cases leave it empty.
    const char *title;
    bool quitting; // "Quitting JOV..." and the program ends
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages,
// where it would otherwise print the raw bytes of the struct.
void PrintTo(const WrongPasswordCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class WrongPasswordFlow : public ProjectCommandsFlowTest, public ::testing::WithParamInterface<WrongPasswordCase>
{};

TEST_P(WrongPasswordFlow, OffersRetryNewProjectAndBackdoor)
{
    PrepareElm();
    const CMessageBoxRecorder boxes;
    std::deque<Step> steps = GetParam().steps();
    // Pushed in reverse: the chooser comes first, then the wrong password, and the case's own
    // steps begin with the dialog that follows it.
    steps.push_front(Password(QStringLiteral("wrongpass")));
    steps.push_front(Choose("Elm"));

    EXPECT_EQ(Start(std::move(steps)), GetParam().opened);
    EXPECT_EQ(Doc().IsProjectOpen() != FALSE, GetParam().opened);
    if (GetParam().opened) {
        EXPECT_EQ(Frame().windowTitle(), QString::fromLatin1(GetParam().title));
    }
    EXPECT_EQ(boxes.Texts().contains(QStringLiteral("Quitting JOV...")), GetParam().quitting);
    EXPECT_EQ(m_nQuits, GetParam().quitting ? 1 : 0);
}

// For three retries the queue is Retry, wrong0, Retry, wrong1, Retry, stillwrong and then the
// steps in after. FourthRetryQuits adds one more Retry there, and the queue ends with it: no
// further password dialog may come up.
std::deque<Step> RetryTimes(int retries, std::deque<Step> after)
{
    std::deque<Step> steps;
    for (int i = 0; i < retries; ++i) {
        steps.push_back(Invalid(CDlgInvalidPassword::RetryPassword));
        steps.push_back(Password(i + 1 == retries ? QStringLiteral("stillwrong") : QStringLiteral("wrong%1").arg(i)));
    }
    steps.insert(steps.end(), after.begin(), after.end());
    return steps;
}

const WrongPasswordCase kWrongPasswordCases[] = {
    {"RetryThenRight",
     [] {
         return std::deque<Step>{Invalid(CDlgInvalidPassword::RetryPassword), Password(kPassword)};
     },
     true, "Elm - JOV", false},
    {"CancelQuits", [] { return std::deque<Step>{InvalidCancelled()}; }, false, "", true},
    {"FourthRetryQuits", [] { return RetryTimes(3, {Invalid(CDlgInvalidPassword::RetryPassword)}); }, false, "", true},
    {"CreateNewProjectStaysOpen",
     [] {
         std::deque<Step> steps = CreateSteps(QStringLiteral("Ash"));
         steps.push_front(On<CDlgUserInfo>([](CDlgUserInfo &dialog) {
             // The page starts empty after a wrong password.
             EXPECT_TRUE(dialog.Fields().join(QString()).isEmpty());
             for (int i = 0; i < CDlgUserInfo::kFieldCount; ++i)
                 dialog.FieldEdit(i)->setText(kUserInfo.value(i));
             dialog.accept();
         }));
         // Pushed last and so answered first. The new project is then made without going back to
         // the chooser.
         steps.push_front(Invalid(CDlgInvalidPassword::CreateNewProject));
         return steps;
     },
     true, "Ash - JOV", false},
    {"BackdoorWithTheUserInformation",
     [] {
         // Matching user information leads straight to a new password, and the project opens
         // without asking for that password again.
         return std::deque<Step>{Invalid(CDlgInvalidPassword::Backdoor), UserInfo(),
                                 NewPassword(QStringLiteral("resetpass9"))};
     },
     true, "Elm - JOV", false},
    {"BackdoorWithOtherUserInformationAsksForThePasswordAgain",
     [] {
         QStringList other = kUserInfo;
         // One differing field is enough: no new password is offered, the ordinary password dialog
         // comes back, and the right password still opens the project.
         other[8] = QStringLiteral("Somebody Else");
         return std::deque<Step>{Invalid(CDlgInvalidPassword::Backdoor), UserInfo(other), Password(kPassword)};
     },
     true, "Elm - JOV", false},
    {"BackdoorNewPasswordCancelledAsksForThePasswordAgain",
     [] {
         // Cancelling the new password leads back to the password dialog. A wrong answer there
         // brings up the invalid-password dialog again, and the backdoor can be taken a second
         // time.
         return std::deque<Step>{Invalid(CDlgInvalidPassword::Backdoor),
                                 UserInfo(),
                                 On<CDlgPasswordNew>([](CDlgPasswordNew &dialog) { dialog.reject(); }),
                                 Password(QStringLiteral("stillwrong")),
                                 Invalid(CDlgInvalidPassword::Backdoor),
                                 UserInfo(),
                                 NewPassword(QStringLiteral("resetpass9"))};
     },
     true, "Elm - JOV", false},
};

INSTANTIATE_TEST_SUITE_P(Answers, WrongPasswordFlow, ::testing::ValuesIn(kWrongPasswordCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProjectCommandsFlowTest, ChooserQuitEndsTheStartButOnlyCancelsFileOpen)
{
    PrepareElm();
    EXPECT_FALSE(Start({ChooserButton(CDlgProjectOpen::Quit)}));
    EXPECT_EQ(m_nQuits, 1);
    // The first application has to be gone before a second one starts on the same scratch folder;
    // the quit count is then reset so that the second half counts from zero.
    TearDown();

    m_nQuits = 0;
    ASSERT_TRUE(Start({Choose("Elm"), Password(kPassword)}));
    // The same Quit answer now only leaves the chooser: Elm was open before and stays open.
    Run(&CProjectCommands::OnFileOpen, {ChooserButton(CDlgProjectOpen::Quit)});
    EXPECT_EQ(m_nQuits, 0);
    EXPECT_TRUE(Doc().IsProjectOpen());
}

// A project another copy holds, chosen at start-up: after the message the chooser is back,
// where another answer (here Quit or New) is given.
TEST_F(ProjectCommandsFlowTest, AProjectAnotherCopyHoldsLeadsBackToTheChooserAtStartUp)
{
    const QString held = QStringLiteral("Project Elm is open in another copy of JOV, or the database updater is "
                                        "working on it.\nClose it there first, then open it here.");
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "then Quit" : "then New");
        PrepareElm();
        // Holds Elm's folder for the rest of the round, as another running copy would. It is taken
        // after PrepareElm, which needs the folder to be free when it creates the project.
        const CProjectLock otherCopy(QDir(BaseDirectory()).filePath(QStringLiteral("Elm")));
        ASSERT_TRUE(otherCopy.IsHeld());
        const CMessageBoxRecorder boxes;
        std::deque<Step> steps = {Choose("Elm")};
        if (quit) {
            steps.push_back(ChooserButton(CDlgProjectOpen::Quit));
        } else {
            steps.push_back(ChooserButton(CDlgProjectOpen::New));
            steps.push_back(UserInfo());
            // The temporary queue lives until the loop ends, so its steps can be moved out one by
            // one.
            for (Step &step : CreateSteps(QStringLiteral("Oak")))
                steps.push_back(std::move(step));
        }
        EXPECT_EQ(Start(std::move(steps)), !quit);
        // Comparing the whole list also shows that the message came exactly once.
        EXPECT_EQ(boxes.Texts(), QStringList{held});
        ASSERT_FALSE(boxes.Requests().empty());
        EXPECT_EQ(boxes.Requests().front().icon, CMessageBox::Icon::Exclamation);
        EXPECT_EQ(m_nQuits, quit ? 1 : 0);
        EXPECT_EQ(Doc().IsProjectOpen() != FALSE, !quit);
        if (!quit) {
            EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Oak - JOV"));
        }
        // SetUp runs once for the test, not for each round, so the round is undone by hand. The
        // base directory is emptied because the next PrepareElm copies Elm into it again and
        // QFile::copy would refuse to replace the old files.
        TearDown();
        m_nQuits = 0;
        QDir(BaseDirectory()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(BaseDirectory()));
    }
}

// A Save As killed in an earlier run (here a child process that ends before its Save As does)
// left its scratch folder and claimed folder: gone once the program has started.
TEST_F(ProjectCommandsFlowTest, WhatAKilledSaveAsLeftIsGoneAfterTheStart)
{
    PrepareElm();
    const pid_t pid = fork();
    if (pid == 0) {
        CSaveAsScratch scratch(BaseDirectory());
        const bool made = scratch.Make(QStringLiteral("Oak")) &&
                          QFile::copy(ProjectFile("Elm", "Elm.mdb"), QDir(scratch.ScratchPath()).filePath("Oak.mdb"));
        // _exit ends the child without running destructors or exit handlers, so the scratch object
        // cannot clean up after itself and what it made stays on disk, as after a kill. The exit
        // code tells the parent whether there is anything left to find.
        _exit(made ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QDir base(BaseDirectory());
    // Elm and three leftovers; after the start only Elm may remain. Hidden entries are not part of
    // either list.
    ASSERT_EQ(base.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 4);

    ASSERT_TRUE(Start({Choose("Elm"), Password(kPassword)}));
    EXPECT_EQ(base.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Elm")});
}

TEST_F(ProjectCommandsFlowTest, ProjectNamesThatLeaveTheBaseDirectoryAreRefused)
{
    PrepareElm();
    ASSERT_TRUE(Start({Choose("Elm"), Password(kPassword)}));
    const CMessageBoxRecorder boxes;
    // The first three names contain a separator and get the forbidden-characters message; the
    // other three have none but are turned down for their dots, even a..b, where the dots are in
    // the middle.
    const struct
    {
        const char *name;
        QString message;
    } refused[] = {{"../Outside", CProjectFolders::ForbiddenCharactersMessage()},
                   {"sub/dir", CProjectFolders::ForbiddenCharactersMessage()},
                   {"back\\slash", CProjectFolders::ForbiddenCharactersMessage()},
                   {"..", CProjectFolders::NotAFolderNameMessage()},
                   {"a..b", CProjectFolders::NotAFolderNameMessage()},
                   {".hidden", CProjectFolders::NotAFolderNameMessage()}};

    // Each refusal keeps the dialog open; a plain name then goes through.
    Step names = On<CDlgProjectName>([&refused](CDlgProjectName &dialog) {
        for (const auto &[name, message] : refused) {
            dialog.NameEdit()->setText(QString::fromLatin1(name));
            dialog.accept();
            // 0 means accept did not finish the dialog. One step thus makes seven attempts on a
            // single dialog, and only the last ends it.
            EXPECT_EQ(dialog.result(), 0) << name;
        }
        dialog.NameEdit()->setText(QStringLiteral("Inside"));
        dialog.accept();
    });
    Run(&CProjectCommands::OnFileNew, {UserInfo(), names, NewPassword(), CurrentData()});

    QStringList expected;
    for (const auto &entry : refused)
        expected << entry.message;
    // Joined, the texts are compared in order and number, and a failure prints them as readable
    // strings.
    EXPECT_EQ(boxes.Texts().join('|').toStdString(), expected.join('|').toStdString());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Inside - JOV"));
    // From the base directory, ../Outside would be a folder beside it, directly in the scratch
    // folder.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("Outside"))));
    EXPECT_TRUE(QFileInfo::exists(ProjectFile("Inside", "Inside.mdb")));
}

TEST_F(ProjectCommandsFlowTest, ExitOffersToSaveAModifiedProject)
{
    PrepareElm();
    ASSERT_TRUE(Start({Choose("Elm"), Password(kPassword)}));
    Frame().show();
    Doc().SetModifiedFlag(TRUE);
    {
        // Answers the question with Cancel, which has to stop the close. The block ends this
        // recorder before the one that answers Yes takes over.
        const CMessageBoxRecorder boxes(CMessageBox::Result::Cancel);
        EXPECT_FALSE(Frame().close());
        EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Project has been modified.\nDo you want to save?")});
        EXPECT_EQ(boxes.Requests().front().buttons, CMessageBox::Buttons::YesNoCancel);
    }
    const CMessageBoxRecorder boxes(CMessageBox::Result::Yes);
    EXPECT_TRUE(Frame().close());
    // The flag is cleared because Yes saved the project before the window closed.
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(ProjectCommandsFlowTest, AChangedPasswordIsKeptBySaveAndOpensTheCopyOfSaveAs)
{
    PrepareElm();
    ASSERT_TRUE(Start({Choose("Elm"), Password(kPassword)}));
    const CMessageBoxRecorder boxes;
    const QString changed = QStringLiteral("changed42");
    Run(&CProjectCommands::OnChangePassword, {On<CDlgChangePassword>([&changed](CDlgChangePassword &dialog) {
        dialog.CurrentEdit()->setText(QString::fromLatin1(kPassword));
        dialog.NewEdit()->setText(changed);
        dialog.ConfirmEdit()->setText(changed);
        dialog.accept();
    })});
    // A new password counts as a change to the project until it is saved; the save goes through
    // the frame's action, as from the menu.
    EXPECT_TRUE(Doc().IsModified());
    Frame().Action(FrameCommands::FileSave)->trigger();
    EXPECT_FALSE(Doc().IsModified());

    // One step makes both attempts: Elm is refused and the dialog stays open, then Oak is
    // accepted. The password dialog that follows belongs to the copy and takes the changed
    // password, not the one Elm was created with.
    Run(&CProjectCommands::OnFileSaveAs, {On<CDlgSaveProjectAs>([](CDlgSaveProjectAs &dialog) {
                                              dialog.NameEdit()->setText(QStringLiteral("Elm"));
                                              dialog.accept(); // refused: the folder exists
                                              dialog.NameEdit()->setText(QStringLiteral("Oak"));
                                              dialog.accept();
                                          }),
                                          Password(changed)});
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Oak - JOV"));
    EXPECT_TRUE(QFileInfo::exists(ProjectFile("Oak", "Oak.ddf")));
    EXPECT_TRUE(boxes.Texts().contains(QStringLiteral("Your Password has been changed")));
}

TEST_F(ProjectCommandsFlowTest, TheStatusPanesFollowTheViews)
{
    PrepareElm();
    ASSERT_TRUE(Start({Choose("Elm"), Password(kPassword)}));
    // One year is chosen so that the pane has something other than its initial All Years to show
    // once it is updated.
    Doc().m_preferences.m_bAllYears = FALSE;
    Doc().m_preferences.m_nYear = 2002;
    Frame().OnViewGoals();
    m_commands->UpdateYearPane();
    EXPECT_EQ(Frame().m_strYearText, QStringLiteral("All Years")); // not while the goal view is shown
    Frame().OnViewDatabase();
    m_commands->UpdateYearPane();
    m_commands->UpdateGroupPane();
    EXPECT_EQ(Frame().GetPaneText(1), QStringLiteral("2002"));
    EXPECT_FALSE(Frame().GetPaneText(2).isEmpty());
}

// The goal whose target group is current goes, in whichever view: back in the database view
// the group pane names the group that is current now, not the deleted one.
TEST_F(ProjectCommandsFlowTest, TheGroupPaneNamesTheCurrentGroupAfterItsGoalIsDeleted)
{
    PrepareElm();
    ASSERT_TRUE(Start({Choose("Elm"), Password(kPassword)}));
    const CDocumentCommands documentCommands(*m_app, *m_commands);
    const struct
    {
        const char *view;
        void (CMainFrame::*show)();
    } cases[] = {{"goals", &CMainFrame::OnViewGoals},
                 {"reports", &CMainFrame::OnViewReports},
                 {"database", &CMainFrame::OnViewDatabase}};
    // Each round starts without goals, since the one before deleted its own. That is why index 0
    // is the goal just added and the search below finds exactly one target group.
    for (const auto &c : cases) {
        CGoal goal;
        goal.SetName(QStringLiteral("Math"));
        CGoalTarget target(89, CCompareOperator(1), QStringLiteral("Math Score"), QString(), QString(), 2001, 2002, 300,
                           0, 0, 0);
        target.SetNumber(1);
        goal.AddTarget(target);
        Doc().AddGoalWithGroups(goal);
        CFilterCriteria criteria;
        criteria.SetTypeMask(FT_GOALTARGET);
        std::vector<CFilter *> found;
        ASSERT_EQ(Doc().m_filters.FindFiltersByName(found, criteria), 1) << c.view;
        const QString targetName = found.front()->GetName();
        Doc().m_filters.SetCurrentFilter(found.front());
        // The panes follow only in the database view, so it is shown before the group's name is
        // expected there.
        Frame().OnViewDatabase();
        m_commands->UpdateGroupPane();
        ASSERT_EQ(Frame().GetPaneText(2), targetName) << c.view;

        (Frame().*c.show)();
        ASSERT_TRUE(Doc().DeleteGoal(0)) << c.view;
        // UpdateGroupPane is not called after the deletion: returning to the database view has to
        // bring the pane up to date without it.
        Frame().OnViewDatabase();
        // Fetched anew, because the group that found points to went away with its goal.
        const CFilter *current = Doc().m_filters.GetCurrentFilter();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->GetName(), QStringLiteral("All students")) << c.view;
        EXPECT_EQ(Frame().GetPaneText(2), current->GetName()) << c.view;
    }
}

TEST_F(ProjectCommandsFlowTest, MainWindowShowsTheOpenedProjectsStudents)
{
    PrepareElm();
    ASSERT_TRUE(Start({Choose("Elm"), Password(kPassword)}));
    Frame().resize(1000, 600);
    Frame().show();
    auto *view = qobject_cast<CJOVView *>(Frame().GetActiveView());
    ASSERT_NE(view, nullptr);
    view->OnUpdate();
    // Records are loaded one call at a time until false says there are no more; only then is the
    // row count complete.
    while (view->LoadNextRecord()) {
    }
    const QAbstractItemModel *model = view->findChild<CRecordListCtrl *>()->model();
    EXPECT_EQ(model->rowCount(), 3);

    // The picture is for looking at; the test asks only that it can be written. The fixed window
    // size above keeps its dimensions the same from run to run.
    const QString shot = QStringLiteral(JOV_BIN_DIR "/../main-window-elm.png");
    EXPECT_TRUE(Frame().grab().save(shot)) << shot.toStdString();
}

} // namespace
