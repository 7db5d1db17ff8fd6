#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class CDaoDatabase;

// The smallest value above a floor and the largest below a ceiling of each of several fields
// of one table, found in one pass over its rows rather than one MIN and one MAX per field.
// Only numbers count; a field that holds any text or binary value is reported as mixed, so
// the caller can leave the ordering of such values to the engine.
struct CDaoFieldExtremes
{
    std::optional<double> lowest;
    std::optional<double> highest;
    bool mixed = false;

    // Counts one number.
    void Add(double value, double floor, double ceiling)
    {
        if (value > floor && (!lowest || value < *lowest))
            lowest = value;
        if (value < ceiling && (!highest || value > *highest))
            highest = value;
    }
    // The extremes of both sets of rows.
    void Merge(const CDaoFieldExtremes &other);

    // One entry per field, in order, of the rows that meet the condition (an SQL expression;
    // empty: every row); throws CDaoException on failure.
    static std::vector<CDaoFieldExtremes> Scan(CDaoDatabase &db, const QString &table, const QStringList &fields,
                                               double floor, double ceiling, const QString &condition = QString());
};

// The extremes of the rows of one table whose key field holds another value than one, found
// on a read-only connection of its own in a thread of its own while the caller goes on, with
// the count of the rows that hold the value. Fields that hold text anywhere are reported as
// mixed. It reads what is committed, so it only starts when the caller's connection has no
// transaction open; the caller must not write the table before Wait returns.
class CDaoExtremesScan
{
public:
    CDaoExtremesScan(CDaoDatabase &db, const QString &table, const QStringList &fields, const QString &keyField,
                     qint64 keyValue, double floor, double ceiling);
    // Stops a scan still running and waits for its end.
    ~CDaoExtremesScan();
    CDaoExtremesScan(const CDaoExtremesScan &) = delete;
    CDaoExtremesScan &operator=(const CDaoExtremesScan &) = delete;

    // Waits for the end; false when the scan could not start or failed (a lock, a read error):
    // the caller scans on its own connection then.
    bool Wait();
    // One entry per field, in order; valid after Wait returned true.
    const std::vector<CDaoFieldExtremes> &OtherRows() const;
    long long KeyRows() const;

private:
    struct Job;
    std::unique_ptr<Job> m_job;
};
