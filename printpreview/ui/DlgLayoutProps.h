/*
 * Declares the layout property dialog, which holds the edited background colour itself and leaves
 * the other settings in its widgets until they are written to the control.
 */
#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

#include "platform/gdi/GdiObject.h"

class QCheckBox;
class QLabel;

// "Layout Properties": border, corners, title place and size, background, and the children.
class CDlgLayoutProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgLayoutProps(QWidget *parent = nullptr);

    void OnChildren();

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    void ShowBkColor();
    void UpdateVertical();

    // The colour as picked so far; it reaches the control in WriteFields.
    COLORREF m_crBkColor = RGB(255, 255, 255);
    QLabel *m_swatch;
    CRadioGroup *m_border;
    CRadioGroup *m_corner;
    CRadioGroup *m_titlePos;
    QCheckBox *m_vertical;
    CRadioGroup *m_titleSize;
};
