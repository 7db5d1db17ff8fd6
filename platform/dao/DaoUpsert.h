#pragma once

#include "platform/base/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CDaoDatabase;
struct sqlite3_stmt;

// One prepared "insert, or update the row with that key" statement for writing many rows of
// one table fast. Each value field has an insert default (the value of a new row when no value
// is given) and a value slot per row: a given value is written into a new row and into an
// existing one; a slot left empty gives a new row the default and leaves an existing row's
// field as it is. Keys and values are bound, never pasted into the SQL.
class CDaoUpsert
{
public:
    // The key fields must form the table's primary key.
    CDaoUpsert(CDaoDatabase &db, const QString &table, const QStringList &keyFields, const QStringList &valueFields,
               const std::vector<COleVariant> &insertDefaults);
    ~CDaoUpsert();
    CDaoUpsert(const CDaoUpsert &) = delete;
    CDaoUpsert &operator=(const CDaoUpsert &) = delete;

    void SetKey(int index, const COleVariant &value);
    // An empty or null value leaves the slot empty.
    void SetValue(int index, const COleVariant &value);
    // The same, typed: no variant per item, and a text's bytes are kept in a buffer of the
    // slot that is reused row after row.
    void SetKeyText(int index, const QString &text) { BindText(index + 1, text); }
    void SetKeyInt(int index, qint64 value);
    void SetValueText(int index, const QString &text) { BindText(m_nKeys + index + 1, text); }
    void SetValueInt(int index, qint64 value);
    void SetValueDouble(int index, double value);
    // Writes the row and empties the value slots; throws CDaoException on failure.
    void Execute();

private:
    void BindText(int parameter, const QString &text);

    CDaoDatabase &m_db;
    sqlite3_stmt *m_stmt = nullptr;
    int m_nKeys;
    int m_nValues;
    std::vector<QByteArray> m_texts; // per parameter of a key or a value
};
