#pragma once

#include "app/groups/Operator.h"

#include <vector>

// The operators that reduce the values of each cell to one statistic. Mean, standard
// deviation and percent at or above take valid values (not missing, within the column's
// bounds); maximum and minimum leave out only missing values. A cell with fewer values than
// the minimum sample is marked too small; its result is computed all the same. Sums are kept
// in double precision.

// "What is the average?"; a cell without values has mean 0.
class CMean : public COperator
{
    JOV_DECLARE_SERIAL(CMean)
public:
    CMean();
    CMean(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup);
    BOOL Compute(COperatorProgress *pProgress) override;
};

// The largest value; -2000000000 for a cell without values.
class CMax : public COperator
{
    JOV_DECLARE_SERIAL(CMax)
public:
    CMax();
    CMax(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup);
    BOOL Compute(COperatorProgress *pProgress) override;
};

// The smallest value; 2000000000 for a cell without values. Runs on any column type (the
// smallest stored code of a Category or Yes/No column).
class CMin : public COperator
{
    JOV_DECLARE_SERIAL(CMin)
public:
    CMin();
    CMin(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup);
    BOOL Compute(COperatorProgress *pProgress) override;
};

// Sample standard deviation (divisor n - 1); 0 for fewer than two values.
class CStandardDeviation : public COperator
{
    JOV_DECLARE_SERIAL(CStandardDeviation)
public:
    CStandardDeviation();
    CStandardDeviation(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup);
    BOOL Compute(COperatorProgress *pProgress) override;
};

// "What percent scored at or above:  ?": the percent of a cell's valid values at or above
// its variable's cut score, a whole number in shown units. Variable 0 must have a cut score;
// the cells of a later variable without one are left at 0 and marked too small.
class CPercentAbove : public COperator
{
    JOV_DECLARE_SERIAL(CPercentAbove)
public:
    // A cut score that has not been set.
    static constexpr int kNoCutScore = 2000000000;

    CPercentAbove();
    CPercentAbove(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup);

    // The index must lie below the variable count; others read kNoCutScore and set nothing.
    int GetCutScore(int v) const;
    void SetCutScore(int score, int v);
    // Keeps the cut scores of the variables that remain; new ones are not set.
    BOOL SetVariableCount(int n) override;

    BOOL Compute(COperatorProgress *pProgress) override;
    // The base record, then the cut-score list.
    void Serialize(CArchive &ar) override;

private:
    std::vector<int> m_aCutScores;
};

// Cells set up only, for reports that fill them themselves: -2000000000 and flag 1.
class COpBetween : public COperator
{
    JOV_DECLARE_SERIAL(COpBetween)
public:
    COpBetween();
    COpBetween(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup);
    BOOL Compute(COperatorProgress *pProgress) override;
};
