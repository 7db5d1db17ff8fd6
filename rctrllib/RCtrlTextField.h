#pragma once

#include "rctrllib/RCtrl.h"

#include "platform/gdi/Font.h"

class CRgn;

// A caption block and a value block side by side in one bar with a round left end; a field
// whose right edge meets another text field of its height reaches into the neighbour's end.
class JOVRCTRLLIB_EXPORT CRCtrlTextField : public CRCtrl
{
    JOV_DECLARE_DYNCREATE(CRCtrlTextField)

public:
    CRCtrlTextField();
    ~CRCtrlTextField() override;

    void SetDefaultValues() override;

    QString m_strText;
    COLORREF m_crField = RGB(192, 192, 192);
    LOGFONT m_lfTitle;
    LOGFONT m_lfField;
    COLORREF m_crTitle = RGB(255, 255, 255);
    COLORREF m_crText = RGB(0, 0, 0);
    BOOL m_bExpandToFit = FALSE;
    BOOL m_bJoined = FALSE;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;
    // The outline in device coordinates; the logical height.
    int GetRgn(CDC *pDC, CRgn &region) const;

private:
    int GetTitleWidth(CDC *pDC) const;
};
