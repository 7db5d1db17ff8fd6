// Moving in a recordset: by row, by position, by bookmark, by criteria, and by the current
// index of a table.

#include "platform/dao/DaoRecordsetPrivate.h"

#include <QtEndian>

#include <algorithm>

using namespace dao_detail;

void CDaoRecordset::MoveFirst()
{
    if (!d->open)
        ThrowDaoException(3420);
    // A pending AddNew or Edit is dropped before the test for rows, so it is gone even when the
    // recordset is empty and the call throws.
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
    // Counting a query's rows reads it to its end. In forward reading that leaves the statement
    // past the last row, so going to n - 1 runs the query again, unless that row's values are
    // still in place.
    const long n = d->count();
    if (n == 0)
        ThrowDaoException(DaoError::NoCurrentRecord);
    d->setPosition(n - 1);
}

void CDaoRecordset::MoveNext()
{
    if (!d->open)
        ThrowDaoException(3420);
    // Leaving the last row is allowed and sets EOF; only the call after that throws. The test
    // comes before cancelPending, so a refused move keeps a pending edit.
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
    // At EOF pos equals the row count, so this lands on the last row. From row 0 it gives -1,
    // which setPosition turns into BOF.
    d->setPosition(d->pos - 1);
}

void CDaoRecordset::Move(long rows)
{
    if (!d->open)
        ThrowDaoException(3420);
    if ((rows > 0 && d->eof) || (rows < 0 && d->bof) || (rows == 0 && (d->bof || d->eof)))
        ThrowDaoException(DaoError::NoCurrentRecord);
    d->cancelPending();
    // After a Delete the following row already sits at pos, so a forward move counts from one
    // place earlier. With row 5 deleted, Move(1) gives 4 + 1 = 5, the row that slid in, and
    // Move(-1) gives 4.
    const long base = d->currentDeleted && rows > 0 ? d->pos - 1 : d->pos;
    d->setPosition(base + rows);
}

long CDaoRecordset::GetRecordCount() const
{
    if (!d->open)
        return -1;
    if (d->type == dbOpenTable)
        return d->count();
    // Outside table type only the rows reached so far count: the highest position visited plus
    // one. It is 0 for an empty recordset and becomes the full count after MoveLast.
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
    // The row in place is accepted without hasRow, because in forward reading hasRow moves the
    // statement, and moving it back means running the query again.
    const bool inPlace = d->forward && position >= 0 && position == d->rowInPlace;
    if (!inPlace && !d->hasRow(position))
        ThrowDaoException(3001, QStringLiteral("Invalid argument."));
    d->cancelPending();
    d->setPosition(position);
}

COleVariant CDaoRecordset::GetBookmark() const
{
    d->requireCurrent();
    // With a keyset the mark is the rowid, which still finds its row after the rows are loaded in
    // another order. For a query it is the position, so it holds only while the order stays the
    // same.
    const qint64 mark = d->keyset ? d->keys[static_cast<size_t>(d->pos)] : d->pos;
    QByteArray bytes(8, Qt::Uninitialized);
    // The byte order is fixed so that SetBookmark can read it back: a mark of 258 is stored as 02
    // 01 followed by six zero bytes.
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
        // A rowid that is not among the loaded keys gives -1 and is refused below, before the
        // pending edit or the position is touched.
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
    // The positions come back in ascending order, so the first match is at the front and the last
    // at the back. When nothing matches, the current row and a pending edit stay as they are.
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
    // The search starts after the current row, at row 0 from BOF, or at pos itself when a deleted
    // row's successor has taken its place. With matches 2, 5 and 9 and current row 5, from is 6
    // and 9 is found.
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
    // This finds the first match at or after the current row, so the one before it is the nearest
    // earlier match. With matches 2, 5 and 9 and current row 5 it stops at 5, and the result is 2.
    // At EOF pos is the row count, so the last match is taken.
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
        if (info.m_strName.compare(BareName(index), Qt::CaseInsensitive) == 0) {
            for (const CDaoIndexFieldInfo &f : info.m_fields)
                columns << f.m_strName;
            break;
        }
    }
    // An unknown index and one without fields both end here, before any state has changed.
    if (columns.isEmpty())
        ThrowDaoException(DaoError::NoIndex, index);
    // This must come before loadRows: dropping an Edit reads the current row again through
    // keys[pos], and loadRows empties the keys.
    d->cancelPending();
    d->indexColumns = columns;
    d->currentIndex = BareName(index);
    // orderText uses the new index columns here, unless m_strSort is set, which takes precedence.
    // loadRows leaves pos alone, so positionFirst has to follow.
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
    // Fewer keys than index columns compare only the leading columns; keys beyond the index's
    // columns are ignored.
    const int n = std::min(static_cast<int>(keys.size()), static_cast<int>(d->indexColumns.size()));
    if (n == 0)
        ThrowDaoException(3001, QStringLiteral("Invalid argument."));
    // The operator becomes part of the SQL text, so only these five are accepted, while the key
    // values are bound as parameters.
    const QString op = comparison.trimmed();
    if (op != QLatin1String("=") && op != QLatin1String(">=") && op != QLatin1String(">") &&
        op != QLatin1String("<=") && op != QLatin1String("<"))
        ThrowDaoException(3001, QStringLiteral("Invalid argument."));
    QStringList cols, marks, order;
    // With LIMIT 1 the order decides which match is returned. For keys 10, 20 and 30, "<" with 25
    // must give 20, the nearest below; ascending order would give 10.
    const bool descending = op.startsWith(QLatin1Char('<'));
    for (int i = 0; i < n; ++i) {
        cols << BracketName(d->indexColumns[i]);
        marks << QStringLiteral("?");
    }
    // All index columns take part in the order, not only the n compared, so rows that tie on the
    // given keys are still picked in index order.
    for (const QString &c : d->indexColumns)
        order << BracketName(c) + (descending ? QLatin1String(" DESC") : QLatin1String(""));
    // Several columns are compared as one row value, from left to right. With >= (1, 5) the row
    // (2, 1) matches, which a separate test on each column would miss.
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
