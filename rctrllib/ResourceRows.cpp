/*
 * Opens, closes and checks recordsets for the loads and saves of shared resources, so that a
 * failed open leaves none of the group open and callers can close a group whatever state it is in.
 */
#include "rctrllib/ResourceRows.h"

#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <vector>

namespace resource_rows {

bool OpenAll(CDaoDatabase *pDatabase, const QString &source, std::initializer_list<CDaoRecordset *> recordsets)
{
    std::vector<CDaoRecordset *> opened;
    for (CDaoRecordset *rs : recordsets) {
        try {
            rs->Open();
            // Listed only once open, so the cleanup below does not touch the one that failed.
            opened.push_back(rs);
        } catch (const CException &) {
            LogErrorF(ErrorLogPath(pDatabase), source, __LINE__, QStringLiteral("Could not open the table '%s'."),
                      rs->GetDefaultSQL());
            for (CDaoRecordset *done : opened)
                done->Close();
            return false;
        }
    }
    return true;
}

void CloseAll(std::initializer_list<CDaoRecordset *> recordsets)
{
    for (CDaoRecordset *rs : recordsets)
        if (rs->IsOpen())
            rs->Close();
}

// Leaves its filter on header, so the caller must set its own and requery before using the row.
bool DescriptionTaken(CDaoRecordset &header, const QString &keyColumn, const QString &id, const QString &description)
{
    header.m_strFilter = QStringLiteral("[Description] = ") + QuoteSqlText(description) + QStringLiteral(" AND ") +
                         BracketName(keyColumn) + QStringLiteral(" <> ") + QuoteSqlText(id);
    header.Requery();
    return !header.IsEOF();
}

} // namespace resource_rows
