// The pie chart report: category shares of the main group in one year, their stored form,
// text version, slices and legend.

#include "app/reports/Pie.h"
#include "platform/base/Numeric.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/database/RecJoinStudent.h"
#include "app/document/JOVDoc.h"
#include "app/groups/StatisticPlanner.h"
#include "app/reports/ChartAxes.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/TextFit.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Compute turns row counts into shares, and the drawing, legend and text methods then read the
// same stored arrays. Shares and counts are indexed by category, while m_aOrder maps a display
// position to a category, so the output methods walk positions and go through CategoryAt. Compute
// fills the arrays and sorts the order last. Draw runs Compute first when there is no result yet,
// then refreshes the hidden flags that both the slices and the legend depend on. Serialize keeps
// the settings and the three arrays but not the hidden flags.
JOV_IMPLEMENT_SERIAL(CPie, CReport, 0)

namespace {

const QString kSource = QStringLiteral("Pie");
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr float kTwoPi = 6.2831855f;

// The count goes first because ReadArray uses it to know how many elements follow.
template <class T> void WriteArray(CArchive &ar, const std::vector<T> &values)
{
    ar.WriteCount(static_cast<qsizetype>(values.size()));
    for (const T &value : values)
        ar << value;
}

// Element by element: a damaged count ends in the archive's own end-of-file error rather
// than in a huge allocation.
template <class T> void ReadArray(CArchive &ar, std::vector<T> &values)
{
    values.clear();
    const qsizetype count = ar.ReadCount();
    for (qsizetype i = 0; i < count; ++i) {
        T value{};
        ar >> value;
        values.push_back(value);
    }
}

} // namespace

// The version is set here because a virtual call made while the base class is being constructed
// would not reach an override in CPie.
CPie::CPie()
{
    m_nStoredVersion = GetClassDataVersion();
}

CPie::~CPie() = default;

// Only stores the column. The shares, counts and order still belong to the previous variable until
// Compute runs again.
BOOL CPie::SetVariable(int column)
{
    m_nColumn = column;
    return TRUE;
}

// ---------------------------------------------------------------- stored record

void CPie::Serialize(CArchive &ar)
{
    // The base part comes first in both directions. Fields and arrays carry no names in the
    // stream, so the reading branch must keep exactly the order of the writing branch.
    CReport::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nColumn << m_bIgnoreBlank << m_bNoData << m_nDataYear << m_bShowCounts << m_strCaption;
        WriteArray(ar, m_aPercents);
        WriteArray(ar, m_aOrder);
        WriteArray(ar, m_aCounts);
    } else {
        ar >> m_nColumn >> m_bIgnoreBlank >> m_bNoData >> m_nDataYear >> m_bShowCounts >> m_strCaption;
        ReadArray(ar, m_aPercents);
        ReadArray(ar, m_aOrder);
        ReadArray(ar, m_aCounts);
        // Neither value is stored. Empty flags make IsHidden answer TRUE for every category until
        // Draw rebuilds them, and Compute sets the variable name again.
        m_aHidden.clear();
        m_strVariableName.clear();
    }
}

// ---------------------------------------------------------------- stored arrays

int CPie::GetCategoryCount() const
{
    // The smallest of the three sizes, so that an index below it is valid in every array even when
    // a loaded record holds arrays of different lengths.
    return static_cast<int>(std::min({m_aPercents.size(), m_aCounts.size(), m_aOrder.size()}));
}

// Takes a position, not a category. The two agree for position 1, and for position 0 while blanks
// are ignored, because SortPositions leaves those in place. Otherwise position 0 is an ordinary
// place that holds the largest share after sorting.
BOOL CPie::IsSkippedPosition(int position) const
{
    return position == 1 || (position == 0 && m_bIgnoreBlank) ? TRUE : FALSE;
}

// With m_aOrder {0, 1, 3, 2}, position 2 gives category 3. The stored entry is checked as well as
// the position, so a loaded order that names a category out of range gives -1 instead of a bad
// index.
int CPie::CategoryAt(int position) const
{
    if (position < 0 || position >= GetCategoryCount())
        return -1;
    const int category = m_aOrder[static_cast<size_t>(position)];
    return category >= 0 && category < GetCategoryCount() ? category : -1;
}

// Accepts the -1 of CategoryAt and gives 0 for it, so callers can add up shares without a test of
// their own. A stored NaN or infinity also counts as 0, which keeps it out of the sums and angles.
float CPie::GetShare(int category) const
{
    if (category < 0 || category >= GetCategoryCount())
        return 0.0f;
    const float share = m_aPercents[static_cast<size_t>(category)];
    return std::isfinite(share) ? share : 0.0f;
}

int CPie::GetCount(int category) const
{
    return category >= 0 && category < GetCategoryCount() ? m_aCounts[static_cast<size_t>(category)] : 0;
}

BOOL CPie::IsHidden(int category) const
{
    // A category without a flag of its own has nothing to show either.
    if (category < 0 || static_cast<size_t>(category) >= m_aHidden.size())
        return TRUE;
    return m_aHidden[static_cast<size_t>(category)];
}

// Adds hidden categories too, since they appear together as "remaining"; only the skipped
// positions are left out.
float CPie::GetShownShareTotal() const
{
    float total = 0.0f;
    for (int p = 0; p < GetCategoryCount(); ++p)
        if (!IsSkippedPosition(p))
            total += GetShare(CategoryAt(p));
    return total;
}

// The name comes from the dictionary at the time of the call and is not stored with the report, so
// without a dictionary it is empty.
QString CPie::GetCategoryName(int category) const
{
    const CDatabaseDesc *pDictionary = GetDictionary();
    if (!pDictionary || category < 0)
        return {};
    const CColumnDesc desc = pDictionary->GetColumnDesc(m_nColumn);
    return category < desc.GetCategoryCount() ? desc.GetCategoryNameAt(category) : QString();
}

QString CPie::GetMainGroupName()
{
    const CFilter *pGroup = m_globalGroups.GetCurrentFilter();
    return pGroup ? pGroup->GetName() : QStringLiteral("All students");
}

// ---------------------------------------------------------------- report interface

void CPie::FillHeaderInfo()
{
    const CDatabaseDesc *pDictionary = GetDictionary();
    // Without a dictionary the name kept by the last Compute is used.
    m_headerInfo.m_aVariables =
        QStringList{pDictionary ? pDictionary->GetColumnDesc(m_nColumn).GetColName() : m_strVariableName};
    m_headerInfo.m_strYear = QString::number(m_nDataYear);
    m_headerInfo.m_strQuestion = QStringLiteral("What is the population of this group?");
    CReport::FillHeaderInfo();
}

void CPie::BuildTextVersion()
{
    QString text = QStringLiteral("Title           :\t\t") + m_strName;
    // The year is added to the title only when the report is not a single-year one, as in
    // DrawTitle.
    if (!m_bSingleYear)
        text = QStringLiteral("%1, %2").arg(text).arg(m_nDataYear);
    text += QStringLiteral("\r\nGroup        :\t\t") + GetMainGroupName();
    text += QStringLiteral("\r\n \r\n ");

    std::vector<int> listed;
    QStringList names;
    // Walks positions, so the lines come out in sorted order. The hidden flags play no part here:
    // categories that the chart gathers under "remaining", and those with a zero share, each get a
    // line of their own.
    for (int p = 0; p < GetCategoryCount(); ++p) {
        const int category = CategoryAt(p);
        if (IsSkippedPosition(p) || category < 0)
            continue;
        listed.push_back(category);
        names << GetCategoryName(category);
    }
    // Names are collected first because each is padded to the longest one.
    const int width = GetLongestTextLength(names);
    for (size_t i = 0; i < listed.size(); ++i) {
        const int category = listed[i];
        text += QStringLiteral("\r\n") + names[static_cast<qsizetype>(i)].leftJustified(width, QLatin1Char(' ')) +
                QStringLiteral("\t\t") + FormatFloat(GetShare(category) * 100.0f, 2) + QStringLiteral("%\t\t(") +
                QString::number(GetCount(category)) + QStringLiteral(")");
    }
    m_strTextVersion = text;
}

// The hidden flags are not copied, because Draw rebuilds them from the shares before they are
// used.
std::unique_ptr<CReport> CPie::Duplicate()
{
    auto pCopy = std::make_unique<CPie>();
    pCopy->m_nDataYear = m_nDataYear;
    pCopy->m_strCaption = m_strCaption;
    pCopy->m_bShowCounts = m_bShowCounts;
    pCopy->m_nColumn = m_nColumn;
    pCopy->m_aPercents = m_aPercents;
    pCopy->m_aOrder = m_aOrder;
    pCopy->m_aCounts = m_aCounts;
    pCopy->m_bIgnoreBlank = m_bIgnoreBlank;
    pCopy->m_bNoData = m_bNoData;
    CopyTo(pCopy.get());
    return pCopy;
}

QString CPie::GetGroupsOfInterest()
{
    return GetGroupNames(&m_globalGroups);
}

// A report uses a column either as its own variable or through a visible group that tests it.
BOOL CPie::UsesVariable(int column)
{
    if (column == m_nColumn)
        return TRUE;
    // Hidden before the search so that the visible criteria pass over this group. Nothing here
    // shows it again, so the call changes the group list.
    if (CFilter *pAll = m_globalGroups.GetFilter(1))
        pAll->Hide();
    CFilterCriteria criteria;
    criteria.SetVisible(TRUE);
    std::vector<CFilter *> visible;
    m_globalGroups.FindFilters(visible, criteria);
    for (const CFilter *pGroup : visible)
        if (pGroup->UsesColumn(column))
            return TRUE;
    return FALSE;
}

// Once BeginCompute has been called, each way out goes through EndCompute, including the one where
// BeginCompute itself fails. A new early return has to do the same. When no data is available the
// method returns TRUE without touching the earlier results.
BOOL CPie::Compute()
{
    if (!CheckDataAvailable())
        return TRUE;
    if (!BeginCompute()) {
        EndCompute();
        return FALSE;
    }

    // A null group is handed on to the cursor when the report has no groups.
    const CFilter *pGroup = m_globalGroups.GetFilterCount() > 0 ? m_globalGroups.GetCurrentFilter() : nullptr;
    COperatorHost *pHost = GetHost();
    // A single-year report follows the year selected in the host. In the other cases m_nDataYear
    // stays as it was set.
    if (m_bSingleYear && pHost && !pHost->ShowsAllYears()) {
        m_nYear = pHost->GetSelectedYear();
        m_nDataYear = m_nYear;
    }

    CDatabaseDesc *pDictionary = GetDictionary();
    CJoinImage *pCursor = GetJoinImage();
    const CColumnDesc desc = pDictionary->GetColumnDesc(m_nColumn);
    m_strVariableName = desc.GetColName();
    const int n = desc.GetCategoryCount();

    // The order starts as the identity and the counts and shares as zeros, before anything can
    // fail. The three arrays therefore have n entries each even when a later step returns early.
    m_aOrder.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        m_aOrder[static_cast<size_t>(i)] = i;
    m_aCounts.assign(static_cast<size_t>(n), 0);
    m_aPercents.assign(static_cast<size_t>(n), 0.0f);
    int total = 0;

    // This narrows the cursor to the group and year, and must come before the planner takes its
    // scope from the cursor's filter text below.
    m_bNoData = pCursor->SetFilterAndYear(pDictionary, pGroup, m_nDataYear) ? FALSE : TRUE;
    if (m_bNoData) {
        ShowNoValidDataError();
        EndCompute();
        return FALSE;
    }

    // The progress object may be null. The work is one step as long as the cursor's record count,
    // completed by a single advance after the plan has run.
    std::unique_ptr<CReportProgress> pProgress = CreateReportProgress();
    if (pProgress) {
        pProgress->SetStepCount(1, GetTitle());
        pProgress->BeginStep(pCursor->GetRecordCount(), QString());
    }
    // Every slice is the row count of its category's value among the rows the cursor is
    // narrowed to, all from one plan (one GROUP BY). A field outside the joined data is read
    // by no row.
    const bool joined = m_nColumn >= 0 && m_nColumn < CRecJoinStudent::kFieldCount;
    const QString field = joined ? QString::fromLatin1(BuiltInColumnTable[m_nColumn].name) : QString();
    CStatisticPlanner planner(m_pDoc->GetDatabase());
    planner.SetScope(pCursor->GetFieldRecordset()->m_strFilter);
    CStatVariable students;
    students.field = QStringLiteral("Student ID");
    const int rows = planner.AddVariable(students);
    // -1 marks a category without a cell of its own: its value belongs to an earlier category, or
    // the column is outside the joined data. Its count and share stay 0.
    std::vector<int> cells(static_cast<size_t>(n), -1);
    for (int c = 0; joined && c < n; ++c) {
        const int value = desc.GetCategoryDBValue(c);
        // A value two categories share counts for the first.
        if (desc.FindCategory(value) != c)
            continue;
        const int group =
            planner.AddValueGroup(field, {value}, QStringLiteral("%1 = %2").arg(BracketName(field)).arg(value));
        cells[static_cast<size_t>(c)] = planner.AddCell({EStatistic::Count, rows, group});
    }
    if (!planner.Compute()) {
        pProgress.reset();
        m_bComputed = FALSE;
        EndCompute();
        ShowUserMessage(QStringLiteral("Problem processing this report."), kSource, __LINE__);
        return FALSE;
    }
    for (int c = 0; c < n; ++c) {
        if (cells[static_cast<size_t>(c)] < 0)
            continue;
        // The planner counts in 64 bits, so the result is capped before it is narrowed to int.
        const int count =
            static_cast<int>(std::min<qint64>(planner.GetResult(cells[static_cast<size_t>(c)]).count, INT_MAX));
        m_aCounts[static_cast<size_t>(c)] = count;
        // The base of the percentages. For counts 10, 5, 30 and 60 with blanks ignored, total is
        // 90 and the last two shares are 0.333 and 0.667. With blanks kept, total is 105 and they
        // are 0.286 and 0.571. Category 1 is then in the base although its position is never
        // shown.
        if (!(m_bIgnoreBlank && c <= 1))
            total += count;
    }
    if (pProgress)
        pProgress->Advance(QString(), pCursor->GetRecordCount());
    pProgress.reset();

    // With a zero total the shares keep their zeros, which avoids a division by zero and later
    // hides every category.
    if (total != 0)
        for (int i = 0; i < n; ++i)
            m_aPercents[static_cast<size_t>(i)] =
                static_cast<float>(m_aCounts[static_cast<size_t>(i)]) / static_cast<float>(total);
    // Sorting compares shares, so it has to wait until they are all set.
    SortPositions();

    m_dtLastComputed = COleDateTime::GetCurrentTime();
    m_bComputed = TRUE;
    EndCompute();
    return TRUE;
}

// Reorders only m_aOrder; shares and counts stay in category order. With blanks ignored and shares
// 0.333 and 0.667 for categories 2 and 3, the order becomes {0, 1, 3, 2}.
void CPie::SortPositions()
{
    // Position 1 ("Not Applicable") never moves; position 0 moves unless blanks are ignored.
    std::vector<size_t> positions;
    for (int p = 0; p < static_cast<int>(m_aOrder.size()); ++p)
        if (!IsSkippedPosition(p))
            positions.push_back(static_cast<size_t>(p));
    // An exchange sort that swaps only on a strictly larger share keeps equal shares in
    // category order.
    for (size_t end = positions.size(); end > 1; --end) {
        bool exchanged = false;
        // Each pass carries the smallest remaining share to the end, so the next pass can stop one
        // place earlier. Shares 0.2, 0.5, 0.3 become 0.5, 0.3, 0.2 in the first pass, and the
        // second finds nothing to exchange and ends the sort.
        for (size_t i = 0; i + 1 < end; ++i) {
            int &a = m_aOrder[positions[i]];
            int &b = m_aOrder[positions[i + 1]];
            if (GetShare(b) > GetShare(a)) {
                std::swap(a, b);
                exchanged = true;
            }
        }
        if (!exchanged)
            break;
    }
}

// ---------------------------------------------------------------- drawing

COLORREF CPie::GetSliceColor(int category)
{
    static constexpr COLORREF kColours[10] = {
        RGB(235, 235, 235), RGB(97, 187, 105),  RGB(254, 17, 9), RGB(255, 255, 25), RGB(75, 118, 181),
        RGB(129, 1, 126),   RGB(253, 191, 111), RGB(15, 0, 99),  RGB(97, 187, 105), RGB(235, 235, 235)};
    // The colour depends on the category, not on its position, so it does not change with the sort
    // order. Categories ten apart share a colour: 3 and 13 both use entry 3.
    return kColours[(category < 0 ? -category : category) % 10];
}

// Gives an offset from the centre. A quarter turn is subtracted so that share 0 points straight
// up, and with y growing downward the shares run clockwise. For radius 100, share 0.25 gives (100,
// 0), the three o'clock point.
CPoint CPie::GetSharePoint(float share, int radius)
{
    const float angle = kTwoPi * share - kTwoPi / 4.0f;
    return CPoint(ClampToInt(std::cos(angle) * radius), ClampToInt(std::sin(angle) * radius));
}

// Relies on the sorted order: the positions past the limit hold the smallest shares, and these are
// gathered into the remaining slice.
void CPie::UpdateHiddenFlags()
{
    const int n = GetCategoryCount();
    // Both limits leave seven positions to show: 2 to 8 when blanks are ignored, and 0 and 2 to 7
    // when they are not, position 1 being skipped in both cases.
    const int limit = m_bIgnoreBlank ? 9 : 8;
    m_aHidden.assign(static_cast<size_t>(n), FALSE);
    for (int p = 0; p < n; ++p) {
        const int category = CategoryAt(p);
        if (category < 0)
            continue;
        const bool beyondLimit = n > kMaxSlices && p >= limit;
        // A zero share is hidden however few categories there are, so it gets neither a slice nor
        // a legend row.
        m_aHidden[static_cast<size_t>(category)] = beyondLimit || GetShare(category) == 0.0f ? TRUE : FALSE;
    }
}

BOOL CPie::DrawTitle(CRect rect, CDC *pDC)
{
    QString title = GetTitle();
    if (!m_bSingleYear)
        title = QStringLiteral("%1, %2").arg(title).arg(m_nDataYear);
    CReport::DrawTitle(rect, pDC, title);
    return TRUE;
}

BOOL CPie::Draw(CDC *pDC, CRect rect)
{
    if (!pDC)
        return FALSE;
    if (!m_bComputed) {
        // Computing can take a while, so a waiting message is painted first and wiped afterwards.
        try {
            CDCStateGuard saved(pDC);
            CFont font;
            font.CreatePointFont(100, QStringLiteral("Verdana"), pDC);
            CPen pen(PS_SOLID, 2, kBlack);
            CBrush white(kWhite);
            pDC->SelectObject(&font);
            pDC->SelectObject(&pen);
            pDC->SelectObject(&white);
            CRect textRect = rect;
            pDC->DrawText(QStringLiteral("Please wait - generating pie chart ..."), &textRect,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            Compute();
            pDC->FillRect(rect, &white);
        } catch (const CException &e) {
            CJOVApp::LogException(&e, kSource, __LINE__);
            return FALSE;
        }
    }

    // Must run before DrawSlices and DrawLegend, which treat a category without a flag as hidden.
    UpdateHiddenFlags();
    pDC->FillSolidRect(rect, kWhite);
    const CRect r = FitChartFrame(rect, pDC->IsPrinting());
    const int W = r.Width();
    const int H = r.Height();
    // The frame is cut into thirteenths of its height. For 1200 by 1300, the title takes 0 to 100,
    // the subtitle 100 to 200, and the pie and legend start at 200. The pie ends at x 600 and the
    // legend starts at 700.
    CRect pieArea = r;
    pieArea.top += H * 2 / 13;
    pieArea.right -= W / 2;
    CRect subtitle = r;
    subtitle.top += H / 13;
    subtitle.bottom -= H * 11 / 13;
    CRect legend = r;
    legend.left += W * 7 / 12;
    legend.top += H * 2 / 13;
    CRect title = r;
    title.bottom -= H * 12 / 13;

    // The steps run in this order, and the first one that fails keeps the later ones from being
    // drawn.
    return DrawSlices(pieArea, pDC) && DrawLegend(legend, pDC) && DrawTitle(title, pDC) && DrawSubtitle(subtitle, pDC)
               ? TRUE
               : FALSE;
}

BOOL CPie::DrawSlices(CRect rect, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    const int a = rect.Width() / 10;
    CRect r = rect;
    r.DeflateRect(a, a, a, a);
    // The circle takes the smaller side left after the margins. An area of 600 by 1100 loses 60 on
    // each side, leaving 480 by 980, so d is 480 and R is 240. An area with no room left counts as
    // success, so the legend is still drawn.
    const int d = std::min(r.Width(), r.Height());
    if (d <= 0)
        return TRUE;
    const CPoint centre = r.CenterPoint();
    // The far edges are the near edges plus d, not the centre plus d / 2, so an odd d keeps its
    // full size.
    const CRect square(centre.x - d / 2, centre.y - d / 2, centre.x - d / 2 + d, centre.y - d / 2 + d);
    const int R = d / 2;
    pDC->SelectStockObject(BLACK_PEN);

    const auto drawSlice = [&](COLORREF colour, float from, float share) {
        const CPoint start = GetSharePoint(from, R);
        const CPoint end = GetSharePoint(from + share, R);
        // Equal end points have two meanings: a slice too thin to span a pixel, or one that goes
        // all the way round. Since Pie draws a full ellipse for equal points, the thin slice must
        // be left out and only a share of nearly 1 is drawn that way.
        const bool partial = share != 0.0f && !(end == start);
        const bool full = share >= 0.9999f && end == start;
        if (!partial && !full)
            return false;
        CBrush brush(colour);
        CBrush *pOld = pDC->SelectObject(&brush);
        // GDI sweeps counterclockwise by default while the shares run clockwise, so the slice's
        // end is passed first. Swapping the points would fill the rest of the circle.
        pDC->Pie(square, centre + end, centre + start);
        if (pOld)
            pDC->SelectObject(pOld);
        return true;
    };

    try {
        const int n = GetCategoryCount();
        float acc = 0.0f;
        int drawn = 0;
        for (int p = 0; p < n; ++p) {
            const int k = CategoryAt(p);
            if (IsSkippedPosition(p) || k < 0 || IsHidden(k))
                continue;
            const float share = GetShare(k);
            if (drawSlice(GetSliceColor(k), acc, share))
                ++drawn;
            // Advances even when the slice was too thin to draw, so the following slices keep
            // their true angles.
            acc += share;
        }

        float remaining = 0.0f;
        for (int p = 0; p < n; ++p) {
            const int k = CategoryAt(p);
            if (!IsSkippedPosition(p) && k >= 0 && IsHidden(k))
                remaining += GetShare(k);
        }
        // The colour is that of the first position not drawn. With blanks ignored, seven slices
        // fill positions 2 to 8 and this gives 9; with blanks kept they fill 0 and 2 to 7 and it
        // gives 8.
        const int colourPosition = drawn + (m_bIgnoreBlank ? 2 : 1);
        const int colourCategory = CategoryAt(colourPosition);
        if (remaining != 0.0f)
            drawSlice(GetSliceColor(colourCategory >= 0 ? colourCategory : colourPosition), acc, remaining);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CPie::DrawLegend(CRect rect, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    const int W = rect.Width();
    const int H = rect.Height();
    // g separates the columns and s sets the names off from the swatches. q is the square that
    // holds a swatch and also the height the font starts from.
    const int g = W / 20;
    const int s = W / 40;
    const int q = H / 27;
    const int n = GetCategoryCount();

    // Totals over the shown categories; the hidden ones make the "remaining" row.
    // Stored counts may add up past the int range.
    qint64 totalCount = 0;
    int hidden = 0;
    float hiddenShare = 0.0f;
    qint64 hiddenCount = 0;
    struct Row
    {
        QString name, percent, count;
        COLORREF colour;
        bool remaining;
    };
    std::vector<Row> rows;
    for (int p = 0; p < n; ++p) {
        const int k = CategoryAt(p);
        if (IsSkippedPosition(p) || k < 0)
            continue;
        totalCount += GetCount(k);
        if (!IsHidden(k)) {
            rows.push_back({GetCategoryName(k), FormatFloat(GetShare(k) * 100.0f, 2),
                            QStringLiteral("(%1)").arg(GetCount(k)), GetSliceColor(k), false});
        } else {
            ++hidden;
            hiddenShare += GetShare(k);
            hiddenCount += GetCount(k);
        }
    }
    // Hidden categories with no rows behind them make no "remaining" row.
    if (hidden > 0 && hiddenCount > 0) {
        // The remaining slice's colour: the category after the last listed one.
        const int colourPosition = static_cast<int>(rows.size()) + (m_bIgnoreBlank ? 2 : 1);
        const int colourCategory = CategoryAt(colourPosition);
        rows.push_back({QStringLiteral("remaining"), FormatFloat(hiddenShare * 100.0f, 2),
                        QStringLiteral("(%1)").arg(hiddenCount),
                        GetSliceColor(colourCategory >= 0 ? colourCategory : colourPosition), true});
    }
    const QString totalText = QStringLiteral("(%1)").arg(totalCount);
    // The shares of the rows drawn, which is 100 unless "Not Applicable" is in the base.
    const QString totalPercent = FormatFloat(GetShownShareTotal() * 100.0f, 2);

    QStringList names, percents, counts;
    for (const Row &row : rows) {
        names << row.name;
        percents << row.percent;
        counts << row.count;
    }
    // The minimum lengths leave room for the heading "Group" and for "100.00", even when the rows
    // are shorter.
    const int nameLen = std::max(GetLongestTextLength(names), 5);
    const int pctLen = std::max({GetLongestTextLength(percents), 1, 6});
    const int cntLen = std::max({GetLongestTextLength(counts), 1, static_cast<int>(totalText.size())});

    // The width per character is the free room over the longest texts and 1.3, then width and
    // height are held at 100 to 225. For W 600, H 540, a 12-letter name and no counts, it is 555 /
    // 18 / 1.3, so 23. That would need a height of 51 against a q of 20, so the width drops to 8
    // and the height stays 20.
    int charW = m_bShowCounts
                    ? static_cast<int>((W - (s + g + g)) / static_cast<double>(nameLen + cntLen + pctLen) / 1.3)
                    : static_cast<int>((W - (s + g)) / static_cast<double>(nameLen + pctLen) / 1.3);
    int charH = q;
    if (charW * 225 / 100 > charH)
        charW = charH * 100 / 225;
    else
        charH = charW * 225 / 100;
    // Long names would shrink the font past reading: the names are cut to the room instead.
    KeepLegendLegible(pDC, q, charW, charH);

    const QString face = QStringLiteral("Verdana");
    CFont regular, bold, italic;
    regular.CreateFont(charH, charW, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, face);
    bold.CreateFont(charH, charW, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
    italic.CreateFont(charH, charW, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, face);

    try {
        pDC->SelectObject(&regular);
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        const int h = tm.tmHeight;
        const int IL = tm.tmInternalLeading;
        const int aw = tm.tmAveCharWidth;

        // From here the columns are measured in the font as created, because the character widths
        // above were only an estimate.
        int nameW = std::max(GetMaxTextExtent(names, &regular, pDC).cx, pDC->GetTextExtent(QStringLiteral("Group")).cx);
        const int pctW =
            std::max({GetMaxTextExtent(percents, &regular, pDC).cx, pDC->GetTextExtent(QStringLiteral("%")).cx,
                      pDC->GetTextExtent(QStringLiteral("100.00")).cx});
        const int cntW = std::max({GetMaxTextExtent(counts, &regular, pDC).cx,
                                   pDC->GetTextExtent(QStringLiteral("#")).cx, pDC->GetTextExtent(totalText).cx});
        const int rowH = std::max(h, q) + IL;
        // What is left for names after the swatch, the gaps and the number columns. Longer names
        // are shortened, but the column never gets narrower than its heading.
        const int nameRoom = W - (q + s) - g - pctW - aw - (m_bShowCounts ? cntW + g : 0);
        if (nameW > nameRoom) {
            nameW = std::max(nameRoom, pDC->GetTextExtent(QStringLiteral("Group")).cx);
            for (Row &row : rows)
                row.name = ElideText(pDC, row.name, nameW);
        }

        // Header.
        pDC->SelectObject(&bold);
        int y = rect.top;
        int x = rect.left + q + s;
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        pDC->TextOut(x, y, QStringLiteral("Group"));
        x += nameW + g;
        // With right alignment the x given to TextOut is the right edge, so each number column
        // adds its width before drawing.
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        if (m_bShowCounts) {
            pDC->TextOut(x + cntW, y, QStringLiteral("#"));
            x += cntW + g;
        }
        pDC->TextOut(x + pctW, y, QStringLiteral("%"));
        x += pctW;
        y += rowH;
        pDC->SelectStockObject(BLACK_PEN);
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(x + aw, y);
        y += IL + 1;

        // One row per listed category, then the remaining one.
        for (const Row &row : rows) {
            // The swatch is centred on the row without its leading. With q 20, a text height of 20
            // and a leading of 3, the row is 23 high and the square runs from y to y + 20; an
            // inset of 3 leaves 14.
            CRect swatch(rect.left, y + (rowH - IL) / 2 - q / 2, rect.left + q, y + (rowH - IL) / 2 - q / 2 + q);
            swatch.DeflateRect(q / 6, q / 6, q / 6, q / 6);
            CBrush brush(row.colour);
            CBrush *pOld = pDC->SelectObject(&brush);
            pDC->Rectangle(swatch);
            if (pOld)
                pDC->SelectObject(pOld);

            const int ty = y + (rowH - IL - h) / 2;
            x = rect.left + q + s;
            pDC->SelectObject(row.remaining ? &italic : &regular);
            pDC->SetTextAlign(TA_LEFT | TA_TOP);
            pDC->TextOut(x, ty, row.name);
            pDC->SelectObject(&regular);
            x += nameW + g;
            pDC->SetTextAlign(TA_RIGHT | TA_TOP);
            if (m_bShowCounts) {
                pDC->TextOut(x + cntW, ty, row.count);
                x += cntW + g;
            }
            pDC->TextOut(x + pctW, ty, row.percent);
            y += rowH;
        }

        // Totals.
        x = rect.left + q + s + nameW + g;
        // The totals line spans only the number columns, with one average character to spare on
        // each side.
        pDC->MoveTo(x - aw, y);
        pDC->LineTo(m_bShowCounts ? x + cntW + g + pctW + aw : x + pctW + aw, y);
        y += IL + 1;
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        if (m_bShowCounts) {
            pDC->TextOut(x + cntW, y, totalText);
            x += cntW + g;
        }
        // With blanks kept and counts 10, 5, 30 and 60, this shows 95.24, as the 5 are in the base
        // but not in a row.
        pDC->TextOut(x + pctW, y, totalPercent);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CPie::DrawSubtitle(CRect rect, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    const CDatabaseDesc *pDictionary = GetDictionary();
    // As in the header, the name kept by Compute stands in when there is no dictionary.
    const QString variable = pDictionary ? pDictionary->GetColumnDesc(m_nColumn).GetColName() : m_strVariableName;
    const QString text = GetMainGroupName() + QStringLiteral(", ") + variable;
    CFont font;
    if (!font.CreateFont(rect.Height() / 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana")))
        return FALSE;
    pDC->SelectObject(&font);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(rect.CenterPoint().x, rect.top, text);
    return TRUE;
}
