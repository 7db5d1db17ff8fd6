#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

// The property dialog of average, range and bars of a horizontal thermometer group.
class CDlgHorzThermGroupProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgHorzThermGroupProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    QCheckBox *m_showAvg;
    QCheckBox *m_showMinMax;
    CNumberEdit *m_editMin;
    CNumberEdit *m_editMax;
};
