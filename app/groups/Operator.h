#pragma once

#include "app/database/ColumnDesc.h"
#include "app/groups/OperatorHost.h"
#include "app/groups/StatisticPlanner.h"
#include "platform/base/RuntimeClass.h"
#include "platform/base/Types.h"

#include <QString>

#include <memory>
#include <vector>

class CArchive;
class CDatabaseDesc;
class CJoinImage;
class COperatorRows;
class CRowFilter;
struct CChoiceList;

// Operator type codes: what a report asks of its cells.
enum OperatorType : int {
    OT_NONE = 0,
    OT_MEAN = 1,
    OT_MAX = 2,
    OT_MIN = 3,
    OT_PERCENT_ABOVE = 4,
    OT_COUNT = 5,
    OT_FREQUENCY = 6,
    OT_STANDARD_DEVIATION = 7,
    OT_MEDIAN = 8,
    OT_FREQUENCY_TABLE = 9,
    OT_PERCENTILE = 10,
    OT_PERCENT = 11,
    OT_HISTOGRAM = 12,
    OT_TOTAL = 13,
    OT_BETWEEN = 14,
};

// Offer bits of the question lists.
enum OperatorOffer : int {
    OO_MEAN = 0x01,
    OO_MEDIAN = 0x02,
    OO_COUNT = 0x04,
    OO_PERCENT = 0x08,
    OO_PERCENT_ABOVE = 0x10,
    OO_TOTAL = 0x20,
};

// A statistic over a grid of cells: variables (a column with a year each) by row groups by
// column groups, over the rows the document's cursor holds. Every cell ends with a flag
// (1: enough values to be shown, 0: too small), an integer and a floating result.
//
// The operator borrows the host (document), its dictionary and cursor, the groups and the
// report; it owns only its dimensions and cells. One pass over the cursor serves every cell.
// Each subclass supplies one computation; this class walks the rows, decides which cells a
// row belongs to, reads and checks values and stores itself inside a report.
//
// Values are read, reduced and kept in double precision, so that a result shows the value
// the rows give (single precision is wrong in the second decimal of a large Decimal). Cell access outside the grid
// answers flag 0 and zero results.
class COperator : public CObject
{
    JOV_DECLARE_SERIAL(COperator)
public:
    COperator();
    // The column is not kept: the caller names the variable with SetVariable.
    COperator(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup);
    ~COperator() override;

    // A new operator of the type's class; null for type 0 and for unknown codes. Type 13
    // ("What is the total value?") is a plain COperator whose reports compute the total.
    static std::unique_ptr<COperator> CreateOperator(int type);

    void SetDocument(COperatorHost *pDoc) { m_pDoc = pDoc; }
    COperatorHost *GetDocument() const { return m_pDoc; }

    // Dimensions. A count setter drops every entry set so far; a setter at an index past the
    // end first grows the count to index + 1 (dropping them too).
    BOOL SetRowCount(int n);
    void SetRowFilter(const CRowFilter *pGroup, int i);
    int GetRowCount() const { return static_cast<int>(m_aRowGroups.size()); }
    BOOL SetColumnCount(int n);
    void SetColumnFilter(const CRowFilter *pGroup, int i);
    int GetColumnCount() const { return static_cast<int>(m_aColumnGroups.size()); }
    virtual BOOL SetVariableCount(int n);
    void SetVariable(int column, int i);
    void SetYear(int year, int i);
    // -1 past the end.
    int GetVariable(int i) const;
    int GetYear(int i) const;
    int GetVariableCount() const { return static_cast<int>(m_aVariables.size()); }
    void SetDefaultYear(int year) { m_nDefaultYear = year; }
    int GetDefaultYear() const { return m_nDefaultYear; }
    void SetUseYear(BOOL use) { m_bUseDefaultYear = use ? TRUE : FALSE; }
    BOOL GetUseYear() const { return m_bUseDefaultYear; }
    int GetMinimumSampleSize() const { return m_nMinimumSample; }

    // Results of the last computation.
    int GetCellFlag(int v, int r, int c) const;
    virtual int GetIntValue(int v, int r, int c) const;
    virtual double GetFloatValue(int v, int r, int c) const;

    int GetType() const { return m_nType; }
    void GetQuestion(QString &out) const { GetQuestionText(out, m_nType); }
    static void GetQuestionText(QString &out, int type);

    // Keeps a longitudinal report for the cohort check while it computes.
    virtual BOOL ComputeForReport(COperatorProgress *pProgress, const COperatorReport *pReport);
    // This class has no computation of its own: it says "Problem processing this report."
    // and answers FALSE. The others answer FALSE without a message.
    virtual BOOL Compute(COperatorProgress *pProgress);
    // Items the computation advances the progress display by.
    virtual int GetProgressTotal() const { return m_nRecordCount; }
    // Whether the computation looks only at rows of its row groups, so that a walk may
    // leave the others out.
    virtual bool ReadsOnlyGroupRows() const { return true; }

    // Question lists of the report dialogs: the question of every type 0-13 offered by the
    // mask, in type order. Without byIndex, selection is a type code.
    static void FillQuestionCombo(CChoiceList *pCombo, int selection, int mask, BOOL byIndex);
    // The same, selecting the first offered type not below selection.
    static void FillQuestionComboForChart(CChoiceList *pCombo, int selection, int mask, BOOL byIndex);
    int GetQuestionType(int index, int mask) const { return QuestionIndexToType(index, mask); }
    // The index-th offered type; 0 for a negative index or one past the offered types.
    static int QuestionIndexToType(int index, int mask);

    // Type, year options and the variable lists; the groups, cells and minimum sample are
    // set again by the owning report.
    void Serialize(CArchive &ar) override;

    // Missing-value code of a column type.
    static double GetMissingCode(int columnType);

protected:
    // Subclasses name their type code; the enum keeps these apart from the public constructor.
    explicit COperator(OperatorType type);
    COperator(OperatorType type, COperatorHost *pDoc, const CRowFilter *pRowGroup);

    // The first step of every computation: the document's preferences, the cells sized
    // (not reset), the variables' descriptions and missing codes, the cursor on its first
    // row. FALSE without a document, cursor or variable, or when memory runs out.
    BOOL Prepare();
    // Whether the current row belongs to cell (v, r, c). r = R' (or c = C') asks for the
    // whole population of the variable.
    BOOL RecordMatches(int v, int r, int c);
    // Variable v's value in the current row, in shown units (v past the end: variable 0's
    // missing code; an unreadable value: 0).
    double GetValue(int v);
    BOOL IsMissing(int v, double x) const;
    // Not missing and accepted by the column's description (within its bounds).
    BOOL IsValidValue(int v, double x) const;
    void NextRecord();
    BOOL IsAtEnd() const { return m_bAtEnd; }
    // Back to the first row; used to start a further walk over the same rows.
    void RestartWalk();
    BOOL EndWalk();
    int GetCellIndex(int v, int r, int c) const { return v + (r + c * RowsUsed()) * VariablesUsed(); }
    int GetCellCount() const { return RowsUsed() * ColumnsUsed() * VariablesUsed(); }
    int RowsUsed() const { return GetRowCount() > 0 ? GetRowCount() : 1; }
    int ColumnsUsed() const { return GetColumnCount() > 0 ? GetColumnCount() : 1; }
    int VariablesUsed() const { return GetVariableCount() > 0 ? GetVariableCount() : 1; }
    // Number or Decimal: the type of the last variable, which the computations on values need.
    BOOL LastTypeIsNumeric() const;
    const CColumnDesc &GetColumnDesc(int v) const { return m_aColumnDescs[static_cast<size_t>(v)]; }
    CJoinImage *GetCursor() const { return m_pCursor; }
    // Whether the walk reads the narrow query of the groups' conditions, not the cursor.
    bool WalksQueryRows() const { return m_bWalkRows; }
    CDatabaseDesc *GetDictionary() const { return m_pDictionary; }
    // The cell's flag from its number of values.
    int SampleFlag(int count) const { return count >= m_nMinimumSample ? 1 : 0; }
    static int TruncateToInt(double value);
    // Computes the cells with the statistics planner, in a few statements over the cursor's
    // rows, when the groups' conditions say exactly which rows they take and no cohort check
    // is lent: -1 when they do not (the caller walks the rows instead), else the result of
    // the computation. cutScores: the percent at or above, one per variable in shown units;
    // populations: the counts and percents, filled with each variable's population.
    int ComputeByPlan(EStatistic statistic, const std::vector<int> *pCutScores = nullptr,
                      std::vector<int> *pPopulations = nullptr);
    // The walk of the value operators: for every row, every cell (v, r, c) the row belongs
    // to is visited with its index, v and the row's value of v.
    template <class Visit> void ForEachCellValue(Visit visit)
    {
        const int rows = RowsUsed(), columns = ColumnsUsed(), variables = VariablesUsed();
        for (; !IsAtEnd(); NextRecord())
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c)
                    for (int v = 0; v < variables; ++v)
                        if (RecordMatches(v, r, c))
                            visit(GetCellIndex(v, r, c), v, GetValue(v));
    }

    int m_nType = OT_NONE;
    int m_nMinimumSample = 10;
    int m_nDefaultYear = 0;
    BOOL m_bUseDefaultYear = FALSE;
    std::vector<const CRowFilter *> m_aRowGroups;
    std::vector<const CRowFilter *> m_aColumnGroups;
    std::vector<int> m_aVariables;
    std::vector<int> m_aYears;
    std::vector<int> m_aFlags;
    std::vector<int> m_aIntValues;
    std::vector<double> m_aFloatValues;
    std::vector<double> m_aMissingCodes;
    COperatorHost *m_pDoc = nullptr;
    const COperatorReport *m_pReport = nullptr;
    COperatorProgress *m_pProgress = nullptr;
    int m_nRecordCount = 0;
    BOOL m_bAtEnd = TRUE;
    int m_nLastColumnType = 0;

private:
    bool CellInGrid(int v, int r, int c) const;
    void ForgetRecord();
    // The group's answer for the current row, asked once per row.
    bool GroupMatches(const std::vector<const CRowFilter *> &groups, std::vector<signed char> &answers, int i);
    bool ReadYear(int *year);

    CDatabaseDesc *m_pDictionary = nullptr;
    CJoinImage *m_pCursor = nullptr;
    // The narrow walk, when the groups allow it; otherwise the cursor is walked.
    std::unique_ptr<COperatorRows> m_pRows;
    bool m_bWalkRows = false;
    bool m_bPlanning = false; // Prepare for the planner: no walk is opened
    int m_nWalked = 0; // rows of the narrow walk so far, for the progress
    std::vector<CColumnDesc> m_aColumnDescs;
    // What has been read of the current row.
    std::vector<signed char> m_aRowAnswers;
    std::vector<signed char> m_aColumnAnswers;
    std::vector<double> m_aValues;
    std::vector<signed char> m_aValueRead;
    int m_nRowYear = 0;
    signed char m_nYearRead = 0; // 0 not read, 1 read, -1 unreadable
};
