#pragma once

#include <QString>
#include <QStringList>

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

    // One entry per field, in order; throws CDaoException on failure.
    static std::vector<CDaoFieldExtremes> Scan(CDaoDatabase &db, const QString &table, const QStringList &fields,
                                               double floor, double ceiling);
};
