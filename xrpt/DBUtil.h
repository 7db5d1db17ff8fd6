#pragma once

#include "xrpt/XRpt.h"

#include "platform/base/RuntimeClass.h"

#include <QString>

#include <memory>

class CDaoDatabase;
class CDaoRecordset;

// Opens a table by name as a table-type recordset, without a record class of its own.
class JOVXRPT_EXPORT CDBUtil : public CObject
{
public:
    // Null, with a log entry, when the table cannot be opened; with bFailIfEmpty an empty table
    // also gives null (not logged).
    std::unique_ptr<CDaoRecordset> GetTable(CDaoDatabase *pDatabase, const QString &tableName, BOOL bFailIfEmpty,
                                            const QString &indexName);
    std::unique_ptr<CDaoRecordset> GetTable(const QString &tableName, BOOL bFailIfEmpty, const QString &indexName);

    CDaoDatabase *m_pDatabase = nullptr; // not owned
};
