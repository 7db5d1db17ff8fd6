#pragma once

#include "app/groups/Operator.h"

#include <vector>

// Operator types that reports store and read back but that have no computation of their
// own: computing them says "Problem processing this report." and fails.

// "What is the distribution of?"
class CFrequency : public COperator
{
    JOV_DECLARE_SERIAL(CFrequency)
public:
    CFrequency();
    CFrequency(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup);
    // The base record, then the reserved integer.
    void Serialize(CArchive &ar) override;

private:
    int m_nReserved = -1;
};

class CTopSecretFrequencyTableOperator : public COperator
{
    JOV_DECLARE_SERIAL(CTopSecretFrequencyTableOperator)
public:
    CTopSecretFrequencyTableOperator();
    CTopSecretFrequencyTableOperator(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup);

private:
    int m_nReserved = 0;
};

// One integer per variable, stored with the operator.
class CPercentile : public COperator
{
    JOV_DECLARE_SERIAL(CPercentile)
public:
    CPercentile();
    CPercentile(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup);

    // Keeps the entries of the variables that remain; new ones are 0.
    BOOL SetVariableCount(int n) override;
    const std::vector<int> &GetPercentiles() const { return m_aPercentiles; }
    // The base record, then the integer list.
    void Serialize(CArchive &ar) override;

private:
    std::vector<int> m_aPercentiles;
    std::vector<float> m_aValues;
};
