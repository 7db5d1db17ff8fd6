#pragma once

#include "app/textio/ImportColumn.h"

#include <QDialog>

class CImportMatchPrompts;
class QLabel;
class QPushButton;
class QTreeWidget;
class TextParser;

// The review page: every column with its paired variable and whether the column's items
// load into that variable, and the selected column's items each marked, with why and what
// changes it. The marks are the load's own verdicts; the ranges the load widens are said.
// "< &Back" ends it with kBack.
class CDlgImportColumnItems : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kBack = -47;

    CDlgImportColumnItems(TextParser &parser, CImportColumnArray &columns, CImportMatchPrompts &prompts,
                          QWidget *parent = nullptr);

    void OnEditVariable();
    QTreeWidget *PairList() const { return m_pPairs; }
    QTreeWidget *ItemList() const { return m_pItems; }
    // Why the selected column's items are marked; hidden when none is.
    QLabel *Note() const { return m_pNote; }
    // The ranges the load widens to take the file's values; hidden when it widens none.
    QLabel *Widening() const { return m_pWidening; }
    QPushButton *EditButton() const { return m_pEdit; }
    QPushButton *BackButton() const { return m_pBack; }

private:
    void FillPairs();
    void OnPairChosen();

    TextParser &m_parser;
    CImportColumnArray &m_columns;
    CImportMatchPrompts &m_prompts;
    QTreeWidget *m_pPairs;
    QTreeWidget *m_pItems;
    QLabel *m_pNote;
    QLabel *m_pWidening;
    QPushButton *m_pEdit;
    QPushButton *m_pBack;
};
