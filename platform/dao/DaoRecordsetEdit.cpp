// Changing rows: adding, editing and deleting, the values set by field, and the statements
// that write them.

#include "platform/dao/DaoRecordsetPrivate.h"

using namespace dao_detail;

// Carries changes from the caller to one table row, found by its rowid. AddNew or Edit must come
// first and sets the edit mode; the caller then sets fields by name or changes bound members
// directly. Update gathers the columns to write from both sources, gets a statement for exactly
// that list, runs it, and leaves the mode. Statements are cached by kind and column list, so a run
// of similar writes prepares its SQL once. Delete needs no edit mode and drops a pending edit.
void CDaoRecordset::AddNew()
{
    d->requireUpdatable();
    // A second AddNew would otherwise swap the blank row into savedValues and lose the current
    // row's values.
    d->cancelPending();
    std::swap(d->savedValues, d->values);
    d->values.assign(d->columns.size(), COleVariant::Null());
    d->explicitDirty.assign(d->columns.size(), 0);
    for (Binding &b : d->bindings) {
        // A member is compared with its cache to find a change, so the current row's cache is set
        // aside along with its values.
        std::swap(b.cache, b.savedCache);
        clearMember(b);
    }
    m_nEditMode = dbEditAdd;
}

void CDaoRecordset::Edit()
{
    d->requireUpdatable();
    // Both checks come before the pending edit is dropped, so a call that throws here leaves that
    // edit as it was.
    d->requireCurrent();
    d->cancelPending();
    m_nEditMode = dbEditInProgress;
}

void CDaoRecordset::Update()
{
    d->requireEditing();
    const bool adding = m_nEditMode == dbEditAdd;

    // What to write: fields set by name, and members the caller changed. A new row also
    // takes the numeric members as they stand (zero included), unless the table gives the
    // field a default.
    std::vector<int> &cols = d->writeColumns;
    std::vector<COleVariant> &vals = d->writeValues; // Empty: bind the column's member
    // The two lists run in parallel: vals[i] belongs to cols[i]. They live in Impl so that their
    // storage is reused from one Update to the next.
    cols.clear();
    vals.clear();
    for (Binding &b : d->bindings) {
        const Column &c = d->columns[static_cast<size_t>(b.column)];
        const bool changed = !memberUnchanged(b);
        const bool explicitly = d->explicitDirty[static_cast<size_t>(b.column)] != 0;
        if (!changed && !explicitly) {
            // Leaving a column out keeps the stored value in an edit, and lets the table supply
            // its number or default in a new row.
            if (!adding || c.autoIncrement || c.hasDefault)
                continue;
            // An untouched text, date or binary member is left out, so the new row holds NULL
            // there rather than an empty value.
            if (b.kind == BindKind::Text || b.kind == BindKind::Date || b.kind == BindKind::Binary)
                continue;
        }
        cols.push_back(b.column);
        if (explicitly && !changed) {
            // The value as set, before the member's own conversion; a null stays null.
            const COleVariant &set = d->values[static_cast<size_t>(b.column)];
            // An empty variant has to become a null here, because VT_EMPTY in this list means that
            // the member is to be bound.
            vals.push_back(set.IsEmptyOrNull() ? COleVariant::Null() : set);
        } else {
            // A member that differs from its cache wins over a value set by name.
            vals.emplace_back();
        }
    }
    for (size_t c = 0; c < d->columns.size(); ++c) {
        if (d->explicitDirty[c] && d->bindingOfColumn[c] < 0) {
            cols.push_back(static_cast<int>(c));
            // The same conversion matters more here: this column has no member to bind, so
            // VT_EMPTY must not reach the binding loop.
            vals.push_back(d->values[c].IsEmptyOrNull() ? COleVariant::Null() : d->values[c]);
        }
    }
    // An edit that changed nothing ends without a statement. A new row goes on even with no
    // columns and takes the table's defaults.
    if (!adding && cols.empty()) {
        m_nEditMode = dbEditNone;
        return;
    }

    sqlite3_stmt *stmt = d->writeStatement(adding, cols);
    {
        // The statement is cached and used again, and SQLite refuses new bindings until it is
        // reset; the guard does that on a throw too.
        StatementReset reset(stmt);
        for (size_t i = 0; i < cols.size(); ++i) {
            const Column &c = d->columns[static_cast<size_t>(cols[i])];
            if (vals[i].vt == VT_EMPTY)
                bindMember(stmt, static_cast<int>(i) + 1, *d->bindingOf(cols[i]), c);
            else
                BindValue(stmt, static_cast<int>(i) + 1, vals[i], c.type, c.size, c.name);
        }
        // SQLite numbers parameters from 1, so with three columns the rowid is the fourth,
        // matching the WHERE clause of the UPDATE.
        if (!adding)
            sqlite3_bind_int64(stmt, static_cast<int>(cols.size()) + 1, d->keys[static_cast<size_t>(d->pos)]);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            d->fail();
    }
    // Reached after a successful step, so a failed write leaves the edit open to be corrected or
    // cancelled.
    m_nEditMode = dbEditNone;
    if (adding) {
        // The new row joins the end of the set; the current row stays what it was.
        const qint64 rowid = sqlite3_last_insert_rowid(d->db->Handle());
        d->keys.push_back(rowid);
        if (d->keyPosValid)
            d->keyPos.insert(rowid, static_cast<long>(d->keys.size()) - 1);
        // A position past the end has to stay there: with 4 keys it was 4, which is now the new
        // row's index, so it becomes 5.
        if (d->eof && !d->bof)
            d->pos = static_cast<long>(d->keys.size());
        else if (d->eof && d->bof)
            d->pos = -1, d->eof = true; // an empty set stays positioned nowhere until moved
        d->restoreAfterAdd();
    } else {
        // Reading the row back gives the members what the table now holds.
        d->readCurrentRow();
    }
}

void CDaoRecordset::CancelUpdate()
{
    d->requireEditing();
    d->cancelPending();
}

void CDaoRecordset::Delete()
{
    d->requireUpdatable();
    d->cancelPending();
    d->requireCurrent();
    sqlite3_stmt *stmt =
        d->db->Statements().Get(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(BracketName(d->table)));
    if (!stmt)
        d->fail();
    {
        StatementReset reset(stmt);
        sqlite3_bind_int64(stmt, 1, d->keys[static_cast<size_t>(d->pos)]);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            d->fail();
    }
    // The following key slides into this position: with keys 10, 20, 30 and pos 1, keys[1] is now
    // 30. The currentDeleted mark below keeps that row from passing for the current one.
    d->keys.erase(d->keys.begin() + d->pos);
    // Later rows have moved down by one, so the positions stored by key no longer hold.
    d->keyPosValid = false;
    if (d->maxVisited >= d->pos)
        --d->maxVisited;
    d->currentDeleted = true;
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
    // The mark makes Update write the field even when the value equals the old one.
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
    // A null pointer stands for every bound member.
    if (!member) {
        for (Binding &b : d->bindings)
            apply(b);
        return;
    }
    // Members are known by address, so this must be the variable that DoFieldExchange bound.
    const auto it = d->bindingOfMember.constFind(member);
    if (it == d->bindingOfMember.constEnd())
        ThrowDaoException(DaoError::ItemNotFound);
    apply(d->bindings[static_cast<size_t>(it.value())]);
}

void CDaoRecordset::Impl::requireUpdatable() const
{
    if (!open)
        ThrowDaoException(3420);
    if (!updatable)
        ThrowDaoException(DaoError::NotUpdatable);
}

void CDaoRecordset::Impl::requireEditing() const
{
    if (!open)
        ThrowDaoException(3420);
    if (q->m_nEditMode == dbEditNone)
        ThrowDaoException(DaoError::UpdateWithoutEdit);
}

sqlite3_stmt *CDaoRecordset::Impl::writeStatement(bool insert, const std::vector<int> &cols)
{
    // Repeated writes of the same columns stop here, without building a key.
    if (lastStatement && lastInsert == insert && lastColumns == cols)
        return lastStatement;
    lastStatement = cachedWriteStatement(insert, cols);
    lastInsert = insert;
    lastColumns = cols;
    return lastStatement;
}

sqlite3_stmt *CDaoRecordset::Impl::cachedWriteStatement(bool insert, const std::vector<int> &cols)
{
    // The key is a letter followed by the raw column numbers in order. Order counts because
    // parameter i + 1 takes the value of cols[i], so {0, 2} and {2, 0} need separate statements.
    QByteArray key(1, insert ? 'I' : 'U');
    for (int c : cols)
        key.append(reinterpret_cast<const char *>(&c), sizeof c);
    auto it = writeStatements.constFind(key);
    if (it != writeStatements.constEnd())
        return it.value();
    QString sql;
    if (insert) {
        // SQLite has no INSERT with an empty column list, hence the separate form.
        if (cols.empty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(BracketName(table));
        } else {
            QStringList names, marks;
            for (int c : cols) {
                names << BracketName(columns[static_cast<size_t>(c)].name);
                marks << QStringLiteral("?");
            }
            // Passing the three texts in one arg call keeps a %1 inside a field name from being
            // replaced in turn.
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(BracketName(table), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
        }
    } else {
        QStringList sets;
        for (int c : cols)
            sets << BracketName(columns[static_cast<size_t>(c)].name) + QLatin1String(" = ?");
        // The column list is not empty here, since Update returns early from an edit with nothing
        // to write.
        sql =
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(BracketName(table), sets.join(QLatin1String(", ")));
    }
    sqlite3_stmt *stmt = db->Statements().Get(sql);
    if (!stmt)
        fail();
    // Stored after the check, so a statement that could not be prepared is tried again next time.
    writeStatements.insert(key, stmt);
    return stmt;
}
