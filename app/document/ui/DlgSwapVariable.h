#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QLabel;

// Chooses the variable that takes a grid column's place: every student variable, used or
// not, in column order. The result is the chosen entry's column, -1 for none.
class CDlgSwapVariable : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSwapVariable(QWidget *parent = nullptr);

    // (column, shown name) in list order.
    void SetChoices(const QList<QPair<int, QString>> &choices);
    int GetChosenColumn() const;
    QComboBox *List() const { return m_pList; }

protected:
    QLabel *m_pLabel;
    QComboBox *m_pList;
    QList<QPair<int, QString>> m_choices;
};
