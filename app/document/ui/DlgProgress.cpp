#include "app/document/ui/DlgProgress.h"

#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/MainFrame.h"
#include "platform/ui/LabelFont.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

namespace {

const QString kProcessing = QStringLiteral("Processing");
// How long a new progress window waits for the window system to put it on the screen.
constexpr int kShowWaitMs = 500;

CMainFrame *CurrentMainFrame()
{
    CJOVApplication *app = CJOVApplication::CurrentUI();
    return app ? app->GetMainFrame() : nullptr;
}

} // namespace

CDlgProgress::CDlgProgress(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pCaption(new QLabel(kProcessing, this)), m_pBar(new QProgressBar(this)), m_pDetail(new QPlainTextEdit(this)),
      m_pGuard(std::make_unique<CComputationGuard>(CurrentMainFrame()))
{
    setWindowTitle(QStringLiteral("JOV"));
    setModal(false);
    ApplyLabelFont(m_pCaption);
    m_pBar->setTextVisible(false);
    m_pDetail->setReadOnly(true);
    m_pDetail->setFrameStyle(QFrame::NoFrame);
    m_pDetail->setMaximumHeight(m_pDetail->fontMetrics().lineSpacing() * 3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pCaption);
    layout->addWidget(m_pBar);
    layout->addWidget(m_pDetail);
    resize(320, 130);
    SetRange(0, CProgressSteps::kPositionsPerStep);
    show();
    DrawNow();
}

void CDlgProgress::DrawNow()
{
    // A computation lets events through only now and then, a short one never: the window is
    // drawn before it starts, or it stays an empty frame on the screen until the end. No
    // input is taken meanwhile.
    const QDeadlineTimer deadline(kShowWaitMs);
    while (!(windowHandle() && windowHandle()->isExposed()) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(1);
    }
    repaint();
}

CDlgProgress::~CDlgProgress() = default;

BOOL CDlgProgress::SetStepCount(int steps, const QString &title)
{
    const bool valid = m_steps.SetStepCount(steps);
    SetRange(0, m_steps.RangeMax(), title);
    return valid ? TRUE : FALSE;
}

void CDlgProgress::SetRange(int lower, int upper, const QString &title)
{
    m_steps.SetPosition(0);
    m_pBar->setRange(lower, upper);
    m_pBar->setValue(0);
    if (!title.isEmpty())
        setWindowTitle(title);
}

int CDlgProgress::BeginStep(int items, const QString &caption)
{
    m_pCaption->setText(caption.isEmpty() ? kProcessing : caption);
    const int step = m_steps.BeginStep(items);
    m_pBar->setValue(m_steps.Position());
    // The step's caption is shown whole as it begins, though no event may come through before
    // the step ends.
    layout()->activate();
    repaint();
    return step;
}

void CDlgProgress::Advance(const QString &detail, int items)
{
    const QString shown = CProgressSteps::CutDetail(detail);
    if (shown != m_strDetail) {
        m_strDetail = shown;
        m_pDetail->setPlainText(shown);
    }
    const bool pump = m_steps.Advance(items);
    m_pBar->setValue(m_steps.Position());
    if (pump)
        CJOVApplication::PumpWaitingMessages();
}

void CDlgProgress::SetPosition(int position)
{
    m_steps.SetPosition(position);
    m_pBar->setValue(position);
}

QString CDlgProgress::CaptionText() const
{
    return m_pCaption->text();
}
