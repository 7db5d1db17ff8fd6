#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QString>

// Runs the test named by filter of this test program in a process of its own, off screen, with
// the variables added to its environment. The exit code; output gets what the child printed.
inline int RunTestInFreshProcess(const QString &filter, const QMap<QString, QString> &variables, QString &output)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        env.insert(it.key(), it.value());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        output = QStringLiteral("the child did not end within a minute");
        return -1;
    }
    output = QString::fromUtf8(child.readAll());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}
