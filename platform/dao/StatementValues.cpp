// The value conversions between SQLite and the variant kinds of a field type, and the
// compact storage of a query's rows.

#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordsetPrivate.h"
#include "platform/dao/JetTypes.h"
#include "platform/dao/Statement.h"

#include <QDateTime>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

QString Utf8Text(const unsigned char *text, int bytes)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text), bytes) : QString();
}

namespace {

using dao_detail::RawValue;

// Takes the storage class before the value is fetched, since SQLite leaves the type undefined once
// a fetch has converted it. Texts and blobs are copied, because the statement's own buffers last
// only until its next step or reset.
RawValue rawFromStatement(sqlite3_stmt *stmt, int col)
{
    RawValue raw;
    raw.storage = sqlite3_column_type(stmt, col);
    switch (raw.storage) {
    case SQLITE_INTEGER: raw.i = sqlite3_column_int64(stmt, col); break;
    case SQLITE_FLOAT: raw.d = sqlite3_column_double(stmt, col); break;
    case SQLITE_TEXT:
        raw.bytes =
            QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)), sqlite3_column_bytes(stmt, col));
        break;
    case SQLITE_BLOB:
        raw.bytes =
            QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, col)), sqlite3_column_bytes(stmt, col));
        break;
    default: break;
    }
    return raw;
}

// A text that is no number counts as 0, and so does a blob; callers that must tell Null apart test
// the storage class first.
double rawNumber(const RawValue &raw)
{
    switch (raw.storage) {
    case SQLITE_INTEGER: return static_cast<double>(raw.i);
    case SQLITE_FLOAT: return raw.d;
    case SQLITE_TEXT: return QString::fromUtf8(raw.bytes).trimmed().toDouble();
    default: return 0.0;
    }
}

// A stored number as the integer kind T of its column; none when it lies outside what T holds
// (an infinite or huge REAL, an integer too wide), as a damaged or foreign file can have it:
// such a value reads as Null rather than as some other number.
template <typename T> std::optional<T> rawInteger(const RawValue &raw)
{
    constexpr auto lowest = std::numeric_limits<T>::min();
    constexpr auto highest = std::numeric_limits<T>::max();
    // Integers are compared as integers and not by way of double, which could not hold a wide
    // 64-bit value exactly.
    if (raw.storage == SQLITE_INTEGER) {
        if (raw.i < lowest || raw.i > highest)
            return std::nullopt;
        return static_cast<T>(raw.i);
    }
    // Rounds to the nearest whole number, halves to the even one in the default rounding mode: 2.5
    // gives 2 and 3.5 gives 4.
    const double d = std::nearbyint(rawNumber(raw));
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is turned away
    // as well; casting it or an outside value to T would be undefined.
    if (!(d >= double(lowest) && d <= double(highest)))
        return std::nullopt;
    return static_cast<T>(d);
}

template <typename T> COleVariant integerVariant(const RawValue &raw)
{
    const std::optional<T> value = rawInteger<T>(raw);
    return value ? COleVariant(*value) : COleVariant::Null();
}

QString rawText(const RawValue &raw)
{
    switch (raw.storage) {
    case SQLITE_INTEGER: return QString::number(raw.i);
    // Fifteen significant digits hide the noise of binary fractions: a stored 0.1 + 0.2 reads as
    // 0.3.
    case SQLITE_FLOAT: return QString::number(raw.d, 'g', 15);
    case SQLITE_TEXT: return QString::fromUtf8(raw.bytes);
    case SQLITE_BLOB: return QString::fromUtf8(raw.bytes);
    default: return {};
    }
}

} // namespace

// The field type decides the kind of the variant, and the storage class only how the number or
// text is obtained from it. Null is settled first, so the conversions below, which would make 0 or
// an empty text of it, do not meet one.
COleVariant dao_detail::toVariant(const RawValue &raw, short type)
{
    if (raw.storage == SQLITE_NULL)
        return COleVariant::Null();
    switch (type) {
    case dbText:
    case dbMemo:
    case dbGUID: return COleVariant(rawText(raw));
    case dbLong: return integerVariant<int>(raw);
    case dbInteger: return integerVariant<short>(raw);
    case dbByte: return integerVariant<unsigned char>(raw);
    case dbBoolean: return COleVariant::Bool(rawNumber(raw) != 0.0);
    case dbSingle: return COleVariant(static_cast<float>(rawNumber(raw)));
    case dbDouble: return COleVariant(rawNumber(raw));
    // The column holds the plain amount and the variant counts ten-thousandths: 12.34 becomes
    // 123400. Rounding rather than cutting matters, as the product may fall just short of the
    // whole number.
    case dbCurrency: return COleVariant::Currency(static_cast<int64_t>(std::llround(rawNumber(raw) * 10000.0)));
    case dbDate: return COleVariant(COleDateTime(rawNumber(raw)));
    case dbBinary:
    case dbLongBinary: return COleVariant(raw.bytes);
    default: break;
    }
    // For a field type not listed above, such as 0, the storage class chooses. An integer too wide
    // for 32 bits becomes a double, which is exact only up to 2^53.
    switch (raw.storage) {
    case SQLITE_INTEGER:
        if (raw.i >= std::numeric_limits<int32_t>::min() && raw.i <= std::numeric_limits<int32_t>::max())
            return COleVariant(static_cast<int>(raw.i));
        return COleVariant(static_cast<double>(raw.i));
    case SQLITE_FLOAT: return COleVariant(raw.d);
    case SQLITE_TEXT: return COleVariant(QString::fromUtf8(raw.bytes));
    default: return COleVariant(raw.bytes);
    }
}

namespace {

// Compact row storage of the rows of a query: a tag byte per column, then its bytes.
enum RowTag : char { TagNull = 0, TagInt32 = 1, TagInt64 = 2, TagReal = 3, TagText = 4, TagBlob = 5 };

// Writes the value in a fixed byte order, with no padding or alignment; decodeRow must read the
// same width that was written here.
template <typename T> void append(QByteArray &out, T value)
{
    char buffer[sizeof(T)];
    qToLittleEndian(value, buffer);
    out.append(buffer, sizeof(T));
}

} // namespace

// Packs the current row into one buffer that outlives the statement's step. The number 5 and the
// text "ab" take 12 bytes: tag 1 and four bytes for the 5, then tag 4, four bytes of length and
// the two letters. A Null is its tag alone. The number of columns is not stored; it follows from
// the tags.
QByteArray dao_detail::encodeRow(sqlite3_stmt *stmt, int columns)
{
    QByteArray row;
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_column_int64(stmt, c);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                row.append(TagInt32);
                append<qint32>(row, static_cast<qint32>(v));
            } else {
                row.append(TagInt64);
                append<qint64>(row, v);
            }
            break;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(stmt, c);
            quint64 bits;
            // The bit pattern is copied, so a REAL comes back exactly as it was.
            std::memcpy(&bits, &d, sizeof bits);
            row.append(TagReal);
            append<quint64>(row, bits);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool text = sqlite3_column_type(stmt, c) == SQLITE_TEXT;
            const char *data = text ? reinterpret_cast<const char *>(sqlite3_column_text(stmt, c))
                                    : static_cast<const char *>(sqlite3_column_blob(stmt, c));
            // Asked after the text is fetched, so that it counts the bytes of the UTF-8 form that
            // data points to.
            const int size = sqlite3_column_bytes(stmt, c);
            row.append(text ? TagText : TagBlob);
            append<quint32>(row, static_cast<quint32>(size));
            row.append(data, size);
            break;
        }
        default: row.append(TagNull); break;
        }
    }
    return row;
}

// Reverses encodeRow, giving one value for each tag, in column order. Lengths are taken from the
// buffer without a check against its end, so the row must be a whole one made by encodeRow; a new
// tag or width has to be changed in both.
std::vector<RawValue> dao_detail::decodeRow(const QByteArray &row)
{
    std::vector<RawValue> values;
    const char *p = row.constData();
    const char *end = p + row.size();
    while (p < end) {
        RawValue raw;
        const char tag = *p++;
        switch (tag) {
        case TagInt32:
            raw.storage = SQLITE_INTEGER;
            raw.i = qFromLittleEndian<qint32>(p);
            p += 4;
            break;
        case TagInt64:
            raw.storage = SQLITE_INTEGER;
            raw.i = qFromLittleEndian<qint64>(p);
            p += 8;
            break;
        case TagReal: {
            const quint64 bits = qFromLittleEndian<quint64>(p);
            std::memcpy(&raw.d, &bits, sizeof bits);
            raw.storage = SQLITE_FLOAT;
            p += 8;
            break;
        }
        case TagText:
        case TagBlob: {
            const quint32 size = qFromLittleEndian<quint32>(p);
            p += 4;
            raw.storage = tag == TagText ? SQLITE_TEXT : SQLITE_BLOB;
            // A copy, so the value does not depend on the row's buffer afterwards.
            raw.bytes = QByteArray(p, static_cast<qsizetype>(size));
            p += size;
            break;
        }
        // A Null has no bytes after its tag, so the value stays as RawValue starts out.
        default: break;
        }
        values.push_back(std::move(raw));
    }
    return values;
}

namespace {

void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; utf8 is gone when this returns, before
    // the statement is stepped.
    sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// Gives the day number of a date text, or none when no format fits the whole of it. With slashes
// the month comes first: 3/4/2020 is the 4th of March.
std::optional<double> parseDate(const QString &text)
{
    static const QStringList formats = {QStringLiteral("M/d/yyyy H:mm:ss"), QStringLiteral("M/d/yyyy"),
                                        QStringLiteral("yyyy-MM-dd H:mm:ss"), QStringLiteral("yyyy-MM-dd"),
                                        QStringLiteral("yyyy-MM-ddTH:mm:ss")};
    for (const QString &f : formats) {
        const QDateTime dt = QDateTime::fromString(text.trimmed(), f);
        if (dt.isValid())
            return COleDateTime(dt).m_dt;
    }
    return std::nullopt;
}

} // namespace

// Reads without the copy into a RawValue where storage and field type already agree. These short
// cuts must give what toVariant would give, so a change to either belongs in both.
COleVariant ReadColumn(sqlite3_stmt *stmt, int i, short daoType)
{
    // The common kinds straight from the statement; the rest through the general conversion.
    sqlite3_value *value = sqlite3_column_value(stmt, i);
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL)
        return COleVariant::Null();
    if (storage == SQLITE_INTEGER && (daoType == dbLong || daoType == dbInteger)) {
        const qint64 v = sqlite3_value_int64(value);
        const bool fits = daoType == dbLong
                              ? v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
                              : v >= std::numeric_limits<short>::min() && v <= std::numeric_limits<short>::max();
        // The same rule as rawInteger: 40000 in a dbInteger column reads as Null, not as a wrapped
        // number.
        if (!fits)
            return COleVariant::Null();
        return daoType == dbLong ? COleVariant(static_cast<int>(v)) : COleVariant(static_cast<short>(v));
    }
    if (storage == SQLITE_TEXT && (daoType == dbText || daoType == dbMemo || daoType == dbGUID)) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
        return COleVariant(QString::fromUtf8(text, sqlite3_value_bytes(value)));
    }
    return toVariant(rawFromStatement(stmt, i), daoType);
}

// The variant's own kind picks the storage class, with no field type to convert to and hence no
// range or size check here. Dates and currency go as REAL, matching how BindValue stores them, so
// that a criterion compares with the stored numbers.
void BindPlain(sqlite3_stmt *stmt, int index, const COleVariant &value)
{
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL: sqlite3_bind_null(stmt, index); break;
    case VT_I2:
    case VT_I4:
    case VT_UI1:
    case VT_BOOL: sqlite3_bind_int64(stmt, index, value.ToInt64()); break;
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_CY: sqlite3_bind_double(stmt, index, value.ToDouble()); break;
    case VT_BSTR: bindText(stmt, index, value.bstrVal()); break;
    default: {
        const QByteArray bytes = value.ToBytes();
        sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// Converts first and binds last: a value that is refused throws before its parameter is touched.
// An empty or Null variant is bound as Null whatever the field type.
void BindValue(sqlite3_stmt *stmt, int index, const COleVariant &value, short daoType, long size,
               const QString &fieldName)
{
    Q_UNUSED(fieldName);
    if (value.IsEmptyOrNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    // Stricter than rawNumber on reading: a text must be a number as a whole, with a point for
    // decimals, so "12a", "1,5" and a blank text raise 3421 instead of counting as 0.
    auto number = [&value]() -> double {
        if (value.vt != VT_BSTR)
            return value.ToDouble();
        bool ok = false;
        const double d = value.bstrVal().trimmed().toDouble(&ok);
        if (!ok)
            ThrowDaoException(3421);
        return d;
    };
    auto integer = [&](qint64 low, qint64 high) {
        const double d = number();
        // NaN would pass both range comparisons below, as each is false for it, and then reach the
        // cast.
        if (!std::isfinite(d))
            ThrowDaoException(3349);
        const double rounded = std::nearbyint(d);
        // The range is tested after rounding: for dbByte, 255.4 is stored as 255, while 255.5
        // rounds to 256 and raises 3349.
        if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high))
            ThrowDaoException(3349);
        sqlite3_bind_int64(stmt, index, static_cast<qint64>(rounded));
    };
    switch (daoType) {
    case dbText:
    case dbMemo:
    case dbGUID: {
        const QString text = value.ToString();
        // The size counts UTF-16 units, not the UTF-8 bytes that are bound, and a size of 0 or
        // less sets no limit. Only dbText is measured; dbMemo and dbGUID take any length.
        if (daoType == dbText && size > 0 && text.size() > size)
            ThrowDaoException(3163);
        bindText(stmt, index, text);
        break;
    }
    case dbLong: integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()); break;
    case dbInteger: integer(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()); break;
    case dbByte: integer(0, 255); break;
    // True is stored as -1; toVariant takes any number other than 0 for true.
    case dbBoolean: sqlite3_bind_int(stmt, index, value.ToBool() ? -1 : 0); break;
    case dbSingle:
    case dbDouble:
    // The number goes in as a double for all three: narrowing to float and scaling to
    // ten-thousandths happen in toVariant, on reading.
    case dbCurrency: sqlite3_bind_double(stmt, index, number()); break;
    case dbDate:
        // A text must be in one of the formats of parseDate; a day number written as text, such as
        // "43831", raises 3421, whereas a numeric variant is taken as the day number itself.
        if (value.vt == VT_BSTR) {
            const std::optional<double> day = parseDate(value.bstrVal());
            if (!day)
                ThrowDaoException(3421);
            sqlite3_bind_double(stmt, index, *day);
        } else {
            sqlite3_bind_double(stmt, index, value.ToDouble());
        }
        break;
    case dbBinary:
    case dbLongBinary: {
        const QByteArray bytes = value.ToBytes();
        sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: BindPlain(stmt, index, value); break;
    }
}

// ============================================================ recordset state
