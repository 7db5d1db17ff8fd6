#pragma once

class CDaoDatabase;

// A transaction of the database's workspace around one write, rolled back unless committed,
// so that what it writes is either whole or absent. Writes nest.
class CWriteTransaction
{
public:
    // Begun() is false (and logged) when the transaction could not be started.
    explicit CWriteTransaction(CDaoDatabase *pDatabase) noexcept;
    ~CWriteTransaction();
    CWriteTransaction(const CWriteTransaction &) = delete;
    CWriteTransaction &operator=(const CWriteTransaction &) = delete;

    bool Begun() const { return m_bOpen; }
    // False (and logged, and rolled back) when the commit failed.
    bool Commit() noexcept;

private:
    CDaoDatabase *m_pDatabase;
    bool m_bOpen = false;
};
