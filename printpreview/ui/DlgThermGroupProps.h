#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

// The property dialog of orientation, average and descriptions of a thermometer group, and its thermometers.
class CDlgThermGroupProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgThermGroupProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    CRadioGroup *m_orientation;
    QCheckBox *m_showAvg;
    QCheckBox *m_showDesc;
    QLineEdit *m_editValueDesc;
    QLineEdit *m_editAvgDesc;
    QLineEdit *m_editTitleDesc;
    void UpdateDescriptions();
};
