#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

// The property dialog of the indicator's colour and its yes or no.
class CDlgYNProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgYNProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    CRadioGroup *m_colour;
    CRadioGroup *m_value;
};
