/*
 * Fills pens and brushes with their descriptions and hands out one shared set of stock objects. A
 * successful create call overwrites the description in place and marks the object as having
 * content, which DeleteObject takes back. Stock objects are flagged as they are looked up, and
 * DeleteObject refuses them from then on.
 */
#include "platform/gdi/GdiObject.h"

#include "platform/gdi/Font.h"

BOOL CGdiObject::DeleteObject()
{
    if (m_bStock || !m_bCreated)
        return FALSE;
    Reset();
    m_bCreated = false;
    return TRUE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour)
{
    m_lp = {style, width, colour};
    MarkCreated();
    return TRUE;
}

BOOL CPen::CreatePen(int style, int width, const LOGBRUSH *brush)
{
    if (!brush)
        return FALSE;
    // A null brush makes a null pen: PS_GEOMETRIC | PS_ENDCAP_FLAT (0x10200) becomes plain PS_NULL
    // (5), losing its end cap too.
    return CreatePen(brush->lbStyle == BS_NULL ? PS_NULL : style, width, brush->lbColor);
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    m_lb = {BS_SOLID, colour};
    MarkCreated();
    return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH *brush)
{
    if (!brush)
        return FALSE;
    m_lb = *brush;
    MarkCreated();
    return TRUE;
}

namespace {

// Made once and never changed afterwards: DeleteObject refuses stock objects.
struct StockObjects
{
    CBrush white{RGB(255, 255, 255)};
    CBrush black{RGB(0, 0, 0)};
    CBrush hollow;
    CPen whitePen{PS_SOLID, 0, RGB(255, 255, 255)};
    CPen blackPen{PS_SOLID, 0, RGB(0, 0, 0)};
    CPen nullPen{PS_NULL, 0, RGB(0, 0, 0)};
    CFont systemFont;

    StockObjects()
    {
        const LOGBRUSH lb{BS_NULL, 0};
        hollow.CreateBrushIndirect(&lb);
        LOGFONT lf;
        // Positive, so a cell height: ascent plus descent come to about 16 units.
        lf.lfHeight = 16;
        lf.lfWeight = FW_NORMAL;
        lf.lfFaceName = QStringLiteral("DejaVu Sans");
        systemFont.CreateFontIndirect(&lf);
    }
};

} // namespace

CGdiObject *GetStockObject(int index)
{
    static StockObjects stock;
    CGdiObject *object = nullptr;
    switch (index) {
    case WHITE_BRUSH: object = &stock.white; break;
    case BLACK_BRUSH: object = &stock.black; break;
    case NULL_BRUSH: object = &stock.hollow; break;
    case WHITE_PEN: object = &stock.whitePen; break;
    case BLACK_PEN: object = &stock.blackPen; break;
    case NULL_PEN: object = &stock.nullPen; break;
    case SYSTEM_FONT: object = &stock.systemFont; break;
    default: return nullptr;
    }
    // Set here because the constructors leave it false; an unknown index has already returned, so
    // object is not null.
    object->m_bStock = true;
    return object;
}
