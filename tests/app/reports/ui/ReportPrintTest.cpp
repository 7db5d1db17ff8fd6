/*
 * Checks how reports reach paper, from the page geometry up to the Print and Print Preview
 * commands. The lower tests call the layout, PrintReport and RenderReportPage directly with fixed
 * pixel sizes, so the expected rectangles can be worked out by hand. The upper ones drive the
 * view: a report is added, selected by name and opened in a window first, because printing takes
 * the report of the active window. A chooser callback replaces the printer dialog and sends the
 * output to a PDF, and answers queued in m_answers act inside the preview dialog while it is open.
 */
#include "ReportViewFixture.h"

#include "PrintedPages.h"

#include "app/reports/ui/ReportPrint.h"
#include "app/tables/SurrealCrosstab.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

namespace {

TEST(ReportPageLayoutTest, ChartAtTopOrCentred)
{
    // A letter page at 100 dpi: 850 by 1100.
    const CRect page(0, 0, 850, 1100);
    // The margin is 75 pixels, three quarters of an inch at 100 dpi, and the chart is 7 by 5
    // inches. Here 850 - 2 * 75 leaves exactly 700, so the chart fills the width and ends at 75 +
    // 500 = 575.
    const CReportPageLayout top = LayoutReportPage(page, 100, 100, true);
    EXPECT_EQ(top.page, CRect(75, 75, 775, 1025));
    EXPECT_EQ(top.chart, CRect(75, 75, 775, 575)); // 7 inches wide already
    // Sideways, 950 pixels lie between the margins; the spare 250 is split, so the chart starts at
    // 75 + 125 = 200.
    const CReportPageLayout wide = LayoutReportPage(CRect(0, 0, 1100, 850), 100, 100, true);
    EXPECT_EQ(wide.chart, CRect(200, 75, 900, 575)); // cut to 7 inches, centred
    const CReportPageLayout centred = LayoutReportPage(page, 100, 100, false);
    // 950 pixels of height less the chart's 500 leave 450; half of that below the margin gives 75
    // + 225 = 300.
    EXPECT_EQ(centred.chart, CRect(75, 300, 775, 800));
    // The block hangs from the chart's bottom edge, 575, and keeps its left and right edges.
    EXPECT_EQ(DescriptionBlockRect(top, 100, 20, 2), CRect(75, 575, 775, 715));
}

// Draws and remembers the orientation of the page it was printed on.
class CCrosstabStandIn : public CReport
{
public:
    QString GetTypeName() const override { return m_strType; }
    BOOL Draw(CDC *pDC, CRect rect) override
    {
        // The page size has to be read during Draw: PrintReport has put the orientation back by
        // the time it returns.
        m_nWidth = pDC->GetDeviceCaps(HORZRES);
        m_nHeight = pDC->GetDeviceCaps(VERTRES);
        pDC->Rectangle(rect);
        return TRUE;
    }
    QString m_strType = QStringLiteral("Crosstab");
    int m_nWidth = 0;
    int m_nHeight = 0;
};

// The two rounds differ only in the type name the report gives, so that name alone decides whether
// the page is turned.
TEST(ReportPrintOrientationTest, CrosstabPrintsInLandscapeAndPutsTheOrientationBack)
{
    QTemporaryDir dir;
    for (const char *type : {"Crosstab", "Table"}) {
        QPdfWriter writer(dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(type))));
        writer.setPageOrientation(QPageLayout::Portrait);
        CCrosstabStandIn report;
        report.m_strType = QString::fromLatin1(type);
        EXPECT_TRUE(PrintReport(writer, report));
        EXPECT_EQ(report.m_nWidth > report.m_nHeight, QString::fromLatin1(type) == QStringLiteral("Crosstab")) << type;
        EXPECT_EQ(writer.pageLayout().orientation(), QPageLayout::Portrait) << type;
    }
}

class ReportPrintPageTest : public ReportViewTest
{};

// The printed page of a bar chart with its descriptions, drawn into an image to look at.
TEST_F(ReportPrintPageTest, BarChartPageWithDescriptionBlock)
{
    CBarChart *pChart = AddBarChart(QStringLiteral("Printed"));
    // This flag moves the chart to the top of the page to make room for the block below it;
    // cleared, the chart is centred.
    pChart->m_bPrintDescriptions = TRUE;
    pChart->BuildTextVersion();
    pChart->FillHeaderInfo();
    QImage page(850, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    // An image stores its resolution per metre. 100 dpi is 100 / 0.0254, rounded to 3937, which
    // makes the 850 by 1100 pixels a letter page.
    page.setDotsPerMeterX(qRound(100 / 0.0254));
    page.setDotsPerMeterY(qRound(100 / 0.0254));
    ASSERT_TRUE(RenderReportPage(page, *pChart));
    SavePicture(page, QStringLiteral("report_page_bar.png"));
    // The margins stay white; the chart area and the block below it have ink.
    EXPECT_FALSE(HasInk(page, CRect(0, 0, 850, 70)));
    EXPECT_TRUE(HasInk(page, CRect(75, 75, 775, 575)));
    EXPECT_TRUE(HasInk(page, CRect(75, 580, 775, 760)));
    EXPECT_FALSE(HasInk(page, CRect(0, 1030, 850, 1100)));

    // Without descriptions the chart is centred and nothing is below it.
    pChart->m_bPrintDescriptions = FALSE;
    // The same image is used again, so the first drawing must be wiped or its ink would count in
    // the checks below.
    page.fill(Qt::white);
    ASSERT_TRUE(RenderReportPage(page, *pChart));
    EXPECT_FALSE(HasInk(page, CRect(0, 75, 850, 295)));
    EXPECT_TRUE(HasInk(page, CRect(75, 300, 775, 800)));
}

// The chart is in the collection but no window shows it, so there is no current report: the call
// returns false after one message box.
TEST_F(ReportPrintPageTest, PrintingWithoutAWindowIsRefused)
{
    AddBarChart(QStringLiteral("Closed"));
    QPdfWriter writer(m_dir.filePath(QStringLiteral("none.pdf")));
    EXPECT_FALSE(m_pView->PrintCurrentReport(writer));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, QStringLiteral("Please open a report to print."));
    EXPECT_EQ(m_boxes[0].caption, QStringLiteral("Cannot Print"));
}

TEST_F(ReportPrintPageTest, PrintCommandPrintsThroughTheChosenPrinter)
{
    AddBarChart(QStringLiteral("Chosen"));
    Choose(QStringLiteral("Chosen"));
    Command(FrameCommands::ShowChart);
    const QString pdf = m_dir.filePath(QStringLiteral("chosen.pdf"));
    // Returning true stands for pressing Print in the dialog. The path is captured by value
    // because the view keeps the callback.
    m_pView->SetPrinterChooser([pdf](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    Command(FrameCommands::Print);
    EXPECT_GT(QFile(pdf).size(), 1000);
}

// The pages the preview shows, printed from the preview itself, against the page the Print
// command prints: both rasterised, they must be the same picture.
TEST_F(ReportPrintPageTest, PrintPreviewShowsThePageThatPrints)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    AddBarChart(QStringLiteral("Previewed"));
    Choose(QStringLiteral("Previewed"));
    Command(FrameCommands::ShowChart);

    const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
    m_pView->SetPrinterChooser([printed](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
    Command(FrameCommands::Print);

    const QString previewed = m_dir.filePath(QStringLiteral("previewed.pdf"));
    // Queued before the command, since the dialog is answered while the command is still running.
    // A lambda that returns a value cannot use ASSERT, hence ADD_FAILURE and an early return.
    m_answers.push_back([previewed](QDialog &dialog) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(&dialog);
        auto *pages = preview ? preview->findChild<QPrintPreviewWidget *>() : nullptr;
        if (!pages) {
            ADD_FAILURE() << "no preview shown";
            return int(QDialog::Rejected);
        }
        preview->resize(900, 700);
        preview->show();
        // The preview lays out its pages through the event loop; the page count means nothing
        // before that.
        QCoreApplication::processEvents();
        EXPECT_EQ(pages->pageCount(), 1);
        // The preview's own printer is redirected only after the pages exist, so print() writes
        // out the pages that were shown.
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(previewed);
        pages->print();
        preview->reject();
        return int(QDialog::Rejected);
    });
    Command(FrameCommands::PrintPreview);

    QImage pictures[2];
    for (int i = 0; i < 2; ++i) {
        const QString pdf = i == 0 ? printed : previewed;
        ASSERT_GT(QFile(pdf).size(), 1000) << pdf.toStdString();
        const QString base = m_dir.filePath(QStringLiteral("page%1").arg(i));
        // With -singlefile pdftoppm writes the first page only and adds no page number, so the
        // result is the base name plus ".png".
        ASSERT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                               QStringLiteral("-singlefile"), pdf, base}),
                  0);
        pictures[i] = QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(pictures[i].isNull());
        SavePicture(pictures[i], QStringLiteral("report_%1.png").arg(i == 0 ? "printed" : "previewed"));
    }
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    // The same drawing at the same place: a few anti-aliased pixels may differ.
    int differing = 0;
    // Only a grey difference above 64 of 255 counts. A letter page at 96 dpi is 816 by 1056
    // pixels, so at most 860 of them may differ.
    for (int y = 0; y < pictures[0].height(); ++y)
        for (int x = 0; x < pictures[0].width(); ++x)
            if (qAbs(qGray(pictures[0].pixel(x, y)) - qGray(pictures[1].pixel(x, y))) > 64)
                ++differing;
    EXPECT_LT(differing, pictures[0].width() * pictures[0].height() / 1000);
}

// The Print and Print Preview commands on an open report: the page the preview lays out, drawn
// at the printer's resolution, is the page that prints: the crosstab's turned to landscape
// on a printer set upright, the bar chart's upright.
TEST_F(ReportPrintPageTest, PreviewCommandLaysOutThePageThePrintCommandPrints)
{
    // Being constexpr, it can be read inside the lambdas below without being captured.
    constexpr int dpi = 100;
    m_doc.m_filters.CreateVariableFilters(&m_doc.m_dictionary);
    // Set up and computed while still owned here; after the move the collection owns the report
    // and this pointer is empty.
    auto crosstab = std::make_unique<CSurrealCrosstab>();
    crosstab->Attach(&m_doc);
    crosstab->SetRowVariable(kGender);
    crosstab->SetColumnVariable(kGender);
    crosstab->SetCrosstabYear(kYear);
    crosstab->SetName(QStringLiteral("Genders"));
    ASSERT_TRUE(crosstab->Compute());
    m_pCollection->AddReport(std::move(crosstab));
    AddBarChart(QStringLiteral("Scores"));

    for (const auto &[name, landscape] : {std::pair("Genders", true), std::pair("Scores", false)}) {
        SCOPED_TRACE(name);
        Choose(QString::fromLatin1(name));
        Command(FrameCommands::ShowChart);
        const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(name)));
        // The printer is handed over upright in both rounds, so a landscape page can only come
        // from the print code.
        m_pView->SetPrinterChooser([pdf](QPrinter &printer, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setResolution(dpi);
            printer.setPageOrientation(QPageLayout::Portrait);
            return true;
        });
        Command(FrameCommands::Print);
        const QImage print = printed::PdfPage(pdf, dpi);
        ASSERT_FALSE(print.isNull());
        EXPECT_EQ(print.width() > print.height(), landscape);

        std::vector<QImage> pages;
        // The reference to pages is sound because the command runs this answer before it returns.
        m_answers.push_back([&pages](QDialog &dialog) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(&dialog);
            auto *widget = preview ? preview->findChild<QPrintPreviewWidget *>() : nullptr;
            if (!widget) {
                ADD_FAILURE() << "no preview shown";
                return int(QDialog::Rejected);
            }
            preview->resize(900, 700);
            preview->show();
            QCoreApplication::processEvents();
            // Drawn again at a resolution an image can hold, as a change of printer does.
            preview->printer()->setResolution(dpi);
            // The pages already laid out belong to the old resolution; this asks for them to be
            // painted again. They are collected before the dialog is rejected.
            widget->updatePreview();
            QCoreApplication::processEvents();
            pages = printed::PreviewPages(*preview);
            preview->reject();
            return int(QDialog::Rejected);
        });
        Command(FrameCommands::PrintPreview);
        ASSERT_EQ(pages.size(), 1u);
        printed::SavePair(pages[0], print, QStringLiteral("command_%1").arg(QLatin1String(name)));
        // The printer's own paper: its size in pixels rounded one way or the other.
        EXPECT_NEAR(pages[0].width(), print.width(), 1);
        EXPECT_NEAR(pages[0].height(), print.height(), 1);
        // Half a percent of the pixels may differ, 4675 on an 850 by 1100 page.
        EXPECT_LT(printed::DifferingPixels(pages[0], print), print.width() * print.height() / 200);
    }
}

} // namespace
