#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// What the New Folder and Rename dialogs share: a banner, the label "Name" and an edit of at
// most 255 characters that starts empty. OK refuses an empty name and stays open.
class CDlgFolderName : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 255;

    QLineEdit *NameEdit() const { return m_pEdit; }
    QString m_strName;

    void accept() override;

protected:
    CDlgFolderName(const QString &caption, QWidget *parent);
    // The change itself; FALSE keeps the dialog open (after the kind's own message).
    virtual bool Apply(const QString &name) = 0;

private:
    QLabel *m_pLabel;
    QLineEdit *m_pEdit;
};

// The common banner of the folder dialogs.
QWidget *MakeFolderDialogBanner(QWidget *parent);
