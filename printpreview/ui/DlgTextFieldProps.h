#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

#include "platform/gdi/Font.h"

// The property dialog of text, fonts and colours of a text field.
class CDlgTextFieldProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgTextFieldProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    QLineEdit *m_editText;
    CColorButton *m_fieldColour;
    LOGFONT m_lfTitle;
    LOGFONT m_lfField;
    COLORREF m_crTitle = 0;
    COLORREF m_crText = 0;
};
