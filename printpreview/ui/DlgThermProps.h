#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

// The property dialog of colour, value, maximum and orientation of a thermometer.
class CDlgThermProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgThermProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    CRadioGroup *m_colour;
    CNumberEdit *m_editValue;
    CNumberEdit *m_editMax;
    CRadioGroup *m_orientation;
};
