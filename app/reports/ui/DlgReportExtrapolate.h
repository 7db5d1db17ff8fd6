#pragma once

#include "app/database/CategoryValue.h"
#include "app/database/ColumnDesc.h"

#include <QDialog>
#include <QString>

class CJOVDoc;
class CReport;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The Make Series dialog: the other categories of the report's group variable to make copies
// for, and whether the copies are printed, saved or both. The caller sets the members, calls
// OnInitDialog (the first show does it otherwise), runs the dialog and after OK reads
// m_aChosen, m_bPrint and m_bSave.
class CDlgReportExtrapolate : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgReportExtrapolate(QWidget *parent = nullptr);

    CJOVDoc *m_pDoc = nullptr;
    CReport *m_pReport = nullptr;
    int m_nColumn = -1;
    int m_nExcludedCategory = -1;
    CCategoryArray m_aChosen;
    int m_bPrint = 0;
    int m_bSave = 0;
    QString m_strGroup;
    QString m_strTitle;
    QString m_strVariable;
    QString m_strCaption;

    // FALSE when the report, the document or the column is missing (logged and shown).
    BOOL OnInitDialog();
    void UpdateOkButton();
    void accept() override;

    QListWidget *CategoryList() const { return m_pList; }
    QCheckBox *PrintCheck() const { return m_pPrint; }
    QCheckBox *SaveCheck() const { return m_pSave; }
    QPushButton *OkButton() const { return m_pOk; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    CColumnDesc m_columnDesc;
    CCategoryArray m_aCategories;
    QLineEdit *m_pTitleEdit;
    QLineEdit *m_pGroupEdit;
    QLineEdit *m_pVariableEdit;
    QLineEdit *m_pCaptionEdit;
    QListWidget *m_pList;
    QCheckBox *m_pPrint;
    QCheckBox *m_pSave;
    QPushButton *m_pOk;
    bool m_bInitialised = false;
};
