/*
 * Edits a text field's wording, its two fonts with their colours, and its field colour. Fonts and
 * font colours have no input widget to hold them, so members carry working copies from
 * OnInitDialog until WriteFields stores them.
 */
#include "printpreview/ui/DlgTextFieldProps.h"

#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlTextField.h"

#include <QLineEdit>

CDlgTextFieldProps::CDlgTextFieldProps(QWidget *parent) : CDlgCtrlProps(QStringLiteral("TextField properties"), parent)
{
    // The button works on the dialog's own m_lfTitle and m_crTitle, so a picked font reaches the
    // control only through WriteFields. The second font button does the same with m_lfField and
    // m_crText.
    AddButton(QStringLiteral("&Font..."), QStringLiteral("titleFont"),
              [this] { ChooseFont(m_lfTitle, this, &m_crTitle); });
    m_editText = AddEdit(QStringLiteral("&Text:"), QStringLiteral("text"));
    AddButton(QStringLiteral("&Font..."), QStringLiteral("textFont"),
              [this] { ChooseFont(m_lfField, this, &m_crText); });
    m_fieldColour = AddColor(QStringLiteral("Field &Color:"), QStringLiteral("fieldColour"));
}

void CDlgTextFieldProps::OnInitDialog()
{
    auto *field = static_cast<CRCtrlTextField *>(m_pCtrl);
    m_editText->setText(field->m_strText);
    m_lfTitle = field->m_lfTitle;
    m_lfField = field->m_lfField;
    m_crTitle = field->m_crTitle;
    m_crText = field->m_crText;
    m_fieldColour->SetColor(field->m_crField);
}

// Has no input to refuse, so it returns true in every case.
bool CDlgTextFieldProps::WriteFields()
{
    auto *field = static_cast<CRCtrlTextField *>(m_pCtrl);
    field->m_strText = m_editText->text();
    field->m_lfTitle = m_lfTitle;
    field->m_lfField = m_lfField;
    field->m_crTitle = m_crTitle;
    field->m_crText = m_crText;
    field->m_crField = m_fieldColour->GetColor();
    return true;
}
