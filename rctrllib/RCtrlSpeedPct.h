#pragma once

#include "rctrllib/RCtrlIndicator.h"

#include "platform/gdi/Font.h"

// One percentage as a speedometer: a half-dial with red, yellow and green zones around an
// average, a needle at the value, the value in a tag and a title under the dial.
class JOVRCTRLLIB_EXPORT CRCtrlSpeedPct : public CRCtrlIndicator
{
    JOV_DECLARE_DYNCREATE(CRCtrlSpeedPct)

public:
    CRCtrlSpeedPct();
    ~CRCtrlSpeedPct() override;

    void SetDefaultValues() override;
    // 0 to 100; above throws CCustomException and keeps the value.
    void SetValue(unsigned value) override;
    virtual unsigned GetAvg() const;
    virtual void SetAvg(unsigned avg);
    virtual unsigned GetAvgSpan() const;
    virtual void SetAvgSpan(unsigned span);

    // The angle (counter-clockwise from the right, y down) of a percentage on the dial.
    static double ValueAngle(double percent);
    // The angles bounding the yellow zone, cut to the dial's ends.
    static void YellowAngles(unsigned avg, unsigned span, double &low, double &high);
    // The direction from the needle's pivot to the point it aims at.
    static double NeedleAngle(const CPoint &pivot, const CPoint &aim);

    BOOL m_bShowRG = TRUE;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;

    unsigned m_nAvgSpan = 4;
    unsigned m_nAvg = 50;

private:
    // The dial has no status colour.
    unsigned GetColor() const override;
    void SetColor(unsigned color) override;

    static CFont m_foFace;
    static CFont m_foValue;
    static CFont m_foSmValue;
    static CFont m_foTitle;
    static CPen m_penRed;
    static CPen m_penYellow;
    static CPen m_penGreen;
    static unsigned m_nRefCount;
};
