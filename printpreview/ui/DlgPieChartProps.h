#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

// The property dialog of legend position, sizes in the legend, and the pieces.
class CDlgPieChartProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgPieChartProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    CRadioGroup *m_legendPos;
    QCheckBox *m_showSizes;
};
