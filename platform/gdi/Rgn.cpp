/*
 * Builds areas on top of QRegion, then combines, measures and classifies them. Every way of making
 * an area ends in SetRegion, which stores the QRegion and marks the object created, so a refused
 * call leaves both the old area and that mark alone. CombineRgn and GetRgnBox read the stored area
 * back through RegionKind to report its kind.
 */
#include "platform/gdi/Rgn.h"

#include <QPainterPath>
#include <QPolygon>
#include <cstdlib>

int RegionKind(const QRegion &region)
{
    // Asked before the count, since an empty region has no rectangles and 0 would come out as
    // COMPLEXREGION.
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void CRgn::SetRegion(const QRegion &region)
{
    m_region = region;
    MarkCreated();
}

BOOL CRgn::CreateRectRgn(int l, int t, int r, int b)
{
    CRect rect(l, t, r, b);
    rect.NormalizeRect();
    SetRegion(QRegion(rect.ToQRect()));
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const CRect *rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int l, int t, int r, int b)
{
    CRect rect(l, t, r, b);
    rect.NormalizeRect();
    SetRegion(QRegion(rect.ToQRect(), QRegion::Ellipse));
    return TRUE;
}

BOOL CRgn::CreateEllipticRgnIndirect(const CRect *rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateRoundRectRgn(int l, int t, int r, int b, int cornerWidth, int cornerHeight)
{
    CRect rect(l, t, r, b);
    rect.NormalizeRect();
    QPainterPath path;
    // Qt wants radii, while the caller gives the ellipse's full measures: 20 by 10 becomes radii
    // 10 and 5.
    path.addRoundedRect(QRectF(rect.ToQRect()), std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0);
    SetRegion(QRegion(path.toFillPolygon().toPolygon()));
    return TRUE;
}

BOOL CRgn::CreatePolygonRgn(const CPoint *points, int count, int fillMode)
{
    if (!points || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    SetRegion(QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
    return TRUE;
}

int CRgn::CombineRgn(const CRgn *a, const CRgn *b, int mode)
{
    // RGN_COPY reads only a, so b may be null for that mode.
    if (!a || (mode != RGN_COPY && !b))
        return RGN_ERROR;
    // Each result is worked out in full before SetRegion stores it, so this region may itself be a
    // or b.
    switch (mode) {
    case RGN_AND: SetRegion(a->m_region.intersected(b->m_region)); break;
    case RGN_OR: SetRegion(a->m_region.united(b->m_region)); break;
    case RGN_DIFF: SetRegion(a->m_region.subtracted(b->m_region)); break;
    case RGN_COPY: SetRegion(a->m_region); break;
    default: return RGN_ERROR;
    }
    return RegionKind(m_region);
}

int CRgn::GetRgnBox(CRect *rect) const
{
    // A null rect is allowed when only the kind is wanted.
    if (rect)
        *rect = m_region.isEmpty() ? CRect() : CRect::FromQRect(m_region.boundingRect());
    return RegionKind(m_region);
}
