#pragma once

#include "rctrllib/RCtrl.h"

#include "platform/gdi/Font.h"

// One legend entry on a page: a square in a status colour and its caption (the title).
class JOVRCTRLLIB_EXPORT CRCtrlLegend : public CRCtrl
{
    JOV_DECLARE_DYNCREATE(CRCtrlLegend)

public:
    CRCtrlLegend();
    ~CRCtrlLegend() override;

    virtual unsigned GetColor() const { return m_nColor; }
    // Throws CCustomException for a code outside CLR_RED..CLR_GREY and keeps the old one.
    virtual void SetColor(unsigned colour);

    void SetDefaultValues() override;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;

private:
    unsigned m_nColor = CLR_RED;

    static CFont m_foLabel;
    static unsigned m_nRefCount;
};
