/*
 * Keeps m_nValue, an edit and a slider in step while either control changes. Moving the slider
 * updates the value and the text directly; typed text is followed live only within a narrower
 * range and gets the full check when the edit loses focus or OK is pressed. The controls are
 * filled on the first show, so the caller must have set m_nValue by then.
 */
#include "app/document/ui/DlgMinimumSampleSize.h"

#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

CDlgMinimumSampleSize::CDlgMinimumSampleSize(QWidget *parent)
    : QDialog(parent), m_pLabel(new QLabel(QStringLiteral("Minimum Sample Size"), this)), m_pEdit(new QLineEdit(this)),
      m_pSlider(new QSlider(Qt::Horizontal, this))
{
    setWindowTitle(QStringLiteral("JOV"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgMinimumSampleSize::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgMinimumSampleSize::reject);
    connect(m_pSlider, &QSlider::valueChanged, this, &CDlgMinimumSampleSize::OnSliderMoved);
    // The textEdited signal is sent for the user's edits but not for setText, so OnSliderMoved
    // does not come back through OnEditChanged.
    connect(m_pEdit, &QLineEdit::textEdited, this, &CDlgMinimumSampleSize::OnEditChanged);
    m_pEdit->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pLabel);
    layout->addWidget(m_pEdit);
    layout->addWidget(m_pSlider);
    layout->addWidget(buttons);
}

void CDlgMinimumSampleSize::showEvent(QShowEvent *event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgMinimumSampleSize::OnInitDialog()
{
    m_bInitialised = true;
    ApplyLabelFont(m_pLabel);
    // A fresh slider stands at 0, and setRange(1, 15) moves it to 1; unblocked, that would reach
    // OnSliderMoved and overwrite the caller's m_nValue.
    const QSignalBlocker blocker(m_pSlider);
    m_pSlider->setRange(kMinimum, kMaximum);
    m_pSlider->setValue(m_nValue);
    m_pEdit->setText(QString::number(m_nValue));
}

void CDlgMinimumSampleSize::OnSliderMoved(int position)
{
    m_nValue = position;
    m_pEdit->setText(QString::number(position));
}

void CDlgMinimumSampleSize::OnEditChanged(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Typing 12 passes through "1", which is below 5 and ignored, so the slider does not jump to 1
    // on the way.
    if (!ok || value < kLiveMinimum || value > kMaximum)
        return;
    m_nValue = value;
    // Unblocked, OnSliderMoved would rewrite the text while the user is typing.
    const QSignalBlocker blocker(m_pSlider);
    m_pSlider->setValue(value);
}

bool CDlgMinimumSampleSize::ReadEdit()
{
    bool ok = false;
    const int value = m_pEdit->text().trimmed().toInt(&ok);
    QString problem;
    if (!ok)
        problem = QStringLiteral("Please enter an integer.");
    else if (value < kMinimum || value > kMaximum)
        problem = QStringLiteral("Please enter an integer between %1 and %2.").arg(kMinimum).arg(kMaximum);
    if (!problem.isEmpty()) {
        // The message box can take the focus from the edit; the flag keeps that FocusOut from
        // starting a second check and message.
        m_bChecking = true;
        CMessageBox::Show(problem, CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        m_pEdit->setFocus();
        m_pEdit->selectAll();
        m_bChecking = false;
        return false;
    }
    m_nValue = value;
    return true;
}

bool CDlgMinimumSampleSize::OnEditKillFocus()
{
    if (!ReadEdit())
        return false;
    const QSignalBlocker blocker(m_pSlider);
    m_pSlider->setValue(m_nValue);
    return true;
}

bool CDlgMinimumSampleSize::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pEdit && event->type() == QEvent::FocusOut && !m_bChecking)
        OnEditKillFocus();
    return QDialog::eventFilter(watched, event);
}

void CDlgMinimumSampleSize::accept()
{
    // Enter can trigger OK while the edit still has the focus, so the text is checked here too.
    if (!ReadEdit())
        return;
    QDialog::accept();
}
