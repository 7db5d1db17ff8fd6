/*
 * Builds the window around the page view, with its actions, menus and bars, and carries out the
 * printing commands. Printing, setup and exit are connected here, while the actions kept as
 * members are only created and placed, for the application to connect. One printer lives as long
 * as the frame, so what a dialog sets on it carries over to the next print. Printing and preview
 * both put the report's layout on it first and then draw through the view's Print.
 */
#include "printpreview/ui/MainFrame.h"

#include "printpreview/ui/DlgCtrlProps.h"
#include "printpreview/ui/JOVPrintPreviewDoc.h"
#include "printpreview/ui/JOVPrintPreviewView.h"
#include "rctrllib/RCtrl.h"
#include "platform/ui/WindowSystemClose.h"
#include "rctrllib/RCtrlReport.h"

#include <QApplication>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace {

// The prompt holds two texts parted by a line break: "Create a new report\nNew" gives the status
// tip "Create a new report" and the tool tip "New". Without keys the action gets no shortcut.
QAction *MakeAction(QObject *owner, const QString &text, const QString &prompt, const QKeySequence &keys = {})
{
    auto *action = new QAction(text, owner);
    action->setStatusTip(prompt.section(QLatin1Char('\n'), 0, 0));
    action->setToolTip(prompt.section(QLatin1Char('\n'), 1, 1));
    if (!keys.isEmpty())
        action->setShortcut(keys);
    return action;
}

} // namespace

// The view connects to the document while being built, so doc must already exist and must outlive
// the frame. The view is a child that Qt deletes; QPrinter is no QObject and takes no parent, so a
// unique_ptr holds it.
CMainFrame::CMainFrame(CJOVPrintPreviewDoc *doc, QWidget *parent)
    : QMainWindow(parent), m_pDoc(doc), m_pView(new CJOVPrintPreviewView(doc, this)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_pWindowSystemClose(std::make_unique<CWindowSystemClose>(this))
{
    setWindowTitle(QStringLiteral("JOVPrintPreview"));
    setCentralWidget(m_pView);
    QStyle *style = QApplication::style();

    m_actNew = MakeAction(this, QStringLiteral("&New"), QStringLiteral("Create a new report\nNew"), QKeySequence::New);
    m_actNew->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    m_actOpen = MakeAction(this, QStringLiteral("&Open..."), QStringLiteral("Open an existing report\nOpen"),
                           QKeySequence::Open);
    m_actOpen->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    m_actSave =
        MakeAction(this, QStringLiteral("&Save"), QStringLiteral("Save the active report\nSave"), QKeySequence::Save);
    m_actSave->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    m_actSelectDatabase = MakeAction(this, QStringLiteral("Select &Database..."),
                                     QStringLiteral("Select a database to load and save reports\nSelect Database"));
    QAction *print = MakeAction(this, QStringLiteral("&Print..."), QStringLiteral("Print the active document\nPrint"),
                                QKeySequence::Print);
    print->setIcon(style->standardIcon(QStyle::SP_FileDialogDetailedView));
    QAction *preview =
        MakeAction(this, QStringLiteral("Print Pre&view"), QStringLiteral("Display full pages\nPrint Preview"));
    QAction *setup = MakeAction(this, QStringLiteral("P&rint Setup..."),
                                QStringLiteral("Change the printer and printing options\nPrint Setup"));
    QAction *exit = MakeAction(this, QStringLiteral("E&xit"),
                               QStringLiteral("Quit the application; prompts to save documents\nExit"));
    m_actProperties = MakeAction(this, QStringLiteral("&Properties..."),
                                 QStringLiteral("View properties for this object\nProperties"),
                                 QKeySequence(Qt::ALT | Qt::Key_Return));
    m_actProperties->setIcon(style->standardIcon(QStyle::SP_FileDialogInfoView));
    m_actReportProperties = MakeAction(this, QStringLiteral("&Report Properties..."),
                                       QStringLiteral("View properties for this report\nReport properties"));
    connect(print, &QAction::triggered, this, &CMainFrame::OnFilePrint);
    connect(preview, &QAction::triggered, this, &CMainFrame::OnFilePrintPreview);
    connect(setup, &QAction::triggered, this, &CMainFrame::OnFilePrintSetup);
    // Exit goes through close(), and so takes the same close event as the title bar's button.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addActions({m_actNew, m_actOpen, m_actSave});
    file->addSeparator();
    file->addAction(m_actSelectDatabase);
    file->addSeparator();
    file->addActions({print, preview, setup});
    file->addSeparator();
    file->addAction(exit);

    auto *toolbar = new QToolBar(QStringLiteral("Toolbar"), this);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setIconSize(QSize(16, 15));
    // These are the same action objects as in the File menu, so one connection and one enabled
    // state serve both places.
    toolbar->addActions({m_actNew, m_actOpen, m_actSave});
    toolbar->addSeparator();
    toolbar->addAction(print);
    toolbar->addSeparator();
    toolbar->addAction(m_actProperties);
    addToolBar(Qt::TopToolBarArea, toolbar);
    statusBar()->showMessage(QStringLiteral("Ready"));

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction *toggleToolbar = toolbar->toggleViewAction();
    toggleToolbar->setText(QStringLiteral("&Toolbar"));
    view->addAction(toggleToolbar);
    // A toolbar brings its own toggle, which follows its visibility. The status bar has none, so
    // this action starts checked to match the visible bar and then drives it.
    QAction *toggleStatus = view->addAction(QStringLiteral("&Status Bar"));
    toggleStatus->setCheckable(true);
    toggleStatus->setChecked(true);
    connect(toggleStatus, &QAction::toggled, statusBar(), &QWidget::setVisible);

    QMenu *object = menuBar()->addMenu(QStringLiteral("&Object"));
    object->addActions({m_actProperties, m_actReportProperties});
    // The right button pops up the Object menu itself, so both offer the same commands. The menu
    // bar keeps owning it; the view only borrows the pointer.
    m_pView->m_pContextMenu = object;
    // A null control means that the choice was cleared, and "Ready" then replaces whatever the bar
    // showed. A reload can pass through here as well, so a message meant to stay, like the one of
    // EditDefinitions, has to be written after the selection is settled.
    connect(m_pView, &CJOVPrintPreviewView::selectionChanged, this, [this](CRCtrl *control) {
        statusBar()->showMessage(control ? QStringLiteral("Chosen: %1 (%2). Object > Properties opens its properties.")
                                               .arg(control->m_strName, ControlKindName(control))
                                         : QStringLiteral("Ready"));
    });
    resize(900, 700);
}

CMainFrame::~CMainFrame() = default;

// Called before each print and preview, because the report or its orientation may have changed
// since the last one while the printer stayed the same. An orientation picked in Print Setup gives
// way to the report's.
void CMainFrame::UseReportLayout()
{
    const CRCtrlReport *report = m_pDoc ? m_pDoc->Report() : nullptr;
    if (!report)
        return;
    // The printer's present paper size goes in, so a size chosen in Print Setup stays the base of
    // the report's layout.
    const QPageLayout layout = report->PageLayoutOn(m_printer->pageLayout().pageSize());
    // A printer that cannot print to the paper's edge keeps its own margins, never the
    // other orientation.
    if (!m_printer->setPageLayout(layout))
        m_printer->setPageOrientation(layout.orientation());
}

void CMainFrame::OnFilePrint()
{
    // Comes before the dialog, so that the dialog opens on the report's layout and what the user
    // then changes in it still holds for the print.
    UseReportLayout();
    QPrintDialog dialog(m_printer.get(), this);
    if (RunDialog(m_runner, dialog) == QDialog::Accepted)
        m_pView->Print(*m_printer);
}

void CMainFrame::OnFilePrintPreview()
{
    UseReportLayout();
    QPrintPreviewDialog dialog(m_printer.get(), this);
    // Connected before the dialog runs, because it asks for the page when it opens and again
    // whenever the preview has to be made anew, as after a change of orientation. Drawing goes to
    // the printer handed in by the signal.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *printer) { m_pView->Print(*printer); });
    RunDialog(m_runner, dialog);
}

void CMainFrame::OnFilePrintSetup()
{
    QPageSetupDialog dialog(m_printer.get(), this);
    // The result needs no test: on OK the dialog writes its settings into m_printer itself, where
    // the next print finds them.
    RunDialog(m_runner, dialog);
}
