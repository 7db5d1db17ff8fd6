#pragma once

#include "rctrllib/RCtrl.h"

inline constexpr unsigned SLANT_UP = 0; // lower left to upper right
inline constexpr unsigned SLANT_DOWN = 1; // upper left to lower right

// One straight line from corner to corner of the control.
class JOVRCTRLLIB_EXPORT CRCtrlLine : public CRCtrl
{
    JOV_DECLARE_DYNCREATE(CRCtrlLine)

public:
    CRCtrlLine();
    ~CRCtrlLine() override;

    unsigned GetSlant() const { return m_nSlant; }
    // Throws CCustomException for anything but SLANT_UP or SLANT_DOWN and keeps the old one.
    void SetSlant(unsigned slant);

    void SetDefaultValues() override;

    COLORREF m_crColor = 0;
    int m_nThickness = 2; // hundredths of an inch

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;

private:
    unsigned m_nSlant = SLANT_UP;
};
