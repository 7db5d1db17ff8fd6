#pragma once

#include "platform/base/Types.h"

#include <QColor>
#include <cstdint>

// A colour as the drawing code keeps it: 0x00BBGGRR.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF c)
{
    return int(c & 0xFF);
}
constexpr int GetGValue(COLORREF c)
{
    return int((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c)
{
    return int((c >> 16) & 0xFF);
}
inline QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Pen styles; a geometric pen may add an end-cap style.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_STYLE_MASK = 0x0000000F;
inline constexpr int PS_ENDCAP_ROUND = 0x00000000;
inline constexpr int PS_ENDCAP_SQUARE = 0x00000100;
inline constexpr int PS_ENDCAP_FLAT = 0x00000200;
inline constexpr int PS_ENDCAP_MASK = 0x00000F00;
inline constexpr int PS_GEOMETRIC = 0x00010000;

inline constexpr int BS_SOLID = 0;
inline constexpr int BS_NULL = 1;
inline constexpr int BS_HOLLOW = BS_NULL;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;

struct LOGBRUSH
{
    int lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
};

// Base of the objects a device context selects. An object without content ("no handle") is
// refused by SelectObject. Stock objects are shared and ignore DeleteObject.
class CGdiObject
{
public:
    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject &) = delete;
    CGdiObject &operator=(const CGdiObject &) = delete;

    bool HasHandle() const { return m_bCreated; }
    BOOL DeleteObject();

protected:
    CGdiObject() = default;
    void MarkCreated() { m_bCreated = true; }
    virtual void Reset() = 0;

private:
    friend CGdiObject *GetStockObject(int index);
    bool m_bCreated = false;
    bool m_bStock = false;
};

struct LOGPEN
{
    int lopnStyle = PS_SOLID;
    int lopnWidth = 1; // logical units; 0 is one device pixel
    COLORREF lopnColor = 0;
};

class CPen : public CGdiObject
{
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    // A geometric pen: style may carry an end-cap style; only the brush colour is used.
    CPen(int style, int width, const LOGBRUSH *brush) { CreatePen(style, width, brush); }

    BOOL CreatePen(int style, int width, COLORREF colour);
    BOOL CreatePen(int style, int width, const LOGBRUSH *brush);
    const LOGPEN &GetLogPen() const { return m_lp; }

protected:
    void Reset() override { m_lp = {}; }

private:
    LOGPEN m_lp;
};

class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }

    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateBrushIndirect(const LOGBRUSH *brush);
    const LOGBRUSH &GetLogBrush() const { return m_lb; }

protected:
    void Reset() override { m_lb = {}; }

private:
    LOGBRUSH m_lb;
};

// The shared stock object of that index, or null for an unknown index.
CGdiObject *GetStockObject(int index);
