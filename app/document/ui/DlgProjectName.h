#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// The name of a new project. OK keeps the dialog open while the name is not a plain folder
// name; the caller trims the name and refuses an empty or existing one.
class CDlgProjectName : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgProjectName(QWidget *parent = nullptr);

    QString m_strProjectName;

    QLineEdit *NameEdit() const { return m_pEdit; }

    void accept() override;

private:
    QLineEdit *m_pEdit;
};
