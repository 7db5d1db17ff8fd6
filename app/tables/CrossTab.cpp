// The "Advanced Table" report: groups against groups for one statistic of one variable.

#include "app/tables/CrossTab.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/tables/TableCommon.h"
#include "app/groups/StatisticPlanner.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"

#include <QGuiApplication>
#include <QCursor>

// Computes and draws a table of row groups against column groups, with one count, mean, median or
// total per cell. Compute hands all cells to a CStatisticPlanner, then writes names and formatted
// values into m_astrCells and the student counts into m_anCounts. Drawing and the clipboard read
// these lists and never query the data themselves; Draw has the table computed first where needed.
// The two lists are indexed differently, and the code that fills or reads them has to keep to
// that.
JOV_IMPLEMENT_SERIAL(CCrossTab, CReport, 0)

using namespace TableCommon;

namespace {

const QString kSource = QStringLiteral("CrossTab");
constexpr int kPercentileRank = 105;
constexpr int kStudentId = 0;

void HideAllStudents(CFilterList &groups)
{
    // A list without this filter stays as it is.
    if (CFilter *pAll = groups.GetFilter(1))
        pAll->Hide();
}

// The wait cursor while the cells are computed, where there is a screen to show it.
class CWaitCursor
{
public:
    // The cast gives null for a console application or when there is no application object, and
    // then the cursor calls are skipped.
    CWaitCursor() : m_bShown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_bShown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CWaitCursor()
    {
        // Qt keeps override cursors on a stack, so each set needs exactly one restore. The flag
        // from the constructor keeps the two paired.
        if (m_bShown)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;

private:
    bool m_bShown;
};

} // namespace

CCrossTab::CCrossTab()
{
    HideAllStudents(m_columnGroups);
    HideAllStudents(m_rowGroups);
    m_nStoredVersion = GetClassDataVersion();
}

CCrossTab::~CCrossTab() = default;

void CCrossTab::SetOperator(std::unique_ptr<COperator> pOperator)
{
    // Takes ownership of the new operator. A null one is ignored, so an operator once set can't be
    // cleared this way.
    if (pOperator)
        m_pOperator = std::move(pOperator);
}

void CCrossTab::SetGroups(BOOL columns, const CFilterList *pGroups, const std::vector<int> *pIndexes)
{
    CFilterList &groups = columns ? m_columnGroups : m_rowGroups;
    std::vector<int> &indexes = columns ? m_aColumnIndexes : m_aRowIndexes;
    // Either pointer may be null, which leaves that part unchanged: a caller can change which
    // positions are shown without replacing the groups.
    if (pIndexes)
        indexes = *pIndexes;
    if (pGroups)
        groups.Copy(*pGroups);
}

// ---------------------------------------------------------------- stored record

void CCrossTab::Serialize(CArchive &ar)
{
    CReport::Serialize(ar);
    if (ar.IsStoring()) {
        // Writing and reading have to keep the same order: operator, count flag, column groups and
        // their indexes, row groups and their indexes, cells. A field moved in one branch alone
        // would make stored reports unreadable.
        KeepOperatorYear(m_pOperator.get());
        ar.WriteObject(m_pOperator.get());
        ar << m_bShowCount;
        m_columnGroups.Serialize(ar);
        WriteInts(ar, m_aColumnIndexes);
        m_rowGroups.Serialize(ar);
        WriteInts(ar, m_aRowIndexes);
        WriteStrings(ar, m_astrCells);
    } else {
        m_pOperator = ar.ReadObject<COperator>();
        KeepOperatorYear(m_pOperator.get());
        ar >> m_bShowCount;
        m_columnGroups.Serialize(ar);
        ReadInts(ar, m_aColumnIndexes);
        m_rowGroups.Serialize(ar);
        ReadInts(ar, m_aRowIndexes);
        ReadStrings(ar, m_astrCells);
        // The counts aren't part of the record, and those of an earlier computation wouldn't
        // belong to the cells just read.
        m_anCounts.clear();
    }
}

// ---------------------------------------------------------------- report interface

void CCrossTab::FillHeaderInfo()
{
    const CDatabaseDesc *pDictionary = GetDictionary();
    const int column = m_pOperator ? m_pOperator->GetVariable(0) : -1;
    // The list always gets one entry, an empty one if there is no dictionary or no operator.
    m_headerInfo.m_aVariables = QStringList{pDictionary && column >= 0 ? pDictionary->GetColName(column) : QString()};
    m_headerInfo.m_strQuestion = QStringLiteral("How well do these groups perform?");
    m_headerInfo.m_strYear = QString::number(m_pOperator ? m_pOperator->GetYear(0) : 0);
    CReport::FillHeaderInfo();
}

BOOL CCrossTab::CanChangeSubtype(int column, int subtype)
{
    // Refuses one case only: the percentile rank subtype for a column this table uses while it
    // shows means. Any other change is allowed.
    return subtype == kPercentileRank && GetQuestion() == OT_MEAN && UsesVariable(column) ? FALSE : TRUE;
}

std::unique_ptr<CReport> CCrossTab::Duplicate()
{
    auto pCopy = std::make_unique<CCrossTab>();
    CopyTo(pCopy.get());
    pCopy->m_astrCells = m_astrCells;
    pCopy->m_aColumnIndexes = m_aColumnIndexes;
    pCopy->m_aRowIndexes = m_aRowIndexes;
    pCopy->m_columnGroups.Copy(m_columnGroups);
    pCopy->m_rowGroups.Copy(m_rowGroups);
    pCopy->m_bShowCount = m_bShowCount;
    // The report owns its operator through a unique_ptr, so the duplicate needs one of its own.
    pCopy->m_pOperator = CopyOperator(m_pOperator.get(), GetHost());
    return pCopy;
}

QString CCrossTab::GetClipboardText() const
{
    return GridText(m_astrCells, GetColumnCount());
}

void CCrossTab::CopyToClipboard(QSize clientSize)
{
    CopyPictureAndText(RenderImage(clientSize), GetClipboardText());
}

BOOL CCrossTab::OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label)
{
    // The old positions are dropped first and rebuilt below from the groups visible after the
    // recoding. That also happens when a step fails, so the indexes match the lists in either
    // case.
    m_aColumnIndexes.clear();
    m_aRowIndexes.clear();
    // The three lists are recoded in turn, and the first failure stops the rest; lists already
    // recoded stay so.
    BOOL done = m_globalGroups.OnCategoryRecoded(column, oldValue, newValue, label);
    if (done)
        done = m_columnGroups.OnCategoryRecoded(column, oldValue, newValue, label);
    if (done)
        done = m_rowGroups.OnCategoryRecoded(column, oldValue, newValue, label);
    m_aColumnIndexes = VisibleIndexes(m_columnGroups);
    m_aRowIndexes = VisibleIndexes(m_rowGroups);
    return done;
}

BOOL CCrossTab::Attach(CJOVDoc *pDoc)
{
    if (!CReport::Attach(pDoc))
        return FALSE;
    if (m_pOperator) {
        // The operator gets its document only after the base class has attached, and an operator
        // set later isn't covered by this call.
        m_pOperator->SetDocument(GetHost());
        m_pOperator->SetUseYear(m_bSingleYear);
    }
    return TRUE;
}

QString CCrossTab::GetGroupsOfInterest()
{
    QStringList names;
    // Only the row groups are named. Empty positions and hidden groups are left out, so two
    // visible rows give "A; B".
    for (const CFilter *pGroup : GroupsAt(m_rowGroups, m_aRowIndexes))
        if (pGroup && pGroup->IsVisible())
            names << pGroup->GetName();
    return names.join(QStringLiteral("; "));
}

BOOL CCrossTab::UsesVariable(int column)
{
    // The statistic's own variable counts too: changing it changes every cell.
    if (m_pOperator && GetQuestion() != OT_COUNT && m_pOperator->GetVariable(0) == column)
        return TRUE;
    // Only the groups at the shown positions count; a group that is in the list but not in the
    // table doesn't make the table depend on its column.
    if (AnyUsesColumn(GroupsAt(m_columnGroups, m_aColumnIndexes), column) ||
        AnyUsesColumn(GroupsAt(m_rowGroups, m_aRowIndexes), column))
        return TRUE;
    const CFilter *pGlobal = m_globalGroups.GetCurrentFilter();
    return pGlobal && pGlobal->UsesColumn(column) ? TRUE : FALSE;
}

// ---------------------------------------------------------------- computation

QString CCrossTab::BuildCellWhere(const QString &bounds, const QString &global, const QString &rowWhere,
                                  const QString &columnWhere, bool withYear) const
{
    // With m_nYear at 1998 the condition reads [Year] = 1998; without withYear an empty string
    // takes its place.
    const QString year = withYear ? QStringLiteral("[Year] = %1").arg(m_nYear) : QString();
    return JoinConditions({bounds, global, year, rowWhere, columnWhere});
}

BOOL CCrossTab::Compute()
{
    const CWaitCursor wait;
    m_bSampleWarningShown = FALSE;
    // Having no data isn't treated as a failure: the method returns TRUE before it touches the
    // cells. A missing operator does count as one.
    if (!CheckDataAvailable())
        return TRUE;
    if (!m_pOperator) {
        ShowNoValidDataError();
        return FALSE;
    }
    const bool counting = GetQuestion() == OT_COUNT;
    // A count has no variable to take the year from, so m_nYear keeps the value it had.
    if (!counting)
        m_nYear = m_pOperator->GetYear(0);

    const QString global = GetGlobalWhereClause();
    const std::vector<CFilter *> columns = GroupsAt(m_columnGroups, m_aColumnIndexes);
    const std::vector<CFilter *> rows = GroupsAt(m_rowGroups, m_aRowIndexes);
    const int C = static_cast<int>(columns.size());
    const int R = static_cast<int>(rows.size());
    // The grid has one extra row and column for the names: 2 rows and 3 columns give 3 * 4 = 12
    // cells. Both lists are reset before anything can fail, so no old values remain after an
    // error.
    m_anCounts.assign(static_cast<size_t>((R + 1) * (C + 1)), 0);
    m_astrCells = QStringList();
    for (int i = 0; i < (R + 1) * (C + 1); ++i)
        m_astrCells << QString();
    // Cell 0 is the corner that neither a row name nor a column name uses.
    m_astrCells[0] = GetTitle();

    if (!BeginCompute()) {
        // EndCompute is called on this path too, as on the others after BeginCompute.
        EndCompute();
        m_bComputed = FALSE;
        return FALSE;
    }
    CDatabaseDesc *pDictionary = GetDictionary();
    CDaoDatabase *pDatabase = m_pDoc ? m_pDoc->GetDatabase() : nullptr;
    const int variable = counting ? kStudentId : m_pOperator->GetVariable(0);
    const CColumnDesc desc = pDictionary ? pDictionary->GetColumnDesc(variable) : CColumnDesc();
    const bool perennial = !counting && !CDatabaseDesc::IsAnnualColumn(variable);
    // Annual columns and counts always use m_nYear. A perennial column uses it only if
    // BuildYearClause gives a condition for that year; otherwise 0 is passed to the planner's
    // variable below.
    const bool withYear = !perennial || !CReport::BuildYearClause(m_nYear).isEmpty();
    // Any question other than count, mean or median is computed as a total.
    const EStatistic statistic = counting                     ? EStatistic::Count
                                 : GetQuestion() == OT_MEAN   ? EStatistic::Average
                                 : GetQuestion() == OT_MEDIAN ? EStatistic::Median
                                                              : EStatistic::Total;

    CReportProgress *pProgress = GetProgress();
    if (pProgress) {
        pProgress->SetStepCount(1, QStringLiteral("Processing Advanced Table..."));
        pProgress->BeginStep((R + 1) * C, QStringLiteral("Processing Advanced Table..."));
    }
    // Every cell in a few statements: the counts, sums and values of all cells in one pass,
    // the middle values in one ordered pass.
    CStatisticPlanner planner(pDatabase);
    planner.SetScope(global);
    planner.SetMinimumSample(GetMinimumSampleSize());
    CColumnDesc scoped = desc;
    scoped.SetDictionary(pDictionary);
    CStatVariable statVariable = CStatVariable::FromColumn(scoped, variable, withYear ? m_nYear : 0, true);
    // Counting needs no measured variable, so the student number's field stands in for it.
    if (counting)
        statVariable.field = QStringLiteral("Student ID");
    // A perennial column holds one value per student, whatever the student's years.
    statVariable.oncePerStudent = perennial;
    const int v = planner.AddVariable(statVariable);
    // The planner returns its own index for each group. These are kept by position, so the cells
    // below can refer to them by r and c.
    std::vector<int> rowIndexes, columnIndexes;
    // A position without a group takes no row.
    for (const CFilter *pRow : rows)
        rowIndexes.push_back(planner.AddGroup(pRow ? pRow->GetWhereClause(pDictionary) : QStringLiteral("0")));
    for (const CFilter *pColumn : columns)
        columnIndexes.push_back(planner.AddGroup(pColumn ? pColumn->GetWhereClause(pDictionary) : QStringLiteral("0")));
    // The order of adding decides where a result is found: row by row, cell (r, c) is number r * C
    // + c. With 3 columns, cell (1, 2) is number 5, and GetResult below relies on this.
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c)
            planner.AddCell({statistic, v, rowIndexes[static_cast<size_t>(r)], columnIndexes[static_cast<size_t>(c)]});
    const bool failed = !planner.Compute();
    for (int r = 0; r < R && !failed; ++r) {
        const CFilter *pRow = rows[static_cast<size_t>(r)];
        // Each grid row is C + 1 wide and row 0 holds the column names, so with 3 columns the name
        // of r = 1 goes to 4 * 2 = 8.
        m_astrCells[(C + 1) * (r + 1)] = pRow ? pRow->GetName() : QString();
        for (int c = 0; c < C; ++c) {
            const CFilter *pColumn = columns[static_cast<size_t>(c)];
            m_astrCells[c + 1] = pColumn ? pColumn->GetName() : QString();
            if (pProgress)
                pProgress->Advance(
                    QStringLiteral("Calculating %1 for %2.").arg(m_astrCells[(C + 1) * (r + 1)], desc.GetColName()), 1);
            const CStatResult &result = planner.GetResult(r * C + c);
            const int count = static_cast<int>(result.count);
            // For a count the number of students is the cell's text itself; other statistics are
            // formatted by the column's description.
            QString text = counting ? QString::number(count) : FormatStatistic(result.stored, desc);
            // The counts have no name row or column, so this index is the planner's and not the
            // grid's. The count is kept even if the sample is too small, and can still be drawn
            // beneath "N.A.".
            m_anCounts[static_cast<size_t>(r * C + c)] = count;
            if (!counting && !CheckSampleSize(count))
                text = QStringLiteral("N.A.");
            // With 3 columns, cell (1, 2) goes to 4 * 2 + 2 + 1 = 11, the last of the 12 cells in
            // a table of two rows.
            m_astrCells[(C + 1) * (r + 1) + c + 1] = text;
        }
    }
    // A statement that failed leaves the cells without values: not a computed table.
    if (failed) {
        // The computation is ended before the message is shown, and m_bComputed stays off so that
        // the empty grid doesn't pass for a result.
        EndCompute();
        m_bComputed = FALSE;
        ShowUserMessage(QStringLiteral("Problem processing this report."), kSource, __LINE__);
        return FALSE;
    }
    m_bComputed = TRUE;
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    EndCompute();
    return TRUE;
}

// ---------------------------------------------------------------- drawing

BOOL CCrossTab::DrawTitle(CRect rect, CDC *pDC)
{
    // The year is added only while m_bSingleYear is off, as in "Name, 1998".
    QString text = GetName();
    if (!m_bSingleYear)
        text = QStringLiteral("%1, %2").arg(text).arg(m_nYear);
    return CReport::DrawTitle(rect, pDC, text);
}

BOOL CCrossTab::DrawHeading(CRect rect, CDC *pDC)
{
    const CFilter *pGroup = m_globalGroups.GetCurrentFilter();
    QString text = pGroup ? pGroup->GetName() : QString();
    // A count belongs to no variable, so its heading is the global group's name alone.
    if (GetQuestion() != OT_COUNT && m_pOperator && GetDictionary())
        text += QStringLiteral(", ") + GetDictionary()->GetColName(m_pOperator->GetVariable(0));
    if (!DrawHeadingText(rect, text, rect.Height() / 3, 0, pDC)) {
        CJOVApp::LogError(QStringLiteral("Cannot create font"), kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CCrossTab::DrawCells(CRect, CDC *pDC)
{
    const int C = GetColumnCount();
    // In a count table the value already is the number of students, so brackets would only repeat
    // it.
    const bool countsShown = m_bShowCount && GetQuestion() != OT_COUNT;
    QStringList values;
    QStringList counts;
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < C; ++c) {
            // Skips the name row and name column, by the same formula as in Compute. The bounds
            // check turns a cell missing from a short list into an empty text.
            const qsizetype i = static_cast<qsizetype>(C + 1) * (r + 1) + c + 1;
            values << (i < m_astrCells.size() ? m_astrCells[i] : QString());
            // A table read back has no counts until it is computed again.
            const size_t n = static_cast<size_t>(r * C + c);
            if (countsShown && n < m_anCounts.size())
                counts << QStringLiteral("(%1)").arg(m_anCounts[n]);
        }
    // Values and counts are matched by position, so a partial list of counts would put numbers
    // under the wrong cells. Either all cells have one or none is drawn.
    if (counts.size() != values.size())
        counts.clear();
    return DrawValueCells(values, counts, 0.1, pDC);
}

BOOL CCrossTab::DrawGroupCaptions(CDC *pDC)
{
    const int C = GetColumnCount();
    QStringList columnNames;
    // The value() call gives an empty caption where the list is too short, so a table without
    // cells can still be drawn.
    for (int c = 0; c < C; ++c)
        columnNames << m_astrCells.value(c + 1);
    QStringList rowNames;
    for (int r = 0; r < GetRowCount(); ++r)
        rowNames << m_astrCells.value(static_cast<qsizetype>(C + 1) * (r + 1));
    return DrawAxisCaptions(rowNames, columnNames, QStringList(), pDC);
}

BOOL CCrossTab::Draw(CDC *pDC, CRect rect)
{
    if (!pDC)
        return FALSE;
    // The cells have to be there before the page is laid out; if this step fails, nothing more is
    // drawn.
    if (!ComputeBeforeDrawing(*this, pDC, rect, QStringLiteral("Please wait - generating advanced table ..."), kSource))
        return FALSE;
    const QString groups = QStringLiteral("Groups");
    // The captions come last and are skipped when the page itself couldn't be drawn.
    return DrawTablePage(pDC, rect, GetRowCount(), GetColumnCount(), groups, groups) && DrawGroupCaptions(pDC) ? TRUE
                                                                                                               : FALSE;
}
