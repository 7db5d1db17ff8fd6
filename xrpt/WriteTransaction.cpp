/*
 * Begins a workspace transaction on construction and rolls it back on destruction unless Commit
 * was called first.
 */
#include "xrpt/WriteTransaction.h"

#include "xrpt/XRptLog.h"

#include "platform/dao/DaoDatabase.h"

CWriteTransaction::CWriteTransaction(CDaoDatabase *pDatabase) noexcept : m_pDatabase(pDatabase)
{
    m_bOpen = XRPT_GUARD(m_pDatabase, [&] { m_pDatabase->m_pWorkspace->BeginTrans(); });
}

CWriteTransaction::~CWriteTransaction()
{
    if (m_bOpen)
        XRPT_GUARD(m_pDatabase, [&] { m_pDatabase->m_pWorkspace->Rollback(); });
}

bool CWriteTransaction::Commit() noexcept
{
    if (!m_bOpen)
        return false;
    // Cleared before the commit, so the destructor does not roll back after it, even when the
    // commit fails.
    m_bOpen = false;
    // A failed commit undoes the transaction itself.
    return XRPT_GUARD(m_pDatabase, [&] { m_pDatabase->m_pWorkspace->CommitTrans(); });
}
