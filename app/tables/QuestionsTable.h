#pragma once

#include "app/reports/Report.h"
#include "app/tables/TablePageLayout.h"

#include <QString>
#include <QStringList>

#include <vector>

// The two caption lines over one question column.
struct CQuestionHeading
{
    QString m_strFirst;
    QString m_strSecond;
};

// The report kind "Question Table": for each of up to ten groups, how many students are
// enrolled in one year, how many have a valid value of one score variable, and, as chosen,
// what percent were tested, their average and their middle score. The cell table, column
// after column with the column names in row 0 and the group names in column 0, is stored
// with the report.
class CQuestionsTable : public CReport, public CTablePageLayout
{
    JOV_DECLARE_SERIAL(CQuestionsTable)
public:
    static constexpr int kMaxGroups = 10;

    CQuestionsTable();
    ~CQuestionsTable() override;

    void SetVariable(int column) { m_nVariable = column; }

    // ---- The report interface
    void Serialize(CArchive &ar) override;
    void FillHeaderInfo() override;
    BOOL CanChangeSubtype(int column, int subtype) override;
    std::unique_ptr<CReport> Duplicate() override;
    void CopyToClipboard(QSize clientSize) override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    QString GetGroupsOfInterest() override { return GetGroupNames(&m_groupsOfInterest); }
    BOOL UsesVariable(int column) override;
    int GetClassDataVersion() const override { return 1; }
    QString GetTypeName() const override { return QStringLiteral("Question Table"); }
    int GetTypeCode() const override { return RT_QUESTIONSTABLE; }
    int GetProgressStepCount() const override { return 1; }
    using CReport::DrawTitle;
    BOOL DrawTitle(CRect rect, CDC *pDC) override;

    // ---- The page
    BOOL DrawHeading(CRect rect, CDC *pDC) override;
    BOOL DrawCells(CRect rect, CDC *pDC) override;
    BOOL DrawRowAndColumnCaptions(CDC *pDC);

    QString GetClipboardText() const;
    // The text of column c and row r of the cell table; empty outside it.
    QString GetCell(int column, int row) const;
    // The groups of the rows: those the index list names (in its order), or the visible
    // groups of interest when it names none. A listed index without a group is skipped.
    std::vector<CFilter *> GetRowGroups() const;
    // The captions of a column, from its row-0 name.
    static CQuestionHeading HeadingOf(const QString &columnName);

    int m_nYear = 0;
    BOOL m_bCounts = FALSE;
    BOOL m_bMiddleScore = FALSE;
    BOOL m_bAverage = FALSE;
    BOOL m_bPercent = FALSE;
    QString m_strTitle;
    int m_nVariable = -1;
    std::vector<CQuestionHeading> m_aHeadings;
    int m_nTableRows = 0;
    int m_nTableColumns = 0;
    QStringList m_astrCells;

private:
    void RebuildHeadings();
};
