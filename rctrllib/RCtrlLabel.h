#pragma once

#include "rctrllib/RCtrl.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"

// One line of text in its own font, placed by its alignment flags within the control.
class JOVRCTRLLIB_EXPORT CRCtrlLabel : public CRCtrl
{
    JOV_DECLARE_DYNCREATE(CRCtrlLabel)

public:
    CRCtrlLabel();
    ~CRCtrlLabel() override;

    void SetDefaultValues() override;

    unsigned m_nAlign = TA_CENTER | TA_TOP;
    LOGFONT m_lf;
    QString m_strText;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;
};
