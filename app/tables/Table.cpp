// The "Table" report: its model and stored form, the computation of its cells with SQL over
// the joined student data, and its page.

#include "app/tables/Table.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnDesc.h"
#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/tables/TableCommon.h"
#include "app/groups/StatisticPlanner.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"

#include <QScopeGuard>

#include <algorithm>

// Keeps a grid of statistics, one row per student group and one column per measure (a variable in
// a year), and computes, stores and draws it. The setters fill the measures, the row groups and
// the operator; Compute turns them into a flat list of texts, which the drawing, the clipboard and
// the archive then read instead of the database. Row 0 of that list holds the column headings and
// column 0 the group names, while the counts sit in a separate list without headings, so the two
// are indexed differently. Row groups are kept as a filter list plus indexes into it, and both
// have to change together. In longitudinal mode a variable's years are gathered into one entry,
// from which a condition and a footer legend are built.
JOV_IMPLEMENT_SERIAL(CTable, CReport, 0)

using namespace TableCommon;

const QChar CTable::kTooSmall = TableCommon::kTooSmall;

namespace {

const QString kSource = QStringLiteral("Table");
constexpr int kPercentileRank = 105;
// Largest number of measures or rows a stored table may claim.
constexpr int kMaxStoredItems = 100000;

// Anything other than a mean or a median is worded as a total, the same fallback that Compute uses
// when it picks the statistic.
QString QuestionText(int type)
{
    if (type == OT_MEAN)
        return QStringLiteral("What is the average?");
    if (type == OT_MEDIAN)
        return QStringLiteral("What is the middle value?");
    return QStringLiteral("What is the total value?");
}

} // namespace

CTable::CTable()
{
    // Filter 1, when the list has one, is hidden so that a lookup for visible groups leaves it
    // out; SetRowFilters repeats this after emptying the list.
    if (CFilter *pAll = m_RowGroups.GetFilter(1))
        pAll->Hide();
    m_nStoredVersion = GetClassDataVersion();
}

CTable::~CTable() = default;

// ---------------------------------------------------------------- setters

BOOL CTable::SetMeasures(const std::vector<CVariableItem> *pItems, BOOL bAppend)
{
    // Null or empty input is refused before the clear, so a failed call leaves the present
    // measures as they were, even when replacing.
    if (!pItems || pItems->empty())
        return FALSE;
    if (!bAppend)
        m_aMeasures.clear();
    m_aMeasures.insert(m_aMeasures.end(), pItems->begin(), pItems->end());
    return TRUE;
}

// Takes ownership of the operator. A null pointer is refused and the present operator stays.
BOOL CTable::SetOperator(std::unique_ptr<COperator> pOperator)
{
    if (!pOperator)
        return FALSE;
    m_pOperator = std::move(pOperator);
    return TRUE;
}

// Takes over only the visible groups of the list. The result is FALSE only for a null or empty
// list; a list whose groups are all hidden still gives TRUE, and when replacing it leaves no row
// groups selected.
BOOL CTable::SetRowFilters(CFilterList *pGroups, BOOL bAppend)
{
    if (!pGroups || pGroups->GetFilterCount() == 0)
        return FALSE;
    if (!bAppend) {
        m_RowGroups.RemoveAll();
        if (CFilter *pAll = m_RowGroups.GetFilter(1))
            pAll->Hide();
        // These are positions in m_RowGroups and mean nothing once that list has been emptied.
        m_anRowGroups.clear();
    }
    CFilterCriteria criteria;
    criteria.SetVisible(TRUE);
    std::vector<CFilter *> visible;
    pGroups->FindFiltersByName(visible, criteria);
    for (const CFilter *pGroup : visible) {
        // An index of 0 or below marks no usable position, so such a group gets no row.
        const int index = m_RowGroups.AddFilter(pGroup);
        if (index > 0)
            m_anRowGroups.push_back(index);
    }
    return TRUE;
}

// ---------------------------------------------------------------- stored record

void CTable::Serialize(CArchive &ar)
{
    CReport::Serialize(ar);
    // Both branches must handle the same fields in the same order, since the record carries no
    // field names. A new field has to go into both, at the same place, and records already stored
    // will not contain it.
    if (ar.IsStoring()) {
        m_RowGroups.Serialize(ar);
        WriteInts(ar, m_anRowGroups);
        KeepOperatorYear(m_pOperator.get());
        ar.WriteObject(m_pOperator.get());
        ar << m_bShowCount;
        ar << static_cast<int>(m_aMeasures.size());
        for (const CVariableItem &item : m_aMeasures)
            ar << item.nColumn << item.nYear << item.nValue;
        WriteStrings(ar, m_astrCells);
    } else {
        m_RowGroups.Serialize(ar);
        ReadInts(ar, m_anRowGroups);
        m_pOperator = ar.ReadObject<COperator>();
        KeepOperatorYear(m_pOperator.get());
        ar >> m_bShowCount;
        int n = 0;
        ar >> n;
        // The count comes from the file, so it is checked before it drives the loop: a negative
        // number or one above kMaxStoredItems ends the reading with an exception, and exactly
        // 100000 is still accepted.
        if (n < 0 || n > kMaxStoredItems)
            throw CArchiveException(CArchiveException::badIndex, ar.GetFileName());
        m_aMeasures.clear();
        for (int i = 0; i < n; ++i) {
            CVariableItem item;
            ar >> item.nColumn >> item.nYear >> item.nValue;
            m_aMeasures.push_back(item);
        }
        ReadStrings(ar, m_astrCells);
        // The counts are not stored: a table read back shows none until computed again.
        m_anCounts.clear();
    }
}

// ---------------------------------------------------------------- report interface

void CTable::FillHeaderInfo()
{
    m_headerInfo.m_aVariables.clear();
    for (const CVariableItem &item : m_aMeasures) {
        // Without a dictionary the name stays empty and the entry shows only the dash and the
        // year.
        const QString name = m_pDatabaseDesc ? m_pDatabaseDesc->GetColName(item.nColumn) : QString();
        m_headerInfo.m_aVariables << QStringLiteral("%1 - %2").arg(name).arg(item.nYear);
    }
    m_headerInfo.m_strQuestion = QuestionText(GetStatistic());
    m_headerInfo.m_strYear = QStringLiteral("Multiple Years");
    CReport::FillHeaderInfo();
}

// The change is refused only when all three conditions hold. With a median or a total, or for a
// column the table does not use, even kPercentileRank is accepted.
BOOL CTable::CanChangeSubtype(int column, int subtype)
{
    // Only a variable of the table can make its averages meaningless.
    return subtype == kPercentileRank && GetStatistic() == OT_MEAN && UsesVariable(column) ? FALSE : TRUE;
}

std::unique_ptr<CReport> CTable::Duplicate()
{
    auto pCopy = std::make_unique<CTable>();
    CopyTo(pCopy.get());
    pCopy->m_astrCells = m_astrCells;
    // The indexes in m_anRowGroups refer to positions in this list, so the list and the indexes
    // are copied as a pair.
    pCopy->m_RowGroups.Copy(m_RowGroups);
    pCopy->m_anRowGroups = m_anRowGroups;
    pCopy->m_aMeasures = m_aMeasures;
    pCopy->m_anCounts = m_anCounts;
    pCopy->m_bShowCount = m_bShowCount;
    pCopy->m_pDatabaseDesc = m_pDatabaseDesc;
    // The operator has a single owner, so the duplicate needs one of its own, tied to the same
    // host.
    pCopy->m_pOperator = CopyOperator(m_pOperator.get(), GetHost());
    return pCopy;
}

QString CTable::GetClipboardText() const
{
    // The cells are one flat list, so the measure count is passed along to tell where a line of
    // the grid ends.
    return GridText(m_astrCells, GetMeasureCount());
}

void CTable::CopyToClipboard(QSize clientSize)
{
    CopyPictureAndText(RenderImage(clientSize), GetClipboardText());
}

// Recodes the global groups first and the row groups only if that succeeded. The row indexes are
// dropped at the start and rebuilt from the list at the end in either case, so they match the list
// even after a failure.
BOOL CTable::OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label)
{
    m_anRowGroups.clear();
    BOOL done = m_globalGroups.OnCategoryRecoded(column, oldValue, newValue, label);
    if (done)
        done = m_RowGroups.OnCategoryRecoded(column, oldValue, newValue, label);
    m_anRowGroups = VisibleIndexesByName(m_RowGroups);
    return done;
}

BOOL CTable::Attach(CJOVDoc *pDoc)
{
    if (!CReport::Attach(pDoc))
        return FALSE;
    // Reached only once the base class has accepted the document. The dictionary and the
    // operator's document both come from that attachment, so an operator set later does not get
    // its document here.
    m_pDatabaseDesc = GetDictionary();
    if (m_pOperator) {
        m_pOperator->SetDocument(GetHost());
        m_pOperator->SetUseYear(m_bSingleYear);
    }
    return TRUE;
}

QString CTable::GetGroupsOfInterest()
{
    return GetGroupNames(&m_RowGroups);
}

// A column counts as used when it is measured, when it occurs in the condition of a selected row
// group, or when the current global group depends on it. Global groups that are not current are
// ignored.
BOOL CTable::UsesVariable(int column)
{
    for (const CVariableItem &item : m_aMeasures)
        if (item.nColumn == column)
            return TRUE;
    if (AnyUsesColumn(GetRowFilters(), column))
        return TRUE;
    const CFilter *pGlobal = m_globalGroups.GetCurrentFilter();
    return pGlobal && pGlobal->UsesColumn(column) ? TRUE : FALSE;
}

std::vector<CFilter *> CTable::GetRowFilters() const
{
    return GroupsAt(m_RowGroups, m_anRowGroups);
}

QString CTable::GetCellText(int r, int c) const
{
    // Each table row takes one place more than there are measures, for the group name. With 3
    // measures, row 2 and column 1 give 2 * 4 + 1 = 9. Column 4 would give 12, the name cell of
    // row 3, which is why the column is checked by itself and not only the final index.
    const qsizetype i = static_cast<qsizetype>(r) * (GetMeasureCount() + 1) + c;
    return r >= 0 && c >= 0 && c <= GetMeasureCount() && i < m_astrCells.size() ? m_astrCells[i] : QString();
}

// ---------------------------------------------------------------- longitudinal columns

std::vector<CTableVariableYears> CTable::GetVariableYears() const
{
    std::vector<CTableVariableYears> entries;
    for (const CVariableItem &item : m_aMeasures) {
        auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const CTableVariableYears &e) { return e.nColumn == item.nColumn; });
        if (found == entries.end()) {
            entries.push_back({item.nColumn, {}});
            // Adding to the vector can move its elements, so the iterator is taken anew.
            found = entries.end() - 1;
        }
        if (std::find(found->anYears.begin(), found->anYears.end(), item.nYear) == found->anYears.end())
            found->anYears.push_back(item.nYear);
    }
    return entries;
}

int CTable::GetLongitudinalColumnCount() const
{
    return static_cast<int>(GetVariableYears().size());
}

int CTable::GetLongitudinalColumnKey(int column) const
{
    const std::vector<CTableVariableYears> entries = GetVariableYears();
    return column >= 0 && column < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(column)].nColumn : -1;
}

// Gives the latest year chosen for the variable, whatever order the years were added in, or 0 when
// the position is out of range.
int CTable::GetLongitudinalColumnYear(int column) const
{
    const std::vector<CTableVariableYears> entries = GetVariableYears();
    if (column < 0 || column >= static_cast<int>(entries.size()))
        return 0;
    const std::vector<int> &years = entries[static_cast<size_t>(column)].anYears;
    return years.empty() ? 0 : *std::max_element(years.begin(), years.end());
}

// Joins one clause per year with AND, so a student has to satisfy all of them. A variable with a
// single year, like a position out of range, adds no condition and gives an empty text.
QString CTable::GetLongitudinalColumnWhere(const QString &alias, int column) const
{
    const std::vector<CTableVariableYears> entries = GetVariableYears();
    if (column < 0 || column >= static_cast<int>(entries.size()))
        return {};
    const CTableVariableYears &entry = entries[static_cast<size_t>(column)];
    if (entry.anYears.size() < 2)
        return {};
    QStringList clauses;
    for (const int year : entry.anYears)
        clauses << BuildExistsClause(entry.nColumn, year, alias);
    return clauses.join(QStringLiteral(" AND "));
}

std::vector<int> CTable::GetLongitudinalColumnYears(int column) const
{
    const std::vector<CTableVariableYears> entries = GetVariableYears();
    if (column < 0 || column >= static_cast<int>(entries.size()))
        return {};
    return entries[static_cast<size_t>(column)].anYears;
}

// ---------------------------------------------------------------- computation

BOOL CTable::FailCompute(const QString &message)
{
    EndCompute();
    if (!message.isEmpty())
        ShowUserMessage(message, kSource, __LINE__);
    m_bComputed = FALSE;
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    return FALSE;
}

// Runs in a fixed order: size the grid, begin the run, register groups, variables and cells with
// the planner, compute them together, then copy the results into the grid. Once BeginCompute has
// succeeded, each path out has to reach EndCompute, either directly or through FailCompute.
BOOL CTable::Compute()
{
    // However the computation ends, the groups dialog goes back to offering every variable.
    const auto clearPerennialOnly = qScopeGuard([this] {
        if (m_pDoc)
            m_pDoc->m_bLongitudinal = FALSE;
    });
    m_bSampleWarningShown = FALSE;
    // This leaves before the grid is resized, so the earlier cells and counts stay in place
    // although the result is TRUE.
    if (!CheckDataAvailable())
        return TRUE;
    // Each measure carries its own year, so the report as a whole is not tied to one.
    m_bSingleYear = FALSE;
    m_nYear = 0;

    const int rows = GetRowCount();
    const int measures = GetMeasureCount();
    // Counts exist only for value cells, while the texts also need a heading row and a name
    // column. Two groups and three measures give 6 counts and 3 * 4 = 12 texts.
    m_anCounts.assign(static_cast<size_t>(rows) * static_cast<size_t>(measures), 0);
    m_astrCells = QStringList();
    for (int i = 0; i < (rows + 1) * (measures + 1); ++i)
        m_astrCells << QString();

    const QString global = GetGlobalWhereClause();
    const std::vector<CFilter *> groups = GetRowFilters();
    if (!BeginCompute()) {
        // Only a cohort that cannot be built is the measures' fault.
        if (!m_bLongitudinal)
            return FailCompute(QString());
        // The measures are dropped here, so they have to be chosen again before another attempt.
        m_aMeasures.clear();
        return FailCompute(QStringLiteral("One or more variables do not include more than one year's worth of "
                                          "data.\n\t\t Please try again."));
    }
    m_astrCells[0] = GetTitle();
    CDatabaseDesc *pDictionary = GetDictionary();
    CDaoDatabase *pDatabase = m_pDoc ? m_pDoc->GetDatabase() : nullptr;
    CReportProgress *pProgress = GetProgress();
    if (pProgress)
        pProgress->BeginStep(rows * measures, QStringLiteral("Processing Table..."));

    // Every cell in a few statements: one pass per cohort, and per variable one ordered pass
    // for the middle values.
    const EStatistic statistic = GetStatistic() == OT_MEAN     ? EStatistic::Average
                                 : GetStatistic() == OT_MEDIAN ? EStatistic::Median
                                                               : EStatistic::Total;
    CStatisticPlanner planner(pDatabase);
    planner.SetScope(global);
    planner.SetMinimumSample(GetMinimumSampleSize());
    std::vector<int> groupIndexes;
    for (int g = 0; g < rows; ++g) {
        // A null group gets the condition "0", which holds for no student. Its row stays in the
        // grid with an empty name, so the later rows keep their positions.
        const CFilter *pGroup = groups[static_cast<size_t>(g)];
        // A position without a group takes no row.
        groupIndexes.push_back(planner.AddGroup(pGroup ? pGroup->GetWhereClause(pDictionary) : QStringLiteral("0")));
    }
    std::vector<CColumnDesc> descs;
    for (int m = 0; m < measures; ++m) {
        const CVariableItem &item = m_aMeasures[static_cast<size_t>(m)];
        CColumnDesc desc = pDictionary ? pDictionary->GetColumnDesc(item.nColumn) : CColumnDesc();
        desc.SetDictionary(pDictionary);
        const bool annual = CDatabaseDesc::IsAnnualColumn(item.nColumn);
        // A perennial column is registered with year 0, because the year stored in its measure
        // does not apply to it.
        CStatVariable variable = CStatVariable::FromColumn(desc, item.nColumn, annual ? item.nYear : 0, true);
        // A perennial column holds one value per student, whatever the student's years.
        variable.oncePerStudent = !annual;
        // The cohort of the variable: the students of its column, as a set, so that the
        // other conditions cannot change what it selects.
        if (m_bLongitudinal) {
            for (const auto &pColumn : GetLongitudinalColumns())
                if (pColumn->m_nKey == item.nColumn)
                    variable.cohort = pColumn->GetStudentCondition();
        }
        const int v = planner.AddVariable(variable);
        // Cells are registered variable by variable, with the groups inside, and the results are
        // read back by this order. Changing the nesting means changing the index passed to
        // GetResult as well.
        for (int g = 0; g < rows; ++g)
            planner.AddCell({statistic, v, groupIndexes[static_cast<size_t>(g)]});
        // Annual headings end in a blank and the year, and DrawCaptions splits them there again,
        // so the two formats have to agree.
        m_astrCells[m + 1] =
            annual ? QStringLiteral("%1 %2").arg(desc.GetColName()).arg(item.nYear) : desc.GetColName();
        descs.push_back(desc);
    }
    const bool failed = !planner.Compute();
    for (int g = 0; g < rows && !failed; ++g) {
        const CFilter *pGroup = groups[static_cast<size_t>(g)];
        const QString groupName = pGroup ? pGroup->GetName() : QString();
        for (int m = 0; m < measures; ++m) {
            const CColumnDesc &desc = descs[static_cast<size_t>(m)];
            if (pProgress)
                pProgress->Advance(QStringLiteral("Calculating %1 for %2.").arg(groupName, desc.GetColName()), 1);
            // With 2 groups and 3 measures, measure 2 of group 1 is result 2 * 2 + 1 = 5. Its
            // count goes to 1 * 3 + 2 = 5 and its text to 2 * 4 + 3 = 11, past the headings and
            // the name column.
            const CStatResult &result = planner.GetResult(m * rows + g);
            const int count = static_cast<int>(result.count);
            QString text = FormatStatistic(result.stored, desc);
            m_anCounts[static_cast<size_t>(g * measures + m)] = count;
            // Only the text is replaced when the sample is too small; the count keeps its real
            // number.
            if (!CheckSampleSize(count))
                text = QString(kTooSmall);
            m_astrCells[(g + 1) * (measures + 1) + m + 1] = text;
        }
        m_astrCells[(g + 1) * (measures + 1)] = groupName;
    }
    // A cell whose query failed has no value to show: the table is not taken as computed.
    if (failed)
        return FailCompute(QStringLiteral("Problem processing this report."));
    m_bComputed = TRUE;
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    EndCompute();
    return TRUE;
}

// ---------------------------------------------------------------- drawing

BOOL CTable::DrawTitle(CRect rect, CDC *pDC)
{
    CReport::DrawTitle(rect, pDC, GetName());
    return TRUE;
}

BOOL CTable::DrawHeading(CRect rect, CDC *pDC)
{
    const CFilter *pGroup = m_globalGroups.GetCurrentFilter();
    // The name of the current global group is the heading, and it is empty when no group is
    // current.
    if (!DrawHeadingText(rect, pGroup ? pGroup->GetName() : QString(), rect.Height() / 3, 0, pDC)) {
        CJOVApp::LogError(QStringLiteral("Cannot create font"), kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CTable::DrawCells(CRect, CDC *pDC)
{
    QStringList values;
    QStringList counts;
    const int measures = GetMeasureCount();
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < measures; ++c) {
            // The position is shifted by one both ways to step over the heading row and the name
            // column.
            values << GetCellText(r + 1, c + 1);
            // A table read back has no counts until it is computed again.
            const size_t n = static_cast<size_t>(r * measures + c);
            if (m_bShowCount && n < m_anCounts.size())
                counts << QStringLiteral("(%1)").arg(m_anCounts[n]);
        }
    // Counts are paired with values by position, so they are passed on for every cell or for none.
    // This also covers counts that are switched off.
    if (counts.size() != values.size())
        counts.clear();
    return DrawValueCells(values, counts, 0.09, pDC);
}

// Takes the captions from the stored texts, so a table read back needs no dictionary for them. An
// annual caption is split at its last blank: "Reading Score 2004" becomes "Reading Score" and
// "2004". A perennial name may contain blanks of its own and is kept whole.
BOOL CTable::DrawCaptions(CDC *pDC)
{
    QStringList names;
    QStringList years;
    for (int m = 0; m < GetMeasureCount(); ++m) {
        const QString caption = GetCellText(0, m + 1);
        const bool annual = CDatabaseDesc::IsAnnualColumn(m_aMeasures[static_cast<size_t>(m)].nColumn);
        const qsizetype blank = caption.lastIndexOf(QLatin1Char(' '));
        if (annual && blank >= 0) {
            names << caption.left(blank);
            // Relies on the year having four digits.
            years << caption.right(4);
        } else {
            names << caption;
            years << QString();
        }
    }
    QStringList rowNames;
    for (int r = 0; r < GetRowCount(); ++r)
        rowNames << GetCellText(r + 1, 0);
    return DrawAxisCaptions(rowNames, names, years, pDC);
}

// Finds names that repeat among neighbouring measures, meaning variables shown for several years.
// For Reading 2001, Reading 2002 and Math 2002 the first two keys match, the walk jumps to Math,
// which has no partner, and the result is 1. Such a variable is counted even if no percentage is
// listed for it, so the result can exceed the size of m_aLegend.
int CTable::BuildLongitudinalLegend()
{
    m_aLegend.clear();
    const int measures = GetMeasureCount();
    QStringList keys;
    keys << QString(); // keys are numbered from 1
    for (const CVariableItem &item : m_aMeasures) {
        const QString name = m_pDatabaseDesc ? m_pDatabaseDesc->GetColName(item.nColumn) : QString();
        // The added blank keeps an annual name apart from an equal perennial one, and it also
        // separates the name from the bracket in the footer, as in "Reading (85%)".
        keys << (CDatabaseDesc::IsAnnualColumn(item.nColumn) ? name + QLatin1Char(' ') : name);
    }
    const std::vector<CFilter *> groups = GetRowFilters();
    // One more key after the last measure lets the loop compare keys[i + 1] when i is the last
    // measure without running past the list.
    keys << (!groups.empty() && groups[0] ? groups[0]->GetName() : QString());

    int entries = 0;
    int i = 1;
    while (i <= measures) {
        if (keys[i + 1] != keys[i]) {
            ++i;
            continue;
        }
        int c = 0;
        for (int j = i + 1; j <= measures + 1; ++j)
            if (keys[j] == keys[i])
                ++c;
        // The share of the variable's own cohort: two variables of one name keep theirs.
        const int column = m_aMeasures[static_cast<size_t>(i - 1)].nColumn;
        const CLongitudinalColumn *pFound = nullptr;
        for (const auto &pColumn : GetLongitudinalColumns())
            if (pColumn->m_nKey == column)
                pFound = pColumn.get();
        // A variable without a cohort (its last year had no students) has no share to show.
        if (m_bShowPercent && pFound)
            m_aLegend.push_back({keys[i], pFound->m_nRetainedPercent});
        ++entries;
        // Steps over the measure and its c repeats, so that a variable gives one entry however
        // many years it has.
        i += c + 1;
    }
    return entries;
}

BOOL CTable::DrawFooter(CDC *pDC)
{
    const CRect &footer = m_rectFooter;
    CFont font;
    if (!font.CreateFont(footer.Height() / 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana")))
        return FALSE;
    // Declared after the font and so destroyed before it, which lets the saved state return while
    // the font still exists.
    CDCStateGuard saved(pDC);
    pDC->SelectObject(&font);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetBkMode(TRANSPARENT);
    // The footer is laid out in thirds: the question stands at the left in the middle third, and
    // longitudinal tables add their note at the right.
    pDC->TextOut(footer.left, footer.top + footer.Height() / 3, QuestionText(GetStatistic()));
    if (!m_bLongitudinal)
        return TRUE;

    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    BuildLongitudinalLegend();
    QString legend;
    if (m_bShowPercent) {
        QStringList parts;
        for (const CTableLegendEntry &entry : m_aLegend)
            parts << QStringLiteral("%1(%2%)").arg(entry.strName).arg(entry.nPercent);
        legend = parts.join(QStringLiteral(", "));
        // The entries serve only to build this text and are made afresh at each drawing.
        m_aLegend.clear();
        pDC->TextOut(footer.right, footer.top + footer.Height() / 3, QStringLiteral("Longitudinal:"));
    } else {
        pDC->TextOut(footer.right, footer.top, QStringLiteral("Longitudinal"));
    }
    // Without percentages the legend is empty, and only the word "Longitudinal" in the top third
    // is seen.
    pDC->TextOut(footer.right, footer.top + 2 * footer.Height() / 3, legend);
    return TRUE;
}

BOOL CTable::Draw(CDC *pDC, CRect rect)
{
    if (!pDC)
        return FALSE;
    if (!ComputeBeforeDrawing(*this, pDC, rect, QStringLiteral("Please wait - generating table ..."), kSource))
        return FALSE;
    // The steps are chained, so the first one that fails stops the rest and makes the whole
    // drawing report FALSE.
    return DrawTablePage(pDC, rect, GetRowCount(), GetMeasureCount(), QStringLiteral("Groups"),
                         QStringLiteral("Variables")) &&
                   DrawCaptions(pDC) && DrawFooter(pDC)
               ? TRUE
               : FALSE;
}
