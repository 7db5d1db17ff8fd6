#pragma once

#include "rctrllib/RCtrl.h"

#include "platform/gdi/Font.h"

#include <memory>
#include <vector>

class CDSPctBarGroupContents;
class CRSPctBarGroupContents;

// One row of a percent-bar group.
struct PctBarItem
{
    QString strLabel;
    int nValue = 0;
};

// Labelled percentages, one row each: label left, value right and a thin bar under them whose
// length is the share of the control's width.
class JOVRCTRLLIB_EXPORT CRCtrlPctBarGroup : public CRCtrl
{
    JOV_DECLARE_DYNCREATE(CRCtrlPctBarGroup)

public:
    CRCtrlPctBarGroup();
    ~CRCtrlPctBarGroup() override;

    void SetDefaultValues() override;

    int GetCount() const { return int(m_arrBars.size()); }
    // FALSE when the label is taken; inserted before index when it is a row's, else appended.
    BOOL Add(QString label, int value, int index);
    int GetIndex(QString label) const;
    BOOL Move(int from, int to);
    BOOL GetLabel(int index, QString &label) const;
    BOOL GetValue(int index, int &value) const;
    BOOL SetValue(int index, int value);
    BOOL SetLabel(int index, QString label);
    BOOL Remove(int index);
    void RemoveAll();
    // Scales the values so that they add up to total, the rounding left to the last row.
    void NormalizeBarSizes(int total);

    COLORREF m_crBar = RGB(128, 128, 128);

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;
    long LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID);
    long SaveContents(CDaoDatabase *pDatabase) const;

private:
    bool ValidIndex(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<std::unique_ptr<PctBarItem>> m_arrBars;
    static CFont m_foLabel;
    static unsigned m_nRefCount;
};
