/*
 * Gives table-driven record tests a common footing. A test picks its records with a predicate,
 * names each case after the record's class, and compares what a member holds with what the
 * database returns by turning both into text of one form. The field's kind, not the value's own
 * type, decides that form.
 */
#pragma once

#include "RecordCatalog.h"

#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

// Values in one comparable form whatever the member's C++ type.
inline QString Canon(FieldKind kind, const QVariant &value)
{
    switch (kind) {
    case FieldKind::Text: return value.toString();
    case FieldKind::Bool: return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    case FieldKind::Single:
    // Twelve significant digits hide the rounding of the last bits: 0.1 + 0.2 and 0.3 both give
    // "0.3".
    case FieldKind::Date: return QString::number(value.toDouble(), 'g', 12);
    default: return QString::number(value.toLongLong());
    }
}

// Ends in the overload above, so that both sides of a comparison are formatted by the same code.
inline QString Canon(FieldKind kind, const COleVariant &value)
{
    switch (kind) {
    case FieldKind::Text: return Canon(kind, QVariant(value.ToString()));
    case FieldKind::Bool: return Canon(kind, QVariant(value.ToBool()));
    case FieldKind::Single:
    case FieldKind::Date: return Canon(kind, QVariant(value.ToDouble()));
    default: return Canon(kind, QVariant(qlonglong(value.ToInt64())));
    }
}

inline bool IsAutoNumber(const FieldRef &field)
{
    return field.column == QLatin1String("Batch No") || field.column == QLatin1String("Job No");
}

// The predicate is a plain function pointer, so a lambda given here must capture nothing.
inline std::vector<const RecordInfo *> Records(bool (*keep)(const RecordInfo &))
{
    std::vector<const RecordInfo *> out;
    for (const RecordInfo &record : AllRecords())
        if (keep(record))
            out.push_back(&record);
    return out;
}

inline std::string RecordName(const ::testing::TestParamInfo<const RecordInfo *> &info)
{
    // GoogleTest takes only letters, digits and underscores in a case name, and no name twice.
    return info.param->className.toStdString();
}

// The columns a table holds beyond those its record binds.
inline QStringList UnboundColumns(const QString &table)
{
    if (table == QLatin1String("Scale Labels") || table == QLatin1String("Scale Ticks"))
        return {QStringLiteral("Sort")};
    return {};
}

// Readable names in failure messages.
inline void PrintTo(const RecordInfo *info, std::ostream *os)
{
    *os << info->className.toStdString();
}
