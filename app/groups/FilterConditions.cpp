/*
 * Builds the fixed SQL texts and small helpers from which group conditions are put together.
 */
#include "app/groups/FilterConditions.h"

#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"

namespace FilterConditions {

QString EveryStudent()
{
    // A row whose key is null fails this test, as a comparison with null is not true in SQL.
    return QStringLiteral(" ( [Student ID] >= -2000000000 ) ");
}

QString NoStudent()
{
    return QStringLiteral("1 = 0");
}

QString Enclosed(const QString &text)
{
    return QStringLiteral(" ( ") + text + QStringLiteral(" ) ");
}

bool Describe(CDatabaseDesc *pDictionary, int column, CColumnDesc &desc)
{
    return pDictionary && pDictionary->GetColumnDesc(column, desc);
}

QString LogSource()
{
    return QStringLiteral("Filter");
}

} // namespace FilterConditions
