#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

// The property dialog of value, average and its span, and the red and green zones.
class CDlgSpeedPctProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgSpeedPctProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    CNumberEdit *m_editValue;
    CNumberEdit *m_editAvg;
    CNumberEdit *m_editSpan;
    QCheckBox *m_showRG;
};
