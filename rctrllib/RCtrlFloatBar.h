#pragma once

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/LabelledList.h"
#include "rctrllib/RCtrl.h"

#include "platform/gdi/Font.h"

struct CFloatBarCmpInd
{
    QString m_strLabel;
    int m_nValue = 0;
};

struct CFloatBarSection
{
    QString m_strLabel;
    COLORREF m_crColor = 0;
    int m_nSize = 0; // scale units
};

// One vertical bar on a scale, cut into coloured sections from the top down, with comparison
// indicators, an optional primary indicator and a legend to the right.
class JOVRCTRLLIB_EXPORT CRCtrlFloatBar : public CRCtrl
{
    JOV_DECLARE_DYNCREATE(CRCtrlFloatBar)

public:
    // Logical units between the scale's bottom and the bottom of the drawing space.
    static constexpr int kRoomBelowScale = 26;

    CRCtrlFloatBar();
    ~CRCtrlFloatBar() override;

    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    void SetMin(int value);
    void SetMax(int value);
    QString GetPriIndLabel() const { return m_strPriIndLabel; }
    void SetPriIndLabel(const QString &label) { m_strPriIndLabel = label; }
    int GetPriIndValue() const { return m_nPriIndValue; }
    // kNoValue stays: the indicator is then not drawn and its value is written as dashes.
    void SetPriIndValue(int value) { m_nPriIndValue = value == kNoValue ? value : Clamp(value); }
    // The decimals that the scale, the sections and every indicator's value carry
    // (ScaledValueText).
    int GetDecimals() const { return m_nDecimals; }
    void SetDecimals(int decimals);

    int AddCmpInd(const QString &label, int value, int index = -1);
    int GetCmpIndCount() const { return m_aCmpInds.Count(); }
    int GetCmpIndIndex(const QString &label) const { return m_aCmpInds.IndexOf(label); }
    int GetCmpIndLabel(int index, QString &label) const;
    int GetCmpIndValue(int index, int &value) const;
    int SetCmpIndLabel(int index, const QString &label) { return m_aCmpInds.SetLabel(index, label); }
    int SetCmpIndValue(int index, int value);
    int MoveCmpInd(int from, int to) { return m_aCmpInds.Move(from, to); }
    int RemoveCmpInd(int index) { return m_aCmpInds.Remove(index); }
    void RemoveAllCmpInd() { m_aCmpInds.Clear(); }

    int AddSection(const QString &label, int size, COLORREF colour, int index = -1);
    int GetSectionCount() const { return m_aSections.Count(); }
    int GetSectionIndex(const QString &label) const { return m_aSections.IndexOf(label); }
    int GetSectionLabel(int index, QString &label) const;
    int GetSectionColor(int index, COLORREF &colour) const;
    int GetSectionSize(int index, int &size) const;
    int SetSectionLabel(int index, const QString &label) { return m_aSections.SetLabel(index, label); }
    int SetSectionColor(int index, COLORREF colour);
    int SetSectionSize(int index, int size);
    int MoveSection(int from, int to) { return m_aSections.Move(from, to); }
    int RemoveSection(int index) { return m_aSections.Remove(index); }
    void RemoveAllSections() { m_aSections.Clear(); }
    // Makes the section sizes add up to the range exactly, cutting or growing from the bottom.
    void NormalizeSections();

    void SetDefaultValues() override;

    BOOL m_bShowPriInd = FALSE;
    QString m_strScaleTitle;
    int m_nTickInterval = 10;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;
    void DrawCmpIndSymbol(CDC *pDC, int index, CPoint centre);

    long LoadSections(CDaoDatabase *pDatabase, QString controlID, QString instanceID);
    long LoadCmpInds(CDaoDatabase *pDatabase, QString controlID, QString instanceID);
    long SaveSections(CDaoDatabase *pDatabase) const;
    long SaveCmpInds(CDaoDatabase *pDatabase) const;

private:
    int Clamp(int value) const { return value < m_nMin ? m_nMin : value > m_nMax ? m_nMax : value; }
    // The scale position of a value in the bar's drawing space of height h, held on the scale.
    int ValueToY(int value, int h) const;

    int m_nMin = 0;
    int m_nMax = 100;
    // The range of the scale as designed, before a job's own: the ticks of a scale with
    // decimals are counted against it.
    long long m_nDesignRange = 100;
    int m_nDecimals = 0;
    QString m_strPriIndLabel;
    int m_nPriIndValue = 0;
    CLabelledList<CFloatBarCmpInd> m_aCmpInds;
    CLabelledList<CFloatBarSection> m_aSections;

    static CFont m_foLabel;
    static CFont m_foScaleTitle;
    static CFont m_foTitle;
    static CFont m_foValue;
    static unsigned m_nRefCount;
};
