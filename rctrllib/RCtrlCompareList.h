#pragma once

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/LabelledList.h"
#include "rctrllib/RCtrl.h"

#include "platform/gdi/Font.h"

class CDSCompareListContents;
class CRSCompareListContents;

// One row of a compare list; kMissing in a value means there is none. Both values carry the
// row's decimals (ScaledValueText).
struct CCompareListItem
{
    static constexpr int kMissing = kNoValue;
    QString m_strLabel;
    int m_nPriVal = 0;
    int m_nCmpVal = 0;
    int m_nDecimals = 0;
};

// A small table of labelled primary and comparison values under two headings, a rule between
// the value columns.
class JOVRCTRLLIB_EXPORT CRCtrlCompareList : public CRCtrl
{
    JOV_DECLARE_DYNCREATE(CRCtrlCompareList)

public:
    // The one-byte [Sort] column orders at most this many stored items.
    static constexpr int kMaxItems = CLabelledList<CCompareListItem>::kMaxItems;

    CRCtrlCompareList();
    ~CRCtrlCompareList() override;

    int AddItem(const QString &label, int priVal, int cmpVal, int index = -1);
    int GetItemCount() const { return m_aItems.Count(); }
    int GetItemIndex(const QString &label) const;
    int GetItemLabel(int index, QString &label) const;
    int GetItemPriVal(int index, int &value) const;
    int GetItemCmpVal(int index, int &value) const;
    int SetItemLabel(int index, const QString &label);
    int SetItemPriVal(int index, int value);
    int SetItemCmpVal(int index, int value);
    int GetItemDecimals(int index, int &decimals) const;
    int SetItemDecimals(int index, int decimals);
    int MoveItem(int from, int to);
    int RemoveItem(int index);
    void RemoveAll();

    void SetDefaultValues() override;

    QString m_strCmpValLabel;
    QString m_strPriValLabel;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;

    long LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID);
    long LoadContents(CDSCompareListContents &rows);
    long LoadContents(CRSCompareListContents &rows);
    long SaveContents(CDaoDatabase *pDatabase) const;

private:
    CLabelledList<CCompareListItem> m_aItems;

    static CFont m_foColLabel;
    static CFont m_foLabel;
    static CFont m_foValue;
    static unsigned m_nRefCount;
};
