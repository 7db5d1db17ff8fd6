#pragma once

#include "platform/base/RuntimeClass.h"
#include "platform/base/Types.h"

#include <QString>
#include <QStringList>

#include <vector>

class CArchive;
class CColumnDesc;
class CDatabaseDesc;
class CJOVDoc;

// One slice of a sliced variable: its name and bounds, and the numbers of students the last
// computation found in it (not stored).
class CSliceRange
{
public:
    QString m_strLabel;
    int m_nLow = 0;
    int m_nHigh = 0;
    int m_nCount = 0;
    std::vector<int> m_aGroupCounts;
};

// A dictionary column, optionally bound to a data year, cut into an ordered list of named
// slices (index 0 the lowest) with a standard line: the slices below m_iSectionCount fall
// short of the standard, the others meet it. A numeric slice holds the values above the
// high bound of the slice below up to and including its own high bound, the lowest slice
// from its low bound; so every value falls in one slice, whether the cut points are shared
// (as the cut-point dialog makes them) or whole-number ranges (as the default slices are).
// A category slice is one category, named by its label, with both bounds -1.
class CSlicedVariable : public CObject
{
    JOV_DECLARE_SERIAL(CSlicedVariable)
public:
    // Stored slice lists longer than this are a damaged file.
    static constexpr int kMaxStoredSlices = 1000;

    CSlicedVariable() = default;
    CSlicedVariable(const CSlicedVariable &) = default;
    CSlicedVariable &operator=(const CSlicedVariable &) = default;
    ~CSlicedVariable() override = default;

    int GetColumn() const { return m_nColumn; }
    int GetSliceCount() const { return static_cast<int>(m_aSlices.size()); }
    // Column, categorical flag and name ("%s - %i" with the year when there is one); the
    // slices stay. Set the year first.
    BOOL SetVariable(int column, const CDatabaseDesc *pDictionary);
    // count whole-number slices from the column's bounds (the data's extremes for unbounded
    // ones), with that standard slice; FALSE, logged and unchanged for fewer than 3 slices, a
    // standard not below the count or no column.
    BOOL SetDefaultSlices(int count, int standard, CJOVDoc *pDoc);
    // Replaces the slice list (and the slice count) with n empty slices, keeping existing ones.
    void ResizeSlices(int n);
    // The standard slice within 0 ... slice count; -1 stays "none" only for callers that ask
    // for it, the bars split a variable without a valid standard at half its slices.
    int GetStandardSlice() const;

    // The SQL condition of slice j over the column: " [F] >= lo AND [F] <= hi " for the
    // lowest slice, " [F] > hi(j-1) AND [F] <= hi " above it, " [F] = v " for a category
    // (v the stored value of the category named by the label). Empty for j out of range.
    QString BuildSliceCondition(int j, const CColumnDesc &desc) const;

    QStringList GetLabels() const;

    void Serialize(CArchive &ar) override;

    int m_nColumn = -1;
    int m_nYear = 0;
    BOOL m_bCategorical = FALSE;
    int m_nSliceCount = 0;
    int m_iSectionCount = -1;
    QString m_strName;
    std::vector<CSliceRange> m_aSlices;
};

// The labels of default slice k (1-based): the four standards' bands, then "Category%i".
QString DefaultSliceLabel(int k);

// The column's effective range, an unbounded side replaced by the data's extreme: lower
// bounds below -limit and upper bounds above limit.
void GetSliceRange(CJOVDoc *pDoc, int column, int limit, int &low, int &high);
