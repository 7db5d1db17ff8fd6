#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

// The property dialog of the placeholder's name and the type it stands for, read only.
class CDlgUnknownProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgUnknownProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    QLineEdit *m_editType;
};
