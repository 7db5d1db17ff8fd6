#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

// "Name and ID": a student's ID and three name parts, exchanged with four edits.
class CPropPageName : public QWidget
{
    Q_OBJECT
public:
    explicit CPropPageName(QWidget *parent = nullptr);

    // Members into the edits, or (save) the edits into the members.
    void DoDataExchange(bool save);

    QString m_strStudentID;
    QString m_strFirstName;
    QString m_strMiddleName;
    QString m_strLastName;

private:
    QLineEdit *m_pEdits[4];
};
