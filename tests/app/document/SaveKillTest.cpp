// A save killed at any moment: the project opens afterwards with the password, the profile,
// the dictionary and the four archives all of the state before the save or all of the state
// after it, and no file of the save is left in the folder.
//
// The save runs in a child process: this test binary again, running only the Child test,
// which opens the project, changes one thing of each part and saves.

#include "LifecycleFixture.h"

#include "app/groups/Goal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QSet>

#include <algorithm>
#include <csignal>
#include <unistd.h>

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
const char *kKillStepVariable = "JOV_SAVE_CHILD_KILL_STEP";
const char *kStepsFileVariable = "JOV_SAVE_CHILD_STEPS";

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

    QString Folder() const { return QDir(m_app.m_strBaseDirectory).filePath("Elm"); }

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

    QSet<QString> FolderNames() const
    {
        const QStringList names = QDir(Folder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        QSet<QString> set(names.begin(), names.end());
        set.remove("errors.txt");
        return set;
    }

    // One save of the child: cut at a named step, killed some microseconds after it began
    // saving, or (neither) run to its end.
    struct Run
    {
        QString killStep;
        int killAfterMicroseconds = -1;
        QString base;
        std::unique_ptr<QProcess> process;
        QByteArray output;
        QElapsedTimer saving;
        bool killed = false;
        qint64 savingMicroseconds = 0;
    };

    // Runs the saves a few at a time, each in its own copy of the project.
    void RunChildren(std::vector<Run> &runs)
    {
        const size_t parallel = static_cast<size_t>(std::clamp(QThread::idealThreadCount(), 2, 4));
        for (size_t first = 0; first < runs.size(); first += parallel) {
            const size_t last = std::min(runs.size(), first + parallel);
            for (size_t i = first; i < last; ++i)
                Start(runs[i], i);
            for (bool running = true; running;) {
                running = false;
                for (size_t i = first; i < last; ++i)
                    running = Poll(runs[i]) || running;
                if (running)
                    usleep(200);
            }
        }
    }

    void Start(Run &run, size_t index)
    {
        run.base = m_dir.filePath(QStringLiteral("run%1").arg(index));
        const QString folder = QDir(run.base).filePath("Elm");
        QDir(folder).removeRecursively();
        CopyFolder(m_pristine.path(), folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kBaseVariable, run.base);
        env.insert(kDatabasePasswordVariable, CDatabasePassword::Get());
        env.insert(kKillStepVariable, run.killStep);
        env.insert(kStepsFileVariable, QDir(run.base).filePath("steps.txt"));
        run.process = std::make_unique<QProcess>();
        run.process->setProcessEnvironment(env);
        run.process->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SaveKillTest.Child"});
        EXPECT_TRUE(run.process->waitForStarted());
    }

    // FALSE once the child has ended.
    static bool Poll(Run &run)
    {
        QProcess &process = *run.process;
        if (process.state() == QProcess::NotRunning) {
            if (run.saving.isValid() && run.savingMicroseconds == 0)
                run.savingMicroseconds = run.saving.nsecsElapsed() / 1000;
            return false;
        }
        if (!run.saving.isValid()) {
            process.waitForReadyRead(0);
            run.output += process.readAllStandardOutput();
            if (run.output.contains("saving\n"))
                run.saving.start();
        } else if (!run.killed && run.killAfterMicroseconds >= 0
                   && run.saving.nsecsElapsed() / 1000 >= run.killAfterMicroseconds) {
            process.kill();
            run.killed = true;
        }
        process.waitForFinished(0);
        return true;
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

    const QString killStep = qEnvironmentVariable(kKillStepVariable);
    QFile steps(qEnvironmentVariable(kStepsFileVariable));
    ASSERT_TRUE(steps.open(QIODevice::WriteOnly | QIODevice::Truncate));
    m_doc.SetSaveStepHook([&](const QString &step) {
        steps.write(step.toUtf8() + '\n');
        steps.flush();
        if (step == killStep)
            ::kill(::getpid(), SIGKILL);
    });
    fputs("saving\n", stdout);
    fflush(stdout);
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
    const QStringList steps =
        QString::fromUtf8(FileBytes(QDir(whole[0].base).filePath("steps.txt"))).split('\n', Qt::SkipEmptyParts);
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
    std::vector<Run> runs(static_cast<size_t>(steps.size()) + 50);
    for (int i = 0; i < steps.size(); ++i)
        runs[static_cast<size_t>(i)].killStep = steps[i];
    QRandomGenerator random(17);
    const int window = static_cast<int>(std::clamp<qint64>(whole[0].savingMicroseconds, 1000, 2000000));
    for (size_t i = static_cast<size_t>(steps.size()); i < runs.size(); ++i)
        runs[i].killAfterMicroseconds = static_cast<int>(random.bounded(window));
    RunChildren(runs);

    // Up to the commit the old state, from it on the new one; never a mix, nothing left over.
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run &run = runs[i];
        SCOPED_TRACE(run.killStep.isEmpty() ? QStringLiteral("killed %1 us into the save").arg(run.killAfterMicroseconds).toStdString()
                                            : "killed at " + run.killStep.toStdString());
        m_app.m_strBaseDirectory = run.base;
        const State state = OpenedState();
        EXPECT_TRUE(state == before || state == after)
            << "password " << state.password.toStdString() << ", street " << state.street.toStdString()
            << ", column " << state.columnName.toStdString() << ", year " << state.year;
        if (!run.killStep.isEmpty()) {
            EXPECT_EQ(state.password, static_cast<int>(i) < committed ? kPassword : kNewPassword);
        }
        EXPECT_EQ(FolderNames(), files);
    }
    m_app.m_strBaseDirectory = mainBase;
}
