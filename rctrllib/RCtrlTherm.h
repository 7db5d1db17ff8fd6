#pragma once

#include "rctrllib/RCtrlIndicator.h"

#include "platform/gdi/Font.h"

inline constexpr unsigned HORIZONTAL = 0;
inline constexpr unsigned VERTICAL = 0x8000;

class CRCtrlThermGroup;

// One value against a maximum, as a bar in a rounded tube, upright or lying, with the value
// beside the tube and a title.
class JOVRCTRLLIB_EXPORT CRCtrlTherm : public CRCtrlIndicator
{
    JOV_DECLARE_DYNCREATE(CRCtrlTherm)

public:
    CRCtrlTherm();
    ~CRCtrlTherm() override;

    void SetDefaultValues() override;
    void SetValue(unsigned value) override;

    // The tube's centre in device pixels, as last drawn.
    virtual CPoint GetCenterPoint();
    // The rectangle, in logical units, that value fills; empty for a maximum of 0.
    virtual CRect GetValueBar(unsigned value);
    // Throws CCustomException for anything but HORIZONTAL and VERTICAL, leaving it alone.
    virtual void SetOrientation(unsigned orientation);
    virtual unsigned GetOrientation() const;
    virtual unsigned GetMax() const;
    // Cuts the value down to the new maximum.
    virtual void SetMax(unsigned max);
    CRect GetValueBar() { return GetValueBar(GetValue()); }
    // The group that holds this thermometer; while it has no parent container, the group
    // decides its orientation and its default name.
    CRCtrlThermGroup *GetThermGroup() const { return m_pThermGroup; }

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;

    CRCtrlThermGroup *m_pThermGroup = nullptr;
    unsigned m_nOrientation = VERTICAL;
    unsigned m_nMax = 100;
    CPoint m_ptCenter{0, 0};

private:
    friend class CRCtrlThermGroup;
    static CFont m_foTitle;
    static unsigned m_nRefCount;
};
