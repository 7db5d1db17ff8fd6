#pragma once

#include "platform/ui/DialogRunner.h"

#include <QDialog>

#include <QStringList>

#include <functional>
#include <memory>

class CColorButton;
class CNumberEdit;
class CRadioGroup;
class CRCtrl;
class QCheckBox;
class QDialogButtonBox;
class QPushButton;
class QFormLayout;
class QLineEdit;

// Base of the property dialogs: the control, its name and title, and the OK that writes the
// dialog's own fields first and the name and title last. A setter that refuses a value keeps
// the dialog open with the refusal's text.
class CDlgCtrlProps : public QDialog
{
    Q_OBJECT

public:
    CDlgCtrlProps(const QString &caption, QWidget *parent = nullptr);

    // Fills the fields from the control; the creator calls it once the control is set.
    void InitDialog();
    // What OK does: write back, close with OK; false while the dialog stays open.
    bool OnOK();

    CRCtrl *m_pCtrl = nullptr;
    QString m_strTitle;
    QString m_strName;
    // Runs the dialogs this one opens.
    CDialogRunner m_runner;

protected:
    virtual void OnInitDialog() {}
    // Writes the dialog's own fields into the control; false keeps the dialog open.
    virtual bool WriteFields() { return true; }

    void AddRow(const QString &label, QWidget *field);
    void AddRow(QWidget *field);
    // Fields, added in the order they show. Radio buttons are named objectName + their index.
    QLineEdit *AddEdit(const QString &label, const QString &objectName);
    CNumberEdit *AddNumber(const QString &label, const QString &objectName, bool allowNegative, int spinMin = 0,
                           int spinMax = 0);
    CRadioGroup *AddRadios(const QString &label, const QStringList &captions, const QString &objectName);
    // The four status colours red, yellow, green and grey, each radio painted in its colour.
    CRadioGroup *AddStatusColours(const QString &label, const QStringList &captions = {});
    QCheckBox *AddCheck(const QString &caption, const QString &objectName);
    CColorButton *AddColor(const QString &label, const QString &objectName);
    QPushButton *AddButton(const QString &caption, const QString &objectName, const std::function<void()> &onClick);

    // Dialogs of controls without a title keep the edit, out of sight.
    void HideTitle();
    // Runs a nested dialog through the runner.
    int Run(QDialog &dialog) { return RunDialog(m_runner, dialog); }

    QLineEdit *m_editName;
    QLineEdit *m_editTitle;

private:
    QFormLayout *m_form;
    QDialogButtonBox *m_buttons;
};

// The property dialog of the control's class (a derived class gets its base's dialog), with
// the control set and the fields filled; null for a class without one.
std::unique_ptr<CDlgCtrlProps> CreatePropsDialog(CRCtrl *control, QWidget *parent = nullptr,
                                                 const CDialogRunner &runner = {});

// The kind of the control as its property dialog's caption names it ("Layout", "Pie Chart",
// "Speedometer %"); the class name for a class without a dialog.
QString ControlKindName(const CRCtrl *control);
