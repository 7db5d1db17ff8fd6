#include "platform/dao/DaoRecordset.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetTypes.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/Statement.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <deque>
#include <cmath>
#include <limits>
#include <cstring>
#include <optional>

// ============================================================ value conversion

QString Utf8Text(const unsigned char *text, int bytes)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text), bytes) : QString();
}

namespace {

// A value as SQLite holds it.
struct RawValue
{
    int storage = SQLITE_NULL;
    qint64 i = 0;
    double d = 0.0;
    QByteArray bytes; // text (UTF-8) or blob
};

RawValue rawFromStatement(sqlite3_stmt *stmt, int col)
{
    RawValue raw;
    raw.storage = sqlite3_column_type(stmt, col);
    switch (raw.storage) {
    case SQLITE_INTEGER: raw.i = sqlite3_column_int64(stmt, col); break;
    case SQLITE_FLOAT: raw.d = sqlite3_column_double(stmt, col); break;
    case SQLITE_TEXT:
        raw.bytes = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)),
                               sqlite3_column_bytes(stmt, col));
        break;
    case SQLITE_BLOB:
        raw.bytes = QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, col)), sqlite3_column_bytes(stmt, col));
        break;
    default: break;
    }
    return raw;
}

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
    if (raw.storage == SQLITE_INTEGER) {
        if (raw.i < lowest || raw.i > highest)
            return std::nullopt;
        return static_cast<T>(raw.i);
    }
    const double d = std::nearbyint(rawNumber(raw));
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
    case SQLITE_FLOAT: return QString::number(raw.d, 'g', 15);
    case SQLITE_TEXT: return QString::fromUtf8(raw.bytes);
    case SQLITE_BLOB: return QString::fromUtf8(raw.bytes);
    default: return {};
    }
}

COleVariant toVariant(const RawValue &raw, short type)
{
    if (raw.storage == SQLITE_NULL)
        return COleVariant::Null();
    switch (type) {
    case dbText: case dbMemo: case dbGUID: return COleVariant(rawText(raw));
    case dbLong: return integerVariant<int>(raw);
    case dbInteger: return integerVariant<short>(raw);
    case dbByte: return integerVariant<unsigned char>(raw);
    case dbBoolean: return COleVariant::Bool(rawNumber(raw) != 0.0);
    case dbSingle: return COleVariant(static_cast<float>(rawNumber(raw)));
    case dbDouble: return COleVariant(rawNumber(raw));
    case dbCurrency: return COleVariant::Currency(static_cast<int64_t>(std::llround(rawNumber(raw) * 10000.0)));
    case dbDate: return COleVariant(COleDateTime(rawNumber(raw)));
    case dbBinary: case dbLongBinary: return COleVariant(raw.bytes);
    default:
        break;
    }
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

// Compact row storage of the rows of a query: a tag byte per column, then its bytes.
enum RowTag : char { TagNull = 0, TagInt32 = 1, TagInt64 = 2, TagReal = 3, TagText = 4, TagBlob = 5 };

template <typename T> void append(QByteArray &out, T value)
{
    char buffer[sizeof(T)];
    qToLittleEndian(value, buffer);
    out.append(buffer, sizeof(T));
}

QByteArray encodeRow(sqlite3_stmt *stmt, int columns)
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
            const int size = sqlite3_column_bytes(stmt, c);
            row.append(text ? TagText : TagBlob);
            append<quint32>(row, static_cast<quint32>(size));
            row.append(data, size);
            break;
        }
        default:
            row.append(TagNull);
            break;
        }
    }
    return row;
}

std::vector<RawValue> decodeRow(const QByteArray &row)
{
    std::vector<RawValue> values;
    const char *p = row.constData();
    const char *end = p + row.size();
    while (p < end) {
        RawValue raw;
        const char tag = *p++;
        switch (tag) {
        case TagInt32: raw.storage = SQLITE_INTEGER; raw.i = qFromLittleEndian<qint32>(p); p += 4; break;
        case TagInt64: raw.storage = SQLITE_INTEGER; raw.i = qFromLittleEndian<qint64>(p); p += 8; break;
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
            raw.bytes = QByteArray(p, static_cast<qsizetype>(size));
            p += size;
            break;
        }
        default: break;
        }
        values.push_back(std::move(raw));
    }
    return values;
}

void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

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

COleVariant ReadColumn(sqlite3_stmt *stmt, int i, short daoType)
{
    // The common kinds straight from the statement; the rest through the general conversion.
    sqlite3_value *value = sqlite3_column_value(stmt, i);
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL)
        return COleVariant::Null();
    if (storage == SQLITE_INTEGER && (daoType == dbLong || daoType == dbInteger)) {
        const qint64 v = sqlite3_value_int64(value);
        const bool fits = daoType == dbLong ? v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
                                            : v >= std::numeric_limits<short>::min() && v <= std::numeric_limits<short>::max();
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

void BindPlain(sqlite3_stmt *stmt, int index, const COleVariant &value)
{
    switch (value.vt) {
    case VT_EMPTY: case VT_NULL: sqlite3_bind_null(stmt, index); break;
    case VT_I2: case VT_I4: case VT_UI1: case VT_BOOL: sqlite3_bind_int64(stmt, index, value.ToInt64()); break;
    case VT_R4: case VT_R8: case VT_DATE: case VT_CY: sqlite3_bind_double(stmt, index, value.ToDouble()); break;
    case VT_BSTR: bindText(stmt, index, value.bstrVal()); break;
    default: {
        const QByteArray bytes = value.ToBytes();
        sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

void BindValue(sqlite3_stmt *stmt, int index, const COleVariant &value, short daoType, long size,
               const QString &fieldName)
{
    Q_UNUSED(fieldName);
    if (value.IsEmptyOrNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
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
        if (!std::isfinite(d))
            ThrowDaoException(3349);
        const double rounded = std::nearbyint(d);
        if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high))
            ThrowDaoException(3349);
        sqlite3_bind_int64(stmt, index, static_cast<qint64>(rounded));
    };
    switch (daoType) {
    case dbText: case dbMemo: case dbGUID: {
        const QString text = value.ToString();
        if (daoType == dbText && size > 0 && text.size() > size)
            ThrowDaoException(3163);
        bindText(stmt, index, text);
        break;
    }
    case dbLong: integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()); break;
    case dbInteger: integer(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()); break;
    case dbByte: integer(0, 255); break;
    case dbBoolean: sqlite3_bind_int(stmt, index, value.ToBool() ? -1 : 0); break;
    case dbSingle: case dbDouble: case dbCurrency: sqlite3_bind_double(stmt, index, number()); break;
    case dbDate:
        if (value.vt == VT_BSTR) {
            const std::optional<double> day = parseDate(value.bstrVal());
            if (!day)
                ThrowDaoException(3421);
            sqlite3_bind_double(stmt, index, *day);
        } else {
            sqlite3_bind_double(stmt, index, value.ToDouble());
        }
        break;
    case dbBinary: case dbLongBinary: {
        const QByteArray bytes = value.ToBytes();
        sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: BindPlain(stmt, index, value); break;
    }
}

// ============================================================ recordset state

namespace {

qint64 g_queryRowBudget = 64 * 1024 * 1024;

} // namespace

qint64 SetQueryRowBudget(qint64 bytes)
{
    const qint64 old = g_queryRowBudget;
    g_queryRowBudget = bytes;
    return old;
}

namespace {

enum class BindKind { Text, Long, Short, Byte, Bool, Single, Double, Date, Binary };

struct Binding
{
    QString name;
    BindKind kind;
    void *member;
    int column = -1;
    bool null = false;     // the member stands for a null field
    COleVariant cache;     // the member as last loaded, to see what the caller changed
    COleVariant savedCache; // the current row's cache while a new row is edited
};

struct Column
{
    QString name;
    short type = 0;
    long size = 0;
    bool autoIncrement = false;
    bool hasDefault = false;
};

COleVariant memberVariant(const Binding &b)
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
        return date->GetStatus() == COleDateTime::null ? COleVariant::Null() : COleVariant(*date);
    }
    case BindKind::Binary: return COleVariant(*static_cast<QByteArray *>(b.member));
    }
    return {};
}

// Whether the member still holds the value it was loaded with (no variant is built).
bool memberUnchanged(const Binding &b)
{
    const COleVariant &c = b.cache;
    switch (b.kind) {
    case BindKind::Text: return c.vt == VT_BSTR && c.bstrVal() == *static_cast<QString *>(b.member);
    case BindKind::Long: return c.vt == VT_I4 && c.lVal() == static_cast<int32_t>(*static_cast<long *>(b.member))
                             && static_cast<long>(c.lVal()) == *static_cast<long *>(b.member);
    case BindKind::Short: return c.vt == VT_I2 && c.iVal() == *static_cast<short *>(b.member);
    case BindKind::Byte: return c.vt == VT_UI1 && c.bVal() == *static_cast<unsigned char *>(b.member);
    case BindKind::Bool: return c.vt == VT_BOOL && c.boolVal() == (*static_cast<BOOL *>(b.member) != FALSE);
    case BindKind::Single: return c.vt == VT_R4 && c.fltVal() == *static_cast<float *>(b.member);
    case BindKind::Double: return c.vt == VT_R8 && c.dblVal() == *static_cast<double *>(b.member);
    case BindKind::Date: {
        const auto *date = static_cast<COleDateTime *>(b.member);
        if (date->GetStatus() == COleDateTime::null)
            return c.vt == VT_NULL;
        return c.vt == VT_DATE && c.date() == date->m_dt;
    }
    case BindKind::Binary: return memberVariant(b) == c;
    }
    return false;
}

void assignMember(Binding &b, const COleVariant &v)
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
        if (null)
            date->SetStatus(COleDateTime::null);
        break;
    }
    case BindKind::Binary: *static_cast<QByteArray *>(b.member) = null ? QByteArray() : v.ToBytes(); break;
    }
}

void setMember(Binding &b, const COleVariant &v)
{
    assignMember(b, v);
    b.null = v.IsEmptyOrNull();
    b.cache = memberVariant(b);
}

// A new row's member: empty, standing for null.
void clearMember(Binding &b)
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
    b.null = true;
    b.cache = memberVariant(b);
}

// Binds a member as the field's type wants it, without building a variant where it can.
void bindMember(sqlite3_stmt *stmt, int index, const Binding &b, const Column &c)
{
    const bool integerField = c.type == dbLong || c.type == dbInteger || c.type == dbByte;
    if (integerField && (b.kind == BindKind::Long || b.kind == BindKind::Short)) {
        const qint64 v = b.kind == BindKind::Long ? *static_cast<long *>(b.member) : *static_cast<short *>(b.member);
        const qint64 low = c.type == dbLong ? std::numeric_limits<int32_t>::min()
                         : c.type == dbInteger ? std::numeric_limits<int16_t>::min() : 0;
        const qint64 high = c.type == dbLong ? std::numeric_limits<int32_t>::max()
                          : c.type == dbInteger ? std::numeric_limits<int16_t>::max() : 255;
        if (v < low || v > high)
            ThrowDaoException(3349);
        sqlite3_bind_int64(stmt, index, v);
        return;
    }
    if (b.kind == BindKind::Text && (c.type == dbText || c.type == dbMemo || c.type == dbGUID)) {
        const QString &text = *static_cast<QString *>(b.member);
        if (c.type == dbText && c.size > 0 && text.size() > c.size)
            ThrowDaoException(3163);
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        return;
    }
    BindValue(stmt, index, memberVariant(b), c.type, c.size, c.name);
}

QString bareName(QString name)
{
    name = name.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name;
}

bool isSelect(const QString &sql)
{
    const QString t = sql.trimmed();
    return t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
        || t.startsWith(QLatin1String("TRANSFORM"), Qt::CaseInsensitive)
        || t.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive) || t.startsWith(QLatin1Char('('));
}

} // namespace

struct CDaoRecordset::Impl
{
    CDaoRecordset *q;
    explicit Impl(CDaoRecordset *owner) : q(owner) {}

    CDaoDatabase *db = nullptr;
    std::unique_ptr<CDaoDatabase> ownDatabase;
    bool open = false;
    int type = dbOpenDynaset;
    bool updatable = false;
    bool bindingsDone = false;

    QString source;       // the SQL or name given
    QString table;        // the base table when rows are found by key
    QString selectSql;    // the query, for rows that are a query's
    bool keyset = false;
    // Opened to add rows only: the table's rows are not read, only the ones added here show.
    bool appendOnly = false;

    std::vector<Column> columns;
    QHash<QString, int> columnIndex; // lower-case name
    mutable QHash<QString, int> spelledIndex; // names as callers spelled them
    // The same by their characters' place, one entry a slot.
    mutable std::array<std::pair<QString, int>, 256> spelledAt = MakeSpelledAt();
    static std::array<std::pair<QString, int>, 256> MakeSpelledAt()
    {
        std::array<std::pair<QString, int>, 256> entries;
        entries.fill({QString(), -1});
        return entries;
    }
    std::vector<Binding> bindings;
    QHash<const void *, int> bindingOfMember;
    std::vector<int> bindingOfColumn; // column -> binding index, -1 when unbound

    std::vector<qint64> keys;
    QHash<qint64, long> keyPos;
    bool keyPosValid = false;

    OwnedStatement stepper;
    bool stepperDone = true;
    // A query's rows are read as they are visited and kept; past a memory budget only a
    // window of the latest ones is kept, and a move back before the window reads the query
    // again from its start.
    static constexpr size_t kWindow = 4096;
    std::deque<QByteArray> rows;
    qint64 rowBytes = 0;
    bool windowed = false; // the budget was exceeded: rows are being dropped
    long windowStart = 0; // position of rows.front()
    long total = -1;      // the number of rows, once the query has been read to its end

    // Forward reading (asked with SetForwardReading, query rows only): the statement's own
    // current row is the recordset's, nothing is kept, and a field is read from the
    // statement when it is asked for.
    bool forwardAsked = false;
    std::vector<const void *> followedMembers;
    bool forward = false;
    long streamPos = -1;        // the statement's row; total once it has stepped past the end
    std::vector<char> loaded;   // per column: values[c] holds the current row's value
    std::vector<char> followed; // per binding: the member follows the row
    bool membersLoaded = false; // the other members hold the current row too
    long rowInPlace = -1;       // the row whose values and members are in place

    long pos = -1;
    bool bof = true;
    bool eof = true;
    bool currentDeleted = false;
    long maxVisited = -1;

    std::vector<COleVariant> values;
    std::vector<char> explicitDirty;
    std::vector<COleVariant> savedValues;

    QStringList indexColumns;
    QString currentIndex;

    QHash<QByteArray, sqlite3_stmt *> writeStatements;
    // The statement of the last write, reused while the same fields are written.
    bool lastInsert = false;
    std::vector<int> lastColumns;
    sqlite3_stmt *lastStatement = nullptr;
    // Scratch of Update, kept to spare allocations.
    std::vector<int> writeColumns;
    std::vector<COleVariant> writeValues;

    // ---------------------------------------------------------------- helpers

    QString rowSql() const { return QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(BracketName(table)); }

    QString whereText(const QString &extra = {}) const
    {
        QStringList parts;
        if (!q->m_strFilter.trimmed().isEmpty())
            parts << TranslateJetSql(q->m_strFilter).sql;
        if (!extra.isEmpty())
            parts << extra;
        const QString joined = JoinConditions(parts);
        return joined.isEmpty() ? QString() : QLatin1String(" WHERE ") + joined;
    }

    QString orderText() const
    {
        if (!q->m_strSort.trimmed().isEmpty())
            return QLatin1String(" ORDER BY ") + TranslateJetSql(q->m_strSort).sql;
        if (type == dbOpenTable && !indexColumns.isEmpty()) {
            QStringList cols;
            for (const QString &c : indexColumns)
                cols << BracketName(c);
            return QLatin1String(" ORDER BY ") + cols.join(QLatin1String(", "));
        }
        return {};
    }

    QString querySql() const
    {
        if (q->m_strFilter.trimmed().isEmpty() && q->m_strSort.trimmed().isEmpty())
            return selectSql;
        return QStringLiteral("SELECT * FROM (%1)").arg(selectSql) + whereText() + orderText();
    }

    [[noreturn]] void fail() const { db->ThrowLastError(); }

    sqlite3_stmt *prepareOwned(const QString &sql, OwnedStatement &owner) const
    {
        sqlite3_stmt *stmt = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db->Handle(), utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr)
            != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(db->Handle()));
            if (message.startsWith(QLatin1String("no such table")))
                ThrowDaoException(DaoError::ObjectNotFound, message.section(QLatin1Char(':'), 1).trimmed());
            throw CDaoException(DaoError::Generic, message + QLatin1String(" in: ") + sql);
        }
        owner = OwnedStatement(stmt);
        return stmt;
    }

    long count()
    {
        if (keyset)
            return static_cast<long>(keys.size());
        if (forward) {
            if (total < 0)
                stepTo(std::numeric_limits<long>::max());
            return total;
        }
        if (total < 0)
            fetchUpTo(std::numeric_limits<long>::max());
        return total;
    }

    long windowEnd() const { return windowStart + static_cast<long>(rows.size()); }

    // Forward reading: puts the statement on row i (stepping back means running it again).
    bool stepTo(long i)
    {
        if (total >= 0 && i >= total)
            return false;
        if (i < streamPos) {
            sqlite3_reset(stepper.get());
            streamPos = -1;
        }
        while (streamPos < i) {
            const int rc = sqlite3_step(stepper.get());
            if (rc == SQLITE_ROW) {
                ++streamPos;
                continue;
            }
            total = streamPos + 1;
            streamPos = total;
            if (rc != SQLITE_DONE)
                fail();
            return false;
        }
        return true;
    }

    // The current row's value of column c, read when first asked.
    const COleVariant &valueAt(size_t c)
    {
        if (forward && !loaded[c] && pos >= 0 && !bof && !eof) {
            if (streamPos != pos && !stepTo(pos))
                return values[c];
            values[c] = ReadColumn(stepper.get(), static_cast<int>(c), columns[c].type);
            loaded[c] = 1;
        }
        return values[c];
    }

    bool hasRow(long i)
    {
        if (i < 0)
            return false;
        if (keyset)
            return i < static_cast<long>(keys.size());
        if (forward)
            return stepTo(i);
        if (total >= 0 && i >= total)
            return false;
        if (i < windowStart)
            rewind();
        fetchUpTo(i);
        return i < windowEnd();
    }

    void rewind()
    {
        sqlite3_reset(stepper.get());
        rows.clear();
        rowBytes = 0;
        windowStart = 0;
        stepperDone = false;
    }

    void fetchUpTo(long i)
    {
        while (!stepperDone && windowEnd() <= i) {
            const int rc = sqlite3_step(stepper.get());
            if (rc == SQLITE_ROW) {
                // Rows that would leave the window before row i is reached are stepped over.
                const long position = windowEnd();
                if (windowed && i != std::numeric_limits<long>::max() && position + static_cast<long>(kWindow) <= i) {
                    rows.clear();
                    rowBytes = 0;
                    windowStart = position + 1;
                    continue; // would leave the window before row i is reached
                }
                rows.push_back(encodeRow(stepper.get(), static_cast<int>(columns.size())));
                rowBytes += rows.back().size();
                windowed = windowed || rowBytes > g_queryRowBudget;
                while (windowed && rows.size() > kWindow) {
                    rowBytes -= rows.front().size();
                    rows.pop_front();
                    ++windowStart;
                }
            } else {
                stepperDone = true;
                total = windowEnd();
                if (rc != SQLITE_DONE)
                    fail();
            }
        }
    }

    const QByteArray &rowAt(long i)
    {
        hasRow(i);
        return rows[static_cast<size_t>(i - windowStart)];
    }

    void ensureKeyPos()
    {
        if (keyPosValid)
            return;
        keyPos.clear();
        keyPos.reserve(static_cast<qsizetype>(keys.size()));
        for (size_t i = 0; i < keys.size(); ++i)
            keyPos.insert(keys[i], static_cast<long>(i));
        keyPosValid = true;
    }

    // ---------------------------------------------------------------- loading

    void loadRows()
    {
        rows.clear();
        rowBytes = 0;
        windowed = false;
        windowStart = 0;
        total = -1;
        keys.clear();
        keyPos.clear();
        keyPosValid = false;
        stepper = OwnedStatement();
        stepperDone = true;
        forward = forwardAsked && !keyset;
        streamPos = -1;
        rowInPlace = -1;
        if (keyset && appendOnly) {
            // Nothing of what the table holds is read.
        } else if (keyset) {
            OwnedStatement owner;
            sqlite3_stmt *stmt = prepareOwned(
                QStringLiteral("SELECT rowid FROM %1").arg(BracketName(table)) + whereText() + orderText(), owner);
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                keys.push_back(sqlite3_column_int64(stmt, 0));
            if (rc != SQLITE_DONE)
                fail();
        } else {
            prepareOwned(querySql(), stepper);
            stepperDone = false;
        }
    }

    void readCurrentRow()
    {
        if (forward) {
            rowInPlace = pos;
            membersLoaded = false;
            loaded.assign(columns.size(), 0);
            explicitDirty.assign(columns.size(), 0);
            for (size_t i = 0; i < bindings.size(); ++i)
                if (followed[i])
                    setMember(bindings[i], valueAt(static_cast<size_t>(bindings[i].column)));
            return;
        }
        values.assign(columns.size(), COleVariant::Null());
        if (keyset) {
            sqlite3_stmt *stmt = db->Statements().Get(rowSql());
            if (!stmt)
                fail();
            StatementReset reset(stmt);
            sqlite3_bind_int64(stmt, 1, keys[static_cast<size_t>(pos)]);
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                for (size_t c = 0; c < columns.size(); ++c)
                    values[c] = ReadColumn(stmt, static_cast<int>(c), columns[c].type);
            } else if (rc == SQLITE_DONE) {
                currentDeleted = true; // deleted since the keys were read
            } else {
                fail();
            }
        } else {
            const std::vector<RawValue> raw = decodeRow(rowAt(pos));
            for (size_t c = 0; c < columns.size() && c < raw.size(); ++c)
                values[c] = toVariant(raw[c], columns[c].type);
        }
        explicitDirty.assign(columns.size(), 0);
        fixup();
    }

    void fixup()
    {
        for (Binding &b : bindings)
            setMember(b, values[static_cast<size_t>(b.column)]);
    }

    void setPosition(long p)
    {
        currentDeleted = false;
        // Back to the row whose values are still in place (a walk that ran past its end and
        // returns to its last row): nothing is read again until a field not yet read is asked.
        if (forward && p >= 0 && p == rowInPlace) {
            pos = p;
            bof = eof = false;
            return;
        }
        if (p < 0) {
            pos = -1;
            bof = true;
            eof = !hasRow(0);
            return;
        }
        if (!hasRow(p)) {
            pos = count();
            eof = true;
            bof = pos == 0;
            return;
        }
        pos = p;
        bof = eof = false;
        maxVisited = std::max(maxVisited, p);
        readCurrentRow();
    }

    void requireCurrent() const
    {
        if (!open)
            ThrowDaoException(3420);
        if (bof || eof)
            ThrowDaoException(DaoError::NoCurrentRecord);
        if (currentDeleted)
            ThrowDaoException(3167);
    }

    void cancelPending()
    {
        if (q->m_nEditMode == dbEditNone)
            return;
        const bool adding = q->m_nEditMode == dbEditAdd;
        q->m_nEditMode = dbEditNone;
        if (adding) {
            restoreAfterAdd();
            return;
        }
        if (!bof && !eof && !currentDeleted)
            readCurrentRow();
        explicitDirty.assign(columns.size(), 0);
        fixup();
    }

    // The members and values of the row that was current before AddNew.
    void restoreAfterAdd()
    {
        std::swap(values, savedValues);
        explicitDirty.assign(columns.size(), 0);
        for (Binding &b : bindings) {
            std::swap(b.cache, b.savedCache);
            assignMember(b, b.cache);
            b.null = values[static_cast<size_t>(b.column)].IsEmptyOrNull();
        }
    }

    void positionFirst()
    {
        maxVisited = -1;
        setPosition(0);
        if (eof)
            bof = true;
    }

    int column(const QString &name) const
    {
        // Callers ask by the same few spellings over and over: those are remembered as given,
        // and the very strings they keep by where their characters lie (the kept copy holds
        // them, so no other text can come to lie there; names are never made with fromRawData).
        auto &same = spelledAt[(reinterpret_cast<quintptr>(name.constData()) >> 4) % spelledAt.size()];
        if (same.second >= 0 && same.first.isSharedWith(name))
            return same.second;
        const auto known = spelledIndex.constFind(name);
        int index = 0;
        if (known != spelledIndex.constEnd()) {
            index = known.value();
        } else {
            const auto it = columnIndex.constFind(bareName(name).toLower());
            if (it == columnIndex.constEnd())
                ThrowDaoException(DaoError::ItemNotFound);
            index = it.value();
            if (spelledIndex.size() > 4096)
                spelledIndex.clear();
            spelledIndex.insert(name, index);
        }
        same = {name, index};
        return index;
    }

    Binding *bindingOf(int col)
    {
        const int b = bindingOfColumn[static_cast<size_t>(col)];
        return b < 0 ? nullptr : &bindings[static_cast<size_t>(b)];
    }

    std::vector<long> matchingPositions(const QString &criteria)
    {
        std::vector<long> positions;
        const QString condition = TranslateJetSql(criteria).sql;
        OwnedStatement owner;
        if (keyset) {
            sqlite3_stmt *stmt = prepareOwned(
                QStringLiteral("SELECT rowid FROM %1").arg(BracketName(table)) + whereText(condition), owner);
            ensureKeyPos();
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                const auto it = keyPos.constFind(sqlite3_column_int64(stmt, 0));
                if (it != keyPos.constEnd())
                    positions.push_back(it.value());
            }
            if (rc != SQLITE_DONE)
                fail();
        } else {
            sqlite3_stmt *stmt = prepareOwned(
                QStringLiteral("SELECT jov_row FROM (SELECT row_number() OVER () - 1 AS jov_row, * FROM (%1)) WHERE %2")
                    .arg(querySql(), JoinConditions({condition})),
                owner);
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                positions.push_back(static_cast<long>(sqlite3_column_int64(stmt, 0)));
            if (rc != SQLITE_DONE)
                fail();
        }
        std::sort(positions.begin(), positions.end());
        return positions;
    }

    sqlite3_stmt *writeStatement(bool insert, const std::vector<int> &cols)
    {
        if (lastStatement && lastInsert == insert && lastColumns == cols)
            return lastStatement;
        lastStatement = cachedWriteStatement(insert, cols);
        lastInsert = insert;
        lastColumns = cols;
        return lastStatement;
    }

    sqlite3_stmt *cachedWriteStatement(bool insert, const std::vector<int> &cols)
    {
        QByteArray key(1, insert ? 'I' : 'U');
        for (int c : cols)
            key.append(reinterpret_cast<const char *>(&c), sizeof c);
        auto it = writeStatements.constFind(key);
        if (it != writeStatements.constEnd())
            return it.value();
        QString sql;
        if (insert) {
            if (cols.empty()) {
                sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(BracketName(table));
            } else {
                QStringList names, marks;
                for (int c : cols) {
                    names << BracketName(columns[static_cast<size_t>(c)].name);
                    marks << QStringLiteral("?");
                }
                sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(BracketName(table), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
            }
        } else {
            QStringList sets;
            for (int c : cols)
                sets << BracketName(columns[static_cast<size_t>(c)].name) + QLatin1String(" = ?");
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(BracketName(table), sets.join(QLatin1String(", ")));
        }
        sqlite3_stmt *stmt = db->Statements().Get(sql);
        if (!stmt)
            fail();
        writeStatements.insert(key, stmt);
        return stmt;
    }
};

// ============================================================ field exchange

void DFXBind(CDaoFieldExchange *pFX, const QString &field, int kind, void *member)
{
    CDaoRecordset::Impl *d = pFX->m_prs->d.get();
    if (d->bindingsDone || pFX->m_nFieldType != CDaoFieldExchange::outputColumn)
        return;
    Binding b;
    b.name = bareName(field);
    b.kind = static_cast<BindKind>(kind);
    b.member = member;
    d->bindingOfMember.insert(member, static_cast<int>(d->bindings.size()));
    d->bindings.push_back(b);
}

void DFX_Text(CDaoFieldExchange *pFX, const QString &field, QString &value, int, unsigned long)
{
    DFXBind(pFX, field, static_cast<int>(BindKind::Text), &value);
}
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

// ============================================================ recordset

CDaoRecordset::CDaoRecordset(CDaoDatabase *pDatabase) : m_pDatabase(pDatabase), d(std::make_unique<Impl>(this)) {}

CDaoRecordset::~CDaoRecordset()
{
    Close();
}

void CDaoRecordset::Open(int nOpenType, const QString &sql, int nOptions)
{
    if (d->open)
        Close();
    d->type = nOpenType == AFX_DAO_USE_DEFAULT_TYPE ? m_nDefaultType : nOpenType;
    m_nOpenType = d->type;
    d->source = sql.trimmed().isEmpty() ? GetDefaultSQL() : sql.trimmed();

    if (!m_pDatabase) {
        const QString path = GetDefaultDBName();
        if (path.isEmpty())
            ThrowDaoException(3420);
        d->ownDatabase = std::make_unique<CDaoDatabase>();
        d->ownDatabase->Open(path);
        m_pDatabase = d->ownDatabase.get();
    }
    if (!m_pDatabase->IsOpen())
        ThrowDaoException(3420);
    d->db = m_pDatabase;

    // Where the rows come from: one table (rows found by key) or a query.
    d->keyset = false;
    d->table.clear();
    if (!isSelect(d->source)) {
        const QString name = bareName(d->source);
        if (m_pDatabase->TableExists(name)) {
            d->keyset = true;
            d->table = name;
        } else if (m_pDatabase->QueryExists(name)) {
            d->selectSql = QStringLiteral("SELECT * FROM %1").arg(BracketName(name));
        } else {
            ThrowDaoException(DaoError::ObjectNotFound, name);
        }
    } else {
        d->selectSql = TranslateJetSql(d->source).sql.trimmed();
        if (d->selectSql.endsWith(QLatin1Char(';')))
            d->selectSql.chop(1);
    }
    if (d->type == dbOpenTable && !d->keyset)
        ThrowDaoException(DaoError::InvalidOperation);

    d->updatable = d->keyset && d->type != dbOpenSnapshot && !(nOptions & dbReadOnly) && m_pDatabase->CanUpdate();
    d->appendOnly = d->keyset && d->type == dbOpenDynaset && (nOptions & dbAppendOnly) != 0;
    if (d->forwardAsked && !d->keyset)
        d->updatable = false;

    // Field list.
    d->columns.clear();
    d->columnIndex.clear();
    if (d->keyset) {
        for (const CDaoFieldInfo &info : m_pDatabase->GetFieldInfos(d->table)) {
            Column c;
            c.name = info.m_strName;
            c.type = info.m_nType;
            c.size = info.m_lSize;
            c.autoIncrement = (info.m_lAttributes & dbAutoIncrField) != 0;
            c.hasDefault = !info.m_strDefaultValue.isEmpty();
            d->columns.push_back(c);
        }
    } else {
        OwnedStatement probe;
        sqlite3_stmt *stmt = d->prepareOwned(d->selectSql, probe);
        const int n = sqlite3_column_count(stmt);
        for (int i = 0; i < n; ++i) {
            Column c;
            c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
            const char *declared = sqlite3_column_decltype(stmt, i);
            if (declared) {
                const JetColumnType t = JetTypeFromDeclared(QString::fromUtf8(declared));
                c.type = t.type;
                c.size = t.size;
            }
            d->columns.push_back(c);
        }
    }
    d->spelledIndex.clear();
    d->spelledAt = Impl::MakeSpelledAt();
    for (size_t i = 0; i < d->columns.size(); ++i)
        d->columnIndex.insert(d->columns[i].name.toLower(), static_cast<int>(i));

    // Bound members, once for the life of the object.
    if (!d->bindingsDone) {
        CDaoFieldExchange fx(this);
        DoFieldExchange(&fx);
        d->bindingsDone = true;
    }
    d->bindingOfColumn.assign(d->columns.size(), -1);
    for (size_t i = 0; i < d->bindings.size(); ++i) {
        Binding &b = d->bindings[i];
        b.column = d->column(b.name);
        d->bindingOfColumn[static_cast<size_t>(b.column)] = static_cast<int>(i);
    }

    d->values.assign(d->columns.size(), COleVariant::Null());
    d->loaded.assign(d->columns.size(), 0);
    d->explicitDirty.assign(d->columns.size(), 0);
    d->followed.assign(d->bindings.size(), 0);
    for (size_t i = 0; i < d->bindings.size(); ++i)
        d->followed[i] = std::find(d->followedMembers.begin(), d->followedMembers.end(), d->bindings[i].member) !=
                         d->followedMembers.end();
    d->writeStatements.clear();
    d->lastStatement = nullptr;
    d->loadRows();
    d->open = true;
    m_pDatabase->m_recordsets.push_back(this);
    m_nEditMode = dbEditNone;
    d->positionFirst();
}

void CDaoRecordset::Open(CDaoQueryDef *pQueryDef, int nOpenType, int nOptions)
{
    if (!pQueryDef || !pQueryDef->IsOpen())
        ThrowDaoException(3420);
    if (!m_pDatabase)
        m_pDatabase = pQueryDef->m_pDatabase;
    const QString name = pQueryDef->GetName();
    Open(nOpenType, name.isEmpty() ? pQueryDef->GetSQL() : BracketName(name), nOptions);
}

void CDaoRecordset::Open(CDaoTableDef *pTableDef, int nOpenType, int nOptions)
{
    if (!pTableDef || !pTableDef->IsOpen())
        ThrowDaoException(3420);
    if (!m_pDatabase)
        m_pDatabase = pTableDef->m_pDatabase;
    Open(nOpenType, BracketName(pTableDef->GetName()), nOptions);
}

void CDaoRecordset::Close()
{
    if (!d->open)
        return;
    d->open = false;
    d->stepper = OwnedStatement();
    d->rows.clear();
    d->keys.clear();
    d->keyPos.clear();
    d->writeStatements.clear();
    d->lastStatement = nullptr;
    d->bof = d->eof = true;
    m_nEditMode = dbEditNone;
    if (d->db) {
        auto &list = d->db->m_recordsets;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    d->db = nullptr;
    if (d->ownDatabase) {
        d->ownDatabase.reset();
        m_pDatabase = nullptr;
    }
}

BOOL CDaoRecordset::IsOpen() const { return d->open; }
BOOL CDaoRecordset::IsBOF() const { return d->bof; }
BOOL CDaoRecordset::IsEOF() const { return d->eof; }
BOOL CDaoRecordset::IsDeleted() const { return d->currentDeleted; }
BOOL CDaoRecordset::CanUpdate() const { return d->open && d->updatable; }
BOOL CDaoRecordset::CanAppend() const { return d->open && d->updatable; }
QString CDaoRecordset::GetName() const { return d->keyset ? d->table : d->source; }
QString CDaoRecordset::GetSQL() const { return d->keyset ? QStringLiteral("SELECT * FROM ") + BracketName(d->table) : d->selectSql; }

void CDaoRecordset::MoveFirst()
{
    if (!d->open)
        ThrowDaoException(3420);
    d->cancelPending();
    if (!d->hasRow(0))
        ThrowDaoException(DaoError::NoCurrentRecord);
    d->setPosition(0);
}

void CDaoRecordset::MoveLast()
{
    if (!d->open)
        ThrowDaoException(3420);
    d->cancelPending();
    const long n = d->count();
    if (n == 0)
        ThrowDaoException(DaoError::NoCurrentRecord);
    d->setPosition(n - 1);
}

void CDaoRecordset::MoveNext()
{
    if (!d->open)
        ThrowDaoException(3420);
    if (d->eof)
        ThrowDaoException(DaoError::NoCurrentRecord);
    d->cancelPending();
    // After a Delete the next row has slid into the deleted row's place.
    d->setPosition(d->currentDeleted ? d->pos : d->pos + 1);
}

void CDaoRecordset::MovePrev()
{
    if (!d->open)
        ThrowDaoException(3420);
    if (d->bof)
        ThrowDaoException(DaoError::NoCurrentRecord);
    d->cancelPending();
    d->setPosition(d->pos - 1);
}

void CDaoRecordset::Move(long rows)
{
    if (!d->open)
        ThrowDaoException(3420);
    if ((rows > 0 && d->eof) || (rows < 0 && d->bof) || (rows == 0 && (d->bof || d->eof)))
        ThrowDaoException(DaoError::NoCurrentRecord);
    d->cancelPending();
    const long base = d->currentDeleted && rows > 0 ? d->pos - 1 : d->pos;
    d->setPosition(base + rows);
}

long CDaoRecordset::GetRecordCount() const
{
    if (!d->open)
        return -1;
    if (d->type == dbOpenTable)
        return d->count();
    return d->maxVisited + 1;
}

long CDaoRecordset::GetAbsolutePosition() const
{
    if (!d->open || d->bof || d->eof || d->currentDeleted)
        return -1;
    return d->pos;
}

void CDaoRecordset::SetAbsolutePosition(long position)
{
    if (!d->open)
        ThrowDaoException(3420);
    const bool inPlace = d->forward && position >= 0 && position == d->rowInPlace;
    if (!inPlace && !d->hasRow(position))
        ThrowDaoException(3001, QStringLiteral("Invalid argument."));
    d->cancelPending();
    d->setPosition(position);
}

COleVariant CDaoRecordset::GetBookmark() const
{
    d->requireCurrent();
    const qint64 mark = d->keyset ? d->keys[static_cast<size_t>(d->pos)] : d->pos;
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian(mark, bytes.data());
    return COleVariant(bytes);
}

void CDaoRecordset::SetBookmark(const COleVariant &bookmark)
{
    if (!d->open)
        ThrowDaoException(3420);
    const QByteArray bytes = bookmark.ToBytes();
    if (bytes.size() != 8)
        ThrowDaoException(3159, QStringLiteral("Not a valid bookmark."));
    const qint64 mark = qFromLittleEndian<qint64>(bytes.constData());
    long position = -1;
    if (d->keyset) {
        d->ensureKeyPos();
        position = d->keyPos.value(mark, -1);
    } else if (d->hasRow(static_cast<long>(mark))) {
        position = static_cast<long>(mark);
    }
    if (position < 0)
        ThrowDaoException(3159, QStringLiteral("Not a valid bookmark."));
    d->cancelPending();
    d->setPosition(position);
}

BOOL CDaoRecordset::FindFirst(const QString &criteria)
{
    const std::vector<long> found = d->matchingPositions(criteria);
    if (found.empty())
        return FALSE;
    d->cancelPending();
    d->setPosition(found.front());
    return TRUE;
}

BOOL CDaoRecordset::FindLast(const QString &criteria)
{
    const std::vector<long> found = d->matchingPositions(criteria);
    if (found.empty())
        return FALSE;
    d->cancelPending();
    d->setPosition(found.back());
    return TRUE;
}

BOOL CDaoRecordset::FindNext(const QString &criteria)
{
    if (d->eof)
        return FALSE;
    const long from = d->bof ? 0 : (d->currentDeleted ? d->pos : d->pos + 1);
    const std::vector<long> found = d->matchingPositions(criteria);
    const auto it = std::lower_bound(found.begin(), found.end(), from);
    if (it == found.end())
        return FALSE;
    d->cancelPending();
    d->setPosition(*it);
    return TRUE;
}

BOOL CDaoRecordset::FindPrev(const QString &criteria)
{
    if (d->bof)
        return FALSE;
    const long before = d->pos; // rows strictly before the current one
    const std::vector<long> found = d->matchingPositions(criteria);
    const auto it = std::lower_bound(found.begin(), found.end(), before);
    if (it == found.begin())
        return FALSE;
    d->cancelPending();
    d->setPosition(*std::prev(it));
    return TRUE;
}

void CDaoRecordset::SetCurrentIndex(const QString &index)
{
    if (!d->open)
        ThrowDaoException(3420);
    if (d->type != dbOpenTable)
        ThrowDaoException(DaoError::OperationNotSupported);
    QStringList columns;
    for (const CDaoIndexInfo &info : d->db->GetIndexInfos(d->table)) {
        if (info.m_strName.compare(bareName(index), Qt::CaseInsensitive) == 0) {
            for (const CDaoIndexFieldInfo &f : info.m_fields)
                columns << f.m_strName;
            break;
        }
    }
    if (columns.isEmpty())
        ThrowDaoException(DaoError::NoIndex, index);
    d->cancelPending();
    d->indexColumns = columns;
    d->currentIndex = bareName(index);
    d->loadRows();
    d->positionFirst();
}

QString CDaoRecordset::GetCurrentIndex() const
{
    return d->currentIndex;
}

BOOL CDaoRecordset::Seek(const QString &comparison, const COleVariant *key1, const COleVariant *key2,
                         const COleVariant *key3)
{
    if (!d->open)
        ThrowDaoException(3420);
    if (d->type != dbOpenTable)
        ThrowDaoException(DaoError::OperationNotSupported);
    if (d->indexColumns.isEmpty())
        ThrowDaoException(3019, QStringLiteral("Operation invalid without a current index."));
    std::vector<const COleVariant *> keys;
    for (const COleVariant *k : {key1, key2, key3}) {
        if (k)
            keys.push_back(k);
    }
    const int n = std::min(static_cast<int>(keys.size()), static_cast<int>(d->indexColumns.size()));
    if (n == 0)
        ThrowDaoException(3001, QStringLiteral("Invalid argument."));
    const QString op = comparison.trimmed();
    if (op != QLatin1String("=") && op != QLatin1String(">=") && op != QLatin1String(">")
        && op != QLatin1String("<=") && op != QLatin1String("<"))
        ThrowDaoException(3001, QStringLiteral("Invalid argument."));
    QStringList cols, marks, order;
    const bool descending = op.startsWith(QLatin1Char('<'));
    for (int i = 0; i < n; ++i) {
        cols << BracketName(d->indexColumns[i]);
        marks << QStringLiteral("?");
    }
    for (const QString &c : d->indexColumns)
        order << BracketName(c) + (descending ? QLatin1String(" DESC") : QLatin1String(""));
    const QString lhs = n == 1 ? cols.first() : QLatin1Char('(') + cols.join(QLatin1String(", ")) + QLatin1Char(')');
    const QString rhs = n == 1 ? marks.first() : QLatin1Char('(') + marks.join(QLatin1String(", ")) + QLatin1Char(')');
    const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE %2 %3 %4 ORDER BY %5 LIMIT 1")
                            .arg(BracketName(d->table), lhs, op, rhs, order.join(QLatin1String(", ")));
    sqlite3_stmt *stmt = d->db->Statements().Get(sql);
    if (!stmt)
        d->fail();
    StatementReset reset(stmt);
    for (int i = 0; i < n; ++i) {
        const int col = d->column(d->indexColumns[i]);
        BindValue(stmt, i + 1, *keys[static_cast<size_t>(i)], d->columns[static_cast<size_t>(col)].type, 0,
                  d->columns[static_cast<size_t>(col)].name);
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        return FALSE;
    if (rc != SQLITE_ROW)
        d->fail();
    const qint64 rowid = sqlite3_column_int64(stmt, 0);
    d->ensureKeyPos();
    const long position = d->keyPos.value(rowid, -1);
    if (position < 0)
        return FALSE; // added since the keys were read, outside the filter
    d->cancelPending();
    d->setPosition(position);
    return TRUE;
}

void CDaoRecordset::AddNew()
{
    if (!d->open)
        ThrowDaoException(3420);
    if (!d->updatable)
        ThrowDaoException(DaoError::NotUpdatable);
    d->cancelPending();
    std::swap(d->savedValues, d->values);
    d->values.assign(d->columns.size(), COleVariant::Null());
    d->explicitDirty.assign(d->columns.size(), 0);
    for (Binding &b : d->bindings) {
        std::swap(b.cache, b.savedCache);
        clearMember(b);
    }
    m_nEditMode = dbEditAdd;
}

void CDaoRecordset::Edit()
{
    if (!d->open)
        ThrowDaoException(3420);
    if (!d->updatable)
        ThrowDaoException(DaoError::NotUpdatable);
    d->requireCurrent();
    d->cancelPending();
    m_nEditMode = dbEditInProgress;
}

void CDaoRecordset::Update()
{
    if (!d->open)
        ThrowDaoException(3420);
    if (m_nEditMode == dbEditNone)
        ThrowDaoException(DaoError::UpdateWithoutEdit);
    const bool adding = m_nEditMode == dbEditAdd;

    // What to write: fields set by name, and members the caller changed. A new row also
    // takes the numeric members as they stand, unless the table gives the field a default.
    // What to write: fields set by name, and members the caller changed. A new row also
    // takes the numeric members as they stand (zero included), unless the table gives the
    // field a default.
    std::vector<int> &cols = d->writeColumns;
    std::vector<COleVariant> &vals = d->writeValues; // Empty: bind the column's member
    cols.clear();
    vals.clear();
    for (Binding &b : d->bindings) {
        const Column &c = d->columns[static_cast<size_t>(b.column)];
        const bool changed = !memberUnchanged(b);
        const bool explicitly = d->explicitDirty[static_cast<size_t>(b.column)] != 0;
        if (!changed && !explicitly) {
            if (!adding || c.autoIncrement || c.hasDefault)
                continue;
            if (b.kind == BindKind::Text || b.kind == BindKind::Date || b.kind == BindKind::Binary)
                continue;
        }
        cols.push_back(b.column);
        if (explicitly && !changed) {
            // The value as set, before the member's own conversion; a null stays null.
            const COleVariant &set = d->values[static_cast<size_t>(b.column)];
            vals.push_back(set.IsEmptyOrNull() ? COleVariant::Null() : set);
        } else {
            vals.emplace_back();
        }
    }
    for (size_t c = 0; c < d->columns.size(); ++c) {
        if (d->explicitDirty[c] && d->bindingOfColumn[c] < 0) {
            cols.push_back(static_cast<int>(c));
            vals.push_back(d->values[c].IsEmptyOrNull() ? COleVariant::Null() : d->values[c]);
        }
    }
    if (!adding && cols.empty()) {
        m_nEditMode = dbEditNone;
        return;
    }

    sqlite3_stmt *stmt = d->writeStatement(adding, cols);
    {
        StatementReset reset(stmt);
        for (size_t i = 0; i < cols.size(); ++i) {
            const Column &c = d->columns[static_cast<size_t>(cols[i])];
            if (vals[i].vt == VT_EMPTY)
                bindMember(stmt, static_cast<int>(i) + 1, *d->bindingOf(cols[i]), c);
            else
                BindValue(stmt, static_cast<int>(i) + 1, vals[i], c.type, c.size, c.name);
        }
        if (!adding)
            sqlite3_bind_int64(stmt, static_cast<int>(cols.size()) + 1, d->keys[static_cast<size_t>(d->pos)]);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            d->fail();
    }
    m_nEditMode = dbEditNone;
    if (adding) {
        // The new row joins the end of the set; the current row stays what it was.
        const qint64 rowid = sqlite3_last_insert_rowid(d->db->Handle());
        d->keys.push_back(rowid);
        if (d->keyPosValid)
            d->keyPos.insert(rowid, static_cast<long>(d->keys.size()) - 1);
        if (d->eof && !d->bof)
            d->pos = static_cast<long>(d->keys.size());
        else if (d->eof && d->bof)
            d->pos = -1, d->eof = true; // an empty set stays positioned nowhere until moved
        d->restoreAfterAdd();
    } else {
        d->readCurrentRow();
    }
}

void CDaoRecordset::CancelUpdate()
{
    if (!d->open)
        ThrowDaoException(3420);
    if (m_nEditMode == dbEditNone)
        ThrowDaoException(DaoError::UpdateWithoutEdit);
    d->cancelPending();
}

void CDaoRecordset::Delete()
{
    if (!d->open)
        ThrowDaoException(3420);
    if (!d->updatable)
        ThrowDaoException(DaoError::NotUpdatable);
    d->cancelPending();
    d->requireCurrent();
    sqlite3_stmt *stmt = d->db->Statements().Get(
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(BracketName(d->table)));
    if (!stmt)
        d->fail();
    {
        StatementReset reset(stmt);
        sqlite3_bind_int64(stmt, 1, d->keys[static_cast<size_t>(d->pos)]);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            d->fail();
    }
    d->keys.erase(d->keys.begin() + d->pos);
    d->keyPosValid = false;
    if (d->maxVisited >= d->pos)
        --d->maxVisited;
    d->currentDeleted = true;
}

void CDaoRecordset::Requery()
{
    if (!d->open)
        ThrowDaoException(3420);
    d->cancelPending();
    d->loadRows();
    d->positionFirst();
}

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
    if (Binding *b = bound < 0 || (d->forward && !d->followed[static_cast<size_t>(bound)]) ? nullptr : d->bindingOf(index)) {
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
            if (type == dbLong || (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())) {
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

void CDaoRecordset::SetFieldValue(const QString &name, const COleVariant &value)
{
    SetFieldValue(d->column(name), value);
}

void CDaoRecordset::SetFieldValue(int index, const COleVariant &value)
{
    if (!d->open)
        ThrowDaoException(3420);
    if (index < 0 || index >= static_cast<int>(d->columns.size()))
        ThrowDaoException(DaoError::ItemNotFound);
    if (m_nEditMode == dbEditNone)
        ThrowDaoException(DaoError::UpdateWithoutEdit);
    d->values[static_cast<size_t>(index)] = value;
    d->explicitDirty[static_cast<size_t>(index)] = 1;
    if (Binding *b = d->bindingOf(index))
        setMember(*b, value);
}

void CDaoRecordset::SetFieldValueNull(const QString &name)
{
    SetFieldValue(name, COleVariant::Null());
}

void CDaoRecordset::SetFieldNull(void *member, BOOL null)
{
    auto apply = [this, null](Binding &b) {
        if (null) {
            SetFieldValue(b.column, COleVariant::Null());
        } else {
            b.null = false;
            d->explicitDirty[static_cast<size_t>(b.column)] = 1;
        }
    };
    if (!member) {
        for (Binding &b : d->bindings)
            apply(b);
        return;
    }
    const auto it = d->bindingOfMember.constFind(member);
    if (it == d->bindingOfMember.constEnd())
        ThrowDaoException(DaoError::ItemNotFound);
    apply(d->bindings[static_cast<size_t>(it.value())]);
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
