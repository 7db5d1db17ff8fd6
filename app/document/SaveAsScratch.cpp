#include "app/document/SaveAsScratch.h"

#include "app/document/ProjectName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

const QString kScratchPrefix = QStringLiteral("_Temp_");
const QString kLockSuffix = QStringLiteral(".lock");

QString RandomScratchName()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = kScratchPrefix;
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name;
}

bool WriteClaim(const QString &lockPath, const QString &name)
{
    QFile file(lockPath);
    // A second descriptor: the lock belongs to the first one's open file and stays.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = name.toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}

QString ReadClaim(const QString &lockPath)
{
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Renames the folder onto an empty folder, which it replaces in one step: the name is never
// free for another program meanwhile. A folder that is not empty stays and the rename fails.
bool ReplaceEmptyFolder(const QString &folder, const QString &emptyFolder)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(folder).toStdString(), QFile::encodeName(emptyFolder).toStdString(),
                            error);
    return !error;
}

} // namespace

CSaveAsScratch::CSaveAsScratch(QString baseDirectory) : m_strBase(std::move(baseDirectory)) {}

CSaveAsScratch::~CSaveAsScratch()
{
    Remove();
}

bool CSaveAsScratch::Make(const QString &name)
{
    const QDir base(m_strBase);
    // A name another Save As has, or had, is passed over for a new one.
    for (int round = 0; round < 16 && !m_pLock; ++round) {
        const QString scratch = RandomScratchName();
        if (QFileInfo::exists(base.filePath(scratch)) || QFileInfo::exists(base.filePath(scratch + kLockSuffix)))
            continue;
        auto lock = std::make_unique<CProjectLock>(m_strBase, scratch + kLockSuffix, CProjectLock::Mode::kExclusive);
        if (lock->GetState() == CProjectLock::State::kUnavailable) {
            m_strLockCause = lock->GetCause();
            return false;
        }
        if (!lock->IsHeld())
            continue;
        if (!base.mkdir(scratch)) {
            lock->RemoveFile();
            continue;
        }
        m_pLock = std::move(lock);
        m_strScratch = base.filePath(scratch);
    }
    if (!m_pLock)
        return false;
    // The claim is on record before the folder is made, so no folder of ours is left unnamed.
    if (!WriteClaim(m_pLock->GetPath(), name) || !base.mkdir(name)) {
        WriteClaim(m_pLock->GetPath(), QString());
        return false;
    }
    m_strClaimed = base.filePath(name);
    return QFile::setPermissions(m_strScratch, QFileInfo(m_strClaimed).permissions());
}

bool CSaveAsScratch::Finish()
{
    if (m_strScratch.isEmpty() || m_strClaimed.isEmpty() || !ReplaceEmptyFolder(m_strScratch, m_strClaimed))
        return false;
    m_strScratch.clear();
    m_strClaimed.clear();
    m_pLock->RemoveFile();
    m_pLock.reset();
    return true;
}

bool CSaveAsScratch::Remove()
{
    bool removed = true;
    if (!m_strScratch.isEmpty()) {
        removed = QDir(m_strScratch).removeRecursively();
        m_strScratch.clear();
    }
    if (!m_strClaimed.isEmpty()) {
        QDir(m_strBase).rmdir(QFileInfo(m_strClaimed).fileName());
        m_strClaimed.clear();
    }
    if (m_pLock && removed)
        m_pLock->RemoveFile();
    m_pLock.reset();
    return removed;
}

void CSaveAsScratch::RemoveLeftovers(const QString &baseDirectory)
{
    // No base directory yet: not the folder we happen to run in.
    if (baseDirectory.trimmed().isEmpty())
        return;
    QDir base(baseDirectory);
    for (const QString &lockName :
         base.entryList({kScratchPrefix + QLatin1Char('*') + kLockSuffix}, QDir::Files | QDir::Hidden | QDir::System)) {
        // Held: that Save As is running.
        CProjectLock lock(baseDirectory, lockName, CProjectLock::Mode::kExclusive);
        if (!lock.IsHeld())
            continue;
        const QString claimed = ReadClaim(lock.GetPath());
        if (!QDir(base.filePath(lockName.chopped(kLockSuffix.size()))).removeRecursively())
            continue;
        // Only an empty folder goes: a copy renamed into place before the kill stays.
        if (!claimed.isEmpty() && CProjectName::Check(claimed).isEmpty())
            base.rmdir(claimed);
        lock.RemoveFile();
    }
}
