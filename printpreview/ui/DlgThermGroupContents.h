#pragma once

#include "platform/ui/DialogRunner.h"

#include <QDialog>

class CRCtrlTherm;
class CRCtrlThermGroup;
class QLineEdit;
class QListWidget;
class QPushButton;

// A sub-group's name, asked when adding or renaming one.
class CDlgSubGroup : public QDialog
{
    Q_OBJECT

public:
    CDlgSubGroup(const QString &caption, const QString &name, QWidget *parent = nullptr);

    QString m_strName;

private:
    QLineEdit *m_editName;
};

// "ThermGroup Contents": the thermometer group's named sub-groups with their thermometers.
class CDlgThermGroupContents : public QDialog
{
    Q_OBJECT

public:
    CDlgThermGroupContents(CRCtrlThermGroup *group, QWidget *parent = nullptr, CDialogRunner runner = {});

    void OnAddSubGroup();
    void OnAddTherm();
    void OnRemoveSubGroup();
    void OnRemoveTherm();
    void OnMoveSubGroup(int step);
    void OnMoveTherm(int step);
    void OnProperties();

    QListWidget *List() const { return m_list; }

private:
    void Fill();
    void UpdateButtons();
    // The thermometer of the selected row; null for a sub-group row or none.
    CRCtrlTherm *SelectedTherm() const;
    // The selected sub-group, or the one holding the selected thermometer.
    QString SelectedSubGroup() const;
    bool HasSelection() const;
    int Ask(const QString &text);
    void Tell(const QString &text, const QString &caption, bool exclamation = true);

    CRCtrlThermGroup *m_pGroup;
    CDialogRunner m_runner;
    QListWidget *m_list;
    QPushButton *m_addTherm;
    QPushButton *m_removeSubGroup;
    QPushButton *m_removeTherm;
    QPushButton *m_thermDown;
    QPushButton *m_thermUp;
    QPushButton *m_subGroupDown;
    QPushButton *m_subGroupUp;
    QPushButton *m_properties;
};
