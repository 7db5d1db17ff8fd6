#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

// The property dialog of bar colour of a percent-bar group, and its bars.
class CDlgPctBarGroupProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgPctBarGroupProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    CColorButton *m_barColour;
};
