/*
 * Edits a student ID and a year: the members go into the controls when the dialog is built and
 * again each time it is shown, and come back when OK is pressed. The checks in accept run in a
 * fixed order, namely whole number, year range, typed text and empty ID, and the first one that
 * fails leaves the dialog open. Both members are written before the later checks, so they count as
 * accepted only once the dialog has closed with OK.
 */
#include "app/document/ui/DlgAddStudent.h"

#include "platform/base/Text.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgAddStudent::CDlgAddStudent(QWidget *parent)
    : QDialog(parent), m_pYearLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pStudentIDLabel(new QLabel(QStringLiteral("Student ID"), this)), m_pStudentIDEdit(new QLineEdit(this)),
      m_pYearEdit(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    ApplyLabelFont(m_pYearLabel, m_pStudentIDLabel);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgAddStudent::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgAddStudent::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pStudentIDLabel);
    layout->addWidget(m_pStudentIDEdit);
    layout->addWidget(m_pYearLabel);
    layout->addWidget(m_pYearEdit);
    layout->addWidget(buttons);
    UpdateControls();
}

void CDlgAddStudent::UpdateControls()
{
    m_pStudentIDEdit->setText(m_strStudentID);
    m_pYearEdit->setText(QString::number(m_nYear));
    m_pYearEdit->setEnabled(!m_bYearLocked);
    m_pStudentIDEdit->setFocus();
}

void CDlgAddStudent::showEvent(QShowEvent *event)
{
    // The caller sets the members after construction, so what the constructor put into the
    // controls is out of date by now.
    UpdateControls();
    QDialog::showEvent(event);
}

void CDlgAddStudent::accept()
{
    bool whole = false;
    // Empty text, "19.5" and numbers too large for an int all leave whole false; " 2024 " passes
    // because the blanks are trimmed first.
    const int year = m_pYearEdit->text().trimmed().toInt(&whole);
    if (!whole) {
        CMessageBox::Show(QStringLiteral("Please enter an integer."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Exclamation, this);
        m_pYearEdit->setFocus();
        return;
    }
    m_nYear = year;
    m_strStudentID = m_pStudentIDEdit->text();
    // 1970 and 2099 pass, 1969 and 2100 do not.
    if (m_nYear < 1970 || m_nYear >= 2100) {
        CMessageBox::Show(QStringLiteral("Please enter a year\nbetween 1970 and 2099."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Stop, this);
        return;
    }
    if (!CheckTypedTexts({{m_strStudentID, QStringLiteral("Student ID"), kMaxStudentIDLength}}, this)) {
        m_pStudentIDEdit->setFocus();
        return;
    }
    // Blanks count: an ID of one blank is accepted.
    if (m_strStudentID.isEmpty()) {
        CMessageBox::Show(QStringLiteral("Please enter a Student ID."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Stop, this);
        return;
    }
    QDialog::accept();
}
