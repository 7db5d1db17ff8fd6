#pragma once

#include "rctrllib/RCtrl.h"

#include "platform/gdi/Font.h"

// One percentage as a horizontal bar in two colours, labels under its ends, the two
// percentages below them and a title under the bar.
class JOVRCTRLLIB_EXPORT CRCtrl5050Bar : public CRCtrl
{
    JOV_DECLARE_DYNCREATE(CRCtrl5050Bar)

public:
    CRCtrl5050Bar();
    ~CRCtrl5050Bar() override;

    // Throws CCustomException for a value outside 0..100 and keeps the old one.
    void SetSplitValue(int value);
    int GetSplitValue() const { return m_nSplitValue; }

    QString m_strLabel1;
    QString m_strLabel2;
    COLORREF m_crColor1 = RGB(192, 192, 192);
    COLORREF m_crColor2 = RGB(128, 128, 128);

protected:
    void SetDefaultValues() override;
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;

private:
    int m_nSplitValue = 50;

    static CFont m_foLabel;
    static CFont m_foValue;
    static CFont m_foTitle;
    static CPen m_penBlack3;
    static unsigned m_nRefCount;
};
