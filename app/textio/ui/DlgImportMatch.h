#pragma once

#include "app/textio/ImportMatch.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class TextParser;

// The column-matching page: file columns on the left, the project's variables in the middle,
// the pairs on the right; Select, Automatch, Deselect and Ignore Rest pair them, the edit
// button opens the variable definition dialog, and Next checks Student ID and the year. The
// rules live in CImportMatch; the page shows its state.
class CDlgImportMatch : public QDialog
{
    Q_OBJECT
public:
    CDlgImportMatch(TextParser &parser, CImportMatchState &state, CImportMatchPrompts &prompts,
                    QWidget *parent = nullptr);
    ~CDlgImportMatch() override;

    void OnSelect();
    void OnAutomatch();
    void OnDeselect();
    void OnIgnoreRest();
    void OnEditVariable();
    void accept() override;

    QListWidget *ColumnList() const { return m_pColumns; }
    QListWidget *VariableList() const { return m_pVariables; }
    QTreeWidget *PairList() const { return m_pPairs; }
    QListWidget *ItemList() const { return m_pItems; }
    QListWidget *LegendList() const { return m_pLegend; }
    QLineEdit *YearEdit() const { return m_pYear; }
    QPushButton *AutomatchButton() const { return m_pAutomatch; }
    QPushButton *SelectButton() const { return m_pSelect; }
    QPushButton *DeselectButton() const { return m_pDeselect; }
    QPushButton *IgnoreRestButton() const { return m_pIgnoreRest; }
    QPushButton *EditButton() const { return m_pEdit; }
    QPushButton *NextButton() const { return m_pNext; }
    // Selects the row of the list showing that file column, that variable ("Ignore Item": -1).
    void SelectColumn(int fileColumn);
    void SelectVariable(int variable);
    CImportMatch &Match() { return m_match; }

private:
    void Refill();
    void OnColumnChosen();
    void OnVariableChosen();
    void OnPairChosen();
    void UpdateButtons();
    int ChosenColumn() const;
    // The selected pair's row, -1 for none.
    int ChosenPair() const;
    // The chosen candidate's column number; -1 for "Ignore Item"; -2 for none.
    int ChosenVariable() const;

    TextParser &m_parser;
    CImportMatch m_match;
    QListWidget *m_pColumns;
    QListWidget *m_pVariables;
    QTreeWidget *m_pPairs;
    QListWidget *m_pLegend;
    QListWidget *m_pItems;
    QLineEdit *m_pYear;
    QPushButton *m_pAutomatch;
    QPushButton *m_pSelect;
    QPushButton *m_pDeselect;
    QPushButton *m_pIgnoreRest;
    QPushButton *m_pEdit;
    QPushButton *m_pNext;
};
