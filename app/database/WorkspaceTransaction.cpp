#include "app/database/WorkspaceTransaction.h"

#include "app/base/JOVApp.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"

CWorkspaceTransaction::CWorkspaceTransaction(CDaoDatabase &db) : m_workspace(*db.m_pWorkspace)
{
    m_workspace.BeginTrans();
}

CWorkspaceTransaction::~CWorkspaceTransaction()
{
    if (!m_bOpen)
        return;
    try {
        m_workspace.Rollback();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, QStringLiteral("WorkspaceTransaction"), __LINE__);
    }
}

void CWorkspaceTransaction::Commit()
{
    // A commit that fails has already undone the transaction: nothing is left to roll back.
    m_bOpen = false;
    m_workspace.CommitTrans();
}
