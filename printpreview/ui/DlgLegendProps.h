#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

// The property dialog of the legend entry's status colour.
class CDlgLegendProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgLegendProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    CRadioGroup *m_colour;
};
