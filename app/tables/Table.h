#pragma once

#include "app/groups/FilterList.h"
#include "app/groups/Operator.h"
#include "app/reports/Report.h"
#include "app/tables/TablePageLayout.h"
#include "app/tables/VariableItem.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CDatabaseDesc;

// The distinct years of one variable among a table's measures, in order of appearance.
struct CTableVariableYears
{
    int nColumn = -1;
    std::vector<int> anYears;
};

// A retained percentage of the longitudinal legend.
struct CTableLegendEntry
{
    QString strName;
    int nPercent = 0;
};

// The report kind "Table": one statistic (average, middle value or total) of several
// measures (a variable with its year) for several row groups. Cross-sectional, or
// longitudinal: each variable then counts only the students with a valid value in every
// year the table uses it. The cell grid, row by row, starts with the title, then the
// measure captions, then each group's name and its cell texts; it is stored with the report.
class CTable : public CReport, public CTablePageLayout
{
    JOV_DECLARE_SERIAL(CTable)
public:
    // The mark of a cell with too few values.
    static const QChar kTooSmall;

    CTable();
    ~CTable() override;

    // FALSE (the table unchanged) for a null or empty argument.
    BOOL SetMeasures(const std::vector<CVariableItem> *pItems, BOOL bAppend);
    BOOL SetOperator(std::unique_ptr<COperator> pOperator);
    BOOL SetRowFilters(CFilterList *pGroups, BOOL bAppend);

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
    QString GetTypeName() const override { return QStringLiteral("Table"); }
    int GetTypeCode() const override { return RT_TABLE; }
    int GetProgressStepCount() const override { return 1; }
    using CReport::DrawTitle;
    BOOL DrawTitle(CRect rect, CDC *pDC) override;
    int GetLongitudinalColumnCount() const override;
    int GetLongitudinalColumnKey(int column) const override;
    int GetLongitudinalColumnYear(int column) const override;
    QString GetLongitudinalColumnWhere(const QString &alias, int column) const override;
    std::vector<int> GetLongitudinalColumnYears(int column) const override;

    // ---- The page
    BOOL DrawHeading(CRect rect, CDC *pDC) override;
    BOOL DrawCells(CRect rect, CDC *pDC) override;
    BOOL DrawCaptions(CDC *pDC);
    BOOL DrawFooter(CDC *pDC);
    // The legend of retained percentages, one entry per variable measured in adjacent
    // columns; its size.
    int BuildLongitudinalLegend();

    // The tab-separated grid the clipboard gets.
    QString GetClipboardText() const;
    COperator *GetOperator() const { return m_pOperator.get(); }
    // 1 average, 8 middle value, anything else total.
    int GetStatistic() const { return m_pOperator ? m_pOperator->GetType() : OT_MEAN; }
    int GetRowCount() const { return static_cast<int>(m_anRowGroups.size()); }
    int GetMeasureCount() const { return static_cast<int>(m_aMeasures.size()); }
    // The text of grid row r and column c; empty outside the grid.
    QString GetCellText(int r, int c) const;

    QStringList m_astrCells;
    std::vector<int> m_anCounts;
    BOOL m_bShowCount = FALSE;
    CDatabaseDesc *m_pDatabaseDesc = nullptr;
    CFilterList m_RowGroups;
    std::vector<int> m_anRowGroups;
    std::vector<CVariableItem> m_aMeasures;
    std::vector<CTableLegendEntry> m_aLegend;

private:
    // One entry per distinct variable of the measures.
    std::vector<CTableVariableYears> GetVariableYears() const;
    // The rows of each group, in row order; null for an index the list does not hold.
    std::vector<CFilter *> GetRowFilters() const;
    BOOL FailCompute(const QString &message);

    std::unique_ptr<COperator> m_pOperator;
};
