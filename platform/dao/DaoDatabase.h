#pragma once

#include "platform/base/Types.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct sqlite3;
class CDaoDatabase;
class CDaoRecordset;

// Description of one field of a table, a query or a recordset.
struct CDaoFieldInfo
{
    QString m_strName;
    short m_nType = 0; // dbText, dbLong, ...
    long m_lSize = 0; // bytes, or characters for text
    long m_lAttributes = 0; // dbAutoIncrField, ...
    short m_nOrdinalPosition = 0;
    BOOL m_bRequired = FALSE;
    BOOL m_bAllowZeroLength = TRUE;
    QString m_strDefaultValue;
};

struct CDaoIndexFieldInfo
{
    QString m_strName;
    BOOL m_bDescending = FALSE;
};

struct CDaoIndexInfo
{
    QString m_strName;
    std::vector<CDaoIndexFieldInfo> m_fields;
    BOOL m_bPrimary = FALSE;
    BOOL m_bUnique = FALSE;
};

// Transactions belong to the workspace and span every database it opened.
class CDaoWorkspace
{
public:
    CDaoWorkspace() = default;
    CDaoWorkspace(const CDaoWorkspace &) = delete;
    CDaoWorkspace &operator=(const CDaoWorkspace &) = delete;

    // The workspace databases join when they are opened without one of their own.
    static CDaoWorkspace &Default();

    void BeginTrans();
    // A release that fails undoes the transaction on that database, then throws.
    void CommitTrans();
    void Rollback();
    bool InTransaction() const { return m_nDepth > 0; }

private:
    friend class CDaoDatabase;
    void Attach(CDaoDatabase *db);
    void Detach(CDaoDatabase *db);
    std::vector<CDaoDatabase *> m_databases;
    int m_nDepth = 0;
};

// One database file. Open takes the framework's arguments: the path, exclusive and read-only
// flags and a connect string whose ";PWD=" part is the database password.
class CDaoDatabase
{
public:
    explicit CDaoDatabase(CDaoWorkspace *pWorkspace = nullptr);
    virtual ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase &) = delete;
    CDaoDatabase &operator=(const CDaoDatabase &) = delete;

    // Opens an existing file; a missing file throws "Could not find file".
    // A file still in the write-ahead log (its program was stopped) in a folder that cannot
    // be written opens read-only; when its log cannot be read there, the error says so.
    virtual void Open(const QString &path, BOOL exclusive = FALSE, BOOL readOnly = FALSE, const QString &connect = {});
    // Makes a new, empty database file (fails when the file exists).
    virtual void Create(const QString &path, const QString &connect = {});
    virtual void Close();
    BOOL IsOpen() const { return m_db != nullptr; }
    BOOL CanUpdate() const { return IsOpen() && !m_bReadOnly; }
    BOOL CanTransact() const { return IsOpen(); }
    // Puts the file's commits into a log beside it, shared by the programs of this machine:
    // a commit is one flush to the disk, not the several a journal takes, and readers do not
    // hold off a writer. Every connection to the file works in the log from then on; the last
    // one to close (Close or the destructor) takes the file back to its journal, so that a
    // copy of it opens anywhere. FALSE when it stays as it was: opened read-only, inside a
    // transaction, or held by another connection.
    BOOL UseWriteAheadLog();
    // Takes the file back to the rollback journal, writing what the log holds into it; FALSE
    // when it stays as it was (as for UseWriteAheadLog).
    BOOL UseRollbackJournal();
    QString GetName() const { return m_strPath; }
    QString GetConnect() const;

    // Runs a statement that returns no rows. Jet syntax is accepted. With dbFailOnError an
    // error rolls the statement back; in every case an error throws.
    void Execute(const QString &sql, int options = 0);
    long GetRecordsAffected() const { return m_nRecordsAffected; }

    // Sets, changes or clears (empty new password) the database password. The old one must match.
    void NewPassword(const QString &oldPassword, const QString &newPassword);
    BOOL HasPassword() const;

    // User-defined database properties (the engine's "dbVersion" among them).
    QString GetProperty(const QString &name) const;
    void SetProperty(const QString &name, const QString &value);

    // Schema.
    short GetTableDefCount();
    QStringList GetTableDefNames(BOOL includeSystem = FALSE);
    QStringList GetQueryDefNames();
    BOOL TableExists(const QString &name);
    BOOL QueryExists(const QString &name);
    std::vector<CDaoFieldInfo> GetFieldInfos(const QString &tableOrQuery);
    std::vector<CDaoIndexInfo> GetIndexInfos(const QString &table);

    CDaoWorkspace *m_pWorkspace;

    // The connection, for the layer's own classes.
    sqlite3 *Handle() const { return m_db; }
    [[noreturn]] void ThrowLastError(const QString &context = {}) const;

    // Statement cache of the layer.
    struct StatementCache;
    StatementCache &Statements();

private:
    friend class CDaoRecordset;
    void OpenConnection(const QString &path, bool create, bool readOnly);
    std::vector<CDaoRecordset *> m_recordsets; // open on this database; closed with it
    void CheckPassword(const QString &connect);
    void EnsurePropertyTable();
    BOOL SetJournalMode(const char *mode);
    // Takes a file in the log back to its journal when this is the last connection to it.
    void LeaveWriteAheadLog();
    QByteArray JournalMode() const;

    sqlite3 *m_db = nullptr;
    QString m_strPath;
    bool m_bReadOnly = false;
    long m_nRecordsAffected = 0;
    std::unique_ptr<StatementCache> m_statements;
};

// Password part of a connect string (";PWD=secret" gives "secret"); empty when none.
QString PasswordFromConnect(const QString &connect);

// A query definition: temporary (empty name, never stored) or stored (a view of the database).
class CDaoQueryDef
{
public:
    explicit CDaoQueryDef(CDaoDatabase *pDatabase) : m_pDatabase(pDatabase) {}
    virtual ~CDaoQueryDef() = default;

    void Create(const QString &name = {}, const QString &sql = {});
    void Open(const QString &name);
    void Close() { m_bOpen = false; }
    BOOL IsOpen() const { return m_bOpen; }
    void Append(); // stores a named query as a view
    void Execute(int options = 0);

    QString GetName() const { return m_strName; }
    QString GetSQL() const { return m_strSQL; }
    void SetSQL(const QString &sql) { m_strSQL = sql; }

    CDaoDatabase *m_pDatabase;

private:
    QString m_strName;
    QString m_strSQL;
    bool m_bOpen = false;
};

// A table definition: opened from the database to list its fields, or used to open a
// table-type recordset.
class CDaoTableDef
{
public:
    explicit CDaoTableDef(CDaoDatabase *pDatabase) : m_pDatabase(pDatabase) {}
    virtual ~CDaoTableDef() = default;

    void Open(const QString &name);
    void Close() { m_bOpen = false; }
    BOOL IsOpen() const { return m_bOpen; }
    QString GetName() const { return m_strName; }
    long GetAttributes() const;
    short GetFieldCount() const { return static_cast<short>(m_fields.size()); }
    void GetFieldInfo(int index, CDaoFieldInfo &info) const;
    void GetFieldInfo(const QString &name, CDaoFieldInfo &info) const;
    short GetIndexCount() const { return static_cast<short>(m_indexes.size()); }
    void GetIndexInfo(int index, CDaoIndexInfo &info) const;

    CDaoDatabase *m_pDatabase;

private:
    QString m_strName;
    bool m_bOpen = false;
    std::vector<CDaoFieldInfo> m_fields;
    std::vector<CDaoIndexInfo> m_indexes;
};
