#pragma once

#include "rctrllib/RCtrl.h"

// Base of the controls that show one value in one of the four status colours.
class JOVRCTRLLIB_EXPORT CRCtrlIndicator : public CRCtrl
{
    JOV_DECLARE_DYNAMIC(CRCtrlIndicator)

public:
    ~CRCtrlIndicator() override;

    virtual unsigned GetColor() const;
    // Throws CCustomException for a code outside CLR_RED..CLR_GREY, leaving the colour alone.
    virtual void SetColor(unsigned color);
    virtual unsigned GetValue() const;
    virtual void SetValue(unsigned value);
    void SetDefaultValues() override;

protected:
    CRCtrlIndicator();
    // Throws the setter exception under this control's own class name.
    [[noreturn]] void Refuse(const char *setter, const char *sentence) const;

    unsigned m_nColor = CLR_RED;
    unsigned m_nValue = 0;
};
