// The recordset: opening on a table, a query or a SELECT statement, and closing.

#include "platform/dao/DaoRecordsetPrivate.h"

#include "platform/dao/JetSql.h"
#include "platform/dao/JetTypes.h"

#include <algorithm>

using namespace dao_detail;

namespace {

// Turns a source text into an open set of rows and takes it apart again. Open decides first
// whether the text is a statement or a name, since that choice fixes where the columns come from
// and whether rows can be written. Columns come next, then the members bound to them, then the
// value buffers sized from both, and last the rows; each stage uses what the one before it left.
// The overloads for query and table definitions reduce their argument to a text and pass it on.
// Close drops the rows but keeps the bindings for another Open, and Requery reloads rows for the
// columns already known.
bool isSelect(const QString &sql)
{
    const QString t = sql.trimmed();
    return t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
           t.startsWith(QLatin1String("TRANSFORM"), Qt::CaseInsensitive) ||
           t.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive) || t.startsWith(QLatin1Char('('));
}

} // namespace

CDaoRecordset::CDaoRecordset(CDaoDatabase *pDatabase) : m_pDatabase(pDatabase), d(std::make_unique<Impl>(this)) {}

CDaoRecordset::~CDaoRecordset()
{
    // In a destructor this runs the class's own Close, not an override. It takes this object off
    // the database's list, which would otherwise keep a dangling pointer.
    Close();
}

void CDaoRecordset::Open(int nOpenType, const QString &sql, int nOptions)
{
    // Without this, a second Open would enter the object twice in the database's list.
    if (d->open)
        Close();
    d->type = nOpenType == AFX_DAO_USE_DEFAULT_TYPE ? m_nDefaultType : nOpenType;
    m_nOpenType = d->type;
    d->source = sql.trimmed().isEmpty() ? GetDefaultSQL() : sql.trimmed();

    if (!m_pDatabase) {
        const QString path = GetDefaultDBName();
        if (path.isEmpty())
            ThrowDaoException(3420);
        // m_pDatabase is set after the database has opened, so a path that fails to open leaves it
        // null and the next call tries again.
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
        const QString name = BareName(d->source);
        // A table is looked for before a query, so it wins when both bear the name.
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
    // A table-type recordset needs one table's rows, so a query or statement is refused here.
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
        // The statement is prepared but not stepped: SQLite knows the column names and declared
        // types without running the query.
        OwnedStatement probe;
        sqlite3_stmt *stmt = d->prepareOwned(d->selectSql, probe);
        const int n = sqlite3_column_count(stmt);
        for (int i = 0; i < n; ++i) {
            Column c;
            c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
            const char *declared = sqlite3_column_decltype(stmt, i);
            // SQLite gives no declared type for an expression such as Count(*); such a column
            // keeps the type and size that Column starts with.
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
    // Keys are in lower case, so Name and NAME share one entry.
    for (size_t i = 0; i < d->columns.size(); ++i)
        d->columnIndex.insert(d->columns[i].name.toLower(), static_cast<int>(i));

    // Bound members, once for the life of the object.
    if (!d->bindingsDone) {
        CDaoFieldExchange fx(this);
        DoFieldExchange(&fx);
        d->bindingsDone = true;
    }
    // Bindings outlast Close, so their columns are looked up again for the present source. With
    // columns A, B, C and members bound to C and then A, this ends as {1, -1, 0}; -1 tells Update
    // that B has no member.
    d->bindingOfColumn.assign(d->columns.size(), -1);
    for (size_t i = 0; i < d->bindings.size(); ++i) {
        Binding &b = d->bindings[i];
        b.column = d->column(b.name);
        d->bindingOfColumn[static_cast<size_t>(b.column)] = static_cast<int>(i);
    }

    d->values.assign(d->columns.size(), COleVariant::Null());
    d->loaded.assign(d->columns.size(), 0);
    d->explicitDirty.assign(d->columns.size(), 0);
    // This one is indexed by binding, while the three buffers above are indexed by column.
    d->followed.assign(d->bindings.size(), 0);
    for (size_t i = 0; i < d->bindings.size(); ++i)
        d->followed[i] = std::find(d->followedMembers.begin(), d->followedMembers.end(), d->bindings[i].member) !=
                         d->followedMembers.end();
    // The keys of these statements hold column numbers but no table name, so a statement left from
    // another source would write to the wrong table.
    d->writeStatements.clear();
    d->lastStatement = nullptr;
    // The open mark and the entry in the database's list come after the load, so a query that
    // throws here leaves the recordset closed and unlisted.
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
    // A database given to the constructor is kept; the definition's own is taken when there is
    // none.
    if (!m_pDatabase)
        m_pDatabase = pQueryDef->m_pDatabase;
    const QString name = pQueryDef->GetName();
    // A query without a name is opened by its SQL. The brackets keep a name such as Selection from
    // passing for a statement in isSelect, which looks at the first letters.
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
    // A second call does nothing, so the destructor may follow an explicit Close.
    if (!d->open)
        return;
    d->open = false;
    // The statement is released before the database below, because SQLite wants statements
    // finalised before their connection closes.
    d->stepper = OwnedStatement();
    d->rowOrder.reset();
    d->rowsByKeys = false;
    d->rows.clear();
    d->keys.clear();
    d->keyPos.clear();
    d->writeStatements.clear();
    d->lastStatement = nullptr;
    d->bof = d->eof = true;
    m_nEditMode = dbEditNone;
    if (d->db) {
        // The list belongs to the database used at Open, which d->db remembers even if the public
        // m_pDatabase was changed since.
        auto &list = d->db->m_recordsets;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    d->db = nullptr;
    if (d->ownDatabase) {
        // With m_pDatabase null again, the next Open asks GetDefaultDBName anew; a database
        // supplied by the caller stays set.
        d->ownDatabase.reset();
        m_pDatabase = nullptr;
    }
}

BOOL CDaoRecordset::IsOpen() const
{
    return d->open;
}
BOOL CDaoRecordset::IsBOF() const
{
    return d->bof;
}
BOOL CDaoRecordset::IsEOF() const
{
    return d->eof;
}
BOOL CDaoRecordset::IsDeleted() const
{
    return d->currentDeleted;
}
BOOL CDaoRecordset::CanUpdate() const
{
    return d->open && d->updatable;
}
BOOL CDaoRecordset::CanAppend() const
{
    // The test matches CanUpdate because AddNew makes the same requireUpdatable check as Edit.
    return d->open && d->updatable;
}
QString CDaoRecordset::GetName() const
{
    return d->keyset ? d->table : d->source;
}
QString CDaoRecordset::GetSQL() const
{
    return d->keyset ? QStringLiteral("SELECT * FROM ") + BracketName(d->table) : d->selectSql;
}

void CDaoRecordset::Requery()
{
    if (!d->open)
        ThrowDaoException(3420);
    // A pending edit refers to a position in the old rows, so it is dropped before they are
    // replaced.
    d->cancelPending();
    d->loadRows();
    d->positionFirst();
}
