// The rows of an open recordset: the SQL that finds them, reading them (a table's keys, a
// query's rows kept in a window, or the forward walk's statement) and the current position.

#include "platform/dao/DaoRecordsetPrivate.h"

#include "platform/dao/JetSql.h"

#include <algorithm>

using namespace dao_detail;

namespace {

// Bytes of encoded rows, 67,108,864 at the start, that one recordset may keep before it turns to a
// window. The setting is shared by all recordsets and read at each fetched row, so a change also
// affects those already open.
qint64 g_queryRowBudget = 64 * 1024 * 1024;

} // namespace

qint64 SetQueryRowBudget(qint64 bytes)
{
    // The former budget is returned so that a caller can put it back.
    const qint64 old = g_queryRowBudget;
    g_queryRowBudget = bytes;
    return old;
}

// Joins the recordset's own filter with an extra condition. The filter is translated here, but
// extra must already be SQLite's SQL. The result starts with a space, ready to append, or is empty
// when there is no condition.
QString CDaoRecordset::Impl::whereText(const QString &extra) const
{
    QStringList parts;
    if (!q->m_strFilter.trimmed().isEmpty())
        parts << TranslateJetSql(q->m_strFilter).sql;
    if (!extra.isEmpty())
        parts << extra;
    const QString joined = JoinConditions(parts);
    return joined.isEmpty() ? QString() : QLatin1String(" WHERE ") + joined;
}

QString CDaoRecordset::Impl::orderText() const
{
    // An explicit sort wins over the table's current index. With neither, the rows come in
    // whatever order SQLite yields them.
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

QString CDaoRecordset::Impl::querySql() const
{
    // The filter is not added here because loadRows already applied it when it filled rowOrder.
    if (rowsByKeys)
        return rowOrder->RowsInOrder(selectSql);
    if (q->m_strFilter.trimmed().isEmpty() && q->m_strSort.trimmed().isEmpty())
        return selectSql;
    // Wrapping the query lets the filter and sort act on its result columns, even when it has a
    // WHERE or ORDER BY of its own.
    return QStringLiteral("SELECT * FROM (%1)").arg(selectSql) + whereText() + orderText();
}

sqlite3_stmt *CDaoRecordset::Impl::prepareOwned(const QString &sql, OwnedStatement &owner) const
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db->Handle(), utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr) !=
        SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db->Handle()));
        // The table name is taken from the message: "no such table: Orders" passes "Orders" to the
        // exception.
        if (message.startsWith(QLatin1String("no such table")))
            ThrowDaoException(DaoError::ObjectNotFound, message.section(QLatin1Char(':'), 1).trimmed());
        throw CDaoException(DaoError::Generic, message + QLatin1String(" in: ") + sql);
    }
    owner = OwnedStatement(stmt);
    return stmt;
}

// For a query whose end has not been seen this is costly: it reads all the remaining rows. Asking
// for the largest long means reading to the end, and the result is kept in total.
long CDaoRecordset::Impl::count()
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

bool CDaoRecordset::Impl::stepTo(long i)
{
    // Once the end is known the statement must not be stepped again, since SQLite would then start
    // the query over.
    if (total >= 0 && i >= total)
        return false;
    // SQLite steps only forward, so an earlier row means starting again, with -1 standing for the
    // place before the first row.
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
        // After three rows streamPos is 2, so total becomes 3. Setting streamPos to total marks
        // the statement as past the end, which makes a later request for any row reset it first.
        total = streamPos + 1;
        streamPos = total;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }
    return true;
}

// More than a test: for a query it may step the statement, read rows into the window, or run the
// query again.
bool CDaoRecordset::Impl::hasRow(long i)
{
    if (i < 0)
        return false;
    if (keyset)
        return i < static_cast<long>(keys.size());
    if (forward)
        return stepTo(i);
    if (total >= 0 && i >= total)
        return false;
    // Rows before the window have been dropped, and only a new run of the query brings them back.
    if (i < windowStart)
        rewind();
    fetchUpTo(i);
    return i < windowEnd();
}

// Neither total nor windowed is cleared: it is the same query run again, so its known length still
// holds and the refill can skip rows at once.
void CDaoRecordset::Impl::rewind()
{
    sqlite3_reset(stepper.get());
    rows.clear();
    rowBytes = 0;
    windowStart = 0;
    stepperDone = false;
}

void CDaoRecordset::Impl::fetchUpTo(long i)
{
    while (!stepperDone && windowEnd() <= i) {
        const int rc = sqlite3_step(stepper.get());
        if (rc == SQLITE_ROW) {
            // Rows that would leave the window before row i is reached are stepped over.
            const long position = windowEnd();
            // For i = 10000, rows 0 to 5904 are skipped without being encoded and rows 5905 to
            // 10000 fill the window of 4096. When reading to the end, the last row is not known
            // beforehand, so nothing can be skipped.
            if (windowed && i != std::numeric_limits<long>::max() && position + static_cast<long>(kWindow) <= i) {
                rows.clear();
                rowBytes = 0;
                // With rows empty, windowEnd equals windowStart, so this is what counts the
                // skipped row.
                windowStart = position + 1;
                continue; // would leave the window before row i is reached
            }
            rows.push_back(encodeRow(stepper.get(), static_cast<int>(columns.size())));
            rowBytes += rows.back().size();
            // Once over the budget the recordset stays windowed until loadRows, even if rowBytes
            // falls again. From then on the limit is the number of rows, not their bytes.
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

// For kept query rows only, and row i must exist, since hasRow's answer is not looked at. The
// reference holds until the row leaves the window.
const QByteArray &CDaoRecordset::Impl::rowAt(long i)
{
    hasRow(i);
    return rows[static_cast<size_t>(i - windowStart)];
}

// Builds the map from rowid to position on first need. Code that changes keys must clear
// keyPosValid, or lookups would give old positions.
void CDaoRecordset::Impl::ensureKeyPos()
{
    if (keyPosValid)
        return;
    keyPos.clear();
    keyPos.reserve(static_cast<qsizetype>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i)
        keyPos.insert(keys[i], static_cast<long>(i));
    keyPosValid = true;
}

// Starts the row set afresh from the current filter, sort and index. The position, maxVisited and
// the members are left alone, so a caller must position the recordset afterwards.
void CDaoRecordset::Impl::loadRows()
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
    // Forward reading applies to query rows only; a keyset ignores the request.
    forward = forwardAsked && !keyset;
    streamPos = -1;
    rowInPlace = -1;
    if (keyset && appendOnly) {
        // Nothing of what the table holds is read.
    } else if (keyset) {
        // Only the rowids are read here, all at once; readCurrentRow fetches a row's columns when
        // it becomes current.
        OwnedStatement owner;
        sqlite3_stmt *stmt = prepareOwned(
            QStringLiteral("SELECT rowid FROM %1").arg(BracketName(table)) + whereText() + orderText(), owner);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            keys.push_back(sqlite3_column_int64(stmt, 0));
        if (rc != SQLITE_DONE)
            fail();
    } else {
        // This is settled before querySql is called below, which picks its SQL by this flag.
        rowsByKeys = false;
        if (!sortKeys.isEmpty() && !q->m_strSort.trimmed().isEmpty()) {
            if (!rowOrder)
                rowOrder = std::make_unique<CRowOrder>(db->Handle(), sortKeys);
            rowOrder->Fill(QStringLiteral("SELECT * FROM (%1)").arg(selectSql) + whereText(),
                           TranslateJetSql(q->m_strSort).sql);
            rowsByKeys = true;
        }
        // The statement is only prepared; rows are read when hasRow, count or a field asks for
        // them.
        prepareOwned(querySql(), stepper);
        stepperDone = false;
    }
}

void CDaoRecordset::Impl::readCurrentRow()
{
    if (forward) {
        rowInPlace = pos;
        membersLoaded = false;
        // Clearing the marks makes valueAt read each column when it is first asked for. Only
        // members that follow the row are filled now, and the others wait.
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
        // The row is looked up by its rowid each time, so it shows what the table holds now rather
        // than when the keys were read.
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

void CDaoRecordset::Impl::fixup()
{
    for (Binding &b : bindings)
        setMember(b, values[static_cast<size_t>(b.column)]);
}

void CDaoRecordset::Impl::setPosition(long p)
{
    // Cleared before the row is read, because readCurrentRow may set it again for a row that is no
    // longer there.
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
        // In an empty recordset both flags end up set, here as well as in the branch for positions
        // past the end.
        eof = !hasRow(0);
        return;
    }
    if (!hasRow(p)) {
        // Any position past the end becomes the row count: Move(100) in ten rows gives pos 10,
        // from which MovePrev reaches row 9.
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

void CDaoRecordset::Impl::cancelPending()
{
    if (q->m_nEditMode == dbEditNone)
        return;
    const bool adding = q->m_nEditMode == dbEditAdd;
    q->m_nEditMode = dbEditNone;
    if (adding) {
        restoreAfterAdd();
        return;
    }
    // A dropped Edit reads its row again, so that values changed since Edit give way to what the
    // database holds.
    if (!bof && !eof && !currentDeleted)
        readCurrentRow();
    explicitDirty.assign(columns.size(), 0);
    fixup();
}

// Brings back the row shown before AddNew from saved copies, without reading the database. Each
// member is set from its saved cache, and its null flag is worked out again from the restored
// value, or the abandoned row's flag would remain.
void CDaoRecordset::Impl::restoreAfterAdd()
{
    std::swap(values, savedValues);
    explicitDirty.assign(columns.size(), 0);
    for (Binding &b : bindings) {
        std::swap(b.cache, b.savedCache);
        assignMember(b, b.cache);
        b.null = values[static_cast<size_t>(b.column)].IsEmptyOrNull();
    }
}

void CDaoRecordset::Impl::positionFirst()
{
    // setPosition only ever raises maxVisited, so it is reset first for the newly loaded rows.
    maxVisited = -1;
    setPosition(0);
    if (eof)
        bof = true;
}

// Lets SQLite test the criteria over the whole row set and returns the matching positions in
// ascending order. Each Find call therefore runs a full query.
std::vector<long> CDaoRecordset::Impl::matchingPositions(const QString &criteria)
{
    std::vector<long> positions;
    const QString condition = TranslateJetSql(criteria).sql;
    OwnedStatement owner;
    if (keyset) {
        sqlite3_stmt *stmt =
            prepareOwned(QStringLiteral("SELECT rowid FROM %1").arg(BracketName(table)) + whereText(condition), owner);
        ensureKeyPos();
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            // Rows added to the table since the keys were read have no position here and are
            // passed over.
            const auto it = keyPos.constFind(sqlite3_column_int64(stmt, 0));
            if (it != keyPos.constEnd())
                positions.push_back(it.value());
        }
        if (rc != SQLITE_DONE)
            fail();
    } else {
        // The same query is numbered from 0 and filtered outside the numbering, so each match
        // keeps the position it has in the recordset.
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
    // The keyset query has no ORDER BY, so its matches come in no set order, while the Find
    // methods rely on ascending positions for front, back and lower_bound.
    std::sort(positions.begin(), positions.end());
    return positions;
}
