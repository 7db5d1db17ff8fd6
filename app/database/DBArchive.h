#pragma once

#include "platform/base/Types.h"

#include <QString>

#include <memory>

class CDaoDatabase;
class CDaoRecordset;

// The database counterpart of an archive: dictionary objects store and load themselves
// through it, one row per object. It carries the direction, the database, a current
// recordset and the database's two version stamps from table _VERSION:
// [_DB_VERSION] (schema version) and [_DB_SAVE] (version under which the dictionary was
// last written into the database).
//
// The static operations serve any short database work of the program. Recordsets they
// return are open and belong to the caller. Nothing here closes or frees a database.
// Errors are logged (source "DBArchive") and answered with null, FALSE, "" or -1.
class CDBArchive
{
public:
    CDBArchive() = default;
    ~CDBArchive();
    CDBArchive(const CDBArchive &) = delete;
    CDBArchive &operator=(const CDBArchive &) = delete;

    // Keeps the database (not owned) and reads its stamps.
    BOOL SetDatabase(CDaoDatabase *pDatabase);
    CDaoDatabase *GetDatabase() const { return m_pDatabase; }

    void SetStoring(BOOL storing) { m_bStoring = storing; }
    BOOL IsStoring() const { return m_bStoring; }
    BOOL IsLoading() const { return !m_bStoring; }

    // TRUE when 1 <= save stamp <= database version.
    BOOL IsDictionaryInDatabase() const;
    int GetVersionStamp() const { return m_nDBVersion; }
    int GetSaveStamp() const { return m_nDBSave; }

    // [_DB_VERSION] of the database (null: the archive's own); -1 without a readable
    // _VERSION row, 0 without any database.
    int GetDBVersion(CDaoDatabase *pDatabase = nullptr);
    // Writes [_DB_SAVE] of every _VERSION row (-1: the archive's database version).
    BOOL SetDBSave(int version = -1);

    // The table as a table-type recordset on its first row; null on failure. An empty table
    // fails only with failIfEmpty (unlogged); otherwise it comes back open, at its end.
    static std::unique_ptr<CDaoRecordset> GetTable(CDaoDatabase *pDatabase, const QString &table, BOOL failIfEmpty,
                                                   const QString &index = {});
    std::unique_ptr<CDaoRecordset> GetTable(const QString &table, BOOL failIfEmpty, const QString &index = {});

    // Deletes every row of the table.
    static BOOL ClearTable(CDaoDatabase *pDatabase, const QString &table);

    // The query's rows as a read-only snapshot; null when there is no row or on failure.
    static std::unique_ptr<CDaoRecordset> RunSQL(CDaoDatabase *pDatabase, const QString &sql);
    std::unique_ptr<CDaoRecordset> RunSQL(const QString &sql);

    // Makes an open recordset (not owned) the current one.
    BOOL SetRecordset(CDaoRecordset *pRecordset);
    CDaoRecordset *GetRecordset() const { return m_pRecordset; }
    // The field of the current row as display text (null recordset: the current one).
    QString GetFieldString(const QString &field, CDaoRecordset *pRecordset = nullptr);

    // Deletes the rows from the current one to the end.
    static void DeleteToEnd(CDaoRecordset *pRecordset);

    // 1 after construction; the dictionary objects set it for each transfer.
    int m_nStatus = 1;

private:
    void ReadStamps();

    BOOL m_bStoring = FALSE;
    CDaoDatabase *m_pDatabase = nullptr;
    CDaoRecordset *m_pRecordset = nullptr;
    int m_nDBVersion = -1;
    int m_nDBSave = -1;
};
