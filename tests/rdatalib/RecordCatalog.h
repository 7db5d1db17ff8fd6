#pragma once

#include "platform/dao/DaoRecordset.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// A table of every record class of the library with its columns and the members bound to
// them, so that one test can drive each class through the same steps.

enum class FieldKind { Text, Long, Short, Byte, Bool, Single, Date };

struct FieldRef
{
    QString column;
    FieldKind kind;
    std::function<QVariant(CDaoRecordset &)> get;
    std::function<void(CDaoRecordset &, const QVariant &)> set;
};

struct RecordInfo
{
    QString className;
    QString table; // empty for the four base records
    std::function<std::unique_ptr<CDaoRecordset>(CDaoDatabase *)> make;
    std::vector<FieldRef> fields;
    // The definition record of the same control type, for instance records.
    QString definitionClass;

    const FieldRef *Find(const QString &column) const;
};

const std::vector<RecordInfo> &AllRecords();
const RecordInfo &RecordByClass(const QString &className);

template <class R, class M> FieldRef Field(const char *column, M R::*member)
{
    FieldKind kind;
    if constexpr (std::is_same_v<M, QString>)
        kind = FieldKind::Text;
    else if constexpr (std::is_same_v<M, long>)
        kind = FieldKind::Long;
    else if constexpr (std::is_same_v<M, short>)
        kind = FieldKind::Short;
    else if constexpr (std::is_same_v<M, unsigned char>)
        kind = FieldKind::Byte;
    else if constexpr (std::is_same_v<M, BOOL>)
        kind = FieldKind::Bool;
    else if constexpr (std::is_same_v<M, float>)
        kind = FieldKind::Single;
    else {
        static_assert(std::is_same_v<M, COleDateTime>);
        kind = FieldKind::Date;
    }
    auto get = [member](CDaoRecordset &rs) -> QVariant {
        const M &value = static_cast<R &>(rs).*member;
        if constexpr (std::is_same_v<M, COleDateTime>)
            return QVariant(value.m_dt);
        else if constexpr (std::is_same_v<M, BOOL>)
            return QVariant(value != FALSE);
        else if constexpr (std::is_same_v<M, unsigned char>)
            return QVariant(int(value));
        else if constexpr (std::is_same_v<M, long>)
            return QVariant(qlonglong(value));
        else
            return QVariant::fromValue(value);
    };
    auto set = [member](CDaoRecordset &rs, const QVariant &v) {
        M &value = static_cast<R &>(rs).*member;
        if constexpr (std::is_same_v<M, COleDateTime>)
            value = COleDateTime(v.toDouble());
        else if constexpr (std::is_same_v<M, BOOL>)
            value = v.toBool() ? TRUE : FALSE;
        else if constexpr (std::is_same_v<M, QString>)
            value = v.toString();
        else if constexpr (std::is_same_v<M, float>)
            value = v.toFloat();
        else
            value = static_cast<M>(v.toLongLong());
    };
    return FieldRef{QString::fromLatin1(column), kind, get, set};
}

// A distinct value of the column's kind for a seed; the same column gets the same value for
// the same seed in any record, and different seeds give different values (Booleans alternate).
QVariant SampleValue(const FieldRef &field, int seed);
