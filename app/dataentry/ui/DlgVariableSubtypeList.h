#pragma once

#include "app/database/ColumnDesc.h"
#include "app/database/SubType.h"
#include "platform/ui/DialogRunner.h"
#include "platform/base/Types.h"

#include <QDialog>
#include <QString>

#include <functional>

class CJOVDoc;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The project's subtypes, one row each (name, Min, Max, type name, type code), for choosing
// one for a variable and for making and editing subtypes. OK is enabled only on a subtype
// of the variable's own type. Changes go into the dictionary's maps at once; the project
// writes them when it is saved.
class CDlgVariableSubtypeList : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgVariableSubtypeList(QWidget *parent = nullptr);

    CJOVDoc *m_pDoc = nullptr;
    int m_nColumn = -1;
    int m_nType = 0;
    BOOL m_bShowAll = FALSE;
    int m_nSubtypeID = 0;
    CNumericSubType m_numericSubtype;
    CCategorySubType m_categorySubtype;
    CColumnDesc m_columnDesc;
    QString m_strVariable;
    QString m_strType;

    // The opening: FALSE (logged and told) without a document or a column. Runs once, when
    // the dialog is first shown, unless called before.
    BOOL OnInitDialog();
    void SetDialogRunner(CDialogRunner runner) { m_runner = std::move(runner); }

    void FillList();
    void SetButtons();
    // "&Edit", "&New Numeric" and "New Categor&y"; FALSE when nothing changed.
    BOOL OnEdit();
    BOOL OnNewNumeric();
    BOOL OnNewCategory();
    void accept() override;

    QTreeWidget *List() const { return m_pList; }
    QPushButton *OkButton() const { return m_pOk; }
    QPushButton *EditButton() const { return m_pEdit; }
    // Selects the row of the subtype; FALSE when it is not listed.
    BOOL SelectSubtype(int id);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int SelectedID() const;
    // The subtype's type: category subtypes are looked up first.
    int TypeOf(int id) const;
    // The warning that a subtype change reaches every variable using it; TRUE for OK.
    bool ConfirmSubtypeEdit();
    // Runs a change of the dictionary's maps; an exception is logged and told.
    BOOL Store(const std::function<void()> &store);
    // "could not locate that Subtype": told and logged; FALSE.
    BOOL NotFound(const QString &shownKind, const QString &loggedKind, int id);
    // The list filled anew with the subtype selected; FALSE for no subtype.
    BOOL Refill(int id);

    CDialogRunner m_runner;
    QTreeWidget *m_pList;
    QLineEdit *m_pVariable;
    QLineEdit *m_pTypeName;
    QPushButton *m_pEdit;
    QPushButton *m_pNewNumeric;
    QPushButton *m_pNewCategory;
    QPushButton *m_pOk;
    bool m_bInitialized = false;
};
