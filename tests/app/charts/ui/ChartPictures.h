#pragma once

#include "../../reports/ui/ReportViewFixture.h"

#include "app/reports/Report.h"
#include "app/reports/ui/ReportPrint.h"

#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QString>

#include <gtest/gtest.h>

// The report view fixture that saves pictures of a chart to look at: the screen at 96 and 600
// dots per inch (the fine one in the screen's size), the printed page at 600 dots per inch,
// and a PDF file in the build folder.
class ChartPicturesTest : public ReportViewTest
{
protected:
    static void SaveChartPictures(CReport &report, const QString &name)
    {
        for (const int dpi : {96, 600}) {
            const int scale = dpi / 96;
            const QImage image = Render(report, 1000 * scale, 600 * scale, dpi);
            SavePicture(image.scaled(1000, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                        QStringLiteral("%1_%2dpi.png").arg(name).arg(dpi));
            EXPECT_TRUE(HasInk(image, CRect(0, 0, 1000 * scale, 600 * scale)));
        }
        QImage page(850 * 6, 1100 * 6, QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setDotsPerMeterX(qRound(600 / 0.0254));
        page.setDotsPerMeterY(qRound(600 / 0.0254));
        ASSERT_TRUE(RenderReportPage(page, report));
        SavePicture(page.scaled(850, 1100, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                    QStringLiteral("%1_page.png").arg(name));
        const QString path = QStringLiteral(JOV_BIN_DIR "/../../%1.pdf").arg(name);
        {
            QPdfWriter writer(path);
            writer.setResolution(600);
            EXPECT_TRUE(PrintReport(writer, report));
        }
        EXPECT_GT(QFile(path).size(), 1000);
    }
};
