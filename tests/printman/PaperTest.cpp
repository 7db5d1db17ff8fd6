// The page of a report is 10 by 7.5 inches; printed, it sits in the middle of whatever paper the
// printer takes, whole.

#include "PrintManFixture.h"
#include "PrivateCupsd.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The picture of a PDF's first page at 50 dots an inch, kept for looking at.
QImage PagePicture(const QString &pdf, const QString &name)
{
    const QString folder = QDir::current().filePath(QStringLiteral("printman_paper"));
    QDir().mkpath(folder);
    const QString prefix = QDir(folder).filePath(name);
    // With -singlefile pdftoppm renders one page and adds no page number to the name, so the
    // picture is exactly prefix.png. A non-zero exit, or a pdftoppm that could not be started,
    // gives a null image, which ExpectCentred refuses.
    if (QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                           QStringLiteral("-singlefile"), pdf, prefix}) != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png"));
}

// The size of the PDF's first page in points, as pdfinfo reads it.
QSizeF PdfPageSize(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(10000);
    // If pdfinfo is missing or fails there is no such line: the size returned is then QSizeF(), -1
    // by -1, which no check on a paper size accepts.
    const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto match = size.match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// The box of every pixel darker than light grey.
QRect Inked(const QImage &image)
{
    // The box starts inside out, so the first dark pixel sets all four edges; right stays -1 only
    // when no pixel is dark.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Both corners belong to the rectangle: columns 42 to 541 make a width of 500.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

class PaperTest : public PrintManTest
{
protected:
    // The sample page, landscape, then a portrait page, printed through the loop onto the
    // printer; files() lists the files printed so far, in order.
    QStringList PrintBothWays(CPrintService &service, const QString &printer, const std::function<QStringList()> &files)
    {
        // The sample page's children are placed for landscape: the upright page is its frame.
        CRCtrlReport portrait;
        portrait.m_strName = QStringLiteral("Upright");
        portrait.m_pBaseLayout->m_strTitle = QStringLiteral("Upright");
        // The frame runs along the page's edge, so the box of the ink is the box of the page.
        portrait.m_pBaseLayout->SetBorderWidth(BW_THICK);
        portrait.m_bLandscape = FALSE;
        EXPECT_GE(portrait.Save(&m_db), 0);
        // Saved first, because the batch names the report by its ID. The landscape report goes
        // first, so callers find it in files[0] and the upright one in files[1].
        const QString batch = AddBatch({m_reportId, portrait.m_strReportID}, printer);
        CPrintManager manager(m_db, service, m_prompts, LogFile());
        EXPECT_TRUE(manager.Init());
        // The sleep gives a real queue time to print between ticks. After 200 ticks, at least 10
        // seconds, the loop gives up and the check below reports the status reached.
        for (int tick = 0; tick < 200 && BatchStatus(batch) != QStringLiteral("4|Completed"); ++tick) {
            manager.OnTimer();
            QThread::msleep(50);
        }
        EXPECT_EQ(BatchStatus(batch), QStringLiteral("4|Completed"));
        return files();
    }

    // The 10 by 7.5 inch page (500 by 375 dots) in the middle of the paper, whole.
    static void ExpectCentred(const QImage &page, bool landscape, const char *what)
    {
        SCOPED_TRACE(what);
        // A failed ASSERT leaves only this function; the calling test goes on with its next
        // picture.
        ASSERT_FALSE(page.isNull());
        const QRect ink = Inked(page);
        // At 50 dots an inch, 10 inches are 500 dots and 7.5 inches are 375.
        const int width = landscape ? 500 : 375;
        const int height = landscape ? 375 : 500;
        EXPECT_NEAR(ink.width(), width, 3);
        EXPECT_NEAR(ink.height(), height, 3);
        const int left = ink.left();
        // Blank columns right of the ink. On A4 landscape, 585 dots wide, ink from 42 to 541
        // leaves 42 on the left and 585 - 1 - 541 = 43 on the right.
        const int right = page.width() - 1 - ink.right();
        const int top = ink.top();
        const int bottom = page.height() - 1 - ink.bottom();
        // A page cut off by the paper's edge would have ink up to that edge and no margin there.
        EXPECT_GT(std::min({left, right, top, bottom}), 5);
        EXPECT_NEAR(left, right, 2);
        EXPECT_NEAR(top, bottom, 2);
    }
};

TEST_F(PaperTest, OnA4ThePageIsCentredAndWholeBothWays)
{
    const QString folder = m_dir.filePath(QStringLiteral("printouts"));
    CCupsPrintService service(folder, QPageSize(QPageSize::A4));
    const QStringList files = PrintBothWays(service, CCupsPrintService::PdfFolderPrinterName(), [&folder] {
        QStringList pdfs;
        // A fixed order, not the folder's, keeps landscape first; a file that was not written is
        // left out and the count shows it.
        for (const char *name : {"JOV Report_ Sample page.pdf", "JOV Report_ Upright.pdf"})
            if (QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(name))))
                pdfs << QDir(folder).filePath(QString::fromLatin1(name));
        return pdfs;
    });
    ASSERT_EQ(files.size(), 2);
    // 297 by 210 millimetres.
    const QSizeF landscape = PdfPageSize(files[0]);
    // 297 / 25.4 * 72 = 841.9 points, and 210 / 25.4 * 72 = 595.3.
    EXPECT_NEAR(landscape.width(), 841.9, 1);
    EXPECT_NEAR(landscape.height(), 595.3, 1);
    const QImage across = PagePicture(files[0], QStringLiteral("a4_landscape"));
    // 841.9 points / 72 * 50 = 584.6 dots, and 595.3 points give 413.4; the tolerance covers the
    // rounding to whole dots.
    EXPECT_NEAR(across.width(), 585, 1);
    EXPECT_NEAR(across.height(), 414, 1);
    ExpectCentred(across, true, "landscape");
    const QImage upright = PagePicture(files[1], QStringLiteral("a4_portrait"));
    EXPECT_NEAR(upright.width(), 413, 1);
    ExpectCentred(upright, false, "portrait");
}

TEST_F(PaperTest, ACupsQueueOnA4GetsA4AndOneWithoutPaperUSLetter)
{
    CPrivateCupsd cupsd;
    QString error;
    ASSERT_TRUE(cupsd.Start(&error)) << "The test's own CUPS scheduler could not be started: " << error.toStdString();
    const QString out = cupsd.Path(QStringLiteral("out"));
    // The service below is given no paper size, so A4 can only come from this queue's default.
    ASSERT_TRUE(cupsd.AddFileQueue(QStringLiteral("A4Queue"), out, &error,
                                   {QStringLiteral("-o"), QStringLiteral("media-default=iso_a4_210x297mm")}))
        << error.toStdString();
    CCupsPrintService service(m_dir.filePath(QStringLiteral("pdf")));
    const QStringList files = PrintBothWays(service, QStringLiteral("A4Queue"), [&out] {
        QStringList pdfs;
        // Sorted by name, which has to match the order of printing for files[0] to be the
        // landscape page.
        for (const QString &name : QDir(out).entryList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Name))
            pdfs << QDir(out).filePath(name);
        return pdfs;
    });
    ASSERT_EQ(files.size(), 2) << cupsd.Log().toStdString();
    EXPECT_NEAR(PdfPageSize(files[0]).width(), 841.9, 1);
    ExpectCentred(PagePicture(files[0], QStringLiteral("cups_a4_landscape")), true, "landscape");
    ExpectCentred(PagePicture(files[1], QStringLiteral("cups_a4_portrait")), false, "portrait");

    QString reason;
    // This queue is added without a media default. Nothing is printed on it: the opened device is
    // asked for its page size.
    ASSERT_TRUE(cupsd.AddFileQueue(QStringLiteral("Plain"), out, &error)) << error.toStdString();
    const std::unique_ptr<CPrinterDevice> plain = service.Open(QStringLiteral("Plain"), &reason);
    ASSERT_NE(plain, nullptr) << reason.toStdString();
    EXPECT_EQ(plain->PageSize().id(), QPageSize::Letter);
}

} // namespace
