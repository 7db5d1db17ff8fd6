/*
 * Provides the frame of the property dialogs: a form that starts with name and title, the rows a
 * derived constructor appends, and the OK and Cancel buttons. The creator constructs the dialog,
 * sets m_pCtrl and then calls InitDialog, which loads the shared fields and leaves the rest to
 * OnInitDialog. OnOK checks the texts, lets WriteFields store the derived fields and finishes with
 * name and title. The Add helpers create a field, name it and append it as the next row.
 */
#include "printpreview/ui/DlgCtrlProps.h"

#include "printpreview/ui/PropsFields.h"

#include "platform/base/Exception.h"
#include "platform/ui/MessageBox.h"
#include "rctrllib/RCtrl.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

CDlgCtrlProps::CDlgCtrlProps(const QString &caption, QWidget *parent)
    : QDialog(parent), m_editName(new QLineEdit(this)), m_editTitle(new QLineEdit(this)), m_form(new QFormLayout),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(caption);
    m_editName->setObjectName(QStringLiteral("name"));
    m_editTitle->setObjectName(QStringLiteral("title"));
    auto *layout = new QVBoxLayout(this);
    // The form was created without a parent; adding it here makes it part of the dialog's layout,
    // which then owns it.
    layout->addLayout(m_form);
    layout->addWidget(m_buttons);
    m_form->addRow(QStringLiteral("&Name:"), m_editName);
    m_form->addRow(QStringLiteral("&Title:"), m_editTitle);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CDlgCtrlProps::OnOK);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Needs m_pCtrl to be set, as it is read at once. Name and title are loaded first, so an
// OnInitDialog override finds them in place.
void CDlgCtrlProps::InitDialog()
{
    m_strName = m_pCtrl->m_strName;
    m_strTitle = m_pCtrl->m_strTitle;
    m_editName->setText(m_strName);
    m_editTitle->setText(m_strTitle);
    OnInitDialog();
}

bool CDlgCtrlProps::OnOK()
{
    // Every text of the dialog goes to the reports database, which cannot keep half a
    // character: such a text is refused, named by its field's label.
    std::vector<CTypedText> texts;
    // The search also finds the number fields, which are line edits themselves, and a title edit
    // that is hidden.
    for (const QLineEdit *edit : findChildren<QLineEdit *>()) {
        const auto *label = qobject_cast<const QLabel *>(m_form->labelForField(const_cast<QLineEdit *>(edit)));
        // A label "&Primary Label:" is reported as "Primary Label"; a field without a label is
        // reported as "text".
        QString what = label ? label->text().remove(QLatin1Char('&')).trimmed() : QString();
        if (what.endsWith(QLatin1Char(':')))
            what.chop(1);
        texts.push_back({edit->text(), what.isEmpty() ? QStringLiteral("text") : what});
    }
    if (!CheckTypedTexts(texts, this))
        return false;
    try {
        // An override returns false for input it does not take, while a refusal by the control
        // itself arrives as an exception.
        if (!WriteFields())
            return false;
    } catch (const CException &e) {
        // The control refused a value: the fields written before it stay written.
        CMessageBox::Show(e.GetErrorMessage(), CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        return false;
    }
    // Reached after WriteFields has succeeded, so a refused value never renames the control.
    m_strName = m_editName->text();
    m_strTitle = m_editTitle->text();
    m_pCtrl->m_strName = m_strName;
    m_pCtrl->m_strTitle = m_strTitle;
    accept();
    return true;
}

void CDlgCtrlProps::AddRow(const QString &label, QWidget *field)
{
    m_form->addRow(label, field);
}

void CDlgCtrlProps::AddRow(QWidget *field)
{
    m_form->addRow(field);
}

void CDlgCtrlProps::HideTitle()
{
    // This hides the label along with the edit. The edit is still filled by InitDialog and written
    // back by OnOK, so the control keeps its title.
    m_form->setRowVisible(m_editTitle, false);
}

QLineEdit *CDlgCtrlProps::AddEdit(const QString &label, const QString &objectName)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    AddRow(label, edit);
    return edit;
}

CNumberEdit *CDlgCtrlProps::AddNumber(const QString &label, const QString &objectName, bool allowNegative, int spinMin,
                                      int spinMax)
{
    auto *edit = new CNumberEdit(allowNegative, spinMin, spinMax, this);
    edit->setObjectName(objectName);
    AddRow(label, edit);
    return edit;
}

CRadioGroup *CDlgCtrlProps::AddRadios(const QString &label, const QStringList &captions, const QString &objectName)
{
    auto *group = new CRadioGroup(this);
    // The buttons share this widget as their parent, which makes them exclude each other but not
    // the buttons of another row.
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(captions[i], row);
        radio->setObjectName(objectName + QString::number(i));
        layout->addWidget(radio);
        // Buttons join the group in caption order, so group position, caption and the number in
        // the object name agree.
        group->Add(radio);
    }
    layout->addStretch();
    AddRow(label, row);
    return group;
}

CRadioGroup *CDlgCtrlProps::AddStatusColours(const QString &label, const QStringList &captions)
{
    // Without captions, four empty ones stand in, so that there are still four buttons, told apart
    // by colour alone. Captions that are given must follow the order of the colours, since the
    // position is the colour number passed to PaintStatusRadio.
    const QStringList shown = captions.isEmpty() ? QStringList{QString(), QString(), QString(), QString()} : captions;
    CRadioGroup *group = AddRadios(label, shown, QStringLiteral("colour"));
    for (int i = 0; i < shown.size(); ++i) {
        group->Button(i)->setMinimumWidth(36);
        PaintStatusRadio(group->Button(i), unsigned(i));
    }
    return group;
}

QCheckBox *CDlgCtrlProps::AddCheck(const QString &caption, const QString &objectName)
{
    auto *check = new QCheckBox(caption, this);
    check->setObjectName(objectName);
    AddRow(check);
    return check;
}

CColorButton *CDlgCtrlProps::AddColor(const QString &label, const QString &objectName)
{
    auto *button = new CColorButton(this);
    button->setObjectName(objectName);
    AddRow(label, button);
    return button;
}

QPushButton *CDlgCtrlProps::AddButton(const QString &caption, const QString &objectName,
                                      const std::function<void()> &onClick)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    // Keeps Enter in a text field from pressing this button instead of OK.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, onClick);
    AddRow(button);
    return button;
}
