#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

// Save As: the new name of the open project. OK keeps the dialog open while the name is not
// a plain folder name or something already exists under it in the base directory.
class CDlgSaveProjectAs : public QDialog
{
    Q_OBJECT
public:
    CDlgSaveProjectAs(const QString &baseDirectory, const QString &currentName, QWidget *parent = nullptr);

    QString m_strNewName;
    QString m_strCurrentName;

    QLineEdit *NameEdit() const { return m_pEdit; }
    QLabel *CurrentNameLabel() const { return m_pCurrent; }

    void accept() override;

private:
    QString m_strBaseDirectory;
    QLabel *m_pCurrent;
    QLineEdit *m_pEdit;
};
