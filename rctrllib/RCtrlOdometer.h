#pragma once

#include "rctrllib/RCtrlIndicator.h"

#include "platform/gdi/Font.h"

// A whole number as a row of one to four digit wheels inside a coloured capsule, with a text
// before and after the digits and a title underneath.
class JOVRCTRLLIB_EXPORT CRCtrlOdometer : public CRCtrlIndicator
{
    JOV_DECLARE_DYNCREATE(CRCtrlOdometer)

public:
    CRCtrlOdometer();
    ~CRCtrlOdometer() override;

    void SetDefaultValues() override;
    virtual unsigned GetDigitCount() const;
    // Throws CCustomException outside 1..4, leaving the count alone.
    virtual void SetDigitCount(unsigned count);

    // The digit on wheel i (1 = leftmost) of count wheels: the value's last digits, zero-padded.
    static unsigned WheelDigit(unsigned value, unsigned count, unsigned i);
    // The capsule's width for labels of the given widths, in logical units.
    static int CapsuleWidth(int preLabelWidth, int postLabelWidth, unsigned count);

    QString m_strPreLabel;
    QString m_strPostLabel;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;

    unsigned m_nDigitCount = 4;

private:
    static CFont m_foDigit;
    static CFont m_foLabel;
    static CFont m_foTitle;
    static unsigned m_nRefCount;
};
