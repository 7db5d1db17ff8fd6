#pragma once

#include "rctrllib/RCtrlIndicator.h"

#include "platform/gdi/Font.h"

// A coloured tab showing "Y" or "N" and a title on one line.
class JOVRCTRLLIB_EXPORT CRCtrlYN : public CRCtrlIndicator
{
    JOV_DECLARE_DYNCREATE(CRCtrlYN)

public:
    CRCtrlYN();
    ~CRCtrlYN() override;

    void SetDefaultValues() override;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;

private:
    static CFont m_foValue;
    static CFont m_foTitle;
    static unsigned m_nRefCount;
};
