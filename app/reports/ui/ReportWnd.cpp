/*
 * Shows one report on a plain child canvas whose paint and mouse events are caught by an event
 * filter, so the canvas needs no class of its own. A paint draws a computed report at once; for an
 * uncomputed one it queues the computation, and the repaint that follows draws the result. When
 * computing or drawing fails, the window hides itself, tells the view and is deleted later. The
 * window does not own its report, so GetReport asks the view whether the pointer is still known
 * before it is used.
 */
#include "app/reports/ui/ReportWnd.h"

#include "app/reports/Report.h"
#include "app/reports/ui/JOVReportView.h"
#include "platform/gdi/DC.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QPainter>

CReportWnd::CReportWnd(CJOVReportView *pView, QWidget *parent)
    : QMdiSubWindow(parent), m_pView(pView), m_pCanvas(new QWidget(this))
{
    // An accepted close deletes the window; closeEvent therefore tells the view before passing the
    // event on.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt fills the canvas from the palette before the paint event arrives, so an empty or
    // computing window shows plain white.
    m_pCanvas->setAutoFillBackground(true);
    QPalette palette = m_pCanvas->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_pCanvas->setPalette(palette);
    m_pCanvas->installEventFilter(this);
    setWidget(m_pCanvas);
    setMinimumSize(kMinimumSize, kMinimumSize);
}

CReport *CReportWnd::GetReport() const
{
    // Without a view the pointer is taken as it is; with one, a report the view does not know
    // reads as null.
    return m_pReport && (!m_pView || m_pView->IsKnownReport(m_pReport)) ? m_pReport : nullptr;
}

void CReportWnd::SetReport(CReport *pReport)
{
    m_pReport = pReport;
    m_pCanvas->update();
}

QSize CReportWnd::ClientSize() const
{
    return m_pCanvas->size();
}

bool CReportWnd::IsBusy() const
{
    const CReport *pReport = GetReport();
    return pReport && pReport->IsComputing();
}

BOOL CReportWnd::PaintReport(QPainter &painter)
{
    // A report the project no longer holds is never drawn, whatever the window was told.
    if (m_pReport && m_pView && !m_pView->IsKnownReport(m_pReport))
        m_pReport = nullptr;
    // Having nothing to draw yet does not count as a failed draw, hence TRUE.
    if (!m_pReport || IsBusy())
        return TRUE;
    if (!m_pReport->IsComputed()) {
        // Computing lets events through: it must not run inside a paint.
        if (!m_bComputeQueued) {
            // Several paints can arrive before the queued call runs; the flag lets just one
            // computation wait at a time.
            m_bComputeQueued = true;
            QMetaObject::invokeMethod(this, &CReportWnd::ComputeNow, Qt::QueuedConnection);
        }
        return TRUE;
    }
    CDC dc(painter);
    const QSize size = ClientSize();
    if (m_pReport->Draw(&dc, CRect(0, 0, size.width(), size.height())))
        return TRUE;
    // Queued, because hiding the window and telling the view must wait until the painter on the
    // canvas is done.
    QMetaObject::invokeMethod(this, &CReportWnd::OnDrawFailed, Qt::QueuedConnection);
    return FALSE;
}

void CReportWnd::ComputeNow()
{
    // Cleared before the early returns, so that a later paint can queue again.
    m_bComputeQueued = false;
    // Between queuing and running, the report may have left the project, begun computing or been
    // computed.
    if (!GetReport() || IsBusy() || m_pReport->IsComputed())
        return;
    if (m_pView && !m_pView->ComputeReport(*m_pReport)) {
        OnDrawFailed();
        return;
    }
    m_pCanvas->update();
}

void CReportWnd::OnDrawFailed()
{
    if (CReport *pReport = GetReport())
        pReport->m_bWindowOpen = FALSE;
    showMinimized();
    hide();
    // No longer one of the view's windows: the last one gone, the list takes the whole pane.
    if (m_pView)
        m_pView->OnReportWindowClosed(this);
    // hide() is not a close, so WA_DeleteOnClose does not act here. Deletion waits for the event
    // loop because ComputeNow may still be running in this object.
    deleteLater();
}

void CReportWnd::CopyToClipboard()
{
    if (CReport *pReport = GetReport())
        pReport->CopyToClipboard(ClientSize());
}

BOOL CReportWnd::SaveAsBitmap(const QString &path)
{
    CReport *pReport = GetReport();
    return pReport ? pReport->SaveAsBitmap(ClientSize(), path) : FALSE;
}

QString CReportWnd::DefaultBitmapName() const
{
    const CReport *pReport = GetReport();
    if (!pReport)
        return {};
    // Each replacement below swaps one character for one, so the name keeps its length: "A/B: C"
    // becomes "A_B_ C".
    QString name = pReport->GetName().left(255);
    // The name proposes a file in the chosen folder, never a path of its own.
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        name.replace(c, QLatin1Char('_'));
    return name;
}

void CReportWnd::closeEvent(QCloseEvent *event)
{
    // A report that is computing keeps its window; an empty window may always go.
    if (IsBusy()) {
        event->ignore();
        return;
    }
    if (m_pView)
        m_pView->OnReportWindowClosed(this);
    if (CReport *pReport = GetReport())
        pReport->m_bWindowOpen = FALSE;
    QMdiSubWindow::closeEvent(event);
}

void CReportWnd::mousePressEvent(QMouseEvent *event)
{
    // Presses on the frame arrive here; those on the canvas are seen by eventFilter first.
    if (m_pReport && !IsBusy() && m_pView)
        m_pView->ActivateReportWindow(this);
    QMdiSubWindow::mousePressEvent(event);
}

void CReportWnd::contextMenuEvent(QContextMenuEvent *event)
{
    if (!GetReport() || !m_pCanvas->geometry().contains(event->pos())) {
        QMdiSubWindow::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    QAction *copy = menu.addAction(QStringLiteral("&Copy To Clipboard"));
    QAction *save = menu.addAction(QStringLiteral("Save As BMP..."));
    // The menu runs its own event loop and returns null when dismissed. The report may have gone
    // meanwhile, so both commands ask GetReport again.
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == copy) {
        CopyToClipboard();
    } else if (chosen == save) {
        const QString path = QFileDialog::getSaveFileName(this, QString(), DefaultBitmapName() + QStringLiteral(".bmp"),
                                                          QStringLiteral("Bitmap (*.bmp);;All files (*.*)"));
        if (!path.isEmpty())
            SaveAsBitmap(path);
    }
    event->accept();
}

bool CReportWnd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pCanvas) {
        if (event->type() == QEvent::Paint) {
            QPainter painter(m_pCanvas);
            PaintReport(painter);
            // True ends the event here, so the canvas's own paint handling does not run.
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && m_pReport && !IsBusy() && m_pView)
            m_pView->ActivateReportWindow(this);
    }
    return QMdiSubWindow::eventFilter(watched, event);
}
