#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// Shows the lines the caller gives, sorted, for the user to confirm.
class CDlgCurrentData : public QDialog
{
    Q_OBJECT
public:
    CDlgCurrentData(const QStringList &lines, QWidget *parent = nullptr);

    QListWidget *Lines() const { return m_pList; }

private:
    QListWidget *m_pList;
};
