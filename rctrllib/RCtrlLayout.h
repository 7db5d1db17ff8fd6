#pragma once

#include "rctrllib/RCtrlContainer.h"

inline constexpr unsigned BW_NONE = 0;
inline constexpr unsigned BW_THIN = 1;
inline constexpr unsigned BW_MEDIUM = 2;
inline constexpr unsigned BW_THICK = 3;
inline constexpr unsigned CS_SQUARE = 0;
inline constexpr unsigned CS_ROUNDED = 1;
inline constexpr unsigned TP_TOP = 0;
inline constexpr unsigned TP_TOPRIGHT = 1;
inline constexpr unsigned TP_RIGHT = 2;
inline constexpr unsigned TP_BOTTOMRIGHT = 3;
inline constexpr unsigned TP_BOTTOM = 4;
inline constexpr unsigned TP_BOTTOMLEFT = 5;
inline constexpr unsigned TP_LEFT = 6;
inline constexpr unsigned TP_TOPLEFT = 7;
inline constexpr unsigned TP_NONE = 8;
inline constexpr unsigned TS_SMALL = 0;
inline constexpr unsigned TS_MEDIUM = 1;
inline constexpr unsigned TS_LARGE = 2;
inline constexpr unsigned TITLE_HORIZONTAL = 0;
inline constexpr unsigned TITLE_VERTICAL = 0x8000;

// The side that a layout shares with a neighbouring layout, drawn open.
enum eBlendType { BT_NONE = 0, BT_TOP = 1, BT_RIGHT = 2, BT_BOTTOM = 3, BT_LEFT = 4 };

// A filled, bordered container with an optional title band; one logical unit is one hundredth
// of an inch.
class JOVRCTRLLIB_EXPORT CRCtrlLayout : public CRCtrlContainer
{
    JOV_DECLARE_DYNCREATE(CRCtrlLayout)

public:
    CRCtrlLayout();
    ~CRCtrlLayout() override;

    void SetDefaultValues() override;

    virtual unsigned GetBorderWidth() const { return m_nBorderWidth; }
    virtual void SetBorderWidth(unsigned code);
    virtual unsigned GetCornerStyle() const { return m_nCornerStyle; }
    virtual void SetCornerStyle(unsigned code);
    virtual unsigned GetTitlePos(unsigned *orientation = nullptr) const;
    virtual void SetTitlePos(unsigned position, unsigned orientation);
    virtual unsigned GetTitleSize() const { return m_nTitleSize; }
    virtual void SetTitleSize(unsigned code);
    COLORREF GetBkColor() const override { return m_crBkColor; }

    int GetCornerSize() const { return m_nCornerSize; }
    // The side shared with a sibling layout, in the parent's walking order.
    eBlendType FindBlendEdge() const;
    // The title band for border rectangle b and a title text extent; logical units.
    static CRect TitleRect(unsigned position, unsigned orientation, const CRect &b, CSize text);
    // The logical border width of a border-width code.
    static int BorderPixels(unsigned code);

    COLORREF m_crBkColor = RGB(255, 255, 255);
    CRect m_rcBorder;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;

    int m_nCornerSize = 30;

private:
    void DrawTitle(CDC *pDC, const CRect &t, const CRect &adjusted);
    [[noreturn]] void Refuse(const char *setter, const char *sentence) const;

    unsigned m_nBorderWidth = BW_MEDIUM;
    unsigned m_nCornerStyle = CS_SQUARE;
    unsigned m_nTitleOrientation = TITLE_HORIZONTAL;
    unsigned m_nTitlePos = TP_TOP;
    unsigned m_nTitleSize = TS_MEDIUM;
};
