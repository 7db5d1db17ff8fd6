/*
 * Reads and writes the version stamps of a database, opens tables and queries as recordsets, and
 * keeps one database and one current recordset for objects that transfer themselves row by row.
 * SetDatabase comes first: it stores the pointer the non-static calls fall back on and reads both
 * stamps, which IsDictionaryInDatabase and SetDBSave then use from memory. Opened recordsets pass
 * to the caller through unique_ptr, while the two stored pointers are borrowed. DAO exceptions are
 * caught near the call that raised them and turned into a return value.
 */
#include "app/database/DBArchive.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/DBDesc.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"

namespace {

const QString kSource = QStringLiteral("DBArchive");

// Callers pass their own __LINE__, so the log entry points at the place of the failure and not at
// this wrapper.
void LogError(const QString &message, int line)
{
    CJOVApp::LogError(message, kSource, line);
}

void LogException(const CException &e, int line)
{
    CJOVApp::LogException(&e, kSource, line);
}

// For places where the result is already decided: a failing Close must neither change that result
// nor escape to the caller.
void CloseQuietly(CDaoRecordset &rs)
{
    try {
        if (rs.IsOpen())
            rs.Close();
    } catch (const CException &) {
    }
}

// Closes a temporary definition whatever happens to the work that uses it.
template <typename Def> struct CloseOnExit
{
    // Declare the definition before its guard. Locals are destroyed in reverse order, so the guard
    // then still finds a living object to close.
    Def &def;
    ~CloseOnExit() { def.Close(); }
};

} // namespace

// Only forgets the borrowed pointers; whoever opened the database and the recordset closes them.
CDBArchive::~CDBArchive()
{
    m_pDatabase = nullptr;
    m_pRecordset = nullptr;
}

BOOL CDBArchive::SetDatabase(CDaoDatabase *pDatabase)
{
    m_pDatabase = pDatabase;
    // Failed reads are mostly handled further down, so TRUE means that no exception came through,
    // not that both stamps were found. Check the stamps themselves for that.
    try {
        ReadStamps();
    } catch (const CException &e) {
        LogException(e, __LINE__);
        return FALSE;
    }
    return TRUE;
}

void CDBArchive::ReadStamps()
{
    // The save stamp has its own query and try block, so a database without a readable [_DB_SAVE]
    // still gets its schema version read below.
    if (std::unique_ptr<CDaoRecordset> rs = RunSQL(QStringLiteral("SELECT [_DB_SAVE] FROM _VERSION"))) {
        try {
            m_nDBSave = rs->GetFieldValue(0).ToShort();
        } catch (const CException &e) {
            LogException(e, __LINE__);
        }
        CloseQuietly(*rs);
    }
    m_nDBVersion = GetDBVersion(m_pDatabase);
}

BOOL CDBArchive::IsDictionaryInDatabase() const
{
    // With database version 5, save stamps 1 to 5 give TRUE. The initial -1, a stamp of 0 and a
    // stamp of 6 give FALSE.
    return (m_nDBSave >= 1 && m_nDBSave <= m_nDBVersion) ? TRUE : FALSE;
}

int CDBArchive::GetDBVersion(CDaoDatabase *pDatabase)
{
    if (!pDatabase)
        pDatabase = m_pDatabase;
    if (!pDatabase) {
        LogError(QStringLiteral("No Database available to get version."), __LINE__);
        return 0;
    }
    // Asking for failure on an empty table turns a _VERSION without rows into null here, and so
    // into -1, instead of a field read with no current row.
    std::unique_ptr<CDaoRecordset> rs = GetTable(pDatabase, QStringLiteral("_VERSION"), TRUE);
    if (!rs)
        return -1;
    int version = -1;
    try {
        version = rs->GetFieldValue(QStringLiteral("_DB_VERSION")).ToShort();
    } catch (const CException &e) {
        LogException(e, __LINE__);
        version = -1;
    }
    CloseQuietly(*rs);
    return version;
}

BOOL CDBArchive::SetDBSave(int version)
{
    if (!m_pDatabase)
        return FALSE;
    if (version == -1)
        version = m_nDBVersion;
    // The member changes only after the UPDATE has succeeded, so a failed write leaves the save
    // stamp in memory as it was.
    try {
        m_pDatabase->Execute(QStringLiteral("UPDATE _VERSION SET [_DB_SAVE] = %1").arg(version), dbFailOnError);
    } catch (const CException &e) {
        LogException(e, __LINE__);
        return FALSE;
    }
    m_nDBSave = version;
    return TRUE;
}

std::unique_ptr<CDaoRecordset> CDBArchive::GetTable(CDaoDatabase *pDatabase, const QString &table, BOOL failIfEmpty,
                                                    const QString &index)
{
    if (!pDatabase || !pDatabase->IsOpen()) {
        LogError(QStringLiteral("Unable to open a table in CDBArchive::GetTable(), because no database pointer "
                                "was given."),
                 __LINE__);
        return nullptr;
    }
    auto rs = std::make_unique<CDaoRecordset>(pDatabase);
    bool failed = false;
    try {
        CDaoTableDef tableDef(pDatabase);
        CloseOnExit<CDaoTableDef> closeTableDef{tableDef};
        tableDef.Open(table);
        rs->Open(&tableDef, dbOpenTable);
    } catch (const CException &e) {
        LogException(e, __LINE__);
        failed = true;
    }
    if (!failed) {
        // DAO raises an error when moving in an empty recordset, so the two moves serve as the
        // test for rows and leave the first row current.
        try {
            rs->MoveLast();
            rs->MoveFirst();
        } catch (const CException &) {
            // An empty table: a failure only when the caller needs a row.
            failed = failIfEmpty;
        }
    }
    // An index that cannot be selected is logged but does not fail the call. The caller then gets
    // the rows without that index order, and a Seek relying on it would not work.
    if (!failed && !index.isEmpty()) {
        try {
            rs->SetCurrentIndex(index);
        } catch (const CException &e) {
            LogException(e, __LINE__);
        }
    }
    if (!failed)
        return rs;
    try {
        if (rs->IsOpen())
            rs->Close();
    } catch (const CException &e) {
        LogException(e, __LINE__);
    }
    return nullptr;
}

std::unique_ptr<CDaoRecordset> CDBArchive::GetTable(const QString &table, BOOL failIfEmpty, const QString &index)
{
    return GetTable(m_pDatabase, table, failIfEmpty, index);
}

BOOL CDBArchive::ClearTable(CDaoDatabase *pDatabase, const QString &table)
{
    if (!pDatabase || !pDatabase->IsOpen()) {
        LogError(QStringLiteral("Internal error: CDBArchive::ClearTable() was called without a database."), __LINE__);
        return FALSE;
    }
    try {
        // The brackets allow table names with blanks or a leading underscore. dbFailOnError makes
        // DAO raise an error and roll the statement back instead of silently passing over rows it
        // could not delete.
        pDatabase->Execute(QStringLiteral("DELETE * FROM [%1]").arg(table), dbFailOnError);
    } catch (const CException &e) {
        LogException(e, __LINE__);
        return FALSE;
    }
    return TRUE;
}

std::unique_ptr<CDaoRecordset> CDBArchive::RunSQL(CDaoDatabase *pDatabase, const QString &sql)
{
    if (!pDatabase) {
        LogError(QStringLiteral("Unable to run SQL because Database is not open."), __LINE__);
        ShowUserMessage(QStringLiteral("Database not yet open - error!"), kSource, __LINE__);
        return nullptr;
    }
    auto rs = std::make_unique<CDaoRecordset>(pDatabase);
    bool hasRow = false;
    {
        // The inner block sets the closing order: a recordset without rows is closed first, then
        // the guard closes the query definition it was opened on.
        CDaoQueryDef queryDef(pDatabase);
        CloseOnExit<CDaoQueryDef> closeQueryDef{queryDef};
        try {
            queryDef.Create(QString(), sql);
            rs->Open(&queryDef, dbOpenSnapshot, dbReadOnly);
            hasRow = !rs->IsEOF();
        } catch (const CException &e) {
            LogException(e, __LINE__);
        }
        if (!hasRow)
            CloseQuietly(*rs);
    }
    // An empty result and a failed query both end as null; only the failure leaves a log entry.
    if (!hasRow)
        return nullptr;
    return rs;
}

std::unique_ptr<CDaoRecordset> CDBArchive::RunSQL(const QString &sql)
{
    return RunSQL(m_pDatabase, sql);
}

BOOL CDBArchive::SetRecordset(CDaoRecordset *pRecordset)
{
    try {
        if (!pRecordset || !pRecordset->IsOpen()) {
            LogError(QStringLiteral("SetRecordset() called without a valid recordset."), __LINE__);
            return FALSE;
        }
    } catch (const CException &e) {
        LogException(e, __LINE__);
        m_pRecordset = nullptr;
        return FALSE;
    }
    m_pRecordset = pRecordset;
    return TRUE;
}

QString CDBArchive::GetFieldString(const QString &field, CDaoRecordset *pRecordset)
{
    if (!pRecordset)
        pRecordset = m_pRecordset;
    if (!pRecordset)
        return {};
    try {
        // A failed read gives the same empty text as having no recordset, so callers cannot tell
        // the two apart from the result.
        return VariantToString(pRecordset->GetFieldValue(field));
    } catch (const CException &e) {
        LogException(e, __LINE__);
        return {};
    }
}

void CDBArchive::DeleteToEnd(CDaoRecordset *pRecordset)
{
    try {
        if (!pRecordset || !pRecordset->IsOpen())
            return;
        // In DAO a deleted row stays current until the position moves, so each Delete needs its
        // MoveNext. An exception ends the loop, and rows deleted before it stay deleted unless the
        // caller runs a transaction.
        while (!pRecordset->IsEOF()) {
            pRecordset->Delete();
            pRecordset->MoveNext();
        }
    } catch (const CException &e) {
        LogException(e, __LINE__);
    }
}
