#include "PrintManFixture.h"

#include "printman/ui/PrintManDlg.h"

#include "platform/ui/MessageBox.h"
#include "rdatalib/JobStatus.h"
#include "support/ScreenOfSize.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

namespace {

class PrintManDlgTest : public PrintManTest
{
protected:
    void SetUp() override
    {
        PrintManTest::SetUp();
        m_previous = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_asked << request.caption + QLatin1Char(':') + request.text;
            return m_answer;
        });
    }
    void TearDown() override
    {
        CMessageBox::SetResponder(m_previous);
        PrintManTest::TearDown();
    }

    // Whether the column shows every text of its own whole, header included: what an item
    // shows is its column's width less the style's text margin on either side.
    static bool Whole(QTreeWidget *list, int column)
    {
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const QFontMetrics metrics(list->font());
        QStringList texts{list->headerItem()->text(column)};
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts << list->topLevelItem(row)->text(column);
        for (const QString &text : texts)
            if (metrics.horizontalAdvance(text) + 2 * margin > list->columnWidth(column))
                return false;
        return true;
    }

    QStringList m_asked;
    CMessageBox::Result m_answer = CMessageBox::Result::No;
    CMessageBox::Responder m_previous;
};

TEST_F(PrintManDlgTest, TheWindowListsBatchesAndTheReportsOfTheSelectedOne)
{
    AddBatch(3);
    const QString second = AddBatch(2, QStringLiteral("Hall"));
    AddBatch(1);
    Exec(
        QStringLiteral("UPDATE [Report_Jobs] SET [Status] = 4, [Status_Text] = 'Completed' WHERE [Batch ID] = '%1' AND "
                       "[Job No] = (SELECT MIN([Job No]) FROM [Report_Jobs] WHERE [Batch ID] = '%1')")
            .arg(second));
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    CPrintManDlg dialog(*manager, {});
    manager->OnTimer(); // the first batch starts
    manager->OnTimer(); // and prints its first job
    manager->SelectBatch(1);
    dialog.show();
    dialog.resize(700, 460);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("JOV Print Manager"));
    QTreeWidget *batches = dialog.BatchList();
    ASSERT_EQ(batches->topLevelItemCount(), 3);
    EXPECT_EQ(batches->topLevelItem(0)->text(CPrintManager::BC_STATUS), QStringLiteral("Printing"));
    EXPECT_EQ(batches->topLevelItem(1)->text(CPrintManager::BC_DONE), QStringLiteral("50%"));
    EXPECT_EQ(batches->topLevelItem(1)->textAlignment(CPrintManager::BC_DONE) & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(batches->currentItem(), batches->topLevelItem(1));
    ASSERT_EQ(dialog.ReportList()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.ReportList()->topLevelItem(0)->text(CPrintManager::RC_STATUS), QStringLiteral("Completed"));
    // Pending, but another batch prints: only Abort.
    EXPECT_FALSE(dialog.CommandAction(CPrintManager::CMD_BATCH_START)->isEnabled());
    EXPECT_TRUE(dialog.CommandAction(CPrintManager::CMD_BATCH_ABORT)->isEnabled());
    EXPECT_FALSE(dialog.CommandAction(CPrintManager::CMD_REPORT_ABORT)->isEnabled());

    const QString folder = QDir::current().filePath(QStringLiteral("printman_ui"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath(QStringLiteral("printman.png"))));
}

TEST_F(PrintManDlgTest, ClosingWhilePrintingAsksAndYesPausesTheBatch)
{
    const QString batch = AddBatch(2);
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    {
        // Nothing prints: no question.
        CPrintManDlg dialog(*manager, {});
        dialog.show();
        EXPECT_TRUE(dialog.close());
        EXPECT_TRUE(m_asked.isEmpty());
    }
    manager->OnTimer();
    ASSERT_EQ(BatchStatus(batch), QStringLiteral("1|Printing"));
    CPrintManDlg dialog(*manager, {});
    dialog.show();
    m_answer = CMessageBox::Result::No;
    EXPECT_FALSE(dialog.close());
    ASSERT_EQ(m_asked.size(), 1);
    EXPECT_TRUE(m_asked[0].startsWith(
        QStringLiteral("Are you sure?:Warning: Exiting the print manager will halt all print jobs\n")));
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("1|Printing"));
    m_answer = CMessageBox::Result::Yes;
    EXPECT_TRUE(dialog.close());
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("2|Paused"));
}

TEST_F(PrintManDlgTest, TheErrorBoxShowsOnceForAFailedPrinter)
{
    AddBatch(2, QStringLiteral("Basement"));
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    CPrintManDlg dialog(*manager, {});
    manager->OnTimer();
    manager->OnTimer();
    QCoreApplication::processEvents();
    manager->OnTimer();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_asked, QStringList({QStringLiteral("Print error:There was an error opening the printer for output.")}));
}

// The printer for new batches is asked for before the window is first shown, when the program
// was started by the main program, and later at a hand-over, with the window on the screen.
// Either way the choice is seen: in the middle of what it belongs to, active, and titled with
// the program that asks.
TEST_F(PrintManDlgTest, ThePrinterChoiceOpensCentredInFrontAndSaysWhoAsks)
{
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    const struct
    {
        const char *what;
        bool windowShown;
    } cases[] = {{"at the start", false}, {"at a hand-over", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CPrintManDlg window(*manager, {});
        if (c.windowShown) {
            window.show();
            // Away from the middle of the screen, so that the two places differ.
            window.move(5, 5);
        }
        CPrintManUiPrompts prompts;
        prompts.SetParent(&window);
        QString title;
        QPoint centre;
        bool active = false;
        bool onTop = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *choice = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!choice || !choice->isVisible() || QApplication::activeWindow() != choice)
                return;
            title = choice->windowTitle();
            centre = ScreenOfSize::FrameOf(*choice).center();
            active = true;
            onTop = choice->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            choice->accept();
        });
        answer.start(10);
        // Should the choice never become active, it is closed after a while.
        QTimer::singleShot(3000, [] {
            if (QWidget *open = QApplication::activeModalWidget())
                open->close();
        });
        const QString chosen = prompts.ChoosePrinter(m_service.PrinterNames(), m_service.DefaultPrinter());
        ASSERT_TRUE(active);
        EXPECT_EQ(chosen, m_service.DefaultPrinter());
        EXPECT_EQ(title, QStringLiteral("JOV Print Manager - Choose a Printer"));
        // Centred with the window manager's frame, title bar and all.
        const QPoint expected = c.windowShown ? ScreenOfSize::FrameOf(window).center()
                                              : QGuiApplication::primaryScreen()->availableGeometry().center();
        EXPECT_LE((centre - expected).manhattanLength(), 2) << centre.x() << "," << centre.y();
        // With no window of the program in sight, nothing of another program covers it.
        EXPECT_EQ(onTop, !c.windowShown);
    }
}

// Report names and printers are long, statuses and counts short: at any size of the window the
// columns together fill the lists' width, the short ones whole, and a long one cut only where
// the window is too narrow for all.
TEST_F(PrintManDlgTest, TheColumnsFitTheirContentAndShareTheWindowsWidth)
{
    AddBatch(3, CFakePrintService::LongName());
    Exec(QStringLiteral("UPDATE [Reports] SET [Name] = 'Individual Student Report'"));
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    CPrintManDlg dialog(*manager, {});
    manager->SelectBatch(0);
    dialog.show();

    const struct
    {
        int width;
        int cut; // the batch column that may be cut, or -1
    } cases[] = {{980, -1}, {560, CPrintManager::BC_PRINTER}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        dialog.resize(c.width, 460);
        QCoreApplication::processEvents();
        for (QTreeWidget *list : {dialog.BatchList(), dialog.ReportList()}) {
            int total = 0;
            for (int column = 0; column < list->columnCount(); ++column) {
                total += list->columnWidth(column);
                if (list != dialog.BatchList() || column != c.cut) {
                    EXPECT_TRUE(Whole(list, column)) << list->headerItem()->text(column).toStdString();
                }
            }
            EXPECT_EQ(total, list->viewport()->width());
        }
        const QString folder = QDir::current().filePath(QStringLiteral("printman_ui"));
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath(QStringLiteral("columns-%1.png").arg(c.width))));
    }
}

// The user widens one column and narrows another: both keep those widths while the batch
// prints, through every status and Done text and a resize of the window, and the other
// columns still show their texts whole as those grow.
TEST_F(PrintManDlgTest, TheWidthsTheUserSetStayWhileTheOtherColumnsFollowTheirTexts)
{
    AddBatch(3);
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    CPrintManDlg dialog(*manager, {});
    dialog.show();
    dialog.resize(980, 460);
    QCoreApplication::processEvents();
    QTreeWidget *list = dialog.BatchList();
    QHeaderView &header = *list->header();
    const int ownerBefore = header.sectionSize(CPrintManager::BC_OWNER);
    const int statusBefore = header.sectionSize(CPrintManager::BC_STATUS);
    const int owner = DragColumnEdge(header, CPrintManager::BC_OWNER, 90);
    const int status = DragColumnEdge(header, CPrintManager::BC_STATUS, -30);
    ASSERT_EQ(owner, ownerBefore + 90);
    ASSERT_EQ(status, statusBefore - 30);
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(header.sectionSize(CPrintManager::BC_OWNER), owner);
        EXPECT_EQ(header.sectionSize(CPrintManager::BC_STATUS), status);
        for (const int column : {CPrintManager::BC_BATCH, CPrintManager::BC_STARTED, CPrintManager::BC_DONE})
            EXPECT_TRUE(Whole(list, column)) << list->headerItem()->text(column).toStdString();
    };
    QStringList seen;
    for (int tick = 0; tick < 12 && list->topLevelItem(0)->text(CPrintManager::BC_STATUS) != "Completed"; ++tick) {
        manager->OnTimer();
        m_service.state.queued.clear(); // each sheet leaves the printer
        QCoreApplication::processEvents();
        const QTreeWidgetItem *row = list->topLevelItem(0);
        seen << row->text(CPrintManager::BC_STATUS) + QLatin1Char(' ') + row->text(CPrintManager::BC_DONE);
        check(qPrintable(seen.last()));
    }
    seen.removeDuplicates();
    EXPECT_EQ(seen.join(',').toStdString(), "Printing 0%,Completed 100%");
    dialog.resize(760, 460);
    QCoreApplication::processEvents();
    check("resized");
    const QString folder = QDir::current().filePath(QStringLiteral("printman_ui"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath(QStringLiteral("columns-user.png"))));
}

} // namespace
