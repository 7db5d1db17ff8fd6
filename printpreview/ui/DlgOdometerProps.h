#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

// The property dialog of colour, value, number of wheels and the labels around them.
class CDlgOdometerProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgOdometerProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    CRadioGroup *m_colour;
    CNumberEdit *m_editValue;
    CRadioGroup *m_digits;
    QLineEdit *m_editPreLabel;
    QLineEdit *m_editPostLabel;
};
