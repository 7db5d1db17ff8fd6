#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;
class OwnedStatement;

// The keys of a query's rows in the order of a sort, kept in a temporary table of the
// connection, so that the rows are afterwards read in that order by their keys: the sorter then
// carries the sort's values and the keys, never whole rows, and the first row is there as soon
// as the keys are in order. The table is the connection's alone and never touches the file; it
// goes when the order does (or, should the connection refuse that, when the connection closes).
class CRowOrder
{
public:
    // keys: the bracketed names of the columns that tell the query's rows apart.
    CRowOrder(sqlite3 *db, QStringList keys);
    // The function a Fill by one text column needs, on every connection (RegisterTextOrder).
    static void Register(sqlite3 *db);
    ~CRowOrder();
    CRowOrder(const CRowOrder &) = delete;
    CRowOrder &operator=(const CRowOrder &) = delete;

    // Puts in order the keys of the rows of the query (a SELECT statement, filtered as the
    // caller wants) by the ORDER BY text order. An order by one column in the program's text
    // order (TextOrderTerm) puts the column's different texts in order here and lets SQLite sort
    // the rows by their texts' places, so that the collation compares few texts and every
    // row-sized thing stays in SQLite's temporary storage.
    // Throws CDaoException when the database rejects the query or the order; the order of the
    // last Fill is then lost.
    void Fill(const QString &rows, const QString &order);
    // A statement reading the rows of the query source (a SELECT statement) that Fill found,
    // each once and with the same columns, in the order of the last Fill.
    QString RowsInOrder(const QString &source) const;

private:
    void Execute(const QString &sql) const;
    sqlite3_stmt *Prepare(const QString &sql, OwnedStatement &owner) const;
    [[noreturn]] void Fail(const QString &sql) const;
    // The order by one column of texts: false, with nothing filled, when the column holds
    // numbers or blobs too.
    bool FillByText(const QString &rows, const QString &name, bool descending, const QString &columns);

    sqlite3 *m_db;
    QStringList m_keys;
    QString m_table; // the keys, and the number of the row's text when sorted by places
    QString m_places; // the keys of m_table in order, when sorted by places
    bool m_byPlaces = false;
};
