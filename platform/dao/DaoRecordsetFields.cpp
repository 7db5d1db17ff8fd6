// Reading fields: values by name or position, the integer and text fast paths of a forward
// walk, the bound members' null state and the field descriptions.

#include "platform/dao/DaoRecordsetPrivate.h"

#include <limits>

using namespace dao_detail;

COleVariant CDaoRecordset::GetFieldValue(const QString &name)
{
    return GetFieldValue(d->column(name));
}

COleVariant CDaoRecordset::GetFieldValue(int index)
{
    if (!d->open)
        ThrowDaoException(3420);
    if (index < 0 || index >= static_cast<int>(d->columns.size()))
        ThrowDaoException(DaoError::ItemNotFound);
    if (m_nEditMode == dbEditNone)
        d->requireCurrent();
    const int bound = d->bindingOfColumn[static_cast<size_t>(index)];
    // A member that does not follow the row holds nothing of it.
    if (Binding *b =
            bound < 0 || (d->forward && !d->followed[static_cast<size_t>(bound)]) ? nullptr : d->bindingOf(index)) {
        const COleVariant mv = memberVariant(*b);
        if (!(b->null && mv == b->cache))
            return mv;
    }
    return d->valueAt(static_cast<size_t>(index));
}

BOOL CDaoRecordset::GetFieldInteger(const QString &name, long *value)
{
    return GetFieldInteger(d->column(name), value);
}

sqlite3_value *CDaoRecordset::StatementValue(int index) const
{
    // Only a forward walk on its row, outside an edit, reads the statement; a member that
    // follows the row may hold an edit of its own.
    if (!d->open || index < 0 || index >= static_cast<int>(d->columns.size()) || m_nEditMode != dbEditNone ||
        !d->forward || d->bof || d->eof || d->currentDeleted)
        return nullptr;
    const size_t c = static_cast<size_t>(index);
    const int bound = d->bindingOfColumn[c];
    if ((bound >= 0 && d->followed[static_cast<size_t>(bound)]) || d->loaded[c] || d->streamPos != d->pos)
        return nullptr;
    return sqlite3_column_value(d->stepper.get(), index);
}

BOOL CDaoRecordset::GetFieldInteger(int index, long *value)
{
    // An integer the statement holds is read as it is, without a variant; any other value
    // goes through the conversion a field read makes.
    sqlite3_value *raw = StatementValue(index);
    const short type = raw ? d->columns[static_cast<size_t>(index)].type : -1;
    // A text field's value is never an integer.
    if (type == dbText || type == dbMemo || type == dbGUID)
        return FALSE;
    if (type == dbLong || type == dbInteger || type == 0) {
        // An empty field reads as a null variant.
        if (sqlite3_value_type(raw) == SQLITE_NULL)
            return FALSE;
        if (sqlite3_value_type(raw) == SQLITE_INTEGER) {
            const qint64 v = sqlite3_value_int64(raw);
            if (type == dbLong ||
                (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())) {
                *value = type == dbInteger ? static_cast<short>(v) : static_cast<long>(static_cast<int>(v));
                return TRUE;
            }
        }
    }
    const COleVariant v = GetFieldValue(index);
    if (v.vt != VT_I2 && v.vt != VT_I4)
        return FALSE;
    *value = v.ToLong();
    return TRUE;
}

BOOL CDaoRecordset::GetFieldText(const QString &name, QString *text)
{
    return GetFieldText(d->column(name), text);
}

BOOL CDaoRecordset::GetFieldText(int index, QString *text)
{
    sqlite3_value *raw = StatementValue(index);
    const short type = raw ? d->columns[static_cast<size_t>(index)].type : -1;
    // Nor is an integer field's value ever a text.
    if (type == dbLong || type == dbInteger)
        return FALSE;
    if (type == dbText || type == dbMemo || type == dbGUID) {
        if (sqlite3_value_type(raw) == SQLITE_NULL)
            return FALSE;
        if (sqlite3_value_type(raw) == SQLITE_TEXT) {
            const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(raw));
            *text = QString::fromUtf8(bytes, sqlite3_value_bytes(raw));
            return TRUE;
        }
    }
    const COleVariant v = GetFieldValue(index);
    if (v.vt != VT_BSTR)
        return FALSE;
    *text = v.bstrVal();
    return TRUE;
}

void CDaoRecordset::LoadBoundMembers()
{
    if (!d->open || !d->forward || d->membersLoaded || d->bof || d->eof || d->currentDeleted)
        return;
    for (size_t i = 0; i < d->bindings.size(); ++i)
        if (!d->followed[i])
            setMember(d->bindings[i], d->valueAt(static_cast<size_t>(d->bindings[i].column)));
    d->membersLoaded = true;
}

void CDaoRecordset::SetForwardReading(const std::vector<const void *> &followedMembers)
{
    d->forwardAsked = true;
    d->followedMembers = followedMembers;
}

void CDaoRecordset::SetSortByKeys(const QStringList &keys)
{
    d->sortKeys = keys;
}

BOOL CDaoRecordset::IsFieldNull(void *member) const
{
    const auto it = d->bindingOfMember.constFind(member);
    if (it == d->bindingOfMember.constEnd())
        ThrowDaoException(DaoError::ItemNotFound);
    const Binding &b = d->bindings[static_cast<size_t>(it.value())];
    return b.null && memberVariant(b) == b.cache ? TRUE : FALSE;
}

short CDaoRecordset::GetFieldCount() const
{
    return static_cast<short>(d->columns.size());
}

void CDaoRecordset::GetFieldInfo(int index, CDaoFieldInfo &info) const
{
    if (index < 0 || index >= static_cast<int>(d->columns.size()))
        ThrowDaoException(DaoError::ItemNotFound);
    const Column &c = d->columns[static_cast<size_t>(index)];
    info = CDaoFieldInfo();
    info.m_strName = c.name;
    info.m_nType = c.type;
    info.m_lSize = c.size;
    info.m_lAttributes = c.autoIncrement ? dbAutoIncrField : 0;
    info.m_nOrdinalPosition = static_cast<short>(index);
}

void CDaoRecordset::GetFieldInfo(const QString &name, CDaoFieldInfo &info) const
{
    GetFieldInfo(d->column(name), info);
}
