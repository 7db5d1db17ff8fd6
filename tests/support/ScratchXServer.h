#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

// An X server of its own for the test, gone with it; none where the machine has no Xvfb.
class CScratchXServer
{
public:
    CScratchXServer()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return;
        // A display number no other run of this test is likely to hold.
        for (int number = 200 + static_cast<int>(QCoreApplication::applicationPid() % 500); number < 1000;
             number += 97) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QFileInfo::exists(socket) || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_server.start(program,
                           {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            const QDeadlineTimer deadline(10000);
            while (!QFileInfo::exists(socket) && m_server.state() != QProcess::NotRunning && !deadline.hasExpired())
                m_server.waitForFinished(50);
            if (QFileInfo::exists(socket)) {
                m_display = QStringLiteral(":%1").arg(number);
                return;
            }
            m_server.kill();
            m_server.waitForFinished();
        }
    }
    ~CScratchXServer()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
    CScratchXServer(const CScratchXServer &) = delete;
    CScratchXServer &operator=(const CScratchXServer &) = delete;

    QString Display() const { return m_display; }
    // The environment of a child program shown on this server.
    QProcessEnvironment ChildEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), m_display);
        return env;
    }

    // Destroys the window's X window as another client of the X server would: no close is
    // asked through the window manager. False where the program does not run on X.
    static bool DestroyWindow(QWidget &window)
    {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return false;
        xcb_destroy_window(x11->connection(), static_cast<xcb_window_t>(window.winId()));
        xcb_flush(x11->connection());
        return true;
    }

private:
    QProcess m_server;
    QString m_display;
};
