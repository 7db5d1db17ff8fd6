/*
 * Carries out GDI-style drawing calls with a QPainter. Selecting a pen, brush or font copies its
 * description into m_state; the drawing methods convert logical coordinates to device pixels
 * themselves and paint under the base transform that Begin took from the painter. The painter
 * belongs to the caller, or is made here for a paint device or a selected bitmap. Mapping, clip,
 * colours and selected objects live in m_state, which SaveDC and RestoreDC copy as a whole, while
 * the painter, the bitmap and the path lie outside it.
 */
#include "platform/gdi/DC.h"
#include "platform/base/Numeric.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

int Round(double v)
{
    return RoundToInt(v);
}

// Logical units per inch of the fixed mapping modes.
int UnitsPerInch(int mode)
{
    switch (mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    // 0 marks a mode without a fixed scale and sends SetMapMode on to its isotropic branch.
    default: return 0;
    }
}

QPen ToQPen(const LOGPEN &lp, double scale)
{
    if ((lp.lopnStyle & PS_STYLE_MASK) == PS_NULL)
        return QPen(Qt::NoPen);
    // The scale turns the logical width into pixels: 20 units at a scale of 0.1 make a pen 2
    // pixels wide.
    const int width = Round(lp.lopnWidth * scale);
    QPen pen(ToQColor(lp.lopnColor));
    // A Qt pen of width 0 is cosmetic: it stays one pixel wide even if the base transform enlarges
    // the drawing.
    if (width <= 1) {
        // One pixel, leaving out the end point of a line.
        pen.setWidth(0);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }
    pen.setWidth(width);
    pen.setJoinStyle(Qt::RoundJoin);
    switch (lp.lopnStyle & PS_ENDCAP_MASK) {
    case PS_ENDCAP_FLAT: pen.setCapStyle(Qt::FlatCap); break;
    case PS_ENDCAP_SQUARE: pen.setCapStyle(Qt::SquareCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    return pen;
}

QBrush ToQBrush(const LOGBRUSH &lb)
{
    // Only the null style is told apart; a brush of another style paints solid in lbColor.
    if (lb.lbStyle == BS_NULL)
        return QBrush(Qt::NoBrush);
    return QBrush(ToQColor(lb.lbColor));
}

} // namespace

CDC::CDC()
{
    // The other constructors delegate to this one, so pen, brush and font are selected before
    // Begin sees a painter.
    SelectStockObject(BLACK_PEN);
    SelectStockObject(WHITE_BRUSH);
    SelectStockObject(SYSTEM_FONT);
}

CDC::CDC(QPainter &painter) : CDC()
{
    Begin(painter);
}

CDC::CDC(QPaintDevice &device) : CDC()
{
    // The DC owns this painter and m_painter merely points at it, which is why EndOwnPainter
    // clears both.
    m_ownPainter = std::make_unique<QPainter>(&device);
    Begin(*m_ownPainter);
}

CDC::~CDC()
{
    EndOwnPainter();
}

void CDC::Begin(QPainter &painter)
{
    m_painter = &painter;
    // Whatever transform the painter has now stays beneath all later drawing; the logical mapping
    // is never put into it.
    m_base = painter.worldTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Comes after m_base is set, because ApplyClip paints under it. A clip already held in m_state
    // thus carries over to the new painter.
    ApplyClip();
}

void CDC::EndOwnPainter()
{
    // A painter made here is ended before its device can go away; one that belongs to the caller
    // is only forgotten, not ended.
    if (m_ownPainter) {
        m_ownPainter->end();
        m_ownPainter.reset();
    }
    m_painter = nullptr;
}

BOOL CDC::CreateCompatibleDC(CDC *reference)
{
    EndOwnPainter();
    m_bitmap = nullptr;
    // Until a bitmap is selected there is no device to ask, and GetDeviceCaps answers with these
    // two values.
    m_referenceDpiX = reference ? reference->GetDeviceCaps(LOGPIXELSX) : 96;
    m_referenceDpiY = reference ? reference->GetDeviceCaps(LOGPIXELSY) : 96;
    return TRUE;
}

const QPaintDevice *CDC::Device() const
{
    return m_painter ? m_painter->device() : nullptr;
}

BOOL CDC::IsPrinting() const
{
    // Paged devices are printers and PDF writers. Without a painter the device is null, the cast
    // gives null and the answer is FALSE.
    return dynamic_cast<const QPagedPaintDevice *>(Device()) ? TRUE : FALSE;
}

int CDC::GetDeviceCaps(int index) const
{
    const QPaintDevice *device = Device();
    switch (index) {
    case LOGPIXELSX: return device ? device->logicalDpiX() : m_referenceDpiX;
    case LOGPIXELSY: return device ? device->logicalDpiY() : m_referenceDpiY;
    case HORZRES: return device ? device->width() : 1;
    case VERTRES: return device ? device->height() : 1;
    case HORZSIZE: return device ? device->widthMM() : 0;
    case VERTSIZE: return device ? device->heightMM() : 0;
    case BITSPIXEL: return device ? device->depth() : 32;
    case RASTERCAPS: return 0; // true colour everywhere: no palettes
    default: return 0;
    }
}

// ---- mapping ---------------------------------------------------------------------------------

int CDC::SetMapMode(int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const int previous = m_state.mapMode;
    m_state.mapMode = mode;
    // MM_TEXT maps a unit to a pixel, the fixed modes take their scale from the resolution, and
    // MM_ANISOTROPIC keeps the extents it finds. In MM_TWIPS at 96 dpi the extents are 1440 and
    // 96, so 720 units make 48 pixels. The origins are left alone in all modes.
    if (mode == MM_TEXT) {
        m_state.windowExt = {1, 1};
        m_state.viewportExt = {1, 1};
    } else if (const int units = UnitsPerInch(mode)) {
        // y grows upward in the fixed modes.
        m_state.windowExt = {units, units};
        m_state.viewportExt = {GetDeviceCaps(LOGPIXELSX), -GetDeviceCaps(LOGPIXELSY)};
    } else if (mode == MM_ISOTROPIC) {
        EvenIsotropicScales();
    }
    return previous;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    return std::exchange(m_state.windowOrg, CPoint(x, y));
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    return std::exchange(m_state.viewportOrg, CPoint(x, y));
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    const CSize previous = m_state.windowExt;
    // The other modes fix their own extents, so the call changes nothing there. A zero is refused
    // because ScaleX and ScaleY divide by the window extent.
    if ((m_state.mapMode == MM_ISOTROPIC || m_state.mapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        m_state.windowExt = {cx, cy};
        if (m_state.mapMode == MM_ISOTROPIC)
            EvenIsotropicScales();
    }
    return previous;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    const CSize previous = m_state.viewportExt;
    // In MM_ISOTROPIC the window extent is best set first: SetWindowExt may shrink the viewport
    // extent already there, while a viewport extent set afterwards is fitted from its full size.
    if ((m_state.mapMode == MM_ISOTROPIC || m_state.mapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        m_state.viewportExt = {cx, cy};
        if (m_state.mapMode == MM_ISOTROPIC)
            EvenIsotropicScales();
    }
    return previous;
}

void CDC::EvenIsotropicScales()
{
    // The smaller of the two scales serves both axes; the viewport extent shrinks to it.
    CSize &w = m_state.windowExt;
    CSize &v = m_state.viewportExt;
    const double sx = std::abs(double(v.cx) / w.cx);
    const double sy = std::abs(double(v.cy) / w.cy);
    // A window of 100 x 100 on a viewport of 200 x 50 has scales 2 and 0.5, so the viewport width
    // becomes 100 * 0.5 = 50. The sign survives, keeping the direction of the axis, and the
    // minimum of 1 keeps the scale from becoming zero, by which DPtoLP would divide.
    if (sx > sy)
        v.cx = (v.cx < 0 ? -1 : 1) * std::max(1, Round(std::abs(w.cx) * sy));
    else if (sy > sx)
        v.cy = (v.cy < 0 ? -1 : 1) * std::max(1, Round(std::abs(w.cy) * sx));
}

double CDC::ScaleX() const
{
    return double(m_state.viewportExt.cx) / m_state.windowExt.cx;
}

// Negative when the two extents differ in sign, as in the fixed modes where y grows upward. Code
// that converts lengths rather than positions therefore takes the absolute value.
double CDC::ScaleY() const
{
    return double(m_state.viewportExt.cy) / m_state.windowExt.cy;
}

QPoint CDC::ToDevice(CPoint p) const
{
    // With window origin 10, scale 0.5 and viewport origin 5, x = 30 becomes 20 * 0.5 + 5 = 15.
    // The viewport origin is added after rounding, so moving it shifts a drawing by whole pixels
    // without changing its shape.
    return QPoint(Round((p.x - m_state.windowOrg.x) * ScaleX()) + m_state.viewportOrg.x,
                  Round((p.y - m_state.windowOrg.y) * ScaleY()) + m_state.viewportOrg.y);
}

CRect CDC::ToDeviceRect(const CRect &r) const
{
    const QPoint a = ToDevice(r.TopLeft());
    const QPoint b = ToDevice(r.BottomRight());
    CRect d(a.x(), a.y(), b.x(), b.y());
    // A negative scale swaps the edges: in the fixed modes the logical top can land below the
    // bottom. Callers rely on widths and heights that are not negative.
    d.NormalizeRect();
    return d;
}

void CDC::LPtoDP(CPoint *points, int count) const
{
    for (int i = 0; points && i < count; ++i) {
        const QPoint d = ToDevice(points[i]);
        points[i] = CPoint(d.x(), d.y());
    }
}

void CDC::LPtoDP(CRect *rect) const
{
    // Treats the rectangle as its top-left and bottom-right points, so CRect must keep its four
    // coordinates laid out like two CPoints. The result is not normalized, unlike that of
    // ToDeviceRect.
    if (rect)
        LPtoDP(reinterpret_cast<CPoint *>(rect), 2);
}

void CDC::LPtoDP(CSize *size) const
{
    // A size has no position, so the origins stay out of it and the sign of the scale is dropped.
    if (size)
        *size = CSize(Round(size->cx * std::abs(ScaleX())), Round(size->cy * std::abs(ScaleY())));
}

void CDC::DPtoLP(CPoint *points, int count) const
{
    for (int i = 0; points && i < count; ++i) {
        // Undoes ToDevice only up to rounding: at a scale of 0.1, 14 units become 1 pixel, which
        // comes back as 10 units.
        points[i] = CPoint(Round((points[i].x - m_state.viewportOrg.x) / ScaleX()) + m_state.windowOrg.x,
                           Round((points[i].y - m_state.viewportOrg.y) / ScaleY()) + m_state.windowOrg.y);
    }
}

void CDC::DPtoLP(CRect *rect) const
{
    if (rect)
        DPtoLP(reinterpret_cast<CPoint *>(rect), 2);
}

void CDC::DPtoLP(CSize *size) const
{
    if (size)
        *size = CSize(Round(size->cx / std::abs(ScaleX())), Round(size->cy / std::abs(ScaleY())));
}

// ---- objects ---------------------------------------------------------------------------------

CPen *CDC::SelectObject(CPen *pen)
{
    if (!pen || !pen->HasHandle())
        return nullptr;
    // Drawing reads this copy, so changing the pen afterwards has no effect until it is selected
    // again. The pointer is kept just to hand it back to the caller at the next selection.
    m_state.penSpec = pen->GetLogPen();
    return std::exchange(m_state.pen, pen);
}

CBrush *CDC::SelectObject(CBrush *brush)
{
    if (!brush || !brush->HasHandle())
        return nullptr;
    m_state.brushSpec = brush->GetLogBrush();
    return std::exchange(m_state.brush, brush);
}

CFont *CDC::SelectObject(CFont *font)
{
    if (!font || !font->HasHandle())
        return nullptr;
    m_state.fontSpec = font->LogFont();
    return std::exchange(m_state.font, font);
}

CBitmap *CDC::SelectObject(CBitmap *bitmap)
{
    // Null is accepted here, unlike for pens, brushes and fonts: it takes the current bitmap out
    // and leaves the DC without a painter.
    if (bitmap && !bitmap->HasHandle())
        return nullptr;
    // Qt allows one active painter on an image, so the old painter ends before the former bitmap
    // is handed back for use elsewhere.
    EndOwnPainter();
    CBitmap *previous = std::exchange(m_bitmap, bitmap);
    if (bitmap) {
        // The painter works on the image inside the bitmap, so the bitmap must stay alive, with
        // its image in place, until another bitmap or null is selected.
        m_ownPainter = std::make_unique<QPainter>(&bitmap->Image());
        Begin(*m_ownPainter);
    }
    return previous;
}

CGdiObject *CDC::SelectObject(CGdiObject *object)
{
    if (auto *pen = dynamic_cast<CPen *>(object))
        return SelectObject(pen);
    if (auto *brush = dynamic_cast<CBrush *>(object))
        return SelectObject(brush);
    if (auto *font = dynamic_cast<CFont *>(object))
        return SelectObject(font);
    if (auto *bitmap = dynamic_cast<CBitmap *>(object))
        return SelectObject(bitmap);
    // Also the end for a null object, since every cast of null fails; a bitmap is therefore not
    // taken out through this overload.
    return nullptr;
}

CGdiObject *CDC::SelectStockObject(int index)
{
    return SelectObject(GetStockObject(index));
}

int CDC::SetBkMode(int mode)
{
    // An unknown mode changes nothing and is reported as 0.
    return (mode == TRANSPARENT || mode == OPAQUE) ? std::exchange(m_state.bkMode, mode) : 0;
}

COLORREF CDC::SetBkColor(COLORREF colour)
{
    return std::exchange(m_state.bkColor, colour);
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    return std::exchange(m_state.textColor, colour);
}

unsigned CDC::SetTextAlign(unsigned align)
{
    return std::exchange(m_state.textAlign, align);
}

// ---- shapes ----------------------------------------------------------------------------------

void CDC::UsePenAndBrush(bool withBrush)
{
    // Points arrive here already in device pixels, so nothing but the base transform may apply.
    // The horizontal scale alone decides the pen's width.
    m_painter->setWorldTransform(m_base);
    m_painter->setPen(ToQPen(m_state.penSpec, std::abs(ScaleX())));
    m_painter->setBrush(withBrush ? ToQBrush(m_state.brushSpec) : QBrush(Qt::NoBrush));
}

// The rectangle that Qt's aliased shapes fill for a shape over logical rect: one pixel short on
// the right and bottom, so that the outline's right and bottom lie on the last inner pixel.
QRectF CDC::ShapeRect(const CRect &logical) const
{
    const CRect d = ToDeviceRect(logical);
    // A logical rectangle from 0 to 10 in MM_TEXT gives a width of 9, whose one-pixel outline
    // covers pixels 0 to 9. The limit at 0 keeps an empty rectangle from turning inside out.
    return QRectF(d.left, d.top, std::max(0, d.Width() - 1), std::max(0, d.Height() - 1));
}

CPoint CDC::MoveTo(int x, int y)
{
    if (m_pathOpen)
        m_path->moveTo(ToDevice(CPoint(x, y)));
    // The position is kept in logical units, so a LineTo after a change of mapping starts from
    // where the new mapping puts it.
    return std::exchange(m_state.position, CPoint(x, y));
}

BOOL CDC::LineTo(int x, int y)
{
    const CPoint from = std::exchange(m_state.position, CPoint(x, y));
    if (m_pathOpen) {
        // A path begun without MoveTo starts at the current position; Qt would otherwise start it
        // at 0,0. Collecting a path needs no painter, hence the check for one comes later.
        if (m_path->elementCount() == 0)
            m_path->moveTo(ToDevice(from));
        m_path->lineTo(ToDevice(CPoint(x, y)));
        return TRUE;
    }
    if (!Ready())
        return FALSE;
    UsePenAndBrush(false);
    m_painter->drawLine(ToDevice(from), ToDevice(CPoint(x, y)));
    return TRUE;
}

BOOL CDC::Polyline(const CPoint *points, int count)
{
    if (!Ready() || !points || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << ToDevice(points[i]);
    UsePenAndBrush(false);
    m_painter->drawPolyline(polygon);
    return TRUE;
}

BOOL CDC::Polygon(const CPoint *points, int count)
{
    if (!Ready() || !points || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << ToDevice(points[i]);
    UsePenAndBrush(true);
    m_painter->drawPolygon(polygon, Qt::OddEvenFill);
    return TRUE;
}

BOOL CDC::PolyBezier(const CPoint *points, int count)
{
    // One start point, then three points for each curve: 4, 7 or 10 points pass, 5 or 6 do not.
    // The current position is neither used nor moved.
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return FALSE;
    QPainterPath curve;
    curve.moveTo(ToDevice(points[0]));
    for (int i = 1; i + 2 < count; i += 3)
        curve.cubicTo(ToDevice(points[i]), ToDevice(points[i + 1]), ToDevice(points[i + 2]));
    if (m_pathOpen) {
        m_path->addPath(curve);
        return TRUE;
    }
    if (!Ready())
        return FALSE;
    UsePenAndBrush(false);
    m_painter->drawPath(curve);
    return TRUE;
}

BOOL CDC::Rectangle(int l, int t, int r, int b)
{
    if (!Ready())
        return FALSE;
    UsePenAndBrush(true);
    m_painter->drawRect(ShapeRect(CRect(l, t, r, b)).toRect());
    return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b)
{
    if (!Ready())
        return FALSE;
    UsePenAndBrush(true);
    m_painter->drawEllipse(ShapeRect(CRect(l, t, r, b)).toRect());
    return TRUE;
}

BOOL CDC::RoundRect(int l, int t, int r, int b, int cornerWidth, int cornerHeight)
{
    if (!Ready())
        return FALSE;
    CSize corner(cornerWidth, cornerHeight);
    LPtoDP(&corner);
    UsePenAndBrush(true);
    // The caller gives the full width and height of the corner ellipse, while Qt wants radii,
    // hence the halves. They stop at half the rectangle: a corner 20 pixels wide on a shape 12
    // wide gets a radius of 6, not 10.
    const QRectF rect = ShapeRect(CRect(l, t, r, b));
    m_painter->drawRoundedRect(rect, std::min(corner.cx / 2.0, rect.width() / 2),
                               std::min(corner.cy / 2.0, rect.height() / 2));
    return TRUE;
}

// The angle, in degrees counter-clockwise from 3 o'clock, at which the ray from the ellipse's
// centre towards the logical point meets the ellipse, as Qt's arcs count it (the angle of the
// circle that the ellipse is a scaled copy of).
double CDC::ArcAngle(const QRectF &rect, CPoint logical) const
{
    const QPoint d = ToDevice(logical);
    // The lower limit keeps a rectangle without width or height from causing a division by zero.
    const double a = std::max(rect.width() / 2, 0.5);
    const double b = std::max(rect.height() / 2, 0.5);
    // Dividing by the half axes turns the ellipse into a unit circle: with half axes of 100 and
    // 50, a point 100 right of and 50 above the centre lies at 45 degrees. The y difference is
    // reversed because device y grows downward.
    const double dx = (d.x() - rect.center().x()) / a;
    const double dy = (rect.center().y() - d.y()) / b;
    return std::atan2(dy, dx) * 180.0 / std::numbers::pi;
}

namespace {
enum ArcKind { kArc, kChord, kPie };
}

BOOL CDC::DrawArcShape(const CRect &logical, CPoint start, CPoint end, int kind)
{
    if (!Ready())
        return FALSE;
    const QRectF rect = ShapeRect(logical);
    const double from = ArcAngle(rect, start);
    double span = ArcAngle(rect, end) - from;
    // The shape runs counter-clockwise from start to end. From 90 to 0 degrees the difference is
    // -90, so the span becomes 270; equal angles give the whole ellipse.
    if (span <= 1e-9)
        span += 360.0;
    QPainterPath path;
    // A pie starts at the centre, and arcTo then adds the first radius by itself. The others must
    // start on the arc, or arcTo would join them to it with a stray line.
    if (kind == kPie)
        path.moveTo(rect.center());
    else
        path.arcMoveTo(rect, from);
    path.arcTo(rect, from, span);
    // Closing adds the second radius of a pie or the straight edge of a chord; an arc stays open
    // and is not filled.
    if (kind != kArc)
        path.closeSubpath();
    UsePenAndBrush(kind != kArc);
    m_painter->drawPath(path);
    return TRUE;
}

BOOL CDC::Pie(const CRect &rect, CPoint start, CPoint end)
{
    return DrawArcShape(rect, start, end, kPie);
}

BOOL CDC::Arc(const CRect &rect, CPoint start, CPoint end)
{
    return DrawArcShape(rect, start, end, kArc);
}

BOOL CDC::Chord(const CRect &rect, CPoint start, CPoint end)
{
    return DrawArcShape(rect, start, end, kChord);
}

BOOL CDC::FillRect(const CRect &rect, CBrush *brush)
{
    if (!Ready() || !brush || !brush->HasHandle())
        return FALSE;
    // A null brush counts as success with nothing painted. The fill covers the full device
    // rectangle, without the pixel that ShapeRect leaves out for outlines.
    if (brush->GetLogBrush().lbStyle != BS_NULL) {
        m_painter->setWorldTransform(m_base);
        m_painter->fillRect(ToDeviceRect(rect).ToQRect(), ToQColor(brush->GetLogBrush().lbColor));
    }
    return TRUE;
}

void CDC::FillSolidRect(const CRect &rect, COLORREF colour)
{
    if (!Ready())
        return;
    m_painter->setWorldTransform(m_base);
    m_painter->fillRect(ToDeviceRect(rect).ToQRect(), ToQColor(colour));
}

BOOL CDC::FillRgn(const CRgn *region, CBrush *brush)
{
    if (!Ready() || !region || !brush || !brush->HasHandle())
        return FALSE;
    if (brush->GetLogBrush().lbStyle == BS_NULL)
        return TRUE;
    // The region is taken to be in device pixels already, so it does not pass through ToDevice.
    // Cutting it to the clip beforehand leaves fewer rectangles to fill.
    const QRegion area = m_state.clip ? region->Region().intersected(*m_state.clip) : region->Region();
    const QColor colour = ToQColor(brush->GetLogBrush().lbColor);
    m_painter->setWorldTransform(m_base);
    for (const QRect &r : area)
        m_painter->fillRect(r, colour);
    return TRUE;
}

BOOL CDC::FrameRect(const CRect &rect, CBrush *brush)
{
    if (!Ready() || !brush || !brush->HasHandle())
        return FALSE;
    if (brush->GetLogBrush().lbStyle == BS_NULL)
        return TRUE;
    const CRect d = ToDeviceRect(rect);
    if (d.IsRectEmpty())
        return TRUE;
    const QColor colour = ToQColor(brush->GetLogBrush().lbColor);
    m_painter->setWorldTransform(m_base);
    // Four strips, one device pixel thick under any mapping, lie inside the rectangle: for 0 to 10
    // they cover pixels 0 and 9.
    m_painter->fillRect(QRect(d.left, d.top, d.Width(), 1), colour);
    m_painter->fillRect(QRect(d.left, d.bottom - 1, d.Width(), 1), colour);
    m_painter->fillRect(QRect(d.left, d.top, 1, d.Height()), colour);
    m_painter->fillRect(QRect(d.right - 1, d.top, 1, d.Height()), colour);
    return TRUE;
}

// ---- paths -----------------------------------------------------------------------------------

BOOL CDC::BeginPath()
{
    // Discards an earlier path, finished or not. Until EndPath, MoveTo, LineTo and PolyBezier add
    // to this one in device pixels, so a later change of mapping does not move what was collected.
    m_path.emplace();
    m_pathOpen = true;
    return TRUE;
}

BOOL CDC::EndPath()
{
    if (!m_pathOpen)
        return FALSE;
    m_pathOpen = false;
    return TRUE;
}

BOOL CDC::StrokeAndFillPath()
{
    // The path must have been ended by EndPath. It is used up here, so a second call returns
    // FALSE, but it is kept when the call fails for want of a painter.
    if (m_pathOpen || !m_path || !Ready())
        return FALSE;
    QPainterPath path = *m_path;
    m_path.reset();
    // Joins the last figure to its start, so its outline is stroked all round.
    path.closeSubpath();
    path.setFillRule(Qt::OddEvenFill);
    UsePenAndBrush(true);
    m_painter->drawPath(path);
    return TRUE;
}

// ---- text ------------------------------------------------------------------------------------

QFont CDC::DeviceFont() const
{
    const LOGFONT &lf = m_state.fontSpec;
    const double height = std::abs(lf.lfHeight * ScaleY());
    const double width = std::abs(lf.lfWidth * ScaleX());
    // The LOGFONT alone is not enough as a key, since the same font needs another pixel size once
    // the mapping changes. There is one entry, so switching between two fonts realizes a font at
    // each switch.
    if (!(m_fontCache.lf == lf && m_fontCache.height == height && m_fontCache.width == width))
        m_fontCache = {lf, height, width, RealizeFont(lf, height, width)};
    return m_fontCache.font;
}

BOOL CDC::TextOut(int x, int y, const QString &text)
{
    if (!Ready())
        return FALSE;
    const QFont font = DeviceFont();
    const QFontMetrics fm(font, m_painter->device());
    const int width = fm.horizontalAdvance(text);
    const int ascent = fm.ascent();
    const int descent = fm.descent();

    int dx = 0;
    // The bits of TA_CENTER include that of TA_RIGHT, so it serves as the mask for both, as
    // TA_BASELINE does for TA_BOTTOM. A text 40 pixels wide starts at -20 when centred and at -40
    // when right-aligned.
    switch (m_state.textAlign & TA_CENTER) {
    case TA_CENTER: dx = -width / 2; break;
    case TA_RIGHT: dx = -width; break;
    default: break;
    }
    int baseline = ascent; // TA_TOP: the cell's top at the point
    switch (m_state.textAlign & TA_BASELINE) {
    case TA_BASELINE: baseline = 0; break;
    case TA_BOTTOM: baseline = -descent; break;
    default: break;
    }

    m_painter->setWorldTransform(m_base);
    // With the origin moved to the reference point, the rotation turns the text and its background
    // around that point.
    m_painter->translate(ToDevice(CPoint(x, y)));
    // Escapement counts tenths of a degree counter-clockwise, while Qt turns clockwise: 900
    // becomes -90, text running upward.
    if (m_state.fontSpec.lfEscapement != 0)
        m_painter->rotate(-m_state.fontSpec.lfEscapement / 10.0);
    if (m_state.bkMode == OPAQUE)
        m_painter->fillRect(QRect(dx, baseline - ascent, width, ascent + descent), ToQColor(m_state.bkColor));
    m_painter->setFont(font);
    m_painter->setPen(ToQColor(m_state.textColor));
    m_painter->drawText(QPoint(dx, baseline), text);
    m_painter->setWorldTransform(m_base);
    return TRUE;
}

namespace {

// Breaks one paragraph into lines no wider than width, at blanks; a word wider than the
// line stands alone.
QStringList BreakWords(const QString &paragraph, const QFontMetrics &fm, int width)
{
    QStringList lines;
    QString line;
    for (const QString &word : paragraph.split(QLatin1Char(' '))) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // With words of 30 pixels, a blank of 5 and a width of 50, two words need 65, so the
        // second starts a new line. An empty line takes any word, which keeps too wide a word from
        // being preceded by an empty line.
        if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
            lines << line;
            line = word;
        } else {
            line = candidate;
        }
    }
    // The last line is added even when empty, so a blank paragraph still takes up one line of
    // height.
    lines << line;
    return lines;
}

} // namespace

int CDC::DrawText(const QString &text, CRect *rect, unsigned format)
{
    if (!rect || !Ready())
        return 0;
    const QFont font = DeviceFont();
    const QFontMetrics fm(font, m_painter->device());
    const CRect d = ToDeviceRect(*rect);

    QStringList lines;
    if (format & DT_SINGLELINE) {
        QString line = text;
        // Line breaks become blanks, with CR LF replaced first so that the pair yields one blank
        // and not two characters.
        line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (format & DT_END_ELLIPSIS)
            line = fm.elidedText(line, Qt::ElideRight, d.Width());
        lines << line;
    } else {
        QString all = text;
        all.remove(QLatin1Char('\r'));
        for (const QString &paragraph : all.split(QLatin1Char('\n')))
            lines << ((format & DT_WORDBREAK) ? BreakWords(paragraph, fm, d.Width()) : QStringList{paragraph});
    }

    const int lineHeight = fm.height();
    const int textHeight = lineHeight * int(lines.size());
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));

    const double sx = std::abs(ScaleX());
    const double sy = std::abs(ScaleY());
    // Measures without painting: left and top stay, right and bottom are set. Two lines of 16
    // pixels at a scale of 0.5 give a height of 64 units.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + Round(widest / sx);
        rect->bottom = rect->top + Round(textHeight / sy);
        return Round(textHeight / sy);
    }

    int y = d.top;
    // Vertical centring applies to single lines only. A line taller than the rectangle starts
    // above it: 30 pixels in 20 give an offset of -5.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = d.top + (d.Height() - lineHeight) / 2;

    // The narrower clip set below must not outlast this call; restore brings back the one that
    // ApplyClip had set.
    m_painter->save();
    m_painter->setWorldTransform(m_base);
    if (!(format & DT_NOCLIP))
        m_painter->setClipRect(d.ToQRect(), m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter->setFont(font);
    m_painter->setPen(ToQColor(m_state.textColor));
    for (const QString &line : lines) {
        const int width = fm.horizontalAdvance(line);
        int x = d.left;
        if (format & DT_CENTER)
            x = d.left + (d.Width() - width) / 2;
        else if (format & DT_RIGHT)
            x = d.right - width;
        if (m_state.bkMode == OPAQUE)
            m_painter->fillRect(QRect(x, y, width, lineHeight), ToQColor(m_state.bkColor));
        // Qt places text by its baseline, so the ascent is added to the top of the line.
        m_painter->drawText(QPoint(x, y + fm.ascent()), line);
        y += lineHeight;
    }
    m_painter->restore();
    return Round(textHeight / sy);
}

CSize CDC::GetTextExtent(const QString &text) const
{
    const QFontMetrics fm(DeviceFont(), Device());
    return CSize(Round(fm.horizontalAdvance(text) / std::abs(ScaleX())), Round(fm.height() / std::abs(ScaleY())));
}

BOOL CDC::GetTextMetrics(TEXTMETRIC *metrics) const
{
    if (!metrics)
        return FALSE;
    const QFont font = DeviceFont();
    const QFontMetrics fm(font, Device());
    const double sx = std::abs(ScaleX());
    const double sy = std::abs(ScaleY());
    // Ascent plus descent is the cell height. What it has beyond the font's pixel size becomes
    // internal leading: a cell of 19 for a size of 16 leaves 3 pixels, then converted to logical
    // units.
    const int cell = fm.ascent() + fm.descent();
    metrics->tmHeight = Round(cell / sy);
    metrics->tmAscent = Round(fm.ascent() / sy);
    metrics->tmDescent = Round(fm.descent() / sy);
    metrics->tmInternalLeading = Round(std::max(0, cell - font.pixelSize()) / sy);
    metrics->tmExternalLeading = Round(std::max(0, fm.leading()) / sy);
    metrics->tmAveCharWidth = Round(fm.averageCharWidth() / sx);
    metrics->tmMaxCharWidth = Round(fm.maxWidth() / sx);
    return TRUE;
}

// ---- clipping --------------------------------------------------------------------------------

QRegion CDC::DeviceArea() const
{
    const QPaintDevice *device = Device();
    return device ? QRegion(0, 0, device->width(), device->height()) : QRegion();
}

void CDC::ApplyClip()
{
    // Without a painter the clip simply waits in m_state until Begin applies it.
    if (!Ready())
        return;
    m_painter->setWorldTransform(m_base);
    if (m_state.clip) {
        // As a path: Qt's raster engine can leave part of a many-rectangle clip region unapplied
        // once earlier drawing on the same painter has used another one.
        QPainterPath path;
        path.addRegion(*m_state.clip);
        m_painter->setClipPath(path, Qt::ReplaceClip);
    } else {
        m_painter->setClipping(false);
    }
}

int CDC::SelectClipRgn(CRgn *region)
{
    return ExtSelectClipRgn(region, RGN_COPY);
}

int CDC::ExtSelectClipRgn(CRgn *region, int mode)
{
    // No region with RGN_COPY removes the clip altogether; there is nothing to combine in the
    // other modes.
    if (!region) {
        if (mode != RGN_COPY)
            return RGN_ERROR;
        m_state.clip.reset();
        ApplyClip();
        return SIMPLEREGION;
    }
    // With no clip set, combining starts from the whole device, so RGN_DIFF can cut a hole into
    // it. The result is stored as a copy, and the caller's region need not outlive the call.
    const QRegion current = m_state.clip.value_or(DeviceArea());
    const QRegion &other = region->Region();
    switch (mode) {
    case RGN_AND: m_state.clip = current.intersected(other); break;
    case RGN_OR: m_state.clip = current.united(other); break;
    case RGN_DIFF: m_state.clip = current.subtracted(other); break;
    case RGN_COPY: m_state.clip = other; break;
    default: return RGN_ERROR;
    }
    ApplyClip();
    return RegionKind(*m_state.clip);
}

int CDC::IntersectClipRect(int l, int t, int r, int b)
{
    CRgn rect;
    // Takes logical coordinates, whereas clip regions are in device pixels. Once converted, the
    // clip stays put when the mapping changes.
    const CRect d = ToDeviceRect(CRect(l, t, r, b));
    rect.CreateRectRgnIndirect(&d);
    return ExtSelectClipRgn(&rect, RGN_AND);
}

// ---- saved states ----------------------------------------------------------------------------

int CDC::SaveDC()
{
    // The count returned is the number to pass to RestoreDC: 1 for the first saved state.
    m_saved.push_back(m_state);
    return int(m_saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    const int count = int(m_saved.size());
    // Negative numbers count back from the latest: with three states saved, -1 and 3 both give
    // index 2. Zero gives -1 and is refused.
    const int index = saved < 0 ? count + saved : saved - 1;
    if (index < 0 || index >= count)
        return FALSE;
    m_state = m_saved[size_t(index)];
    // Drops the restored state and those saved after it, so each number can be restored once;
    // restoring 1 empties the list.
    m_saved.resize(size_t(index));
    // Pen, brush, font and mapping are read afresh at each drawing call, but the painter holds its
    // own clip and must be told.
    ApplyClip();
    return TRUE;
}
