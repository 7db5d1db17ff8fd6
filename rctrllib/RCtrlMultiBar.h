#pragma once

#include "rctrllib/LabelledList.h"
#include "rctrllib/RCtrl.h"

#include "platform/gdi/Font.h"

class CDSMultiBarContents;
class CRSMultiBarContents;

inline constexpr unsigned MULTICOLOR = 0; // every bar in its own colour
inline constexpr unsigned BICOLOR = 1; // primary and comparison bars

// One bar; under BICOLOR a colour of 0 marks a comparison bar, any other a primary one. A value
// of kNoValue draws no bar, its value written as dashes.
struct MultiBarItem
{
    QString m_strLabel;
    int m_nValue = 0;
    COLORREF m_crColor = 0;
};

// A vertical bar chart: a titled value scale on the left and one labelled bar per entry, the
// label and value written slanting under each bar.
class JOVRCTRLLIB_EXPORT CRCtrlMultiBar : public CRCtrl
{
    JOV_DECLARE_DYNCREATE(CRCtrlMultiBar)

public:
    CRCtrlMultiBar();
    ~CRCtrlMultiBar() override;

    void SetDefaultValues() override;

    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    void SetMin(int min);
    void SetMax(int max);
    // The decimals that the scale and every bar's value carry (ScaledValueText).
    int GetDecimals() const { return m_nDecimals; }
    void SetDecimals(int decimals);
    float GetBarToSpaceRatio() const { return m_fBarToSpaceRatio; }
    void SetBarToSpaceRatio(float ratio);
    unsigned GetColorScheme(COLORREF *primary, COLORREF *comparison) const;
    void SetColorScheme(unsigned scheme, COLORREF primary, COLORREF comparison);

    int GetBarCount() const { return m_arrBars.Count(); }
    BOOL AddBar(const QString &label, int value, COLORREF color, int index = -1);
    int GetBarIndex(const QString &label) const { return m_arrBars.IndexOf(label); }
    BOOL MoveBar(int from, int to) { return m_arrBars.Move(from, to); }
    BOOL GetBarLabel(int index, QString &label) const;
    BOOL GetBarValue(int index, int &value) const;
    BOOL GetBarColor(int index, COLORREF &color) const;
    BOOL SetBarValue(int index, int value);
    BOOL SetBarColor(int index, COLORREF color);
    BOOL SetBarLabel(int index, const QString &label) { return m_arrBars.SetLabel(index, label); }
    BOOL RemoveBar(int index) { return m_arrBars.Remove(index); }
    void RemoveAll() { m_arrBars.Clear(); }

    int m_nTickInterval = 10;
    QString m_strScaleTitle;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;

    long LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID);
    long LoadContents(CDSMultiBarContents &rows);
    long LoadContents(CRSMultiBarContents &rows);
    long SaveContents(CDaoDatabase *pDatabase) const;

private:
    void DrawTicks(CDC *pDC, int top, int bottom) const;

    int m_nMin = 0;
    int m_nMax = 100;
    // The range of the scale as designed, before a job's own: the ticks of a scale with
    // decimals are counted against it.
    long long m_nDesignRange = 100;
    int m_nDecimals = 0;
    float m_fBarToSpaceRatio = 0.667f;
    unsigned m_nColorScheme = BICOLOR;
    COLORREF m_crPrimary = 0x808080;
    COLORREF m_crComparison = 0xC0C0C0;
    CLabelledList<MultiBarItem> m_arrBars;

    static CFont m_foTitle;
    static CFont m_foLabel;
    static CFont m_foScaleTitle;
    static CFont m_foLabelAngled;
    static CFont m_foValueAngled;
    static unsigned m_nRefCount;
};
