/*
 * Runs the main window of the program: one set of shared QActions feeds a prebuilt menu set per
 * view mode and the toolbars, and a stacked widget holds the views. A triggered action goes
 * through OnCommand, which handles the frame's own commands itself and passes others to registered
 * handlers. SwitchTo changes view, menus, panes and bars together. UpdateCommandStates recomputes
 * the enabled state of every action and must run after a change to handlers, enablers, gate, view
 * or computation count. The actions have to exist before the toolbars, status bar and menus are
 * built, since those look them up by id.
 */
#include "app/document/ui/MainFrame.h"

#include "app/document/ui/AppSettings.h"
#include "app/document/ui/DocView.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/HelpKey.h"
#include "app/document/ui/HelpWindow.h"
#include "app/document/ui/JOVView.h"
#include "platform/ui/WindowSystemClose.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QUrl>

#include <algorithm>

using namespace FrameCommands;

namespace {

const char *const kHelpTopic = "JOVguide_1.htm";

// Used when the constructor is given an empty factory. Goal and report modes then get a plain
// CDocView, so switching to them still works.
std::unique_ptr<CDocView> DefaultView(int mode, CJOVDoc *pDocument)
{
    // The goal and report views live in libraries above this one; the program's factory
    // makes them.
    if (mode == DatabaseMode)
        return std::make_unique<CJOVView>(pDocument);
    return std::make_unique<CDocView>(pDocument);
}

// Turns a menu text into words for tips: "&Open..." becomes "Open". Every ampersand is removed,
// not just the first.
QString PlainText(const char *text)
{
    return QString::fromUtf8(text).remove(QLatin1Char('&')).remove(QStringLiteral("...")).trimmed();
}

} // namespace

// UpdateCommandStates comes last because the print commands ask the active view whether it can
// print, and there is none until the stack holds one.
CMainFrame::CMainFrame(CJOVDoc *pDocument, ViewFactory factory, QWidget *parent)
    : QMainWindow(parent), m_pDocument(pDocument), m_viewFactory(factory ? std::move(factory) : DefaultView),
      m_pStack(new QStackedWidget(this)), m_helpOpener([this](const QUrl &url) { return ShowHelpPage(url); }),
      m_pHelpKey(std::make_unique<CHelpKey>([this](QWidget *window) { OnHelpFor(window); })),
      m_pWindowSystemClose(std::make_unique<CWindowSystemClose>(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    setCentralWidget(m_pStack);
    CreateActions();
    CreateToolBars();
    CreateStatusBar();

    // The database view is there from the start, as the first view of the document.
    std::unique_ptr<CDocView> view = m_viewFactory(DatabaseMode, m_pDocument);
    // The map only borrows the view; release() hands it to the stack, which owns it from then on.
    // SwitchTo could not do this work, as the mode already starts as the database mode and it
    // would return at once.
    m_views[DatabaseMode] = view.get();
    m_pStack->addWidget(view.release());
    InstallMenus(DatabaseMode);
    UpdateCommandStates();
}

// Defined here because the unique_ptr members hold types that the header only forward-declares,
// and deleting them needs the full definitions.
CMainFrame::~CMainFrame() = default;

// Works in two passes: first one action per command id over the layouts of all modes, then the
// menus that refer to those actions. Toolbars and menus share the action, so one setEnabled or
// setChecked shows everywhere.
void CMainFrame::CreateActions()
{
    auto *viewGroup = new QActionGroup(this);
    // The first text met for an id creates its action; later ones are skipped here, and
    // InstallMenus applies the wording of the view on show.
    auto ensure = [this, viewGroup](int id, const char *text) {
        if (m_actions.count(id))
            return;
        auto *action = new QAction(QString::fromUtf8(text), this);
        action->setStatusTip(PlainText(text));
        // A prompt, where the command has one, replaces the plain menu text set just above.
        if (const char *prompt = PromptOf(id))
            action->setStatusTip(QString::fromUtf8(prompt));
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        // QActionGroup is exclusive by default, so checking one view command unchecks the other
        // two.
        if (id == ViewDatabase || id == ViewGoals || id == ViewReports) {
            action->setCheckable(true);
            viewGroup->addAction(action);
        }
        // Both bars start visible, hence checked. The toggled signals are connected later, so this
        // setChecked reaches no bar yet.
        if (id == ViewToolBar || id == ViewStatusBar) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        m_actions.emplace(id, action);
    };
    auto addAll = [&ensure](const std::vector<MenuItem> &items) {
        for (const MenuItem &item : items) {
            if (item.id != 0)
                ensure(item.id, item.text);
        }
    };
    for (int mode = DatabaseMode; mode <= ReportMode; ++mode) {
        for (const Menu &menu : LayoutOf(mode).menus) {
            addAll(menu.items);
            addAll(menu.submenu);
            addAll(menu.secondSubmenu);
        }
    }
    // Guarantees an action for this command even if no menu lists it; when one does, the call
    // changes nothing.
    ensure(ImportExport, TextOf(ImportExport));
    m_actions[ViewDatabase]->setChecked(true);

    // Every id in this table must have an action by now: operator[] would insert a null pointer
    // for an unknown id, and setShortcut would be called through it.
    const std::pair<int, QKeySequence> shortcuts[] = {
        {FileNew, QKeySequence::New}, {FileOpen, QKeySequence::Open}, {FileSave, QKeySequence::Save},
        {Print, QKeySequence::Print}, {Undo, QKeySequence::Undo},     {Cut, QKeySequence::Cut},
        {Copy, QKeySequence::Copy},   {Paste, QKeySequence::Paste},   {HelpTopics, QKeySequence::HelpContents}};
    for (const auto &[id, key] : shortcuts)
        m_actions[id]->setShortcut(key);

    // Menus of every view, made once; a switch only swaps which of them the bar shows.
    for (int mode = DatabaseMode; mode <= ReportMode; ++mode) {
        for (const Menu &layout : LayoutOf(mode).menus) {
            auto *menu = new QMenu(QString::fromUtf8(layout.title), this);
            // Id 0 stands for a separator. at() throws for an id without an action, which is why
            // the first pass has to cover all the layouts beforehand.
            auto fill = [this](QMenu *target, const std::vector<MenuItem> &items) {
                for (const MenuItem &item : items) {
                    if (item.id == 0)
                        target->addSeparator();
                    else
                        target->addAction(m_actions.at(item.id));
                }
            };
            // Submenus are filled in before the menu's own items, so they stand at the top of the
            // menu.
            if (layout.submenuTitle)
                fill(menu->addMenu(QString::fromUtf8(layout.submenuTitle)), layout.submenu);
            if (layout.secondSubmenuTitle)
                fill(menu->addMenu(QString::fromUtf8(layout.secondSubmenuTitle)), layout.secondSubmenu);
            fill(menu, layout.items);
            m_menus[mode].push_back(menu);
        }
    }
}

// Builds a bar from command ids, 0 being a separator. Each other id must already have an action,
// or at() throws.
QToolBar *CMainFrame::CreateToolBar(const QString &title, const std::vector<int> &ids)
{
    auto *bar = new QToolBar(title, this);
    bar->setObjectName(title);
    bar->setIconSize(QSize(20, 20));
    for (const int id : ids) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction *action = m_actions.at(id);
        // The action may sit on several bars; an icon it already has is kept.
        if (const char *icon = IconOf(id); icon && action->icon().isNull())
            action->setIcon(QIcon(QString::fromLatin1(icon)));
        const char *tip = ToolTipOf(id);
        // An explicit tool tip also stays put when InstallMenus rewords the action, whereas Qt's
        // default tip would follow the text.
        action->setToolTip(tip ? QString::fromUtf8(tip) : PlainText(TextOf(id)));
        bar->addAction(action);
    }
    return bar;
}

void CMainFrame::CreateToolBars()
{
    m_pToolBar = CreateToolBar(QStringLiteral("Main"), FrameCommands::MainToolBar());
    addToolBar(Qt::LeftToolBarArea, m_pToolBar);

    m_pReportToolBar = CreateToolBar(QStringLiteral("New Chart"), FrameCommands::NewChartToolBar());
    m_pNewReportToolBar = CreateToolBar(QStringLiteral("New Report"), FrameCommands::NewReportToolBar());
    for (QToolBar *bar : {m_pReportToolBar, m_pNewReportToolBar}) {
        bar->setAllowedAreas(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, bar);
        // Hidden until SwitchTo reaches a mode whose layout asks for the report bars.
        bar->setVisible(false);
    }
    // Listens to toggled rather than triggered, so checking the action from code moves the bar as
    // well. OnCommand therefore does nothing for this command.
    connect(m_actions[ViewToolBar], &QAction::toggled, m_pToolBar, &QToolBar::setVisible);
}

void CMainFrame::CreateStatusBar()
{
    const QString initial[kPaneCount] = {
        QString(),           QStringLiteral("All Years"), QStringLiteral("All Students"),
        QStringLiteral("0"), QStringLiteral("0"),         QStringLiteral("Done")};
    for (int pane = 0; pane < kPaneCount; ++pane) {
        m_pPanes[pane] = new QLabel(initial[pane], this);
        m_pPanes[pane]->setObjectName(QStringLiteral("pane%1").arg(pane));
        // Pane 0 takes the spare width on the left. As an ordinary widget it is covered by
        // temporary messages such as status tips, while the permanent panes on the right stay
        // readable.
        if (pane == 0) {
            statusBar()->addWidget(m_pPanes[pane], 1);
        } else {
            m_pPanes[pane]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            statusBar()->addPermanentWidget(m_pPanes[pane]);
        }
    }
    connect(m_actions[ViewStatusBar], &QAction::toggled, statusBar(), &QStatusBar::setVisible);
}

// Clearing the bar only detaches the menus; the frame is their parent, so they survive for the
// next switch to their mode.
void CMainFrame::InstallMenus(int mode)
{
    menuBar()->clear();
    for (QMenu *menu : m_menus[mode])
        menuBar()->addMenu(menu);
    // Views share one action per command, but a view may word a command its own way
    // ("About JOV..." in the Goals view).
    const auto retitle = [this](const std::vector<MenuItem> &items) {
        for (const MenuItem &item : items)
            if (item.id != 0)
                m_actions.at(item.id)->setText(QString::fromUtf8(item.text));
    };
    for (const Menu &layout : LayoutOf(mode).menus) {
        retitle(layout.items);
        retitle(layout.submenu);
        retitle(layout.secondSubmenu);
    }
}

// Titles come back as the layout words them, with any ampersand mnemonic marks still in.
QStringList CMainFrame::MenuTitles() const
{
    QStringList titles;
    for (const QAction *action : menuBar()->actions())
        titles.append(action->text());
    return titles;
}

// Null while the stack is empty, so callers check before use.
CDocView *CMainFrame::GetActiveView() const
{
    return qobject_cast<CDocView *>(m_pStack->currentWidget());
}

CDocView *CMainFrame::GetView(int mode) const
{
    const auto it = m_views.find(mode);
    return it == m_views.end() ? nullptr : it->second;
}

// Shows the view of a mode, creating it on first use. Asking for the current mode returns early,
// without a refresh.
void CMainFrame::SwitchTo(int mode)
{
    if (mode == m_nViewMode)
        return;
    CDocView *view = GetView(mode);
    if (!view) {
        std::unique_ptr<CDocView> created = m_viewFactory(mode, m_pDocument);
        view = created.get();
        // The map keeps a plain pointer, valid as long as the stack, which takes ownership in the
        // next step, keeps the view.
        m_views[mode] = view;
        m_pStack->addWidget(created.release());
    }
    m_nViewMode = mode;
    // Has to precede UpdateCommandStates, which asks the stack's current view whether printing is
    // possible.
    m_pStack->setCurrentWidget(view);

    const ViewLayout &layout = LayoutOf(mode);
    InstallMenus(mode);
    UpdateCommandStates();
    m_nVisiblePanes = layout.paneCount;
    for (int pane = 0; pane < kPaneCount; ++pane)
        m_pPanes[pane]->setVisible(pane < m_nVisiblePanes);
    m_pReportToolBar->setVisible(layout.reportToolBars);
    m_pNewReportToolBar->setVisible(layout.reportToolBars);

    const QFontMetrics metrics(statusBar()->font());
    // The year and group texts may have changed while another view was on show, so panes 1 and 2
    // are filled and sized again. Report mode only resets the minimum width of pane 1 and leaves
    // its text alone.
    if (mode == DatabaseMode) {
        m_pPanes[1]->setText(m_strYearText);
        m_pPanes[1]->setMinimumWidth(metrics.horizontalAdvance(m_strYearText) + 3);
        m_pPanes[2]->setText(m_strGroupText);
        m_pPanes[2]->setMinimumWidth(metrics.horizontalAdvance(m_strGroupText));
    } else if (mode == ReportMode) {
        m_pPanes[1]->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("All Years")) + 3);
    }
    // Keeps the check mark right when the switch came from code and not from the action.
    // setChecked emits toggled but not triggered, so OnCommand is not entered again.
    m_actions[mode == DatabaseMode ? ViewDatabase : mode == GoalMode ? ViewGoals : ViewReports]->setChecked(true);
    UpdateAllViews();
}

// Reaches hidden views too, but only those already created. The signal goes out last, when views
// and command states are both current.
void CMainFrame::UpdateAllViews()
{
    for (const auto &[mode, view] : m_views)
        view->OnUpdate();
    // Opening or closing a project changes which commands can run.
    UpdateCommandStates();
    emit ViewsUpdated();
}

void CMainFrame::OnUpdateCounts()
{
    if (CDocView *view = GetView(DatabaseMode))
        view->OnUpdateCounts();
    // Commands may wait for the grid's first row.
    UpdateCommandStates();
}

// An index outside 0 to 5 gives an empty string here and is ignored by the two setters below.
QString CMainFrame::GetPaneText(int pane) const
{
    return pane >= 0 && pane < kPaneCount ? m_pPanes[pane]->text() : QString();
}

void CMainFrame::SetPaneText(int pane, const QString &text)
{
    if (pane >= 0 && pane < kPaneCount)
        m_pPanes[pane]->setText(text);
}

// Measures the text the pane holds now, so call it after SetPaneText, which leaves the minimum
// width as it was. A text 60 pixels wide gives a minimum of 63.
void CMainFrame::FitPaneToText(int pane)
{
    if (pane >= 0 && pane < kPaneCount)
        m_pPanes[pane]->setMinimumWidth(QFontMetrics(statusBar()->font()).horizontalAdvance(m_pPanes[pane]->text()) +
                                        3);
}

// An empty handler erases the entry instead of being stored, because UpdateCommandStates takes the
// mere presence of an entry as proof that the command is served.
void CMainFrame::SetCommandHandler(int id, CommandHandler handler)
{
    if (handler)
        m_handlers[id] = std::move(handler);
    else
        m_handlers.erase(id);
    UpdateCommandStates();
}

void CMainFrame::SetCommandEnabler(int id, std::function<bool()> enabler)
{
    if (enabler)
        m_enablers[id] = std::move(enabler);
    else
        m_enablers.erase(id);
    UpdateCommandStates();
}

QAction *CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// Enablers and the project gate are called from here, so they must not call back into anything
// that updates command states, or the calls would recurse.
void CMainFrame::UpdateCommandStates()
{
    // These ids match the cases of the switch in OnCommand. One added there needs an entry here
    // too, or its action stays disabled without a handler.
    static constexpr int kOwnCommands[] = {ViewDatabase,      ViewGoals, ViewReports, ViewToolBar,  ViewStatusBar,
                                           HelpTopics,        Exit,      Print,       PrintPreview, PrintSetup,
                                           PrintSetupDatabase};
    for (const auto &[id, action] : m_actions) {
        bool served = m_handlers.count(id) > 0 ||
                      std::find(std::begin(kOwnCommands), std::end(kOwnCommands), id) != std::end(kOwnCommands);
        // For printing the active view alone decides; a registered handler does not count.
        if (id == Print || id == PrintPreview) {
            const CDocView *view = GetActiveView();
            served = view && view->CanPrint();
        }
        // An enabler can only withhold a served command, never enable an unserved one, and it is
        // not asked when the command is unserved.
        if (const auto enabler = m_enablers.find(id); served && enabler != m_enablers.end())
            served = enabler->second();
        action->setEnabled(served && IsCommandAllowed(id));
    }
}

void CMainFrame::SetProjectGate(std::function<bool()> isProjectOpen)
{
    m_projectGate = std::move(isProjectOpen);
    UpdateCommandStates();
}

// The computation check comes first, so the gate is not asked about a command already refused.
bool CMainFrame::IsCommandAllowed(int id) const
{
    if (IsComputing() && ChangesData(id))
        return false;
    return !NeedsProject(id) || !m_projectGate || m_projectGate();
}

// Checks permission again, because an action's enabled state is only as fresh as the last
// UpdateCommandStates and the project or computation may have changed since.
void CMainFrame::OnCommand(int id)
{
    if (!IsCommandAllowed(id))
        return;
    switch (id) {
    case ViewDatabase: OnViewDatabase(); return;
    case ViewGoals: OnViewGoals(); return;
    case ViewReports: OnViewReports(); return;
    case HelpTopics: OnHelpTopics(); return;
    case Exit: close(); return;
    case Print:
        if (CDocView *view = GetActiveView())
            view->OnFilePrint();
        return;
    case PrintSetup:
    case PrintSetupDatabase: OnFilePrintSetup(); return;
    case PrintPreview:
        if (CDocView *view = GetActiveView())
            view->OnFilePrintPreview();
        return;
    case ViewToolBar:
    case ViewStatusBar: return; // the toggled signal shows or hides the bar
    default: break;
    }
    // Reached only by commands without a case above, so a handler registered for one of the
    // frame's own commands is not called.
    const auto it = m_handlers.find(id);
    if (it != m_handlers.end())
        it->second();
}

QString CMainFrame::FindHelpTopic(const QStringList &folders)
{
    return FindHelpPage(folders, QString::fromLatin1(kHelpTopic));
}

// Folder order decides: if the first and second both hold the page, the first one's copy is
// returned. The path is made absolute so that it yields a complete file URL even from a relative
// folder.
QString CMainFrame::FindHelpPage(const QStringList &folders, const QString &page)
{
    if (page.isEmpty())
        return {};
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(page);
        if (QFileInfo(path).isFile())
            return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

// Falls back to the topic page for a null window, the frame itself, a missing page finder, or a
// page that no folder holds. With an empty opener the result is false.
bool CMainFrame::OnHelpFor(QWidget *window)
{
    QString page;
    if (window && window != this && m_helpPages)
        page = FindHelpPage(m_helpFolders, m_helpPages(*window));
    if (page.isEmpty())
        return OnHelpTopics();
    return m_helpOpener && m_helpOpener(QUrl::fromLocalFile(page));
}

CHelpWindow *CMainFrame::HelpWindow() const
{
    return m_pHelpWindow;
}

bool CMainFrame::ShowHelpPage(const QUrl &url)
{
    // A modal dialog blocks every window but its own.
    CHelpWindow *help = m_pHelpWindow;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this) {
        // Searches direct children only, so a help window belonging to a dialog nested inside this
        // one is not picked up. One found is reused for the next page.
        help = modal->findChild<CHelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
        if (!help)
            help = new CHelpWindow(modal);
    } else if (!help) {
        // The member is a QPointer, so it turns null if the help window is deleted, and the next
        // request builds a new one.
        help = m_pHelpWindow = new CHelpWindow(this);
    }
    if (!help->ShowPage(url))
        return false;
    help->show();
    help->raise();
    help->activateWindow();
    return true;
}

// An available area of 1920 by 1040 gives 1728 by 936, centred. One of 1000 by 600 first gives the
// minimum 1024 by 700, then is cut back to 1000 by 600.
QRect CMainFrame::DefaultGeometry(const QRect &available)
{
    // Most of the screen, and room for the views where the screen has it; never more than the
    // screen, which the window placer then leaves room in for the frame.
    const QSize size = QSize(std::max(kMinimumWidth, available.width() * 9 / 10),
                             std::max(kMinimumHeight, available.height() * 9 / 10))
                           .boundedTo(available.size());
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(available.center());
    return frame;
}

void CMainFrame::RestorePlacement()
{
    // The size the user gave the window is theirs, however small; the window placer fits it
    // to the screen it opens on.
    const QByteArray saved = CAppSettings::LoadWindowGeometry();
    // Saved data that Qt cannot restore is treated like a first start. With no screen at all, the
    // minimum size at the origin is used.
    if (!saved.isEmpty() && restoreGeometry(saved))
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    setGeometry(DefaultGeometry(screen ? screen->availableGeometry() : QRect(0, 0, kMinimumWidth, kMinimumHeight)));
}

bool CMainFrame::OnHelpTopics()
{
    const QString topic = FindHelpTopic(m_helpFolders);
    return !topic.isEmpty() && m_helpOpener && m_helpOpener(QUrl::fromLocalFile(topic));
}

// The printer is created on first use and kept, so choices made in the dialog last until the next
// print or set-up. The dialog edits it directly, and its result is not looked at.
void CMainFrame::OnFilePrintSetup()
{
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(m_pPrinter.get(), this);
    if (m_printSetupRunner)
        m_printSetupRunner(dialog);
    else
        dialog.exec();
}

// Copies printer name and page layout only. Until Print Setup has been opened once there is
// nothing to copy, and the given printer stays as it was.
void CMainFrame::ApplyPrintSetup(QPrinter &printer) const
{
    if (!m_pPrinter)
        return;
    printer.setPrinterName(m_pPrinter->printerName());
    printer.setPageLayout(m_pPrinter->pageLayout());
}

// Computations may nest: the count going 0, 1, 2, 1, 0 updates the commands only on the first and
// last step.
void CMainFrame::BeginComputation()
{
    if (m_nComputations++ == 0)
        UpdateCommandStates();
}

void CMainFrame::EndComputation()
{
    // A surplus call at zero is ignored, so the count never goes negative.
    if (m_nComputations > 0 && --m_nComputations == 0)
        UpdateCommandStates();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // Closing would delete the data a running computation works on.
    if (IsComputing()) {
        event->ignore();
        return;
    }
    // A frame that is not on show leaves the stored geometry untouched.
    if (isVisible())
        CAppSettings::WriteWindowGeometry(saveGeometry());
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        EndApplication();
}

void CMainFrame::EndApplication()
{
    // The program ends with its main window, whatever else of it is open: a window of its
    // own alone would otherwise keep it running, unseen, with the project locked.
    // Closing one window may delete others.
    std::vector<QPointer<QWidget>> windows;
    // Guarded pointers turn null when a window is deleted, so the loop below can skip those that
    // went with an earlier one.
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.emplace_back(window);
    for (const QPointer<QWidget> &window : windows) {
        if (!window || window == this || !window->isVisible() || window->windowType() == Qt::Desktop)
            continue;
        // A window that refuses to close is hidden instead. The second test of the pointer covers
        // one deleted during close().
        if (!window->close() && window)
            window->hide();
    }
    // Outside an event loop (a test driving the frame) there is nothing to end.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}

// Accepts a null frame, in which case the guard does nothing.
CComputationGuard::CComputationGuard(CMainFrame *pFrame) : m_pFrame(pFrame)
{
    if (m_pFrame)
        m_pFrame->BeginComputation();
}

// The pointer is null if the frame was destroyed during the computation, and there is then no
// count to lower.
CComputationGuard::~CComputationGuard()
{
    if (m_pFrame)
        m_pFrame->EndComputation();
}
