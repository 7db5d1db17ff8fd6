/*
 * Draws the report's page in a scrolling viewport and turns clicks into a chosen control. Each
 * paint draws the layout and then records in m_drawn where the controls landed; a click is looked
 * up in that record, so it hits what the screen last showed. The document's updated() signal
 * empties both the record and the selection, which hold pointers into the report's controls.
 */
#include "printpreview/ui/JOVPrintPreviewView.h"

#include "printpreview/ui/JOVPrintPreviewDoc.h"

#include "platform/gdi/DC.h"
#include "rctrllib/RCtrl.h"
#include "rctrllib/RCtrlReport.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>

CJOVPrintPreviewView::CJOVPrintPreviewView(CJOVPrintPreviewDoc *doc, QWidget *parent)
    : QAbstractScrollArea(parent), m_pDoc(doc)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(10);
    verticalScrollBar()->setSingleStep(10);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    connect(doc, &CJOVPrintPreviewDoc::updated, this, &CJOVPrintPreviewView::OnUpdate);
    OnUpdate();
}

QSize CJOVPrintPreviewView::PageSize() const
{
    const CRCtrlReport *report = m_pDoc->Report();
    // With no report the page counts as landscape, 1000 by 750.
    return report && !report->m_bLandscape ? QSize(750, 1000) : QSize(1000, 750);
}

QSize CJOVPrintPreviewView::ClientSize() const
{
    // At 96 dots per inch a viewport 960 pixels wide gives 960 * 100 / 96 = 1000, a landscape
    // page's width. The lower bound of 1 keeps the division off zero.
    const int px = std::max(1, viewport()->logicalDpiX());
    const int py = std::max(1, viewport()->logicalDpiY());
    return {viewport()->width() * 100 / px, viewport()->height() * 100 / py};
}

void CJOVPrintPreviewView::SetPages()
{
    // The bar's range leaves out the last page, so its end shows the page's end.
    const QSize page = PageSize();
    const QSize client = ClientSize();
    horizontalScrollBar()->setPageStep(client.width());
    // A page 1000 wide in a client area of 600 scrolls from 0 to 400; in one of 1200 the
    // difference of -200 is raised to 0 and nothing scrolls.
    horizontalScrollBar()->setRange(0, std::max(0, page.width() - client.width()));
    verticalScrollBar()->setPageStep(client.height());
    verticalScrollBar()->setRange(0, std::max(0, page.height() - client.height()));
}

void CJOVPrintPreviewView::OnUpdate()
{
    // A new, opened or reloaded report holds none of the controls drawn before.
    m_drawn.clear();
    Select(nullptr);
    SetPages();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void CJOVPrintPreviewView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // setRange pulls the scroll position into the new range, so it is kept wherever it still fits.
    SetPages();
}

void CJOVPrintPreviewView::paintEvent(QPaintEvent *)
{
    CRCtrlReport *report = m_pDoc->Report();
    if (!report)
        return;
    window()->setWindowTitle(report->m_strName + QStringLiteral(" - JOV Report Viewer"));
    const int h = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    const QSize page = PageSize();
    QPainter painter(viewport());
    {
        // The inner block ends the CDC before the painter is used again for the frame.
        CDC dc(painter);
        // Scrolling moves the page's rectangle: a portrait page at h = 100 and v = 50 is drawn
        // from (-100, -50) to (650, 950).
        report->m_pBaseLayout->Draw(&dc, CRect(-h, -v, page.width() - h, page.height() - v));
    }
    m_drawn = DrawnControls(report->m_pBaseLayout);
    // Only the address is compared, so a chosen control that has since been removed is not
    // touched.
    const auto selected = std::find_if(m_drawn.begin(), m_drawn.end(),
                                       [this](const CDrawnControl &d) { return d.m_pCtrl == m_pSelected; });
    if (m_pSelected && selected != m_drawn.end()) {
        // Framed on the screen only: printing draws the page alone.
        painter.resetTransform();
        painter.setClipping(false);
        QPen pen(palette().color(QPalette::Highlight), 2, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(selected->m_rect.ToQRect().adjusted(1, 1, -1, -1));
    }
}

CRCtrl *CJOVPrintPreviewView::Selected() const
{
    const CRCtrlReport *report = m_pDoc->Report();
    // Looked for in the tree as it is now: the children dialog may have removed it.
    return report && IsDrawn(DrawnControls(report->m_pBaseLayout), m_pSelected) ? m_pSelected : nullptr;
}

void CJOVPrintPreviewView::Select(CRCtrl *control)
{
    if (control == m_pSelected)
        return;
    m_pSelected = control;
    viewport()->update();
    // Sends Selected() and not the argument, so a control that is not in the report is announced
    // as null.
    emit selectionChanged(Selected());
}

CRCtrl *CJOVPrintPreviewView::ControlAt(const QPoint &point) const
{
    // The recorded rectangles are in viewport pixels, like the frame drawn without a transform, so
    // the mouse point goes in unscaled.
    return ::ControlAt(m_drawn, CPoint(point.x(), point.y()));
}

void CJOVPrintPreviewView::Print(QPrinter &printer)
{
    CRCtrlReport *report = m_pDoc->Report();
    if (!report)
        return;
    CDC dc(printer);
    report->Print(&dc);
}

void CJOVPrintPreviewView::mousePressEvent(QMouseEvent *event)
{
    // Either button chooses the control under it, so that Properties opens that one.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        Select(ControlAt(event->position().toPoint()));
    // The control is already chosen when the menu opens, so the menu's commands act on it; off the
    // page the choice was cleared, and Properties then opens the page's layout.
    if (event->button() == Qt::RightButton && m_pContextMenu) {
        m_pContextMenu->popup(event->globalPosition().toPoint());
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}
