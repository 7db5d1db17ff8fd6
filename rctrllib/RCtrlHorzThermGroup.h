/*
 * Keeps a list of labelled bars, each with a value and a status colour, together with the range
 * they share. Callers add, edit, move and remove bars by index, and find one by its label; several
 * of these calls pass straight through to m_aTherms, so the list decides the order and the index
 * rules. Loading, saving and drawing are overrides that the base class reaches through CRCtrl.
 */
#pragma once

#include "rctrllib/LabelledList.h"
#include "rctrllib/RCtrl.h"

#include "platform/gdi/Font.h"

struct CHorzThermItem
{
    QString m_strLabel;
    int m_nValue = 0;
    unsigned m_nColor = CLR_GREY; // CLR_RED..CLR_GREY
};

// A column of labelled horizontal bars on one scale, each filled in a status colour, with an
// optional average line and minimum and maximum marks.
class JOVRCTRLLIB_EXPORT CRCtrlHorzThermGroup : public CRCtrl
{
    JOV_DECLARE_DYNCREATE(CRCtrlHorzThermGroup)

public:
    CRCtrlHorzThermGroup();
    ~CRCtrlHorzThermGroup() override;

    int AddTherm(const QString &label, int value, unsigned colour, int index = -1);
    int GetThermCount() const { return m_aTherms.Count(); }
    int FindTherm(const QString &label) const { return m_aTherms.IndexOf(label); }
    // The text comes back through the reference, which leaves the int result free to report on the
    // call; the two getters below have the same form.
    int GetThermLabel(int index, QString &label) const;
    int GetThermValue(int index, int &value) const;
    int GetThermColor(int index, unsigned &colour) const;
    int SetThermLabel(int index, const QString &label) { return m_aTherms.SetLabel(index, label); }
    int SetThermValue(int index, int value);
    int SetThermColor(int index, unsigned colour);
    int MoveTherm(int from, int to) { return m_aTherms.Move(from, to); }
    int RemoveTherm(int index) { return m_aTherms.Remove(index); }
    void RemoveAll() { m_aTherms.Clear(); }

    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    void SetMin(int value) { m_nMin = value; }
    void SetMax(int value) { m_nMax = value; }

    void SetDefaultValues() override;

    BOOL m_bShowAvg = TRUE;
    BOOL m_bShowMinMax = TRUE;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;

    long LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID);
    long SaveContents(CDaoDatabase *pDatabase) const;

private:
    // Brings a value into the range. With the default 0 to 100, -5 gives 0, 130 gives 100 and 40
    // stays 40; both ends count as inside.
    int Clamp(int value) const { return value < m_nMin ? m_nMin : value > m_nMax ? m_nMax : value; }
    // The first of the range and bar values that its 16-bit column cannot hold, as text.
    QString ValueOutsideColumns() const;

    int m_nMin = 0;
    int m_nMax = 100;
    CLabelledList<CHorzThermItem> m_aTherms;

    // Static, so the fonts belong to the class and not to one control.
    static CFont m_foLabel;
    static CFont m_foMinMax;
    static CFont m_foTitle;
    static CFont m_foValue;
    static unsigned m_nRefCount;
};
