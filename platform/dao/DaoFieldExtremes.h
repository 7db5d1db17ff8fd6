#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class CDaoDatabase;
class OwnedStatement;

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

// The extremes of the rows of one table whose key field holds another value than one, with
// the count of the rows that hold the value, read on the caller's connection a few rows at a
// time, so that the caller can do other work between the steps. Fields that hold text
// anywhere are reported as mixed. The caller must not write the table before the scan ends.
class CDaoExtremesScan
{
public:
    CDaoExtremesScan(CDaoDatabase &db, const QString &table, const QStringList &fields, const QString &keyField,
                     qint64 keyValue, double floor, double ceiling);
    ~CDaoExtremesScan();
    CDaoExtremesScan(const CDaoExtremesScan &) = delete;
    CDaoExtremesScan &operator=(const CDaoExtremesScan &) = delete;

    // Reads up to rows more rows; false once the scan has ended (at once when it could not
    // start).
    bool Step(int rows);
    // False when the scan could not start or failed (a lock, a read error): the caller scans
    // in another way then.
    bool Succeeded() const;
    // One entry per field, in order; valid once the scan succeeded.
    const std::vector<CDaoFieldExtremes> &OtherRows() const;
    long long KeyRows() const;

private:
    std::unique_ptr<OwnedStatement> m_stmt;
    qint64 m_keyValue;
    double m_floor;
    double m_ceiling;
    std::vector<CDaoFieldExtremes> m_others;
    long long m_nKeyRows = 0;
    bool m_bSucceeded = false;
};
