// The scatter plot: stored form, the point queries of the main, comparison and both sets,
// drawing with its axes and legend, and the text version.

#include "app/charts/ScatterPlot.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/reports/ChartAxes.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/Numeric.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/TextFit.h"

#include <algorithm>

// Plots one variable of one year against a second variable of the same or another year, each point
// a pair of rows joined by student, and can set a comparison group against the main one. Compute
// checks that the groups have rows, takes the axis ranges from the column bounds and lets
// LoadPoints sort the joined rows into main only, comparison only and both. Draw computes first
// when needed, then lays out axes, frame, points, legend and title; SetPlotFrame has to fill
// m_frame before any of these can be placed. Values stay in stored integer units until they are
// formatted as text.
JOV_IMPLEMENT_SERIAL(CScatterPlot, CReport, 0)

namespace {

const QString kSource = QStringLiteral("ScatterPlot");
const QString kFace = QStringLiteral("Verdana");
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The count goes first, then x and y of each point; the reading loop in Serialize depends on
// exactly this layout.
void WritePoints(CArchive &ar, const std::vector<CPoint> &points)
{
    ar.WriteCount(static_cast<qsizetype>(points.size()));
    for (const CPoint &point : points)
        ar << point.x << point.y;
}

// The pen width of the markers: one pixel at 96 dots per inch, wider on finer devices.
int MarkerPenWidth(CDC *pDC)
{
    // The coarser direction decides, and the cast drops the fraction: 300 dots per inch give 3.125
    // and so 3 pixels, 144 give 1.5 and so 1.
    const int d = std::min(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
    return std::max(static_cast<int>(1.0 * (d > 96 ? d / 96.0 : 1.0)), 1);
}

} // namespace

CScatterPlot::CScatterPlot()
{
    // Set in this constructor because a virtual call made while the base is being constructed
    // would resolve to the base's own version.
    m_nClassDataVersion = GetClassDataVersion();
}

CScatterPlot::~CScatterPlot() = default;

// ---------------------------------------------------------------- stored form

void CScatterPlot::Serialize(CArchive &ar)
{
    CReport::Serialize(ar);
    // Values are matched by position alone, so both branches must name the same members in the
    // same order. The reserved members hold their place in the stream too: dropping one would
    // shift everything after it.
    if (ar.IsStoring()) {
        ar << m_nVariableX << m_nVariableY << m_rectRange.left << m_rectRange.top << m_rectRange.right
           << m_rectRange.bottom << m_nReserved << m_nYearX << m_nYearY << m_bComparison;
        m_reservedGroups.Serialize(ar);
        m_comparisonGroups.Serialize(ar);
        WritePoints(ar, m_aPointsFirst);
        return;
    }
    ar >> m_nVariableX >> m_nVariableY >> m_rectRange.left >> m_rectRange.top >> m_rectRange.right >>
        m_rectRange.bottom >> m_nReserved >> m_nYearX >> m_nYearY >> m_bComparison;
    m_reservedGroups.Serialize(ar);
    m_comparisonGroups.Serialize(ar);
    m_aPointsFirst.clear();
    // The count is read against kMaxStoredPoints before the vector is sized from it.
    const qsizetype n = ar.ReadCount(kMaxStoredPoints);
    m_aPointsFirst.resize(static_cast<size_t>(n));
    for (CPoint &point : m_aPointsFirst)
        ar >> point.x >> point.y;
    // The stream holds nothing for these two sets, so points left from before the load must go, or
    // they would be drawn among the loaded ones.
    m_aPointsSecond.clear();
    m_aPointsBoth.clear();
    // Only the first set is stored: a comparison plot shows its sets again once recomputed.
    if (m_bComparison)
        m_bComputed = FALSE;
}

// ---------------------------------------------------------------- report interface

void CScatterPlot::FillColumnDescs()
{
    // Without a dictionary the descriptions keep what they held before, so callers can run this at
    // any time and as often as they like.
    if (const CDatabaseDesc *pDictionary = GetDictionary()) {
        m_descX = pDictionary->GetColumnDesc(m_nVariableX);
        m_descY = pDictionary->GetColumnDesc(m_nVariableY);
    }
}

QString CScatterPlot::GetMainGroupName()
{
    // No current filter means no restriction, which BuildPointsQuery treats the same way by
    // flagging every row as a member; the fallback name has to agree with that.
    const CFilter *pGroup = m_globalGroups.GetCurrentFilter();
    return pGroup ? pGroup->GetName() : QStringLiteral("All students");
}

QString CScatterPlot::GetComparisonGroupName()
{
    const CFilter *pGroup = m_comparisonGroups.GetCurrentFilter();
    return pGroup ? pGroup->GetName() : QStringLiteral("All students");
}

void CScatterPlot::FillHeaderInfo()
{
    // The descriptions come first because the header takes its variable names from them.
    FillColumnDescs();
    m_headerInfo.m_aVariables = QStringList{m_descX.GetColName(), m_descY.GetColName()};
    m_headerInfo.m_strYear = QStringLiteral("Multiple Years");
    m_headerInfo.m_strQuestion = QStringLiteral("How do these two variables correlate with each other?");
    CReport::FillHeaderInfo();
}

std::unique_ptr<CReport> CScatterPlot::Duplicate()
{
    auto pCopy = std::make_unique<CScatterPlot>();
    CopyTo(pCopy.get());
    pCopy->m_reservedGroups.Copy(m_reservedGroups);
    pCopy->m_comparisonGroups.Copy(m_comparisonGroups);
    pCopy->m_nVariableX = m_nVariableX;
    pCopy->m_nVariableY = m_nVariableY;
    pCopy->m_nYearX = m_nYearX;
    pCopy->m_nYearY = m_nYearY;
    pCopy->m_bComparison = m_bComparison;
    return pCopy;
}

BOOL CScatterPlot::OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label)
{
    // Both lists are updated before the results are combined. Putting the calls straight into the
    // && would skip the comparison groups whenever the first call returned FALSE, leaving them
    // with the old category.
    const BOOL global = m_globalGroups.OnCategoryRecoded(column, oldValue, newValue, label);
    const BOOL comparison = m_comparisonGroups.OnCategoryRecoded(column, oldValue, newValue, label);
    return global && comparison ? TRUE : FALSE;
}

BOOL CScatterPlot::Edit()
{
    CJOVDoc *pDoc = GetDocument();
    // Yields the latest year when the preferences cover all years, otherwise the preferred year.
    // Without a document it yields 0, which is also the mark of a year not yet chosen, so the
    // default is tried again at the next edit.
    const auto defaultYear = [pDoc] {
        if (!pDoc)
            return 0;
        return pDoc->m_preferences.m_bAllYears ? pDoc->GetMaxYear() : pDoc->m_preferences.m_nYear;
    };
    if (m_nYearX == 0)
        m_nYearX = defaultYear();
    if (m_nYearY == 0)
        m_nYearY = defaultYear();
    m_bSingleYear = FALSE;
    if (!CReport::Edit())
        return FALSE;
    // Reached only when the base edit succeeds. The default years filled in above stay even when
    // it does not.
    StampDate();
    return TRUE;
}

QString CScatterPlot::GetGroupsOfInterest()
{
    return GetGroupNames(&m_globalGroups);
}

BOOL CScatterPlot::UsesVariable(int column)
{
    if (column == m_nVariableX || column == m_nVariableY)
        return TRUE;
    // The comparison group counts even while m_bComparison is off, since the filter is still kept,
    // stored and copied with the report.
    const CFilter *pComparison = m_comparisonGroups.GetCurrentFilter();
    if (pComparison && pComparison->UsesColumn(column))
        return TRUE;
    const CFilter *pMain = m_globalGroups.GetCurrentFilter();
    return pMain && pMain->UsesColumn(column) ? TRUE : FALSE;
}

// ---------------------------------------------------------------- queries

QString CScatterPlot::BuildBaseQuery()
{
    // The plain pairing, without group flags: the view itself stands as SJ1.
    return BuildPairQuery(QString(), QStringLiteral("StudentJoinQuery SJ1"));
}

// Joins the student view to itself by student, SJ1 supplying the X year and SJ2 the Y year. The
// caller's firstSource must define the alias SJ1 and expose the student, the year and both
// variables. extraColumns is appended after the six fixed columns and must start with its own
// comma.
QString CScatterPlot::BuildPairQuery(const QString &extraColumns, const QString &firstSource)
{
    FillColumnDescs();
    const QString x = m_descX.GetOriginalName();
    const QString y = m_descY.GetOriginalName();
    // The order of the columns is a contract: LoadPoints reads Score1 at position 2 and Score2 at
    // position 5, with any extra columns from 6 on.
    QString q = QStringLiteral("SELECT SJ1.[Student ID] as SID1, SJ1.[Year] as Year1, SJ1.[") + x +
                QStringLiteral("] as Score1, SJ2.[Student ID] as SID2, SJ2.[Year] as Year2, SJ2.[") + y +
                QStringLiteral("] as Score2") + extraColumns + QStringLiteral(" FROM ") + firstSource +
                QStringLiteral(" INNER JOIN StudentJoinQuery SJ2 ON SJ1.[Student ID] = SJ2.[Student ID]") +
                QStringLiteral(" WHERE SJ1.[Year] = ") + QString::number(m_nYearX) +
                QStringLiteral(" AND SJ2.[Year] = ") + QString::number(m_nYearY);
    // The bounds go into the text in stored units, the same integers the axis range is built from
    // in Compute.
    const auto between = [](const QString &alias, const CColumnDesc &desc) {
        return QStringLiteral(" AND  %1.[%2] BETWEEN %3 AND %4 ")
            .arg(alias, desc.GetOriginalName())
            .arg(desc.GetLowerBound())
            .arg(desc.GetUpperBound());
    };
    // Both variables are tested in both years, not just the plotted one on each side. A student
    // whose Y value is out of bounds in the X year therefore gives no point, even if the two
    // plotted scores are fine.
    q += between(QStringLiteral("SJ1"), m_descX) + between(QStringLiteral("SJ2"), m_descX) +
         between(QStringLiteral("SJ1"), m_descY) + between(QStringLiteral("SJ2"), m_descY);
    return q;
}

// Instead of running one query per set, reads all pairs once with two 0/1 columns for group
// membership, so that LoadPoints can tell main, comparison and both apart row by row.
QString CScatterPlot::BuildPointsQuery()
{
    FillColumnDescs();
    // Which groups a student is in is read from the student's row of the X year, which is the
    // first side of the pair: its rows carry a flag per group, the group's own text applied
    // to the joined data as it stands (no name of it needs rewriting).
    const auto flag = [this](const CFilter *pGroup, const char *name) {
        // A missing group or an empty condition gives the constant 1, so everyone belongs.
        // Otherwise the CASE turns the condition into 1 or 0, and a condition that is unknown
        // because of a null falls to the ELSE and counts as 0.
        const QString where = pGroup ? pGroup->GetWhereClause(GetDictionary()).trimmed() : QString();
        return where.isEmpty()
                   ? QStringLiteral("1 AS %1").arg(QLatin1String(name))
                   : QStringLiteral("CASE WHEN (%1) THEN 1 ELSE 0 END AS %2").arg(where, QLatin1String(name));
    };
    // SJ1 is a derived table here, so it has to pass on every column the outer query names, which
    // includes the Y variable because its bounds are tested on SJ1 as well.
    QStringList fields{QStringLiteral("[Student ID]"), QStringLiteral("[Year]")};
    // When X and Y are the same variable, the second pass finds it already listed; a derived table
    // may not carry the same column name twice.
    for (const QString &field : {m_descX.GetOriginalName(), m_descY.GetOriginalName()})
        if (!fields.contains(QStringLiteral("[%1]").arg(field)))
            fields << QStringLiteral("[%1]").arg(field);
    // With the comparison off this is null and InComparison becomes 1 for everyone, which does no
    // harm because LoadPoints then ignores that flag.
    const CFilter *pComparison = m_bComparison ? m_comparisonGroups.GetCurrentFilter() : nullptr;
    const QString first = QStringLiteral("(SELECT %1, %2, %3 FROM [StudentJoinQuery] WHERE [Year] = %4) SJ1")
                              .arg(fields.join(QStringLiteral(", ")), flag(m_globalGroups.GetCurrentFilter(), "InMain"),
                                   flag(pComparison, "InComparison"))
                              .arg(m_nYearX);
    return BuildPairQuery(QStringLiteral(", SJ1.InMain as InMain, SJ1.InComparison as InComparison"), first);
}

// Refills the three point sets and returns false when there is no database or reading fails.
// Points read before a failure stay in the vectors, so the caller has to mark the plot as not
// computed.
bool CScatterPlot::LoadPoints()
{
    m_aPointsFirst.clear();
    m_aPointsSecond.clear();
    m_aPointsBoth.clear();
    if (!m_pDoc || !m_pDoc->GetDatabase())
        return false;
    const QString sql = BuildPointsQuery();
    CDaoRecordset rs(m_pDoc->GetDatabase());
    // Each pair is read once, in order, its four fields by position.
    rs.SetForwardReading({});
    CReportProgress *pProgress = GetProgress();
    if (pProgress)
        pProgress->BeginStep(1, QString());
    bool ok = true;
    try {
        rs.Open(dbOpenSnapshot, sql, dbReadOnly);
        // Positions in the select list of BuildPairQuery, counted from 0; the last two are the
        // extra columns BuildPointsQuery adds. Any change to either list must be repeated here.
        const int score1 = 2, score2 = 5, inMain = 6, inComparison = 7;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // The scores start at -1 so that one which is never filled in is dropped by the check
            // below, while the flags start at 0, meaning no member.
            long x = -1, y = -1, main = 0, comparison = 0;
            rs.GetFieldInteger(score1, &x);
            rs.GetFieldInteger(score2, &y);
            rs.GetFieldInteger(inMain, &main);
            rs.GetFieldInteger(inComparison, &comparison);
            // A pair of neither group is no point.
            if (x < 0 || y < 0)
                continue;
            // The three sets are disjoint in a comparison: flags 1 and 1 go to both, 1 and 0 to
            // the first, 0 and 1 to the second, and 0 and 0 nowhere. Without one, the main flag
            // alone decides.
            if (!m_bComparison) {
                if (main == 1)
                    m_aPointsFirst.emplace_back(x, y);
            } else if (main == 1 && comparison == 1)
                m_aPointsBoth.emplace_back(x, y);
            else if (main == 1)
                m_aPointsFirst.emplace_back(x, y);
            else if (comparison == 1)
                m_aPointsSecond.emplace_back(x, y);
        }
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        ok = false;
    }
    // Closing has its own try block, so that an error here neither escapes nor changes the result
    // of the reading.
    try {
        if (rs.IsOpen())
            rs.Close();
    } catch (const CException &) {
    }
    // The step is advanced after a failure too, so the step begun above is completed either way.
    if (pProgress)
        pProgress->Advance(QString(), 1);
    return ok;
}

BOOL CScatterPlot::Compute()
{
    // Having no data ends the call before BeginCompute, hence without EndCompute, and is not
    // reported as a failure.
    if (!CheckDataAvailable())
        return TRUE;
    if (!BeginCompute()) {
        EndCompute();
        return FALSE;
    }
    CDatabaseDesc *pDictionary = GetDictionary();
    const CFilter *pMain = m_globalGroups.GetCurrentFilter();
    const CFilter *pComparison = m_comparisonGroups.GetCurrentFilter();
    // One check per group and year: two for a plain plot, four for a comparison. A group with rows
    // in only one of the years could form no pairs.
    std::vector<std::pair<const CFilter *, int>> checks = {{pMain, m_nYearX}, {pMain, m_nYearY}};
    if (m_bComparison) {
        checks.emplace_back(pComparison, m_nYearX);
        checks.emplace_back(pComparison, m_nYearY);
    }
    // Each group must have rows in each year.
    QStringList conditions;
    for (const auto &[pGroup, year] : checks)
        conditions << JoinConditions(
            {pGroup ? pGroup->GetWhereClause(pDictionary) : QString(), QStringLiteral("[Year] = %1").arg(year)});
    const std::vector<bool> found = FindRows(conditions);
    // One answer per condition is expected; any other number means the lookup itself failed, which
    // is told apart from a group that simply has no rows.
    if (found.size() != checks.size()) {
        ShowUserMessage(QStringLiteral("Problem processing this report."), kSource, __LINE__);
        EndCompute();
        return FALSE;
    }
    if (std::find(found.begin(), found.end(), false) != found.end()) {
        ShowNoValidDataError();
        EndCompute();
        return FALSE;
    }

    FillColumnDescs();
    // The CRect serves as a pair of ranges, not as pixels: left to right is X, top to bottom is Y,
    // with the lower bound in top. The query keeps to the same bounds, so the points found fit
    // these axes.
    m_rectRange =
        CRect(m_descX.GetLowerBound(), m_descY.GetLowerBound(), m_descX.GetUpperBound(), m_descY.GetUpperBound());
    if (!LoadPoints()) {
        ShowUserMessage(QStringLiteral("Problem processing this report."), kSource, __LINE__);
        // Makes the next Draw compute again instead of showing a partly filled set as finished.
        m_bComputed = FALSE;
        EndCompute();
        return FALSE;
    }
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    m_bComputed = TRUE;
    EndCompute();
    return TRUE;
}

// ---------------------------------------------------------------- texts

QString CScatterPlot::FormatValue(int value, int type)
{
    // Types other than CT_NUMBER are kept in hundredths: 375 becomes "3.75", whereas a Number of
    // 375 stays "375".
    return type == CT_NUMBER ? QString::number(value) : QString::asprintf("%1.2f", value / 100.0);
}

void CScatterPlot::BuildTextVersion()
{
    FillColumnDescs();
    QString text = QStringLiteral("Title: \t\t\t") + GetTitle();
    text += QStringLiteral("\r\n\r\n") + QStringLiteral("Legend: (%1 %2, %3 %4)")
                                             .arg(m_descX.GetColName())
                                             .arg(m_nYearX)
                                             .arg(m_descY.GetColName())
                                             .arg(m_nYearY);
    // Each axis is formatted by its own column type, so a Decimal X of 375 with a Number Y of 12
    // reads "(3.75, 12)".
    const auto list = [this](const QString &heading, const std::vector<CPoint> &points) {
        QString part = QStringLiteral("\r\n\r\n") + heading + QStringLiteral(":");
        for (const CPoint &point : points)
            part += QStringLiteral("\r\n(%1, %2)")
                        .arg(FormatValue(point.x, m_descX.GetType()), FormatValue(point.y, m_descY.GetType()));
        return part;
    };
    if (!m_aPointsFirst.empty())
        text += list(GetMainGroupName(), m_aPointsFirst);
    if (m_bComparison && !m_aPointsSecond.empty())
        text += list(GetComparisonGroupName(), m_aPointsSecond);
    if (m_bComparison && !m_aPointsBoth.empty())
        text += list(QStringLiteral("Both"), m_aPointsBoth);
    m_strTextVersion = text;
}

// Returns exactly three labels, minimum, middle and maximum; the axis methods fetch them by index
// 0 to 2.
QStringList CScatterPlot::AxisLabels(int minimum, int maximum, int type)
{
    // Widened before subtracting, so that bounds far apart do not overflow an int.
    const long long difference = static_cast<long long>(maximum) - minimum;
    if (type == CT_NUMBER) {
        // An odd distance has its middle between two integers and needs one decimal: 0 to 5 gives
        // 2.5, while 10 to 20 gives a plain 15.
        const QString middle = difference % 2 == 0 ? QString::number(difference / 2 + minimum)
                                                   : FormatFloat(static_cast<float>(difference / 2.0 + minimum), 1);
        return {QString::number(minimum), middle, QString::number(maximum)};
    }
    const float low = minimum / 100.0f;
    const float high = maximum / 100.0f;
    // The sign is put in front by hand, so FormatFloat only gets the magnitude.
    const auto format = [](float value) {
        return value < 0 ? QStringLiteral("-") + FormatFloat(-value, 2) : FormatFloat(value, 2);
    };
    return {format(low), format((high - low) / 2 + low), format(high)};
}

// ---------------------------------------------------------------- drawing

BOOL CScatterPlot::DrawTitle(CRect rect, CDC *pDC)
{
    return CReport::DrawTitle(rect, pDC, GetName());
}

BOOL CScatterPlot::Draw(CDC *pDC, CRect rect)
{
    if (!pDC)
        return FALSE;
    // Computing on demand is also what brings a loaded comparison plot back, since Serialize
    // leaves it marked as not computed.
    if (!m_bComputed) {
        {
            CDCStateGuard saved(pDC);
            CRect textRect = rect;
            pDC->DrawText(QStringLiteral("Please wait - generating scatterplot ..."), &textRect,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        Compute();
        // Wipes the waiting text before the chart is laid out.
        pDC->FillSolidRect(rect, kWhite);
    }
    FillColumnDescs();
    const CRect page = FitChartFrame(rect, pDC->IsPrinting());
    pDC->FillSolidRect(rect, kWhite);
    CRect title = page;
    // The page is divided into 26 parts: the title gets the top two, one stays empty and the plot
    // takes the rest. With a height of 520 the title ends at 40 and the plot starts at 60.
    title.bottom -= page.Height() * 24 / 26;
    CRect region = page;
    region.top += page.Height() * 3 / 26;
    if (!DrawPlot(region, pDC))
        return FALSE;
    return DrawTitle(title, pDC);
}

void CScatterPlot::SetPlotFrame(CRect square)
{
    m_frame.m_nMinX = m_rectRange.left;
    m_frame.m_nMaxX = m_rectRange.right;
    m_frame.m_nMinY = m_rectRange.top;
    m_frame.m_nMaxY = m_rectRange.bottom;
    m_frame.m_rectPlot = square;
    // Even sides put the centre on a whole pixel, so the middle lines of DrawFrame split the plot
    // into equal halves. A width of 301 becomes 300; left and bottom stay put, keeping the origin
    // of the axes in place.
    if (square.Width() % 2)
        m_frame.m_rectPlot.right -= 1;
    if (square.Height() % 2)
        m_frame.m_rectPlot.top += 1;
}

// Maps a stored value pair to pixels by linear scaling, using the range and rectangle SetPlotFrame
// has set. The arithmetic is done in long long because value times pixel width can exceed 32 bits,
// and multiplying before dividing keeps the precision.
CPoint CScatterPlot::PlacePoint(const CPoint &value) const
{
    const CRect &p = m_frame.m_rectPlot;
    // A range of one value puts every point in the middle of its axis.
    const long long dx = static_cast<long long>(m_frame.m_nMaxX) - m_frame.m_nMinX;
    const long long dy = static_cast<long long>(m_frame.m_nMaxY) - m_frame.m_nMinY;
    const long long x = dx != 0 ? p.left + (value.x - static_cast<long long>(m_frame.m_nMinX)) * p.Width() / dx
                                : p.left + p.Width() / 2;
    // Pixel rows grow downwards, so the offset is taken from the last row of the plot. With bottom
    // 300, height 200 and a range of 0 to 400, a value of 100 lands on 299 - 50 = 249.
    const long long y = dy != 0 ? p.bottom - 1 - (value.y - static_cast<long long>(m_frame.m_nMinY)) * p.Height() / dy
                                : p.bottom - 1 - p.Height() / 2;
    return CPoint(ClampToPixels(static_cast<double>(x)), ClampToPixels(static_cast<double>(y)));
}

void CScatterPlot::DrawSquare(int x, int y, int size, CDC *pDC)
{
    // The square is drawn a little smaller than the nominal marker size and centred on the point:
    // size 12 gives a side of 10 starting 5 pixels before it.
    const int side = size * 5 / 6;
    const int left = x - size * 5 / 12;
    const int top = y - size * 5 / 12;
    pDC->Rectangle(left, top, left + side, top + side);
}

void CScatterPlot::DrawCircle(int x, int y, int size, CDC *pDC)
{
    // The far corner is computed from the near one plus size, so an odd size keeps its full
    // extent: size 7 runs from x - 3 to x + 4.
    pDC->Ellipse(x - size / 2, y - size / 2, x - size / 2 + size, y - size / 2 + size);
}

void CScatterPlot::DrawCross(int x, int y, int size, CDC *pDC)
{
    // LineTo leaves out its end pixel, so with size 8 the horizontal arm covers x - 4 to x + 3.
    pDC->MoveTo(x - size / 2, y);
    pDC->LineTo(x + size / 2, y);
    pDC->MoveTo(x, y - size / 2);
    pDC->LineTo(x, y + size / 2);
}

// Lays out the largest centred square that fits, gives the space around it to the axes and the
// legend, and draws the points on top. A legend that fails makes the whole call fail, and Draw
// then skips the title.
BOOL CScatterPlot::DrawPlot(CRect region, CDC *pDC)
{
    CRect s = region;
    // A tenth of the height is held back for the X axis. A region of 800 by 600 leaves 800 by 540,
    // from which a square of 540 is cut, 130 pixels in from the left.
    s.bottom -= region.Height() / 10;
    if (s.Width() > s.Height()) {
        const int cut = s.Width() - s.Height();
        s.left += cut / 2;
        s.right = s.left + s.Height();
    } else {
        const int cut = s.Height() - s.Width();
        s.top += cut / 2;
        s.bottom = s.top + s.Width();
    }
    SetPlotFrame(s);
    const CRect &p = m_frame.m_rectPlot;
    const CRect below(p.left, p.bottom, p.right, region.bottom);
    const CRect left(region.left, p.top, p.left, p.bottom);
    const CRect right(s.right, p.top, region.right, p.bottom);
    DrawXAxis(m_frame, below, pDC);
    DrawYAxis(m_frame, left, pDC);
    // The frame must precede the markers because Rectangle fills its interior and would paint over
    // them.
    DrawFrame(m_frame, pDC);

    // Markers scale with the plot, a height of 480 giving size 8; the legend gets the same size so
    // that its samples match.
    const int size = p.Height() / 60;
    try {
        CDCStateGuard saved(pDC);
        // Squares have no outline, only the black fill, and come first, so the circles and crosses
        // lie above them where points coincide.
        pDC->SelectStockObject(BLACK_BRUSH);
        pDC->SelectStockObject(NULL_PEN);
        for (const CPoint &point : m_aPointsBoth) {
            const CPoint at = PlacePoint(point);
            DrawSquare(at.x, at.y, size, pDC);
        }
        CPen blue(PS_SOLID, MarkerPenWidth(pDC), kBlue);
        // The white fill makes each circle hide what was drawn beneath it, including an earlier
        // circle it overlaps.
        pDC->SelectStockObject(WHITE_BRUSH);
        pDC->SelectObject(&blue);
        for (const CPoint &point : m_aPointsFirst) {
            const CPoint at = PlacePoint(point);
            DrawCircle(at.x, at.y, size, pDC);
        }
        CPen red(PS_SOLID, MarkerPenWidth(pDC), kRed);
        pDC->SelectObject(&red);
        for (const CPoint &point : m_aPointsSecond) {
            const CPoint at = PlacePoint(point);
            DrawCross(at.x, at.y, size, pDC);
        }
        // Takes the red pen out of the device context before it is destroyed at the end of the
        // block; a GDI pen must not be deleted while it is selected.
        pDC->SelectStockObject(BLACK_PEN);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    return DrawLegend(right, size, pDC);
}

BOOL CScatterPlot::DrawFrame(const ScatterPlotFrame &frame, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    try {
        const CRect &p = frame.m_rectPlot;
        CPen pen(PS_SOLID, 1, kBlack);
        pDC->SelectObject(&pen);
        pDC->Rectangle(p);
        const CPoint centre = p.CenterPoint();
        pDC->MoveTo(p.left, centre.y);
        // Drawn to the last column inside the rectangle, whose right and bottom edges are
        // exclusive.
        pDC->LineTo(p.right - 1, centre.y);
        pDC->MoveTo(centre.x, p.top);
        pDC->LineTo(centre.x, p.bottom - 1);
        pDC->SelectStockObject(BLACK_BRUSH);
        pDC->SelectStockObject(NULL_PEN);
        // The axis bars are 3 pixels thick at 96 dots per inch and keep that physical size
        // elsewhere, for example 9 pixels at 300.
        const int tx = pDC->GetDeviceCaps(LOGPIXELSX) * 3 / 96;
        const int ty = pDC->GetDeviceCaps(LOGPIXELSY) * 3 / 96;
        // Subtracting the half from the whole keeps an odd thickness exact: 3 splits into 1 pixel
        // left of the edge and 2 from it on. The extra length at the bottom fills the corner where
        // the two bars meet.
        pDC->FillSolidRect(CRect(p.left - tx / 2, p.top, p.left + tx - tx / 2, p.bottom + ty / 2), kBlack);
        pDC->FillSolidRect(CRect(p.left, p.bottom - 1 - ty / 2, p.right, p.bottom - 1 + ty - ty / 2), kBlack);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CScatterPlot::DrawXAxis(const ScatterPlotFrame &frame, CRect band, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    pDC->SetBkMode(TRANSPARENT);
    CFont font;
    if (font.CreateFont(band.Height() / 3, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, kFace)) {
        pDC->SelectObject(&font);
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        const QStringList labels = AxisLabels(frame.m_nMinX, frame.m_nMaxX, m_descX.GetType());
        const int y = band.top + tm.tmHeight / 2;
        // The outer labels are aligned inwards, the first starting at the left edge and the last
        // ending at the right one, so neither sticks out of the plot's width.
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        pDC->TextOut(band.left, y, labels.at(0));
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        pDC->TextOut(band.CenterPoint().x, y, labels.at(1));
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->TextOut(band.right - 1, y, labels.at(2));
    }
    CFont bold;
    if (bold.CreateFont(band.Height() / 3, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, kFace)) {
        pDC->SelectObject(&bold);
        pDC->SetTextAlign(TA_CENTER | TA_BOTTOM);
        pDC->TextOut(band.CenterPoint().x, band.bottom,
                     QStringLiteral("%1, %2").arg(m_descX.GetColName()).arg(m_nYearX));
    }
    return TRUE;
}

BOOL CScatterPlot::DrawYAxis(const ScatterPlotFrame &frame, CRect band, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    pDC->SetBkMode(TRANSPARENT);
    const CRect &p = frame.m_rectPlot;
    int h = 0;
    // Stays 0 if the label font cannot be created, which simply lets the axis title move closer to
    // the plot.
    int widest = 0;
    CFont font;
    if (font.CreateFont(band.Height() / 28, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, kFace)) {
        pDC->SelectObject(&font);
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        h = tm.tmHeight;
        const QStringList labels = AxisLabels(frame.m_nMinY, frame.m_nMaxY, m_descY.GetType());
        for (const QString &label : labels)
            widest = std::max(widest, static_cast<int>(pDC->GetTextExtent(label).cx));
        const int x = band.right - 1 - h / 2;
        pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        pDC->TextOut(x, p.bottom - 1, labels.at(0));
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        // TA_TOP places the upper edge of the text, so half the line height is subtracted to
        // centre the label on the middle line.
        pDC->TextOut(x, p.CenterPoint().y - h / 2, labels.at(1));
        pDC->TextOut(x, p.top, labels.at(2));
    }
    CFont bold;
    // Angles are in tenths of a degree, so 900 turns the title by 90 degrees to read upwards.
    if (bold.CreateFont(band.Height() / 28, 0, 900, 900, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, kFace)) {
        pDC->SelectObject(&bold);
        pDC->SetTextAlign(TA_CENTER | TA_BOTTOM);
        // For the turned text the bottom edge faces right. Starting beyond the widest label plus a
        // gap therefore keeps the title clear of the numbers, however long they are.
        pDC->TextOut(band.right - widest - h / 2 - band.Width() / 25, band.CenterPoint().y,
                     QStringLiteral("%1, %2").arg(m_descY.GetColName()).arg(m_nYearY));
    }
    return TRUE;
}

BOOL CScatterPlot::DrawLegend(CRect band, int markerSize, CDC *pDC)
{
    // The gap is taken from the full band width, before the margins of a tenth on each side are
    // cut off.
    const int g = band.Width() / 20;
    int y = band.top;
    band.DeflateRect(band.Width() / 10, 0, band.Width() / 10, 0);
    CFont font;
    if (!font.CreateFont(band.Height() / 20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, kFace)) {
        CJOVApp::LogError(QStringLiteral("Cannot create font"), kSource, __LINE__);
        return FALSE;
    }
    CDCStateGuard saved(pDC);
    try {
        pDC->SelectObject(&font);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        const int lineHeight = tm.tmHeight + tm.tmInternalLeading;
        const int penWidth = std::max(pDC->GetDeviceCaps(LOGPIXELSY) / 96, 1);
        const int cx = band.left + markerSize / 2;
        CPen blue(PS_SOLID, penWidth, kBlue);
        CPen red(PS_SOLID, penWidth, kRed);
        enum class Marker { kSquare, kCircle, kCross };
        // Draws one marker with its label and moves y down a line. As y is captured by reference,
        // the order of the calls below is the order of the entries.
        const auto entry = [&](const QString &label, Marker marker) {
            // A guard per entry keeps the pen and brush of one marker from carrying over into the
            // next.
            CDCStateGuard entrySaved(pDC);
            // Centres the marker on the text line, which hangs down from y.
            const int cy = y + tm.tmHeight / 2;
            switch (marker) {
            case Marker::kSquare:
                pDC->SelectStockObject(BLACK_BRUSH);
                pDC->SelectStockObject(NULL_PEN);
                DrawSquare(cx, cy, markerSize, pDC);
                break;
            case Marker::kCircle:
                pDC->SelectStockObject(WHITE_BRUSH);
                pDC->SelectObject(&blue);
                DrawCircle(cx, cy, markerSize, pDC);
                break;
            case Marker::kCross:
                pDC->SelectObject(&red);
                DrawCross(cx, cy, markerSize, pDC);
                break;
            }
            const int x = band.left + markerSize + g;
            FitTextOut(pDC, x, band.right, y, label);
            y += lineHeight;
        };
        // A plain plot has just the main group's circle; the other two entries appear only when
        // their sets can hold points.
        if (m_bComparison)
            entry(QStringLiteral("Both"), Marker::kSquare);
        entry(GetMainGroupName(), Marker::kCircle);
        if (m_bComparison)
            entry(GetComparisonGroupName(), Marker::kCross);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}
