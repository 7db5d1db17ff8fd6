#pragma once

#include "app/groups/FilterList.h"
#include "platform/base/Types.h"

#include <QDialog>

#include <vector>

class CJOVDoc;
class QLineEdit;
class QListWidget;
class QPushButton;

// The set-up of the older crosstab: title, year, and the row and column groups. The groups
// are picked into the dialog's own copies of the crosstab's lists; they reach the crosstab
// only through EditRealCrossTab after OK.
class CDlgRealCrossTab : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgRealCrossTab(QWidget *parent = nullptr);
    ~CDlgRealCrossTab() override;

    void OnInitDialog();
    void OnAdd(bool rows);
    void OnDelete(bool rows);
    void accept() override;

    // In: set before the dialog runs; out: read back after OK.
    CJOVDoc *m_pDoc = nullptr;
    QString m_strTitle;
    int m_nYear = 0;
    BOOL m_bSingleYear = FALSE;
    CFilterList m_rowGroups;
    std::vector<int> m_aRowIndexes;
    CFilterList m_columnGroups;
    std::vector<int> m_aColumnIndexes;

    QLineEdit *TitleEdit() const { return m_pTitle; }
    QLineEdit *YearEdit() const { return m_pYear; }
    QListWidget *RowList() const { return m_pRows; }
    QListWidget *ColumnList() const { return m_pColumns; }
    QPushButton *DeleteRowButton() const { return m_pDeleteRow; }
    QPushButton *OkButton() const { return m_pOk; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_pTitle;
    QLineEdit *m_pYear;
    QListWidget *m_pRows;
    QPushButton *m_pAddRow;
    QPushButton *m_pDeleteRow;
    QListWidget *m_pColumns;
    QPushButton *m_pAddColumn;
    QPushButton *m_pDeleteColumn;
    QPushButton *m_pOk;
    bool m_bInitialised = false;
};
