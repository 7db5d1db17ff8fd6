/*
 * Keeps a list of labelled bars with a value scale and draws them as a vertical bar chart. The
 * scale setters hold m_nMin below m_nMax, and the drawing divides by that range without testing
 * it. A load therefore runs in a fixed order: the definition row, the instance's overrides, then
 * the bars, which AddBar clamps to the finished scale. A save writes the definition row first and
 * the bars once that has succeeded. OnBeforeDraw sets the logical rectangle that OnDraw lays out,
 * and DrawTicks marks the scale.
 */
#include "rctrllib/RCtrlMultiBar.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/ListRows.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/gdi/DC.h"
#include "rdatalib/DSMultiBar.h"
#include "rdatalib/DSMultiBarContents.h"
#include "rdatalib/RSMultiBar.h"
#include "rdatalib/RSMultiBarContents.h"
#include "rdatalib/ValueDecimals.h"

#include <algorithm>
#include <limits>

JOV_IMPLEMENT_DYNCREATE(CRCtrlMultiBar, CRCtrl)

CFont CRCtrlMultiBar::m_foTitle;
CFont CRCtrlMultiBar::m_foLabel;
CFont CRCtrlMultiBar::m_foScaleTitle;
CFont CRCtrlMultiBar::m_foLabelAngled;
CFont CRCtrlMultiBar::m_foValueAngled;
unsigned CRCtrlMultiBar::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrlMultiBar");
const QString kTable = QStringLiteral("[_CTRL_MultiBar]");
const QString kOwner = QStringLiteral("MultiBar ID");
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
} // namespace

CRCtrlMultiBar::CRCtrlMultiBar()
{
    // The fonts are static and shared: the first control alive creates them and the last one
    // destroyed deletes them, so each constructor must be matched by one destructor.
    if (m_nRefCount++ == 0) {
        const QString face = QStringLiteral("Verdana");
        m_foTitle.CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foLabel.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
        // Escapement counts tenths of a degree: 900 turns the scale title to read upwards, and the
        // 250 of the two fonts below tilts text by 25 degrees.
        m_foScaleTitle.CreateFont(12, 0, 900, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foLabelAngled.CreateFont(15, 0, 250, 250, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foValueAngled.CreateFont(15, 0, 250, 250, FW_NORMAL, TRUE, 0, 0, 0, 0, 0, 0, 0, face);
    }
    SetDefaultValues();
}

CRCtrlMultiBar::~CRCtrlMultiBar()
{
    if (--m_nRefCount == 0) {
        m_foTitle.DeleteObject();
        m_foLabel.DeleteObject();
        m_foScaleTitle.DeleteObject();
        m_foLabelAngled.DeleteObject();
        m_foValueAngled.DeleteObject();
    }
    RemoveAll();
}

void CRCtrlMultiBar::SetDefaultValues()
{
    // Resets the scale, colours and titles but leaves the bars in the list alone; the title starts
    // out as the suggested name.
    m_nTickInterval = 10;
    m_strScaleTitle = QStringLiteral("score");
    m_nMin = 0;
    m_nMax = 100;
    m_nDesignRange = 100;
    m_nDecimals = 0;
    m_fBarToSpaceRatio = 0.667f;
    m_nColorScheme = BICOLOR;
    m_crPrimary = 0x808080;
    m_crComparison = 0xC0C0C0;
    m_strName = QStringLiteral("MultiBar");
    if (GetParent())
        m_strName = GetParent()->SuggestName(m_strName);
    m_strTitle = m_strName;
}

void CRCtrlMultiBar::SetMax(int max)
{
    // The scale stays open: a maximum of the lowest integer has nothing below it.
    m_nMax = max == kIntMin ? kIntMin + 1 : max;
    // The limit set last wins and pushes the other out of its way: on a scale of 0 to 100,
    // SetMax(-5) gives -6 to -5. The loop then pulls higher bars down to the new maximum for good,
    // as raising it again does not bring their old values back. Missing values are skipped, or
    // kNoValue could turn into a score.
    if (m_nMin >= m_nMax)
        m_nMin = m_nMax - 1;
    for (int i = 0; i < m_arrBars.Count(); ++i)
        if (m_arrBars.At(i).m_nValue != kNoValue && m_arrBars.At(i).m_nValue > m_nMax)
            m_arrBars.At(i).m_nValue = m_nMax;
}

void CRCtrlMultiBar::SetMin(int min)
{
    // Mirrors SetMax: the highest integer is lowered by one so that m_nMin + 1 below cannot
    // overflow.
    m_nMin = min == kIntMax ? kIntMax - 1 : min;
    if (m_nMax <= m_nMin)
        m_nMax = m_nMin + 1;
    for (int i = 0; i < m_arrBars.Count(); ++i)
        if (m_arrBars.At(i).m_nValue != kNoValue && m_arrBars.At(i).m_nValue < m_nMin)
            m_arrBars.At(i).m_nValue = m_nMin;
}

void CRCtrlMultiBar::SetDecimals(int decimals)
{
    // A count out of range is pulled to the nearest limit, where the ratio and colour scheme
    // setters throw.
    m_nDecimals = std::clamp(decimals, 0, kMaxValueDecimals);
}

void CRCtrlMultiBar::SetBarToSpaceRatio(float ratio)
{
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well.
    if (!(ratio >= 0.0f && ratio <= 1.0f))
        throw MakeSetterException(GetRuntimeClass()->GetClassName(), QStringLiteral("SetBarToSpaceRatio()"),
                                  QStringLiteral("BarToSpaceRatio must be between 0 and 1."));
    m_fBarToSpaceRatio = ratio;
}

unsigned CRCtrlMultiBar::GetColorScheme(COLORREF *primary, COLORREF *comparison) const
{
    // Either pointer may be null when the caller wants only the scheme or one of the colours.
    if (primary)
        *primary = m_crPrimary;
    if (comparison)
        *comparison = m_crComparison;
    return m_nColorScheme;
}

void CRCtrlMultiBar::SetColorScheme(unsigned scheme, COLORREF primary, COLORREF comparison)
{
    if (scheme != MULTICOLOR && scheme != BICOLOR)
        throw MakeSetterException(GetRuntimeClass()->GetClassName(), QStringLiteral("SetColorScheme()"),
                                  QStringLiteral("ColorScheme must be set to MULTICOLOR or BICOLOR."));
    m_nColorScheme = scheme;
    // Under MULTICOLOR the two colours passed in are ignored and the stored pair stays as it was.
    if (scheme == BICOLOR) {
        m_crPrimary = primary;
        m_crComparison = comparison;
    }
}

BOOL CRCtrlMultiBar::AddBar(const QString &label, int value, COLORREF color, int index)
{
    // A missing value stays missing: held on the scale it would read as a score.
    const int clamped = value == kNoValue ? value : value < m_nMin ? m_nMin : value > m_nMax ? m_nMax : value;
    return m_arrBars.Add({label, clamped, color}, index);
}

BOOL CRCtrlMultiBar::GetBarLabel(int index, QString &label) const
{
    return m_arrBars.Get(index, &MultiBarItem::m_strLabel, label);
}

BOOL CRCtrlMultiBar::GetBarValue(int index, int &value) const
{
    return m_arrBars.Get(index, &MultiBarItem::m_nValue, value);
}

BOOL CRCtrlMultiBar::GetBarColor(int index, COLORREF &color) const
{
    if (m_arrBars.IsBad(index))
        return FALSE;
    // Under BICOLOR only the kind of bar is reported: a stored 0 stays 0 for a comparison bar,
    // while a stored 0x0000FF comes back as 0xFFFFFF for a primary one. The stored colour itself
    // is not changed, so it shows again once the scheme is MULTICOLOR.
    const COLORREF stored = m_arrBars.At(index).m_crColor;
    color = m_nColorScheme == BICOLOR && stored != 0 ? COLORREF(0xFFFFFF) : stored;
    return TRUE;
}

BOOL CRCtrlMultiBar::SetBarValue(int index, int value)
{
    // Stores the value as given, without AddBar's clamping. A later SetMin or SetMax may still
    // move it, and OnDraw limits how far such a bar reaches.
    return m_arrBars.Set(index, &MultiBarItem::m_nValue, value);
}

BOOL CRCtrlMultiBar::SetBarColor(int index, COLORREF color)
{
    return m_arrBars.Set(index, &MultiBarItem::m_crColor, color);
}

long CRCtrlMultiBar::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSMultiBar definition(pDatabase);
    CDSMultiBar instance(pDatabase);
    const long r = OpenTables(definition, instance, controlID, instanceID);
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    // The minimum is set last and so prevails if the stored limits cross: from the defaults, a
    // stored maximum of 10 with a minimum of 50 gives a scale of 50 to 51.
    SetMax(int(definition.m_lMax));
    SetMin(int(definition.m_lMin));
    // Must be taken before the instance's limits are applied: with a definition of 0 to 100 and a
    // job's own 0 to 50, the design range stays 100.
    m_nDesignRange = (long long)m_nMax - m_nMin;
    SetColorScheme(definition.m_bBiColor ? BICOLOR : MULTICOLOR, COLORREF(definition.m_lPriColor),
                   COLORREF(definition.m_lCmpColor));
    m_strScaleTitle = definition.m_strScaleTitle;
    m_nTickInterval = int(definition.m_lTickInterval);
    m_strTitle = definition.m_strTitle;
    SetBarToSpaceRatio(definition.m_fBSRatio);
    definition.Close();
    if (instance.IsOpen()) {
        // An instance value replaces the definition's only where its own flag is set; the decimals
        // further down have no flag and are taken whenever there is an instance row.
        if (instance.m_bUseBiColor)
            SetColorScheme(instance.m_bBiColor ? BICOLOR : MULTICOLOR, COLORREF(instance.m_lPriColor),
                           COLORREF(instance.m_lCmpColor));
        if (instance.m_bUseBSRatio)
            SetBarToSpaceRatio(instance.m_fBSRatio);
        if (instance.m_bUseMax)
            SetMax(int(instance.m_lMax));
        if (instance.m_bUseMin)
            SetMin(int(instance.m_lMin));
        if (instance.m_bUseScaleTitle)
            m_strScaleTitle = instance.m_strScaleTitle;
        if (instance.m_bUseTickInterval)
            m_nTickInterval = int(instance.m_lTickInterval);
        if (instance.m_bUseTitle)
            m_strTitle = instance.m_strTitle;
        SetDecimals(instance.m_byDecimals);
        instance.Close();
    }
    // LoadContents runs while the arguments of this call are evaluated. It has to come after all
    // limits are set, because AddBar clamps each value to the scale in force at that moment.
    return ListLoadStatus(pDatabase, kSource, __LINE__, kTable, controlID,
                          LoadContents(pDatabase, controlID, instanceID), r);
}

long CRCtrlMultiBar::LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    // Clearing first keeps a second load from adding the same bars again.
    RemoveAll();
    // Without its instance table the control cannot tell a job's bars from none: it loads
    // no bars and fails, rather than show the definition's bars as the job's.
    return LoadListRows<CDSMultiBarContents, CRSMultiBarContents>(
        pDatabase, kSource, kOwner, controlID, instanceID,
        [this](const auto &row) { AddBar(row.m_strName, int(row.m_lValue), COLORREF(row.m_lColor), -1); },
        ListInstanceTable::Required);
}

long CRCtrlMultiBar::LoadContents(CDSMultiBarContents &rows)
{
    // Appends from the current row to the end of the set. Bars already held stay, so a caller that
    // wants only these rows must call RemoveAll first.
    for (; !rows.IsEOF(); rows.MoveNext())
        AddBar(rows.m_strName, int(rows.m_lValue), COLORREF(rows.m_lColor), -1);
    return RC_OK;
}

long CRCtrlMultiBar::LoadContents(CRSMultiBarContents &rows)
{
    for (; !rows.IsEOF(); rows.MoveNext())
        AddBar(rows.m_strName, int(rows.m_lValue), COLORREF(rows.m_lColor), -1);
    return RC_OK;
}

long CRCtrlMultiBar::OnSave(CDaoDatabase *pDatabase) const
{
    CRSMultiBar row(pDatabase);
    const long saved = SaveDefinitionRow(row, kSource, row.GetDefaultSQL(), [&] {
        COLORREF primary = 0;
        COLORREF comparison = 0;
        row.m_lMax = m_nMax;
        row.m_lMin = m_nMin;
        // This call also fills primary and comparison, so it must stand before the two lines that
        // store them.
        row.m_bBiColor = GetColorScheme(&primary, &comparison) == BICOLOR;
        row.m_lPriColor = long(primary);
        row.m_lCmpColor = long(comparison);
        row.m_strScaleTitle = m_strScaleTitle;
        row.m_lTickInterval = m_nTickInterval;
        row.m_strTitle = m_strTitle;
        row.m_fBSRatio = m_fBarToSpaceRatio;
    });
    if (saved < 0)
        return saved;
    // The bars are written only after the definition row. If they fail, the exact status goes to
    // the log and the caller gets the general RC_CHILD_SAVE_FAILED.
    const long r = SaveContents(pDatabase);
    if (r < 0) {
        Log(pDatabase, kSource, __LINE__, FormatResString(IDS_CONTENTS_SAVE, StatusBits(r), kTable, m_strID));
        return RC_CHILD_SAVE_FAILED;
    }
    return RC_OK;
}

long CRCtrlMultiBar::SaveContents(CDaoDatabase *pDatabase) const
{
    return SaveListRows<CRSMultiBarContents>(pDatabase, kSource, kOwner, m_strID, GetBarCount(),
                                             [this](CRSMultiBarContents &row, int i) {
                                                 const MultiBarItem &bar = m_arrBars.At(i);
                                                 COLORREF color = 0;
                                                 // Saves the colour as GetBarColor reports it, so
                                                 // under BICOLOR the rows hold just 0 or 0xFFFFFF.
                                                 GetBarColor(i, color);
                                                 row.m_strMultiBarID = m_strID;
                                                 row.m_strName = bar.m_strLabel;
                                                 row.m_lValue = bar.m_nValue;
                                                 row.m_lColor = long(color);
                                             });
}

void CRCtrlMultiBar::OnBeforeDraw(CDC *pDC)
{
    m_rcLogical = CRect(0, 0, m_rcDraw.Width(), m_rcDraw.Height());
    CRCtrl::OnBeforeDraw(pDC);
}

void CRCtrlMultiBar::DrawTicks(CDC *pDC, int top, int bottom) const
{
    // The sign of the interval chooses the meaning: zero draws no ticks, a positive number is a
    // step in values, and a negative one divides the scale into 1 - interval equal parts.
    if (m_nTickInterval == 0)
        return;
    const long long span = bottom - top;
    const long long range = (long long)m_nMax - m_nMin; // at least 1: the setters keep the scale open
    auto tick = [&](long long y) {
        pDC->MoveTo(70, int(y));
        pDC->LineTo(65, int(y));
    };
    // Ticks closer than one unit of scale height mark every unit from the top one down; this
    // also keeps the walk short on huge ranges and tiny steps.
    auto dense = [&] {
        for (long long y = top + 1; y <= bottom; ++y)
            tick(y);
    };
    if (m_nTickInterval > 0) {
        const CScaleTicks ticks = PositiveIntervalTicks(m_nMin, m_nMax, m_nTickInterval, m_nDecimals, m_nDesignRange);
        // True when one step is less than one unit high. With a span of 190 and a range of 1000, a
        // step of 5 gives 950 < 1000 and so the dense marking.
        if (ticks.step * span < range) {
            dense();
            return;
        }
        // Stops short of the maximum, whose mark OnDraw draws itself. With top 30, bottom 220 and
        // a scale of 0 to 100, the value 50 lands at 220 - 50 * 190 / 100 = 125.
        for (long long v = ticks.first; v < m_nMax; v += ticks.step)
            tick(bottom - (v - m_nMin) * span / range);
        return;
    }
    const long long parts = 1 - (long long)m_nTickInterval;
    if (parts > span) {
        dense();
        return;
    }
    // An interval of -4 makes 5 parts, so a scale of 0 to 100 gets a step of 20 and ticks at 0,
    // 20, 40, 60 and 80.
    const float step = float(double(range) / double(parts));
    float v = float(m_nMin);
    // Counting the ticks ends the walk also where a small step no longer moves a large value.
    for (long long n = 0; v < float(m_nMax) && n <= parts; ++n, v += step)
        tick(bottom - (long long)((double(v) - m_nMin) * double(span) / double(range)));
}

void CRCtrlMultiBar::OnDraw(CDC *pDC)
{
    const int w = m_rcLogical.Width();
    const int h = m_rcLogical.Height();
    const int top = 30;
    const int bottom = h - 80;
    // Long labels slant down and to the left; the placement is the control's whole room.
    pDC->IntersectClipRect(-2, -2, w - 2, h - 2);
    pDC->SetTextColor(RGB(0, 0, 0));

    CFont *oldFont = pDC->SelectObject(&m_foTitle);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    // Centred over the bars; a title wider than they are moves left to stay whole.
    const int half = pDC->GetTextExtent(m_strTitle).cx / 2;
    // With w = 400 the centre is 235. A half width of 180 moves it to 216, so that the title ends
    // at 396; a half width of 200 moves it to 198, where the title starts at the clip's left edge
    // of -2 and loses only its right end.
    pDC->TextOut(std::max(std::min((70 + w) / 2, w - 4 - half), half - 2), 0, m_strTitle);

    pDC->SelectObject(&m_foLabel);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->TextOut(60, 23, ScaledValueText(m_nMax, m_nDecimals));
    pDC->TextOut(60, h - 87, ScaledValueText(m_nMin, m_nDecimals));

    CPen *oldPen = pDC->SelectObject(&m_penBlack1);
    pDC->MoveTo(70, top);
    pDC->LineTo(70, bottom);
    pDC->MoveTo(70, bottom);
    pDC->LineTo(65, bottom);
    pDC->MoveTo(70, top);
    pDC->LineTo(65, top);
    DrawTicks(pDC, top, bottom);

    pDC->SelectObject(&m_foScaleTitle);
    pDC->SetTextAlign(TA_CENTER | TA_BOTTOM);
    pDC->TextOut(55, (top + bottom) / 2, m_strScaleTitle);

    pDC->MoveTo(70, bottom);
    pDC->LineTo(w, bottom);

    const int n = GetBarCount();
    if (n > 0) {
        const int areaWidth = w - 70;
        // The n bars share the ratio's part of the width and the n + 1 gaps share the rest. For w
        // = 470, four bars and a ratio of 0.667, the gaps are 26 and the bars 66 wide, so the
        // second bar runs from 188 to 254. Truncation leaves a few units over at the right.
        const int space = int(areaWidth * (1.0 - double(m_fBarToSpaceRatio)) / (n + 1));
        const int barWidth = int(float(areaWidth * m_fBarToSpaceRatio) / float(n));
        const long long range = (long long)m_nMax - m_nMin;
        // Gives the DC a brush to return to after each bar, even if it had none selected.
        CBrush *oldBrush = pDC->GetCurrentBrush() ? pDC->GetCurrentBrush() : GetWhiteBrush();
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        for (int i = 0; i < n; ++i) {
            const MultiBarItem &bar = m_arrBars.At(i);
            COLORREF color = 0;
            GetBarColor(i, color);
            // Turns the marker from GetBarColor into the colour to paint: 0 becomes the comparison
            // colour and anything else the primary one.
            if (m_nColorScheme == BICOLOR)
                color = color == 0 ? m_crComparison : m_crPrimary;
            const int x0 = 70 + (i + 1) * space + i * barWidth;
            const int x1 = x0 + barWidth;
            const bool missing = bar.m_nValue == kNoValue;
            if (!missing) {
                // Computed in long long, since the height times the value's distance from the
                // minimum can exceed an int on wide scales.
                const long long height = (long long)(bottom - top) * ((long long)bar.m_nValue - m_nMin) / range;
                CBrush brush;
                brush.CreateSolidBrush(color);
                pDC->SelectObject(&brush);
                // A value outside the range (set unclamped) reaches past the bar area, no further
                // than the control's own room.
                const int y = int(std::clamp<long long>(bottom - height, -2, std::max(h, bottom)));
                pDC->Rectangle(x0, y, x1, bottom);
                // The bar's brush is destroyed at the end of this block and must not still be
                // selected then.
                pDC->SelectObject(oldBrush);
            }
            pDC->SelectObject(&m_foLabelAngled);
            pDC->TextOut((x0 + x1) / 2, bottom + 5, bar.m_strLabel);
            pDC->SelectObject(&m_foValueAngled);
            pDC->TextOut((x0 + x1) / 2, bottom + 20,
                         missing ? QStringLiteral("--") : ScaledValueText(bar.m_nValue, m_nDecimals));
        }
    }
    // The pen and font go back to what the DC had before, as the fonts used here are deleted along
    // with the last control.
    pDC->SelectObject(oldPen ? oldPen : GetBlackPen());
    if (oldFont)
        pDC->SelectObject(oldFont);
}
