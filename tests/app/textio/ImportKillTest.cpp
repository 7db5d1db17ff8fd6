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
#include "support/KilledRuns.h"

#include <QSet>

#include <algorithm>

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

    // 20 000 students with two Gender codes the dictionary does not have yet.
    QString WriteImportFile() const
    {
        QByteArray text = "Student ID,Last Name,GENDER,Attendance\r\n";
        for (int i = 1; i <= kStudents; ++i)
            text += "ID" + QByteArray::number(i) + ",Name" + QByteArray::number(i) + "," + (i % 2 ? "F" : "M") + "," +
                    QByteArray::number(i % 200) + "\r\n";
        const QString path = m_dir.filePath(QStringLiteral("students.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // One import of a child, cut at a named step, killed some microseconds after it began, or
    // (neither) run to its end; then the project opened by another child.
    struct Run : KilledRun
    {
        bool checking = false;
        State state;
    };

    // A few children at a time, each run in its own copy of the project.
    void RunChildren(std::vector<Run> &runs, const QString &file)
    {
        RunKilledChildren(
            runs, [&](Run &run, size_t index) { Start(run, index, file); }, Ended);
    }

    static QProcessEnvironment Environment(const Run &run, const char *mode)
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
        run.base = CopyElmForRun(m_pristine.path(), index);
        QProcessEnvironment env = Environment(run, "import");
        env.insert(kFileVariable, file);
        StartWork(run, env, QStringLiteral("ImportKillTest.Child"));
    }

    // Told when a child of the run has ended: after the import, starts the check; FALSE once
    // the check has ended too.
    static bool Ended(Run &run)
    {
        if (run.checking) {
            run.state = State::FromText(QString::fromUtf8(FileBytes(QDir(run.base).filePath("state.txt"))));
            return false;
        }
        // The next open of the project, in a child of its own.
        run.checking = true;
        run.process = StartTestChild(Environment(run, "open"), QStringLiteral("ImportKillTest.Child"));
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

    WorkSteps steps;
    ASSERT_TRUE(steps.IsOpen());
    const auto step = [&](const QString &name) { steps.Reached(name); };
    m_doc.SetSaveStepHook(step);
    ScriptedImportPages pages;
    pages.names = CImportPages::kFileNames;
    pages.year = kYear;
    pages.onRow = [&](int done) {
        if (kRowSteps.contains(done))
            step(QStringLiteral("row %1").arg(done));
    };
    TellWorkBegins();
    ASSERT_TRUE(RunImport(m_doc, qEnvironmentVariable(kFileVariable), 1, 5, pages))
        << pages.errors.join('|').toStdString();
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
    const QStringList steps = whole[0].Steps();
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
    const int window = static_cast<int>(std::clamp<qint64>(whole[0].workMicroseconds, 1000, 10000000));
    std::vector<Run> runs = KilledRuns<Run>(steps, 50, 37, window);
    RunChildren(runs, file);

    // Up to the commit none of it, from it on all of it; never students without their names.
    int killedBefore = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run &run = runs[i];
        SCOPED_TRACE(run.Trace("import"));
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
