// The gauge report: the share of a main group that is also in a sub group, its stored
// fields, text version and dial drawing.

#include "app/reports/Gauge.h"

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/groups/StatisticPlanner.h"
#include "app/reports/ChartAxes.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"

#include <algorithm>
#include <climits>
#include <cmath>

JOV_IMPLEMENT_SERIAL(CGauge, CReport, 0)

namespace {

const QString kSource = QStringLiteral("Gauge");
constexpr double kPi = 3.141592653589793;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The upper half of rect's ellipse.
void HalfDisc(CDC *pDC, const CRect &rect)
{
    // The sector runs from the right end of the centre line over the top to the left end. Callers
    // that hold only an upper half must double its height first, or the disc comes out squashed.
    const int cy = rect.CenterPoint().y;
    pDC->Pie(rect, CPoint(rect.right - 1, cy), CPoint(rect.left, cy));
}

// rect trimmed, centred, to the proportion w:h.
void FitCentred(CRect &rect, int w, int h)
{
    // Cross-multiplying compares the two proportions without a division. For 792 by 540 and 11:5,
    // 3960 is less than 5940, so the height is cut to 792 * 5 / 11 = 360, with 90 taken off at the
    // top and at the bottom.
    if (rect.Width() * h < rect.Height() * w) {
        const int diff = rect.Height() - rect.Width() * h / w;
        rect.DeflateRect(0, diff / 2, 0, diff / 2);
    } else {
        const int diff = rect.Width() - rect.Height() * w / h;
        rect.DeflateRect(diff / 2, 0, diff / 2, 0);
    }
}

} // namespace

CGauge::CGauge()
{
    m_nStoredVersion = GetClassDataVersion();
}

CGauge::~CGauge() = default;

// ---------------------------------------------------------------- stored record

void CGauge::Serialize(CArchive &ar)
{
    CReport::Serialize(ar);
    if (ar.IsStoring()) {
        // The order of these fields is the stored format; the loading branch has to read them in
        // exactly the same order.
        ar << m_strGaugeCaption << m_strRedlineLabel << m_nGroupIndexA << m_nGroupIndexB << m_fRatio << m_fRedline
           << m_bUseLabel << m_nGaugeYear << m_strQuestion;
    } else {
        ar >> m_strGaugeCaption >> m_strRedlineLabel >> m_nGroupIndexA >> m_nGroupIndexB >> m_fRatio >> m_fRedline >>
            m_bUseLabel >> m_nGaugeYear >> m_strQuestion;
        // Names and counts are not part of the record, unlike the ratio, so a loaded gauge starts
        // without them until Compute has counted again.
        m_strMainGroupName.clear();
        m_strSubGroupName.clear();
        m_nMainCount = 0;
        m_nBothCount = 0;
    }
}

// ---------------------------------------------------------------- report interface

void CGauge::FillHeaderInfo()
{
    m_headerInfo.m_aVariables = QStringList{QStringLiteral("N.A.")};
    m_headerInfo.m_strYear = QString::number(m_nGaugeYear);
    m_headerInfo.m_strQuestion = QStringLiteral("What portion of one group is in another?");
    CReport::FillHeaderInfo();
}

QString CGauge::GetGaugeTitle() const
{
    // Both the text version and the drawn title come through here, so they agree on when the year
    // is appended.
    const QString title = GetTitle();
    return m_bSingleYear ? title : QStringLiteral("%1, %2").arg(title).arg(m_nGaugeYear);
}

QString CGauge::CurrentGroupName(CFilterList &groups) const
{
    const CFilter *pGroup = groups.GetCurrentFilter();
    return pGroup ? pGroup->GetName() : QString();
}

void CGauge::BuildTextVersion()
{
    const QString main = CurrentGroupName(m_globalGroups);
    const QString sub = CurrentGroupName(m_groupsOfInterest);
    QString text = QStringLiteral("Title:\t\t\t") + GetGaugeTitle();
    text += QStringLiteral("\r\nMain Group:\t\t") + main;
    text += QStringLiteral("\r\nSubGroup:\t\t") + sub;
    text += QStringLiteral("\r\n\r\n What Percent of ") + main + QStringLiteral(" are ") + sub;
    text += QStringLiteral("\r\n\r\nCount:\t\t\t");
    text += QStringLiteral("\r\n    ") + main + QStringLiteral(" = ") + QString::number(m_nMainCount);
    // This is the number of rows in both groups, not the size of the whole sub group, although it
    // stands beside the sub group's name.
    text += QStringLiteral("\r\n    ") + sub + QStringLiteral(" = ") + QString::number(m_nBothCount);
    // The ratio and the redline are held as fractions and turned into percent only for display:
    // 0.25 is shown as 25 percent.
    text += QStringLiteral("\r\n    Ratio = ") + FormatFloat(m_fRatio * 100.0f, 2) + QStringLiteral("%");
    text += QStringLiteral("\r\n    RedLine Percent = ") + FormatFloat(m_fRedline * 100.0f, 0) + QStringLiteral("%");
    if (m_bUseLabel)
        text += QStringLiteral("\r\n   Label = ") + m_strRedlineLabel;
    else
        text += QStringLiteral("\r\n    Label  : Not Specified ");
    m_strTextVersion = text;
}

std::unique_ptr<CReport> CGauge::Duplicate()
{
    auto pCopy = std::make_unique<CGauge>();
    CopyTo(pCopy.get());
    // The gauge's fields are assigned one by one after CopyTo, so a field added to the class needs
    // its own line here to reach the copy.
    pCopy->m_nGaugeYear = m_nGaugeYear;
    pCopy->m_bUseLabel = m_bUseLabel;
    pCopy->m_strGaugeCaption = m_strGaugeCaption;
    pCopy->m_strRedlineLabel = m_strRedlineLabel;
    pCopy->m_nGroupIndexA = m_nGroupIndexA;
    pCopy->m_nGroupIndexB = m_nGroupIndexB;
    pCopy->m_fRatio = m_fRatio;
    pCopy->m_fRedline = m_fRedline;
    return pCopy;
}

BOOL CGauge::UsesVariable(int column)
{
    // Accepts a null group, so that a list without a current filter simply counts as not using the
    // column.
    const auto uses = [column](const CFilter *pGroup) { return pGroup && pGroup->UsesColumn(column); };
    // An index of -1 stands for no group and must not be looked up.
    if (m_nGroupIndexA != -1 && uses(m_groupsOfInterest.GetFilter(m_nGroupIndexA)))
        return TRUE;
    if (m_nGroupIndexB != -1 && uses(m_groupsOfInterest.GetFilter(m_nGroupIndexB)))
        return TRUE;
    if (uses(m_groupsOfInterest.GetCurrentFilter()) || uses(m_globalGroups.GetCurrentFilter()))
        return TRUE;
    return FALSE;
}

BOOL CGauge::Compute()
{
    // TRUE here does not mean that anything was counted: the method leaves before touching a
    // figure, and Draw goes on with the values the gauge already holds, such as a stored ratio.
    if (!CheckDataAvailable())
        return TRUE;
    m_nYear = m_nGaugeYear;
    // Paired with EndCompute, which both returns below call; a new way out of this method has to
    // call it too.
    BeginCompute();

    CDatabaseDesc *pDictionary = GetDictionary();
    const CFilter *pMain = m_globalGroups.GetCurrentFilter();
    const CFilter *pSub = m_groupsOfInterest.GetCurrentFilter();
    const QString yearClause = QStringLiteral(" [Year] = %1 ").arg(m_nGaugeYear);
    // Without a selected group the condition is an empty string.
    const QString mainWhere = pMain ? pMain->GetWhereClause(pDictionary) : QString();
    const QString subWhere = pSub ? pSub->GetWhereClause(pDictionary) : QString();

    // Each condition in its own parentheses, so that a group's OR cannot swallow the year.
    int mainCount = 0;
    int bothCount = 0;
    // Without a document both counts stay 0, which ends in the no-data branch below.
    if (m_pDoc) {
        // Both counts at once over the main group's rows of the year.
        CStatisticPlanner planner(m_pDoc->GetDatabase());
        planner.SetScope(JoinConditions({yearClause, mainWhere}));
        CStatVariable students;
        students.field = QStringLiteral("Student ID");
        const int rows = planner.AddVariable(students);
        const int main = planner.AddCell({EStatistic::Count, rows});
        // Both cells count under the planner's scope, the year and the main group. This one adds
        // the sub group's condition, so it yields the overlap of the two groups.
        const int both = planner.AddCell({EStatistic::Count, rows, planner.AddGroup(subWhere)});
        if (planner.Compute()) {
            // The planner's count is 64 bits wide; it is capped before the cast so that a huge
            // count cannot wrap to a negative one.
            mainCount = static_cast<int>(std::min<qint64>(planner.GetResult(main).count, INT_MAX));
            bothCount = static_cast<int>(std::min<qint64>(planner.GetResult(both).count, INT_MAX));
        }
    }

    // A failed query answers -1 (no database): as little a base for a share as no student.
    if (mainCount <= 0) {
        // Leaves before the division and before m_bComputed is set, so the previous figures stay
        // as they were and Draw reports failure.
        ShowNoValidDataError();
        EndCompute();
        return FALSE;
    }

    m_nMainCount = mainCount;
    m_nBothCount = std::max(bothCount, 0);
    // mainCount is at least 1 here. For example, 30 of 120 gives 0.25.
    m_fRatio = static_cast<float>(static_cast<double>(m_nBothCount) / static_cast<double>(mainCount));
    // The names are kept together with the counts they belong to, and DrawCounts shows these
    // rather than asking the group lists again, so a later change of selection cannot relabel old
    // figures.
    m_strMainGroupName = pMain ? pMain->GetName() : QString();
    m_strSubGroupName = pSub ? pSub->GetName() : QString();
    m_dtLastComputed = COleDateTime::GetCurrentTime();
    m_bComputed = TRUE;
    EndCompute();
    return TRUE;
}

// ---------------------------------------------------------------- drawing

CPoint CGauge::PointOnArc(double angle, int radius, CPoint centre)
{
    // Angles are in degrees, 0 pointing right and growing counterclockwise. The sine is subtracted
    // because y grows downward: 90 degrees with radius 100 lies 100 units above the centre, 180
    // degrees 100 units to its left.
    const double radians = angle * kPi / 180.0;
    return CPoint(centre.x + static_cast<int>(std::cos(radians) * radius),
                  centre.y - static_cast<int>(std::sin(radians) * radius));
}

float CGauge::NeedlePercent(float ratio)
{
    // A ratio that is not finite puts the needle at 0, and one outside the range stops at the end
    // of the dial: 1.2 gives 100. The printed percentage in DrawCounts is not limited this way.
    return std::isfinite(ratio) ? std::clamp(ratio, 0.0f, 1.0f) * 100.0f : 0.0f;
}

BOOL CGauge::DrawTitle(CRect rect, CDC *pDC)
{
    return CReport::DrawTitle(rect, pDC, GetGaugeTitle());
}

BOOL CGauge::Draw(CDC *pDC, CRect rect)
{
    if (!pDC)
        return FALSE;
    // Counting happens only when there is no result yet; later drawings reuse the figures.
    if (!m_bComputed && !Compute())
        return FALSE;
    pDC->FillSolidRect(rect, kWhite);

    const CRect r = FitChartFrame(rect, pDC->IsPrinting());
    const int H = r.Height();
    // GetDialArea fits the frame itself, so it needs the original rect. Given r, it would take the
    // printer's bottom margin off a second time.
    const CRect dial = GetDialArea(rect, pDC->IsPrinting());
    CRect counts = r;
    // The frame is divided into 26ths of its height: title 2, dial 20, counts 4. With a height of
    // 520 the title takes 0 to 40, the dial 40 to 440 and the counts 440 to 520.
    counts.DeflateRect(0, H * 22 / 26, 0, 0);
    CRect title = r;
    title.DeflateRect(0, 0, 0, H * 24 / 26);

    // The chain stops at the first part that fails, so the parts after it are not drawn.
    if (DrawDial(dial, pDC) && DrawCounts(counts, pDC) && DrawTitle(title, pDC))
        return TRUE;
    CJOVApp::LogError(QStringLiteral("One of the Draw functions failed!"), kSource, __LINE__);
    return FALSE;
}

CRect CGauge::GetDialArea(CRect rect, BOOL printing)
{
    const CRect r = FitChartFrame(rect, printing);
    const int H = r.Height();
    CRect dial = r;
    dial.DeflateRect(0, H * 2 / 26, 0, H * 4 / 26);
    return dial;
}

CGauge::DialLayout CGauge::LayoutDial(CRect a)
{
    DialLayout layout;
    // The side margins are taken in two steps, the second from the already narrowed area. An area
    // of 1100 by 600 becomes 880 by 600 and then 792 by 540.
    a.DeflateRect(a.Width() / 10, 0, a.Width() / 10, 0);
    a.DeflateRect(a.Width() / 20, a.Height() / 20, a.Width() / 20, a.Height() / 20);
    layout.area = a;

    // The rim: the ellipse whose upper half is an 11:5 area.
    CRect rim = a;
    FitCentred(rim, 11, 5);
    // HalfDisc wants the whole ellipse, so the fitted half is doubled downward: 792 by 360 becomes
    // 792 by 720. Its middle line is the baseline of the dial.
    rim.bottom += rim.Height();
    layout.rim = rim;

    // The face inside it, a half disc.
    CRect face = rim;
    // Goes back to the upper half before insetting, so that the margins and the 2:1 fit apply to
    // the visible part. In the same example 792 by 360 shrinks to 714 by 348 and is then fitted to
    // 696 by 348.
    face.bottom -= rim.Height() / 2;
    face.DeflateRect(face.Width() / 20, face.Height() / 60, face.Width() / 20, face.Height() / 60);
    FitCentred(face, 2, 1);
    face.bottom += face.Height();

    layout.dial = face;
    // The dial is only the upper half of the face, twice as wide as it is high, so its height
    // serves as the radius in the drawing methods.
    layout.dial.bottom -= face.Height() / 2;
    // Taken from the doubled height, so a mark is a tenth of the radius: 696 / 20 = 34 for a
    // radius of 348.
    layout.mark = face.Height() / 20;
    return layout;
}

BOOL CGauge::DrawDial(CRect area, CDC *pDC)
{
    // A dial area without height has nothing to show.
    if (area.Height() <= 0 || area.Width() <= 0)
        return TRUE;
    CDCStateGuard saved(pDC);
    pDC->SetBkMode(TRANSPARENT);
    const DialLayout layout = LayoutDial(area);

    try {
        CBrush black(kBlack);
        CPen nullPen(PS_NULL, 1, kBlack);
        pDC->SelectObject(&black);
        pDC->SelectObject(&nullPen);
        // The layers are painted from back to front. The white face laid over this black half disc
        // leaves only a ring of it visible as the rim.
        HalfDisc(pDC, layout.rim);

        CRect face = layout.dial;
        face.bottom += face.Height();
        CBrush white(kWhite);
        pDC->SelectObject(&white);
        HalfDisc(pDC, face);

        const CRect &d = layout.dial;
        // The redline band goes under the scale and the needle, because its white inner disc would
        // wipe out what was already there.
        if (m_fRedline > 0.0f)
            DrawRedline(d, layout.mark, pDC);
        DrawScale(d, layout.mark, pDC);
        DrawNeedle(NeedlePercent(m_fRatio), d, d.Height() * 2 / 3, pDC);

        // Everything below the rim's baseline is paper.
        CRect rim = layout.rim;
        rim.bottom -= rim.Height() / 2;
        CPen nullPen0(PS_NULL, 0, kBlack);
        pDC->SelectObject(&white);
        pDC->SelectObject(&nullPen0);
        // This has to come last. Near either end of the scale the needle dips below the baseline:
        // at 0 percent one of its shoulders points to 195 degrees.
        pDC->Rectangle(layout.area.left, rim.bottom, layout.area.right, layout.area.bottom);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CGauge::DrawRedline(CRect d, int mark, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    try {
        CRect s = d;
        s.bottom += d.Height();
        const CPoint c = s.CenterPoint();
        // The scale runs from 180 degrees on the left to 0 on the right, so a redline of 0.6 lies
        // at 180 - 108 = 72 degrees.
        const double angle = 180.0 - std::clamp(static_cast<double>(m_fRedline), 0.0, 1.0) * 180.0;
        // The point lies outside the circle on purpose: Pie uses only the direction from the
        // centre, and a distant point gives a more exact angle.
        const CPoint p = PointOnArc(angle, s.Height(), c);

        CBrush red(kRed);
        CPen nullPen(PS_NULL, 1, kBlack);
        pDC->SelectObject(&red);
        pDC->SelectObject(&nullPen);
        // Sweeps counterclockwise from the redline to the left end, which colours the part from 0
        // up to the redline.
        pDC->Pie(s, p, CPoint(s.left, c.y));

        CRect inner = s;
        // The half is inset at the sides and the top but not at the bottom, then doubled again.
        // The centre therefore stays in place, and the white disc leaves a red band exactly one
        // mark wide.
        inner.bottom -= inner.Height() / 2;
        inner.DeflateRect(mark, mark, mark, 0);
        inner.bottom += inner.Height();
        CBrush white(kWhite);
        pDC->SelectObject(&white);
        HalfDisc(pDC, inner);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CGauge::DrawScale(CRect d, int mark, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    try {
        const LOGBRUSH brush{BS_SOLID, kBlack};
        // The line width follows the size of the dial: 3 units at a height of 263, 6 at 526.
        CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, static_cast<int>(d.Height() * 3.0 / 263.0), &brush);
        pDC->SelectObject(&pen);

        const int outer = d.Height();
        const int inner = outer - mark;
        // The bottom edge of a rectangle is exclusive, so the last row inside the dial is one unit
        // higher. DrawNeedle uses the same pivot, which keeps needle and ticks concentric.
        const CPoint pivot(d.CenterPoint().x, d.bottom - 1);
        CPoint anchors[5];
        // Nine ticks stand 18 degrees, or 10 percent, apart; the ends at 0 and 100 get none. Odd
        // ticks carry a label, so tick 3 at 126 degrees fills anchors[1], which is labelled 30.
        for (int i = 1; i <= 9; ++i) {
            const double angle = 180.0 - 18.0 * i;
            const CPoint from = PointOnArc(angle, outer, pivot);
            const CPoint to = PointOnArc(angle, inner, pivot);
            pDC->MoveTo(from);
            pDC->LineTo(to);
            if (i % 2 == 1)
                anchors[i / 2] = to;
        }

        CFont labelFont;
        labelFont.CreateFont(d.Height() * 2 / 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
        pDC->SelectObject(&labelFont);
        // The alignment makes each label grow inward from its tick: to the right on the left side,
        // to the left on the right side, centred at the top.
        const struct
        {
            unsigned align;
            int lift; // divisor of the dial height the label moves up by; 0 for none
        } labels[5] = {{TA_LEFT | TA_TOP, 30},
                       {TA_LEFT | TA_TOP, 50},
                       {TA_CENTER | TA_TOP, 0},
                       {TA_RIGHT | TA_TOP, 50},
                       {TA_RIGHT | TA_TOP, 30}};
        for (int i = 0; i < 5; ++i) {
            pDC->SetTextAlign(labels[i].align);
            const int lift = labels[i].lift ? d.Height() / labels[i].lift : 0;
            pDC->TextOut(anchors[i].x, anchors[i].y - lift, QString::number(10 + 20 * i));
        }

        CFont percentFont;
        percentFont.CreateFont(d.Height() * 3 / 22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
        pDC->SelectObject(&percentFont);
        pDC->SetTextAlign(TA_CENTER | TA_BOTTOM);
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        // Halfway out, a quarter turn away from the needle (kept clear of the outer labels),
        // so that the needle never covers it.
        const double needle = 180.0 - static_cast<double>(NeedlePercent(m_fRatio)) * 180.0 / 100.0;
        // At a ratio of 0.25 the needle stands at 135 degrees and the sign at 45. At 0.5 the
        // needle stands at 90, and the sign would fall on the baseline at 0 but is held at 30.
        const double side = std::clamp(needle >= 90.0 ? needle - 90.0 : needle + 90.0, 30.0, 150.0);
        const CPoint at = PointOnArc(side, d.Height() / 2, pivot);
        // The text is aligned by its bottom edge, so moving down half a line centres the sign
        // vertically on the point.
        pDC->TextOut(at.x, at.y + tm.tmHeight / 2, QStringLiteral("%"));
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CGauge::DrawNeedle(float percent, CRect d, int length, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    try {
        const int h = d.Height();
        CRect outerHub = d;
        // Cutting the same amount from both sides and the top of a 2:1 area leaves a smaller 2:1
        // area on the same base. A dial 348 high gives a hub 50 high and 100 wide.
        outerHub.DeflateRect(h * 6 / 7, h * 6 / 7, h * 6 / 7, 0);
        CRect innerHub = d;
        innerHub.DeflateRect(h * 11 / 12, h * 11 / 12, h * 11 / 12, 0);
        const CPoint pivot(d.CenterPoint().x, d.bottom - 1);
        const double angle = 180.0 - static_cast<double>(percent) * 180.0 / 100.0;

        CBrush black(kBlack);
        CPen nullPen(PS_NULL, 1, kBlack);
        pDC->SelectObject(&black);
        pDC->SelectObject(&nullPen);
        // A slim four-cornered shape: the pivot, a shoulder 15 degrees to either side at the hub's
        // radius, and the tip at full length between them.
        const CPoint needle[4] = {pivot, PointOnArc(angle + 15, outerHub.Height(), pivot),
                                  PointOnArc(angle, length, pivot), PointOnArc(angle - 15, outerHub.Height(), pivot)};
        pDC->Polygon(needle, 4);

        // Doubled for HalfDisc only after the needle is drawn, since the shoulders above use the
        // height as the hub's radius.
        outerHub.bottom += outerHub.Height();
        innerHub.bottom += innerHub.Height();
        CBrush lightGrey(RGB(196, 196, 196));
        pDC->SelectObject(&lightGrey);
        HalfDisc(pDC, outerHub);
        CBrush grey(RGB(128, 128, 128));
        pDC->SelectObject(&grey);
        HalfDisc(pDC, innerHub);
        // A small round highlight on the hub's upper left: a sector reaching the pivot
        // would read as a slice cut out of it.
        const int r = innerHub.Height() / 2;
        const CPoint glint = PointOnArc(140, r / 2, innerHub.CenterPoint());
        // At least one unit, so that the highlight does not vanish on a very small dial.
        const int g = std::max(1, r / 4);
        CBrush light(RGB(224, 224, 224));
        pDC->SelectObject(&light);
        pDC->Ellipse(glint.x - g, glint.y - g, glint.x + g, glint.y + g);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CGauge::DrawCounts(CRect c, CDC *pDC)
{
    CDCStateGuard saved(pDC);
    CFont normal, bold, boldItalic;
    const QString face = QStringLiteral("Verdana");
    // The font sizes are shares of the strip's height: 80 units give 16, 26 and 20. If a font
    // cannot be created, the method gives up before drawing anything.
    if (!normal.CreateFont(c.Height() / 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, face) ||
        !bold.CreateFont(c.Height() / 3, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face) ||
        !boldItalic.CreateFont(c.Height() / 4, 0, 0, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, face)) {
        CJOVApp::LogError(QStringLiteral("Font Error"), kSource, __LINE__);
        return FALSE;
    }

    pDC->SelectObject(&normal);
    TEXTMETRIC normalTm;
    pDC->GetTextMetrics(&normalTm);
    const int lineHeight = normalTm.tmHeight + normalTm.tmInternalLeading;
    const int gap = c.Width() / 40;

    const QString mainName = m_strMainGroupName;
    const QString subName = m_strSubGroupName;
    const int nameW = std::max(pDC->GetTextExtent(mainName).cx, pDC->GetTextExtent(subName).cx);
    const QString mainText = QStringLiteral("(%1)").arg(m_nMainCount);
    const QString bothText = QStringLiteral("(%1)").arg(m_nBothCount);
    const int countW = std::max(pDC->GetTextExtent(mainText).cx, pDC->GetTextExtent(bothText).cx);
    const int labelW = pDC->GetTextExtent(m_strRedlineLabel).cx;
    const int eqW = pDC->GetTextExtent(QStringLiteral("=")).cx;

    const QString pctText = FormatFloat(m_fRatio * 100.0f, 2) + QStringLiteral("%");
    const QString redText = FormatFloat(m_fRedline * 100.0f, 0) + QStringLiteral("%");
    // Each value is measured in the font it is drawn with, since widths taken in the normal font
    // would be too small for the bold ones.
    pDC->SelectObject(&bold);
    TEXTMETRIC boldTm;
    pDC->GetTextMetrics(&boldTm);
    const int pctW = pDC->GetTextExtent(pctText).cx;
    pDC->SelectObject(&boldItalic);
    const int redW = pDC->GetTextExtent(redText).cx;
    const int valueW = std::max(pctW, redW);

    const int fracW = nameW + gap + countW;
    int offset = 0;
    int total = 0;
    if (m_bUseLabel && labelW > fracW) {
        total = labelW + countW + eqW + valueW + 3 * gap;
        // Moves the fraction right so that both equals signs share one column even when the label
        // is the wider part. With a label of 120 and a fraction of 90 the offset is 30, and the
        // sign stands one gap after the label.
        offset = labelW - fracW;
    } else {
        total = nameW + countW + eqW + valueW + 3 * gap;
    }

    pDC->SelectObject(&normal);
    const int x0 = c.left + (c.Width() - total) / 2;
    int y = c.top;
    const int xf = x0 + offset;
    const int xe = xf + fracW + gap;

    // The fraction: sub group over main group.
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(xf, y, subName);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->TextOut(xf + fracW, y, bothText);
    y += lineHeight;
    pDC->MoveTo(xf, y);
    pDC->LineTo(xf + fracW, y);
    // Remembered because y moves on to the main group's line, while the equals sign and the
    // percentage are centred on the bar.
    const int barY = y;
    y += normalTm.tmInternalLeading;
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(xf, y, mainName);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->TextOut(xf + fracW, y, mainText);

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(xe, barY - normalTm.tmHeight / 2, QStringLiteral("="));
    pDC->SelectObject(&bold);
    // Uses the bold font's own height, so the larger percentage is centred on the bar as the
    // equals sign is.
    pDC->TextOut(xe + eqW + gap, barY - boldTm.tmHeight / 2, pctText);

    // The redline row, drawn with or without a redline.
    y += 2 * lineHeight;
    pDC->SelectObject(&normal);
    pDC->TextOut(x0, y, m_bUseLabel ? m_strRedlineLabel : QStringLiteral("Redline"));
    pDC->TextOut(xe, y, QStringLiteral("="));
    // Only the redline's value is red; its label and equals sign are already drawn in the previous
    // colour.
    const COLORREF oldColour = pDC->SetTextColor(kRed);
    pDC->SelectObject(&boldItalic);
    pDC->TextOut(xe + eqW + gap, y, redText);
    pDC->SetTextColor(oldColour);
    return TRUE;
}
