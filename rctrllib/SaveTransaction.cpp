/*
 * Ties a workspace transaction to a scope: construction begins it, and destruction rolls it back
 * unless Commit was called.
 */
#include "rctrllib/SaveTransaction.h"

#include "rctrllib/ErrorLog.h"

#include "platform/dao/DaoDatabase.h"

CSaveTransaction::CSaveTransaction(CDaoDatabase *pDatabase) : m_pDatabase(pDatabase)
{
    m_pDatabase->m_pWorkspace->BeginTrans();
}

CSaveTransaction::~CSaveTransaction()
{
    if (!m_bOpen)
        return;
    // The destructor may run while another exception unwinds, when a second one escaping would end
    // the program.
    try {
        m_pDatabase->m_pWorkspace->Rollback();
    } catch (const CException &e) {
        LogError(ErrorLogPath(m_pDatabase), QStringLiteral("SaveTransaction"), __LINE__, GetExceptionText(e));
    }
}

void CSaveTransaction::Commit()
{
    // A commit that fails has undone the transaction already.
    m_bOpen = false;
    m_pDatabase->m_pWorkspace->CommitTrans();
}
