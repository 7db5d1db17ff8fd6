// The README's two commands, run from a copy of scripts/ on a stand-in machine that has no
// package installed: apt-get, sudo, cmake and ctest are stubs on PATH that note what they were
// asked, so the test sees what each command would install without installing anything. The
// cmake stub configures the real source tree with the real cmake and, asked to build, notes the
// build folder's targets instead: the test sees what each command would build, in seconds.
#include "scripts/ScriptStand.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class SetupCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        const QDir root(m_root.path());
        ASSERT_TRUE(ScriptStand::CopyScripts(root));
        ASSERT_TRUE(root.mkpath(QStringLiteral("stubs")));
        // Nothing is installed; what apt-get is asked goes to the log.
        Stub(QStringLiteral("dpkg-query"), QStringLiteral("exit 1"));
        Stub(QStringLiteral("apt-get"), QStringLiteral("echo \"$*\" >>\"$JOV_STUB_LOG\""));
        Stub(QStringLiteral("sudo"), QStringLiteral("exec \"$@\""));
        Stub(QStringLiteral("cmake"), QStringLiteral("if [ \"$1\" = --build ]; then\n"
                                                     "  exec ninja -C \"$2\" -t targets all >\"$JOV_STUB_TARGETS\"\n"
                                                     "fi\n"
                                                     "for a; do\n"
                                                     "  shift\n"
                                                     "  [ -n \"$after_s\" ] && a=$JOV_STUB_SOURCE\n"
                                                     "  after_s=; [ \"$a\" = -S ] && after_s=1\n"
                                                     "  set -- \"$@\" \"$a\"\n"
                                                     "done\n"
                                                     "exec \"$JOV_REAL_CMAKE\" \"$@\""));
        Stub(QStringLiteral("ctest"), QStringLiteral("exit 0"));
    }

    void Stub(const QString &name, const QString &body)
    {
        ASSERT_TRUE(ScriptStand::WriteStub(QDir(m_root.path()).filePath(QStringLiteral("stubs/") + name), body));
    }

    struct Run
    {
        int exitCode = -1;
        bool crashed = false;
        QString errors;
        QSet<QString> installed;
        QSet<QString> built; // the outputs of the build folder's targets, as ninja names them
    };

    Run Start(const QString &script, const QStringList &display)
    {
        const QDir root(m_root.path());
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), root.filePath(QStringLiteral("stubs")) + QStringLiteral(":/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), m_root.path());
        env.insert(QStringLiteral("TMPDIR"), m_root.path());
        env.insert(QStringLiteral("JOV_STUB_LOG"), root.filePath(QStringLiteral("apt.log")));
        env.insert(QStringLiteral("JOV_STUB_TARGETS"), root.filePath(QStringLiteral("targets.txt")));
        env.insert(QStringLiteral("JOV_STUB_SOURCE"), QStringLiteral(JOV_SOURCE_DIR));
        env.insert(QStringLiteral("JOV_REAL_CMAKE"), m_cmake);
        for (const QString &setting : display)
            env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_root.path());
        process.start(QStringLiteral("bash"), {root.filePath(QStringLiteral("scripts/") + script)});
        Run run;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
        }
        run.crashed = process.exitStatus() != QProcess::NormalExit;
        run.exitCode = process.exitCode();
        run.errors = QString::fromUtf8(process.readAllStandardError());
        QFile targets(env.value(QStringLiteral("JOV_STUB_TARGETS")));
        if (targets.open(QIODevice::ReadOnly))
            for (const QString &line : QString::fromUtf8(targets.readAll()).split(QLatin1Char('\n')))
                if (line.contains(QLatin1String(": ")))
                    run.built.insert(line.section(QLatin1String(": "), 0, 0));
        QFile log(env.value(QStringLiteral("JOV_STUB_LOG")));
        if (log.open(QIODevice::ReadOnly))
            for (const QString &line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
                QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (words.value(0) != QLatin1String("install"))
                    continue;
                for (const QString &word : words.mid(1))
                    if (!word.startsWith(QLatin1Char('-')))
                        run.installed.insert(word);
            }
        return run;
    }

    QTemporaryDir m_root;
    const QString m_cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
};

const QStringList kForTestsOnly = {
    QStringLiteral("cups"),         QStringLiteral("cups-bsd"),      QStringLiteral("pspp"),
    QStringLiteral("imagemagick"),  QStringLiteral("poppler-utils"), QStringLiteral("sqlite3"),
    QStringLiteral("libgtest-dev"), QStringLiteral("libgmock-dev"),  QStringLiteral("libbenchmark-dev")};
const QStringList kForTheProgram = {QStringLiteral("g++"), QStringLiteral("qt6-base-dev"),
                                    QStringLiteral("libsqlite3-dev"), QStringLiteral("libcups2-dev"),
                                    QStringLiteral("libqt6svg6")};
// What a school installs, the template databases among them.
const QStringList kPrograms = {
    QStringLiteral("bin/JOV"),         QStringLiteral("bin/JOVPrintMan"),      QStringLiteral("bin/JOVPrintPreview"),
    QStringLiteral("bin/JOVDBUpdate"), QStringLiteral("lib/libSetupCheck.so"), QStringLiteral("bin/Bin/JOV.mdb")};
// Built for the tests alone: the test and benchmark programs and the user guide's pictures, which
// the tests draw.
const QStringList kTestsBuilt = {QStringLiteral("bin/test_scripts"), QStringLiteral("bin/test_program"),
                                 QStringLiteral("bin/bench_query"), QStringLiteral("help/pictures/drawn.stamp")};

bool ForTestsOnly(const QString &output)
{
    return output.startsWith(QLatin1String("bin/test_")) || output.startsWith(QLatin1String("bin/bench_")) ||
           output.startsWith(QLatin1String("help/pictures/"));
}

TEST_F(SetupCommandsTest, WithoutADisplayTheRunCommandSaysSoInOneLineBeforeItInstallsAnything)
{
    const Run run = Start(QStringLiteral("run.sh"), {});
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.trimmed().count(QLatin1Char('\n')), 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QLatin1String("needs a desktop session (a display)"))) << run.errors.toStdString();
    EXPECT_TRUE(run.installed.isEmpty());
}

// In one build folder, as a user would run them: the run command after the test command builds
// the programs alone again.
TEST_F(SetupCommandsTest, EachCommandInstallsAndBuildsWhatItNeeds)
{
    struct Case
    {
        const char *script;
        QStringList display;
        bool forTheTests;
        int exitCode; // the stubs build nothing: no program to start, no test that fails
    };
    const Case cases[] = {
        {"run.sh", {QStringLiteral("DISPLAY=:0")}, false, 1},
        {"run.sh", {QStringLiteral("WAYLAND_DISPLAY=wayland-0")}, false, 1},
        {"test.sh", {}, true, 0},
        {"run.sh", {QStringLiteral("DISPLAY=:0")}, false, 1},
    };
    ASSERT_FALSE(m_cmake.isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        for (const char *note : {"apt.log", "targets.txt"})
            QFile::remove(QDir(m_root.path()).filePath(QLatin1String(note)));
        const Run run = Start(QLatin1String(c.script), c.display);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        for (const QString &package : kForTheProgram)
            EXPECT_TRUE(run.installed.contains(package)) << package.toStdString();
        for (const QString &package : kForTestsOnly)
            EXPECT_EQ(run.installed.contains(package), c.forTheTests) << package.toStdString();
        for (const QString &output : kPrograms)
            EXPECT_TRUE(run.built.contains(output)) << output.toStdString();
        for (const QString &output : kTestsBuilt)
            EXPECT_EQ(run.built.contains(output), c.forTheTests) << output.toStdString();
        QStringList forTests;
        for (const QString &output : run.built)
            if (ForTestsOnly(output))
                forTests << output;
        EXPECT_EQ(forTests.isEmpty(), !c.forTheTests) << forTests.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
