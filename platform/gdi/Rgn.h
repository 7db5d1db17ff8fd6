#pragma once

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Geometry.h"

#include <QRegion>

// Region kinds, as region operations report them.
inline constexpr int RGN_ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// Combination modes.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// An area in device units. Right and bottom edges are outside the area.
class CRgn : public CGdiObject
{
public:
    CRgn() = default;

    BOOL CreateRectRgn(int l, int t, int r, int b);
    BOOL CreateRectRgnIndirect(const CRect *rect);
    BOOL CreateEllipticRgn(int l, int t, int r, int b);
    BOOL CreateEllipticRgnIndirect(const CRect *rect);
    // corner width and height are those of the ellipse that rounds each corner
    BOOL CreateRoundRectRgn(int l, int t, int r, int b, int cornerWidth, int cornerHeight);
    BOOL CreatePolygonRgn(const CPoint *points, int count, int fillMode);

    // this := a <mode> b; the kind of the result, RGN_ERROR for a bad mode.
    int CombineRgn(const CRgn *a, const CRgn *b, int mode);
    BOOL PtInRegion(int x, int y) const { return m_region.contains(QPoint(x, y)); }
    int GetRgnBox(CRect *rect) const;

    const QRegion &Region() const { return m_region; }
    void SetRegion(const QRegion &region);

protected:
    void Reset() override { m_region = QRegion(); }

private:
    QRegion m_region;
};

int RegionKind(const QRegion &region);
