/*
 * Loads, saves and paints a title block and a text block that share one bar with a round left end.
 * Before each draw the field looks among its siblings for a text field that starts exactly where
 * it stops, and records the result in m_bJoined. If there is one, it widens its own rectangles by
 * half its height, and GetRgn then cuts the neighbour's round end out of the outline. OnDraw clips
 * to that outline and fills two plain rectangles, so the rounding comes from the clipping alone.
 */
#include "rctrllib/RCtrlTextField.h"

#include "rctrllib/ListRows.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/TextFit.h"
#include "rdatalib/DSTextField.h"
#include "rdatalib/RSTextField.h"

#include <algorithm>

JOV_IMPLEMENT_DYNCREATE(CRCtrlTextField, CRCtrl)

namespace {
const QString kSource = QStringLiteral("RCtrlTextField");

LOGFONT DefaultFont()
{
    LOGFONT lf;
    lf.lfQuality = 0;
    lf.lfHeight = 14;
    lf.lfWeight = FW_NORMAL;
    lf.lfFaceName = QStringLiteral("Verdana");
    return lf;
}

// Changes five members and leaves the rest of lf alone, so settings such as the quality from
// DefaultFont outlast a load.
void SetFont(LOGFONT &lf, const QString &face, long height, BOOL italic, long weight, BOOL underline)
{
    // A GDI face name has room for 32 characters with its terminator, hence the cut at 31.
    lf.lfFaceName = face.left(31);
    lf.lfHeight = int(height);
    lf.lfItalic = italic ? 1 : 0;
    lf.lfWeight = int(weight);
    lf.lfUnderline = underline ? 1 : 0;
}

// Works on its own copy of rect. Regions are measured in device units, so shapes laid out in
// logical units have to pass through here first.
CRect LogicalToDevice(const CDC *pDC, CRect rect)
{
    pDC->LPtoDP(&rect);
    return rect;
}
} // namespace

CRCtrlTextField::CRCtrlTextField()
{
    SetDefaultValues();
}

CRCtrlTextField::~CRCtrlTextField() = default;

void CRCtrlTextField::SetDefaultValues()
{
    CRCtrl::SetDefaultValues();
    m_strName = GetParent() ? GetParent()->SuggestName(QStringLiteral("TextField")) : QStringLiteral("TextField");
    m_strText = QStringLiteral("Text");
    m_crField = RGB(192, 192, 192);
    m_lfTitle = DefaultFont();
    m_lfField = DefaultFont();
    m_crTitle = RGB(255, 255, 255);
    m_crText = RGB(0, 0, 0);
    // Has to follow the choice of m_strName above, as the title starts out as a copy of the name.
    m_strTitle = m_strName;
}

long CRCtrlTextField::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSTextField d(pDatabase);
    CDSTextField i(pDatabase);
    const long r = OpenTables(d, i, controlID, instanceID);
    // Returning here leaves the field's texts, colours and fonts untouched.
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    m_crField = COLORREF(d.m_lFieldColor);
    SetFont(m_lfField, d.m_strFieldFace, d.m_lFieldHeight, d.m_bFieldItalic, d.m_lFieldWeight, d.m_bFieldUnderline);
    m_strText = d.m_strText;
    m_crText = COLORREF(d.m_lTextColor);
    m_strTitle = d.m_strTitle;
    m_crTitle = COLORREF(d.m_lTitleColor);
    SetFont(m_lfTitle, d.m_strTitleFace, d.m_lTitleHeight, d.m_bTitleItalic, d.m_lTitleWeight, d.m_bTitleUnderline);
    m_bExpandToFit = d.m_bExpandToFit;
    d.Close();
    if (i.IsOpen()) {
        if (i.m_bUseFieldColor)
            m_crField = COLORREF(i.m_lFieldColor);
        // One flag covers the font as a whole: face, height, italic, weight and underline are
        // replaced together, never singly.
        if (i.m_bUseFieldFont)
            SetFont(m_lfField, i.m_strFieldFace, i.m_lFieldHeight, i.m_bFieldItalic, i.m_lFieldWeight,
                    i.m_bFieldUnderline);
        if (i.m_bUseText)
            m_strText = i.m_strText;
        if (i.m_bUseTextColor)
            m_crText = COLORREF(i.m_lTextColor);
        if (i.m_bUseTitle)
            m_strTitle = i.m_strTitle;
        if (i.m_bUseTitleColor)
            m_crTitle = COLORREF(i.m_lTitleColor);
        if (i.m_bUseTitleFont)
            SetFont(m_lfTitle, i.m_strTitleFace, i.m_lTitleHeight, i.m_bTitleItalic, i.m_lTitleWeight,
                    i.m_bTitleUnderline);
        if (i.m_bUseExpandToFit)
            m_bExpandToFit = i.m_bExpandToFit;
        i.Close();
    }
    return r;
}

long CRCtrlTextField::OnSave(CDaoDatabase *pDatabase) const
{
    CRSTextField row(pDatabase);
    // m_bJoined is not written, because every draw works it out again from the siblings'
    // positions.
    return SaveDefinitionRow(row, kSource, row.GetDefaultSQL(), [&] {
        row.m_strTitle = m_strTitle;
        row.m_strText = m_strText;
        row.m_lFieldColor = long(m_crField);
        row.m_strTitleFace = m_lfTitle.lfFaceName;
        row.m_lTitleWeight = m_lfTitle.lfWeight;
        row.m_bTitleItalic = m_lfTitle.lfItalic ? TRUE : FALSE;
        row.m_bTitleUnderline = m_lfTitle.lfUnderline ? TRUE : FALSE;
        row.m_lTitleHeight = m_lfTitle.lfHeight;
        row.m_strFieldFace = m_lfField.lfFaceName;
        row.m_lFieldWeight = m_lfField.lfWeight;
        row.m_bFieldItalic = m_lfField.lfItalic ? TRUE : FALSE;
        row.m_bFieldUnderline = m_lfField.lfUnderline ? TRUE : FALSE;
        row.m_lFieldHeight = m_lfField.lfHeight;
        row.m_lTextColor = long(m_crText);
        row.m_lTitleColor = long(m_crTitle);
        row.m_bExpandToFit = m_bExpandToFit;
    });
}

void CRCtrlTextField::OnBeforeDraw(CDC *pDC)
{
    // Cleared first, so that a field whose neighbour has moved or gone gets its straight end back.
    m_bJoined = FALSE;
    CRCtrlContainer *parent = GetParent();
    CRect mine;
    if (parent && parent->GetChildRect(this, mine)) {
        // Children are numbered from 1. The field meets itself in this loop, but fails the test
        // because its left edge is not its right edge, unless it has no width. GetChild must stay
        // ahead of IsKindOf in the condition, since it is what fills child.
        for (int i = 1; i <= parent->GetChildCount() && !m_bJoined; ++i) {
            CRCtrl *child = nullptr;
            CRect other;
            if (parent->GetChild(i, child) && child->IsKindOf(JOV_RUNTIME_CLASS(CRCtrlTextField)) &&
                parent->GetChildRect(i, other) && other.left == mine.right && other.top == mine.top &&
                other.bottom == mine.bottom)
                m_bJoined = TRUE;
        }
        if (m_bJoined) {
            // For a field 20 high the drawing rectangle grows by 10. The device rectangle grows by
            // the same length in pixels, reckoned in hundredths of an inch: 20 * 300 / 100 / 2 =
            // 30 at 300 dpi. Both are increments, so the rectangles must be set afresh before each
            // draw.
            const int h = mine.Height();
            m_rcDraw.right += h / 2;
            m_rcDevice.right += h * pDC->GetDeviceCaps(LOGPIXELSY) / 100 / 2;
        }
    }
    // Taken after the widening, so the logical width includes the join and GetRgn can count back
    // from it.
    m_rcLogical = CRect(0, 0, m_rcDraw.Width(), m_rcDraw.Height());
    CRCtrl::OnBeforeDraw(pDC);
}

int CRCtrlTextField::GetRgn(CDC *pDC, CRgn &region) const
{
    const int w = m_rcLogical.Width();
    const int h = m_rcLogical.Height();
    const int r = h / 2;
    // The outline is a circle as wide as the bar is high, joined to a rectangle that starts at the
    // circle's middle. With w = 200 and h = 20 these span 0 to 20 and 10 to 200.
    const CRect end = LogicalToDevice(pDC, CRect(0, 0, h, h));
    const CRect body = LogicalToDevice(pDC, CRect(r, 0, w, h));
    CRgn round, bar;
    round.CreateEllipticRgn(end.left, end.top, end.right, end.bottom);
    bar.CreateRectRgn(body.left, body.top, body.right, body.bottom);
    // CombineRgn needs a destination that already exists, so the caller's region is created empty
    // first.
    region.CreateRectRgn(0, 0, 0, 0);
    if (!m_bJoined) {
        region.CombineRgn(&round, &bar, RGN_OR);
        return h;
    }
    CRgn shape, neighbour;
    shape.CreateRectRgn(0, 0, 0, 0);
    shape.CombineRgn(&round, &bar, RGN_OR);
    // Here w already includes the join. A field 200 wide and 20 high has w = 210, so the ellipse
    // spans 200 to 220, which is just where the neighbour's round end lies. Removing it leaves a
    // hollow end that the neighbour fills.
    const CRect hollow = LogicalToDevice(pDC, CRect(w - r, 0, w + r, h));
    neighbour.CreateEllipticRgn(hollow.left, hollow.top, hollow.right, hollow.bottom);
    region.CombineRgn(&shape, &neighbour, RGN_DIFF);
    return h;
}

int CRCtrlTextField::GetTitleWidth(CDC *pDC) const
{
    if (!m_bExpandToFit)
        return 135;
    // One line of title: its end is the left edge plus its extent.
    const int w = m_rcLogical.left + pDC->GetTextExtent(m_strTitle).cx;
    const int W = m_rcLogical.Width();
    // With W = 300 and a title 100 wide, the block is 120: 15 before the text and 5 after it. A
    // title 250 wide leaves under 70, so the block stops at 250. Both formulas agree at exactly
    // 70, and the text block keeps at least 50 units.
    return W - w >= 70 ? w + 20 : W - 50;
}

void CRCtrlTextField::OnDraw(CDC *pDC)
{
    CBrush field;
    field.CreateSolidBrush(m_crField);
    CFont titleFont, fieldFont;
    titleFont.CreateFontIndirect(&m_lfTitle);
    fieldFont.CreateFontIndirect(&m_lfField);
    CRgn outline;
    const int h = GetRgn(pDC, outline);
    const int W = m_rcLogical.Width();
    // Within the container's own clipping, which comes back when the control is drawn, and
    // within the placement (with its join), two units short of the logical width and height.
    pDC->ExtSelectClipRgn(&outline, RGN_AND);
    pDC->IntersectClipRect(-2, -2, W - 2, h - 2);
    // Without a pen the rectangles have no outline, so no line shows where the two blocks meet.
    CPen *oldPen = pDC->SelectObject(static_cast<CPen *>(GetStockObject(NULL_PEN)));
    CBrush *oldBrush = pDC->SelectObject(GetBlackBrush());
    CFont *oldFont = pDC->SelectObject(&titleFont);
    pDC->SetTextColor(m_crTitle);
    pDC->SetTextAlign(TA_LEFT | TA_BASELINE);
    // Measures with the font selected in the DC, so titleFont has to be selected before this call.
    const int t = GetTitleWidth(pDC);
    pDC->Rectangle(0, 0, t, h);
    // The max keeps the limit from falling left of the text's start when the block is very narrow.
    FitTextOut(pDC, 15, std::max(15, t - 2), h / 2 + 4, m_strTitle);
    pDC->SelectObject(&field);
    pDC->SelectObject(&fieldFont);
    pDC->SetTextColor(m_crText);
    pDC->Rectangle(t, 0, W, h);
    FitTextOut(pDC, t + 5, std::max(t + 5, W - 2), h / 2 + 4, m_strText);
    // The brush and both fonts are locals and must be out of the DC before they are destroyed at
    // the end of the function.
    pDC->SelectObject(oldPen ? oldPen : GetBlackPen());
    pDC->SelectObject(oldBrush ? oldBrush : GetWhiteBrush());
    if (oldFont)
        pDC->SelectObject(oldFont);
}
