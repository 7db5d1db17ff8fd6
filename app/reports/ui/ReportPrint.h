#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/Geometry.h"

#include <QPageLayout>

#include <memory>

class CDC;
class CReport;
class QImage;
class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// Where a printed report goes on its page, in device pixels: a page area inside margins of
// 0.75 inch, the chart area the report draws itself into, and the description block below it.
struct CReportPageLayout
{
    CRect page;
    CRect chart;
    // Whether the chart sits at the top (narrative or descriptions), else centred 7 by 5 inches.
    bool chartAtTop = false;
};

// The layout of drawRect for a report with or without a narrative or descriptions.
CReportPageLayout LayoutReportPage(const CRect &drawRect, int dpiX, int dpiY, bool chartAtTop);

// The description block's rectangle: the page area's width from 5 inches below its top, five
// lines plus one per variable line high.
CRect DescriptionBlockRect(const CReportPageLayout &layout, int dpiY, int textHeight, int variableLines);

// Prints the report on one page of pDC inside drawRect: the description block when the report
// asks for it, then the report's own drawing. FALSE when the printing font cannot be made or
// the report does not draw.
BOOL PrintReportPage(CDC *pDC, CReport &report, const CRect &drawRect);

// The orientation the report prints in on a device set to `set`: a crosstab in landscape,
// any other report as the device is set.
QPageLayout::Orientation ReportOrientation(const CReport &report, QPageLayout::Orientation set);

// Draws the report on the device's page as the page is laid out now.
BOOL PrintReportOnDevice(QPagedPaintDevice &device, CReport &report);

// Prints the report on the device (a printer or a PDF writer) in its orientation; the
// device's orientation is put back afterwards.
BOOL PrintReport(QPagedPaintDevice &device, CReport &report);

// The Print Preview of the report on the printer. The printer's page is given the report's
// orientation before the preview lays out its pages, so that it shows the page that prints.
std::unique_ptr<QPrintPreviewDialog> MakeReportPreview(QPrinter &printer, CReport &report, QWidget *parent);

// The same page drawn into image (its size and resolution stand for the page), for a look.
BOOL RenderReportPage(QImage &image, CReport &report);
