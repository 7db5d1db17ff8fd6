#pragma once

#include "app/groups/Operator.h"

// "What is the middle value?": the median of each cell's valid values (the mean of the two
// middle ones for an even number), without holding the values: for each variable the cursor
// is sorted by its column and walked twice, once to count each cell's values and once to
// pick the middle ones by rank. The cursor stays sorted by the last variable's column. When
// the groups' texts test what their row checks test, the values come in that order from one
// query of only what the cells need, and the cursor takes its new order at its next move.
class CMedian : public COperator
{
    JOV_DECLARE_SERIAL(CMedian)
public:
    CMedian();
    CMedian(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup);

    BOOL Compute(COperatorProgress *pProgress) override;
    // Two walks per variable.
    int GetProgressTotal() const override { return m_nRecordCount * 2 * VariablesUsed(); }
};
