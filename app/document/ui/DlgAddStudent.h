#pragma once

#include "app/database/ColumnSchema.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

// The Student ID and year of a new student. OK stays open on a year outside 1970-2099, an
// empty ID or one longer than the database field holds; whether the ID exists already is the
// command's question.
class CDlgAddStudent : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgAddStudent(QWidget *parent = nullptr);

    // The size of the student tables' "Student ID" field.
    static constexpr int kMaxStudentIDLength = kTextFieldSize;

    // Set before showing.
    int m_bYearLocked = 0;
    int m_nYear = 0;
    QString m_strStudentID;

    QLineEdit *StudentIDEdit() const { return m_pStudentIDEdit; }
    QLineEdit *YearEdit() const { return m_pYearEdit; }

    // The members into the controls, the year lock and the focus; done again when shown.
    void UpdateControls();

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_pYearLabel;
    QLabel *m_pStudentIDLabel;
    QLineEdit *m_pStudentIDEdit;
    QLineEdit *m_pYearEdit;
};
