#pragma once

#include "app/groups/FilterList.h"
#include "app/groups/Operator.h"
#include "app/reports/Report.h"
#include "app/tables/TablePageLayout.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The report kind "Advanced Table": one statistic of one variable in one year (the average,
// the middle value, the total, or the number of students) for every pair of a row group and
// a column group. The operator only records the question, the variable and the year; the
// cells are computed with SQL. The grid of texts, row-major with the title, the column
// group names, then each row group's name and its cells, is stored with the report.
class CCrossTab : public CReport, public CTablePageLayout
{
    JOV_DECLARE_SERIAL(CCrossTab)
public:
    CCrossTab();
    ~CCrossTab() override;

    // A null operator changes nothing.
    void SetOperator(std::unique_ptr<COperator> pOperator);
    // Copies of the groups and their positions, for the columns or the rows.
    void SetGroups(BOOL columns, const CFilterList *pGroups, const std::vector<int> *pIndexes);

    // ---- The report interface
    void Serialize(CArchive &ar) override;
    void FillHeaderInfo() override;
    BOOL CanChangeSubtype(int column, int subtype) override;
    std::unique_ptr<CReport> Duplicate() override;
    void CopyToClipboard(QSize clientSize) override;
    BOOL OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label) override;
    BOOL Attach(CJOVDoc *pDoc) override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    QString GetGroupsOfInterest() override;
    BOOL UsesVariable(int column) override;
    int GetClassDataVersion() const override { return 1; }
    QString GetTypeName() const override { return QStringLiteral("Advanced Table"); }
    int GetTypeCode() const override { return RT_CROSSTAB; }
    int GetProgressStepCount() const override { return 1; }
    using CReport::DrawTitle;
    BOOL DrawTitle(CRect rect, CDC *pDC) override;

    // ---- The page
    BOOL DrawHeading(CRect rect, CDC *pDC) override;
    BOOL DrawCells(CRect rect, CDC *pDC) override;
    BOOL DrawGroupCaptions(CDC *pDC);

    QString GetClipboardText() const;
    // The cell's condition: the variable's range, the global group, the year, the row
    // group and the column group, each in parentheses; empty pieces are left out.
    // A perennial variable without a year takes every student once, whatever the year.
    QString BuildCellWhere(const QString &bounds, const QString &global, const QString &rowWhere,
                           const QString &columnWhere, bool withYear = true) const;
    COperator *GetOperator() const { return m_pOperator.get(); }
    int GetQuestion() const { return m_pOperator ? m_pOperator->GetType() : OT_NONE; }
    int GetRowCount() const { return static_cast<int>(m_aRowIndexes.size()); }
    int GetColumnCount() const { return static_cast<int>(m_aColumnIndexes.size()); }

    BOOL m_bShowCount = FALSE;
    std::vector<int> m_anCounts;
    CFilterList m_columnGroups;
    std::vector<int> m_aColumnIndexes;
    CFilterList m_rowGroups;
    std::vector<int> m_aRowIndexes;
    QStringList m_astrCells;

private:
    std::unique_ptr<COperator> m_pOperator;
};
