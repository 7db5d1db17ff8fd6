// An import killed at any moment: the project opens afterwards with none of the import or all
// of it, the student rows and the dictionary together (the category names of the codes stored,
// the variable names taken from the file, the used flags and the year), and no file of the
// import's save is left in the folder.
//
// The import runs in a child process: this test binary again, running only the Child test,
// which opens the project and imports 20 000 students; another child then opens the project
// and tells what it holds, so that the runs and their checks go on side by side.

#include "app/document/LifecycleFixture.h"
#include "ImportFixture.h"

#include "app/textio/ImportCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace {

constexpr int kStudents = 20000;
constexpr int kGender = 5;
constexpr int kAttendance = 30;
constexpr int kYear = 2005;
// The rows at which the load tells its progress that count as steps (it tells every 64 rows).
const QSet<int> kRowSteps = {0, 9984, kStudents};

const char *kBaseVariable = "JOV_IMPORT_CHILD_BASE";
const char *kModeVariable = "JOV_IMPORT_CHILD_MODE"; // "import" or "open"
const char *kStateFileVariable = "JOV_IMPORT_CHILD_STATE";
const char *kDatabasePasswordVariable = "JOV_IMPORT_CHILD_DB_PASSWORD";
const char *kFileVariable = "JOV_IMPORT_CHILD_FILE";
const char *kKillStepVariable = "JOV_IMPORT_CHILD_KILL_STEP";
const char *kStepsFileVariable = "JOV_IMPORT_CHILD_STEPS";

} // namespace

class ImportKillTest : public LifecycleTest
{
protected:
    // What an opened project holds of the import.
    struct State
    {
        int students = 0;
        int annualRows = 0;
        QString genderName;
        int genderCategories = 0;
        // Every Gender code stored has a named category.
        bool codesNamed = false;
        bool attendanceUsed = false;

        bool operator==(const State &) const = default;
        QString ToText() const
        {
            return QStringLiteral("%1|%2|%3|%4|%5|%6")
                .arg(students)
                .arg(annualRows)
                .arg(genderName)
                .arg(genderCategories)
                .arg(int(codesNamed))
                .arg(int(attendanceUsed));
        }
        static State FromText(const QString &text)
        {
            const QStringList parts = text.trimmed().split('|');
            State state;
            if (parts.size() != 6)
                return state;
            state.students = parts[0].toInt();
            state.annualRows = parts[1].toInt();
            state.genderName = parts[2];
            state.genderCategories = parts[3].toInt();
            state.codesNamed = parts[4] == "1";
            state.attendanceUsed = parts[5] == "1";
            return state;
        }
    };

    QString Folder() const { return QDir(m_app.m_strBaseDirectory).filePath("Elm"); }

    State OpenedState()
    {
        m_prompts = {};
        m_prompts.passwords = {kPassword};
        m_messages.clear();
        State state;
        EXPECT_TRUE(m_doc.OpenNamedProject("Elm")) << m_messages.join('|').toStdString();
        if (!m_doc.IsProjectOpen())
            return state;
        state.students = m_doc.ExecuteScalar(QStringLiteral("SELECT COUNT(*) AS N FROM [StudentBackground]"), "N");
        state.annualRows = m_doc.ExecuteScalar(
            QStringLiteral("SELECT COUNT(*) AS N FROM [AnnualBackground] WHERE [Year] = %1").arg(kYear), "N");
        const CColumnDesc gender = m_doc.m_dictionary.GetColumnDesc(kGender);
        state.genderName = gender.GetColName();
        const CCategoryArray &categories = gender.GetCategoryArray();
        state.genderCategories = categories.GetSize();
        state.codesNamed = true;
        for (const int code : {1, 2}) {
            const int stored = m_doc.ExecuteScalar(
                QStringLiteral("SELECT COUNT(*) AS N FROM [StudentBackground] WHERE [Gender] = %1").arg(code), "N");
            const int index = categories.FindDBValue(code);
            if (stored > 0 && (index < 0 || categories.GetName(index).isEmpty()))
                state.codesNamed = false;
        }
        CAnnualColumnDesc attendance;
        m_doc.m_dictionary.GetAnnualColumnDesc(kAttendance, attendance);
        state.attendanceUsed = attendance.HasYear(kYear);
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

    // 20 000 students with two Gender codes the dictionary does not have yet.
    QString WriteImportFile() const
    {
        QByteArray text = "Student ID,Last Name,GENDER,Attendance\r\n";
        for (int i = 1; i <= kStudents; ++i)
            text += "ID" + QByteArray::number(i) + ",Name" + QByteArray::number(i) + "," + (i % 2 ? "F" : "M") + ","
                  + QByteArray::number(i % 200) + "\r\n";
        const QString path = m_dir.filePath(QStringLiteral("students.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // One import of a child, cut at a named step, killed some microseconds after it began, or
    // (neither) run to its end; then the project opened by another child.
    struct Run
    {
        QString killStep;
        int killAfterMicroseconds = -1;
        QString base;
        std::unique_ptr<QProcess> process;
        bool checking = false;
        bool done = false;
        QByteArray output;
        QElapsedTimer importing;
        bool killed = false;
        qint64 importMicroseconds = 0;
        int exitCode = -1;
        State state;
    };

    // A few children at a time, each run in its own copy of the project.
    void RunChildren(std::vector<Run> &runs, const QString &file)
    {
        const size_t parallel = static_cast<size_t>(std::clamp(QThread::idealThreadCount(), 2, 4));
        size_t next = 0;
        for (bool running = true; running;) {
            running = false;
            size_t busy = 0;
            for (Run &run : runs) {
                if (run.process && !run.done && Poll(run))
                    ++busy;
            }
            for (; busy < parallel && next < runs.size(); ++busy, ++next)
                Start(runs[next], next, file);
            for (const Run &run : runs)
                running = running || (run.process && !run.done);
            if (running)
                usleep(200);
        }
    }

    QProcessEnvironment Environment(const Run &run, const char *mode) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kBaseVariable, run.base);
        env.insert(kModeVariable, QString::fromLatin1(mode));
        env.insert(kDatabasePasswordVariable, CDatabasePassword::Get());
        env.insert(kStateFileVariable, QDir(run.base).filePath("state.txt"));
        return env;
    }

    void Start(Run &run, size_t index, const QString &file)
    {
        run.base = m_dir.filePath(QStringLiteral("run%1").arg(index));
        const QString folder = QDir(run.base).filePath("Elm");
        QDir(folder).removeRecursively();
        CopyFolder(m_pristine.path(), folder);
        QProcessEnvironment env = Environment(run, "import");
        env.insert(kFileVariable, file);
        env.insert(kKillStepVariable, run.killStep);
        env.insert(kStepsFileVariable, QDir(run.base).filePath("steps.txt"));
        run.process = std::make_unique<QProcess>();
        run.process->setProcessEnvironment(env);
        run.process->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ImportKillTest.Child"});
        EXPECT_TRUE(run.process->waitForStarted());
    }

    // FALSE once the run and its check have ended.
    bool Poll(Run &run)
    {
        QProcess &process = *run.process;
        process.waitForFinished(0);
        if (process.state() == QProcess::NotRunning) {
            if (run.checking) {
                run.state = State::FromText(QString::fromUtf8(FileBytes(QDir(run.base).filePath("state.txt"))));
                run.done = true;
                return false;
            }
            if (run.importing.isValid() && run.importMicroseconds == 0)
                run.importMicroseconds = run.importing.nsecsElapsed() / 1000;
            run.output += process.readAll();
            run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
            // The next open of the project, in a child of its own.
            run.checking = true;
            run.process = std::make_unique<QProcess>();
            run.process->setProcessEnvironment(Environment(run, "open"));
            run.process->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ImportKillTest.Child"});
            EXPECT_TRUE(run.process->waitForStarted());
            return true;
        }
        if (run.checking)
            return true;
        if (!run.importing.isValid()) {
            process.waitForReadyRead(0);
            run.output += process.readAllStandardOutput();
            if (run.output.contains("importing\n"))
                run.importing.start();
        } else if (!run.killed && run.killAfterMicroseconds >= 0
                   && run.importing.nsecsElapsed() / 1000 >= run.killAfterMicroseconds) {
            process.kill();
            run.killed = true;
        }
        return true;
    }

    QTemporaryDir m_pristine;
};

// The children's part; skipped when the test binary runs on its own.
TEST_F(ImportKillTest, Child)
{
    if (qEnvironmentVariableIsEmpty(kBaseVariable))
        GTEST_SKIP() << "runs only as a child of ImportKilledAtAnyMomentOpensNoneOrAllOfIt";
    m_app.m_strBaseDirectory = qEnvironmentVariable(kBaseVariable);
    CDatabasePassword::Set(qEnvironmentVariable(kDatabasePasswordVariable));
    if (qEnvironmentVariable(kModeVariable) == QLatin1String("open")) {
        QFile out(qEnvironmentVariable(kStateFileVariable));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(OpenedState().ToText().toUtf8());
        return;
    }
    ASSERT_TRUE(Reopen("Elm", kPassword));

    const QString killStep = qEnvironmentVariable(kKillStepVariable);
    QFile steps(qEnvironmentVariable(kStepsFileVariable));
    ASSERT_TRUE(steps.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const auto step = [&](const QString &name) {
        steps.write(name.toUtf8() + '\n');
        steps.flush();
        if (name == killStep)
            ::kill(::getpid(), SIGKILL);
    };
    m_doc.SetSaveStepHook(step);
    ScriptedImportPages pages;
    pages.names = CImportPages::kFileNames;
    pages.year = kYear;
    pages.onRow = [&](int done) {
        if (kRowSteps.contains(done))
            step(QStringLiteral("row %1").arg(done));
    };
    fputs("importing\n", stdout);
    fflush(stdout);
    ASSERT_TRUE(RunImport(m_doc, qEnvironmentVariable(kFileVariable), 1, 5, pages)) << pages.errors.join('|').toStdString();
}

TEST_F(ImportKillTest, ImportKilledAtAnyMomentOpensNoneOrAllOfIt)
{
    PrepareElm();
    CopyFolder(Folder(), m_pristine.path());
    const QSet<QString> files = FolderNames();
    const State none = OpenedState();
    ASSERT_EQ(none.students, 0);
    const QString mainBase = m_app.m_strBaseDirectory;
    const QString file = WriteImportFile();

    // An import that runs to its end gives all of it and names its steps.
    std::vector<Run> whole(1);
    RunChildren(whole, file);
    ASSERT_EQ(whole[0].exitCode, 0) << whole[0].output.toStdString();
    m_app.m_strBaseDirectory = whole[0].base;
    const QStringList steps =
        QString::fromUtf8(FileBytes(QDir(whole[0].base).filePath("steps.txt"))).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(FolderNames(), files);
    const State all = whole[0].state;
    ASSERT_EQ(all.students, kStudents);
    ASSERT_EQ(all.annualRows, kStudents);
    ASSERT_EQ(all.genderName, QStringLiteral("GENDER"));
    ASSERT_EQ(all.genderCategories, none.genderCategories + 2);
    ASSERT_TRUE(all.codesNamed);
    ASSERT_TRUE(all.attendanceUsed);
    const int committed = static_cast<int>(steps.indexOf("committed"));
    ASSERT_GE(committed, 3) << steps.join(' ').toStdString();

    // Every step, then 50 random moments of the import (the child's start-up is not part of it).
    std::vector<Run> runs(static_cast<size_t>(steps.size()) + 50);
    for (int i = 0; i < steps.size(); ++i)
        runs[static_cast<size_t>(i)].killStep = steps[i];
    QRandomGenerator random(37);
    const int window = static_cast<int>(std::clamp<qint64>(whole[0].importMicroseconds, 1000, 10000000));
    for (size_t i = static_cast<size_t>(steps.size()); i < runs.size(); ++i)
        runs[i].killAfterMicroseconds = static_cast<int>(random.bounded(window));
    RunChildren(runs, file);

    // Up to the commit none of it, from it on all of it; never students without their names.
    int killedBefore = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run &run = runs[i];
        SCOPED_TRACE(run.killStep.isEmpty()
                         ? QStringLiteral("killed %1 us into the import").arg(run.killAfterMicroseconds).toStdString()
                         : "killed at " + run.killStep.toStdString());
        const State &state = run.state;
        EXPECT_TRUE(state == none || state == all) << state.ToText().toStdString();
        if (!run.killStep.isEmpty()) {
            EXPECT_EQ(state.students, static_cast<int>(i) < committed ? 0 : kStudents);
        }
        if (run.killStep.isEmpty() && state.students == 0)
            ++killedBefore;
        m_app.m_strBaseDirectory = run.base;
        EXPECT_EQ(FolderNames(), files);
    }
    // Random moments fell inside the load, not only after it.
    EXPECT_GT(killedBefore, 0);
    m_app.m_strBaseDirectory = mainBase;
}
