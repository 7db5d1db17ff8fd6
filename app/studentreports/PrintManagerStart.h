#pragma once

#include "platform/base/Types.h"

#include <QString>
#include <QStringList>

#include <functional>

// Starts the print manager on a reports database: the program beside the running one, the
// database path as its only argument (an argument list, never a command line through a
// shell), the base directory as its working folder.
class CPrintManagerStart
{
public:
    // Starts a program detached; TRUE when it started.
    using Starter =
        std::function<bool(const QString &program, const QStringList &arguments, const QString &workingDirectory)>;

    static const QString kProgramName;
    static const QString kFailureMessage;

    static QString ProgramPath();
    static QStringList Arguments(const QString &databasePath) { return {databasePath}; }

    // On failure the user is told; the batch stays queued for a later start. An empty
    // starter starts the program with QProcess.
    static BOOL Start(const QString &databasePath, const QString &workingDirectory, const Starter &starter = {});
};
