/*
 * Puts one report on one page, be it a printer's, a PDF's, a preview's or an image's. Each route
 * ends in PrintReportPage, which reads the device's resolution, gets the rectangles from
 * LayoutReportPage, draws the description block if wanted and then lets the report draw itself.
 * Orientation must be settled before PrintReportOnDevice reads the device's width and height:
 * PrintReport sets it for one print, MakeReportPreview leaves it set, and an image is used at the
 * size it has.
 */
#include "app/reports/ui/ReportPrint.h"

#include "app/base/JOVApp.h"
#include "app/reports/Report.h"
#include "app/reports/ReportInfoBlock.h"
#include "platform/gdi/DC.h"

#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

const QString kSource = QStringLiteral("JOVReportView");

// The type name must match exactly; any other spelling leaves the report in the device's own
// orientation.
bool IsCrosstab(const CReport &report)
{
    return report.GetTypeName() == QStringLiteral("Crosstab");
}

} // namespace

CReportPageLayout LayoutReportPage(const CRect &drawRect, int dpiX, int dpiY, bool chartAtTop)
{
    CReportPageLayout layout;
    layout.chartAtTop = chartAtTop;
    layout.page = drawRect;
    // Multiplying before dividing keeps the integer margin: at 600 dpi it is 600 * 75 / 100 = 450
    // pixels, whereas 75 / 100 alone would be 0.
    layout.page.DeflateRect(dpiX * 75 / 100, dpiY * 75 / 100, dpiX * 75 / 100, dpiY * 75 / 100);
    if (chartAtTop) {
        layout.chart = CRect(layout.page.left, layout.page.top, layout.page.right, layout.page.top + 5 * dpiY);
        // Only a page area wider than 7 inches is narrowed, equally on both sides. A page 11
        // inches wide at 600 dpi has its area from 450 to 6150, so excess is 750 and the chart
        // runs from 1200 to 5400.
        if (layout.chart.Width() > 7 * dpiX) {
            const int excess = (layout.chart.Width() - 7 * dpiX) / 2;
            layout.chart.left += excess;
            layout.chart.right = layout.chart.left + 7 * dpiX;
        }
    } else {
        const CPoint centre = layout.page.CenterPoint();
        const int left = centre.x - dpiX * 35 / 10;
        const int top = centre.y - dpiY * 25 / 10;
        layout.chart = CRect(left, top, left + 7 * dpiX, top + 5 * dpiY);
    }
    return layout;
}

CRect DescriptionBlockRect(const CReportPageLayout &layout, int dpiY, int textHeight, int variableLines)
{
    const int top = layout.page.top + 5 * dpiY;
    return CRect(layout.page.left, top, layout.page.right, top + 5 * textHeight + textHeight * variableLines);
}

BOOL PrintReportPage(CDC *pDC, CReport &report, const CRect &drawRect)
{
    if (!pDC)
        return FALSE;
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    const bool atTop = !report.m_strNarrative.isEmpty() || report.m_bPrintDescriptions;
    const CReportPageLayout layout = LayoutReportPage(drawRect, dpiX, dpiY, atTop);
    if (atTop) {
        CFont font;
        if (!font.CreateFont(dpiY / 6, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"))) {
            CJOVApp::LogError(QStringLiteral("Cannot create font"), kSource, __LINE__);
            return FALSE;
        }
        CFont *pOldFont = pDC->SelectObject(&font);
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        TEXTMETRIC metrics;
        // Measured while the new font is selected, since tmHeight decides how high the description
        // block is.
        pDC->GetTextMetrics(&metrics);
        if (report.m_bPrintDescriptions) {
            CReportInfoBlock block;
            block.Fill(report.m_headerInfo);
            block.SetFontHeight(dpiY / 6);
            block.SetRect(DescriptionBlockRect(layout, dpiY, metrics.tmHeight,
                                               static_cast<int>(report.m_headerInfo.m_aVariables.size())));
            block.Draw(pDC);
        }
        pDC->SetBkMode(oldMode);
        // The old font goes back here because font is destroyed at the end of this block and must
        // not still be selected then.
        if (pOldFont)
            pDC->SelectObject(pOldFont);
    }
    return report.Draw(pDC, layout.chart);
}

QPageLayout::Orientation ReportOrientation(const CReport &report, QPageLayout::Orientation set)
{
    return IsCrosstab(report) ? QPageLayout::Landscape : set;
}

BOOL PrintReportOnDevice(QPagedPaintDevice &device, CReport &report)
{
    CDC dc(device);
    return PrintReportPage(&dc, report, CRect(0, 0, device.width(), device.height()));
}

BOOL PrintReport(QPagedPaintDevice &device, CReport &report)
{
    const QPageLayout::Orientation saved = device.pageLayout().orientation();
    device.setPageOrientation(ReportOrientation(report, saved));
    const BOOL printed = PrintReportOnDevice(device, report);
    // Reached after a failed drawing too, so the device gets its orientation back either way.
    device.setPageOrientation(saved);
    return printed;
}

std::unique_ptr<QPrintPreviewDialog> MakeReportPreview(QPrinter &printer, CReport &report, QWidget *parent)
{
    // The preview takes its page from the printer when it lays its pages out, before and
    // after each drawing: the orientation must be set already, and stay.
    printer.setPageOrientation(ReportOrientation(report, printer.pageLayout().orientation()));
    auto dialog = std::make_unique<QPrintPreviewDialog>(&printer, parent);
    // The lambda runs whenever the preview asks for its pages, so the report and the printer must
    // outlive the dialog.
    CReport *pReport = &report;
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
                     [pReport](QPrinter *pPrinter) { PrintReportOnDevice(*pPrinter, *pReport); });
    return dialog;
}

BOOL RenderReportPage(QImage &image, CReport &report)
{
    if (image.isNull())
        return FALSE;
    CDC dc(image);
    return PrintReportPage(&dc, report, CRect(0, 0, image.width(), image.height()));
}
