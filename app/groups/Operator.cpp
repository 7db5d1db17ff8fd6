// The statistics operator frame: dimensions, cells, the walk over the cursor, values and
// their checks, question lists and the stored record.

#include "app/groups/Operator.h"
#include "platform/base/Numeric.h"

#include "app/base/UserMessage.h"
#include "app/database/CategoryValue.h"
#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/RowFilter.h"
#include "app/groups/OperatorRows.h"
#include "platform/base/Archive.h"

#include <cmath>
#include <limits>
#include <new>

JOV_IMPLEMENT_SERIAL(COperator, CObject, 0)

namespace {

// One question of the lists. The offer bits are compared with the caller's mask; 0 keeps the
// question out of every list, though GetQuestionText still returns its text.
struct QuestionEntry
{
    const char *text;
    int offer;
};

// Indexed by type code 0-14.
const QuestionEntry kQuestions[] = {
    {"", 0},
    {"What is the average?", OO_MEAN},
    {"What kind of goofy maximum question can we ask?", 0},
    {"What kind of goofy minimum question can we ask?", 0},
    {"What percent scored at or above:  ?", OO_PERCENT_ABOVE},
    {"How many?", OO_COUNT},
    {"What is the distribution of?", 0},
    {"What kind of goofy Standard Deviation question can we ask?", 0},
    {"What is the middle value?", OO_MEDIAN},
    {"I could tell you, but then I'd have to kill you.", 0},
    {"What kind of goofy Percentile question can we ask?", 0},
    {"What percent?", OO_PERCENT},
    {"What kind of operator do we use to generate a histogram, anyway?", 0},
    {"What is the total value?", OO_TOTAL},
    {"", 0},
};
constexpr int kQuestionCount = int(sizeof(kQuestions) / sizeof(kQuestions[0]));
// Types offered in question lists: 0-13.
constexpr int kOfferedTypeCount = 14;

// The type indexes the table unchecked, so callers must keep it within 0-14.
bool IsOffered(int type, int mask)
{
    return (kQuestions[type].offer & mask) != 0 && kQuestions[type].text[0] != '\0';
}

// Adds the offered questions in type order and marks one as selected. With byIndex the selection
// is a position in the finished list, otherwise a type code. If only types 1 and 8 are offered, a
// selection of 4 matches nothing exactly, but with firstNotBelow it selects type 8.
void FillQuestions(CChoiceList *pCombo, int selection, int mask, BOOL byIndex, bool firstNotBelow)
{
    if (!pCombo)
        return;
    pCombo->Clear();
    for (int type = 0; type < kOfferedTypeCount; ++type) {
        if (!IsOffered(type, mask))
            continue;
        const int entry = pCombo->Add(QString::fromLatin1(kQuestions[type].text), type);
        if (byIndex)
            continue;
        if (firstNotBelow ? (pCombo->m_nSelected < 0 && type >= selection) : type == selection)
            pCombo->m_nSelected = entry;
    }
    // A position can be checked only once the list is complete; one outside it selects nothing.
    if (byIndex)
        pCombo->m_nSelected = (selection >= 0 && selection < pCombo->GetCount()) ? selection : -1;
}

void WriteIntList(CArchive &ar, const std::vector<int> &values)
{
    ar.WriteCount(static_cast<qsizetype>(values.size()));
    for (int value : values)
        ar << value;
}

// Replaces the old contents and reads what WriteIntList wrote: the count, then that many values.
void ReadIntList(CArchive &ar, std::vector<int> &values)
{
    values.clear();
    const qsizetype count = ar.ReadCount();
    for (qsizetype i = 0; i < count; ++i) {
        int value = 0;
        ar >> value;
        values.push_back(value);
    }
}

} // namespace

COperator::COperator() : COperator(OT_NONE) {}

COperator::COperator(int column, COperatorHost *pDoc, const CRowFilter *pRowGroup) : COperator(OT_NONE, pDoc, pRowGroup)
{
    (void)column;
}

// Starts with one variable, column 0, and year 0, so the lists of variables and years have equal
// length from the beginning.
COperator::COperator(OperatorType type) : m_nType(type), m_aVariables(1, 0), m_aYears(1, 0) {}

COperator::COperator(OperatorType type, COperatorHost *pDoc, const CRowFilter *pRowGroup) : COperator(type)
{
    m_pDoc = pDoc;
    if (pRowGroup)
        m_aRowGroups.assign(1, pRowGroup);
}

COperator::~COperator() = default;

// ---- Dimensions

BOOL COperator::SetRowCount(int n)
{
    try {
        // Every position starts over without a group, even if the count stays the same. Set the
        // count first and the groups afterwards.
        m_aRowGroups.assign(static_cast<size_t>(n > 0 ? n : 0), nullptr);
    } catch (const std::bad_alloc &) {
        m_aRowGroups.clear();
        return FALSE;
    }
    return TRUE;
}

void COperator::SetRowFilter(const CRowFilter *pGroup, int i)
{
    if (i < 0)
        return;
    // Growing goes through SetRowCount and so drops the groups set before. Setting position 1
    // while the count is 1 leaves position 0 empty.
    if (i >= GetRowCount() && !SetRowCount(i + 1))
        return;
    m_aRowGroups[static_cast<size_t>(i)] = pGroup;
}

BOOL COperator::SetColumnCount(int n)
{
    try {
        m_aColumnGroups.assign(static_cast<size_t>(n > 0 ? n : 0), nullptr);
    } catch (const std::bad_alloc &) {
        m_aColumnGroups.clear();
        return FALSE;
    }
    return TRUE;
}

void COperator::SetColumnFilter(const CRowFilter *pGroup, int i)
{
    if (i < 0)
        return;
    // As with rows, growing clears the column groups already set, so the full count should be set
    // beforehand.
    if (i >= GetColumnCount() && !SetColumnCount(i + 1))
        return;
    m_aColumnGroups[static_cast<size_t>(i)] = pGroup;
}

BOOL COperator::SetVariableCount(int n)
{
    const size_t count = static_cast<size_t>(n > 0 ? n : 0);
    try {
        // Columns and years are reset together and keep the same length, since both are indexed by
        // the variable's number. A failure empties both for the same reason.
        m_aVariables.assign(count, 0);
        m_aYears.assign(count, 0);
    } catch (const std::bad_alloc &) {
        m_aVariables.clear();
        m_aYears.clear();
        return FALSE;
    }
    return TRUE;
}

void COperator::SetVariable(int column, int i)
{
    if (i < 0)
        return;
    if (i >= GetVariableCount() && !SetVariableCount(i + 1))
        return;
    m_aVariables[static_cast<size_t>(i)] = column;
}

void COperator::SetYear(int year, int i)
{
    if (i < 0)
        return;
    // Growing here also resets the columns and years already set, not only the years.
    if (i >= GetVariableCount() && !SetVariableCount(i + 1))
        return;
    m_aYears[static_cast<size_t>(i)] = year;
}

int COperator::GetVariable(int i) const
{
    return (i >= 0 && i < GetVariableCount()) ? m_aVariables[static_cast<size_t>(i)] : -1;
}

int COperator::GetYear(int i) const
{
    return (i >= 0 && i < GetVariableCount()) ? m_aYears[static_cast<size_t>(i)] : -1;
}

// ---- Results

bool COperator::CellInGrid(int v, int r, int c) const
{
    if (v < 0 || r < 0 || c < 0 || v >= VariablesUsed() || r >= RowsUsed() || c >= ColumnsUsed())
        return false;
    // The limits above come from the operator's settings, which may change after the cell arrays
    // were sized. This check keeps the index within what is really there.
    return static_cast<size_t>(GetCellIndex(v, r, c)) < m_aFlags.size();
}

int COperator::GetCellFlag(int v, int r, int c) const
{
    return CellInGrid(v, r, c) ? m_aFlags[static_cast<size_t>(GetCellIndex(v, r, c))] : 0;
}

int COperator::GetIntValue(int v, int r, int c) const
{
    return CellInGrid(v, r, c) ? m_aIntValues[static_cast<size_t>(GetCellIndex(v, r, c))] : 0;
}

double COperator::GetFloatValue(int v, int r, int c) const
{
    return CellInGrid(v, r, c) ? m_aFloatValues[static_cast<size_t>(GetCellIndex(v, r, c))] : 0.0;
}

void COperator::GetQuestionText(QString &out, int type)
{
    out = (type >= 0 && type < kQuestionCount) ? QString::fromLatin1(kQuestions[type].text) : QString();
}

// ---- Question lists

void COperator::FillQuestionCombo(CChoiceList *pCombo, int selection, int mask, BOOL byIndex)
{
    FillQuestions(pCombo, selection, mask, byIndex, false);
}

void COperator::FillQuestionComboForChart(CChoiceList *pCombo, int selection, int mask, BOOL byIndex)
{
    FillQuestions(pCombo, selection, mask, byIndex, true);
}

// Turns a list position back into a type by counting offered questions in the order FillQuestions
// adds them, so the mask must be the one the list was filled with. If types 1 and 8 are offered,
// position 1 gives 8 and position 2 gives OT_NONE.
int COperator::QuestionIndexToType(int index, int mask)
{
    if (index < 0)
        return OT_NONE;
    int n = 0;
    for (int type = 0; type < kOfferedTypeCount; ++type) {
        if (!IsOffered(type, mask))
            continue;
        if (n++ == index)
            return type;
    }
    return OT_NONE;
}

// ---- Computation

BOOL COperator::ComputeForReport(COperatorProgress *pProgress, const COperatorReport *pReport)
{
    // The report is kept only while Compute runs, where RestartWalk and RecordMatches look at it.
    // One that is not longitudinal is treated as no report, so no cohort test takes place.
    m_pReport = (pReport && pReport->IsLongitudinal()) ? pReport : nullptr;
    const BOOL result = Compute(pProgress);
    m_pReport = nullptr;
    return result;
}

BOOL COperator::Compute(COperatorProgress *)
{
    // This version computes nothing: it tells the user and reports failure.
    ShowUserMessage(QStringLiteral("Problem processing this report."), QStringLiteral("Operator"), __LINE__);
    return FALSE;
}

double COperator::GetMissingCode(int columnType)
{
    // Each code lies at least 1 away from the ordinary values of its type, because IsMissing takes
    // everything less than 1 from the code as missing. For yes/no columns the code 2 leaves 0 and
    // 1 valid.
    switch (columnType) {
    case CT_CATEGORY: return -1.0;
    case CT_NUMBER:
    case CT_DECIMAL: return 2000000000.0;
    case CT_YESNO: return 2.0;
    default: return -2000000000.0;
    }
}

// Must succeed before records are walked or values read: it sizes the arrays, applies the default
// year, loads the column descriptions and chooses the way of walking. FALSE when the document,
// dictionary, cursor, field recordset or variables are absent, or memory runs out.
BOOL COperator::Prepare()
{
    if (!m_pDoc)
        return FALSE;
    CDatabaseDesc *pDictionary = m_pDoc->GetDictionary();
    CJoinImage *pCursor = m_pDoc->GetJoinImage();
    // Without a variable there is no cell to fill; without a cursor no row to read.
    if (!pDictionary || !pCursor || !pCursor->GetFieldRecordset() || GetVariableCount() == 0)
        return FALSE;

    const BOOL allYears = m_pDoc->ShowsAllYears();
    if (!allYears)
        m_nDefaultYear = m_pDoc->GetSelectedYear();
    m_nMinimumSample = m_pDoc->GetMinimumSampleSize();

    const size_t cells = static_cast<size_t>(GetCellCount());
    const size_t variables = static_cast<size_t>(VariablesUsed());
    try {
        // The three cell arrays are resized, which keeps the contents of cells already there,
        // while the arrays below start afresh on each call.
        m_aFlags.resize(cells, 0);
        m_aIntValues.resize(cells, 0);
        m_aFloatValues.resize(cells, 0.0);
        m_aMissingCodes.assign(variables, 0.0);
        m_aColumnDescs.assign(variables, CColumnDesc());
        // The answers start at -1, meaning not yet asked for the current record.
        m_aRowAnswers.assign(m_aRowGroups.size(), -1);
        m_aColumnAnswers.assign(m_aColumnGroups.size(), -1);
        m_aValues.assign(variables, 0.0);
        m_aValueRead.assign(variables, 0);
    } catch (const std::bad_alloc &) {
        return FALSE;
    }

    m_pDictionary = pDictionary;
    m_pCursor = pCursor;

    // The default year replaces the year of every variable used, unless the document shows all
    // years.
    if (m_bUseDefaultYear && !allYears)
        for (size_t v = 0; v < variables; ++v)
            m_aYears[v] = m_nDefaultYear;

    for (size_t v = 0; v < variables; ++v) {
        CColumnDesc &desc = m_aColumnDescs[v];
        pDictionary->GetColumnDesc(m_aVariables[v], desc);
        // Overwritten on each pass, so the type of the last variable remains; LastTypeIsNumeric
        // relies on that.
        m_nLastColumnType = desc.GetType();
        m_aMissingCodes[v] = GetMissingCode(desc.GetType());
    }

    // Decided before the walk starts, because RestartWalk and the reading methods choose between
    // the row query and the cursor by this flag.
    m_bWalkRows = COperatorRows::CanWalk(*pDictionary, m_aRowGroups, m_aColumnGroups, m_aVariables);
    if (!m_bPlanning)
        RestartWalk();
    // The count is a query of its own; only a progress display needs it.
    m_nRecordCount = m_pProgress ? m_pCursor->GetRecordCount() : 0;
    if (m_pProgress)
        m_pProgress->BeginStep(GetProgressTotal(), QString());
    return TRUE;
}

// Drops what was remembered about the current record. It must run whenever the position changes,
// or the next record would be judged by the group answers, year and values of the previous one.
void COperator::ForgetRecord()
{
    std::fill(m_aRowAnswers.begin(), m_aRowAnswers.end(), -1);
    std::fill(m_aColumnAnswers.begin(), m_aColumnAnswers.end(), -1);
    std::fill(m_aValueRead.begin(), m_aValueRead.end(), 0);
    m_nYearRead = 0;
}

void COperator::RestartWalk()
{
    ForgetRecord();
    // Assumed until a first record is found, so an early return leaves a finished walk and not an
    // endless one.
    m_bAtEnd = TRUE;
    if (!m_pCursor)
        return;
    if (m_bWalkRows) {
        // The query of what the walk reads, opened anew so that it follows the cursor's
        // narrowing and order as they stand now.
        if (!m_pRows)
            m_pRows = std::make_unique<COperatorRows>();
        m_nWalked = 0;
        const bool groupRowsOnly = ReadsOnlyGroupRows() && GetRowCount() > 0;
        if (m_pRows->Open(*m_pCursor, *m_pDictionary, m_aRowGroups, m_aColumnGroups, m_aVariables, m_pReport != nullptr,
                          groupRowsOnly)) {
            m_bAtEnd = m_pRows->IsAtEnd() ? TRUE : FALSE;
            return;
        }
        // The row query could not be opened, so this walk and later ones use the cursor until
        // Prepare decides again.
        m_bWalkRows = false;
    }
    CRecJoinStudent *pRecordset = m_pCursor->GetFieldRecordset();
    // A failed move, an absent recordset and an empty one all count as a walk without records.
    m_bAtEnd = (!m_pCursor->MoveFirst() || !pRecordset || pRecordset->IsEOF()) ? TRUE : FALSE;
}

void COperator::NextRecord()
{
    ForgetRecord();
    if (!m_pCursor) {
        m_bAtEnd = TRUE;
        return;
    }
    if (m_bWalkRows && m_pRows) {
        m_pRows->MoveNext();
        ++m_nWalked;
        if (m_pRows->IsAtEnd()) {
            m_bAtEnd = TRUE;
            // Rows the query left out count as walked.
            if (m_pProgress && m_nWalked < m_nRecordCount)
                m_pProgress->Advance(QString(), m_nRecordCount - m_nWalked);
        }
    } else {
        CRecJoinStudent *pRecordset = m_pCursor->GetFieldRecordset();
        if (!m_pCursor->MoveNext() || !pRecordset || pRecordset->IsEOF())
            m_bAtEnd = TRUE;
    }
    if (m_pProgress)
        m_pProgress->Advance(QString(), 1);
}

BOOL COperator::EndWalk()
{
    // The remembered answers belong to a row that is about to be left.
    ForgetRecord();
    m_bAtEnd = TRUE;
    if (m_pRows)
        m_pRows->Close();
    // A requery still to come lands on the first row anyway.
    if (m_pCursor && !m_pCursor->HasPendingRequery())
        m_pCursor->MoveFirst();
    return TRUE;
}

// Asks a group at most once per record and keeps the answer as 0 or 1 until ForgetRecord. The
// answers are sized in Prepare, so Prepare must run again after the number of groups grows.
bool COperator::GroupMatches(const std::vector<const CRowFilter *> &groups, std::vector<signed char> &answers, int i)
{
    signed char &answer = answers[static_cast<size_t>(i)];
    if (answer < 0) {
        const CRowFilter *pGroup = groups[static_cast<size_t>(i)];
        if (m_bWalkRows && m_pRows) {
            // Rows and columns are told apart by the address of the list, so callers must pass the
            // member itself and not a copy.
            const bool rowGroup = &groups == &m_aRowGroups;
            answer = (rowGroup ? m_pRows->RowGroupMatches(static_cast<size_t>(i))
                               : m_pRows->ColumnGroupMatches(static_cast<size_t>(i)))
                         ? 1
                         : 0;
        } else {
            // A position left without a group takes no row.
            answer = (pGroup && pGroup->Matches(m_pDictionary, m_pCursor)) ? 1 : 0;
        }
    }
    return answer == 1;
}

bool COperator::ReadYear(int *year)
{
    // 0 means not tried, 1 read and -1 failed. A failure is remembered too, so the year is looked
    // up once per record however many variables ask for it.
    if (m_nYearRead == 0) {
        int value = 0;
        const bool read =
            m_bWalkRows && m_pRows
                ? m_pRows->ReadYear(&value)
                : m_pCursor && CDatabaseDesc::GetRecordsetValue(kColumnYear, &value, m_pCursor->GetFieldRecordset());
        m_nRowYear = value;
        m_nYearRead = read ? 1 : -1;
    }
    *year = m_nRowYear;
    return m_nYearRead == 1;
}

BOOL COperator::RecordMatches(int v, int r, int c)
{
    // A position beyond the groups sets no condition: with no row groups, row 0 takes records
    // without any row test. The same holds for columns.
    if (r < GetRowCount() && !GroupMatches(m_aRowGroups, m_aRowAnswers, r))
        return FALSE;
    if (c < GetColumnCount() && !GroupMatches(m_aColumnGroups, m_aColumnAnswers, c))
        return FALSE;
    // Year 0 means any year; otherwise the record's year must be readable and equal.
    if (v < GetVariableCount() && m_aYears[static_cast<size_t>(v)] != 0) {
        int year = 0;
        if (!ReadYear(&year) || year != m_aYears[static_cast<size_t>(v)])
            return FALSE;
    }
    if (m_pReport) {
        QString student;
        if (m_bWalkRows && m_pRows)
            student = m_pRows->StudentID();
        else
            CDatabaseDesc::GetRecordsetString(kColumnStudentID, &student,
                                              m_pCursor ? m_pCursor->GetFieldRecordset() : nullptr);
        // A variable number outside the list falls back to the first variable for the cohort test.
        if (!m_pReport->IsInLongitudinalCohort(GetVariable(v < GetVariableCount() ? v : 0), student))
            return FALSE;
    }
    return TRUE;
}

double COperator::GetValue(int v)
{
    // A number outside the prepared variables gives the first variable's missing code, or the
    // general one before anything is prepared.
    if (v < 0 || v >= GetVariableCount() || static_cast<size_t>(v) >= m_aValues.size())
        return m_aMissingCodes.empty() ? GetMissingCode(CT_NONE) : m_aMissingCodes[0];
    const size_t i = static_cast<size_t>(v);
    if (!m_aValueRead[i]) {
        int stored = 0;
        const bool read = m_bWalkRows && m_pRows
                              ? m_pRows->ReadValue(i, &stored)
                              : m_pCursor && CDatabaseDesc::GetRecordsetValue(m_aVariables[i], &stored,
                                                                              m_pCursor->GetFieldRecordset());
        // An empty field (a year without its outcome row) holds no value: it is missing, as
        // every query over the joined data takes it.
        if (!read) {
            m_aValues[i] = m_aMissingCodes[i];
            m_aValueRead[i] = 1;
            return m_aValues[i];
        }
        // Shown units in double precision; the codes of missing values keep their value.
        double value = static_cast<double>(stored);
        // Decimal columns are stored in hundredths: 375 becomes 3.75, and IsValidValue turns it
        // back into 375.
        if (m_aColumnDescs[i].GetType() == CT_DECIMAL && stored != VALUE_MISSING && stored != VALUE_NONE)
            value /= 100.0;
        m_aValues[i] = value;
        m_aValueRead[i] = 1;
    }
    return m_aValues[i];
}

BOOL COperator::IsMissing(int v, double x) const
{
    if (v < 0 || static_cast<size_t>(v) >= m_aMissingCodes.size())
        return TRUE;
    const double difference = x - m_aMissingCodes[static_cast<size_t>(v)];
    // A tolerance instead of an exact comparison. For a category with code -1, the value -0.5 is
    // missing, but 0 is exactly 1 away and is not.
    return (difference > -1.0 && difference < 1.0) ? TRUE : FALSE;
}

BOOL COperator::IsValidValue(int v, double x) const
{
    if (IsMissing(v, x))
        return FALSE;
    // IsMissing has already rejected a variable number out of range, and the descriptions are
    // sized with the missing codes, so this index holds.
    const CColumnDesc &desc = m_aColumnDescs[static_cast<size_t>(v)];
    // Back to stored units in double precision: a single-precision step would round large
    // stored values by up to 128.
    double stored = desc.GetType() == CT_DECIMAL ? std::round(x * 100.0) : std::trunc(x);
    // Written as a negated range so that a value that is not a number fails as well. Converting
    // such a value, or one beyond the int range, would be undefined.
    if (!(stored >= -2147483648.0 && stored <= 2147483647.0))
        return FALSE;
    return desc.IsValidValue(static_cast<int>(stored));
}

BOOL COperator::LastTypeIsNumeric() const
{
    return (m_nLastColumnType == CT_NUMBER || m_nLastColumnType == CT_DECIMAL) ? TRUE : FALSE;
}

int COperator::TruncateToInt(double value)
{
    return ClampToInt(value);
}

// ---- Stored record

void COperator::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        // Only the type, the year settings and the variables with their years are stored; groups
        // and results are not. The constant 1 fills the place that loading reads into reserved and
        // then ignores.
        ar << m_nType << 1 << m_bUseDefaultYear << m_nDefaultYear;
        WriteIntList(ar, m_aVariables);
        WriteIntList(ar, m_aYears);
        return;
    }
    int reserved = 0;
    ar >> m_nType >> reserved >> m_bUseDefaultYear >> m_nDefaultYear;
    ReadIntList(ar, m_aVariables);
    ReadIntList(ar, m_aYears);
    // One year per variable, whatever an older file held.
    m_aYears.resize(m_aVariables.size(), 0);
}
