#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Rgn.h"

#include <QPainterPath>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

// Mapping modes: how logical units become device pixels.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOMETRIC = 2;
inline constexpr int MM_HIMETRIC = 3;
inline constexpr int MM_LOENGLISH = 4;
inline constexpr int MM_HIENGLISH = 5;
inline constexpr int MM_TWIPS = 6;
inline constexpr int MM_ISOTROPIC = 7;
inline constexpr int MM_ANISOTROPIC = 8;

// Text alignment: the reference point of TextOut is this point of the text's cell.
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

// Background modes of text.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// DrawText formats.
inline constexpr unsigned DT_TOP = 0x0000;
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_WORDBREAK = 0x0010;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_CALCRECT = 0x0400;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;

// Device capabilities.
inline constexpr int HORZSIZE = 4; // millimetres
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8; // pixels
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int RC_PALETTE = 0x0100;

// Text measures in logical units.
struct TEXTMETRIC
{
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

// A device context over a QPainter. One drawing code path serves a widget, an image, a printer
// and a PDF file: each is a QPaintDevice whose resolution the context reports.
//
// Coordinates are logical units, turned into device pixels by the mapping mode and the window
// and viewport origins and extents. Filled shapes leave out their right and bottom edges, a
// rectangle or ellipse drawn without a pen one pixel more, and a line its end point.
// Clipping regions are in device units and keep their place when the mapping changes.
class CDC
{
public:
    // A memory context: it draws once a bitmap is selected into it.
    CDC();
    // Draws through a painter that someone else owns (a widget's paint event, a preview).
    explicit CDC(QPainter &painter);
    // Opens its own painter on the device until the context goes away.
    explicit CDC(QPaintDevice &device);
    ~CDC();
    CDC(const CDC &) = delete;
    CDC &operator=(const CDC &) = delete;

    // Makes this a memory context with the resolution of reference (the screen's when null).
    BOOL CreateCompatibleDC(CDC *reference);
    BOOL IsPrinting() const;
    int GetDeviceCaps(int index) const;
    QPainter *Painter() const { return m_painter; }

    // Mapping.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_state.mapMode; }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const { return m_state.windowOrg; }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(CPoint p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const { return m_state.viewportOrg; }
    // Only the isotropic and anisotropic modes take extents; isotropic evens the scales.
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(CSize s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const { return m_state.windowExt; }
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(CSize s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const { return m_state.viewportExt; }
    void LPtoDP(CPoint *points, int count = 1) const;
    void LPtoDP(CRect *rect) const;
    void LPtoDP(CSize *size) const; // a distance: the scales' magnitudes only
    void DPtoLP(CPoint *points, int count = 1) const;
    void DPtoLP(CRect *rect) const;
    void DPtoLP(CSize *size) const;

    // Objects. Each returns the object it replaces, or null (and changes nothing) for an
    // object without content. The context keeps a copy of what it draws with.
    CPen *SelectObject(CPen *pen);
    CBrush *SelectObject(CBrush *brush);
    CFont *SelectObject(CFont *font);
    // Memory contexts: draw into bitmap from now on; null takes the bitmap out.
    CBitmap *SelectObject(CBitmap *bitmap);
    CGdiObject *SelectObject(CGdiObject *object);
    CGdiObject *SelectStockObject(int index);
    CPen *GetCurrentPen() const { return m_state.pen; }
    CBrush *GetCurrentBrush() const { return m_state.brush; }
    CFont *GetCurrentFont() const { return m_state.font; }

    // Attributes.
    int SetBkMode(int mode);
    int GetBkMode() const { return m_state.bkMode; }
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_state.textColor; }
    unsigned SetTextAlign(unsigned align);
    unsigned GetTextAlign() const { return m_state.textAlign; }

    // Lines and shapes, with the current pen and brush.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_state.position; }
    BOOL Polyline(const CPoint *points, int count);
    BOOL Polygon(const CPoint *points, int count);
    // 1 + 3n points: a start point, then two control points and an end point per segment.
    BOOL PolyBezier(const CPoint *points, int count);
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(const CRect &rect) { return Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    BOOL Ellipse(int l, int t, int r, int b);
    BOOL Ellipse(const CRect &rect) { return Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
    // corner is the size of the ellipse that rounds each corner
    BOOL RoundRect(int l, int t, int r, int b, int cornerWidth, int cornerHeight);
    BOOL RoundRect(const CRect &rect, CPoint corner)
    {
        return RoundRect(rect.left, rect.top, rect.right, rect.bottom, corner.x, corner.y);
    }
    // The elliptic curves run counter-clockwise (as seen on the device) from the ray towards
    // start to the ray towards end; the same ray twice gives the whole ellipse.
    BOOL Pie(const CRect &rect, CPoint start, CPoint end);
    BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
    {
        return Pie(CRect(l, t, r, b), CPoint(x1, y1), CPoint(x2, y2));
    }
    BOOL Arc(const CRect &rect, CPoint start, CPoint end);
    BOOL Chord(const CRect &rect, CPoint start, CPoint end);
    BOOL FillRect(const CRect &rect, CBrush *brush);
    void FillSolidRect(const CRect &rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
    {
        FillSolidRect(CRect(x, y, x + cx, y + cy), colour);
    }
    // Fills the region (device units) with the brush, within the clipping; no outline.
    BOOL FillRgn(const CRgn *region, CBrush *brush);
    // A frame one device pixel wide just inside rect.
    BOOL FrameRect(const CRect &rect, CBrush *brush);

    // Paths: between BeginPath and EndPath, MoveTo, LineTo and PolyBezier build a path
    // instead of drawing; StrokeAndFillPath closes its figures and draws it.
    BOOL BeginPath();
    BOOL EndPath();
    BOOL StrokeAndFillPath();

    // Text, in the current font, text colour and (when opaque) background colour.
    BOOL TextOut(int x, int y, const QString &text);
    // Returns the height of the text; DT_CALCRECT only measures, moving rect's right and
    // bottom edges to the text's.
    int DrawText(const QString &text, CRect *rect, unsigned format);
    CSize GetTextExtent(const QString &text) const;
    BOOL GetTextMetrics(TEXTMETRIC *metrics) const;

    // Clipping. The region is copied; null removes clipping.
    int SelectClipRgn(CRgn *region);
    int ExtSelectClipRgn(CRgn *region, int mode);
    int IntersectClipRect(int l, int t, int r, int b);
    int IntersectClipRect(const CRect &rect) { return IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom); }

    // Saves every attribute, the selected objects, the mapping and the clipping; RestoreDC(-1)
    // goes back to the last saved state, RestoreDC(n) to the state SaveDC numbered n.
    int SaveDC();
    BOOL RestoreDC(int saved);

private:
    struct State
    {
        int mapMode = MM_TEXT;
        CPoint windowOrg;
        CPoint viewportOrg;
        CSize windowExt{1, 1};
        CSize viewportExt{1, 1};
        CPen *pen = nullptr;
        LOGPEN penSpec;
        CBrush *brush = nullptr;
        LOGBRUSH brushSpec;
        CFont *font = nullptr;
        LOGFONT fontSpec;
        int bkMode = OPAQUE;
        COLORREF bkColor = RGB(255, 255, 255);
        COLORREF textColor = RGB(0, 0, 0);
        unsigned textAlign = TA_LEFT | TA_TOP;
        CPoint position;
        std::optional<QRegion> clip; // device units; none: the whole device
    };

    void Begin(QPainter &painter);
    void EndOwnPainter();
    const QPaintDevice *Device() const;
    double ScaleX() const;
    double ScaleY() const;
    QPoint ToDevice(CPoint p) const;
    CRect ToDeviceRect(const CRect &r) const;
    void EvenIsotropicScales();
    bool Ready() const { return m_painter != nullptr; }
    void UsePenAndBrush(bool withBrush);
    void ApplyClip();
    QRegion DeviceArea() const;
    QFont DeviceFont() const;
    QRectF ShapeRect(const CRect &logical) const;
    double ArcAngle(const QRectF &rect, CPoint logical) const;
    BOOL DrawArcShape(const CRect &rect, CPoint start, CPoint end, int kind);

    std::unique_ptr<QPainter> m_ownPainter;
    QPainter *m_painter = nullptr;
    QTransform m_base; // the painter's own transform: device units
    CBitmap *m_bitmap = nullptr;
    int m_referenceDpiX = 96;
    int m_referenceDpiY = 96;
    State m_state;
    std::vector<State> m_saved;
    std::optional<QPainterPath> m_path;
    bool m_pathOpen = false;

    struct FontCache
    {
        LOGFONT lf;
        double height = -1;
        double width = -1;
        QFont font;
    };
    mutable FontCache m_fontCache;
};

// Saves the context's state for a scope and puts it back when the scope ends, however it
// ends: a drawing step can select pens, fonts and clipping freely and return early.
class CDCStateGuard
{
public:
    explicit CDCStateGuard(CDC *pDC) : m_pDC(pDC), m_nSaved(pDC->SaveDC()) {}
    ~CDCStateGuard() { m_pDC->RestoreDC(m_nSaved); }
    CDCStateGuard(const CDCStateGuard &) = delete;
    CDCStateGuard &operator=(const CDCStateGuard &) = delete;

private:
    CDC *m_pDC;
    int m_nSaved;
};
