#pragma once

#include "platform/gdi/Geometry.h"

#include <vector>

class CRCtrl;

// A control of a drawn page and the device rectangle it was last drawn into.
struct CDrawnControl
{
    CRCtrl *m_pCtrl = nullptr;
    CRect m_rect;
};

// The controls of the tree under root in the order they are drawn (a container before its
// children, children in their order), each with the rectangle of its last drawing.
std::vector<CDrawnControl> DrawnControls(CRCtrl *root);

// The control on top at point: the one drawn last whose rectangle holds it; null when none.
CRCtrl *ControlAt(const std::vector<CDrawnControl> &drawn, const CPoint &point);

// Whether control is one of the drawn ones (a control removed since is not).
bool IsDrawn(const std::vector<CDrawnControl> &drawn, const CRCtrl *control);
