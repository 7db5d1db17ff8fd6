#pragma once

#include "app/database/CategoryValue.h"
#include "platform/ui/DialogRunner.h"
#include "platform/base/Types.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QLineEdit;

// The importer's compact editor of one variable: name, type, decimal places, bounds and,
// for a Category variable, its current categories beside the new ones the import file
// brings. A category edit that would clash with another category of either list is
// refused. The dialog writes nothing to the database; the caller takes the values over.
class CDlgVariableDefine : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 50;
    static constexpr int kMinDecimalPlaces = 1;
    static constexpr int kMaxDecimalPlaces = 5;

    explicit CDlgVariableDefine(QWidget *parent = nullptr);

    QString m_strName;
    int m_nType = 0;
    int m_nDecimalPlaces = 2;
    int m_nMin = 0;
    int m_nMax = 0;
    CCategoryArray m_currentCategories;
    CCategoryArray m_newCategories;
    QString m_strTypeText;

    void SetDialogRunner(CDialogRunner runner) { m_runner = std::move(runner); }
    // The opening; runs once, when the dialog is first shown, unless called before.
    BOOL OnInitDialog();
    void OnTypeChosen(int position);
    // "Edit Category": the selected current category, else the selected new one.
    void OnEditCategory();
    // Edits one category of either list; FALSE when nothing changed.
    BOOL EditCurrentCategory(int index);
    BOOL EditNewCategory(int index);
    void accept() override;

    QLineEdit *NameEdit() const { return m_pName; }
    QComboBox *TypeList() const { return m_pType; }
    QListWidget *CurrentList() const { return m_pCurrent; }
    QListWidget *NewList() const { return m_pNew; }
    QSpinBox *MinEdit() const { return m_pMin; }
    QSpinBox *MaxEdit() const { return m_pMax; }
    QSpinBox *DecimalsEdit() const { return m_pDecimals; }
    QPushButton *EditButton() const { return m_pEdit; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    BOOL EditCategory(bool current, int index);
    void EnableFor(int type);
    void FillLists();
    static QString RowText(const CCategoryValue &value);
    // The first clash of the edited category in the first list, then in the second, each
    // skipping the edited one's index (-1: none); shown and TRUE when there is one.
    BOOL RefuseClash(const CCategoryValue &edited, const CCategoryArray &first, int firstSkip,
                     const CCategoryArray &second, int secondSkip);

    CDialogRunner m_runner;
    QLineEdit *m_pName;
    QComboBox *m_pType;
    QSpinBox *m_pDecimals;
    QSpinBox *m_pMin;
    QSpinBox *m_pMax;
    QListWidget *m_pCurrent;
    QListWidget *m_pNew;
    QPushButton *m_pEdit;
    bool m_bInitialized = false;
};
