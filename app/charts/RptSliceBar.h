#pragma once

#include "app/database/ColumnDesc.h"
#include "app/groups/FilterList.h"
#include "app/reports/Report.h"
#include "app/reports/SlicedVariable.h"
#include "platform/gdi/GdiObject.h"

#include <QString>
#include <QStringList>

#include <vector>

class CDC;

// The report kind "Slice Bar": one Number or Decimal variable of one year as a single bar cut
// into the slices of a sliced variable, each band as tall as its value range, with the score
// (average or median) of a main group as a labelled line and those of up to four comparison
// groups as marked lines; the legend lists the groups' scores and the slices' shares of the
// students. Scores are kept in hundredths of a display unit.
class CRptSliceBar : public CReport
{
    JOV_DECLARE_SERIAL(CRptSliceBar)
public:
    static constexpr int kMaxStoredItems = 10000;

    CRptSliceBar();
    ~CRptSliceBar() override;

    // ---- The report interface
    void Serialize(CArchive &ar) override;
    void FillHeaderInfo() override;
    BOOL CanChangeSubtype(int column, int subtype) override;
    void BuildTextVersion() override;
    std::unique_ptr<CReport> Duplicate() override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    QString GetGroupsOfInterest() override;
    BOOL UsesVariable(int column) override;
    // 2 adds the median mode to the stored form.
    int GetClassDataVersion() const override { return 2; }
    QString GetTypeName() const override { return QStringLiteral("Slice Bar"); }
    int GetTypeCode() const override { return RT_SLICEBAR; }
    int GetProgressStepCount() const override { return m_slicedVariable.m_nSliceCount; }

    // ---- Computation
    // Average or median mode alike: slice counts, comparison groups, main group.
    BOOL ComputeScores();
    // The comparison groups: the visible groups of interest in name order without the
    // first one named "All students".
    std::vector<CFilter *> GetComparisonGroups();
    QString GetYearCondition() const;
    QString GetRangeClause() const;
    static int ToStoredUnits(const CColumnDesc &desc, float value);
    static float FromStoredUnits(const CColumnDesc &desc, int stored);
    // A kept score (hundredths of the shown unit, for Decimal and Number alike) in shown units.
    double ToDisplay(int kept) const;
    // A score in the column's stored units as the chart keeps it, rounded by the display rule.
    int ToKeptScore(double score) const;

    // ---- Drawing
    static COLORREF GetSliceColour(int index, int count);
    BOOL DrawChart(CRect rect, CDC *pDC);
    BOOL DrawSubtitle(CRect rect, CDC *pDC);
    static BOOL DrawGroupMarker(int x, int y, int position, int size, CDC *pDC);
    BOOL DrawLegend(CRect rect, CDC *pDC);
    // The legend's texts: group scores, slice shares ("%" appended) and the total count.
    QStringList GetScoreTexts() const;
    QStringList GetShareTexts() const;
    int GetSliceTotal() const;
    QString GetScoreHeader() const { return m_bAverageMode ? QStringLiteral("Avg.") : QStringLiteral("Med."); }
    QString GetMainGroupName();
    bool IsComparisonSufficient(size_t position) const;

    QString m_strMainGroupName;
    QString m_strGlobalGroupName;
    CColumnDesc m_colDesc;
    BOOL m_bAverageMode = TRUE;
    BOOL m_bShowCounts = FALSE;
    CSlicedVariable m_slicedVariable;
    CFilterList m_mainGroup;
    int m_nSliceReserved = 0;
    QStringList m_aComparisonNames;
    std::vector<int> m_aComparisonValues;
    std::vector<int> m_aComparisonCounts;
    // 1 when the group reached the minimum sample in the last computation; a group below it
    // keeps the score 0 but shows "N.A." and draws no line. Not stored: empty until the chart
    // computes again, and then every kept score is shown.
    std::vector<int> m_aComparisonSufficient;
    int m_nMainValue = 0;

private:
    void RefreshColumnDesc();
    void BeginProgressStep(int items, const QString &caption);
    void AdvanceProgress(const QString &text);
};
