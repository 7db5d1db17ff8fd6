/*
 * Launches the print manager as a detached process and reports a failed launch to the user. Start
 * builds the path and arguments, then hands them to the given starter or to QProcess.
 */
#include "app/studentreports/PrintManagerStart.h"

#include "app/base/UserMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

const QString CPrintManagerStart::kProgramName = QStringLiteral("JOVPrintMan");
const QString CPrintManagerStart::kFailureMessage =
    QStringLiteral("JOV encountered a problem trying to launch the print manager.\n Please make sure you are running "
                   "the latest version and that JOVPrintMan.exe is in the directory with JOV.exe");

QString CPrintManagerStart::ProgramPath()
{
    // Built from the running program's folder, so neither the current directory nor the search
    // path decides which program starts.
    return QDir(QCoreApplication::applicationDirPath()).filePath(kProgramName);
}

BOOL CPrintManagerStart::Start(const QString &databasePath, const QString &workingDirectory, const Starter &starter)
{
    const QString program = ProgramPath();
    const QStringList arguments = Arguments(databasePath);
    // A given starter replaces QProcess entirely, and its result is judged the same way.
    const bool started = starter ? starter(program, arguments, workingDirectory)
                                 : QProcess::startDetached(program, arguments, workingDirectory);
    if (started)
        return TRUE;
    ShowUserMessage(kFailureMessage, QStringLiteral("RptIndividualStudent"), __LINE__);
    return FALSE;
}
