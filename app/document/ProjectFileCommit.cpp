#include "app/document/ProjectFileCommit.h"

#include "app/base/JOVApp.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kSource = QStringLiteral("ProjectFileCommit");
const QString kPendingSuffix = QStringLiteral(".pending");
// The student database's property naming the files of a committed save not yet in place.
const QString kRecordProperty = QStringLiteral("PendingSave");

void LogError(const QString &message, int line)
{
    CJOVApp::LogError(message, kSource, line);
}

bool SyncPath(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A recorded name comes from a file: only a plain name of the folder is taken.
bool IsPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

CProjectFileCommit::CProjectFileCommit(const QDir &folder, StepHook hook) : m_folder(folder), m_hook(std::move(hook)) {}

QString CProjectFileCommit::PendingPath(const QString &target)
{
    return target + kPendingSuffix;
}

void CProjectFileCommit::Step(const QString &step) const
{
    if (m_hook)
        m_hook(step);
}

void CProjectFileCommit::Add(const QString &target)
{
    const QString name = QFileInfo(target).fileName();
    const QString path = m_folder.filePath(name);
    const QString pending = PendingPath(path);
    // The file that takes the target's place keeps who may read and write it.
    if (QFileInfo::exists(path))
        QFile::setPermissions(pending, QFile::permissions(path));
    if (!SyncPath(pending, O_RDONLY))
        throw CFileException(CFileException::genericException, pending);
    m_aNames.append(name);
    Step(QStringLiteral("written ") + name);
}

void CProjectFileCommit::Record(CDaoDatabase &studentDatabase)
{
    // The pending names must be on disk before the record that says they are complete.
    if (!SyncPath(m_folder.path(), O_RDONLY | O_DIRECTORY))
        throw CFileException(CFileException::genericException, m_folder.path());
    studentDatabase.SetProperty(kRecordProperty, m_aNames.join(QLatin1Char('\n')));
}

bool CProjectFileCommit::Rename(const QDir &folder, const QString &name)
{
    const QString pending = PendingPath(folder.filePath(name));
    if (!QFileInfo::exists(pending))
        return true; // put in place before the save was cut
    // rename() replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(pending).constData(), QFile::encodeName(folder.filePath(name)).constData()) == 0)
        return true;
    LogError(QStringLiteral("Unable to put %1 in place of %2.").arg(pending, folder.filePath(name)), __LINE__);
    return false;
}

bool CProjectFileCommit::Finish(CDaoDatabase &studentDatabase)
{
    Step(QStringLiteral("committed"));
    bool ok = true;
    for (const QString &name : std::as_const(m_aNames)) {
        ok = Rename(m_folder, name) && ok;
        Step(QStringLiteral("renamed ") + name);
    }
    if (!ok)
        return false; // the record stays: the next open puts the rest in place
    SyncPath(m_folder.path(), O_RDONLY | O_DIRECTORY);
    try {
        studentDatabase.SetProperty(kRecordProperty, QString());
    } catch (const CException &e) {
        // Harmless: every file is in place, and the next open finds nothing pending.
        CJOVApp::LogException(&e, kSource, __LINE__);
    }
    m_aNames.clear();
    return true;
}

void CProjectFileCommit::Discard()
{
    for (const QString &name : std::as_const(m_aNames))
        QFile::remove(PendingPath(m_folder.filePath(name)));
    m_aNames.clear();
    RemoveLeftovers(m_folder);
}

void CProjectFileCommit::RemoveLeftovers(const QDir &folder)
{
    // Pending files of a save that never committed, and the journals of a pending database.
    const QStringList patterns{QStringLiteral("*") + kPendingSuffix, QStringLiteral("*") + kPendingSuffix + "-*"};
    for (const QString &stray : folder.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System)) {
        if (QFile::remove(folder.filePath(stray)))
            LogError(QStringLiteral("Removed %1, left by a save that did not finish.").arg(stray), __LINE__);
        else
            LogError(QStringLiteral("Unable to remove %1, left by a save that did not finish.").arg(stray), __LINE__);
    }
}

bool CProjectFileCommit::IsSaveUnfinished(CDaoDatabase &studentDatabase)
{
    return !studentDatabase.GetProperty(kRecordProperty).isEmpty();
}

bool CProjectFileCommit::Recover(const QDir &folder, CDaoDatabase &studentDatabase)
{
    const QString record = studentDatabase.GetProperty(kRecordProperty);
    if (!record.isEmpty()) {
        bool ok = true;
        for (const QString &name : record.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (IsPlainName(name))
                ok = Rename(folder, name) && ok;
        }
        if (!ok)
            return false; // the pending files stay for the next attempt
        SyncPath(folder.path(), O_RDONLY | O_DIRECTORY);
        try {
            studentDatabase.SetProperty(kRecordProperty, QString());
        } catch (const CException &e) {
            CJOVApp::LogException(&e, kSource, __LINE__);
        }
        LogError(QStringLiteral("Finished a save that was cut short."), __LINE__);
    }
    RemoveLeftovers(folder);
    // A journal whose header a killed save never wrote is no hot journal, and the engine
    // leaves it; the next write transaction of the database ends it.
    if (QFileInfo::exists(studentDatabase.GetName() + QStringLiteral("-journal"))) {
        try {
            studentDatabase.SetProperty(kRecordProperty, QString());
        } catch (const CException &e) {
            CJOVApp::LogException(&e, kSource, __LINE__);
        }
    }
    return true;
}
