#pragma once

#include "app/database/CategoryValue.h"
#include "platform/ui/DialogRunner.h"
#include "platform/base/Types.h"

#include <QDialog>
#include <QString>

class CJOVDoc;
class CListCategories;
class QLineEdit;
class QPushButton;

// "Edit Category List": the name and the categories of one category subtype. A new subtype
// starts with the two reserved categories; the name can be typed only for a new one. The
// caller presets the members and reads m_strName and m_categories back after OK.
class CDlgVariableSubtypeCategoryEdit : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgVariableSubtypeCategoryEdit(QWidget *parent = nullptr);

    QString m_strName;
    int m_nSelection = -1;
    CCategoryArray m_categories;
    BOOL m_bNew = FALSE;
    CJOVDoc *m_pDoc = nullptr;

    // The opening: FALSE (logged and told) without a document, the dialog then stays empty.
    // Runs once, when the dialog is first shown, unless called before.
    BOOL OnInitDialog();
    void SetDialogRunner(CDialogRunner runner);
    void accept() override;

    CListCategories *CategoryList() const { return m_pList; }
    QLineEdit *NameEdit() const { return m_pName; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    CListCategories *m_pList;
    QLineEdit *m_pName;
    bool m_bInitialized = false;
};
