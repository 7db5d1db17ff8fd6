// Two copies of JOV doing Save As at the same time in one base directory, each with a project
// of its own open: each gives a whole copy of its own project or fails alone, and both
// projects they had open stay as they were on disk.
//
// Each copy is a child process: this test binary again, running only the Child test, which
// opens its project, changes it without saving, says it is ready and saves as once the parent
// says go. The parent tells the second child some milliseconds after the first.

#include "LifecycleFixture.h"

#include "platform/base/ProjectLock.h"
#include "support/KilledRuns.h"

#include <QThread>

#include <iostream>
#include <string>

namespace {

const char *kBaseVariable = "JOV_SAVEAS_CHILD_BASE";
const char *kProjectVariable = "JOV_SAVEAS_CHILD_PROJECT";
const char *kTargetVariable = "JOV_SAVEAS_CHILD_TARGET";
const char *kYearVariable = "JOV_SAVEAS_CHILD_YEAR";
const char *kDatabasePasswordVariable = "JOV_SAVEAS_CHILD_DB_PASSWORD";
const QByteArray kReady = "saveas ready\n";
const QByteArray kResult = "saveas result ";

QString Students(const QString &database)
{
    return QString::fromStdString(PlainRows(database, "SELECT [Student ID] FROM [StudentBackground] ORDER BY 1"));
}

// A project's files as they lie on disk; its lock and error log are not part of it.
std::map<std::string, std::string> ProjectDigests(const QString &folder)
{
    std::map<std::string, std::string> files = FolderDigests(folder);
    files.erase(CProjectLock::kFileName.toStdString());
    return files;
}

// What one child did.
struct SaveAsChild
{
    SaveAsChild(QString source, QString name, int changedYear, QString ids)
        : project(std::move(source)), target(std::move(name)), year(changedYear), students(std::move(ids))
    {}

    QString project;
    QString target;
    int year = 0;
    QString students;
    std::unique_ptr<QProcess> process;
    QByteArray output;
    // From its result line.
    bool saved = false;
    QString title;
    bool modified = false;
    int openYear = 0;
    QStringList messages;
};

struct RaceCase
{
    int offsetMilliseconds;
    bool sameTarget; // both save as "Oak"
};

} // namespace

class SaveAsRaceTest : public LifecycleTest
{
protected:
    // Elm and Ash, each with students and a note of its own, closed, in the folder pristine.
    void PrepareProjects(const QString &pristine)
    {
        OpenElm();
        for (const char *id : {"E1", "E2"})
            m_doc.GetDatabase()->Execute(
                QStringLiteral("INSERT INTO [StudentBackground] ([Student ID]) VALUES ('%1')").arg(QLatin1String(id)));
        WriteNote("Elm", "Elm's note");
        m_prompts.passwords = {kPassword};
        ASSERT_TRUE(m_doc.SaveProjectAs("Ash"));
        m_doc.GetDatabase()->Execute("DELETE FROM [StudentBackground]");
        m_doc.GetDatabase()->Execute("INSERT INTO [StudentBackground] ([Student ID]) VALUES ('A1')");
        WriteNote("Ash", "Ash's note");
        m_doc.CloseProject();
        for (const char *project : {"Elm", "Ash"})
            CopyFolder(File(project, ""), QDir(pristine).filePath(project));
    }

    void WriteNote(const QString &project, const QByteArray &text)
    {
        QFile note(File(project, "notes.txt"));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write(text);
    }

    void Start(SaveAsChild &child, const QString &base, const QString &temp)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kBaseVariable, base);
        env.insert(kProjectVariable, child.project);
        env.insert(kTargetVariable, child.target);
        env.insert(kYearVariable, QString::number(child.year));
        env.insert(kDatabasePasswordVariable, CDatabasePassword::Get());
        // What the child makes for itself goes where the parent removes it.
        env.insert("TMPDIR", temp);
        child.process = StartTestChild(env, QStringLiteral("SaveAsRaceTest.Child"));
    }

    static bool WaitFor(SaveAsChild &child, const QByteArray &text)
    {
        QElapsedTimer timer;
        timer.start();
        while (!child.output.contains(text) && timer.elapsed() < 120000) {
            if (child.process->state() == QProcess::NotRunning)
                break;
            child.process->waitForReadyRead(100);
            child.output += child.process->readAllStandardOutput();
        }
        child.output += child.process->readAllStandardOutput();
        return child.output.contains(text);
    }

    static void Finish(SaveAsChild &child)
    {
        EXPECT_TRUE(child.process->waitForFinished(120000));
        child.output += child.process->readAll();
        EXPECT_EQ(child.process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.process->exitCode(), 0) << child.output.toStdString();
        const qsizetype at = child.output.indexOf(kResult);
        ASSERT_GE(at, 0) << child.output.toStdString();
        const qsizetype end = child.output.indexOf('\n', at);
        const QStringList fields =
            QString::fromUtf8(child.output.mid(at + kResult.size(), end - at - kResult.size())).split('|');
        ASSERT_EQ(fields.size(), 5) << child.output.toStdString();
        child.saved = fields[0] == "saved";
        child.title = fields[1];
        child.modified = fields[2] == "1";
        child.openYear = fields[3].toInt();
        child.messages = fields[4].split(';', Qt::SkipEmptyParts);
    }

    // The copy holds every file of the project it came from, under the new name, with the
    // content of that project and the unsaved changes of its child; it opens with the password.
    void ExpectWholeCopy(const QString &base, const SaveAsChild &child)
    {
        SCOPED_TRACE("copy " + child.target.toStdString() + " of " + child.project.toStdString());
        const QDir source(QDir(base).filePath(child.project));
        const QDir copy(QDir(base).filePath(child.target));
        QStringList expected;
        for (const auto &[name, digest] : ProjectDigests(source.path())) {
            QString file = QString::fromStdString(name);
            if (file.startsWith(child.project))
                file = child.target + file.mid(child.project.size());
            expected << file;
        }
        QStringList names;
        for (const auto &[name, digest] : ProjectDigests(copy.path()))
            names << QString::fromStdString(name);
        expected.sort();
        EXPECT_EQ(names.join(' '), expected.join(' '));
        EXPECT_EQ(FileBytes(copy.filePath("notes.txt")), FileBytes(source.filePath("notes.txt")));
        for (const QString &database :
             {child.target + ".mdb", QStringLiteral("Reports.MDB"), QStringLiteral("Config.MDB")})
            EXPECT_EQ(PlainRows(copy.filePath(database), "PRAGMA integrity_check"), "ok") << database.toStdString();
        EXPECT_EQ(Students(copy.filePath(child.target + ".mdb")), child.students);
        EXPECT_EQ(PlainRows(copy.filePath("Reports.MDB"), "SELECT COUNT(*) FROM sqlite_master"),
                  PlainRows(source.filePath("Reports.MDB"), "SELECT COUNT(*) FROM sqlite_master"));

        m_app.m_strBaseDirectory = base;
        ASSERT_TRUE(Reopen(child.target, kPassword)) << m_messages.join('|').toStdString();
        EXPECT_EQ(m_doc.m_preferences.m_nYear, child.year);
        EXPECT_EQ(m_doc.GetTitle(), child.target);
        m_doc.CloseProject();
    }

    void Race(const QString &pristine, const QString &base, const RaceCase &race)
    {
        for (const char *project : {"Elm", "Ash"})
            CopyFolder(QDir(pristine).filePath(project), QDir(base).filePath(project));
        const QString temp = base + "-tmp";
        ASSERT_TRUE(QDir().mkpath(temp));
        SaveAsChild first("Elm", "Oak", 1987, "E1,E2");
        SaveAsChild second("Ash", race.sameTarget ? "Oak" : "Pine", 1988, "A1");
        Start(first, base, temp);
        Start(second, base, temp);
        ASSERT_TRUE(WaitFor(first, kReady)) << first.output.toStdString();
        ASSERT_TRUE(WaitFor(second, kReady)) << second.output.toStdString();
        const auto elmBefore = ProjectDigests(QDir(base).filePath("Elm"));
        const auto ashBefore = ProjectDigests(QDir(base).filePath("Ash"));

        first.process->write("go\n");
        first.process->waitForBytesWritten();
        if (race.offsetMilliseconds > 0)
            QThread::msleep(static_cast<unsigned long>(race.offsetMilliseconds));
        second.process->write("go\n");
        second.process->waitForBytesWritten();
        Finish(first);
        Finish(second);
        if (HasFatalFailure())
            return;

        for (const SaveAsChild *child : {&first, &second}) {
            SCOPED_TRACE(child->project.toStdString() + " as " + child->target.toStdString());
            if (child->saved) {
                EXPECT_EQ(child->title, child->target);
                EXPECT_EQ(child->openYear, child->year);
                ExpectWholeCopy(base, *child);
            } else {
                // Failed alone: its own project still open, with its unsaved changes.
                EXPECT_FALSE(child->messages.isEmpty());
                EXPECT_EQ(child->title, child->project);
                EXPECT_TRUE(child->modified);
                EXPECT_EQ(child->openYear, child->year);
            }
        }
        if (race.sameTarget) {
            // The name goes to one of them; the other is told and keeps its project.
            EXPECT_NE(first.saved, second.saved);
        } else {
            EXPECT_TRUE(first.saved) << first.messages.join('|').toStdString();
            EXPECT_TRUE(second.saved) << second.messages.join('|').toStdString();
        }
        EXPECT_EQ(ProjectDigests(QDir(base).filePath("Elm")), elmBefore);
        EXPECT_EQ(ProjectDigests(QDir(base).filePath("Ash")), ashBefore);
        EXPECT_EQ(QDir(base).entryList({"_Temp_*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    }
};

// The child's part; skipped when the test binary runs on its own.
TEST_F(SaveAsRaceTest, Child)
{
    if (qEnvironmentVariableIsEmpty(kBaseVariable))
        GTEST_SKIP() << "runs only as a child of TwoSaveAsAtOnceEachGiveAWholeCopyOrFailAlone";
    m_app.m_strBaseDirectory = qEnvironmentVariable(kBaseVariable);
    CDatabasePassword::Set(qEnvironmentVariable(kDatabasePasswordVariable));
    ASSERT_TRUE(Reopen(qEnvironmentVariable(kProjectVariable), kPassword));
    m_doc.m_preferences.m_nYear = qEnvironmentVariableIntValue(kYearVariable);
    m_doc.SetModifiedFlag();
    m_messages.clear();
    std::cout << kReady.constData() << std::flush;

    std::string go;
    std::getline(std::cin, go);
    // The copy opens with the project's password, asked again.
    m_prompts.passwords = {kPassword};
    const BOOL saved = m_doc.SaveProjectAs(qEnvironmentVariable(kTargetVariable));
    std::cout << kResult.constData()
              << QStringLiteral("%1|%2|%3|%4|%5\n")
                     .arg(QLatin1String(saved ? "saved" : "failed"), m_doc.GetTitle())
                     .arg(m_doc.IsModified() ? 1 : 0)
                     .arg(m_doc.m_preferences.m_nYear)
                     .arg(m_messages.join(';').replace('\n', ' ').replace('|', ' '))
                     .toStdString()
              << std::flush;
    m_doc.CloseProject();
}

TEST_F(SaveAsRaceTest, TwoSaveAsAtOnceEachGiveAWholeCopyOrFailAlone)
{
    const QString pristine = m_dir.filePath("pristine");
    PrepareProjects(pristine);
    if (HasFatalFailure())
        return;
    const std::vector<RaceCase> races = {{0, false},    {100, false}, {300, false}, {500, false},
                                         {1000, false}, {0, true},    {100, true}};
    for (size_t i = 0; i < races.size(); ++i) {
        SCOPED_TRACE("second Save As " + std::to_string(races[i].offsetMilliseconds) + " ms after the first" +
                     (races[i].sameTarget ? ", both as Oak" : ""));
        Race(pristine, m_dir.filePath(QStringLiteral("race%1").arg(i)), races[i]);
    }
}
