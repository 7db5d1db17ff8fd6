// A save killed at any moment: the project opens afterwards with the password, the profile,
// the dictionary and the four archives all of the state before the save or all of the state
// after it, and no file of the save is left in the folder.
//
// The save runs in a child process: this test binary again, running only the Child test,
// which opens the project, changes one thing of each part and saves.

#include "LifecycleFixture.h"

#include "app/groups/Goal.h"
#include "support/KilledRuns.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr const char *kNewPassword = "newpass22";
const QString kNewStreet = QStringLiteral("9 New Road");
const QString kNewColumnName = QStringLiteral("Renamed column");
constexpr int kColumn = 5;
constexpr int kNewYear = 2031;
constexpr int kNewReports = 7;
const QStringList kArchives = {"Elm.ddf", "Elm.gol", "Elm.flt", "Elm.rpt"};

const char *kBaseVariable = "JOV_SAVE_CHILD_BASE";
const char *kDatabasePasswordVariable = "JOV_SAVE_CHILD_DB_PASSWORD";

} // namespace

class SaveKillTest : public LifecycleTest
{
protected:
    // What a project holds after it was opened: compared with the state before and after.
    struct State
    {
        QString password;
        QString street;
        QString columnName;
        int year = 0;
        int reports = 0;
        QList<QByteArray> archives;

        bool operator==(const State &) const = default;
    };

    // Opens the project with the old password or else the new one, reads its state, closes it.
    State OpenedState()
    {
        m_prompts = {};
        m_prompts.passwords = {kPassword, kNewPassword};
        m_prompts.choices = {CProjectPrompts::kRetryPassword};
        m_messages.clear();
        State state;
        EXPECT_TRUE(m_doc.OpenNamedProject("Elm")) << m_messages.join('|').toStdString();
        if (!m_doc.IsProjectOpen())
            return state;
        state.password = m_prompts.passwordPrompts == 1 ? kPassword : kNewPassword;
        state.street = m_doc.m_schoolProfile.GetField(0);
        state.columnName = m_doc.m_dictionary.GetColName(kColumn);
        state.year = m_doc.m_preferences.m_nYear;
        state.reports = m_pReports->count;
        for (const QString &name : kArchives)
            state.archives.append(FileBytes(QDir(Folder()).filePath(name)));
        m_doc.CloseProject();
        return state;
    }

    // One save of the child: cut at a named step, killed some microseconds after it began
    // saving, or (neither) run to its end.
    using Run = KilledRun;

    // Runs the saves a few at a time, each in its own copy of the project.
    void RunChildren(std::vector<Run> &runs)
    {
        RunKilledChildren(
            runs, [this](Run &run, size_t index) { Start(run, index); }, [](Run &) { return false; });
    }

    void Start(Run &run, size_t index)
    {
        run.base = CopyElmForRun(m_pristine.path(), index);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kBaseVariable, run.base);
        env.insert(kDatabasePasswordVariable, CDatabasePassword::Get());
        StartWork(run, env, QStringLiteral("SaveKillTest.Child"));
    }

    QTemporaryDir m_pristine;
};

// The child's part; skipped when the test binary runs on its own.
TEST_F(SaveKillTest, Child)
{
    if (qEnvironmentVariableIsEmpty(kBaseVariable))
        GTEST_SKIP() << "runs only as the child of SaveKilledAtAnyMomentOpensOldOrNewState";
    m_app.m_strBaseDirectory = qEnvironmentVariable(kBaseVariable);
    CDatabasePassword::Set(qEnvironmentVariable(kDatabasePasswordVariable));
    ASSERT_TRUE(Reopen("Elm", kPassword));

    m_doc.m_dictionary.AddPassword(kNewPassword, 0);
    m_doc.m_schoolProfile.SetField(0, kNewStreet);
    CPerennialColumnDesc column;
    ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kColumn, column));
    column.SetColName(kNewColumnName);
    ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kColumn, column));
    m_doc.m_preferences.m_nYear = kNewYear;
    m_pReports->count = kNewReports;
    CGoal goal;
    goal.SetName("Reading");
    m_doc.m_goals.AddGoal(goal);
    m_doc.m_filters.NewCompoundFilter();
    m_doc.SetModifiedFlag();

    WorkSteps steps;
    ASSERT_TRUE(steps.IsOpen());
    m_doc.SetSaveStepHook([&](const QString &step) { steps.Reached(step); });
    TellWorkBegins();
    ASSERT_TRUE(m_doc.OnFileSave());
}

TEST_F(SaveKillTest, SaveKilledAtAnyMomentOpensOldOrNewState)
{
    PrepareElm();
    CopyFolder(Folder(), m_pristine.path());
    const QSet<QString> files = FolderNames();
    const State before = OpenedState();
    ASSERT_EQ(before.password, kPassword);
    const QString mainBase = m_app.m_strBaseDirectory;

    // A save that runs to its end gives the new state and names its steps.
    std::vector<Run> whole(1);
    RunChildren(whole);
    ASSERT_EQ(whole[0].process->exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(whole[0].process->exitCode(), 0) << (whole[0].output + whole[0].process->readAll()).toStdString();
    m_app.m_strBaseDirectory = whole[0].base;
    const QStringList steps = whole[0].Steps();
    ASSERT_GE(steps.size(), 6) << steps.join(' ').toStdString();
    EXPECT_EQ(FolderNames(), files);
    const State after = OpenedState();
    ASSERT_EQ(after.password, kNewPassword);
    ASSERT_EQ(after.street, kNewStreet);
    ASSERT_EQ(after.columnName, kNewColumnName);
    ASSERT_EQ(after.year, kNewYear);
    ASSERT_EQ(after.reports, kNewReports);
    for (int i = 0; i < kArchives.size(); ++i)
        EXPECT_NE(after.archives[i], before.archives[i]) << kArchives[i].toStdString();

    // Every step, then 50 random moments of the save (the child's start-up is not part of it).
    const int committed = static_cast<int>(steps.indexOf("committed"));
    ASSERT_GE(committed, 0);
    const int window = static_cast<int>(std::clamp<qint64>(whole[0].workMicroseconds, 1000, 2000000));
    std::vector<Run> runs = KilledRuns(steps, 50, 17, window);
    RunChildren(runs);

    // Up to the commit the old state, from it on the new one; never a mix, nothing left over.
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run &run = runs[i];
        SCOPED_TRACE(run.Trace("save"));
        m_app.m_strBaseDirectory = run.base;
        const State state = OpenedState();
        EXPECT_TRUE(state == before || state == after)
            << "password " << state.password.toStdString() << ", street " << state.street.toStdString() << ", column "
            << state.columnName.toStdString() << ", year " << state.year;
        if (!run.killStep.isEmpty()) {
            EXPECT_EQ(state.password, static_cast<int>(i) < committed ? kPassword : kNewPassword);
        }
        EXPECT_EQ(FolderNames(), files);
    }
    m_app.m_strBaseDirectory = mainBase;
}
