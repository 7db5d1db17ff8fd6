/*
 * Draws a vertical scale bar with its sections, marks and legend, and moves its settings between
 * the control and the database. OnLoad reads the definition row, lays an open instance row's
 * overrides on top and then fills the two lists; OnSave writes the definition row before both
 * lists. SetMin and SetMax keep the maximum above the minimum, which ValueToY and OnDraw need
 * because they divide by the difference. The range must be in place before indicators are added,
 * since AddCmpInd clamps each value on entry.
 */
#include "rctrllib/RCtrlFloatBar.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/ListRows.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/gdi/DC.h"
#include "rdatalib/DSFloatBar.h"
#include "rdatalib/DSFloatBarCmpInds.h"
#include "rdatalib/DSFloatBarSections.h"
#include "rdatalib/RSFloatBar.h"
#include "rdatalib/RSFloatBarCmpInds.h"
#include "rdatalib/RSFloatBarSections.h"
#include "rdatalib/ValueDecimals.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

JOV_IMPLEMENT_DYNCREATE(CRCtrlFloatBar, CRCtrl)

CFont CRCtrlFloatBar::m_foLabel;
CFont CRCtrlFloatBar::m_foScaleTitle;
CFont CRCtrlFloatBar::m_foTitle;
CFont CRCtrlFloatBar::m_foValue;
// Counts the live bars that share the four static fonts. It is a plain counter without a lock, so
// bars have to be created and destroyed on one thread.
unsigned CRCtrlFloatBar::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrlFloatBar");
const QString kTable = QStringLiteral("[_CTRL_FloatBar]");
const QString kOwner = QStringLiteral("FloatBar ID");
} // namespace

CRCtrlFloatBar::CRCtrlFloatBar()
{
    // Only the first live bar creates the fonts; later ones find them ready. The third argument is
    // the text angle in tenths of a degree, so 900 turns the scale title to read upwards, and the
    // TRUE after the weight makes the value font italic.
    if (m_nRefCount++ == 0) {
        const QString face = QStringLiteral("Verdana");
        m_foLabel.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foScaleTitle.CreateFont(12, 0, 900, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foTitle.CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foValue.CreateFont(15, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, 0, 0, 0, 0, 0, face);
    }
    SetDefaultValues();
}

CRCtrlFloatBar::~CRCtrlFloatBar()
{
    RemoveAllCmpInd();
    RemoveAllSections();
    // The last bar to go releases the fonts. A bar constructed after that starts again from a
    // count of zero and creates them anew.
    if (--m_nRefCount == 0) {
        m_foLabel.DeleteObject();
        m_foScaleTitle.DeleteObject();
        m_foTitle.DeleteObject();
        m_foValue.DeleteObject();
    }
}

// Resets the scale, the title and the name, but leaves the sections, the comparison indicators and
// the primary indicator as they are. The range is assigned directly, so nothing is clamped here.
void CRCtrlFloatBar::SetDefaultValues()
{
    m_bShowPriInd = FALSE;
    m_nMin = 0;
    m_nMax = 100;
    m_nDesignRange = 100;
    m_nDecimals = 0;
    m_nTickInterval = 10;
    m_strScaleTitle = QStringLiteral("score");
    m_strName = QStringLiteral("FloatBar");
    // A parent supplies a name that none of its children bears, such as FloatBar1; without a
    // parent the plain name stays. The title then starts out equal to whichever name was chosen.
    if (GetParent())
        m_strName = GetParent()->SuggestName(m_strName);
    m_strTitle = m_strName;
}

// Sets the top of the scale and pushes the minimum down if it would meet or pass it: on a 0 to 100
// scale, SetMax(-5) gives -6 to -5. The lowest int is raised by one first, because value - 1 would
// overflow.
void CRCtrlFloatBar::SetMax(int value)
{
    // The range stays open: the scale divides by its width.
    if (value == std::numeric_limits<int>::min())
        ++value;
    m_nMax = value;
    if (m_nMin >= value)
        m_nMin = value - 1;
    // Indicators above the new top are pulled down to it. Their old values are not kept, so
    // widening the range again does not bring them back.
    for (int i = 0; i < m_aCmpInds.Count(); ++i)
        m_aCmpInds.At(i).m_nValue = std::min(m_aCmpInds.At(i).m_nValue, m_nMax);
}

// Mirror of SetMax: the maximum is pushed up when needed, so SetMin(100) on a 0 to 100 scale gives
// 100 to 101, and indicators below the new bottom are raised to it. Of the two setters, the one
// called last wins a conflict.
void CRCtrlFloatBar::SetMin(int value)
{
    if (value == std::numeric_limits<int>::max())
        --value;
    m_nMin = value;
    if (m_nMax <= value)
        m_nMax = value + 1;
    for (int i = 0; i < m_aCmpInds.Count(); ++i)
        m_aCmpInds.At(i).m_nValue = std::max(m_aCmpInds.At(i).m_nValue, m_nMin);
}

void CRCtrlFloatBar::SetDecimals(int decimals)
{
    m_nDecimals = std::clamp(decimals, 0, kMaxValueDecimals);
}

// The value is clamped against the range in force at this moment, so set the range first: 150
// added while the scale ends at 100 is stored as 100.
int CRCtrlFloatBar::AddCmpInd(const QString &label, int value, int index)
{
    return m_aCmpInds.Add({label, Clamp(value)}, index);
}

int CRCtrlFloatBar::GetCmpIndLabel(int index, QString &label) const
{
    return m_aCmpInds.Get(index, &CFloatBarCmpInd::m_strLabel, label);
}

int CRCtrlFloatBar::GetCmpIndValue(int index, int &value) const
{
    return m_aCmpInds.Get(index, &CFloatBarCmpInd::m_nValue, value);
}

int CRCtrlFloatBar::SetCmpIndValue(int index, int value)
{
    return m_aCmpInds.Set(index, &CFloatBarCmpInd::m_nValue, value);
}

// The size is taken as given, in scale units, with no check against the range. NormalizeSections
// fits the sizes to the scale, and OnDraw stops the sections at its bottom.
int CRCtrlFloatBar::AddSection(const QString &label, int size, COLORREF colour, int index)
{
    return m_aSections.Add({label, colour, size}, index);
}

int CRCtrlFloatBar::GetSectionLabel(int index, QString &label) const
{
    return m_aSections.Get(index, &CFloatBarSection::m_strLabel, label);
}

int CRCtrlFloatBar::GetSectionColor(int index, COLORREF &colour) const
{
    return m_aSections.Get(index, &CFloatBarSection::m_crColor, colour);
}

int CRCtrlFloatBar::GetSectionSize(int index, int &size) const
{
    return m_aSections.Get(index, &CFloatBarSection::m_nSize, size);
}

int CRCtrlFloatBar::SetSectionColor(int index, COLORREF colour)
{
    return m_aSections.Set(index, &CFloatBarSection::m_crColor, colour);
}

int CRCtrlFloatBar::SetSectionSize(int index, int size)
{
    return m_aSections.Set(index, &CFloatBarSection::m_nSize, size);
}

// Walks from the top section down with a running sum. On a range of 100, sizes 50, 40, 30 become
// 50, 40, 10, while 50, 20 become 50, 50. The sums are long long because the range between two
// ints can exceed an int.
void CRCtrlFloatBar::NormalizeSections()
{
    const int count = m_aSections.Count();
    if (count == 0)
        return;
    const long long range = (long long)m_nMax - m_nMin;
    long long sum = 0;
    for (int i = 0; i < count; ++i) {
        CFloatBarSection &section = m_aSections.At(i);
        // The scale is already full, so this section and those after it keep their place, label
        // and colour but get no height.
        if (sum >= range) {
            section.m_nSize = 0;
            continue;
        }
        sum += section.m_nSize;
        // This section crosses the end of the scale and loses just the excess: with 90 used and a
        // size of 30, the sum is 120 and the size drops to 10.
        if (sum > range) {
            section.m_nSize = int(section.m_nSize - (sum - range));
            sum = range;
        }
    }
    // Any shortfall goes to the last section alone. The early return for an empty list is what
    // makes count - 1 a valid index here, and the result is capped at what the int field can hold.
    if (sum < range) {
        CFloatBarSection &last = m_aSections.At(count - 1);
        last.m_nSize = int(std::min<long long>(last.m_nSize + (range - sum), std::numeric_limits<int>::max()));
    }
}

// A negative status or a missing row returns before any field or list is touched. Otherwise the
// definition is applied in full, then the instance fields whose use flag is set.
long CRCtrlFloatBar::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSFloatBar definition(pDatabase);
    CDSFloatBar instance(pDatabase);
    const long r = OpenTables(definition, instance, controlID, instanceID);
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    // The maximum goes first, so the minimum prevails if the stored pair conflicts: a maximum of
    // 10 with a minimum of 20 ends as 20 to 21. The primary value follows the range because its
    // setter clamps against it.
    SetMax(int(definition.m_lMax));
    SetMin(int(definition.m_lMin));
    // Taken between the definition's range and the instance's, so that it still holds the designed
    // width after an override. OnDraw passes it on when it works out the ticks.
    m_nDesignRange = (long long)m_nMax - m_nMin;
    SetPriIndLabel(definition.m_strPriIndLabel);
    SetPriIndValue(int(definition.m_lPriIndValue));
    m_strScaleTitle = definition.m_strScaleTitle;
    m_bShowPriInd = definition.m_bShowPriInd;
    m_nTickInterval = int(definition.m_lTickInterval);
    m_strTitle = definition.m_strTitle;
    definition.Close();
    if (instance.IsOpen()) {
        if (instance.m_bUseMax)
            SetMax(int(instance.m_lMax));
        if (instance.m_bUseMin)
            SetMin(int(instance.m_lMin));
        if (instance.m_bUseShowPriInd)
            m_bShowPriInd = instance.m_bShowPriInd;
        if (instance.m_bUsePriIndLabel)
            SetPriIndLabel(instance.m_strPriIndLabel);
        if (instance.m_bUsePriIndValue)
            SetPriIndValue(int(instance.m_lPriIndValue));
        if (instance.m_bUseScaleTitle)
            m_strScaleTitle = instance.m_strScaleTitle;
        if (instance.m_bUseTickInterval)
            m_nTickInterval = int(instance.m_lTickInterval);
        if (instance.m_bUseTitle)
            m_strTitle = instance.m_strTitle;
        // Decimals have no use flag: an open instance row sets them, and without one the current
        // number stays.
        SetDecimals(instance.m_byDecimals);
        instance.Close();
    }
    long result = r;
    // Both loads run before the loop starts, in the order written, so a failure in the sections
    // does not keep the indicators from loading. Each failure is logged, and either one turns the
    // result into RC_CHILD_LOAD_FAILED.
    for (long code : {LoadSections(pDatabase, controlID, instanceID), LoadCmpInds(pDatabase, controlID, instanceID)}) {
        if (code < 0) {
            Log(pDatabase, kSource, __LINE__, FormatResString(IDS_CONTENTS_LOAD, StatusBits(code), kTable, controlID));
            result = RC_CHILD_LOAD_FAILED;
        }
    }
    return result;
}

// Clears the list first, so that loading the same control twice does not double its sections. The
// row parameter is generic because definition and instance rows are different types with the same
// field names.
long CRCtrlFloatBar::LoadSections(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    RemoveAllSections();
    return LoadListRows<CDSFloatBarSections, CRSFloatBarSections>(
        pDatabase, kSource, kOwner, controlID, instanceID,
        [this](const auto &row) { AddSection(row.m_strLabel, int(row.m_lSize), COLORREF(row.m_lColor), -1); });
}

// Runs after OnLoad has settled the final range, since AddCmpInd clamps every row's value to it.
long CRCtrlFloatBar::LoadCmpInds(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    RemoveAllCmpInd();
    return LoadListRows<CDSFloatBarCmpInds, CRSFloatBarCmpInds>(
        pDatabase, kSource, kOwner, controlID, instanceID,
        [this](const auto &row) { AddCmpInd(row.m_strLabel, int(row.m_lValue), -1); });
}

// Stores the definition row first and goes on to the lists only if that succeeded. Decimals are
// not written here, as OnLoad takes them from the instance row.
long CRCtrlFloatBar::OnSave(CDaoDatabase *pDatabase) const
{
    CRSFloatBar row(pDatabase);
    const long saved = SaveDefinitionRow(row, kSource, row.GetDefaultSQL(), [&] {
        row.m_lMax = m_nMax;
        row.m_lMin = m_nMin;
        row.m_strPriIndLabel = m_strPriIndLabel;
        row.m_lPriIndValue = m_nPriIndValue;
        row.m_strScaleTitle = m_strScaleTitle;
        row.m_bShowPriInd = m_bShowPriInd;
        row.m_lTickInterval = m_nTickInterval;
        row.m_strTitle = m_strTitle;
    });
    if (saved < 0)
        return saved;
    long result = RC_OK;
    // As in OnLoad, both lists are attempted even when the first one fails. The caller then gets
    // RC_CHILD_SAVE_FAILED, with the original codes in the log.
    for (long code : {SaveSections(pDatabase), SaveCmpInds(pDatabase)}) {
        if (code < 0) {
            Log(pDatabase, kSource, __LINE__, FormatResString(IDS_CONTENTS_SAVE, StatusBits(code), kTable, m_strID));
            result = RC_CHILD_SAVE_FAILED;
        }
    }
    return result;
}

long CRCtrlFloatBar::SaveSections(CDaoDatabase *pDatabase) const
{
    return SaveListRows<CRSFloatBarSections>(pDatabase, kSource, kOwner, m_strID, m_aSections.Count(),
                                             [this](CRSFloatBarSections &row, int i) {
                                                 const CFloatBarSection &section = m_aSections.At(i);
                                                 row.m_strFloatBarID = m_strID;
                                                 row.m_strLabel = section.m_strLabel;
                                                 row.m_lColor = long(section.m_crColor);
                                                 row.m_lSize = section.m_nSize;
                                             });
}

long CRCtrlFloatBar::SaveCmpInds(CDaoDatabase *pDatabase) const
{
    return SaveListRows<CRSFloatBarCmpInds>(pDatabase, kSource, kOwner, m_strID, m_aCmpInds.Count(),
                                            [this](CRSFloatBarCmpInds &row, int i) {
                                                const CFloatBarCmpInd &indicator = m_aCmpInds.At(i);
                                                row.m_strFloatBarID = m_strID;
                                                row.m_strLabel = indicator.m_strLabel;
                                                row.m_lValue = indicator.m_nValue;
                                            });
}

// Gives the drawing space the size of the placement with its origin at the top left. OnDraw lays
// everything out from this rectangle, so it must be set for each drawing.
void CRCtrlFloatBar::OnBeforeDraw(CDC *pDC)
{
    m_rcLogical = CRect(0, 0, m_rcDraw.Width(), m_rcDraw.Height());
    CRCtrl::OnBeforeDraw(pDC);
}

// Maps the maximum to y = 30 and the minimum to y = h. With h = 330 on a 0 to 100 scale, 25 gives
// 330 - 25 * 300 / 100 = 255.
int CRCtrlFloatBar::ValueToY(int value, int h) const
{
    // Wide enough that no stored range overflows on the way.
    const long long y = h - ((long long)value - m_nMin) * (h - 30) / ((long long)m_nMax - m_nMin);
    // Values outside the range land on the nearest end of the scale. The upper bound is never let
    // below 30, because std::clamp needs ordered bounds even when the control is too low for a
    // scale.
    return int(std::clamp<long long>(y, 30, std::max(h, 30)));
}

void CRCtrlFloatBar::OnDraw(CDC *pDC)
{
    const int w = m_rcLogical.Width();
    // The scale's bottom h leaves room under it for the minimum and the primary indicator's
    // value written below their marks (down to h + 23), within the placement's bottom edge
    // two units short of the logical height.
    const int h = m_rcLogical.Height() - kRoomBelowScale;
    const double range = double(m_nMax) - double(m_nMin);
    // Labels longer than the room beside the bar (a 200-character name) stop at the control's edge.
    pDC->IntersectClipRect(0, 0, w, m_rcLogical.Height());

    CFont *oldFont = pDC->SelectObject(&m_foTitle);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetTextAlign(TA_TOP | TA_CENTER);
    pDC->TextOut(w / 2, 0, m_strTitle);

    pDC->SelectObject(&m_foLabel);
    pDC->SetTextAlign(TA_TOP | TA_RIGHT);
    // Text hangs from its top edge, so starting 7 units above a mark centres the 15-unit font on
    // it: 23 for the mark at 30, h - 7 for the one at h.
    pDC->TextOut(60, 23, ScaledValueText(m_nMax, m_nDecimals));
    pDC->TextOut(60, h - 7, ScaledValueText(m_nMin, m_nDecimals));

    CPen *oldPen = pDC->SelectObject(&m_penBlack1);
    pDC->MoveTo(70, 30);
    pDC->LineTo(70, h);
    pDC->LineTo(65, h);
    pDC->MoveTo(70, 30);
    pDC->LineTo(65, 30);

    // A positive interval is a step, zero means no ticks, and a negative one gives the number of
    // divisions: -4 on 0 to 100 makes a step of 100 / 5 = 20, with four ticks between the ends.
    float t = float(m_nTickInterval);
    float start = float(m_nMin);
    if (t < 0) {
        t = float(range / (1.0 - double(t)));
    } else if (t > 0) {
        const CScaleTicks steps = PositiveIntervalTicks(m_nMin, m_nMax, m_nTickInterval, m_nDecimals, m_nDesignRange);
        start = float(steps.first);
        t = float(steps.step);
    }
    if (t != 0) {
        // More ticks than units of scale height would only blacken the strip; this also ends
        // the walk where a tiny step no longer moves a large running value.
        const int maxTicks = std::max(h - 30, 0) + 1;
        int ticks = 0;
        for (float f = start; f < float(m_nMax) && ticks < maxTicks; f += t, ++ticks) {
            // Each position is worked out from the tick's value, not added up from the previous y,
            // so truncation to whole units does not build up along the scale.
            const int y = h - int((double(f) - m_nMin) * (h - 30) / range);
            pDC->MoveTo(70, y);
            pDC->LineTo(65, y);
        }
    }

    pDC->SelectObject(&m_foScaleTitle);
    pDC->SetTextAlign(TA_BOTTOM | TA_CENTER);
    pDC->TextOut(55, (30 + h) / 2, m_strScaleTitle);

    // A fresh context has no brush of its own yet: the white stock brush stands for it.
    CBrush *keptBrush = pDC->GetCurrentBrush() ? pDC->GetCurrentBrush() : GetWhiteBrush();
    // Legend swatch, 15 units square, starting at half the width. Each entry moves it down 20
    // units, and its label goes 5 units to its right.
    CRect box(w / 2, 30, w / 2 + 15, 45);
    pDC->SelectObject(&m_foLabel);
    pDC->SetTextAlign(TA_TOP | TA_LEFT);

    // The running edge keeps its fraction and only the drawn bottom is truncated. With 150 units
    // for a range of 100, two sections of 33 end at 79.5 and 129, drawn at 79 and 129. Each
    // section starts where the last one ended, which leaves no gap.
    float edge = 30;
    int top = 30;
    for (int i = 0; i < m_aSections.Count(); ++i) {
        const CFloatBarSection &section = m_aSections.At(i);
        CBrush brush;
        brush.CreateSolidBrush(section.m_crColor);
        pDC->SelectObject(&brush);
        edge += float((h - 30) * double(section.m_nSize) / std::abs(range));
        if (edge > float(h))
            edge = float(h);
        const int bottom = int(edge);
        pDC->Rectangle(70, top, 110, bottom);
        top = bottom;
        pDC->Rectangle(box);
        pDC->TextOut(box.right + 5, box.top, section.m_strLabel);
        box.OffsetRect(0, 20);
        // Takes the section's brush out of the context before it is destroyed at the end of this
        // pass. It also means that the indicator symbols are not filled with the last section's
        // colour.
        pDC->SelectObject(keptBrush);
    }

    for (int i = 0; i < m_aCmpInds.Count(); ++i) {
        const CFloatBarCmpInd &indicator = m_aCmpInds.At(i);
        const int y = ValueToY(indicator.m_nValue, h);
        pDC->MoveTo(110, y);
        // Each line is 15 units longer than the one before, so the 12-unit symbols stand side by
        // side even when several indicators share a value.
        pDC->LineTo(128 + 15 * i, y);
        // The swatch moves before drawing, unlike in the section loop, which leaves one blank
        // legend row between the sections and the indicators: after three sections it stands at
        // 90, and the first indicator goes to 110.
        box.OffsetRect(0, 20);
        DrawCmpIndSymbol(pDC, i, CPoint(128 + 15 * i, y));
        DrawCmpIndSymbol(pDC, i, box.CenterPoint());
        pDC->TextOut(box.right + 5, box.top, indicator.m_strLabel);
    }

    if (m_bShowPriInd && m_nPriIndValue == kNoValue) {
        // Without a value there is no mark on the scale, where it would read as a score, nor
        // a label beside it that a group's mark could claim: the legend names the student
        // with dashes for the value.
        box.OffsetRect(0, 20);
        pDC->TextOut(box.right + 5, box.top, m_strPriIndLabel);
        pDC->SelectObject(&m_foValue);
        pDC->TextOut(box.right + 5, box.top + 15, QStringLiteral("--"));
    } else if (m_bShowPriInd) {
        const int y = ValueToY(m_nPriIndValue, h);
        pDC->MoveTo(110, y);
        pDC->LineTo(140, y);
        pDC->TextOut(145, y - 7, m_strPriIndLabel);
        pDC->SelectObject(&m_foValue);
        pDC->TextOut(145, y + 8, ScaledValueText(m_nPriIndValue, m_nDecimals));
    }

    pDC->SelectObject(oldFont);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(keptBrush);
}

// The index alone picks the shape, so the mark on the scale and its legend entry match, and moving
// an indicator in the list changes its symbol. From the sixth indicator on no symbol is drawn; the
// line and the label remain.
void CRCtrlFloatBar::DrawCmpIndSymbol(CDC *pDC, int index, CPoint c)
{
    const int x = c.x, y = c.y;
    switch (index) {
    case 0: pDC->Ellipse(x - 6, y - 6, x + 6, y + 6); break;
    case 1: pDC->Rectangle(x - 6, y - 6, x + 6, y + 6); break;
    case 2: {
        const CPoint p[] = {{x, y - 6}, {x - 6, y + 6}, {x + 6, y + 6}};
        pDC->Polygon(p, 3);
        break;
    }
    case 3: {
        const CPoint p[] = {{x, y - 6}, {x + 5, y - 1}, {x + 3, y + 5}, {x - 3, y + 5}, {x - 5, y - 1}};
        pDC->Polygon(p, 5);
        break;
    }
    case 4: {
        const CPoint p[] = {{x, y - 6}, {x + 4, y}, {x, y + 6}, {x - 4, y}};
        pDC->Polygon(p, 4);
        break;
    }
    default: break;
    }
}
