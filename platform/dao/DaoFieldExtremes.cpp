#include "platform/dao/DaoFieldExtremes.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/Statement.h"

#include <QFile>

#include <sqlite3.h>

#include <thread>

namespace {

QByteArray SelectSql(const QStringList &leading, const QStringList &fields, const QString &table,
                     const QString &condition)
{
    QStringList columns = leading;
    for (const QString &field : fields)
        columns << BracketName(field);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), BracketName(table));
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql.toUtf8();
}

// Counts the row's columns from first on, one per extremes entry.
void AddRow(sqlite3_stmt *stmt, int first, std::vector<CDaoFieldExtremes> &result, double floor, double ceiling)
{
    const int count = static_cast<int>(result.size());
    for (int i = 0; i < count; ++i) {
        CDaoFieldExtremes &extremes = result[static_cast<size_t>(i)];
        sqlite3_value *field = sqlite3_column_value(stmt, first + i);
        const int type = sqlite3_value_type(field);
        if (type == SQLITE_NULL)
            continue;
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
            extremes.mixed = true;
            continue;
        }
        extremes.Add(type == SQLITE_INTEGER ? static_cast<double>(sqlite3_value_int64(field))
                                            : sqlite3_value_double(field),
                     floor, ceiling);
    }
}

} // namespace

void CDaoFieldExtremes::Merge(const CDaoFieldExtremes &other)
{
    if (other.lowest && (!lowest || *other.lowest < *lowest))
        lowest = other.lowest;
    if (other.highest && (!highest || *other.highest > *highest))
        highest = other.highest;
    mixed = mixed || other.mixed;
}

std::vector<CDaoFieldExtremes> CDaoFieldExtremes::Scan(CDaoDatabase &db, const QString &table,
                                                       const QStringList &fields, double floor, double ceiling,
                                                       const QString &condition)
{
    std::vector<CDaoFieldExtremes> result(static_cast<size_t>(fields.size()));
    if (fields.isEmpty())
        return result;
    if (!db.IsOpen())
        ThrowDaoException(DaoError::Generic, QStringLiteral("The database is not open."));
    const QByteArray sql = SelectSql({}, fields, table, condition);
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), sql.constData(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        ThrowDaoException(DaoError::Generic, QString::fromUtf8(sqlite3_errmsg(db.Handle())));
    }
    const OwnedStatement stmt(raw);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        AddRow(raw, 0, result, floor, ceiling);
    if (rc != SQLITE_DONE)
        ThrowDaoException(DaoError::Generic, QString::fromUtf8(sqlite3_errmsg(db.Handle())));
    return result;
}

struct CDaoExtremesScan::Job
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    std::thread thread;
    bool ok = false;
    std::vector<CDaoFieldExtremes> others;
    long long keyRows = 0;

    ~Job()
    {
        if (thread.joinable()) {
            sqlite3_interrupt(db);
            thread.join();
        }
        sqlite3_finalize(stmt);
        sqlite3_close_v2(db);
    }

    void Run(qint64 keyValue, double floor, double ceiling)
    {
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            // A key that is not an integer may still equal the value as the table compares it.
            if (sqlite3_column_type(stmt, 0) != SQLITE_INTEGER || sqlite3_column_int64(stmt, 0) == keyValue) {
                ++keyRows;
                // Text in any row leaves the whole field to the engine.
                std::vector<CDaoFieldExtremes> ignored(others.size());
                AddRow(stmt, 1, ignored, floor, ceiling);
                for (size_t i = 0; i < others.size(); ++i)
                    others[i].mixed = others[i].mixed || ignored[i].mixed;
                continue;
            }
            AddRow(stmt, 1, others, floor, ceiling);
        }
        ok = rc == SQLITE_DONE;
    }
};

CDaoExtremesScan::CDaoExtremesScan(CDaoDatabase &db, const QString &table, const QStringList &fields,
                                   const QString &keyField, qint64 keyValue, double floor, double ceiling)
    : m_job(std::make_unique<Job>())
{
    m_job->others.resize(static_cast<size_t>(fields.size()));
    // Another connection sees only what is committed.
    if (!db.IsOpen() || !sqlite3_get_autocommit(db.Handle()) || fields.isEmpty())
        return;
    // No wait for a lock: the caller scans on its own connection then.
    if (sqlite3_open_v2(QFile::encodeName(db.GetName()).constData(), &m_job->db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return;
    const QByteArray sql = SelectSql({BracketName(keyField)}, fields, table, QString());
    if (sqlite3_prepare_v2(m_job->db, sql.constData(), static_cast<int>(sql.size()), &m_job->stmt, nullptr) !=
        SQLITE_OK)
        return;
    Job *job = m_job.get();
    m_job->thread = std::thread([job, keyValue, floor, ceiling] { job->Run(keyValue, floor, ceiling); });
}

CDaoExtremesScan::~CDaoExtremesScan() = default;

bool CDaoExtremesScan::Wait()
{
    if (m_job->thread.joinable())
        m_job->thread.join();
    return m_job->ok;
}

const std::vector<CDaoFieldExtremes> &CDaoExtremesScan::OtherRows() const
{
    return m_job->others;
}

long long CDaoExtremesScan::KeyRows() const
{
    return m_job->keyRows;
}
