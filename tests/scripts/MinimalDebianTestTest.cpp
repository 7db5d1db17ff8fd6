// scripts/minimal-debian-test.sh trying the run command, on a stand-in machine: debootstrap lays
// out a small fake system instead of Debian, mount and umount do nothing, and chroot runs the
// command in place, with the fake system's tools first on its PATH (among them a sleep that
// hardly waits, so that the program's time to stay up passes at once). The run command itself is
// a stub in the project's folder; the /proc the script reads is the machine's own, as in a real
// chroot.
#include "scripts/ScriptStand.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class MinimalDebianTestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        const QDir root(m_root.path());
        ASSERT_TRUE(ScriptStand::CopyScripts(root));
        for (const char *folder : {"stubs", "system/usr/bin", "system/etc", "project/scripts", "project/build/bin"})
            ASSERT_TRUE(root.mkpath(QLatin1String(folder)));
        // This machine: its user is root; the commands that would change it do nothing.
        Stub(QStringLiteral("stubs/id"), QStringLiteral("[ \"$1\" = -u ] && echo 0 || exec /usr/bin/id \"$@\""));
        for (const char *name : {"mount", "umount", "apt-get", "useradd", "usermod", "chown"})
            Stub(QStringLiteral("stubs/") + QLatin1String(name), QStringLiteral("exit 0"));
        Stub(QStringLiteral("stubs/debootstrap"), QStringLiteral("cp -a \"$JOV_STUB_SYSTEM/.\" \"$3\""));
        Stub(QStringLiteral("stubs/git"), QStringLiteral("case \"$3\" in\n"
                                                         "  rev-parse) echo 0123abc ;;\n"
                                                         "  archive) exec tar -cf - -T /dev/null ;;\n"
                                                         "esac"));
        Stub(QStringLiteral("stubs/chroot"),
             QStringLiteral("while [ \"${1#--}\" != \"$1\" ]; do shift; done\n"
                            "root=$1; shift\n"
                            "for a; do\n"
                            "  shift\n"
                            "  case $a in PATH=*) a=PATH=$root/usr/bin:${a#PATH=} ;; esac\n"
                            "  set -- \"$@\" \"$a\"\n"
                            "done\n"
                            "exec \"$@\""));
        // The fake system: the ordinary user exists, and what would change the machine does nothing.
        Stub(QStringLiteral("system/usr/bin/sleep"), QStringLiteral("exec /bin/sleep 0.2"));
        Stub(QStringLiteral("system/usr/bin/id"), QStringLiteral("echo 1000"));
        for (const char *name : {"apt-get", "useradd", "usermod", "chown"})
            Stub(QStringLiteral("system/usr/bin/") + QLatin1String(name), QStringLiteral("exit 0"));
        // The program the run command starts: a process named JOV that runs until it is closed.
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), Program()));
    }

    void Stub(const QString &path, const QString &body)
    {
        ASSERT_TRUE(ScriptStand::WriteStub(QDir(m_root.path()).filePath(path), body));
    }

    QString Program() const { return QDir(m_root.path()).filePath(QStringLiteral("project/build/bin/JOV")); }

    // The processes that run the stand-in program now.
    int ProgramsRunning() const
    {
        int count = 0;
        for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == Program())
                ++count;
        return count;
    }

    struct Run
    {
        int exitCode = -1;
        QString output; // what it printed, both streams
    };

    // minimal-debian-test.sh --command run, with the run command's body given.
    Run Start(const QString &runCommand, const QStringList &options = {})
    {
        const QDir root(m_root.path());
        Stub(QStringLiteral("project/scripts/run.sh"), runCommand);
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), root.filePath(QStringLiteral("stubs")) + QStringLiteral(":/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), m_root.path());
        env.insert(QStringLiteral("TMPDIR"), m_root.path());
        env.insert(QStringLiteral("JOV_STUB_SYSTEM"), root.filePath(QStringLiteral("system")));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_root.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("bash"),
                      QStringList{root.filePath(QStringLiteral("scripts/minimal-debian-test.sh")),
                                  QStringLiteral("--command"), QStringLiteral("run"), QStringLiteral("--mirror"),
                                  QStringLiteral("http://mirror.invalid/debian"), QStringLiteral("--no-updates"),
                                  QStringLiteral("--dir"), root.filePath(QStringLiteral("chroot")),
                                  QStringLiteral("--path"), root.filePath(QStringLiteral("project"))} +
                          options);
        Run run;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
        }
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.output = QString::fromUtf8(process.readAll());
        return run;
    }

    QTemporaryDir m_root;
};

// Only the program the run command starts counts: not one of that name elsewhere on the machine,
// whose processes the chroot's /proc shows as well.
TEST_F(MinimalDebianTestTest, TheProgramIsRunningOnlyWhenTheRunCommandStartedIt)
{
    struct Case
    {
        const char *what;
        const char *runCommand;
        bool elsewhere; // a program named JOV runs outside the chroot meanwhile
        int exitCode;
        const char *said;
    };
    const Case cases[] = {
        {"the program started and stays up", "/bin/sleep 1; exec build/bin/JOV 30", false, 0,
         "The program is running."},
        {"the same with another JOV outside", "/bin/sleep 1; exec build/bin/JOV 30", true, 0,
         "The program is running."},
        {"the install fails while another JOV runs outside",
         "/bin/sleep 2; echo 'E: Unable to fetch some archives' >&2; exit 100", true, 1,
         "The program did not stay up (exit status 100)."},
        {"the program quits at once", "exec build/bin/JOV 0", false, 1, "The program did not stay up (exit status 0)."},
    };
    const QString elsewhere = QDir(m_root.path()).filePath(QStringLiteral("stubs/JOV"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), elsewhere));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QProcess other;
        if (c.elsewhere) {
            other.start(elsewhere, {QStringLiteral("60")});
            ASSERT_TRUE(other.waitForStarted());
        }
        const Run run = Start(QLatin1String(c.runCommand));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QLatin1String(c.said))) << run.output.toStdString();
        if (c.exitCode != 0) {
            EXPECT_FALSE(run.output.contains(QLatin1String("The program is running."))) << run.output.toStdString();
        }
        // Closed once it was seen to stay up.
        EXPECT_EQ(ProgramsRunning(), 0);
        EXPECT_FALSE(QFileInfo::exists(QDir(m_root.path()).filePath(QStringLiteral("chroot"))));
        other.kill();
        other.waitForFinished();
    }
}

// Without sudo the run command must stop with the one line to run as root: that stop is what was
// asked for, told once, with no word of a program that did not stay up.
TEST_F(MinimalDebianTestTest, WithoutSudoTheRunCommandsStopIsToldOnceAsTheStopItShouldBe)
{
    const Run run =
        Start(QStringLiteral("echo 'These Debian packages are missing: g++' >&2\n"
                             "echo '  apt-get update && apt-get install -y --no-install-recommends g++' >&2\n"
                             "exit 1"),
              {QStringLiteral("--as"), QStringLiteral("nosudo"), QStringLiteral("--stop-only")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.output.count(QLatin1String("These Debian packages are missing")), 1) << run.output.toStdString();
    EXPECT_EQ(run.output.count(QLatin1String("It stopped as it should")), 1) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QLatin1String("did not stay up"))) << run.output.toStdString();
}

} // namespace
