#pragma once

// Runs a piece of work in children of this test binary, each killed at a moment of its own: at
// a step the work names (the child kills itself there), some microseconds after the work began
// (the parent kills it), or never. Unlike KillableChild.h the child is a new process that runs
// one test of the binary, so nothing of the parent's state (open databases, the application
// object) crosses into it, and many run side by side.
//
// The parent: a KilledRun a child (KilledRuns makes one for every step and some random
// moments), StartWork to start its child, RunKilledChildren to run them all.
// The child: WorkSteps as the step hook of its work, TellWorkBegins just before the work.

#include "support/KillableChild.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

inline constexpr const char *kKilledChildStepVariable = "JOV_KILLED_CHILD_STEP";
inline constexpr const char *kKilledChildStepsVariable = "JOV_KILLED_CHILD_STEPS";
// What the child prints the moment its work begins: the parent's clock starts there.
inline constexpr const char *kKilledChildWorkBegins = "working\n";

// One child: cut at a named step, killed some microseconds after its work began, or (neither)
// run to its end. A run may go on in further children once its work has ended (a check of
// what the work left, say); process is then the latest of them.
struct KilledRun
{
    QString killStep;
    int killAfterMicroseconds = -1;
    // The run's own folder; its steps go to a file in it.
    QString base;
    std::unique_ptr<QProcess> process;
    QByteArray output;
    QElapsedTimer working;
    bool killed = false;
    bool workEnded = false;
    qint64 workMicroseconds = 0;
    // Of the work's child; -1 when it did not end on its own.
    int exitCode = -1;
    bool done = false;

    QString StepsFile() const { return QDir(base).filePath(QStringLiteral("steps.txt")); }

    // The steps the work reached, in order.
    QStringList Steps() const
    {
        QFile file(StepsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // How the run was cut, for SCOPED_TRACE; work names it ("save").
    std::string Trace(const QString &work) const
    {
        if (killStep.isEmpty())
            return QStringLiteral("killed %1 us into the %2").arg(killAfterMicroseconds).arg(work).toStdString();
        return "killed at " + killStep.toStdString();
    }
};

// A run for every step, then one for each of moments random moments within window
// microseconds of the work's start (the child's start-up is not part of it).
template <class Run = KilledRun>
std::vector<Run> KilledRuns(const QStringList &steps, int moments, quint32 seed, int window)
{
    std::vector<Run> runs(static_cast<size_t>(steps.size() + moments));
    for (int i = 0; i < steps.size(); ++i)
        runs[static_cast<size_t>(i)].killStep = steps[i];
    QRandomGenerator random(seed);
    for (size_t i = static_cast<size_t>(steps.size()); i < runs.size(); ++i)
        runs[i].killAfterMicroseconds = static_cast<int>(random.bounded(window));
    return runs;
}

// This test binary again, running only test (its "Suite.Name"), with env.
inline std::unique_ptr<QProcess> StartTestChild(const QProcessEnvironment &env, const QString &test)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    EXPECT_TRUE(process->waitForStarted());
    return process;
}

// Starts the run's work in a child running test, told where to write its steps and at which to
// kill itself.
inline void StartWork(KilledRun &run, QProcessEnvironment env, const QString &test)
{
    env.insert(kKilledChildStepVariable, run.killStep);
    env.insert(kKilledChildStepsVariable, run.StepsFile());
    run.process = StartTestChild(env, test);
}

// Watches the run's work: starts its clock when the child tells the work begins, kills the
// child when its moment has come. FALSE once the work's child has ended.
inline bool PollWork(KilledRun &run)
{
    QProcess &process = *run.process;
    process.waitForFinished(0);
    if (process.state() == QProcess::NotRunning) {
        run.workEnded = true;
        if (run.working.isValid())
            run.workMicroseconds = run.working.nsecsElapsed() / 1000;
        run.output += process.readAll();
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return false;
    }
    if (!run.working.isValid()) {
        process.waitForReadyRead(0);
        run.output += process.readAllStandardOutput();
        if (run.output.contains(kKilledChildWorkBegins))
            run.working.start();
    } else if (!run.killed && run.killAfterMicroseconds >= 0 &&
               run.working.nsecsElapsed() / 1000 >= run.killAfterMicroseconds) {
        process.kill();
        run.killed = true;
    }
    return true;
}

// FALSE once the run's latest child has ended.
inline bool PollChild(KilledRun &run)
{
    if (!run.workEnded)
        return PollWork(run);
    run.process->waitForFinished(0);
    return run.process->state() != QProcess::NotRunning;
}

// Runs the runs a few children at a time: start(run, index) starts a run's work (through
// StartWork); ended(run) is told each time a run's child has ended, and returns TRUE when it
// started another child for the run (in run.process), FALSE when the run is done.
template <class Run, class Start, class Ended> void RunKilledChildren(std::vector<Run> &runs, Start start, Ended ended)
{
    const size_t parallel = static_cast<size_t>(std::clamp(QThread::idealThreadCount(), 2, 4));
    size_t next = 0;
    for (bool running = true; running;) {
        size_t busy = 0;
        for (Run &run : runs) {
            if (!run.process || run.done)
                continue;
            if (PollChild(run) || ended(run))
                ++busy;
            else
                run.done = true;
        }
        for (; busy < parallel && next < runs.size(); ++busy, ++next)
            start(runs[next], next);
        running = std::any_of(runs.begin(), runs.end(), [](const Run &run) { return run.process && !run.done; });
        if (running)
            usleep(200);
    }
}

// In the child: writes each step of the work to the steps file as the work reaches it, and
// kills the child at the step it was told.
class WorkSteps
{
public:
    WorkSteps()
        : m_killStep(qEnvironmentVariable(kKilledChildStepVariable)),
          m_file(qEnvironmentVariable(kKilledChildStepsVariable))
    {
        m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }

    bool IsOpen() const { return m_file.isOpen(); }

    void Reached(const QString &step)
    {
        m_file.write(step.toUtf8() + '\n');
        m_file.flush();
        if (step == m_killStep)
            KillSelf();
    }

private:
    QString m_killStep;
    QFile m_file;
};

// In the child: tells the parent the work begins now.
inline void TellWorkBegins()
{
    fputs(kKilledChildWorkBegins, stdout);
    fflush(stdout);
}
