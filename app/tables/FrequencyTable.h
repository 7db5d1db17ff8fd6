#pragma once

#include "app/reports/Report.h"
#include "app/tables/TablePageLayout.h"

#include <QString>
#include <QStringList>

#include <vector>

// One row of a frequency table. A percentage without a whole to take it of is NaN.
struct CFrequencyRow
{
    QString m_strLabel;
    int m_nCount = 0;
    double m_dPercent = 0;
    double m_dValidPercent = 0;
    double m_dCumulativePercent = 0;
};

// The report kind "Frequency Table": for one categorical variable, one year and the report's
// group, the students in each category, in all categories, in the missing and the
// not-applicable state and in all, with the share of all, the share of those with a category
// and the running share. The table is kept twice: as row records, from which it is drawn,
// and as a text grid, which is stored and copied.
class CFrequencyTable : public CReport, public CTablePageLayout
{
    JOV_DECLARE_SERIAL(CFrequencyTable)
public:
    // Categories and the four state groups.
    static constexpr int kMaxGroups = 15;
    static constexpr int kTextColumns = 6;

    CFrequencyTable();
    ~CFrequencyTable() override;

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
    QString GetTypeName() const override { return QStringLiteral("Frequency Table"); }
    int GetTypeCode() const override { return RT_FREQUENCYTABLE; }
    int GetProgressStepCount() const override { return 1; }
    using CReport::DrawTitle;
    BOOL DrawTitle(CRect rect, CDC *pDC) override;

    // ---- The page
    void SetRect(const CRect &page, int rows, int columns) override;
    BOOL DrawHeading(CRect rect, CDC *pDC) override;
    BOOL DrawCells(CRect rect, CDC *pDC) override;
    BOOL DrawGrid(CDC *pDC) override;
    BOOL DrawColumnHeadings(CDC *pDC);
    BOOL DrawRowCaptions(CDC *pDC);

    QString GetClipboardText() const;
    // Text rows of the grid (the header row included).
    int GetTextRowCount() const { return static_cast<int>(m_aTexts.size() / kTextColumns); }
    QString GetText(int column, int row) const;

    std::vector<CFrequencyRow> m_aRows;
    int m_nVariable = -1;
    int m_nYear = 0;
    QStringList m_aTexts;

private:
    // The row records from the stored grid, which holds the same numbers.
    void RowsFromTexts();
    BOOL FailCompute();
};
