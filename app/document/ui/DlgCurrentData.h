#pragma once

#include <QDialog>
#include <QStringList>

class QTreeWidget;

// Shows the lines the caller gives ("label<Tab>value"), label and value in two columns in the
// caller's order, for the user to confirm. Blank lines are left out.
class CDlgCurrentData : public QDialog
{
    Q_OBJECT
public:
    CDlgCurrentData(const QStringList &lines, QWidget *parent = nullptr);

    QTreeWidget *Lines() const { return m_pList; }

private:
    QTreeWidget *m_pList;
};
