/*
 * Draws a bordered box that can merge with a neighbouring layout on one side, and divides it into
 * a title and a client area. OnDraw clips to the outline, asks FindBlendEdge for the open side and
 * pushes m_rcBorder past the clip there, so the later steps must allow for that shift. It then
 * places the title with TitleRect, sets m_rcClient and builds m_rgnClip. DrawTitle comes last,
 * since it needs that region and finally cuts the title out of it. OnLoad sends stored codes
 * through the setters, so the same range checks apply.
 */
#include "rctrllib/RCtrlLayout.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/Messages.h"

#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "rdatalib/RSLayout.h"

#include <algorithm>

JOV_IMPLEMENT_DYNCREATE(CRCtrlLayout, CRCtrlContainer)

namespace {
const QString kSource = QStringLiteral("RCtrlLayout");

CRect ToDevice(const CDC *pDC, const CRect &logical)
{
    CRect r = logical;
    pDC->LPtoDP(&r);
    // A mapping whose y axis points up swaps top and bottom in device units; normalizing puts them
    // back in order for the region calls.
    r.NormalizeRect();
    return r;
}

CSize CornerToDevice(const CDC *pDC, int size)
{
    // Each axis is converted on its own, so unequal scales give a corner with different width and
    // height.
    CSize s(size, size);
    pDC->LPtoDP(&s);
    return s;
}
} // namespace

CRCtrlLayout::CRCtrlLayout()
{
    SetDefaultValues();
}

CRCtrlLayout::~CRCtrlLayout() = default;

void CRCtrlLayout::SetDefaultValues()
{
    CRCtrlContainer::SetDefaultValues();
    m_crBkColor = RGB(255, 255, 255);
    m_nBorderWidth = BW_MEDIUM;
    m_nCornerStyle = CS_SQUARE;
    m_nTitleOrientation = TITLE_HORIZONTAL;
    m_nTitlePos = TP_TOP;
    m_nTitleSize = TS_MEDIUM;
    m_strName = GetParent() ? GetParent()->SuggestName(QStringLiteral("Layout")) : QStringLiteral("Layout");
}

void CRCtrlLayout::Refuse(const char *setter, const char *sentence) const
{
    throw MakeSetterException(GetRuntimeClass()->GetClassName(), QString::fromLatin1(setter),
                              QString::fromLatin1(sentence));
}

void CRCtrlLayout::SetBorderWidth(unsigned code)
{
    if (code > BW_THICK)
        Refuse("SetBorderWidth()", "BorderWidth must be BW_NONE, BW_THIN, BW_MEDIUM, or BW_THICK.");
    m_nBorderWidth = code;
}

void CRCtrlLayout::SetCornerStyle(unsigned code)
{
    if (code > CS_ROUNDED)
        Refuse("SetCornerStyle()", "CornerStyle must be CS_SQUARE or CS_ROUNDED.");
    m_nCornerStyle = code;
}

unsigned CRCtrlLayout::GetTitlePos(unsigned *orientation) const
{
    if (orientation)
        *orientation = m_nTitleOrientation;
    return m_nTitlePos;
}

void CRCtrlLayout::SetTitlePos(unsigned position, unsigned orientation)
{
    // TP_NONE passes the check: TitleRect returns an empty rectangle for it, and no title is
    // drawn.
    if (position > TP_NONE)
        Refuse("SetTitlePos()", "TitlePos must be TP_TOP, TP_TOPRIGHT, TP_RIGHT, TP_BOTTOMRIGHT, TP_BOTTOM, "
                                "TP_BOTTOMLEFT, TP_LEFT, or TP_TOPLEFT.");
    m_nTitlePos = position;
    // An edge position settles the orientation itself, so TP_LEFT with TITLE_HORIZONTAL still
    // stores TITLE_VERTICAL. The caller's choice counts for the corners and TP_NONE.
    if (position == TP_TOP || position == TP_BOTTOM)
        m_nTitleOrientation = TITLE_HORIZONTAL;
    else if (position == TP_RIGHT || position == TP_LEFT)
        m_nTitleOrientation = TITLE_VERTICAL;
    else
        m_nTitleOrientation = orientation;
}

void CRCtrlLayout::SetTitleSize(unsigned code)
{
    if (code > TS_LARGE)
        Refuse("SetTitleSize()", "TitleSize must be TS_SMALL, TS_MEDIUM, or TS_LARGE.");
    m_nTitleSize = code;
}

int CRCtrlLayout::BorderPixels(unsigned code)
{
    // The widths are even, so the halving in OnDraw loses nothing: 2, 6 and 12 give 1, 3 and 6.
    switch (code) {
    case BW_THIN: return 2;
    case BW_MEDIUM: return 6;
    case BW_THICK: return 12;
    default: return 0;
    }
}

long CRCtrlLayout::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString)
{
    CRSLayout row(pDatabase);
    const long r = OpenTable(row, controlID);
    if (r != RC_OK) {
        // The table can be open even though the result is not RC_OK, for instance when the lookup
        // fails after opening it.
        if (row.IsOpen())
            row.Close();
        return r;
    }
    m_strID = row.m_strControlID;
    m_crBkColor = COLORREF(row.m_lBkColor);
    SetBorderWidth(row.m_byBorderWidth);
    SetCornerStyle(row.m_byCornerStyle);
    m_strTitle = row.m_strTitle;
    SetTitlePos(row.m_byTitlePos, row.m_bTitleVertical ? TITLE_VERTICAL : TITLE_HORIZONTAL);
    SetTitleSize(row.m_byTitleSize);
    row.Close();
    return RC_OK;
}

long CRCtrlLayout::OnSave(CDaoDatabase *pDatabase) const
{
    CRSLayout row(pDatabase);
    return SaveDefinitionRow(row, kSource, QStringLiteral("[_CTRL_Layout]"), [&] {
        row.m_lBkColor = long(m_crBkColor);
        row.m_byBorderWidth = static_cast<unsigned char>(m_nBorderWidth);
        row.m_byCornerStyle = static_cast<unsigned char>(m_nCornerStyle);
        row.m_strTitle = m_strTitle;
        row.m_byTitleSize = static_cast<unsigned char>(m_nTitleSize);
        row.m_byTitlePos = static_cast<unsigned char>(m_nTitlePos);
        // TITLE_VERTICAL is 0x8000, which would not fit a byte as the codes above do, so a flag is
        // stored instead.
        row.m_bTitleVertical = m_nTitleOrientation == TITLE_VERTICAL ? TRUE : FALSE;
    });
}

eBlendType CRCtrlLayout::FindBlendEdge() const
{
    const CRCtrlContainer *parent = GetParent();
    CRect m;
    if (!parent || !parent->GetChildRect(this, m))
        return BT_NONE;
    // Child numbers start at 1. The first sibling layout that fits decides the side, so the order
    // of children matters when several touch this one. The layout meets itself in this walk, but
    // can't match while its width and height are above zero.
    for (int i = 1; i <= parent->GetChildCount(); ++i) {
        CRCtrl *child = nullptr;
        CRect c;
        if (!parent->GetChild(i, child) || !child->IsKindOf(JOV_RUNTIME_CLASS(CRCtrlLayout)) ||
            !parent->GetChildRect(i, c))
            continue;
        // The sibling must touch exactly and cover the whole side. For a layout at 0,0 to 100,50,
        // a sibling at 100,0 to 200,80 gives BT_RIGHT, but one starting at 100,10 does not. The
        // test is one-way: that taller sibling finds its own left side not fully covered and stays
        // closed there.
        if (c.left == m.right && c.top <= m.top && c.bottom >= m.bottom)
            return BT_RIGHT;
        if (c.top == m.bottom && c.left <= m.left && c.right >= m.right)
            return BT_BOTTOM;
        if (c.right == m.left && c.top <= m.top && c.bottom >= m.bottom)
            return BT_LEFT;
        if (c.bottom == m.top && c.left <= m.left && c.right >= m.right)
            return BT_TOP;
    }
    return BT_NONE;
}

CRect CRCtrlLayout::TitleRect(unsigned position, unsigned orientation, const CRect &b, CSize text)
{
    const bool vertical = orientation == TITLE_VERTICAL;
    // Turned text takes its height across and its length down, so the extent is swapped, with 5
    // units of room added. A text of 80 by 20 gives 85 by 25 when horizontal and 25 by 85 when
    // vertical.
    const int w = vertical ? text.cy + 5 : text.cx + 5;
    const int h = vertical ? text.cx + 5 : text.cy + 5;
    switch (position) {
    case TP_TOP: return {b.left, b.top, b.right, h};
    case TP_TOPRIGHT:
        // A corner title gets 10 more units along the direction of its text. With b.right at 297
        // and that 80-unit text, the horizontal box starts at 297 - 85 - 10 = 202.
        return vertical ? CRect(b.right - w, b.top, b.right, h + 10) : CRect(b.right - w - 10, b.top, b.right, h);
    case TP_RIGHT: return {b.right - w, b.top, b.right, b.bottom};
    case TP_BOTTOMRIGHT:
        return vertical ? CRect(b.right - w, b.bottom - h - 10, b.right, b.bottom)
                        : CRect(b.right - w - 10, b.bottom - h, b.right, b.bottom);
    case TP_BOTTOM: return {b.left, b.bottom - h, b.right, b.bottom};
    case TP_BOTTOMLEFT:
        return vertical ? CRect(b.left, b.bottom - h - 10, w, b.bottom) : CRect(b.left, b.bottom - h, w + 10, b.bottom);
    case TP_LEFT: return {b.left, b.top, w, b.bottom};
    case TP_TOPLEFT: return vertical ? CRect(b.left, b.top, w, h + 10) : CRect(b.left, b.top, w + 10, h);
    default: return {};
    }
}

void CRCtrlLayout::OnBeforeDraw(CDC *pDC)
{
    m_rcLogical = m_rcDraw;
    CRCtrlContainer::OnBeforeDraw(pDC);
}

void CRCtrlLayout::OnDraw(CDC *pDC)
{
    CDCStateGuard guard(pDC);
    const int w = BorderPixels(m_nBorderWidth);
    const int cs = m_nCornerSize;
    const bool rounded = m_nCornerStyle == CS_ROUNDED;

    m_rcBorder = CRect(0, 0, m_rcLogical.Width(), m_rcLogical.Height());
    CPen pen;
    // Without a border the outline is still drawn, but in the fill colour, so it can't be seen.
    if (m_nBorderWidth == BW_NONE)
        pen.CreatePen(PS_SOLID, 0, m_crBkColor);
    else
        pen.CreatePen(PS_SOLID, w, RGB(0, 0, 0));
    // A pen stroke is centred on its line, so half the width is taken off to keep it inside. A 300
    // by 200 layout with a 6-unit border gets 3,3 to 297,197.
    m_rcBorder.DeflateRect(w / 2, w / 2);

    // Clip to the outline, so that a blended side disappears.
    CRect outer = m_rcBorder;
    // Back to the outer edge of the stroke; clipping to m_rcBorder itself would cut away half the
    // border.
    outer.InflateRect(w / 2, w / 2);
    // Clip regions are in device units while the drawing calls take logical ones, hence the
    // conversion.
    const CRect outerDevice = ToDevice(pDC, outer);
    const CSize corner = CornerToDevice(pDC, cs);
    CRgn outline;
    if (rounded)
        outline.CreateRoundRectRgn(outerDevice.left, outerDevice.top, outerDevice.right, outerDevice.bottom, corner.cx,
                                   corner.cy);
    else
        outline.CreateRectRgnIndirect(&outerDevice);
    pDC->ExtSelectClipRgn(&outline, RGN_AND);

    CBrush brush;
    brush.CreateSolidBrush(m_crBkColor);
    pDC->SelectObject(&pen);
    pDC->SelectObject(&brush);

    const eBlendType blend = FindBlendEdge();
    // Moves the open side beyond the clip, so its line and rounded corners fall outside. With the
    // 30-unit corner size a right side at 297 goes to 327, past the clip edge at 300.
    switch (blend) {
    case BT_TOP: m_rcBorder.top -= cs; break;
    case BT_RIGHT: m_rcBorder.right += cs; break;
    case BT_BOTTOM: m_rcBorder.bottom += cs; break;
    case BT_LEFT: m_rcBorder.left -= cs; break;
    case BT_NONE: break;
    }

    if (!rounded) {
        pDC->Rectangle(m_rcBorder);
    } else {
        if (blend != BT_NONE) {
            // The corners of the open side show square.
            CRect band = outer;
            switch (blend) {
            case BT_TOP: band.bottom = band.top + cs; break;
            case BT_RIGHT: band.left = band.right - cs; break;
            case BT_BOTTOM: band.top = band.bottom - cs; break;
            case BT_LEFT: band.right = band.left + cs; break;
            case BT_NONE: break;
            }
            const CRect bandDevice = ToDevice(pDC, band);
            CRgn bandRgn;
            bandRgn.CreateRectRgnIndirect(&bandDevice);
            // Adds the strip back to the rounded clip, which had removed its corners. It has to
            // follow the RGN_AND above, or that call would take the corners away again.
            pDC->ExtSelectClipRgn(&bandRgn, RGN_OR);
        }
        pDC->RoundRect(m_rcBorder, CPoint(cs, cs));
    }

    CFont font;
    const int heights[] = {15, 20, 25};
    const bool vertical = m_nTitleOrientation == TITLE_VERTICAL;
    // The angle is in tenths of a degree, so -900 turns the text a quarter clockwise and it reads
    // downward. DrawTitle chooses its anchor points for that direction.
    font.CreateFont(heights[std::min(m_nTitleSize, TS_LARGE)], 0, vertical ? -900 : 0, 0, FW_BOLD, TRUE, 0, 0, 0, 0, 0,
                    0, 0, QStringLiteral("Verdana"));
    pDC->SelectObject(&font);

    // An empty title is measured as a space, so the band keeps the height of the font.
    const CSize text = pDC->GetTextExtent(m_strTitle.isEmpty() ? QStringLiteral(" ") : m_strTitle);
    const CRect t = TitleRect(m_nTitlePos, m_nTitleOrientation, m_rcBorder, text);
    CRect adjusted = t;
    // The title was placed from the shifted border, so an edge lying on the open side is drawn
    // back to the outer edge. With a 6-unit border the move is 30 - 3 = 27, which takes 327 to
    // 300. The conditions leave out positions whose box has no edge on that side.
    const int move = cs - w / 2;
    const unsigned p = m_nTitlePos;
    if (blend == BT_TOP && p != TP_BOTTOMRIGHT && p != TP_BOTTOM && p != TP_BOTTOMLEFT)
        adjusted.top += move;
    if (blend == BT_RIGHT && p != TP_BOTTOMLEFT && p != TP_LEFT && p != TP_TOPLEFT)
        adjusted.right -= move;
    if (blend == BT_BOTTOM && p != TP_TOPLEFT && p != TP_TOP && p != TP_TOPRIGHT)
        adjusted.bottom -= move;
    if (blend == BT_LEFT && p != TP_TOPRIGHT && p != TP_RIGHT && p != TP_BOTTOMRIGHT)
        adjusted.left += move;

    // The client area: inside the border and beside a side title, in page units.
    CRect client = m_rcBorder;
    // Takes back the shift of the open side before the client area is measured.
    switch (blend) {
    case BT_TOP: client.top += cs; break;
    case BT_RIGHT: client.right -= cs; break;
    case BT_BOTTOM: client.bottom -= cs; break;
    case BT_LEFT: client.left += cs; break;
    case BT_NONE: break;
    }
    // Just the four edge titles take space from the client area; a corner title lies over it.
    switch (p) {
    case TP_TOP: client.top = t.bottom; break;
    case TP_RIGHT: client.right = t.left; break;
    case TP_BOTTOM: client.bottom = t.top; break;
    case TP_LEFT: client.left = t.right; break;
    default: break;
    }
    client.DeflateRect(w / 2, w / 2);
    LogicalToPage(pDC, client);
    client.left -= 1;
    m_rcClient = client;

    const CRect borderDevice = ToDevice(pDC, m_rcBorder);
    // The region from the last draw has to be released before the same object can hold a new one.
    m_rgnClip.DeleteObject();
    if (rounded)
        m_rgnClip.CreateRoundRectRgn(borderDevice.left, borderDevice.top, borderDevice.right, borderDevice.bottom,
                                     corner.cx, corner.cy);
    else
        m_rgnClip.CreateRectRgnIndirect(&borderDevice);

    pDC->SelectObject(GetBlackBrush());
    // TP_NONE gives an empty rectangle, and the adjustments above can't make it otherwise.
    if (!adjusted.IsRectEmpty())
        DrawTitle(pDC, t, adjusted);
}

void CRCtrlLayout::DrawTitle(CDC *pDC, const CRect &t, const CRect &adjusted)
{
    const bool vertical = m_nTitleOrientation == TITLE_VERTICAL;
    const CRect adjustedDevice = ToDevice(pDC, adjusted);
    CRgn title;
    title.CreateRectRgnIndirect(&adjustedDevice);
    // For a corner title the circle is centred where the inner end of the band meets the border.
    // The quarter that points inside rounds off that end; the rest is covered by the band or cut
    // off by m_rgnClip.
    CPoint centre;
    bool corner = true;
    switch (m_nTitlePos) {
    case TP_TOPRIGHT: centre = vertical ? CPoint(t.right, t.bottom) : CPoint(t.left, t.top); break;
    case TP_BOTTOMRIGHT: centre = vertical ? CPoint(t.right, t.top) : CPoint(t.left, t.bottom); break;
    case TP_BOTTOMLEFT: centre = vertical ? CPoint(t.left, t.top) : CPoint(t.right, t.bottom); break;
    case TP_TOPLEFT: centre = vertical ? CPoint(t.left, t.bottom) : CPoint(t.right, t.top); break;
    default: corner = false; break;
    }
    if (corner) {
        // The corner box ends in a quarter-circle tab toward the inside.
        const int radius = vertical ? t.Width() : t.Height();
        const CRect circle =
            ToDevice(pDC, CRect(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius));
        CRgn tab;
        tab.CreateEllipticRgnIndirect(&circle);
        title.CombineRgn(&title, &tab, RGN_OR);
    }
    CRgn band;
    // Keeps the fill within the outline, so a title in a rounded corner follows the curve. The
    // text drawn next is held to the same region.
    band.CombineRgn(&m_rgnClip, &title, RGN_AND);
    pDC->SelectClipRgn(&band);
    pDC->FillRgn(&band, GetBlackBrush());

    pDC->SetTextColor(RGB(255, 255, 255));
    CPoint at;
    unsigned align = TA_TOP | TA_LEFT;
    switch (m_nTitlePos) {
    case TP_TOP:
    case TP_BOTTOM:
        at = CPoint((t.left + t.right) / 2, t.top);
        align = TA_TOP | TA_CENTER;
        break;
    case TP_RIGHT:
    case TP_LEFT:
        // Text turned clockwise has its top toward the right, so it hangs from the right edge of
        // the band and is centred along its height.
        at = CPoint(t.right, (t.top + t.bottom) / 2);
        align = TA_TOP | TA_CENTER;
        break;
    case TP_TOPRIGHT:
        // For turned text TA_RIGHT means the lower end, so the title finishes at t.bottom and
        // grows upward, as the horizontal one begins at t.left.
        at = vertical ? CPoint(t.right, t.bottom) : CPoint(t.left, t.top);
        align = vertical ? TA_TOP | TA_RIGHT : TA_TOP | TA_LEFT;
        break;
    case TP_BOTTOMRIGHT: at = vertical ? CPoint(t.right, t.top) : CPoint(t.left, t.top); break;
    case TP_BOTTOMLEFT:
        // One point serves both cases: turned text starts here and runs down, while horizontal
        // text ends here.
        at = CPoint(t.right, t.top);
        align = vertical ? TA_TOP | TA_LEFT : TA_TOP | TA_RIGHT;
        break;
    case TP_TOPLEFT:
        at = vertical ? CPoint(t.right, t.bottom) : CPoint(t.right, t.top);
        align = TA_TOP | TA_RIGHT;
        break;
    default: break;
    }
    pDC->SetTextAlign(align);
    pDC->TextOut(at.x, at.y, m_strTitle);

    // Selecting a region copies it, so the outline becomes the clip and the subtraction below
    // changes m_rgnClip alone. Swapping the two steps would leave the title out of the current
    // clip as well.
    pDC->SelectClipRgn(&m_rgnClip);
    // Children that clip to the layout stay clear of the title.
    m_rgnClip.CombineRgn(&m_rgnClip, &title, RGN_DIFF);
}
