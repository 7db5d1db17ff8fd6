/*
 * Shows the manager's batches and reports in two lists and turns clicks and menu items into calls
 * on it; the manager keeps the data and the selection, and the window mirrors them. The manager's
 * signals lead to slots that reread its rows, grey the menu items or show a message. Exit, Escape
 * and the title bar's close button all end in closeEvent, which asks first while a batch is
 * printing. The prompts class at the top puts the manager's own questions to the user, with the
 * window as their parent once it has been set.
 */
#include "printman/ui/PrintManDlg.h"

#include "printman/ui/ColumnFitter.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowPlacer.h"
#include "rdatalib/JobStatus.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

void CPrintManUiPrompts::PreviewLaunchFailed()
{
    CMessageBox::Show(
        QStringLiteral("JOV encountered a problem trying to launch the print previewer.\n Please make sure "
                       "you are running the latest version and that JOVPrintMan.exe is in the directory "
                       "with JOV.exe"),
        CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, m_pParent);
}

BOOL CPrintManUiPrompts::AskPrintRest()
{
    const CMessageBox::Request request{
        QStringLiteral("After examining the Print Preview of the first report in the Batch, do you want to print the "
                       "rest of the reports?"),
        CMessageBox::Buttons::YesNo,
        CMessageBox::Icon::Question,
        CMessageBox::Result::Yes,
        {}};
    return CMessageBox::Show(request, m_pParent) == CMessageBox::Result::Yes;
}

QString CPrintManUiPrompts::ChoosePrinter(const QStringList &printers, const QString &defaultPrinter)
{
    // At the start the window is not shown yet: the choice is then the program's only window,
    // and must be seen in front of the one that started it, not in a corner behind it.
    QWidget *owner = m_pParent && m_pParent->isVisible() ? m_pParent : nullptr;
    QInputDialog dialog(owner);
    dialog.setWindowTitle(ChoosePrinterCaption());
    dialog.setLabelText(QStringLiteral("The print manager has reports to print. Choose their &printer:"));
    dialog.setComboBoxItems(printers);
    dialog.setComboBoxEditable(false);
    // A default that is not in the list is passed over, and the first printer stays chosen.
    if (printers.contains(defaultPrinter))
        dialog.setTextValue(defaultPrinter);
    if (!owner)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Placed when shown, at the size its layout gives it: over the window, else in the middle
    // of the screen.
    const CWindowPlacer placer([owner] { return owner; });
    // A zero timer fires once exec has shown the dialog and runs its event loop; raised before
    // that, the window would not yet be there to come forward.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.raise();
        dialog.activateWindow();
    });
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

namespace {

QTreeWidget *MakeList(const QStringList &headers, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Makes a right click arrive as customContextMenuRequested, which the dialog's constructor
    // connects to the menus.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setUniformRowHeights(true);
    list->setHeaderLabels(headers);
    return list;
}

} // namespace

CPrintManDlg::CPrintManDlg(CPrintManager &manager, std::function<bool()> selectDatabase, QWidget *parent)
    : QDialog(parent), m_pManager(&manager), m_selectDatabase(std::move(selectDatabase))
{
    setWindowTitle(Caption());
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    auto *menuBar = new QMenuBar(this);
    QMenu *managerMenu = menuBar->addMenu(QStringLiteral("&Manager"));
    connect(managerMenu->addAction(QStringLiteral("Select working &database...")), &QAction::triggered, this, [this] {
        m_pManager->SetQuitWhenDone(FALSE);
        if (m_selectDatabase)
            m_selectDatabase();
    });
    QAction *exit = managerMenu->addAction(QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // Goes through closeEvent, so that a running print job is asked about first.
    connect(exit, &QAction::triggered, this, &QDialog::close);
    managerMenu->addSeparator();
    connect(managerMenu->addAction(QStringLiteral("&About JOVPrintMan...")), &QAction::triggered, this,
            &CPrintManDlg::ShowAbout);

    // Ties a menu item to a manager command and notes the pair in m_actions, from which
    // UpdateCommands greys it and CommandAction finds it for messages. The command is captured by
    // value because the handler outlives this call.
    auto addCommand = [this](QMenu *menu, const QString &text, CPrintManager::Command command) {
        QAction *action = menu->addAction(text);
        connect(action, &QAction::triggered, this, [this, command] { m_pManager->RunCommand(command); });
        m_actions.emplace_back(command, action);
    };
    m_batchMenu = menuBar->addMenu(QStringLiteral("&Batch"));
    addCommand(m_batchMenu, QStringLiteral("&Pause"), CPrintManager::CMD_BATCH_PAUSE);
    addCommand(m_batchMenu, QStringLiteral("&Resume"), CPrintManager::CMD_BATCH_RESUME);
    addCommand(m_batchMenu, QStringLiteral("&Start"), CPrintManager::CMD_BATCH_START);
    addCommand(m_batchMenu, QStringLiteral("&Abort"), CPrintManager::CMD_BATCH_ABORT);
    addCommand(m_batchMenu, QStringLiteral("R&eprint"), CPrintManager::CMD_BATCH_REPRINT);
    m_reportMenu = menuBar->addMenu(QStringLiteral("&Report"));
    addCommand(m_reportMenu, QStringLiteral("&Abort"), CPrintManager::CMD_REPORT_ABORT);
    addCommand(m_reportMenu, QStringLiteral("R&eprint"), CPrintManager::CMD_REPORT_REPRINT);

    m_listBatches =
        MakeList({QStringLiteral("Batch"), QStringLiteral("Issued"), QStringLiteral("Printer"), QStringLiteral("Owner"),
                  QStringLiteral("Status"), QStringLiteral("Started"), QStringLiteral("Done")},
                 this);
    m_listBatches->headerItem()->setTextAlignment(CPrintManager::BC_DONE, Qt::AlignRight | Qt::AlignVCenter);
    m_listReports = MakeList({QStringLiteral("Report"), QStringLiteral("Status"), QStringLiteral("Started")}, this);
    // Report names and printers are long, statuses short: fixed widths cut the one and waste
    // room on the other.
    m_batchColumns = new CColumnFitter(*m_listBatches);
    m_reportColumns = new CColumnFitter(*m_listReports);
    m_outputLabel = new QLabel(this);
    m_outputLabel->setWordWrap(true);
    m_outputLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_outputLabel->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    // Height is shared 3 to 2: of 500 pixels for both lists the batches get about 300 and the
    // reports 200.
    layout->addWidget(m_listBatches, 3);
    layout->addWidget(m_listReports, 2);
    layout->addWidget(m_outputLabel);
    resize(620, 420);

    // itemClicked reports only the user's mouse: the setCurrentItem calls in ShowBatches and
    // UpdateCommands do not come back to the manager as new selections.
    connect(m_listBatches, &QTreeWidget::itemClicked, this,
            [this] { m_pManager->SelectBatch(m_listBatches->indexOfTopLevelItem(m_listBatches->currentItem())); });
    connect(m_listReports, &QTreeWidget::itemClicked, this,
            [this] { m_pManager->SelectReport(m_listReports->indexOfTopLevelItem(m_listReports->currentItem())); });
    connect(m_listBatches, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A click below the last row finds no item, which gives index -1. The row is selected
        // before the menu opens because RunCommand takes no row and so works on the manager's
        // selection.
        m_pManager->SelectBatch(m_listBatches->indexOfTopLevelItem(m_listBatches->itemAt(pos)));
        m_batchMenu->popup(m_listBatches->viewport()->mapToGlobal(pos));
    });
    connect(m_listReports, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        m_pManager->SelectReport(m_listReports->indexOfTopLevelItem(m_listReports->itemAt(pos)));
        m_reportMenu->popup(m_listReports->viewport()->mapToGlobal(pos));
    });

    // Slots connected without a queue run inside the manager's emit, as both live in the same
    // thread, so the lists are up to date when its call goes on.
    connect(m_pManager, &CPrintManager::batchListChanged, this, &CPrintManDlg::ShowBatches);
    connect(m_pManager, &CPrintManager::reportListChanged, this, &CPrintManDlg::ShowReports);
    connect(m_pManager, &CPrintManager::reportRowChanged, this, &CPrintManDlg::ShowReportRow);
    connect(m_pManager, &CPrintManager::commandsChanged, this, &CPrintManDlg::UpdateCommands);
    // Shown after the tick that failed has finished, as a posted message would be.
    connect(m_pManager, &CPrintManager::printError, this, &CPrintManDlg::ShowPrintError, Qt::QueuedConnection);
    connect(m_pManager, &CPrintManager::writeRefused, this, &CPrintManDlg::ShowWriteRefused, Qt::QueuedConnection);
    // Said once the command has returned, the lists already showing what the file holds.
    connect(m_pManager, &CPrintManager::commandRefused, this, &CPrintManDlg::ShowCommandRefused);
    connect(m_pManager, &CPrintManager::commandTargetGone, this, &CPrintManDlg::ShowCommandTargetGone);
    connect(m_pManager, &CPrintManager::printedToFolder, this, &CPrintManDlg::ShowOutputFolder);
    // accept ends exec without passing through closeEvent, so a quit the manager asks for raises
    // no question.
    connect(m_pManager, &CPrintManager::quitRequested, this, &QDialog::accept);
    // Shows the manager's present state, since no signal came for what it held before the
    // connections were made.
    ShowBatches();
    ShowReports();
    UpdateCommands();
}

QAction *CPrintManDlg::CommandAction(CPrintManager::Command command) const
{
    // A command without a menu item gives null, which CommandName allows for.
    for (const auto &[c, action] : m_actions)
        if (c == command)
            return action;
    return nullptr;
}

void CPrintManDlg::Activate()
{
    show();
    // Only the minimized flag is taken off, so a maximized window comes back maximized.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void CPrintManDlg::ShowBatches()
{
    // Surplus rows are taken off the end, where takeTopLevelItem hands the item over for deletion;
    // missing ones are appended. With 5 items shown and 3 batches held, the last two items go and
    // the first three are rewritten.
    const auto &rows = m_pManager->Batches();
    // Rows keep their place: a status change rewrites texts, a refill the whole list.
    while (m_listBatches->topLevelItemCount() > int(rows.size()))
        delete m_listBatches->takeTopLevelItem(m_listBatches->topLevelItemCount() - 1);
    for (int i = 0; i < int(rows.size()); ++i) {
        QTreeWidgetItem *item = m_listBatches->topLevelItem(i);
        if (!item)
            item = new QTreeWidgetItem(m_listBatches);
        for (int c = 0; c < CPrintManager::BC_COUNT; ++c)
            item->setText(c, rows[size_t(i)].columns[c]);
        item->setTextAlignment(CPrintManager::BC_DONE, Qt::AlignRight | Qt::AlignVCenter);
    }
    const int selected = m_pManager->SelectedBatch();
    m_listBatches->setCurrentItem(selected >= 0 ? m_listBatches->topLevelItem(selected) : nullptr);
    // Other batches than before: the list was filled. The same ones: their statuses changed,
    // and the columns hold still unless a text no longer fits.
    std::vector<QString> shown;
    shown.reserve(rows.size());
    for (const auto &row : rows)
        shown.push_back(row.item.strBatchID);
    // The IDs are compared in order: A, B followed by B, A counts as a new filling and refits the
    // columns, while A, B again leaves the widths alone unless a text outgrew its column.
    if (shown != m_shownBatches) {
        m_shownBatches = std::move(shown);
        m_batchColumns->Fit();
    } else {
        m_batchColumns->FitGrown();
    }
}

void CPrintManDlg::ShowReports()
{
    // Rebuilt from nothing each time, so the current item is gone too and only has to be set when
    // the manager has a selection. Single rows that change go through ShowReportRow instead.
    m_listReports->clear();
    for (const auto &row : m_pManager->Reports()) {
        auto *item = new QTreeWidgetItem(m_listReports);
        for (int c = 0; c < CPrintManager::RC_COUNT; ++c)
            item->setText(c, row.columns[c]);
    }
    const int selected = m_pManager->SelectedReport();
    if (selected >= 0)
        m_listReports->setCurrentItem(m_listReports->topLevelItem(selected));
    m_reportColumns->Fit();
}

void CPrintManDlg::ShowReportRow(int row)
{
    QTreeWidgetItem *item = m_listReports->topLevelItem(row);
    // The list and the manager's reports disagree about this row, so the whole list is filled
    // again rather than one row written.
    if (!item || row < 0 || row >= int(m_pManager->Reports().size())) {
        ShowReports();
        return;
    }
    for (int c = 0; c < CPrintManager::RC_COUNT; ++c)
        item->setText(c, m_pManager->Reports()[size_t(row)].columns[c]);
    m_reportColumns->FitGrown();
}

void CPrintManDlg::UpdateCommands()
{
    // The selection may have changed from the manager's side.
    QTreeWidgetItem *batch = m_listBatches->topLevelItem(m_pManager->SelectedBatch());
    // topLevelItem gives null for an index of -1, so a selection the manager has dropped is
    // cleared here as well.
    if (m_listBatches->currentItem() != batch)
        m_listBatches->setCurrentItem(batch);
    QTreeWidgetItem *report = m_listReports->topLevelItem(m_pManager->SelectedReport());
    if (m_listReports->currentItem() != report)
        m_listReports->setCurrentItem(report);
    // The manager decides what is enabled and is asked afresh for each command; the menus stay
    // right only if its changes are followed by commandsChanged.
    for (const auto &[command, action] : m_actions)
        action->setEnabled(m_pManager->IsCommandEnabled(command));
}

void CPrintManDlg::ShowPrintError()
{
    // The box runs its own event loop, in which further errors can arrive; they are dropped while
    // it is open, or boxes would pile up.
    if (m_bErrorBoxOpen)
        return;
    m_bErrorBoxOpen = TRUE;
    const CMessageBox::Request request{QStringLiteral("There was an error opening the printer for output."),
                                       CMessageBox::Buttons::Ok, CMessageBox::Icon::Stop, CMessageBox::Result::Ok,
                                       QStringLiteral("Print error")};
    CMessageBox::Show(request, this);
    m_bErrorBoxOpen = FALSE;
}

void CPrintManDlg::ShowWriteRefused(const QString &database, long batchStatus)
{
    // A flag of its own, so that this box still appears while a print error box is open.
    if (m_bRefusalBoxOpen)
        return;
    m_bRefusalBoxOpen = TRUE;
    // What became of the batch as the file holds it: the mark may have been refused too.
    QString batch;
    // Three outcomes: JOB_ERROR adds that the mark was made, another status with a text adds what
    // the database still shows, and a status without a text adds nothing, so that the sentence
    // ends at "stopped".
    if (batchStatus == JOB_ERROR)
        batch = QStringLiteral(" and the batch is marked Error");
    else if (!JobStatusText(batchStatus).isEmpty())
        batch = QStringLiteral(". The batch could not be marked Error either: the database still shows it as %1")
                    .arg(JobStatusText(batchStatus));
    const CMessageBox::Request request{
        QStringLiteral(
            "The reports database \"%1\" could not record the status of a print job, so printing has "
            "stopped%2.\nMake sure the database can be written (it is not read-only, and its disk is not full), then "
            "choose \"Select working database...\" in the Manager menu.")
            .arg(QDir::toNativeSeparators(database), batch),
        CMessageBox::Buttons::Ok, CMessageBox::Icon::Stop, CMessageBox::Result::Ok, QStringLiteral("Printing stopped")};
    CMessageBox::Show(request, this);
    m_bRefusalBoxOpen = FALSE;
}

QString CPrintManDlg::CommandName(CPrintManager::Command command) const
{
    // Every command but the two named counts as a batch command, so a new report command has to be
    // added here and in ShowCommandTargetGone.
    const bool batch = command != CPrintManager::CMD_REPORT_ABORT && command != CPrintManager::CMD_REPORT_REPRINT;
    const QAction *action = CommandAction(command);
    // The mnemonic marks are taken out: "&Batch" and "R&eprint" give "Batch > Reprint".
    return (batch ? m_batchMenu : m_reportMenu)->title().remove(QLatin1Char('&')) + QStringLiteral(" > ") +
           (action ? action->text().remove(QLatin1Char('&')) : QString());
}

void CPrintManDlg::ShowCommandRefused(CPrintManager::Command command, const QString &database, const QString &refusal,
                                      bool partly)
{
    const QString path = QDir::toNativeSeparators(database);
    // An empty refusal stands for a lock that was not released in time; otherwise the refusal's
    // own text goes in brackets.
    const QString why =
        refusal.isEmpty()
            ? QStringLiteral("another program kept the reports database \"%1\" locked for longer than the print "
                             "manager waits for it")
                  .arg(path)
            : QStringLiteral("the reports database \"%1\" refused it (%2)").arg(path, refusal);
    // The reason already holds the path, possibly with a percent sign and a digit in it; the
    // two-value arg call puts it in without reading it for places.
    const QString text =
        partly ? QStringLiteral("%1 took effect only in part: the batch is marked Aborted, but its sheets that were at "
                                "the printer could not be marked as well: %2.\nThe print manager marks them when it "
                                "starts again. The window shows the batches as the database holds them.")
                     .arg(CommandName(command), why)
               : QStringLiteral("%1 did not take effect: %2.\nThe window shows the batches as the database holds "
                                "them. Try the command again in a moment.")
                     .arg(CommandName(command), why);
    const CMessageBox::Request request{text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation,
                                       CMessageBox::Result::Ok, QStringLiteral("Command not carried out")};
    CMessageBox::Show(request, this);
}

void CPrintManDlg::ShowCommandTargetGone(CPrintManager::Command command, const QString &database)
{
    const bool report = command == CPrintManager::CMD_REPORT_ABORT || command == CPrintManager::CMD_REPORT_REPRINT;
    const CMessageBox::Request request{
        QStringLiteral("%1 did not take effect: the %2 is no longer in the reports database \"%3\"; another program "
                       "removed it.\nThe window shows the batches as the database holds them.")
            .arg(CommandName(command), report ? QStringLiteral("report") : QStringLiteral("batch"),
                 QDir::toNativeSeparators(database)),
        CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, CMessageBox::Result::Ok,
        QStringLiteral("Command not carried out")};
    CMessageBox::Show(request, this);
}

void CPrintManDlg::ShowOutputFolder(const QString &folder)
{
    // A label instead of a box, so that nothing waits for the user; a later folder replaces the
    // text, and the label stays visible from the first one on.
    m_outputLabel->setText(QStringLiteral("The reports were written as PDF files into the folder %1")
                               .arg(QDir::toNativeSeparators(folder)));
    m_outputLabel->show();
}

void CPrintManDlg::ShowAbout()
{
    const CMessageBox::Request request{QStringLiteral("JOVPrintMan Version 1.0"), CMessageBox::Buttons::Ok,
                                       CMessageBox::Icon::Information, CMessageBox::Result::Ok,
                                       QStringLiteral("About JOVPrintMan")};
    CMessageBox::Show(request, this);
}

void CPrintManDlg::reject()
{
    // Escape arrives here. QDialog's own reject would hide the window without closeEvent, and the
    // question about running jobs would be skipped.
    close();
}

void CPrintManDlg::closeEvent(QCloseEvent *event)
{
    // An index of 0 or more means that a batch is printing; with a negative one the window closes
    // without a question.
    if (m_pManager->PrintingBatch() >= 0) {
        const CMessageBox::Request request{
            QStringLiteral(
                "Warning: Exiting the print manager will halt all print jobs\ncurrently in progress.  They will "
                "be resumed the\nnext time you run print manager.\n\nAre you sure you want to quit?"),
            CMessageBox::Buttons::YesNo, CMessageBox::Icon::Exclamation, CMessageBox::Result::No,
            QStringLiteral("Are you sure?")};
        if (CMessageBox::Show(request, this) != CMessageBox::Result::Yes) {
            // Keeps the window open: exec goes on, and nothing has been paused.
            event->ignore();
            return;
        }
        // Reached only after Yes and with a batch printing; it comes before done, which lets Run
        // go on to the manager's Shutdown.
        m_pManager->PauseForClose();
    }
    event->accept();
    // Called directly, since reject would lead back through close into this handler.
    done(QDialog::Rejected);
}
