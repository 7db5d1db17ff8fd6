#pragma once

class CDaoDatabase;
class CDaoWorkspace;

// A transaction of the database's workspace that rolls back unless committed: every way out
// of a change that rewrites several tables leaves them as they were.
class CWorkspaceTransaction
{
public:
    explicit CWorkspaceTransaction(CDaoDatabase &db);
    // A failed rollback is logged, never thrown.
    ~CWorkspaceTransaction();
    CWorkspaceTransaction(const CWorkspaceTransaction &) = delete;
    CWorkspaceTransaction &operator=(const CWorkspaceTransaction &) = delete;

    void Commit();

private:
    CDaoWorkspace &m_workspace;
    bool m_bOpen = true;
};
