#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

// The property dialog of colour, slant and thickness of a line.
class CDlgLineProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgLineProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    CColorButton *m_colour;
    CRadioGroup *m_slant;
    CNumberEdit *m_editThickness;
};
