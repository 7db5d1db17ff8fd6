/*
 * Holds a map from job ID to stage in memory and mirrors it to a small JSON file, in which a job's
 * value is either the word "handing" or the printer's job number. Open replaces the map with the
 * file's content. The Mark methods and Forget change the map first and then have Write put the
 * whole map on disk, so Open must come before them: without a file name Write fails.
 */
#include "printman/SpoolRecord.h"

#include "rdatalib/BatchRemoval.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const QString kHanding = QStringLiteral("handing");

} // namespace

QString CSpoolRecord::FileFor(const QString &databasePath)
{
    return SpoolRecordPath(databasePath);
}

void CSpoolRecord::Open(const QString &file)
{
    m_strFile = file;
    m_entries.clear();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return;
    const QJsonObject jobs = QJsonDocument::fromJson(in.readAll()).object();
    for (auto it = jobs.begin(); it != jobs.end(); ++it) {
        Entry entry;
        if (it.value().toString() == kHanding) {
            entry.stage = Stage::Handing;
        } else if (const int job = it.value().toInt(0); job > 0) {
            entry.stage = Stage::Handed;
            entry.spoolJob = job;
        } else {
            // Zero, a negative number, a fraction such as 12.5 or another word names no stage, so
            // the job counts as not in the record.
            continue;
        }
        m_entries.insert(it.key(), entry);
    }
}

bool CSpoolRecord::MarkHanding(const QString &jobID)
{
    m_entries.insert(jobID, {Stage::Handing, 0});
    return Write();
}

bool CSpoolRecord::MarkHanded(const QString &jobID, int spoolJob)
{
    m_entries.insert(jobID, {Stage::Handed, spoolJob});
    return Write();
}

bool CSpoolRecord::Forget(const QString &jobID)
{
    if (!m_entries.remove(jobID))
        return true;
    return Write();
}

bool CSpoolRecord::Write()
{
    if (m_strFile.isEmpty())
        return false;
    // An empty map is kept as no file, which Open reads as empty again.
    if (m_entries.isEmpty())
        return !QFile::exists(m_strFile) || QFile::remove(m_strFile);
    QJsonObject jobs;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        jobs.insert(it.key(), it->stage == Stage::Handing ? QJsonValue(kHanding) : QJsonValue(it->spoolJob));
    // Written whole under another name and then put in place: a cut leaves the old or the new.
    QSaveFile out(m_strFile);
    return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(jobs).toJson(QJsonDocument::Compact)) >= 0 &&
           out.commit();
}
