// The template generator: output replaced on every run, nothing left behind by a failed one.

#include "RawDatabase.h"

#include "platform/dao/DaoDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A path given at compile time wins. Without one, "../MakeTemplates" is resolved from the Bin
// folder, which gives its sibling.
QString ToolPath()
{
#ifdef JOV_MAKE_TEMPLATES
    return QStringLiteral(JOV_MAKE_TEMPLATES);
#else
    // The tool is built beside the Bin folder it fills.
    return QDir(QStringLiteral(JOV_BIN_DIR)).filePath("../MakeTemplates");
#endif
}

// Each test gets a fresh fixture and so a folder of its own. SetUp makes only "templates" in it;
// the "Bin" folder beside it has to come from the tool's own run.
class MakeTemplatesRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("templates"));
        // The three schemas are the smallest that still show a result: a row to read back from
        // JOV.mdb, a version row for Config.MDB and a bare table for Reports.MDB.
        WriteSchema("JOV.sql", "CREATE TABLE [First] ([A] LONG);\nINSERT INTO [First] VALUES (1);\n");
        WriteSchema("Config.sql", "CREATE TABLE [_VERSION] ([_DB_VERSION] SHORT, [_DB_SAVE] SHORT);\n"
                                  "INSERT INTO [_VERSION] VALUES (8, 0);\n");
        WriteSchema("Reports.sql", "CREATE TABLE [R] ([A] LONG);\n");
    }

    void WriteSchema(const QString &name, const QByteArray &sql)
    {
        QFile file(QDir(m_dir.path()).filePath("templates/" + name));
        // A failed assertion leaves only this helper, not the test that called it. The file is
        // closed when the helper returns, so its text is on disk before the tool is started.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(sql);
    }

    QString Output(const QString &name) const { return QDir(m_dir.path()).filePath("Bin/" + name); }

    // Exit code of the tool; its error output is kept in m_errors.
    int Run()
    {
        QProcess tool;
        tool.start(ToolPath(), {QDir(m_dir.path()).filePath("templates"), QDir(m_dir.path()).filePath("Bin")});
        // The timeout reports a failure by itself, because the tests that expect a faulty run
        // accept any nonzero result and would take the -1 for one.
        if (!tool.waitForFinished(60000)) {
            ADD_FAILURE() << "MakeTemplates did not run: " << tool.errorString().toStdString();
            return -1;
        }
        m_errors = QString::fromLocal8Bit(tool.readAllStandardError());
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    // QDir sorts by name without regard to case by default, so the expected lists can be written
    // in a fixed order. A folder that does not exist gives an empty list.
    QStringList BinFiles() const { return QDir(QDir(m_dir.path()).filePath("Bin")).entryList(QDir::Files); }

    QTemporaryDir m_dir;
    QString m_errors;
};

TEST_F(MakeTemplatesRun, MakesEveryDatabaseAndStampsItsVersion)
{
    ASSERT_EQ(Run(), 0) << m_errors.toStdString();
    EXPECT_EQ(BinFiles(), (QStringList{"Config.MDB", "JOV.mdb", "Reports.MDB"}));
    EXPECT_EQ(RawDatabase(Output("JOV.mdb")).Scalar("SELECT [A] FROM [First]"), 1);

    CDaoDatabase config;
    config.Open(Output("Config.MDB"), FALSE, TRUE);
    EXPECT_EQ(config.GetProperty("dbVersion"), "8");
}

TEST_F(MakeTemplatesRun, ARerunReplacesTheExistingOutput)
{
    ASSERT_EQ(Run(), 0) << m_errors.toStdString();
    // The new schema names a different table, so a run that added to the old file instead of
    // replacing it would leave [First] behind.
    WriteSchema("JOV.sql", "CREATE TABLE [Second] ([B] LONG);\n");
    ASSERT_EQ(Run(), 0) << m_errors.toStdString();

    EXPECT_TRUE(RawDatabase(Output("JOV.mdb")).Tables().contains("Second"));
    EXPECT_FALSE(RawDatabase(Output("JOV.mdb")).Tables().contains("First"));
}

TEST_F(MakeTemplatesRun, AFaultySchemaKeepsThePreviousOutputAndLeavesNothingBehind)
{
    struct Case
    {
        const char *schema;
        const char *message; // what the error output must name
    };
    const Case cases[] = {
        {"-- a schema with a fault\nCREATE TABLE [Second] ([B] LONG);\nINSERT INTO [Missing] VALUES (1);\n",
         "JOV.sql:3"},
        {"CREATE TABLE [Second] ([B] LONG);\nCREATE TABLE [Second] ([C] LONG);\n", "JOV.sql:2"},
        {"CREATE TABLE [Second] ([B] LONG);\nCREATE VIEW [Broken] AS SELECT [C] FROM [Second];\n", "Broken"},
    };
    // This good run supplies the [First] table that each case must find again. The cases share the
    // folder, so each one also relies on the one before it having left the output alone.
    ASSERT_EQ(Run(), 0) << m_errors.toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.schema);
        WriteSchema("JOV.sql", c.schema);

        EXPECT_NE(Run(), 0);
        EXPECT_TRUE(m_errors.contains("JOV.mdb")) << m_errors.toStdString();
        EXPECT_TRUE(m_errors.contains(c.message)) << m_errors.toStdString();
        const QStringList tables = RawDatabase(Output("JOV.mdb")).Tables();
        EXPECT_TRUE(tables.contains("First"));
        // In each case [Second] is created before the fault is met, so its absence shows that a
        // half-built database did not reach the output.
        EXPECT_FALSE(tables.contains("Second"));
        EXPECT_EQ(BinFiles(), (QStringList{"Config.MDB", "JOV.mdb", "Reports.MDB"}));
    }
}

TEST_F(MakeTemplatesRun, AMissingSchemaFailsWithoutStoppingTheOthers)
{
    ASSERT_TRUE(QFile::remove(QDir(m_dir.path()).filePath("templates/Reports.sql")));

    EXPECT_NE(Run(), 0);
    EXPECT_TRUE(m_errors.contains("Reports.MDB")) << m_errors.toStdString();
    // No earlier run filled the folder here, so the two files listed were made by the same run
    // that failed on the third.
    EXPECT_EQ(BinFiles(), (QStringList{"Config.MDB", "JOV.mdb"}));
}

} // namespace
