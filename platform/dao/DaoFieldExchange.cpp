// Field exchange: the bindings of a recordset's members to its fields, and the conversions
// between a bound member and its field's value.

#include "platform/dao/DaoRecordsetPrivate.h"

#include <limits>

using namespace dao_detail;

// The member is a bare void pointer, so b.kind alone decides how its memory is read; it must be
// the kind its DFX_ function registered. The result also serves as the cached value, so
// memberUnchanged has to expect the same variant type for each kind.
COleVariant dao_detail::memberVariant(const Binding &b)
{
    switch (b.kind) {
    case BindKind::Text: return COleVariant(*static_cast<QString *>(b.member));
    case BindKind::Long: return COleVariant(static_cast<int>(*static_cast<long *>(b.member)));
    case BindKind::Short: return COleVariant(*static_cast<short *>(b.member));
    case BindKind::Byte: return COleVariant(*static_cast<unsigned char *>(b.member));
    case BindKind::Bool: return COleVariant::Bool(*static_cast<BOOL *>(b.member) != FALSE);
    case BindKind::Single: return COleVariant(*static_cast<float *>(b.member));
    case BindKind::Double: return COleVariant(*static_cast<double *>(b.member));
    case BindKind::Date: {
        const auto *date = static_cast<COleDateTime *>(b.member);
        // Only the null status becomes Null; a date with another status is passed on as it is.
        return date->GetStatus() == COleDateTime::null ? COleVariant::Null() : COleVariant(*date);
    }
    case BindKind::Binary: return COleVariant(*static_cast<QByteArray *>(b.member));
    }
    return {};
}

// Whether the member still holds the value it was loaded with (no variant is built).
bool dao_detail::memberUnchanged(const Binding &b)
{
    const COleVariant &c = b.cache;
    switch (b.kind) {
    // The type test comes first, because the cache holds what memberVariant made of the member,
    // not the field's raw value. A cache of another type counts as a change.
    case BindKind::Text: return c.vt == VT_BSTR && c.bstrVal() == *static_cast<QString *>(b.member);
    case BindKind::Long:
        // memberVariant narrows a long to 32 bits, so the second comparison checks the full width.
        // Where long has 64 bits, a cached 5 and a member of 4294967301 agree in the low 32 bits,
        // yet the member counts as changed.
        return c.vt == VT_I4 && c.lVal() == static_cast<int32_t>(*static_cast<long *>(b.member)) &&
               static_cast<long>(c.lVal()) == *static_cast<long *>(b.member);
    case BindKind::Short: return c.vt == VT_I2 && c.iVal() == *static_cast<short *>(b.member);
    case BindKind::Byte: return c.vt == VT_UI1 && c.bVal() == *static_cast<unsigned char *>(b.member);
    case BindKind::Bool: return c.vt == VT_BOOL && c.boolVal() == (*static_cast<BOOL *>(b.member) != FALSE);
    case BindKind::Single: return c.vt == VT_R4 && c.fltVal() == *static_cast<float *>(b.member);
    // A NaN never equals itself, so a member holding one is reported as changed, here and for
    // Single.
    case BindKind::Double: return c.vt == VT_R8 && c.dblVal() == *static_cast<double *>(b.member);
    case BindKind::Date: {
        const auto *date = static_cast<COleDateTime *>(b.member);
        // The stored number of a null date means nothing, so only the cached null is compared.
        if (date->GetStatus() == COleDateTime::null)
            return c.vt == VT_NULL;
        return c.vt == VT_DATE && c.date() == date->m_dt;
    }
    // The one kind that does build a variant, since the whole byte array is compared through it.
    case BindKind::Binary: return memberVariant(b) == c;
    }
    return false;
}

// Writes the member only. b.null and b.cache stay as they were, so memberUnchanged still compares
// with the earlier cached value; setMember is the call that brings all three into step. Text, Date
// and Binary test for null here, while the numeric kinds leave null to the variant's conversions.
void dao_detail::assignMember(Binding &b, const COleVariant &v)
{
    const bool null = v.IsEmptyOrNull();
    switch (b.kind) {
    case BindKind::Text: *static_cast<QString *>(b.member) = null ? QString() : v.ToString(); break;
    case BindKind::Long: *static_cast<long *>(b.member) = v.ToLong(); break;
    case BindKind::Short: *static_cast<short *>(b.member) = v.ToShort(); break;
    case BindKind::Byte: *static_cast<unsigned char *>(b.member) = static_cast<unsigned char>(v.ToInt64()); break;
    case BindKind::Bool: *static_cast<BOOL *>(b.member) = v.ToBool() ? TRUE : FALSE; break;
    case BindKind::Single: *static_cast<float *>(b.member) = static_cast<float>(v.ToDouble()); break;
    case BindKind::Double: *static_cast<double *>(b.member) = v.ToDouble(); break;
    case BindKind::Date: {
        auto *date = static_cast<COleDateTime *>(b.member);
        *date = COleDateTime(null ? 0.0 : v.ToDouble());
        // The status is set after the assignment, which replaces the whole object, status
        // included.
        if (null)
            date->SetStatus(COleDateTime::null);
        break;
    }
    case BindKind::Binary: *static_cast<QByteArray *>(b.member) = null ? QByteArray() : v.ToBytes(); break;
    }
}

void dao_detail::setMember(Binding &b, const COleVariant &v)
{
    assignMember(b, v);
    b.null = v.IsEmptyOrNull();
    // Read back from the member rather than copied from v, so that the cache has the member's type
    // and precision. A double 0.1 loaded into a float is cached as that float; caching v itself
    // would make the untouched member look edited.
    b.cache = memberVariant(b);
}

// A new row's member: empty, standing for null.
void dao_detail::clearMember(Binding &b)
{
    switch (b.kind) {
    case BindKind::Text: static_cast<QString *>(b.member)->clear(); break;
    case BindKind::Long: *static_cast<long *>(b.member) = 0; break;
    case BindKind::Short: *static_cast<short *>(b.member) = 0; break;
    case BindKind::Byte: *static_cast<unsigned char *>(b.member) = 0; break;
    case BindKind::Bool: *static_cast<BOOL *>(b.member) = FALSE; break;
    case BindKind::Single: *static_cast<float *>(b.member) = 0.0f; break;
    case BindKind::Double: *static_cast<double *>(b.member) = 0.0; break;
    case BindKind::Date: {
        auto *date = static_cast<COleDateTime *>(b.member);
        *date = COleDateTime(0.0);
        date->SetStatus(COleDateTime::null);
        break;
    }
    case BindKind::Binary: static_cast<QByteArray *>(b.member)->clear(); break;
    }
    // The flag keeps what the member can't express: a long of 0 or an empty text looks the same
    // whether null or not. Since the cache is taken from the cleared member, assigning 0 to such a
    // long still compares as unchanged.
    b.null = true;
    b.cache = memberVariant(b);
}

// Binds a member as the field's type wants it, without building a variant where it can.
void dao_detail::bindMember(sqlite3_stmt *stmt, int index, const Binding &b, const Column &c)
{
    // The limits come from the field's type, not the member's, as the two may differ in width.
    const bool integerField = c.type == dbLong || c.type == dbInteger || c.type == dbByte;
    if (integerField && (b.kind == BindKind::Long || b.kind == BindKind::Short)) {
        const qint64 v = b.kind == BindKind::Long ? *static_cast<long *>(b.member) : *static_cast<short *>(b.member);
        // Examples: a long of 40000 fits a dbLong field, but exceeds 32767 for dbInteger and
        // throws 3349. A dbByte field takes 0 to 255, so -1 throws as well.
        const qint64 low = c.type == dbLong      ? std::numeric_limits<int32_t>::min()
                           : c.type == dbInteger ? std::numeric_limits<int16_t>::min()
                                                 : 0;
        const qint64 high = c.type == dbLong      ? std::numeric_limits<int32_t>::max()
                            : c.type == dbInteger ? std::numeric_limits<int16_t>::max()
                                                  : 255;
        if (v < low || v > high)
            ThrowDaoException(3349);
        sqlite3_bind_int64(stmt, index, v);
        return;
    }
    if (b.kind == BindKind::Text && (c.type == dbText || c.type == dbMemo || c.type == dbGUID)) {
        const QString &text = *static_cast<QString *>(b.member);
        // The length is counted in UTF-16 units, before the conversion to UTF-8, so accented
        // letters don't use up extra room. With size 5, "abcdef" throws 3163. A size of 0 means no
        // limit, and dbMemo and dbGUID fields are not measured here.
        if (c.type == dbText && c.size > 0 && text.size() > c.size)
            ThrowDaoException(3163);
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy; utf8 is destroyed on return, before the
        // statement is stepped.
        sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        return;
    }
    // The remaining pairings, such as a text member on a numeric field, go through a variant and
    // are converted to the field's type there.
    BindValue(stmt, index, memberVariant(b), c.type, c.size, c.name);
}

// Records the member's address, so the member must stay in place as long as the binding is used.
// No value is moved here; that is done by the functions above.
void DFXBind(CDaoFieldExchange *pFX, const QString &field, int kind, void *member)
{
    CDaoRecordset::Impl *d = pFX->m_prs->d.get();
    // The exchange function may run again after the bindings are complete; without this test each
    // run would add them a second time.
    if (d->bindingsDone || pFX->m_nFieldType != CDaoFieldExchange::outputColumn)
        return;
    Binding b;
    b.name = BareName(field);
    b.kind = static_cast<BindKind>(kind);
    b.member = member;
    // The size before push_back is the index the new binding will get: 0 for the first member, 1
    // for the next.
    d->bindingOfMember.insert(member, static_cast<int>(d->bindings.size()));
    d->bindings.push_back(b);
}

// The length and attribute arguments are unused; the limit applied when writing is the field's own
// size, in bindMember.
void DFX_Text(CDaoFieldExchange *pFX, const QString &field, QString &value, int, unsigned long)
{
    DFXBind(pFX, field, static_cast<int>(BindKind::Text), &value);
}
// In each of these functions the BindKind must match the type of the reference, since the compiler
// can't check the cast made later from void pointer.
void DFX_Long(CDaoFieldExchange *pFX, const QString &field, long &value, unsigned long)
{
    DFXBind(pFX, field, static_cast<int>(BindKind::Long), &value);
}
void DFX_Short(CDaoFieldExchange *pFX, const QString &field, short &value, unsigned long)
{
    DFXBind(pFX, field, static_cast<int>(BindKind::Short), &value);
}
void DFX_Byte(CDaoFieldExchange *pFX, const QString &field, unsigned char &value, unsigned long)
{
    DFXBind(pFX, field, static_cast<int>(BindKind::Byte), &value);
}
void DFX_Bool(CDaoFieldExchange *pFX, const QString &field, BOOL &value, unsigned long)
{
    DFXBind(pFX, field, static_cast<int>(BindKind::Bool), &value);
}
void DFX_Single(CDaoFieldExchange *pFX, const QString &field, float &value, unsigned long)
{
    DFXBind(pFX, field, static_cast<int>(BindKind::Single), &value);
}
void DFX_Double(CDaoFieldExchange *pFX, const QString &field, double &value, unsigned long)
{
    DFXBind(pFX, field, static_cast<int>(BindKind::Double), &value);
}
void DFX_DateTime(CDaoFieldExchange *pFX, const QString &field, COleDateTime &value, unsigned long)
{
    DFXBind(pFX, field, static_cast<int>(BindKind::Date), &value);
}
void DFX_Binary(CDaoFieldExchange *pFX, const QString &field, QByteArray &value, int, unsigned long)
{
    DFXBind(pFX, field, static_cast<int>(BindKind::Binary), &value);
}
