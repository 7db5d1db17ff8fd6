#pragma once

#include "platform/ui/DialogRunner.h"
#include "platform/base/Types.h"

#include <QDialog>
#include <QString>

class CColumnDesc;
class CDaoDatabase;
class CDatabaseDesc;
class CFilterList;
class CJOVDoc;
class CListCategories;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// The properties of one variable: name, type, bounds, decimal places, subtype,
// categories and description. It works on the caller's working copy of the column's
// description; the caller writes it back after OK. A type change and Clear Variable change
// the project database, the groups, the goals and the reports at once, and Cancel does not
// undo them. In import mode the name is locked, Merge is hidden and no subtype can be chosen.
class CFieldPropertiesDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 20;
    static constexpr int kMinDecimalPlaces = 0;
    static constexpr int kMaxDecimalPlaces = 5;

    explicit CFieldPropertiesDlg(QWidget *parent = nullptr);
    ~CFieldPropertiesDlg() override;

    // ---- Set by the caller before the dialog is shown (none is owned)
    CJOVDoc *m_pDoc = nullptr;
    CColumnDesc *m_pColumnDesc = nullptr;
    int m_nColumn = -1;
    CDatabaseDesc *m_pDBDesc = nullptr;
    CDaoDatabase *m_pDatabase = nullptr;
    CFilterList *m_pFilterList = nullptr;
    BOOL m_bNameEditable = FALSE;
    BOOL m_bAllowMerge = TRUE;
    BOOL m_bSubtypeEnabled = TRUE;
    BOOL m_bImportMode = FALSE;

    // ---- State the caller reads
    BOOL m_bModified = FALSE;
    BOOL m_bSubtypeChanged = FALSE;

    // ---- Values of the controls
    QString m_strName;
    QString m_strType;
    int m_nDecimalPlaces = 2;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nSubtypeIndex = -1;
    int m_nSubtypeID = 0;
    QString m_strDescription;

    void SetDialogRunner(CDialogRunner runner);
    // The document's dictionary, database and groups for the column's working copy.
    void SetVariable(CJOVDoc &doc, int column, CColumnDesc &desc);

    // The opening; runs once, when the dialog is first shown, unless called before.
    BOOL OnInitDialog();
    // Members to controls (FALSE) or controls to members (TRUE).
    void UpdateData(BOOL save);

    // Handlers.
    void OnTypeChosen(int index);
    void OnSubtypeChosen(int index);
    void OnSetSubtype();
    void OnClearVariable();
    void OnChangeOrder(int delta);
    void accept() override;

    // The settings file the description lives in; the project's by default.
    void SetDescriptionFile(const QString &path) { m_strDescriptionFile = path; }

    // ---- Controls, for the callers' and the tests' eyes
    QLineEdit *NameEdit() const { return m_pName; }
    QComboBox *TypeList() const { return m_pType; }
    QComboBox *SubtypeList() const { return m_pSubtype; }
    QSpinBox *MinEdit() const { return m_pMin; }
    QSpinBox *MaxEdit() const { return m_pMax; }
    QSpinBox *DecimalsEdit() const { return m_pDecimals; }
    QPlainTextEdit *DescriptionEdit() const { return m_pDescription; }
    CListCategories *CategoryList() const { return m_pCategories; }
    QPushButton *MergeButton() const { return m_pMerge; }
    QPushButton *ClearButton() const { return m_pClear; }
    QPushButton *SetSubtypeButton() const { return m_pSetSubtype; }
    QPushButton *CancelButton() const { return m_pCancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The current type first, then the types it may change to; each item carries its code.
    void FillTypeList();
    void ShowTypeControls();
    void FillSubtypeList();
    void SetBoundsEnabled(bool enabled, bool decimals);
    bool Fail(const QString &text, int line);
    int Type() const;

    CDialogRunner m_runner;
    QString m_strDescriptionFile;
    bool m_bInitialized = false;
    bool m_bCategoriesFromSubtype = false; // "&Set Subtype" gave the list a category subtype's

    QLineEdit *m_pName;
    QComboBox *m_pType;
    QSpinBox *m_pDecimals;
    QSpinBox *m_pMin;
    QSpinBox *m_pMax;
    QComboBox *m_pSubtype;
    QPlainTextEdit *m_pDescription;
    CListCategories *m_pCategories;
    QLabel *m_pCategoryHeader;
    QLabel *m_pCategoriesLabel;
    QLabel *m_pNumbersLabel;
    QLabel *m_pSubtypeLabel;
    QLabel *m_pMinLabel;
    QLabel *m_pMaxLabel;
    QLabel *m_pDecimalsLabel;
    QLabel *m_pOrderLabel;
    QPushButton *m_pEdit;
    QPushButton *m_pAdd;
    QPushButton *m_pMerge;
    QPushButton *m_pSort;
    QToolButton *m_pUp;
    QToolButton *m_pDown;
    QPushButton *m_pClear;
    QPushButton *m_pSetSubtype;
    QPushButton *m_pOk;
    QPushButton *m_pCancel;
};
