/*
 * Finds out whether a table can record how many decimals its values carry, and keeps reading and
 * writing in line with the answer. One helper compares field names without regard to case. The row
 * check built on it decides both whether the column is bound and whether a nonzero count may be
 * stored.
 */
#include "rdatalib/ValueDecimals.h"

#include "platform/dao/Dao.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordset.h"

#include <algorithm>

namespace {

const QString kColumn = QStringLiteral("Decimals");

bool IsDecimals(const QString &name)
{
    return name.compare(kColumn, Qt::CaseInsensitive) == 0;
}

} // namespace

bool DatabaseKeepsValueDecimals(CDaoDatabase *pDatabase)
{
    if (!pDatabase || !pDatabase->IsOpen())
        return false;
    for (const char *table : {"_DATA_CompareList Contents", "_DATA_MultiBar", "_DATA_FloatBar"}) {
        try {
            const std::vector<CDaoFieldInfo> fields = pDatabase->GetFieldInfos(QString::fromLatin1(table));
            // The first table without the column settles the answer for the whole database.
            if (std::none_of(fields.begin(), fields.end(),
                             [](const CDaoFieldInfo &field) { return IsDecimals(field.m_strName); }))
                return false;
        } catch (const CException &) {
            return false;
        }
    }
    return true;
}

bool HasValueDecimals(const CDaoRecordset &row)
{
    const short count = row.GetFieldCount();
    for (short i = 0; i < count; ++i) {
        CDaoFieldInfo info;
        row.GetFieldInfo(i, info);
        if (IsDecimals(info.m_strName))
            return true;
    }
    return false;
}

void DFX_ValueDecimals(CDaoFieldExchange *pFX, const CDaoRecordset &row, unsigned char &member)
{
    if (HasValueDecimals(row))
        DFX_Byte(pFX, QStringLiteral("[Decimals]"), member);
}

unsigned char ValueDecimalsToStore(const CDaoRecordset &row, int decimals)
{
    // Held to the range before the check, so the check sees what would be stored: 7 becomes 4 and
    // needs the column, while -1 becomes 0 and passes without it.
    const int kept = std::clamp(decimals, 0, kMaxValueDecimals);
    if (kept != 0 && !HasValueDecimals(row))
        throw CDaoException(DaoError::ItemNotFound,
                            QStringLiteral("The reports database has no [Decimals] column for values with %1 "
                                           "decimals: it is older than this program. Run the database updater.")
                                .arg(kept));
    return static_cast<unsigned char>(kept);
}
