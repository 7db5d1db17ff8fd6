#pragma once

// Internal to the recordset: the bound members, the rows' storage and the state of an open
// recordset, shared by the DaoRecordset*.cpp files.

#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/RowOrder.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/Statement.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <array>
#include <deque>
#include <limits>
#include <vector>

namespace dao_detail {

// A value as SQLite holds it.
struct RawValue
{
    int storage = SQLITE_NULL;
    qint64 i = 0;
    double d = 0.0;
    QByteArray bytes; // text (UTF-8) or blob
};

COleVariant toVariant(const RawValue &raw, short type);
// A row of a query in compact storage, and back (StatementValues.cpp).
QByteArray encodeRow(sqlite3_stmt *stmt, int columns);
std::vector<RawValue> decodeRow(const QByteArray &row);

enum class BindKind { Text, Long, Short, Byte, Bool, Single, Double, Date, Binary };

struct Binding
{
    QString name;
    BindKind kind;
    void *member;
    int column = -1;
    bool null = false; // the member stands for a null field
    COleVariant cache; // the member as last loaded, to see what the caller changed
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

// Bound members and their fields (DaoFieldExchange.cpp).
COleVariant memberVariant(const Binding &b);
bool memberUnchanged(const Binding &b);
void assignMember(Binding &b, const COleVariant &v);
void setMember(Binding &b, const COleVariant &v);
void clearMember(Binding &b);
void bindMember(sqlite3_stmt *stmt, int index, const Binding &b, const Column &c);

} // namespace dao_detail

struct CDaoRecordset::Impl
{
    using Binding = dao_detail::Binding;
    using Column = dao_detail::Column;

    CDaoRecordset *q;
    explicit Impl(CDaoRecordset *owner) : q(owner) {}

    CDaoDatabase *db = nullptr;
    std::unique_ptr<CDaoDatabase> ownDatabase;
    bool open = false;
    int type = dbOpenDynaset;
    bool updatable = false;
    bool bindingsDone = false;

    QString source; // the SQL or name given
    QString table; // the base table when rows are found by key
    QString selectSql; // the query, for rows that are a query's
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
    long total = -1; // the number of rows, once the query has been read to its end

    // Forward reading (asked with SetForwardReading, query rows only): the statement's own
    // current row is the recordset's, nothing is kept, and a field is read from the
    // statement when it is asked for.
    bool forwardAsked = false;
    std::vector<const void *> followedMembers;
    bool forward = false;
    long streamPos = -1; // the statement's row; total once it has stepped past the end
    std::vector<char> loaded; // per column: values[c] holds the current row's value
    std::vector<char> followed; // per binding: the member follows the row
    bool membersLoaded = false; // the other members hold the current row too
    long rowInPlace = -1; // the row whose values and members are in place

    // Sorting by keys (SetSortByKeys): the keys in order while a sort is in force.
    QStringList sortKeys;
    std::unique_ptr<CRowOrder> rowOrder;
    bool rowsByKeys = false;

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
    [[noreturn]] void fail() const { db->ThrowLastError(); }
    long windowEnd() const { return windowStart + static_cast<long>(rows.size()); }

    // Field reads go through these on every row: they stay inline.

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
    void requireCurrent() const
    {
        if (!open)
            ThrowDaoException(3420);
        if (bof || eof)
            ThrowDaoException(DaoError::NoCurrentRecord);
        if (currentDeleted)
            ThrowDaoException(3167);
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
            const auto it = columnIndex.constFind(BareName(name).toLower());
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

    // Rows, loading and positioning (DaoRecordsetRows.cpp).
    QString whereText(const QString &extra = {}) const;
    QString orderText() const;
    QString querySql() const;
    sqlite3_stmt *prepareOwned(const QString &sql, OwnedStatement &owner) const;
    long count();
    // Forward reading: puts the statement on row i (stepping back means running it again).
    bool stepTo(long i);
    bool hasRow(long i);
    void rewind();
    void fetchUpTo(long i);
    const QByteArray &rowAt(long i);
    void ensureKeyPos();
    void loadRows();
    void readCurrentRow();
    void fixup();
    void setPosition(long p);
    void cancelPending();
    // The members and values of the row that was current before AddNew.
    void restoreAfterAdd();
    void positionFirst();
    std::vector<long> matchingPositions(const QString &criteria);

    // Writes (DaoRecordsetEdit.cpp). The checks throw unless the recordset is open and may
    // change its rows, or is open with an AddNew or Edit pending.
    void requireUpdatable() const;
    void requireEditing() const;
    sqlite3_stmt *writeStatement(bool insert, const std::vector<int> &cols);
    sqlite3_stmt *cachedWriteStatement(bool insert, const std::vector<int> &cols);
};
