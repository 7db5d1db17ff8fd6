/*
 * Cuts a dictionary column into ordered slices, proposes default cut points, turns a slice into an
 * SQL condition and stores the whole in an archive. The usual path is m_nYear first, then
 * SetVariable, which puts the year in the name, then SetDefaultSlices, which refuses to work
 * without a column. The slice list is what the methods share: GetSliceCount measures it directly,
 * while m_nSliceCount is a stored copy that has to be kept in step.
 */
#include "app/reports/SlicedVariable.h"

#include "app/base/JOVApp.h"
#include <algorithm>
#include "app/database/ColumnDesc.h"
#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

JOV_IMPLEMENT_SERIAL(CSlicedVariable, CObject, 0)

namespace {
const QString kSource = QStringLiteral("RptFloatingBar");
}

QString DefaultSliceLabel(int k)
{
    static const char *const kNames[] = {"Academic Warning", "Below Standards", "Meets Standards", "Exceeds Standards"};
    if (k >= 1 && k <= 4)
        return QString::fromLatin1(kNames[k - 1]);
    return QStringLiteral("Category%1").arg(k);
}

void GetSliceRange(CJOVDoc *pDoc, int column, int limit, int &low, int &high)
{
    low = 0;
    high = 0;
    if (!pDoc)
        return;
    const CColumnDesc desc = pDoc->m_dictionary.GetColumnDesc(column);
    low = desc.GetLowerBound();
    high = desc.GetUpperBound();
    // Each side is judged by itself, and a bound exactly at the limit is kept.
    if (low < -limit)
        low = pDoc->GetColumnMin(column);
    if (high > limit)
        high = pDoc->GetColumnMax(column);
}

BOOL CSlicedVariable::SetVariable(int column, const CDatabaseDesc *pDictionary)
{
    CColumnDesc desc;
    if (pDictionary)
        pDictionary->GetColumnDesc(column, desc);
    m_nColumn = column;
    m_bCategorical = desc.GetType() == CT_CATEGORY ? TRUE : FALSE;
    // Year 0 stands for no year, and the name is then the column's alone.
    m_strName = m_nYear == 0 ? desc.GetColName() : QStringLiteral("%1 - %2").arg(desc.GetColName()).arg(m_nYear);
    return TRUE;
}

BOOL CSlicedVariable::SetDefaultSlices(int count, int standard, CJOVDoc *pDoc)
{
    if (count < 3 || standard >= count || m_nColumn < 0) {
        CJOVApp::LogError(QStringLiteral("Problem Setting up Default Slices."), kSource, __LINE__);
        return FALSE;
    }
    int low = 0;
    int high = 0;
    // Without a document the range is 0 to 0, and the widening below turns it into the values 0 to
    // count - 1.
    GetSliceRange(pDoc, m_nColumn, 200000000, low, high);
    // Fewer whole values than slices: one value per slice.
    if (static_cast<long long>(count) > static_cast<long long>(high) - low + 1)
        high = low + count - 1;
    m_aSlices.assign(static_cast<size_t>(count), CSliceRange());
    m_nSliceCount = count;
    m_iSectionCount = standard;
    // The step is the distance between a slice's bounds, both included. For 0 to 100 in 4 slices
    // it is (100 - 0 - 3) / 4 = 24, giving 0-24, 25-49, 50-74 and 75-100. The wide type keeps high
    // - low from overflowing.
    const long long step = (static_cast<long long>(high) - low - (count - 1)) / count;
    for (int k = 1; k <= count; ++k) {
        CSliceRange &slice = m_aSlices[static_cast<size_t>(k - 1)];
        slice.m_nLow = k == 1 ? low : m_aSlices[static_cast<size_t>(k - 2)].m_nHigh + 1;
        // The last slice ends at the range's own top and so takes up what the division left over.
        slice.m_nHigh = k == count ? high : static_cast<int>(slice.m_nLow + step);
        slice.m_strLabel = DefaultSliceLabel(k);
    }
    return TRUE;
}

void CSlicedVariable::ResizeSlices(int n)
{
    m_aSlices.resize(static_cast<size_t>(std::max(n, 0)));
    m_nSliceCount = GetSliceCount();
}

int CSlicedVariable::GetStandardSlice() const
{
    const int k = GetSliceCount();
    // A standard equal to the count is valid and puts every slice below it; a negative or larger
    // one falls back to half, 2 for 5 slices.
    return m_iSectionCount < 0 || m_iSectionCount > k ? k / 2 : m_iSectionCount;
}

QString CSlicedVariable::BuildSliceCondition(int j, const CColumnDesc &desc) const
{
    if (j < 0 || j >= GetSliceCount())
        return {};
    const QString field = desc.GetOriginalName();
    const CSliceRange &slice = m_aSlices[static_cast<size_t>(j)];
    // The label is the lookup key here, so renaming a category slice changes its condition.
    if (desc.GetType() == CT_CATEGORY)
        return QStringLiteral(" [%1] = %2 ").arg(field).arg(desc.GetDBValueForName(slice.m_strLabel));
    if (j == 0)
        return QStringLiteral(" [%1] >= %2 AND [%1] <= %3 ").arg(field).arg(slice.m_nLow).arg(slice.m_nHigh);
    // The lower limit is the neighbour's high bound, not this slice's own low one, so no gap opens
    // between whole-number ranges: after 0-24, the slice 25-49 asks for > 24 and also catches
    // 24.5.
    return QStringLiteral(" [%1] > %2 AND [%1] <= %3 ")
        .arg(field)
        .arg(m_aSlices[static_cast<size_t>(j - 1)].m_nHigh)
        .arg(slice.m_nHigh);
}

QStringList CSlicedVariable::GetLabels() const
{
    QStringList labels;
    for (const CSliceRange &slice : m_aSlices)
        labels << slice.m_strLabel;
    return labels;
}

void CSlicedVariable::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        ar << m_nColumn << m_nYear << m_bCategorical << m_nSliceCount << m_iSectionCount << m_strName
           << GetSliceCount();
        for (const CSliceRange &slice : m_aSlices)
            ar << slice.m_strLabel << slice.m_nLow << slice.m_nHigh;
        return;
    }
    int n = 0;
    // Reads in exactly the order the storing branch writes; a field added to one must be added to
    // the other at the same place.
    ar >> m_nColumn >> m_nYear >> m_bCategorical >> m_nSliceCount >> m_iSectionCount >> m_strName >> n;
    // Checked before the list is sized, so a damaged count cannot ask for a huge allocation.
    if (n < 0 || n > kMaxStoredSlices)
        throw CArchiveException(CArchiveException::badIndex, ar.GetFileName());
    m_aSlices.assign(static_cast<size_t>(n), CSliceRange());
    for (CSliceRange &slice : m_aSlices)
        ar >> slice.m_strLabel >> slice.m_nLow >> slice.m_nHigh;
}
