// The "Question Table" report: enrolment, testing and scores of one variable per group.

#include "app/tables/QuestionsTable.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/StatisticDisplay.h"
#include "app/groups/StatisticPlanner.h"
#include "app/tables/TableCommon.h"
#include "platform/base/Archive.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"

#include <limits>

// Builds one table of texts: Compute asks a statistics planner for the counts, averages and
// medians of each row group, turns them into texts and puts them into m_astrCells, and drawing,
// copying and storing then work from those texts. The cells lie column after column, so the index
// is the column times the row count plus the row. GetCell, the writer in Compute and the size
// check on loading share that layout and have to change together. The caption lines are not stored
// but derived again from the names in row 0.
JOV_IMPLEMENT_SERIAL(CQuestionsTable, CReport, 0)

using namespace TableCommon;

namespace {

const QString kSource = QStringLiteral("QuestionsTable");
constexpr int kPercentileRank = 105;

// The values index kColumns in Compute, so this order and the order of that array have to stay the
// same.
enum Question { Enrolled, Tested, Percent, Average, Middle };

struct QuestionColumn
{
    Question question;
    const char *name;
    const char *first;
    const char *second;
};

// The names are written into row 0 and stored with the report, and HeadingOf finds the captions by
// them. After a changed name, a stored table would no longer match and would show the bare old
// name as its caption.
const QuestionColumn kColumns[] = {
    {Enrolled, "Number Enrolled", "How many?", ""},           {Tested, "Number Tested", "How many", "tested?"},
    {Percent, "What Percent", "What percent?", ""},           {Average, "Average Score", "What is the", "average?"},
    {Middle, "Middle Score", "What is the", "middle score?"},
};

} // namespace

CQuestionsTable::CQuestionsTable()
{
    m_groupsOfInterest.Clear();
    if (CFilter *pAll = m_groupsOfInterest.GetFilter(1))
        pAll->Hide();
    m_nStoredVersion = GetClassDataVersion();
}

CQuestionsTable::~CQuestionsTable() = default;

// With 4 rows, column 2 and row 1 give entry 2 * 4 + 1 = 9. The bounds are tested first because a
// row past the end would otherwise land in the next column.
QString CQuestionsTable::GetCell(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_nTableColumns || row >= m_nTableRows)
        return {};
    return m_astrCells.value(static_cast<qsizetype>(column) * m_nTableRows + row);
}

// An unknown name is no error: it becomes the first caption line itself, with an empty second one.
// "Number Tested" gives "How many" over "tested?".
CQuestionHeading CQuestionsTable::HeadingOf(const QString &columnName)
{
    for (const QuestionColumn &column : kColumns)
        if (columnName == QLatin1String(column.name))
            return {QString::fromLatin1(column.first), QString::fromLatin1(column.second)};
    return {columnName, QString()};
}

// Column 0 holds the group names and has no question, so m_aHeadings[0] belongs to table column 1.
void CQuestionsTable::RebuildHeadings()
{
    m_aHeadings.clear();
    for (int c = 1; c < m_nTableColumns; ++c)
        m_aHeadings.push_back(HeadingOf(GetCell(c, 0)));
}

std::vector<CFilter *> CQuestionsTable::GetRowGroups() const
{
    std::vector<CFilter *> groups;
    // A group named by the index list gets a row even while hidden; visibility counts only when
    // the list is empty.
    const std::vector<int> indexes = m_aGroupIndexes.empty() ? VisibleIndexes(m_groupsOfInterest) : m_aGroupIndexes;
    for (CFilter *pGroup : GroupsAt(m_groupsOfInterest, indexes))
        if (pGroup && (!m_aGroupIndexes.empty() || pGroup->IsVisible()))
            groups.push_back(pGroup);
    return groups;
}

// ---------------------------------------------------------------- stored record

void CQuestionsTable::Serialize(CArchive &ar)
{
    CReport::Serialize(ar);
    if (ar.IsStoring()) {
        // The average flag is written here and again with the sizes, so the reading branch has to
        // take it twice as well; leaving out either one would shift each value after it.
        ar << m_bAverage << m_bCounts << m_bMiddleScore << m_bPercent << m_nYear;
        ar << m_strCaption << m_strTitle;
        ar << m_bAverage << m_nTableColumns << m_nTableRows << m_nVariable;
        WriteStrings(ar, m_astrCells);
    } else {
        ar >> m_bAverage >> m_bCounts >> m_bMiddleScore >> m_bPercent >> m_nYear;
        ar >> m_strCaption >> m_strTitle;
        ar >> m_bAverage >> m_nTableColumns >> m_nTableRows >> m_nVariable;
        ReadStrings(ar, m_astrCells);
        // Sizes that do not match the cells (or leave no grid) are computed again. A table
        // with no row groups is its heading row alone, as Compute makes it.
        if (m_nTableRows < 1 || m_nTableColumns < 2 ||
            m_astrCells.size() != static_cast<qsizetype>(m_nTableRows) * m_nTableColumns) {
            m_bComputed = FALSE;
            m_nTableRows = m_nTableColumns = 0;
            m_astrCells.clear();
        }
        RebuildHeadings();
    }
}

// ---------------------------------------------------------------- report interface

void CQuestionsTable::FillHeaderInfo()
{
    m_headerInfo.m_aVariables.clear();
    if (const CDatabaseDesc *pDictionary = GetDictionary())
        m_headerInfo.m_aVariables << pDictionary->GetColName(m_nVariable);
    m_headerInfo.m_strYear = QString::number(m_nYear);
    m_headerInfo.m_strQuestion = QStringLiteral("N.A.");
    CReport::FillHeaderInfo();
}

// Only the percentile rank is refused, and only while the average column is chosen and the report
// uses the variable; each other change is allowed.
BOOL CQuestionsTable::CanChangeSubtype(int column, int subtype)
{
    return subtype == kPercentileRank && m_bAverage && UsesVariable(column) ? FALSE : TRUE;
}

// The copy is tied to no year; the source keeps its own settings.
std::unique_ptr<CReport> CQuestionsTable::Duplicate()
{
    auto pCopy = std::make_unique<CQuestionsTable>();
    CopyTo(pCopy.get());
    // This class declares its own m_nYear beside the one of CReport, so the base field has to be
    // named with its class.
    pCopy->CReport::m_bSingleYear = FALSE;
    pCopy->CReport::m_nYear = m_nYear;
    pCopy->m_nYear = m_nYear;
    pCopy->m_nVariable = m_nVariable;
    pCopy->m_strTitle = m_strTitle;
    pCopy->m_nTableRows = m_nTableRows;
    pCopy->m_nTableColumns = m_nTableColumns;
    pCopy->m_aGroupIndexes = m_aGroupIndexes;
    pCopy->m_bCounts = m_bCounts;
    pCopy->m_bMiddleScore = m_bMiddleScore;
    pCopy->m_bAverage = m_bAverage;
    pCopy->m_bPercent = m_bPercent;
    pCopy->m_astrCells = m_astrCells;
    // The texts are copied but the captions are not; the flag makes the copy count as not
    // computed, and Compute fills both anew.
    pCopy->m_bComputed = FALSE;
    return pCopy;
}

BOOL CQuestionsTable::UsesVariable(int column)
{
    if (column == m_nVariable)
        return TRUE;
    const std::vector<int> visible = VisibleIndexesByName(m_groupsOfInterest);
    if (visible.empty())
        return FALSE;
    if (AnyUsesColumn(GroupsAt(m_groupsOfInterest, visible), column))
        return TRUE;
    const CFilter *pGlobal = m_globalGroups.GetCurrentFilter();
    return pGlobal && pGlobal->UsesColumn(column) ? TRUE : FALSE;
}

QString CQuestionsTable::GetClipboardText() const
{
    // Rows are read across although the cells are stored by column. Two groups give the title, a
    // heading line, two group lines with tabs between the cells, and then the caption without a
    // line end.
    QString text = m_strTitle + QStringLiteral("\n");
    for (int r = 0; r < m_nTableRows; ++r)
        for (int c = 0; c < m_nTableColumns; ++c)
            text += GetCell(c, r) + (c + 1 < m_nTableColumns ? QStringLiteral("\t") : QStringLiteral("\n"));
    return text + m_strCaption;
}

void CQuestionsTable::CopyToClipboard(QSize clientSize)
{
    CopyPictureAndText(RenderImage(clientSize), GetClipboardText());
}

// ---------------------------------------------------------------- computation

BOOL CQuestionsTable::Compute()
{
    m_bSampleWarningShown = FALSE;
    const std::vector<CFilter *> groups = GetRowGroups();
    const int n = static_cast<int>(groups.size());
    m_aHeadings.clear();
    // A base year of 0 stays 0; any other value follows the report's own year.
    if (CReport::m_nYear != 0)
        CReport::m_nYear = m_nYear;
    // The order here is the order of the columns. With percent and middle score chosen there are
    // four questions, so the table is 5 columns wide and the middle score stands in column 4.
    std::vector<Question> questions = {Enrolled, Tested};
    if (m_bPercent)
        questions.push_back(Percent);
    if (m_bAverage)
        questions.push_back(Average);
    if (m_bMiddleScore)
        questions.push_back(Middle);
    m_nTableRows = n + 1;
    m_nTableColumns = 1 + static_cast<int>(questions.size());
    m_astrCells = QStringList();
    // Each position gets an empty text at once, since the cells are later assigned by index and
    // the list has to have its full length by then.
    for (int i = 0; i < m_nTableRows * m_nTableColumns; ++i)
        m_astrCells << QString();
    if (!BeginCompute()) {
        EndCompute();
        m_bComputed = FALSE;
        return FALSE;
    }
    const QString global = GetGlobalWhereClause();
    CDatabaseDesc *pDictionary = GetDictionary();
    const CColumnDesc desc = pDictionary ? pDictionary->GetColumnDesc(m_nVariable) : CColumnDesc();
    CReportProgress *pProgress = GetProgress();
    if (pProgress) {
        pProgress->SetStepCount(1, QStringLiteral("Processing ..."));
        pProgress->BeginStep((m_nTableColumns - 1) * m_nTableRows, QStringLiteral("Processing ..."));
    }

    // The counts and averages of every group in one pass, the middle scores in another.
    CStatisticPlanner planner(m_pDoc ? m_pDoc->GetDatabase() : nullptr);
    planner.SetScope(global);
    CColumnDesc scoped = desc;
    scoped.SetDictionary(pDictionary);
    // Enrolled: any value, the missing code among them; tested: a valid one.
    CStatVariable enrolledValues = CStatVariable::FromColumn(scoped, m_nVariable, m_nYear, true, false);
    enrolledValues.lower = -2000000000;
    enrolledValues.upper = 2000000000;
    // This code lies below the lower bound of -2000000000, so no value inside the bounds can be
    // taken for it.
    enrolledValues.missingCode = std::numeric_limits<int>::min();
    const int any = planner.AddVariable(enrolledValues);
    const int valid = planner.AddVariable(CStatVariable::FromColumn(scoped, m_nVariable, m_nYear, true));
    for (const CFilter *pGroup : groups) {
        const int g = planner.AddGroup(pGroup->GetWhereClause(pDictionary));
        planner.AddCell({EStatistic::ValueCount, any, g});
        // Asked for even when no average column is chosen, because its count is the number tested.
        planner.AddCell({EStatistic::Average, valid, g});
        if (m_bMiddleScore)
            planner.AddCell({EStatistic::Median, valid, g});
    }
    // Has to equal the number of cells added per group above, since the results are found by
    // position. With the middle score, the group at i = 2 starts at 6: enrolled 6, average and
    // tested 7, median 8.
    const int perGroup = m_bMiddleScore ? 3 : 2;
    if (!planner.Compute()) {
        EndCompute();
        m_bComputed = FALSE;
        // A statement that failed is said so, not shown as a table of no data.
        if (m_pDoc)
            ShowUserMessage(QStringLiteral("Problem processing this report."), kSource, __LINE__);
        return FALSE;
    }

    const auto set = [&](int c, int r, const QString &text) { m_astrCells[c * m_nTableRows + r] = text; };
    set(0, 0, QStringLiteral("Groups"));
    for (int c = 1; c < m_nTableColumns; ++c) {
        const QuestionColumn &q = kColumns[questions[static_cast<size_t>(c - 1)]];
        set(c, 0, QLatin1String(q.name));
        m_aHeadings.push_back({QString::fromLatin1(q.first), QString::fromLatin1(q.second)});
        for (int i = 0; i < n; ++i) {
            const CFilter *pGroup = groups[static_cast<size_t>(i)];
            set(0, i + 1, pGroup->GetName());
            if (pProgress)
                pProgress->Advance(QStringLiteral("Calculating %1 for %2.").arg(pGroup->GetName(), desc.GetColName()),
                                   1);
            const int base = i * perGroup;
            const int enrolled = static_cast<int>(planner.GetResult(base).count);
            const int tested = static_cast<int>(planner.GetResult(base + 1).count);
            QString text;
            int behind = enrolled;
            switch (q.question) {
            case Enrolled: text = QString::number(enrolled); break;
            case Tested: text = QString::number(tested); break;
            case Percent: {
                // The test keeps a zero enrolment out of the division. With 30 tested of 40
                // enrolled the value is 75.
                text = CStatisticDisplay::Format(enrolled == 0 || tested == 0 ? 0.0 : tested * 100.0 / enrolled);
                break;
            }
            case Average:
                text = FormatStatistic(planner.GetResult(base + 1).stored, desc);
                behind = tested;
                break;
            case Middle:
                text = FormatStatistic(planner.GetResult(base + 2).stored, desc);
                behind = tested;
                break;
            }
            // A share is as sound as its enrolment, a score as the number of scores.
            if (q.question != Enrolled && q.question != Tested && !CheckSampleSize(behind))
                text = QString(kTooSmall);
            set(c, i + 1, text);
        }
    }
    m_bComputed = TRUE;
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    EndCompute();
    return TRUE;
}

// ---------------------------------------------------------------- drawing

BOOL CQuestionsTable::Draw(CDC *pDC, CRect rect)
{
    if (!pDC)
        return FALSE;
    if (!ComputeBeforeDrawing(*this, pDC, rect, QStringLiteral("Please wait - generating questions table ..."),
                              kSource))
        return FALSE;
    if (m_nTableRows < 2 || m_nTableColumns < 2)
        return FALSE;
    // The captions are not part of the stored or copied data, so a number of them that does not
    // fit the columns is put right from row 0.
    if (m_aHeadings.size() != static_cast<size_t>(m_nTableColumns - 1))
        RebuildHeadings();
    return DrawTablePage(pDC, rect, m_nTableRows - 1, m_nTableColumns - 1, QStringLiteral("Groups"),
                         QStringLiteral("Questions")) &&
                   DrawRowAndColumnCaptions(pDC)
               ? TRUE
               : FALSE;
}

BOOL CQuestionsTable::DrawTitle(CRect rect, CDC *pDC)
{
    return CReport::DrawTitle(rect, pDC, QStringLiteral("%1, %2").arg(GetName()).arg(m_nYear));
}

BOOL CQuestionsTable::DrawHeading(CRect rect, CDC *pDC)
{
    const CFilter *pGroup = m_globalGroups.GetCurrentFilter();
    const QString variable = GetDictionary() ? GetDictionary()->GetColName(m_nVariable) : QString();
    if (!DrawHeadingText(rect, QStringLiteral("%1, %2").arg(pGroup ? pGroup->GetName() : QString(), variable),
                         rect.Height() / 3, 0, pDC)) {
        CJOVApp::LogError(QStringLiteral("Cannot create font"), kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CQuestionsTable::DrawCells(CRect, CDC *pDC)
{
    // Collected row by row, unlike the stored order: with two groups and three questions the list
    // runs through the three values of the first group before those of the second.
    QStringList values;
    for (int r = 1; r < m_nTableRows; ++r)
        for (int c = 1; c < m_nTableColumns; ++c)
            values << GetCell(c, r);
    if (!DrawValueCells(values, QStringList(), 0, pDC)) {
        CJOVApp::LogError(QStringLiteral("Cannot create brush"), kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CQuestionsTable::DrawRowAndColumnCaptions(CDC *pDC)
{
    // The group names come from the stored column 0 and not from the groups, so the captions fit
    // the values even when a group was renamed since.
    QStringList groups;
    for (int r = 1; r < m_nTableRows; ++r)
        groups << GetCell(0, r);
    QStringList first;
    QStringList second;
    for (const CQuestionHeading &heading : m_aHeadings) {
        first << heading.m_strFirst;
        second << heading.m_strSecond;
    }
    return DrawAxisCaptions(groups, first, second, pDC);
}
