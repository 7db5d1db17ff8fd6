#pragma once

#include "app/document/CommandPrompts.h"

#include <QDialog>

class CJOVDoc;
class QComboBox;
class QRadioButton;

// Sort Records: up to three variables of the student grid, each ascending or descending.
// The lists hold the grid's variables in grid order; the second list opens after a choice in
// the first, the third after one in the second.
class CDlgSortRecords : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSortRecords(QWidget *parent = nullptr);
    ~CDlgSortRecords() override;

    void OnInitDialog();
    // The choice as grid columns; a key after an unchosen one is dropped.
    CSortKeys GetKeys() const;

    QComboBox *List(int key) const { return m_pLists[key]; }
    QRadioButton *Ascending(int key) const { return m_pAscending[key]; }
    QRadioButton *Descending(int key) const { return m_pDescending[key]; }

    CJOVDoc *m_pDoc = nullptr; // not owned
    int m_nVariable1 = -1, m_nVariable2 = -1, m_nVariable3 = -1;
    int m_nOrder1 = -1, m_nOrder2 = -1, m_nOrder3 = -1;

public slots:
    void accept() override;

private:
    QComboBox *m_pLists[3];
    QRadioButton *m_pAscending[3];
    QRadioButton *m_pDescending[3];
};
