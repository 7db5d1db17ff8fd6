#pragma once

// Windows on a screen of a chosen size. A GUI binary's offscreen screen is fixed when it starts
// (JOV_TEST_SCREEN, read by the tests' main()), so a test of another size runs again in a
// child process of its own.

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QMargins>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace ScreenOfSize {

constexpr const char *kVariable = "JOV_TEST_SCREEN";

// The size this run's screen was asked to be, or an empty size in an ordinary run.
inline QSize Asked()
{
    const QList<QByteArray> asked = qgetenv(kVariable).split('x');
    return asked.size() == 2 ? QSize(asked[0].toInt(), asked[1].toInt()) : QSize();
}

// A top-level window's frame as a window manager draws it: the one the platform reports, but
// with a title bar of at least 30 pixels and borders of at least 4 (the offscreen platform
// reports a border of 2 and no title bar).
inline QRect FrameOf(const QWidget &window)
{
    const QRect inner = window.geometry();
    const QRect frame = window.frameGeometry();
    return inner.marginsAdded(
        QMargins(std::max(inner.left() - frame.left(), 4), std::max(inner.top() - frame.top(), 30),
                 std::max(frame.right() - inner.right(), 4), std::max(frame.bottom() - inner.bottom(), 4)));
}

// Runs one test of this binary (its full name) in a child on a screen of that size
// ("<width>x<height>"), and expects it to pass.
inline void RunOnScreen(const char *size, const char *test, int timeoutMs = 240000)
{
    SCOPED_TRACE(size);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kVariable), QString::fromLatin1(size));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromLatin1(test)});
    EXPECT_TRUE(child.waitForFinished(timeoutMs));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace ScreenOfSize
