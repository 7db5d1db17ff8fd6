#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

class QPushButton;

// The property dialog of scale and indicators of a floating bar, and its sections.
class CDlgFloatBarProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgFloatBarProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    CNumberEdit *m_editMin;
    CNumberEdit *m_editMax;
    CNumberEdit *m_editTick;
    QLineEdit *m_editScaleTitle;
    QCheckBox *m_showPriInd;
    QPushButton *m_primary;
};
