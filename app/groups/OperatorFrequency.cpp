// Stored operator types without a computation, and creation of operators by type code.

#include "app/groups/OperatorFrequency.h"

#include "app/groups/OperatorCount.h"
#include "app/groups/OperatorHistogram.h"
#include "app/groups/OperatorMedian.h"
#include "app/groups/OperatorValue.h"
#include "platform/base/Archive.h"

#include <new>

// Gives the operator types without a computation their type codes and archive records, and maps
// every type code to a new operator. A report can thus create, store and read back these types,
// while computing them falls through to the base class, which reports the problem and fails.
JOV_IMPLEMENT_SERIAL(CFrequency, COperator, 0)
JOV_IMPLEMENT_SERIAL(CTopSecretFrequencyTableOperator, COperator, 0)
JOV_IMPLEMENT_SERIAL(CPercentile, COperator, 0)

CFrequency::CFrequency() : COperator(OT_FREQUENCY) {}
CFrequency::CFrequency(int, COperatorHost *pDoc, const CRowFilter *pRowGroup) : COperator(OT_FREQUENCY, pDoc, pRowGroup)
{}

void CFrequency::Serialize(CArchive &ar)
{
    // The base record comes first in both directions; changing the order or width would make
    // stored reports unreadable.
    COperator::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nReserved;
    else
        ar >> m_nReserved;
}

CTopSecretFrequencyTableOperator::CTopSecretFrequencyTableOperator() : COperator(OT_FREQUENCY_TABLE) {}
CTopSecretFrequencyTableOperator::CTopSecretFrequencyTableOperator(int, COperatorHost *pDoc,
                                                                   const CRowFilter *pRowGroup)
    : COperator(OT_FREQUENCY_TABLE, pDoc, pRowGroup)
{}

// Starts with one zero entry, so the list is not empty before SetVariableCount is called.
CPercentile::CPercentile() : COperator(OT_PERCENTILE), m_aPercentiles(1, 0) {}
CPercentile::CPercentile(int, COperatorHost *pDoc, const CRowFilter *pRowGroup)
    : COperator(OT_PERCENTILE, pDoc, pRowGroup), m_aPercentiles(1, 0)
{}

// A negative count is taken as 0. The resize keeps the leading entries: 25, 50 grown to three
// variables becomes 25, 50, 0, although the base call drops the variables themselves.
BOOL CPercentile::SetVariableCount(int n)
{
    try {
        m_aPercentiles.resize(static_cast<size_t>(n > 0 ? n : 0), 0);
    } catch (const std::bad_alloc &) {
        return FALSE;
    }
    return COperator::SetVariableCount(n);
}

void CPercentile::Serialize(CArchive &ar)
{
    COperator::Serialize(ar);
    if (ar.IsStoring()) {
        // The count goes ahead of the values, because reading relies on it to know how many
        // integers follow.
        ar.WriteCount(static_cast<qsizetype>(m_aPercentiles.size()));
        for (int value : m_aPercentiles)
            ar << value;
        return;
    }
    // Drops the entry the constructor made; the values read are appended and would otherwise land
    // behind it.
    m_aPercentiles.clear();
    const qsizetype count = ar.ReadCount();
    for (qsizetype i = 0; i < count; ++i) {
        int value = 0;
        ar >> value;
        m_aPercentiles.push_back(value);
    }
}

// Creates each operator with its default constructor, so the caller still has to set the document,
// the groups and the variables before computing.
std::unique_ptr<COperator> COperator::CreateOperator(int type)
{
    switch (type) {
    case OT_MEAN: return std::make_unique<CMean>();
    case OT_MAX: return std::make_unique<CMax>();
    case OT_MIN: return std::make_unique<CMin>();
    case OT_PERCENT_ABOVE: return std::make_unique<CPercentAbove>();
    case OT_COUNT: return std::make_unique<CCount>();
    case OT_FREQUENCY: return std::make_unique<CFrequency>();
    case OT_STANDARD_DEVIATION: return std::make_unique<CStandardDeviation>();
    case OT_MEDIAN: return std::make_unique<CMedian>();
    case OT_FREQUENCY_TABLE: return std::make_unique<CTopSecretFrequencyTableOperator>();
    case OT_PERCENTILE: return std::make_unique<CPercentile>();
    case OT_PERCENT: return std::make_unique<CPercent>();
    case OT_HISTOGRAM: return std::make_unique<CHistogramOperator>();
    // The constructor taking a type code is protected and out of reach of make_unique, hence the
    // plain new inside this member.
    case OT_TOTAL: return std::unique_ptr<COperator>(new COperator(OT_TOTAL));
    case OT_BETWEEN: return std::make_unique<COpBetween>();
    default: return nullptr;
    }
}
