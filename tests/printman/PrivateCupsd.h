/*
 * Runs /usr/sbin/cupsd on configuration written into a temporary folder and directs libcups to its
 * socket. Start must succeed before AddFileQueue, which has lpadmin define a queue on one of two
 * shell script backends; jobs printed there end up as files the test can count or read. Failures
 * come back as false with a text, to which the scheduler's log is added where it may tell the
 * cause. The destructor undoes the redirection before it stops the process.
 */
#pragma once

// A CUPS scheduler of the test's own: configuration, spool, logs and socket in a scratch
// folder, started as a child process and stopped with the test. It never touches the
// machine's scheduler. Its devices write every job into a folder as "job-<id>.pdf":
// "jovfile:<folder>" then holds the job a second, so that it is seen in the queue, and
// "jovnow:<folder>" lets it go at once.

#include "tests/support/ReachableByOthers.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// Keep one alive at a time: CUPS_SERVER belongs to the whole process, so a second instance would
// redirect the first one's users, and either destructor clears it for both.
class CPrivateCupsd
{
public:
    CPrivateCupsd() = default;
    CPrivateCupsd(const CPrivateCupsd &) = delete;
    CPrivateCupsd &operator=(const CPrivateCupsd &) = delete;
    ~CPrivateCupsd()
    {
        cupsSetServer(nullptr);
        qunsetenv("CUPS_SERVER");
        if (m_cupsd.state() != QProcess::NotRunning) {
            // Asks first, and kills only after five seconds. The wait below covers both cases, so
            // that the process is gone before its folder is removed.
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(5000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }

    // Linux limits a socket's path to about a hundred bytes, so a deeply nested TMPDIR can keep
    // the scheduler from listening.
    QString Socket() const { return Path(QStringLiteral("cups.sock")); }
    QString Path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    // Starts the scheduler and points libcups of this process at it; false with the reason.
    bool Start(QString *error)
    {
        if (!m_dir.isValid())
            return Fail(error, QStringLiteral("no scratch folder"));
        // Only the folders above need checking, because the chmod below opens the scratch folder
        // itself, which QTemporaryDir creates for its owner alone.
        if (getuid() == 0 && !ReachableByOthers(QFileInfo(m_dir.path()).absolutePath()))
            return Fail(error, QStringLiteral("the scheduler's backends (user lp) cannot pass through the temporary "
                                              "folder %1: give TMPDIR a folder others may pass through")
                                   .arg(QDir::tempPath()));
        // The scheduler drops to its own user for backends when started as root: it must
        // reach the folders.
        chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
        for (const char *sub : {"conf", "spool", "tmp", "cache", "state", "log", "bin", "bin/backend"})
            QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
        // ServerBin points into the scratch folder, so the installed helpers are linked in. The
        // backend folder is a real one instead, and holds just the two scripts written below.
        for (const char *sub : {"daemon", "filter", "monitor", "notifier", "cgi-bin", "driver"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + QLatin1String(sub),
                        Path(QStringLiteral("bin/") + QLatin1String(sub)));
        for (const char *scheme : {"jovfile", "jovnow"}) {
            const QString backend = QStringLiteral("bin/backend/") + QLatin1String(scheme);
            // Called without arguments, a backend lists its device. Otherwise it prints: the sixth
            // argument names the file, or the data comes on standard input. For job 7 on
            // "jovfile:/tmp/out" the text before the first colon is the scheme and the rest the
            // folder, so it writes /tmp/out/job-7.pdf and then sleeps a second.
            Write(backend,
                  "#!/bin/sh\n"
                  "scheme=\"${DEVICE_URI%%:*}\"\n"
                  "[ -n \"$scheme\" ] || scheme=\"${0##*/}\"\n"
                  "if [ $# -eq 0 ]; then echo \"file $scheme \\\"Unknown\\\" \\\"Files of the tests\\\"\"; exit 0; fi\n"
                  "dir=\"${DEVICE_URI#*:}\"\n"
                  "if [ $# -ge 6 ]; then cat \"$6\" > \"$dir/job-$1.pdf\"; else cat > \"$dir/job-$1.pdf\"; fi\n"
                  "if [ \"$scheme\" = jovfile ]; then sleep 1; fi\n"
                  "exit 0\n");
            // Write creates plain files, and CUPS can run a backend only if it is executable.
            chmod(QFile::encodeName(Path(backend)).constData(), 0755);
        }

        const bool root = getuid() == 0;
        const group *own = getgrgid(getgid());
        // The group whose members cupsd takes for administrators: the user's own, or "users" if
        // that group has no entry.
        const QString systemGroup =
            root ? QStringLiteral("root") : QString::fromLocal8Bit(own ? own->gr_name : "users");
        // The socket is the only address listened on. With no authentication asked for, lpadmin
        // can add queues without a password.
        Write(QStringLiteral("conf/cupsd.conf"),
              QStringLiteral("LogLevel info\n"
                             "Listen %1\n"
                             "Browsing Off\n"
                             "DefaultAuthType None\n"
                             "WebInterface No\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(Socket())
                  .toUtf8());
        Write(QStringLiteral("conf/cups-files.conf"),
              QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                             "StateDir %1/state\nServerBin %1/bin\nErrorLog %1/log/error_log\n"
                             "AccessLog %1/log/access_log\nPageLog %1/log/page_log\nSystemGroup %2\n")
                  .arg(m_dir.path(), systemGroup)
                  .toUtf8());

        if (!QFileInfo(QStringLiteral("/usr/sbin/cupsd")).isExecutable())
            return Fail(error, QStringLiteral("/usr/sbin/cupsd is not installed (Debian package \"cups\")"));
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // "-f" keeps cupsd in the foreground. Otherwise it would detach, and m_cupsd would no
        // longer stand for the scheduler when its state is asked or it is stopped.
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), Path(QStringLiteral("conf/cupsd.conf")),
                       QStringLiteral("-s"), Path(QStringLiteral("conf/cups-files.conf"))});
        if (!m_cupsd.waitForStarted(5000))
            return Fail(error, QStringLiteral("cupsd did not start: ") + m_cupsd.errorString());
        // A started process need not be listening yet, so the socket is tried up to 100 times with
        // a pause of 100 ms: at least ten seconds before giving up.
        for (int i = 0; i < 100; ++i) {
            if (m_cupsd.state() == QProcess::NotRunning)
                return Fail(error, QStringLiteral("cupsd ended at once:\n") + Log());
            QLocalSocket probe;
            probe.connectToServer(Socket());
            if (probe.waitForConnected(100)) {
                // The variable reaches programs started later, and cupsSetServer the libcups calls
                // made here. Both are set only once the socket answers, so a failed Start
                // redirects nothing.
                qputenv("CUPS_SERVER", QFile::encodeName(Socket()));
                cupsSetServer(QFile::encodeName(Socket()).constData());
                return true;
            }
            QThread::msleep(100);
        }
        return Fail(error, QStringLiteral("cupsd does not answer on its socket:\n") + Log());
    }

    // Whether the queue's device holds each job a moment after writing it.
    enum class Hold { AMoment, None };

    // Adds an enabled queue whose jobs land in folder, with lpadmin's further options (such as
    // "-o", "media-default=iso_a4_210x297mm"); false with lpadmin's words.
    bool AddFileQueue(const QString &name, const QString &folder, QString *error, const QStringList &options = {},
                      Hold hold = Hold::AMoment)
    {
        QDir().mkpath(folder);
        // The backend may run as another user and must be able to create files here; chmod, unlike
        // mkpath, is not narrowed by the umask.
        chmod(QFile::encodeName(folder).constData(), 0777);
        QProcess lpadmin;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), Socket());
        lpadmin.setProcessEnvironment(env);
        lpadmin.setProcessChannelMode(QProcess::MergedChannels);
        // The place of "-E" matters: after "-p" it enables the queue and lets it accept jobs,
        // before it lpadmin would take it as a request for encryption.
        lpadmin.start(
            QStringLiteral("/usr/sbin/lpadmin"),
            QStringList{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                        (hold == Hold::AMoment ? QStringLiteral("jovfile:") : QStringLiteral("jovnow:")) + folder} +
                options);
        // The exit code means something only after a normal exit, so a timeout and a crash are
        // ruled out first.
        if (!lpadmin.waitForFinished(20000) || lpadmin.exitStatus() != QProcess::NormalExit || lpadmin.exitCode() != 0)
            return Fail(error, QStringLiteral("lpadmin failed: ") + QString::fromLocal8Bit(lpadmin.readAll()) + Log());
        return true;
    }

    QString Log() const
    {
        QFile log(Path(QStringLiteral("log/error_log")));
        QString text = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
        // Reading takes the output out of the process's buffer, so a later call returns the log
        // file again but not these lines.
        return text + QString::fromLocal8Bit(const_cast<QProcess &>(m_cupsd).readAll());
    }

private:
    // The name is relative to the scratch folder, and its subfolder must exist already, which is
    // why Start makes the folders first.
    void Write(const QString &name, const QByteArray &text) const
    {
        QFile file(Path(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text);
    }
    // Returns false so that a caller can report and leave in one statement; error may be null.
    static bool Fail(QString *error, const QString &text)
    {
        if (error)
            *error = text;
        return false;
    }

    // Declared before m_cupsd, and so destroyed after it: the folder outlasts the process that
    // works in it.
    QTemporaryDir m_dir;
    QProcess m_cupsd;
};
