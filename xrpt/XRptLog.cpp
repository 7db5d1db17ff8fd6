/*
 * Turns failures into entries of a text log and, for guarded steps, into a false result. XRptGuard
 * hands what a step throws to XRptLogException or XRptLogError; the former ends in the latter,
 * which picks the path and appends.
 */
#include "xrpt/XRptLog.h"

#include "platform/base/Exception.h"
#include "platform/base/LogFile.h"
#include "platform/dao/DaoDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString XRptLogPath(const CDaoDatabase *pDatabase)
{
    const QString name = QStringLiteral("errors.txt");
    // A database named "/data/r.mdb" logs to "/data/errors.txt"; one with an empty name is treated
    // like null.
    if (pDatabase && !pDatabase->GetName().isEmpty())
        return QFileInfo(pDatabase->GetName()).absoluteDir().filePath(name);
    return QDir::current().filePath(name);
}

void XRptLogError(const QString &message, const QString &sourceFile, int line, const CDaoDatabase *pDatabase) noexcept
{
    try {
        // A log that cannot be written is given up silently: the caller goes on.
        AppendToFile(XRptLogPath(pDatabase),
                     FormatLogEntry(QDateTime::currentDateTime(), QFileInfo(sourceFile).fileName(), line, message));
    } catch (...) {
    }
}

void XRptLogException(const CException *e, const QString &sourceFile, int line, const CDaoDatabase *pDatabase) noexcept
{
    if (!e)
        return;
    // Building the message string can itself throw, which would end the process in a noexcept
    // function.
    try {
        // Keeps at most the first 254 characters; text passed straight to XRptLogError is not cut.
        XRptLogError(e->GetErrorMessage().left(254), sourceFile, line, pDatabase);
    } catch (...) {
    }
}

bool XRptGuard(const QString &sourceFile, int line, const CDaoDatabase *pDatabase,
               const std::function<void()> &step) noexcept
{
    try {
        // An empty function throws std::bad_function_call here, so it too is logged and yields
        // false.
        step();
        return true;
    } catch (const CException &e) {
        XRptLogException(&e, sourceFile, line, pDatabase);
    } catch (const std::exception &e) {
        XRptLogError(QString::fromLocal8Bit(e.what()), sourceFile, line, pDatabase);
    } catch (...) {
        XRptLogError(QStringLiteral("Unknown exception."), sourceFile, line, pDatabase);
    }
    return false;
}
