#pragma once

#include "rctrllib/RCtrl.h"

// Stands in for a control whose type the library has no class for: it keeps the type's name
// and draws a crossed box, so that the rest of the page still loads, draws and saves.
class JOVRCTRLLIB_EXPORT CRCtrlUnknown : public CRCtrl
{
    JOV_DECLARE_DYNCREATE(CRCtrlUnknown)

public:
    CRCtrlUnknown();
    ~CRCtrlUnknown() override;

    void SetDefaultValues() override;

    QString m_strTypeName;
    // The [Type] of the control's [Controls] row, written back when it is saved; -1 for a
    // placeholder that was never loaded.
    int m_nStoredType = -1;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;
};
