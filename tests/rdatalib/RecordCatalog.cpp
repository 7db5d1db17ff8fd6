/*
 * Looks up catalog records by class and columns by name, and derives repeatable sample values for
 * them; an unknown column gives null, an unknown class throws.
 */
#include "RecordCatalog.h"

#include <stdexcept>

const FieldRef *RecordInfo::Find(const QString &column) const
{
    for (const FieldRef &field : fields)
        if (field.column == column)
            return &field;
    return nullptr;
}

const RecordInfo &RecordByClass(const QString &className)
{
    for (const RecordInfo &record : AllRecords())
        if (record.className == className)
            return record;
    throw std::out_of_range(className.toStdString());
}

QVariant SampleValue(const FieldRef &field, int seed)
{
    // A stable number per column name, so definition and instance agree on a column's value.
    int n = 0;
    // The remainder keeps n within 0 to 999. For "Sort" it ends at 974, so a Long gives -100974
    // for seed 1 and 200974 for seed 2, and a Byte gives 78 and 206.
    for (QChar c : field.column)
        n = (n * 31 + c.unicode()) % 1000;
    switch (field.kind) {
    case FieldKind::Text: return QStringLiteral("%1 it's #%2").arg(field.column).arg(seed);
    case FieldKind::Long: return qlonglong(seed % 2 ? -1 : 1) * (100000LL * seed + n);
    case FieldKind::Short: return qlonglong(seed % 2 ? -1 : 1) * (10 * seed + n % 300);
    case FieldKind::Byte: return (n + 128 * seed) % 256;
    case FieldKind::Bool: return (n + seed) % 2 == 0;
    case FieldKind::Single: return double(seed) + double(n % 64) / 4.0 + 0.125;
    case FieldKind::Date: return 40000.5 + 10 * seed + n % 100;
    }
    return {};
}
