/*
 * Prints the student list of the database view and checks the result by its rows, pages and
 * messages. OpenProject fills a copied database and builds the frame; the tests then print through
 * View() straight to a PDF, or trigger the frame's Print and Print Preview actions. For the
 * actions, a dialog runner set on the view receives the dialog and returns its result, so nobody
 * has to click. Page counts are compared with a reference print of the same PrintTable().
 */
#include "UiTestSupport.h"
#include "app/document/DocumentFixture.h"

#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/StudentListPrint.h"
#include "platform/dao/SqlText.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSet>

namespace {

// The database view of a project with students in two years, printed to a PDF.
class JOVViewPrintTest : public DocumentTest
{
protected:
    // Student numbers are padded to three digits, so 70 students run from S000 to S069. Each gets
    // a row for 2001 and one for 2002, which makes 140 annual rows but 70 for a single year.
    void OpenProject(int students)
    {
        CopyTemplate(QStringLiteral("JOV.mdb"), QStringLiteral("Test.mdb"));
        ASSERT_TRUE(m_doc.OpenProjectDatabase(m_app.m_strDatabaseName));
        m_doc.m_dictionary.Initialize(QString(), nullptr, &m_doc);
        for (int s = 0; s < students; ++s) {
            const QString id = QStringLiteral("S%1").arg(s, 3, 10, QLatin1Char('0'));
            Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Last Name]) VALUES (%1, %2)")
                     .arg(QuoteSqlText(id), QuoteSqlText(QStringLiteral("Name %1").arg(s))));
            for (const int year : {2001, 2002})
                Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES (%1, %2)")
                         .arg(QuoteSqlText(id))
                         .arg(year));
        }
        // The students are in the tables before the join image opens on them, and the frame comes
        // last because it shows the document as it then stands.
        ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
        OpenFrame();
    }

    void OpenFrame()
    {
        m_frame = std::make_unique<CMainFrame>(&m_doc);
        m_frame->UpdateAllViews();
    }

    // The frame holds a pointer to the document, so it goes first; the join image is closed before
    // the base fixture takes the rest down.
    void TearDown() override
    {
        m_frame.reset();
        m_doc.m_joinImage.Close();
        DocumentTest::TearDown();
    }

    // A failing statement is reported with its SQL and the message, and the test runs on instead
    // of ending with an exception.
    void Exec(const QString &sql)
    {
        try {
            m_doc.GetDatabase()->Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    // The result is null if pane 1 holds some other kind of view; the tests use it without
    // checking.
    CJOVView *View() const { return qobject_cast<CJOVView *>(m_frame->GetView(1)); }

    // Returns the page count the view reports. The caller's bytes stay as they were when no file
    // can be opened.
    int PrintToPdf(QByteArray *pdf)
    {
        const QString path = m_dir.filePath(QStringLiteral("list.pdf"));
        int pages = 0;
        {
            // The inner block ends the writer's life before the file is read back, so the PDF is
            // closed by then.
            QPdfWriter writer(path);
            writer.setResolution(600);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
            pages = View()->PrintStudentList(writer);
        }
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            *pdf = file.readAll();
        return pages;
    }

    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace

TEST_F(JOVViewPrintTest, PrintsEveryRecordOfTheYearEvenBeforeTheGridHasLoadedThem)
{
    OpenProject(70);
    // With all years switched off, one row per student is left: 70, not 140.
    m_doc.m_preferences.m_bAllYears = FALSE;
    m_doc.m_preferences.m_nYear = 2002;
    m_doc.m_bRefreshList = TRUE;
    m_frame->UpdateAllViews();

    // No loading turn is run after UpdateAllViews, so the table may not depend on how many rows
    // the grid already holds.
    const CStudentListTable table = View()->PrintTable();
    ASSERT_EQ(table.rows.size(), 70u);
    EXPECT_EQ(table.groupName, QStringLiteral("All students")); // the default group
    // Collecting the first cells in a set shows that the 70 rows belong to 70 different students,
    // with none printed twice.
    QSet<QString> ids;
    for (const QStringList &row : table.rows)
        ids.insert(row.front());
    EXPECT_EQ(ids.size(), 70);
    EXPECT_TRUE(ids.contains(QStringLiteral("S000")) && ids.contains(QStringLiteral("S069")));

    QByteArray pdf;
    const int pages = PrintToPdf(&pdf);
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
}

TEST_F(JOVViewPrintTest, AnEmptyListIsRefusedWithTheMessage)
{
    OpenProject(0);
    CMessageBoxRecorder boxes;
    QByteArray pdf;
    EXPECT_EQ(PrintToPdf(&pdf), 0);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts().front().startsWith(QStringLiteral("There are no students in the Database View.")));
}

TEST_F(JOVViewPrintTest, WithoutADatabaseNothingIsPrinted)
{
    // The frame is opened without a project. Unlike the empty list, this case is refused without a
    // message.
    OpenFrame();
    CMessageBoxRecorder boxes;
    EXPECT_FALSE(View()->OnPreparePrinting());
    QByteArray pdf;
    EXPECT_EQ(PrintToPdf(&pdf), 0);
    EXPECT_TRUE(boxes.Texts().isEmpty());
}

namespace {

// Pages of a PDF written by the print engine: one page object each.
int PdfPageCount(const QByteArray &pdf)
{
    // The character after "/Page" belongs to each pattern; without it the page tree's "/Type
    // /Pages" would be counted as a page.
    return int(pdf.count("/Type /Page\n")) + int(pdf.count("/Type /Page\r")) + int(pdf.count("/Type /Page/")) +
           int(pdf.count("/Type /Page "));
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(JOVViewPrintTest, ThePrintCommandOfTheFramePrintsTheListOnThePrinterChosen)
{
    OpenProject(70);
    const QString path = m_dir.filePath(QStringLiteral("frame.pdf"));
    int shown = 0;
    View()->SetDialogRunner([&](QDialog &dialog) {
        ++shown;
        auto *print = qobject_cast<QPrintDialog *>(&dialog);
        if (!print) {
            ADD_FAILURE() << "shown " << dialog.metaObject()->className();
            return int(QDialog::Rejected);
        }
        EXPECT_FALSE(print->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_TRUE(print->printer()->collateCopies());
        // The output is redirected on the printer inside the dialog, so the file appears at this
        // path if the view prints on that same printer.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
        return int(QDialog::Accepted);
    });
    QAction *action = m_frame->Action(FrameCommands::Print);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_EQ(shown, 1);
    const QByteArray pdf = ReadFile(path);
    ASSERT_TRUE(pdf.startsWith("%PDF"));

    // The same pages as printing the list straight to a PDF of that page size.
    QPrinter reference(QPrinter::HighResolution);
    reference.setOutputFormat(QPrinter::PdfFormat);
    reference.setOutputFileName(m_dir.filePath(QStringLiteral("reference.pdf")));
    // The leading :: picks the free function, which takes the table and bypasses the view and its
    // dialog.
    const int pages = ::PrintStudentList(reference, View()->PrintTable());
    EXPECT_GE(pages, 2);
    EXPECT_EQ(PdfPageCount(pdf), pages);
}

TEST_F(JOVViewPrintTest, CancellingThePrintDialogPrintsNothing)
{
    OpenProject(5);
    const QString path = m_dir.filePath(QStringLiteral("cancelled.pdf"));
    // The printer is pointed at a file before the dialog is refused, so printing in spite of the
    // cancel would leave that file behind.
    View()->SetDialogRunner([&](QDialog &dialog) {
        if (auto *print = qobject_cast<QPrintDialog *>(&dialog)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(path);
        }
        return int(QDialog::Rejected);
    });
    m_frame->Action(FrameCommands::Print)->trigger();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(JOVViewPrintTest, PrintPreviewShowsThePrintedPagesHoweverOftenItIsRedrawn)
{
    OpenProject(70);
    int shown = 0;
    View()->SetDialogRunner([&](QDialog &dialog) {
        ++shown;
        auto *preview = qobject_cast<QPrintPreviewDialog *>(&dialog);
        if (!preview) {
            ADD_FAILURE() << "shown " << dialog.metaObject()->className();
            return int(QDialog::Rejected);
        }
        auto *pages = preview->findChild<QPrintPreviewWidget *>();
        if (!pages) {
            ADD_FAILURE() << "the preview has no page widget";
            return int(QDialog::Rejected);
        }
        // The runner takes the place of running the dialog, so the test has to show it and process
        // events itself before the pages are counted.
        preview->resize(900, 700);
        preview->show();
        QCoreApplication::processEvents();
        const int first = pages->pageCount();
        // A new view mode and two updates make the preview draw again; pages added to the old ones
        // would raise the count above the first.
        pages->setViewMode(QPrintPreviewWidget::FacingPagesView);
        pages->updatePreview();
        pages->updatePreview();
        QCoreApplication::processEvents();
        EXPECT_EQ(pages->pageCount(), first);

        QPrinter reference(QPrinter::HighResolution);
        reference.setOutputFormat(QPrinter::PdfFormat);
        reference.setOutputFileName(m_dir.filePath(QStringLiteral("reference.pdf")));
        // The reference takes over the preview's page layout, since another paper size or margin
        // could break the list at other rows.
        reference.setPageLayout(preview->printer()->pageLayout());
        EXPECT_EQ(first, ::PrintStudentList(reference, View()->PrintTable()));
        EXPECT_GE(first, 2);
        if (const QByteArray png = qgetenv("JOV_PREVIEW_PNG"); !png.isEmpty())
            preview->grab().save(QString::fromLocal8Bit(png));
        preview->reject();
        return int(QDialog::Rejected);
    });
    m_frame->Action(FrameCommands::PrintPreview)->trigger();
    EXPECT_EQ(shown, 1);
}

TEST_F(JOVViewPrintTest, PrintPreviewOfAnEmptyListShowsTheMessageInstead)
{
    OpenProject(0);
    CMessageBoxRecorder boxes;
    int shown = 0;
    // The runner must not be called at all: the empty list is noticed before a preview dialog is
    // run.
    View()->SetDialogRunner([&](QDialog &) {
        ++shown;
        return int(QDialog::Rejected);
    });
    m_frame->Action(FrameCommands::PrintPreview)->trigger();
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts().front().startsWith(QStringLiteral("There are no students in the Database View.")));
}
