#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

// The property dialog of scale, bar spacing and colour scheme of a multi-bar, and its bars.
class CDlgMultiBarProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgMultiBarProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    CNumberEdit *m_editMin;
    CNumberEdit *m_editMax;
    CNumberEdit *m_editTick;
    CNumberEdit *m_editRatio;
    QLineEdit *m_editScaleTitle;
    CRadioGroup *m_scheme;
    CColorButton *m_primary;
    CColorButton *m_comparison;
    void ShowColours();
};
