// The README's two commands, run from a copy of scripts/ on a stand-in machine that has no
// package installed: apt-get, sudo, cmake and ctest are stubs on PATH that note what they were
// asked, so the test sees what each command would install without installing anything.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {

class SetupCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        const QDir root(m_root.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("scripts")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("stubs")));
        const QDir scripts(QStringLiteral(JOV_SOURCE_DIR "/scripts"));
        for (const QString &name : scripts.entryList({QStringLiteral("*.sh")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(scripts.filePath(name), root.filePath(QStringLiteral("scripts/") + name)));
        // Nothing is installed; what apt-get is asked goes to the log.
        Stub(QStringLiteral("dpkg-query"), QStringLiteral("exit 1"));
        Stub(QStringLiteral("apt-get"), QStringLiteral("echo \"$*\" >>\"$JOV_STUB_LOG\""));
        Stub(QStringLiteral("sudo"), QStringLiteral("exec \"$@\""));
        Stub(QStringLiteral("cmake"),
             QStringLiteral("while [ $# -gt 0 ]; do [ \"$1\" = -B ] && mkdir -p \"$2\"; shift; done"));
        Stub(QStringLiteral("ctest"), QStringLiteral("exit 0"));
    }

    void Stub(const QString &name, const QString &body)
    {
        QFile file(QDir(m_root.path()).filePath(QStringLiteral("stubs/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    struct Run
    {
        int exitCode = -1;
        bool crashed = false;
        QString errors;
        QSet<QString> installed;
    };

    Run Start(const QString &script, const QStringList &display)
    {
        const QDir root(m_root.path());
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), root.filePath(QStringLiteral("stubs")) + QStringLiteral(":/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), m_root.path());
        env.insert(QStringLiteral("TMPDIR"), m_root.path());
        env.insert(QStringLiteral("JOV_STUB_LOG"), root.filePath(QStringLiteral("apt.log")));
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
};

const QStringList kForTestsOnly = {QStringLiteral("cups"),          QStringLiteral("cups-bsd"),
                                   QStringLiteral("pspp"),          QStringLiteral("imagemagick"),
                                   QStringLiteral("poppler-utils"), QStringLiteral("sqlite3")};
const QStringList kForTheProgram = {QStringLiteral("g++"), QStringLiteral("qt6-base-dev"),
                                    QStringLiteral("libsqlite3-dev"), QStringLiteral("libcups2-dev"),
                                    QStringLiteral("libqt6svg6")};

TEST_F(SetupCommandsTest, WithoutADisplayTheRunCommandSaysSoInOneLineBeforeItInstallsAnything)
{
    const Run run = Start(QStringLiteral("run.sh"), {});
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors.trimmed().count(QLatin1Char('\n')), 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QLatin1String("needs a desktop session (a display)"))) << run.errors.toStdString();
    EXPECT_TRUE(run.installed.isEmpty());
}

TEST_F(SetupCommandsTest, EachCommandInstallsWhatItNeeds)
{
    struct Case
    {
        const char *script;
        QStringList display;
        bool withTestPackages;
        int exitCode; // the stubs build nothing: no program to start, no test that fails
    };
    const Case cases[] = {
        {"run.sh", {QStringLiteral("DISPLAY=:0")}, false, 1},
        {"run.sh", {QStringLiteral("WAYLAND_DISPLAY=wayland-0")}, false, 1},
        {"test.sh", {}, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        QFile::remove(QDir(m_root.path()).filePath(QStringLiteral("apt.log")));
        const Run run = Start(QLatin1String(c.script), c.display);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        for (const QString &package : kForTheProgram)
            EXPECT_TRUE(run.installed.contains(package)) << package.toStdString();
        for (const QString &package : kForTestsOnly)
            EXPECT_EQ(run.installed.contains(package), c.withTestPackages) << package.toStdString();
    }
}

} // namespace
