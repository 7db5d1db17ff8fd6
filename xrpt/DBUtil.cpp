/*
 * Opens a table by name and hands the open recordset to the caller, or null on failure. The first
 * overload stores the database in m_pDatabase and calls the second, so later calls may leave the
 * database out.
 */
#include "xrpt/DBUtil.h"

#include "xrpt/XRptLog.h"

#include "platform/dao/DaoRecordset.h"

std::unique_ptr<CDaoRecordset> CDBUtil::GetTable(CDaoDatabase *pDatabase, const QString &tableName, BOOL bFailIfEmpty,
                                                 const QString &indexName)
{
    if (!pDatabase) {
        XRptLogError(QStringLiteral("No database to Get a Table for."), QStringLiteral(__FILE__), __LINE__);
        return nullptr;
    }
    m_pDatabase = pDatabase;
    return GetTable(tableName, bFailIfEmpty, indexName);
}

std::unique_ptr<CDaoRecordset> CDBUtil::GetTable(const QString &tableName, BOOL bFailIfEmpty, const QString &indexName)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen()) {
        XRptLogError(
            QStringLiteral("Unable to open a table in CDBArchive::GetTable(), because no database pointer was given."),
            QStringLiteral(__FILE__), __LINE__, m_pDatabase);
        return nullptr;
    }
    auto rs = std::make_unique<CDaoRecordset>();
    bool ok = XRPT_GUARD(m_pDatabase, [&] {
        CDaoTableDef table(m_pDatabase);
        table.Open(tableName);
        rs->Open(&table, dbOpenTable);
        table.Close();
    });
    if (ok) {
        // Moving in an empty table throws. That counts as a failure only with bFailIfEmpty;
        // otherwise the table is returned open.
        try {
            rs->MoveLast();
            rs->MoveFirst();
        } catch (...) {
            if (bFailIfEmpty)
                ok = false;
        }
    }
    // The result is not kept: an unknown index is logged, but the table is still returned.
    if (ok && !indexName.isEmpty())
        XRPT_GUARD(m_pDatabase, [&] { rs->SetCurrentIndex(indexName); });
    if (!ok) {
        // Closing can throw too, so it is guarded.
        XRPT_GUARD(m_pDatabase, [&] {
            if (rs->IsOpen())
                rs->Close();
        });
        return nullptr;
    }
    return rs;
}
