#pragma once

#include "app/reports/Report.h"
#include "app/tables/TablePageLayout.h"

#include <QString>
#include <QStringList>

// The report kind "Crosstab": for one year, the students of the report's group counted in
// every pair of a row variable's and a column variable's categories (both categorical),
// with row and column totals, each count optionally also as a share of its row, of its
// column and of the whole table. The computation leaves the table as texts, which are
// stored with the report, so a crosstab read back draws and copies without a query.
class CSurrealCrosstab : public CReport, public CTablePageLayout
{
    JOV_DECLARE_SERIAL(CSurrealCrosstab)
public:
    // Labels of one side: the variable's name, its categories and states, and "Total".
    static constexpr int kMaxLabels = 11;

    CSurrealCrosstab();
    ~CSurrealCrosstab() override;

    void SetCrosstabYear(int year) { m_nYear = year; }
    void SetColumnVariable(int column) { m_nColumnVariable = column; }
    void SetRowVariable(int column) { m_nRowVariable = column; }

    // ---- The report interface
    void Serialize(CArchive &ar) override;
    void FillHeaderInfo() override;
    std::unique_ptr<CReport> Duplicate() override;
    void CopyToClipboard(QSize clientSize) override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    QString GetGroupsOfInterest() override { return QStringLiteral("All students"); }
    BOOL UsesVariable(int column) override;
    int GetClassDataVersion() const override { return 1; }
    QString GetTypeName() const override { return QStringLiteral("Crosstab"); }
    int GetTypeCode() const override { return RT_SURREALCROSSTAB; }
    int GetProgressStepCount() const override { return 1; }
    using CReport::DrawTitle;
    BOOL DrawTitle(CRect rect, CDC *pDC) override;

    // ---- The page
    void ComputeRegions(const CRect &page) override;
    void SetRect(const CRect &page, int rows, int columns) override;
    BOOL DrawHeading(CRect rect, CDC *pDC) override;
    BOOL DrawCells(CRect rect, CDC *pDC) override;
    BOOL DrawGrid(CDC *pDC) override;
    BOOL DrawValueLabels(CDC *pDC);
    BOOL DrawAxisCaptions(CDC *pDC);
    // The rectangle cut, centred, to 19:14 (after the printer's bottom margin).
    static CRect FitCrosstabPage(const CRect &rect, BOOL printing);

    QString GetClipboardText() const;
    // Table rows and columns (totals included) and value lines per cell of the texts.
    int GetRowCount() const { return std::max<int>(0, static_cast<int>(m_aRowLabels.size()) - 1); }
    int GetColumnCount() const { return std::max<int>(0, static_cast<int>(m_aColumnLabels.size()) - 1); }
    int GetValueLineCount() const { return static_cast<int>(m_aValueLabels.size()); }
    // Value line k of the cell in table row r and column c; empty outside the table.
    QString GetCell(int r, int c, int k) const;

    QStringList m_aRowLabels;
    BOOL m_bPercentInRow = FALSE;
    BOOL m_bPercentInColumn = FALSE;
    BOOL m_bRowNotApplicable = FALSE;
    BOOL m_bRowMissing = FALSE;
    BOOL m_bColumnNotApplicable = FALSE;
    BOOL m_bColumnMissing = FALSE;
    QString m_strNonValidCases;
    QStringList m_aValueLabels;
    QStringList m_aColumnLabels;
    // The crosstab's own year, beside the report's; 0 until chosen.
    int m_nYear = 0;
    QStringList m_aCells;
    int m_nRowVariable = 0;
    int m_nColumnVariable = 0;
    CRect m_rectValueLabels;

private:
    // The categories, and the states asked for, of one variable: their names and
    // conditions, then "Total" with the union of them. FALSE after the message when
    // there are too many.
    struct Side
    {
        QStringList names;
        QStringList conditions;
    };
    BOOL CollectSide(int column, BOOL missing, BOOL notApplicable, bool rows, Side &side);
    BOOL FailCompute();
};
