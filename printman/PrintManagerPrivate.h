#pragma once

// Internal to the print manager: the small pieces of SQL and the transaction shared by the
// PrintManager*.cpp files.

#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"
#include "printman/PrintManager.h"

#include <QString>

#include <sqlite3.h>

namespace printman_detail {

inline QString Quoted(const QString &value)
{
    return QuoteSqlText(value);
}

inline QString FormatDate(const COleDateTime &date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return {};
    return date.Format(CPrintManager::DateFormat());
}

inline COleDateTime NullDate()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::null);
    return date;
}

inline QString InBatch(const QString &batchID)
{
    return QStringLiteral("[Batch ID] = %1").arg(Quoted(batchID));
}

inline QString InBatchWithStatus(const QString &batchID, int status)
{
    return QStringLiteral("[Batch ID] = %1 AND [Status] = %2").arg(Quoted(batchID)).arg(status);
}

// A change of a batch together with its jobs: written whole or not at all, so that a batch
// never says what its jobs do not.
class CStatusTransaction
{
public:
    explicit CStatusTransaction(CDaoDatabase &db) : m_workspace(*db.m_pWorkspace) { m_workspace.BeginTrans(); }
    ~CStatusTransaction()
    {
        if (!m_bOpen)
            return;
        try {
            m_workspace.Rollback();
        } catch (const CException &) {
            // The connection undoes an unfinished transaction when it closes.
        }
    }
    CStatusTransaction(const CStatusTransaction &) = delete;
    CStatusTransaction &operator=(const CStatusTransaction &) = delete;
    void Commit()
    {
        m_bOpen = false;
        m_workspace.CommitTrans();
    }

private:
    CDaoWorkspace &m_workspace;
    bool m_bOpen = true;
};

// Takes the database's write lock before the transaction reads anything. In a transaction that
// has read, a write is refused at once while another program writes; as its first statement it
// waits for the lock as long as any statement of the print loop does.
inline void ClaimWriteLock(CDaoDatabase &db)
{
    db.Execute(QStringLiteral("UPDATE [Batch_Jobs] SET [Status] = [Status] WHERE 0 = 1"));
}

} // namespace printman_detail

// While it lives, the connection's statements wait that long for another program's write lock;
// afterwards as long as before.
class CPrintManager::CLockWait
{
public:
    CLockWait(CPrintManager &manager, int ms) : m_manager(manager), m_nBefore(manager.m_nLockWaitMs) { Set(ms); }
    ~CLockWait() { Set(m_nBefore); }
    CLockWait(const CLockWait &) = delete;
    CLockWait &operator=(const CLockWait &) = delete;

private:
    void Set(int ms)
    {
        m_manager.m_nLockWaitMs = ms;
        // The working database may have been chosen again meanwhile: the one open now.
        if (m_manager.m_db.IsOpen())
            sqlite3_busy_timeout(m_manager.m_db.Handle(), ms);
    }

    CPrintManager &m_manager;
    int m_nBefore;
};
