/*
 * Flattens a control tree into a list in drawing order, then answers hit tests and membership
 * questions from that list alone, comparing the stored pointers without following them.
 */
#include "printpreview/DrawnControls.h"

#include "rctrllib/RCtrlContainer.h"

#include <algorithm>

namespace {

void Collect(CRCtrl *control, std::vector<CDrawnControl> &out)
{
    out.push_back({control, control->GetDeviceRect()});
    auto *container = dynamic_cast<CRCtrlContainer *>(control);
    if (!container)
        return;
    // Child numbers start at 1, so the last one equals the count.
    for (int i = 1; i <= container->GetChildCount(); ++i) {
        CRCtrl *child = nullptr;
        if (container->GetChild(i, child) && child)
            Collect(child, out);
    }
}

} // namespace

std::vector<CDrawnControl> DrawnControls(CRCtrl *root)
{
    std::vector<CDrawnControl> drawn;
    if (root)
        Collect(root, drawn);
    return drawn;
}

CRCtrl *ControlAt(const std::vector<CDrawnControl> &drawn, const CPoint &point)
{
    // Searching from the end meets a child before its container, so the child wins where both hold
    // the point.
    const auto top =
        std::find_if(drawn.rbegin(), drawn.rend(), [&](const CDrawnControl &d) { return d.m_rect.PtInRect(point); });
    return top == drawn.rend() ? nullptr : top->m_pCtrl;
}

bool IsDrawn(const std::vector<CDrawnControl> &drawn, const CRCtrl *control)
{
    return control &&
           std::any_of(drawn.begin(), drawn.end(), [&](const CDrawnControl &d) { return d.m_pCtrl == control; });
}
