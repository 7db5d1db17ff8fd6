/*
 * Draws through CDC on a PDF writer, a printer and an image. The first two tests check that the
 * context reports itself as printing and takes its resolution from the device. The last checks
 * only that its picture can be saved; the drawing itself is judged by eye.
 */
#include "Canvas.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Device, PdfIsPrintedAtTheWritersResolution)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    {
        // The inner scope destroys dc before writer, and both before the file size is read,
        // because the PDF is complete only when painting has ended.
        QPdfWriter writer(path);
        writer.setResolution(300);
        CDC dc(writer);
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
        EXPECT_GT(dc.GetDeviceCaps(VERTRES), 10 * 300);
        EXPECT_GT(dc.GetDeviceCaps(HORZSIZE), 150);
        dc.SelectStockObject(BLACK_BRUSH);
        dc.Rectangle(100, 100, 400, 400);
    }
    EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST(Device, PrinterDrawsAtItsResolution)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    CDC dc(printer);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), printer.resolution());
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), printer.height());
}

// One picture with most of the layer in it, saved next to the test program to be looked at:
// a gauge (half discs, a red sector, a needle), labels at their reference points, a rounded
// clipped panel in an anisotropic mapping and a slanted caption.
TEST(Composite, DrawsAPictureToLookAt)
{
    REQUIRE_FONTS();
    Canvas canvas(400, 300, 96);
    CDC &dc = canvas.dc();

    CRect face(40, 40, 240, 240);
    CPoint centre = face.CenterPoint();
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    // A pie runs counterclockwise from the first point to the second, so going from the right edge
    // to the left fills the upper half.
    dc.Pie(CRect(30, 30, 250, 250), CPoint(249, 140), CPoint(30, 140));
    dc.SelectStockObject(WHITE_BRUSH);
    dc.Pie(face, CPoint(face.right - 1, centre.y), CPoint(face.left, centre.y));
    CBrush red(kRed);
    dc.SelectObject(&red);
    // The start point lies 45 degrees above the right-hand side, so the red covers the 135 degrees
    // from there to the left edge.
    dc.Pie(face, CPoint(centre.x + 70, centre.y - 70), CPoint(face.left, centre.y));
    dc.SelectStockObject(WHITE_BRUSH);
    // This half disc has a radius of 90 against the face's 100, which leaves a coloured band 10
    // pixels wide.
    dc.Pie(CRect(50, 50, 230, 230), CPoint(229, 140), CPoint(50, 140));
    dc.SelectStockObject(BLACK_BRUSH);
    const CPoint needle[] = {
        centre, {centre.x - 10, centre.y - 20}, {centre.x + 50, centre.y - 70}, {centre.x + 15, centre.y - 5}};
    dc.Polygon(needle, 4);

    CFont label;
    label.CreateFont(18, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, PROOF_QUALITY, 0, QStringLiteral("Verdana"));
    CFont *oldFont = dc.SelectObject(&label);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(50, 145, QStringLiteral("0"));
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.TextOut(230, 145, QStringLiteral("100"));
    dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
    dc.SetTextColor(kBlue);
    dc.TextOut(centre.x, 30, QStringLiteral("Gauge title"));

    // A panel in a control's mapping: logical (0..100) onto a device rectangle.
    const int saved = dc.SaveDC();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(-2, -2);
    dc.SetViewportOrg(260, 40);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(120, 200);
    CRect panel(-2, -2, 98, 98);
    // A clip region is in device units, so the panel is converted first: x = 98 gives (98 + 2) *
    // 120 / 100 + 260 = 380, and y = 98 gives (98 + 2) * 200 / 100 + 40 = 240.
    dc.LPtoDP(&panel);
    CRgn rounded;
    rounded.CreateRoundRectRgn(panel.left, panel.top, panel.right, panel.bottom, 30, 30);
    dc.SelectClipRgn(&rounded);
    dc.FillSolidRect(CRect(-2, -2, 98, 98), RGB(193, 224, 255));
    CPen border(PS_SOLID, 1, kBlack);
    dc.SelectObject(&border);
    dc.SelectStockObject(HOLLOW_BRUSH);
    dc.RoundRect(CRect(-2, -2, 98, 98), CPoint(25, 15));
    CFont slanted;
    // Angles are in tenths of a degree: 350 tilts the text upwards by 35 degrees.
    slanted.CreateFont(10, 0, 350, 350, 0, 1, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    dc.SelectObject(&slanted);
    dc.SetTextColor(kBlack);
    dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    dc.TextOut(5, 80, QStringLiteral("Slanted label"));
    // Brings back the pixel mapping and lifts the clip; the band below lies outside the panel and
    // would otherwise not show.
    dc.RestoreDC(saved);

    CRect band(20, 255, 380, 290);
    dc.SelectObject(oldFont);
    CFont small;
    // The size is in tenths of a point, so 100 is 10 points, scaled by the resolution of dc.
    small.CreatePointFont(100, QStringLiteral("Verdana"), &dc);
    dc.SelectObject(&small);
    dc.SetTextColor(kBlack);
    dc.DrawText(QStringLiteral("Please wait - generating pie chart ..."), &band,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    CBrush frame(kBlack);
    dc.FrameRect(band, &frame);

    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/gdi-composite.png");
    // Calling image() ends the drawing and destroys the context, so dc must not be used after
    // this.
    ASSERT_TRUE(canvas.image().save(path));
}

} // namespace
