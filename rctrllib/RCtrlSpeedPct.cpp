/*
 * Loads, saves and paints one percentage on a half-dial. Loading passes the definition row, then
 * the instance's overrides, through range-checked setters, so a bad stored number is refused like
 * a bad argument. Painting works in fixed logical coordinates and strictly back to front, because
 * later shapes hide parts of earlier ones: that is what turns full pies into a ring of zones and
 * full spokes into ticks. Static helpers turn percentages into angles for the zones and the
 * needle. Fonts and pens are shared between instances and live as long as the reference count is
 * above zero.
 */
#include "rctrllib/RCtrlSpeedPct.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "rdatalib/DSSpeedPct.h"
#include "rdatalib/RSSpeedPct.h"

#include <cmath>

JOV_IMPLEMENT_DYNCREATE(CRCtrlSpeedPct, CRCtrlIndicator)

CFont CRCtrlSpeedPct::m_foFace;
CFont CRCtrlSpeedPct::m_foValue;
CFont CRCtrlSpeedPct::m_foSmValue;
CFont CRCtrlSpeedPct::m_foTitle;
CPen CRCtrlSpeedPct::m_penRed;
CPen CRCtrlSpeedPct::m_penYellow;
CPen CRCtrlSpeedPct::m_penGreen;
unsigned CRCtrlSpeedPct::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrlSpeedPct");
const double PI = std::acos(-1.0);

// All the dial's ellipses centre on (100, 75) except kHub, which centres on (100, 70). The needle
// therefore turns about a point five units above the middle of the band, and its direction has to
// be computed from there.
const CRect kBody(15, 0, 185, 150);
const CRect kBand(26, 1, 174, 149);
const CRect kTick(25, 0, 175, 150);
const CRect kFace(35, 10, 165, 140);
const CRect kInnerFace(36, 11, 164, 139);
const CRect kHub(55, 25, 145, 115);
const CRect kBase(0, 75, 200, 100);

// The pie over the upper half of rc, its radial points taken on ends.
void UpperHalf(CDC *pDC, const CRect &rc, const CRect &ends)
{
    // Pie runs counter-clockwise from its first radial to its second, so 0 to PI sweeps over the
    // top; swapping the two would give the lower half.
    pDC->Pie(rc, GetEllipsePoint(ends, 0.0), GetEllipsePoint(ends, PI));
}
} // namespace

CRCtrlSpeedPct::CRCtrlSpeedPct()
{
    // The first instance creates the shared fonts and pens and the destructor of the last one
    // deletes them, so each constructor run has to be matched by one destructor run.
    if (m_nRefCount++ == 0) {
        const QString face = QStringLiteral("Verdana");
        m_foFace.CreateFont(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foValue.CreateFont(15, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, face);
        m_foSmValue.CreateFont(10, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, face);
        m_foTitle.CreateFont(14, 0, 0, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, face);
        m_penRed.CreatePen(PS_SOLID, 0, m_crRed);
        m_penYellow.CreatePen(PS_SOLID, 0, m_crYellow);
        m_penGreen.CreatePen(PS_SOLID, 0, m_crGreen);
    }
    SetDefaultValues();
}

CRCtrlSpeedPct::~CRCtrlSpeedPct()
{
    if (--m_nRefCount == 0) {
        m_foFace.DeleteObject();
        m_foValue.DeleteObject();
        m_foSmValue.DeleteObject();
        m_foTitle.DeleteObject();
        m_penRed.DeleteObject();
        m_penYellow.DeleteObject();
        m_penGreen.DeleteObject();
    }
}

void CRCtrlSpeedPct::SetDefaultValues()
{
    CRCtrlIndicator::SetDefaultValues();
    m_nAvg = 50;
    m_nAvgSpan = 4;
    m_bShowRG = TRUE;
    m_strName = GetParent() ? GetParent()->SuggestName(QStringLiteral("SpeedPct")) : QStringLiteral("SpeedPct");
}

unsigned CRCtrlSpeedPct::GetColor() const
{
    return 0;
}
// Drops the colour silently, so GetColor keeps answering 0 whatever was set.
void CRCtrlSpeedPct::SetColor(unsigned) {}

void CRCtrlSpeedPct::SetValue(unsigned value)
{
    // The argument is unsigned, so a negative number arrives as a huge one and this single
    // comparison refuses it too.
    if (value > 100)
        Refuse("SetValue()", "Value must be between 0 and 100.");
    CRCtrlIndicator::SetValue(value);
}

unsigned CRCtrlSpeedPct::GetAvg() const
{
    return m_nAvg;
}

void CRCtrlSpeedPct::SetAvg(unsigned avg)
{
    if (avg > 100)
        Refuse("SetAvg()", "Value must be between 0 and 100.");
    m_nAvg = avg;
}

unsigned CRCtrlSpeedPct::GetAvgSpan() const
{
    return m_nAvgSpan;
}

void CRCtrlSpeedPct::SetAvgSpan(unsigned span)
{
    // A span of at least 1 keeps the yellow zone from closing to nothing, which would give its pie
    // two equal radials.
    if (span < 1 || span > 50)
        Refuse("SetAvgSpan()", "Value must be between 1 and 50.");
    m_nAvgSpan = span;
}

double CRCtrlSpeedPct::ValueAngle(double percent)
{
    // Percentages run clockwise while angles run counter-clockwise, hence the subtraction: 0 gives
    // PI (left end), 25 gives 3/4 PI, 50 gives PI/2 (top) and 100 gives 0 (right end).
    return PI - percent * PI * 0.01;
}

void CRCtrlSpeedPct::YellowAngles(unsigned avg, unsigned span, double &low, double &high)
{
    // The low percentage has the larger angle. For avg 50 and span 4 the bounds are 48 and 52
    // percent, or 0.52 PI and 0.48 PI. For avg 1 the lower bound would be -1 percent, or 1.01 PI,
    // and is cut to PI. Converting to double before subtracting keeps the unsigned values from
    // wrapping.
    low = ValueAngle(double(avg) - 0.5 * double(span));
    if (low >= PI)
        low = PI;
    high = ValueAngle(double(avg) + 0.5 * double(span));
    if (high <= 0.0)
        high = 0.0;
}

double CRCtrlSpeedPct::NeedleAngle(const CPoint &pivot, const CPoint &aim)
{
    // Straight up or down has no finite slope. The answer is up, which suits an aim on the upper
    // half of the band.
    if (aim.x == pivot.x)
        return PI / 2;
    // The arctangent of absolute distances gives an angle within one quadrant, and the two flags
    // then place it. At 0 percent the aim is near (26, 75) and the pivot (100, 70): a is
    // atan(5/74), about 0.07, and left and below gives PI + 0.07.
    const double a = std::atan(double(std::abs(aim.y - pivot.y)) / double(std::abs(aim.x - pivot.x)));
    const bool right = aim.x > pivot.x;
    const bool below = aim.y > pivot.y;
    if (right)
        return below ? 2 * PI - a : a;
    return below ? PI + a : PI - a;
}

long CRCtrlSpeedPct::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSSpeedPct definition(pDatabase);
    CDSSpeedPct instance(pDatabase);
    const long r = OpenTables(definition, instance, controlID, instanceID);
    // RC_ROW_MISSING is tested by itself besides the negative codes. In both cases the dial's own
    // settings stay as they were.
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    SetAvg(definition.m_byAvg);
    SetAvgSpan(definition.m_byAvgSpan);
    m_bShowRG = definition.m_bShowRG;
    m_strTitle = definition.m_strTitle;
    SetValue(definition.m_byValue);
    definition.Close();
    // An instance field replaces the definition's only where its Use flag is set, so this block
    // has to follow the definition's values.
    if (instance.IsOpen()) {
        if (instance.m_bUseAvg)
            SetAvg(instance.m_byAvg);
        if (instance.m_bUseAvgSpan)
            SetAvgSpan(instance.m_byAvgSpan);
        if (instance.m_bUseShowRG)
            m_bShowRG = instance.m_bShowRG;
        if (instance.m_bUseTitle)
            m_strTitle = instance.m_strTitle;
        if (instance.m_bUseValue)
            SetValue(instance.m_byValue);
        instance.Close();
    }
    return r;
}

long CRCtrlSpeedPct::OnSave(CDaoDatabase *pDatabase) const
{
    CRSSpeedPct row(pDatabase);
    return SaveDefinitionRow(row, kSource, QStringLiteral("[_CTRL_SpeedPct]"), [&] {
        // The casts to a byte lose nothing for values that came through the setters, which stop at
        // 100 and 50.
        row.m_byAvg = static_cast<unsigned char>(GetAvg());
        row.m_byAvgSpan = static_cast<unsigned char>(GetAvgSpan());
        row.m_bShowRG = m_bShowRG ? TRUE : FALSE;
        row.m_strTitle = m_strTitle;
        row.m_byValue = static_cast<unsigned char>(GetValue());
    });
}

void CRCtrlSpeedPct::OnBeforeDraw(CDC *pDC)
{
    const CSize size = FitAspect(220, 110, m_rcDevice.Width(), m_rcDevice.Height());
    m_rcLogical = CRect(0, 0, size.cx, size.cy);
    CRCtrlIndicator::OnBeforeDraw(pDC);
}

void CRCtrlSpeedPct::OnDraw(CDC *pDC)
{
    pDC->SelectObject(GetBlackPen());
    pDC->SelectObject(GetBlackBrush());
    UpperHalf(pDC, kBody, kBody);

    // The zones: red up to the average, green above it, yellow over the span around it.
    const CPoint avg = GetEllipsePoint(kBand, ValueAngle(m_nAvg));
    // Without m_bShowRG both outer zones are painted white, but the yellow zone is still drawn.
    pDC->SelectObject(m_bShowRG ? &m_penRed : GetWhitePen());
    pDC->SelectObject(m_bShowRG ? &m_brRed : GetWhiteBrush());
    // At an average of 0 both radials would coincide, which GDI takes as a whole ellipse; the test
    // for 100 below guards the green pie in the same way.
    if (m_nAvg > 0)
        pDC->Pie(kBand, avg, GetEllipsePoint(kBand, PI));
    pDC->SelectObject(m_bShowRG ? &m_penGreen : GetWhitePen());
    pDC->SelectObject(m_bShowRG ? &m_brGreen : GetWhiteBrush());
    if (m_nAvg < 100)
        pDC->Pie(kBand, GetEllipsePoint(kBand, 0.0), avg);
    double low = 0, high = 0;
    YellowAngles(m_nAvg, m_nAvgSpan, low, high);
    pDC->SelectObject(&m_penYellow);
    pDC->SelectObject(&m_brYellow);
    pDC->Pie(kBand, GetEllipsePoint(kBand, high), GetEllipsePoint(kBand, low));
    pDC->SelectObject(GetWhitePen());
    pDC->SelectObject(GetWhiteBrush());
    // The white face has radius 65 against the band's 74, so nine units of the zones stay visible.
    UpperHalf(pDC, kFace, kFace);

    // Ticks, then a face one unit smaller leaves them as a short ring.
    pDC->SelectObject(&m_penBlack1);
    // Steps of PI/10 are steps of ten percent: i = 9 is the tick at 10 and i = 1 the one at 90.
    // The two ends of the dial get none.
    for (int i = 9; i >= 1; --i) {
        CPoint q = GetEllipsePoint(kTick, i * PI * 0.1);
        if (i == 5)
            q.y += 1;
        pDC->MoveTo(kTick.CenterPoint());
        pDC->LineTo(q);
    }
    pDC->SelectObject(GetWhitePen());
    pDC->SelectObject(GetWhiteBrush());
    UpperHalf(pDC, kInnerFace, kFace);

    pDC->SelectObject(&m_foFace);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->SetTextColor(RGB(0, 0, 0));
    // The label positions are fixed numbers, not computed from ValueAngle, so a change to the
    // dial's geometry has to move them as well.
    const struct
    {
        int label, x, y;
    } labels[] = {{10, 48, 52}, {30, 68, 24}, {50, 100, 12}, {70, 131, 24}, {90, 151, 52}};
    for (const auto &l : labels)
        pDC->TextOut(l.x, l.y, QString::asprintf("%2d", l.label));
    pDC->TextOut(100, 50, QStringLiteral("%"));

    // The needle: a leaf from the pivot to the hub's ellipse, aimed at the value on the band.
    pDC->SelectObject(GetBlackBrush());
    pDC->SelectObject(GetBlackPen());
    const CPoint aim = GetEllipsePoint(kBand, ValueAngle(GetValue()));
    const CPoint pivot = kHub.CenterPoint();
    const double phi = NeedleAngle(pivot, aim);
    const CPoint tip = GetEllipsePoint(kHub, phi);
    const CPoint mid((pivot.x + tip.x) / 2, (pivot.y + tip.y) / 2);
    // Seven points make two joined Bezier curves: from the tip along one side to a point four
    // units behind the pivot, then back along the other side. Repeating tip and mid closes the
    // leaf with a sharp end.
    const CPoint needle[] = {tip,
                             mid,
                             GetPolarPoint(pivot.x, pivot.y, 6, phi + PI / 2),
                             GetPolarPoint(pivot.x, pivot.y, -4, phi),
                             GetPolarPoint(pivot.x, pivot.y, 6, phi - PI / 2),
                             mid,
                             tip};
    pDC->BeginPath();
    pDC->PolyBezier(needle, 7);
    pDC->EndPath();
    pDC->StrokeAndFillPath();

    // The curve ends away from its start; StrokeAndFillPath closes it with a straight edge.
    const CPoint tag[] = {{135, 8}, {150, -3}, {170, -3}, {175, 4}, {176, 16}, {165, 20}, {158, 24}};
    pDC->BeginPath();
    pDC->PolyBezier(tag, 7);
    pDC->EndPath();
    pDC->StrokeAndFillPath();

    // Only 100 has three digits and needs the smaller font to fit before the percent sign; 7 is
    // shown as 07.
    pDC->SelectObject(GetValue() < 100 ? &m_foValue : &m_foSmValue);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->TextOut(146, 2, QString::asprintf("%02u", GetValue()));
    pDC->SelectObject(&m_foSmValue);
    pDC->TextOut(163, 2, QStringLiteral("%"));

    // Painted after the needle, so the bar covers whatever hangs below y = 75. The title on it
    // relies on the white text colour set for the tag.
    pDC->FillRect(kBase, GetBlackBrush());
    pDC->SelectObject(&m_foTitle);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(100, 80, m_strTitle);
}
