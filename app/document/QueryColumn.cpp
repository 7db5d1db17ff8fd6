/*
 * Looks up what a query needs to know of a column and turns it into the SQL condition for its
 * valid values. The description from the first function is the input of the second, and an empty
 * field name carries "no such column" between them.
 */
#include "app/document/QueryColumn.h"

#include "app/database/DBDesc.h"
#include "platform/dao/SqlText.h"

QueryColumn DescribeQueryColumn(const CDatabaseDesc &dictionary, int column)
{
    QueryColumn info;
    if (!IsValidColumn(column))
        return info;
    info.column = column;
    CColumnDesc desc;
    if (dictionary.GetColumnDesc(column, desc)) {
        desc.SetDictionary(&dictionary);
        info.fieldName = desc.GetOriginalName();
        info.type = desc.GetType();
        info.upperBound = desc.GetUpperBound();
        info.lowerBound = desc.GetLowerBound();
    }
    // A dictionary not loaded yet still queries by the fixed schema, without bounds.
    if (info.fieldName.isEmpty()) {
        // Name and type are replaced together, while the bounds stay as they are: the defaults of
        // QueryColumn if the dictionary gave nothing.
        info.fieldName = QString::fromLatin1(BuiltInColumnTable[column].name);
        info.type = BuiltInColumnTable[column].type;
    }
    return info;
}

QString ValidValueCondition(const QueryColumn &column)
{
    if (column.fieldName.isEmpty() || CDatabaseDesc::GetColumnTableMask(column.column) == TM_NONE)
        return {};
    const QString field = BracketName(column.fieldName) + QLatin1Char(' ');
    switch (column.type) {
    case CT_NUMBER:
    case CT_DECIMAL: {
        // Both bounds are inclusive: 0 and 100 keep the values 0 and 100 themselves. The outer
        // spaces let the text be joined to other conditions.
        const QString bound = QStringLiteral(" %1 %2");
        return QStringLiteral(" ( ") + field + QStringLiteral(" <> ") + QString::number(kMissingNumber) +
               QStringLiteral(" AND ") + field + bound.arg(QStringLiteral(" <= ")).arg(column.upperBound) +
               QStringLiteral(" AND ") + field + bound.arg(QStringLiteral(" >= ")).arg(column.lowerBound) +
               QStringLiteral(" ) ");
    }
    case CT_CATEGORY:
        // Bounds play no part for categories; only the two codes are excluded.
        return QStringLiteral(" ( ") + field + QStringLiteral(" <> ") + QString::number(kMissingCategory) +
               QStringLiteral(" AND ") + field + QStringLiteral(" <> ") + QStringLiteral("0") + QStringLiteral(" ) ");
    default: return {};
    }
}
