#pragma once

#include "app/groups/Operator.h"

#include <vector>

// "How many?": the rows of each cell, and each cell's rows as a percent of its variable's
// population (the rows of the variable's year and cohort, whatever their groups). No value
// is read, so rows with a missing value count like any other. Counts are never too small;
// a percent of an empty population is 0 and, for CPercent, marked too small.
class CCount : public COperator
{
    JOV_DECLARE_SERIAL(CCount)
public:
    CCount();
    CCount(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup);

    BOOL Compute(COperatorProgress *pProgress) override;
    // The population counts the rows outside the groups too.
    bool ReadsOnlyGroupRows() const override { return false; }
    // The base record, then the reserved integer.
    void Serialize(CArchive &ar) override;

    int GetPopulationCount(int v) const;

protected:
    CCount(OperatorType type, COperatorHost *pDoc, const CRowFilter *pRowGroup);

private:
    int m_nReserved = -1;
    std::vector<int> m_aPopulation;
};

// "What percent?": the same computation and record under its own type.
class CPercent : public CCount
{
    JOV_DECLARE_SERIAL(CPercent)
public:
    CPercent();
    CPercent(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup);
};
