/*
 * Writes rows with a single insert-or-update statement, prepared once in the constructor and run
 * again for each row. The caller sets keys and values by zero-based index and then calls Execute,
 * which clears the values but keeps the keys and defaults bound. A value left unset or null takes
 * its default in a new row and leaves the column unchanged in an existing one, so this code cannot
 * overwrite a stored value with null. Text is bound from buffers the object owns, one for each key
 * and value.
 */
#include "platform/dao/DaoUpsert.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/Statement.h"

#include <sqlite3.h>

namespace {

[[noreturn]] void ThrowEngine(CDaoDatabase &db)
{
    ThrowDaoException(DaoError::Generic, QString::fromUtf8(sqlite3_errmsg(db.Handle())));
}

} // namespace

CDaoUpsert::CDaoUpsert(CDaoDatabase &db, const QString &table, const QStringList &keyFields,
                       const QStringList &valueFields, const std::vector<COleVariant> &insertDefaults)
    : m_db(db), m_nKeys(static_cast<int>(keyFields.size())), m_nValues(static_cast<int>(valueFields.size())),
      m_texts(static_cast<size_t>(m_nKeys + m_nValues))
{
    // Parameters: keys 1..k, values k+1..k+v, defaults k+v+1..k+2v.
    QStringList fields;
    QStringList inserted;
    QStringList updates;
    for (int i = 0; i < m_nKeys; ++i) {
        fields << BracketName(keyFields[i]);
        inserted << QStringLiteral("?%1").arg(i + 1);
    }
    for (int i = 0; i < m_nValues; ++i) {
        // With one key and two values, the key is ?1, the values are ?2 and ?3, and their defaults
        // are ?4 and ?5.
        const int value = m_nKeys + i + 1;
        fields << BracketName(valueFields[i]);
        inserted << QStringLiteral("coalesce(?%1, ?%2)").arg(value).arg(value + m_nValues);
        // The bare column name on the right means the stored row's value, so a null parameter
        // writes back what is already there.
        updates << QStringLiteral("%1 = coalesce(?%2, %1)").arg(BracketName(valueFields[i])).arg(value);
    }
    QStringList keys;
    for (const QString &key : keyFields)
        keys << BracketName(key);
    // SQLite accepts this conflict clause only if the key columns have a matching primary key or
    // unique index; otherwise preparing the statement fails. With no value fields an existing row
    // is left as it is.
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO ")
                      .arg(BracketName(table), fields.join(QStringLiteral(", ")), inserted.join(QStringLiteral(", ")),
                           keys.join(QStringLiteral(", ")));
    sql += updates.isEmpty() ? QStringLiteral("NOTHING")
                             : QStringLiteral("UPDATE SET ") + updates.join(QStringLiteral(", "));
    if (!db.IsOpen())
        ThrowDaoException(DaoError::Generic, QStringLiteral("The database is not open."));
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(db.Handle(), text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_stmt, nullptr) != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the statement is released
        // here.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        ThrowEngine(db);
    }
    // Bound once for the object's life, since resetting a statement keeps its bindings. A value
    // without a default inserts null when it is not set.
    for (int i = 0; i < m_nValues && i < static_cast<int>(insertDefaults.size()); ++i)
        BindPlain(m_stmt, m_nKeys + m_nValues + i + 1, insertDefaults[static_cast<size_t>(i)]);
}

CDaoUpsert::~CDaoUpsert()
{
    sqlite3_finalize(m_stmt);
}

void CDaoUpsert::SetKey(int index, const COleVariant &value)
{
    BindPlain(m_stmt, index + 1, value);
}

void CDaoUpsert::SetValue(int index, const COleVariant &value)
{
    BindPlain(m_stmt, m_nKeys + index + 1, value);
}

void CDaoUpsert::SetKeyInt(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index + 1, value);
}

void CDaoUpsert::SetValueInt(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, m_nKeys + index + 1, value);
}

void CDaoUpsert::SetValueDouble(int index, double value)
{
    sqlite3_bind_double(m_stmt, m_nKeys + index + 1, value);
}

void CDaoUpsert::BindText(int parameter, const QString &text)
{
    // Each parameter has its own buffer because SQLite reads the text from it during Execute; a
    // shared one would be overwritten by the next text bound.
    QByteArray &bytes = m_texts[static_cast<size_t>(parameter - 1)];
    // Plain ASCII is copied as it is into the slot's buffer; anything else is encoded.
    const qsizetype size = text.size();
    bytes.resize(size);
    const QChar *in = text.constData();
    char *out = bytes.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i].unicode();
        if (c >= 0x80) {
            // Encoding starts over from the whole text and replaces the characters copied so far.
            // The result can be longer than the text, since é takes two bytes, so the bound length
            // comes from bytes.
            bytes = text.toUtf8();
            break;
        }
        out[i] = static_cast<char>(c);
    }
    // The buffer stays as it is until the slot is bound again.
    sqlite3_bind_text(m_stmt, parameter, size ? bytes.constData() : "", static_cast<int>(bytes.size()), SQLITE_STATIC);
}

void CDaoUpsert::Execute()
{
    const int rc = sqlite3_step(m_stmt);
    // The statement is reset after a failure too, because SQLite refuses new bindings on one that
    // has been stepped and not reset.
    sqlite3_reset(m_stmt);
    // Without this, a value not set for the next row would silently repeat this row's. The keys
    // stay, so a caller may change only the part that differs.
    for (int i = 0; i < m_nValues; ++i)
        sqlite3_bind_null(m_stmt, m_nKeys + i + 1);
    if (rc != SQLITE_DONE)
        ThrowEngine(m_db);
}
