#pragma once

#include "app/groups/FilterList.h"
#include "app/reports/SlicedVariable.h"
#include "app/studentreports/StudentSheet.h"
#include "platform/base/RuntimeClass.h"
#include "platform/base/Types.h"

#include <QString>
#include <QStringList>

#include <vector>

class CArchive;
class CDaoRecordset;
class CDatabaseDesc;
class CJOVDoc;

// The settings a section's first wizard page shows and edits: title, year, the optional
// heading column and the compare-list columns.
struct CISRSectionPageA
{
    int m_nSectionNumber = 1;
    QString m_strTitle;
    int m_nYear = 0;
    int m_nHeadingColumn = -1;
    std::vector<int> m_aColumns;
};

// The second page: the chart column and the comparison groups, with the slices of the
// slice-bar kind.
struct CISRSectionPageB
{
    int m_nSectionNumber = 1;
    int m_nChartKind = 1;
    QString m_strChartTitle;
    int m_nChartColumn = -1;
    CFilterList m_groups;
    CSlicedVariable m_slicedVariable;
};

// One section of the individual student sheet: a compare list of several numeric columns
// (the student's value beside the school's average or median) and a chart of one column
// setting the student beside comparison groups, a multi bar (kind 1) or a slice bar (kind
// 0). The settings are stored with the report; the names and values of a run are computed
// once at its start and only read while the sheets are filled.
class ISRSectionInfo : public CObject
{
    JOV_DECLARE_SERIAL(ISRSectionInfo)
public:
    static constexpr int kMaxStoredColumns = 1000;
    static constexpr int kInvalidValue = kNoSheetValue;
    static constexpr COLORREF kPrimaryColor = RGB(89, 137, 20);
    static constexpr COLORREF kComparisonColor = RGB(210, 237, 160);

    ISRSectionInfo();
    ISRSectionInfo(const ISRSectionInfo &other);
    ISRSectionInfo &operator=(const ISRSectionInfo &other);
    ~ISRSectionInfo() override;

    // The school value of each compare-list column over every student of the year.
    BOOL ComputeSchoolValues(CJOVDoc *pDoc);
    // The chart column's value for each visible comparison group.
    BOOL ComputeGroupValues(CJOVDoc *pDoc);

    // One student's objects from the cursor's current row.
    BOOL FillCompareList(CDatabaseDesc *pDictionary, CStudentSheet *pSheet, CSheetCompareList *pList,
                         CDaoRecordset *pCursor);
    BOOL FillMultiBar(CDatabaseDesc *pDictionary, CStudentSheet *pSheet, CSheetMultiBar *pBar, CDaoRecordset *pCursor);
    BOOL FillFloatingBar(CDatabaseDesc *pDictionary, CStudentSheet *pSheet, CSheetFloatingBar *pBar,
                         CDaoRecordset *pCursor);

    BOOL FillPages(CJOVDoc *pDoc, CISRSectionPageA *pPageA, CISRSectionPageB *pPageB);
    BOOL ReadPages(CJOVDoc *pDoc, CISRSectionPageA *pPageA, CISRSectionPageB *pPageB);

    BOOL UsesColumn(int column) const;
    // A slice-bar section needs slices to fill its bar.
    BOOL HasChartSlices() const { return m_nChartKind != 0 || m_SlicedVariable.GetSliceCount() > 0; }

    void Serialize(CArchive &ar) override;

    static COLORREF GetSliceColor(int index);

    int m_nSectionNumber = -1;
    BOOL m_bUseAverage = TRUE;
    QString m_strSectionTitle;
    unsigned int m_nSectionYear = 0;
    int m_nHeadingColumn = -1;
    std::vector<int> m_aColumns;
    int m_nChartKind = 1;
    int m_nChartColumn = -1;
    CFilterList m_ComparisonGroups;
    CSlicedVariable m_SlicedVariable;
    QString m_strHeading;
    QStringList m_astrColumnNames;
    std::vector<int> m_anSchoolValues;
    QStringList m_astrGroupNames;
    std::vector<int> m_anGroupValues;

private:
    void CopySettings(const ISRSectionInfo &other);
    // The average or median of each column over every student of the year (no groups) or
    // over each group's students, column by column, in the sheet's units (SheetValue).
    std::vector<int> SectionValues(CJOVDoc *pDoc, const std::vector<int> &columns,
                                   const std::vector<CFilter *> &groups) const;
};

// The student's [Last Name], or the fallback text when it is empty.
QString StudentLastName(CDaoRecordset *pCursor, const QString &fallback);
