#include "app/document/ui/DlgDeleteProgress.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

CDlgDeleteProgress::CDlgDeleteProgress(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_pProgress(new QProgressBar(this)),
      m_pStatus(new QLabel(this))
{
    setModal(false);
    setWindowTitle(QStringLiteral("JOV"));
    m_pStatus->setWordWrap(true);
    m_pStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Without a caption bar the window needs an edge of its own to stand apart.
    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *layout = new QVBoxLayout(frame);
    layout->addStretch(1);
    layout->addWidget(m_pProgress);
    layout->addWidget(m_pStatus, 2);
    resize(280, 150);
    show();
}

CDlgDeleteProgress::~CDlgDeleteProgress() = default;

void CDlgDeleteProgress::SetStatusText(const QString &text)
{
    m_strStatus = text;
    m_pStatus->setText(text);
    // The owner works on the one thread; the new line must be painted before it goes on.
    m_pStatus->repaint();
}
