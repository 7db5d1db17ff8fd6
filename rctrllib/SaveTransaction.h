#pragma once

class CDaoDatabase;

// A transaction of the database's workspace around one save, rolled back unless committed, so
// that a save that fails part-way leaves the database as it was. Saves nest.
class CSaveTransaction
{
public:
    explicit CSaveTransaction(CDaoDatabase *pDatabase);
    // A failed rollback is logged, never thrown.
    ~CSaveTransaction();
    CSaveTransaction(const CSaveTransaction &) = delete;
    CSaveTransaction &operator=(const CSaveTransaction &) = delete;
    void Commit();

private:
    CDaoDatabase *m_pDatabase;
    bool m_bOpen = true;
};
