#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

#include "platform/gdi/Font.h"

// "Label Properties": the text, its font and its alignment.
class CDlgLabelProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgLabelProps(QWidget *parent = nullptr);

    LOGFONT m_lf;

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    QLineEdit *m_editText;
    CRadioGroup *m_horizontal;
    CRadioGroup *m_vertical;
};
