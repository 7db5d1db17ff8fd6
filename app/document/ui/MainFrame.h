#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class CDocView;
class CHelpKey;
class CHelpWindow;
class CJOVDoc;
class CWindowSystemClose;
class QDialog;
class QLabel;
class QMenu;
class QPrinter;
class QStackedWidget;
class QToolBar;
class QUrl;

// The program's one top-level window: toolbars, the six-pane status bar and one menu bar per
// view, switching the open document between its database, goal and report views. Views are
// created on first use and kept alive, hidden, until the frame goes.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    // Makes the view of a mode (1 database, 2 goal, 3 report) for the document.
    using ViewFactory = std::function<std::unique_ptr<CDocView>(int mode, CJOVDoc *pDocument)>;
    using CommandHandler = std::function<void()>;
    using HelpOpener = std::function<bool(const QUrl &)>;
    // The guide's page of a window of the program ("JOVguide_groups.htm"), or empty when it
    // has none of its own.
    using HelpPageFinder = std::function<QString(const QWidget &window)>;

    static constexpr int kPaneCount = 6;
    static constexpr int kMinimumWidth = 1024;
    static constexpr int kMinimumHeight = 700;

    explicit CMainFrame(CJOVDoc *pDocument = nullptr, ViewFactory factory = {}, QWidget *parent = nullptr);
    ~CMainFrame() override;

    // Texts of status panes 1 and 2, written by the document, shown when the database view is.
    QString m_strYearText = QStringLiteral("All Years");
    QString m_strGroupText = QStringLiteral("All Students");

    int GetViewMode() const { return m_nViewMode; }
    void OnViewDatabase() { SwitchTo(1); }
    void OnViewGoals() { SwitchTo(2); }
    void OnViewReports() { SwitchTo(3); }
    void ShowDatabaseView() { OnViewDatabase(); }

    CDocView *GetActiveView() const;
    // The view of a mode, or null before it was first shown.
    CDocView *GetView(int mode) const;
    CJOVDoc *GetDocument() const { return m_pDocument; }

    // Asks every view to bring itself up to date.
    void UpdateAllViews();
    // The database view refreshes its record counts.
    void OnUpdateCounts();

    // Commands are enabled only while someone serves them (and no computation runs, for the
    // commands that change data). The frame serves the view, bar and help commands itself.
    void SetCommandHandler(int id, CommandHandler handler);
    // A served command is enabled only while the enabler answers true (asked again whenever
    // the view changes); an empty one removes it.
    void SetCommandEnabler(int id, std::function<bool()> enabler);
    QAction *Action(int id) const;

    QString GetPaneText(int pane) const;
    void SetPaneText(int pane, const QString &text);
    // Makes the pane as wide as its text in the status bar's font, plus 3 pixels.
    void FitPaneToText(int pane);
    // The panes of the view on show: the first N of the six.
    int GetVisiblePaneCount() const { return m_nVisiblePanes; }

    QToolBar *MainToolBar() const { return m_pToolBar; }
    QToolBar *NewChartToolBar() const { return m_pReportToolBar; }
    QToolBar *NewReportToolBar() const { return m_pNewReportToolBar; }
    // The titles of the menu bar as it stands.
    QStringList MenuTitles() const;

    // The folders searched for the help pages, in order; the opener shows the topic page.
    void SetHelpFolders(const QStringList &folders) { m_helpFolders = folders; }
    void SetHelpOpener(HelpOpener opener) { m_helpOpener = std::move(opener); }
    // Opens the help topic "JOVguide_1.htm"; false when no help folder holds it.
    bool OnHelpTopics();
    // F1 in a window of the program: the guide at that window's page, or at the topic page
    // when it has none or no help folder holds it; false when neither can be shown. Shown
    // over a modal dialog, the guide is that dialog's own window, which goes with it, so
    // that the dialog does not block it.
    bool OnHelpFor(QWidget *window);
    void SetHelpPages(HelpPageFinder finder) { m_helpPages = std::move(finder); }
    // The topic page in the first folder that holds it, or empty.
    static QString FindHelpTopic(const QStringList &folders);
    // That page in the first folder that holds it, or empty.
    static QString FindHelpPage(const QStringList &folders, const QString &page);
    // The program's own help window, once a page was shown in it (not one of a dialog's).
    CHelpWindow *HelpWindow() const;

    // The size and place of the last session, or on first start most of the screen (at least
    // kMinimumWidth by kMinimumHeight where the screen has room) centred on it. Closing the
    // frame keeps them.
    void RestorePlacement();
    static QRect DefaultGeometry(const QRect &available);

    // Print Setup: the page set-up dialog on the frame's printer choice, which the print
    // commands start from. The runner shows the dialog (tests answer it).
    void OnFilePrintSetup();
    void ApplyPrintSetup(QPrinter &printer) const;
    void SetPrintSetupRunner(std::function<int(QDialog &)> runner) { m_printSetupRunner = std::move(runner); }

    // A computation runs on the user-interface thread and lets events through: while it does,
    // the commands that could change or delete its data are disabled and the window stays open.
    void BeginComputation();
    void EndComputation();
    bool IsComputing() const { return m_nComputations > 0; }

    // Tells whether a project is open: without one, the commands that work on a project are
    // disabled and refused. A frame without a gate serves every command.
    void SetProjectGate(std::function<bool()> isProjectOpen);
    // A command the frame would carry out now (not while a computation that it could disturb
    // runs, not without a project when it needs one).
    bool IsCommandAllowed(int id) const;
    // Enables each command as its handler, enabler, the computation and the project gate allow.
    void UpdateCommandStates();

signals:
    void ViewsUpdated();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateActions();
    void CreateToolBars();
    void CreateStatusBar();
    QToolBar *CreateToolBar(const QString &title, const std::vector<int> &ids);
    void SwitchTo(int mode);
    void InstallMenus(int mode);
    void OnCommand(int id);
    bool ShowHelpPage(const QUrl &url);
    // Closes every other window of the program and ends its event loop.
    void EndApplication();

    CJOVDoc *m_pDocument;
    ViewFactory m_viewFactory;
    int m_nViewMode = 1;
    int m_nVisiblePanes = kPaneCount;
    int m_nComputations = 0;
    std::function<bool()> m_projectGate;
    QStackedWidget *m_pStack;
    std::map<int, CDocView *> m_views;
    std::map<int, QAction *> m_actions;
    std::map<int, CommandHandler> m_handlers;
    std::map<int, std::function<bool()>> m_enablers;
    std::map<int, std::vector<QMenu *>> m_menus;
    QLabel *m_pPanes[kPaneCount] = {};
    QToolBar *m_pToolBar = nullptr;
    QToolBar *m_pReportToolBar = nullptr;
    QToolBar *m_pNewReportToolBar = nullptr;
    QStringList m_helpFolders;
    HelpOpener m_helpOpener;
    HelpPageFinder m_helpPages;
    std::unique_ptr<CHelpKey> m_pHelpKey;
    // The window destroyed by the window system ends the program as its close box does.
    std::unique_ptr<CWindowSystemClose> m_pWindowSystemClose;
    QPointer<CHelpWindow> m_pHelpWindow;
    std::unique_ptr<QPrinter> m_pPrinter;
    std::function<int(QDialog &)> m_printSetupRunner;
};

// Holds the frame's commands disabled for as long as it lives.
class CComputationGuard
{
public:
    explicit CComputationGuard(CMainFrame *pFrame);
    ~CComputationGuard();
    CComputationGuard(const CComputationGuard &) = delete;
    CComputationGuard &operator=(const CComputationGuard &) = delete;

private:
    QPointer<CMainFrame> m_pFrame;
};
