/*
 * Shows the project's reports as a list above an area of report windows and carries out the
 * report, folder and print commands. Three pieces of state work together: the row selected in the
 * list, which most commands act on; m_pCurrentReport, which printing uses; and m_pActiveReportWnd,
 * the window last activated. m_listReportWnds keeps the windows in order of activation, the latest
 * last. OnUpdate reloads the list, drops reports that left the collection, and connects or
 * disconnects the frame's commands as the view gains or loses its place as the active one. Reports
 * belong to the collection, so pointers to them must be cleared before they are deleted.
 */
#include "app/reports/ui/JOVReportView.h"

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/DialogCommandPrompts.h"
#include "app/document/ui/DlgMinimumSampleSize.h"
#include "app/document/ui/DlgProgress.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/MainFrame.h"
#include "app/groups/Filter.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/NewReportCommands.h"
#include "app/reports/ReportCollection.h"
#include "app/reports/ReportProgress.h"
#include "app/reports/ui/DlgMoveToFolder.h"
#include "app/reports/ui/DlgNewFolder.h"
#include "app/reports/ui/DlgRenameFolder.h"
#include "app/reports/ui/DlgReportExtrapolate.h"
#include "app/reports/ui/ReportListCtl.h"
#include "app/reports/ui/ReportPrint.h"
#include "app/reports/ui/ReportSeries.h"
#include "app/reports/ui/ReportWnd.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

using namespace FrameCommands;

namespace {

const QString kSource = QStringLiteral("JOVReportView");
const QString kNoReport = QStringLiteral("No report has been selected. Please select a report first.");
const QString kCannotPerform = QStringLiteral("This operation cannot be performed on the item selected.");
// The text doubles as a key: the folder commands compare the selected row's name with it to tell
// the root from a real folder, so it must match what the list shows.
const QString kRootFolder = QStringLiteral("Root Folder");
const QString kStudentReportShown =
    QStringLiteral("An Individual Student Report has no chart to show: it prints a sheet for each student. "
                   "To print the sheets again, choose Edit Chart, check the settings and press Finish.");

void Inform(const QString &text, QWidget *parent)
{
    CMessageBox::Show(text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Information, parent);
}

void Refuse(const QString &text, const QString &caption, QWidget *parent)
{
    CMessageBox::Request request;
    request.text = text;
    request.icon = CMessageBox::Icon::Stop;
    request.caption = caption;
    CMessageBox::Show(request, parent);
}

// The progress dialog of a report computation.
class CReportProgressDialog : public CReportProgress
{
public:
    explicit CReportProgressDialog(QWidget *parent) : m_dialog(parent) {}
    // A computation that announces no steps still gets a dialog with one step.
    void SetStepCount(int steps, const QString &text) override { m_dialog.SetStepCount(std::max(steps, 1), text); }
    int BeginStep(int items, const QString &caption) override { return m_dialog.BeginStep(items, caption); }
    void Advance(const QString &text, int items) override { m_dialog.Advance(text, items); }

private:
    CDlgProgress m_dialog;
};

QPixmap BannerPicture()
{
    QPixmap pixmap(1000, 51);
    pixmap.fill(QColor(40, 70, 120));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    QFont font = LabelFont();
    font.setPixelSize(22);
    painter.setFont(font);
    painter.drawText(QRect(16, 0, 600, 51), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("JOV Reports"));
    return pixmap;
}

} // namespace

CJOVReportView::CJOVReportView(CJOVDoc *pDocument, QWidget *parent)
    : CDocView(pDocument, parent), m_pBanner(new QLabel(this)), m_pSplitter(new QSplitter(Qt::Vertical, this)),
      m_pFolderPath(new CReportFolderPath(m_pSplitter)), m_pReportList(new CReportListCtl(m_pSplitter)),
      m_pMdiArea(new QMdiArea(m_pSplitter)), m_printerChooser([](QPrinter &printer, QWidget *owner) {
          QPrintDialog dialog(&printer, owner);
          return CModalRunner::Run(dialog) == QDialog::Accepted;
      })
{
    setObjectName(QStringLiteral("CJOVReportView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(palette);

    m_pBanner->setPixmap(BannerPicture());
    m_pBanner->setFixedHeight(51);
    // A label with a picture otherwise asks for the picture's width as its minimum, and the 1000
    // pixels of the banner would keep the view from being made narrower.
    m_pBanner->setMinimumWidth(1);
    m_pMdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    m_pMdiArea->setBackground(QColor(192, 192, 192));
    // The area stays hidden until ShowReportWindow opens the first window, so the list has the
    // whole height until then.
    m_pMdiArea->hide();
    // The list with its path line above it, as one pane of the splitter.
    auto *listPane = new QWidget(m_pSplitter);
    auto *listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(m_pFolderPath);
    listLayout->addWidget(m_pReportList, 1);
    // The path line follows the list's own signal, so each listing it announces updates the line,
    // whoever asked for it. The empty folder name, the root, gets the closed picture.
    connect(m_pReportList, &CReportListCtl::FolderListed, this, [this](const QString &folder) {
        m_pFolderPath->SetFolder(folder, m_pReportList->RowImage(folder.isEmpty() ? CReportListCtl::kClosedFolder
                                                                                  : CReportListCtl::kOpenFolder));
    });
    // Widgets made with the splitter as parent join it on their own. Adding them again fixes the
    // order, pane at 0 and window area at 1, which the stretch factor below depends on.
    m_pSplitter->addWidget(listPane);
    m_pSplitter->addWidget(m_pMdiArea);
    m_pSplitter->setStretchFactor(1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_pBanner);
    layout->addWidget(m_pSplitter, 1);
    resize(900, 600);

    m_pReportList->SetView(this);
    m_pReportList->SetDocument(pDocument);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CJOVReportView::OnSubWindowActivated);

    // The factory replaced here is kept so that the destructor can put it back. The window is
    // looked up when a dialog is made, since the view may have been placed in a frame by then.
    m_previousFactory = SetReportProgressFactory([this] { return std::make_unique<CReportProgressDialog>(window()); });
    WireDocumentPrompts(true);
}

CJOVReportView::~CJOVReportView()
{
    // The area outlives this destructor's body, being a child widget, and can still report
    // activations while its windows are destroyed. Without the disconnect those would reach a view
    // whose members are gone.
    disconnect(m_pMdiArea, nullptr, this, nullptr);
    // This call and the next two take back the handlers that capture this view, so that neither
    // the frame, the document nor the progress factory calls into it later.
    RegisterCommands(false);
    WireDocumentPrompts(false);
    SetReportProgressFactory(std::move(m_previousFactory));
}

// Lends the document a way to close the report windows, and its prompts a way to ask for the
// selection and detach a report. Repeating it replaces the earlier functions, which lets
// RegisterCommands call it on each update of the active view. Prompts of another type are left
// alone; the window closer is set all the same.
void CJOVReportView::WireDocumentPrompts(bool attach)
{
    CJOVDoc *pDoc = GetDocument();
    if (pDoc)
        pDoc->SetReportWindowCloser(attach ? std::function<void()>([this] { CloseAllReportWindows(); }) : nullptr);
    auto *pPrompts = pDoc ? dynamic_cast<CDialogCommandPrompts *>(pDoc->GetCommandPrompts()) : nullptr;
    if (!pPrompts)
        return;
    if (!attach) {
        pPrompts->SetReportActions({});
        return;
    }
    pPrompts->SetReportActions({[this] { return IsActiveView(); }, [this] { return GetSelectedReport(); },
                                [this](const CReport &report) { DetachReport(&report); }});
}

// ---------------------------------------------------------------- the view in the frame

CMainFrame *CJOVReportView::GetFrame() const
{
    return qobject_cast<CMainFrame *>(window());
}

bool CJOVReportView::IsActiveView() const
{
    const CMainFrame *pFrame = GetFrame();
    // A view outside a main frame counts as active, so it gives focus to its windows at once
    // instead of waiting.
    return !pFrame || pFrame->GetActiveView() == this;
}

CReportCollection *CJOVReportView::GetCollection() const
{
    return GetDocument() ? GetDocument()->GetReportCollection<CReportCollection>() : nullptr;
}

// Inside a frame the refresh comes back to this view through the frame; alone, the view refreshes
// itself.
void CJOVReportView::UpdateAllViews()
{
    if (CMainFrame *pFrame = GetFrame())
        pFrame->UpdateAllViews();
    else
        OnUpdate();
}

void CJOVReportView::SetModified()
{
    if (GetDocument())
        GetDocument()->SetModifiedFlag(TRUE);
}

// Looks the pointer up in the collection and does not read the report here. Null, or a view
// without a document, gives false.
bool CJOVReportView::IsKnownReport(const CReport *pReport) const
{
    const CReportCollection *pCollection = GetCollection();
    return pReport && pCollection && pCollection->Contains(pReport);
}

void CJOVReportView::OnUpdate()
{
    // m_bCommandsRegistered still holds the state of the last update, so inactive now but
    // registered before means the view is just being left. RegisterCommands overwrites the flag
    // and therefore has to come last.
    const bool active = IsActiveView();
    // Leaving the view: the list's widths go into the layout.
    if (!active && m_bCommandsRegistered)
        m_pReportList->SaveColumnWidths();
    m_pReportList->SetDocument(GetDocument());
    m_pReportList->SetView(this);
    m_pReportList->InsertColumns();
    m_pReportList->LoadReports();
    // Windows whose report left the project (a closed project, a deleted report) go blank.
    for (const QPointer<CReportWnd> &pWnd : m_listReportWnds) {
        if (pWnd && !pWnd->GetReport())
            pWnd->SetReport(nullptr);
    }
    if (m_pCurrentReport && !IsKnownReport(m_pCurrentReport))
        SetCurrentReport(nullptr);
    RegisterCommands(active);
}

void CJOVReportView::RegisterCommands(bool active)
{
    CMainFrame *pFrame = GetFrame();
    if (!pFrame) {
        // Without a frame there is nothing to disconnect, so the state is just reset and a later
        // frame gets a full registration.
        m_bCommandsRegistered = false;
        m_bCopyRegistered = false;
        m_pNewReports = nullptr;
        return;
    }
    // Handlers change only when the active state does. A view that stays in the background thus
    // leaves alone the handlers that another view has set for the same commands.
    if (active != m_bCommandsRegistered) {
        m_bCommandsRegistered = active;
        const std::pair<int, void (CJOVReportView::*)()> commands[] = {
            {ShowChart, &CJOVReportView::OnShowChart},
            {RecomputeChart, &CJOVReportView::OnRecomputeChart},
            {EditChart, &CJOVReportView::OnEditChart},
            {MakeSeries, &CJOVReportView::OnMakeSeries},
            {OpenFolder, &CJOVReportView::OnOpenFolder},
            {NewFolder, &CJOVReportView::OnNewFolder},
            {RenameFolder, &CJOVReportView::OnRenameFolder},
            {FrameCommands::DeleteFolder, &CJOVReportView::OnDeleteFolder},
            {MoveToFolder, &CJOVReportView::OnMoveToFolder},
            {ClearIsrPrintJobs, &CJOVReportView::OnClearIsrPrintJobs},
            {RecomputeOnLoading, &CJOVReportView::OnRecomputeOnLoading},
            {MinimumSampleSize, &CJOVReportView::OnMinimumSampleSize}};
        for (const auto &[id, handler] : commands) {
            // The handler is captured under its own name with an initialiser because a structured
            // binding cannot be captured directly in C++17. An empty function takes the handler
            // away.
            if (active)
                pFrame->SetCommandHandler(id, [this, handler = handler] { (this->*handler)(); });
            else
                pFrame->SetCommandHandler(id, {});
        }
        RegisterNewReportCommands(active);
        if (QAction *pCheck = pFrame->Action(RecomputeOnLoading)) {
            pCheck->setCheckable(true);
            pCheck->setChecked(GetDocument() && GetDocument()->m_preferences.m_bRecomputeReports);
        }
    }
    // The document's Delete Chart asks the view on show for its selection; the prompts may
    // have been lent since the view was made.
    if (active)
        WireDocumentPrompts(true);
    // Outside the block above because Copy also depends on the current report, which can change
    // while the view stays active.
    UpdateCopyCommand();
}

// Needs a frame, which RegisterCommands has checked. The handlers of the old entries go first,
// since the new collection may offer different ones.
void CJOVReportView::RegisterNewReportCommands(bool active)
{
    CMainFrame *pFrame = GetFrame();
    if (m_pNewReports) {
        for (const CNewReportCommands::Entry &entry : m_pNewReports->Entries())
            pFrame->SetCommandHandler(entry.commandId, {});
    }
    const CReportCollection *pCollection = GetCollection();
    m_pNewReports = active && pCollection ? pCollection->GetNewReportCommands() : nullptr;
    if (!m_pNewReports)
        return;
    for (const CNewReportCommands::Entry &entry : m_pNewReports->Entries()) {
        // An entry that is not available gets no handler.
        if (!entry.IsAvailable())
            continue;
        const int id = entry.commandId;
        pFrame->SetCommandHandler(id, [this, id] { OnNewReport(id); });
    }
}

void CJOVReportView::UpdateCopyCommand()
{
    CMainFrame *pFrame = GetFrame();
    // Copy is served while this view has its commands connected and there is a current report. The
    // frame is touched only when that answer changes, so a background view does not clear a Copy
    // handler it did not set.
    const bool serve = pFrame && m_bCommandsRegistered && m_pCurrentReport;
    if (!pFrame || serve == m_bCopyRegistered)
        return;
    m_bCopyRegistered = serve;
    if (serve)
        pFrame->SetCommandHandler(Copy, [this] { OnEditCopy(); });
    else
        pFrame->SetCommandHandler(Copy, {});
}

// ---------------------------------------------------------------- the road of a new report

bool CJOVReportView::OnNewReport(int commandId)
{
    // With no command set, or an id for which Make returns nothing, no report is started and the
    // caller gets false.
    std::unique_ptr<CReport> pReport = m_pNewReports ? m_pNewReports->Make(commandId) : nullptr;
    if (!pReport)
        return false;
    CreateReport(std::move(pReport));
    return true;
}

BOOL CJOVReportView::ComputeReport(CReport &report)
{
    // The guard lasts until Compute returns, on success and failure alike. The view's other
    // methods compute through this function to keep a report from being computed without it.
    const CComputationGuard guard(GetFrame());
    return report.Compute();
}

void CJOVReportView::CreateReport(std::unique_ptr<CReport> pReport)
{
    CJOVDoc *pDoc = GetDocument();
    CReportCollection *pCollection = GetCollection();
    // Until it joins the collection the report is this routine's: every way out deletes it.
    if (!pReport || !pDoc || !pCollection || !pReport->Attach(pDoc))
        return;
    // A failed computation leads back to the editor with the settings as entered; the loop ends
    // with a computed report or when Edit is left without acceptance, in which case the report is
    // deleted.
    for (;;) {
        if (!pReport->Edit())
            return;
        pReport->StampDate();
        if (ComputeReport(*pReport))
            break;
    }
    pReport->BuildTextVersion();
    pReport->FillHeaderInfo();
    pReport->SetFolder(pCollection->GetCurrentFolder());
    // The plain pointer is taken before the move, because pReport is empty once the collection has
    // the report.
    CReport *pAdded = pReport.get();
    if (!pCollection->AddReport(std::move(pReport)))
        return;
    SetCurrentReport(pAdded);
    pDoc->SetModifiedFlag(TRUE);
    pAdded->m_bComputeFailed = FALSE;
    if (ShowReportWindow(pAdded)) {
        pAdded->m_bShown = TRUE;
        pAdded->m_bWindowOpen = TRUE;
    }
    UpdateAllViews();
}

// ---------------------------------------------------------------- report windows

std::vector<CReportWnd *> CJOVReportView::GetReportWindows() const
{
    // A separate list of the windows still alive, so that callers can close windows, and thereby
    // change m_listReportWnds, while they walk it.
    std::vector<CReportWnd *> windows;
    for (const QPointer<CReportWnd> &pWnd : m_listReportWnds) {
        if (pWnd)
            windows.push_back(pWnd);
    }
    return windows;
}

BOOL CJOVReportView::ShowReportWindow(CReport *pReport)
{
    if (!pReport)
        return FALSE;
    // Entries turn null when their window is destroyed elsewhere. Removing them first lets the
    // loop use the pointers unchecked and keeps the count for the cascade right.
    m_listReportWnds.erase(std::remove(m_listReportWnds.begin(), m_listReportWnds.end(), nullptr),
                           m_listReportWnds.end());
    for (const QPointer<CReportWnd> &pWnd : m_listReportWnds) {
        if (pWnd->GetReport() != pReport)
            continue;
        // Copied out of the list because ActivateReportWindow erases the entry and appends it
        // anew, after which the loop's reference is no longer valid. The loop must not go on
        // either, so each way from here returns.
        CReportWnd *pFound = pWnd;
        ActivateReportWindow(pFound);
        pFound->showMaximized();
        pFound->update();
        if (!pFound->isHidden())
            return TRUE;
        // A window that will not show is taken out of the list and deleted, and the caller is told
        // that nothing is on view.
        OnReportWindowClosed(pFound);
        delete pFound;
        return FALSE;
    }
    if (!pReport->IsComputed()) {
        // This type is not computed just to be shown; the commands explain that to the user before
        // they get here.
        if (pReport->GetTypeName() == QStringLiteral("Individual Student Report"))
            return FALSE;
        if (!ComputeReport(*pReport))
            return FALSE;
    }

    if (m_pMdiArea->isHidden()) {
        m_pMdiArea->show();
        // The area takes its place at once, so the windows cascade from its real size.
        m_pSplitter->refresh();
        layout()->activate();
    }
    const int count = static_cast<int>(m_listReportWnds.size());
    // In an area of 800 by 600 the first window is 760 by 560 at (20, 20). Each window already
    // open moves the next by 10 up and to the left, so the third starts at (0, 0). An area too
    // small is made up to the minimum size.
    QRect restore = m_pMdiArea->rect().adjusted(20, 20, -20, -20);
    if (restore.width() < CReportWnd::kMinimumSize || restore.height() < CReportWnd::kMinimumSize)
        restore.setSize(QSize(std::max(restore.width(), CReportWnd::kMinimumSize),
                              std::max(restore.height(), CReportWnd::kMinimumSize)));
    restore.translate(-10 * count, -10 * count);

    auto *pWnd = new CReportWnd(this);
    pWnd->SetReport(pReport);
    pWnd->setWindowTitle(pReport->GetTitle());
    pWnd->setWindowIcon(m_pReportList->RowImage(pReport->GetTypeCode()));
    // Names count down with the number of open windows: ReportWnd59903 for the first,
    // ReportWnd59902 for the second.
    pWnd->setObjectName(QStringLiteral("ReportWnd%1").arg(59903 - count));
    pWnd->m_rectRestore = restore;
    m_pMdiArea->addSubWindow(pWnd);
    // The geometry is set before maximising, so that the window has this size to return to.
    pWnd->setGeometry(restore);

    UpdateAllViews();
    pWnd->setEnabled(true);
    pWnd->showMaximized();
    // Focus activates the window in the area, which must wait while another view shows.
    if (IsActiveView())
        pWnd->setFocus();

    pReport->BuildTextVersion();
    pReport->FillHeaderInfo();
    pReport->m_bShown = TRUE;

    if (pWnd->isHidden()) {
        delete pWnd;
        return FALSE;
    }
    // The window joins the list only once it is showing. Until then OnSubWindowActivated ignores
    // the area's signals about it, and a window that stayed hidden can be deleted without touching
    // the list.
    m_listReportWnds.emplace_back(pWnd);
    ActivateReportWindow(pWnd);
    return TRUE;
}

BOOL CJOVReportView::ActivateReportWindow(CReportWnd *pWnd)
{
    if (pWnd && pWnd == m_pActiveReportWnd)
        return TRUE;
    if (!pWnd)
        return FALSE;
    const auto it = std::find(m_listReportWnds.begin(), m_listReportWnds.end(), pWnd);
    // Moving the entry to the end keeps the list in order of activation. With A, B, C open,
    // activating A gives B, C, A, and closing A then brings C back.
    if (it != m_listReportWnds.end()) {
        m_listReportWnds.erase(it);
        m_listReportWnds.emplace_back(pWnd);
    }
    // Set before the area is told: setActiveSubWindow signals the change, OnSubWindowActivated
    // calls this method again, and the test at the top then ends the second call.
    m_pActiveReportWnd = pWnd;
    SetCurrentReport(pWnd->GetReport());
    // A report that finished computing after the user switched views waits for this one.
    m_bActivationPending = !IsActiveView();
    if (m_bActivationPending)
        return TRUE;
    if (m_pMdiArea->activeSubWindow() != pWnd)
        m_pMdiArea->setActiveSubWindow(pWnd);
    pWnd->raise();
    pWnd->setFocus();
    pWnd->update();
    return TRUE;
}

void CJOVReportView::showEvent(QShowEvent *event)
{
    CDocView::showEvent(event);
    if (!m_bActivationPending)
        return;
    // Cleared first, so that OnSubWindowActivated listens again. The signal from the call below
    // names the window that is already active and changes nothing.
    m_bActivationPending = false;
    if (CReportWnd *pWnd = m_pActiveReportWnd) {
        m_pMdiArea->setActiveSubWindow(pWnd);
        pWnd->raise();
        pWnd->setFocus();
    }
}

void CJOVReportView::OnSubWindowActivated(QMdiSubWindow *pWindow)
{
    auto *pWnd = qobject_cast<CReportWnd *>(pWindow);
    // Showing again, the area activates the window it last knew; the view's own choice follows.
    if (m_bActivationPending)
        return;
    // The area signals null when no window is active, and ShowReportWindow has windows that are
    // not listed yet; neither may change the active window.
    if (!pWnd || std::find(m_listReportWnds.begin(), m_listReportWnds.end(), pWnd) == m_listReportWnds.end())
        return;
    // Clicking into a report that computes does not change the current report.
    if (pWnd->GetReport() && pWnd->GetReport()->IsComputing())
        return;
    ActivateReportWindow(pWnd);
}

// Removes a window from the view's records and hands activation to the one before it. It does not
// delete the window, which is left to the caller. The result is FALSE for a window that is not in
// the list.
BOOL CJOVReportView::OnReportWindowClosed(CReportWnd *pWnd)
{
    if (!pWnd)
        return FALSE;
    // Done before the previous window is activated, because that activation makes its own report
    // the current one.
    if (pWnd->GetReport() && pWnd->GetReport() == m_pCurrentReport)
        SetCurrentReport(nullptr);
    const auto it = std::find(m_listReportWnds.begin(), m_listReportWnds.end(), pWnd);
    if (it == m_listReportWnds.end())
        return FALSE;
    const bool wasActive = pWnd == m_pActiveReportWnd;
    m_listReportWnds.erase(it);
    if (wasActive) {
        m_pActiveReportWnd = nullptr;
        // The window activated before it, which the list holds last now.
        CReportWnd *pPrevious = nullptr;
        // Walks from the latest backwards and passes over entries whose window has been destroyed.
        for (auto back = m_listReportWnds.rbegin(); back != m_listReportWnds.rend() && !pPrevious; ++back)
            pPrevious = *back;
        if (pPrevious)
            ActivateReportWindow(pPrevious);
    }
    if (m_listReportWnds.empty())
        m_pMdiArea->hide();
    return TRUE;
}

// Clears what the view holds of a report that is about to be deleted: the current report, the
// list's selection and the window that shows it. The window stays open, blank. One match is enough
// because ShowReportWindow reuses the window of a report that has one. TRUE means that a window
// was blanked, not that the report was known.
BOOL CJOVReportView::DetachReport(const CReport *pReport)
{
    if (!pReport)
        return FALSE;
    if (m_pCurrentReport == pReport)
        SetCurrentReport(nullptr);
    if (m_pReportList->GetSelectedReport() == pReport)
        m_pReportList->ClearSelectedReport();
    for (const QPointer<CReportWnd> &pWnd : m_listReportWnds) {
        if (pWnd && pWnd->Shows(pReport)) {
            pWnd->SetReport(nullptr);
            return TRUE;
        }
    }
    return FALSE;
}

void CJOVReportView::CloseAllReportWindows()
{
    std::vector<QPointer<CReportWnd>> windows;
    // Emptying the list first means that activation signals sent while the windows are deleted
    // find no listed window and are ignored. Otherwise each deletion could make the next window
    // active just before it goes too.
    windows.swap(m_listReportWnds);
    m_pActiveReportWnd = nullptr;
    SetCurrentReport(nullptr);
    for (const QPointer<CReportWnd> &pWnd : windows) {
        if (pWnd) {
            if (pWnd->GetReport())
                pWnd->GetReport()->m_bWindowOpen = FALSE;
            delete pWnd.data();
        }
    }
    m_pMdiArea->hide();
}

// ---------------------------------------------------------------- selection

CReport *CJOVReportView::GetSelectedReport() const
{
    return m_pReportList->GetSelectedReport();
}

void CJOVReportView::ClearSelection()
{
    SetCurrentReport(nullptr);
    m_pReportList->ClearSelectedReport();
}

void CJOVReportView::SetCurrentReport(CReport *pReport)
{
    // The other methods change the current report through this setter, so that Copy is switched on
    // or off with it.
    m_pCurrentReport = pReport;
    UpdateCopyCommand();
}

// ---------------------------------------------------------------- report commands

bool CJOVReportView::ExplainIfNothingToShow(const CReport &report)
{
    // True lets the command go on; false means that the user has been told why there is no chart.
    if (report.GetTypeCode() != RT_INDIVIDUALSTUDENT)
        return true;
    Inform(kStudentReportShown, this);
    return false;
}

void CJOVReportView::OnShowChart()
{
    CReport *pReport = GetSelectedReport();
    if (!pReport) {
        Inform(kNoReport, this);
        return;
    }
    SetCurrentReport(pReport);
    if (!ExplainIfNothingToShow(*pReport))
        return;
    // The report learns whether the user wants reports recomputed before ShowReportWindow asks if
    // it is computed.
    pReport->PrepareToShow(GetDocument() && GetDocument()->m_preferences.m_bRecomputeReports);
    ShowReportWindow(pReport);
}

void CJOVReportView::OnRecomputeChart()
{
    CReport *pReport = GetSelectedReport();
    if (!pReport) {
        Inform(kNoReport, this);
        return;
    }
    SetCurrentReport(pReport);
    if (!ExplainIfNothingToShow(*pReport))
        return;
    // Marked stale first. If a window shows the report, the loop computes it and ShowReportWindow
    // merely brings the window forward; if none does, ShowReportWindow finds it not computed and
    // does the work.
    pReport->SetComputed(FALSE);
    // A window that shows it already draws the new results.
    for (CReportWnd *pWnd : GetReportWindows()) {
        // A failure ends the command before the project is marked as changed.
        if (pWnd->GetReport() == pReport && !ComputeReport(*pReport))
            return;
    }
    ShowReportWindow(pReport);
    pReport->m_bShown = TRUE;
    pReport->m_bWindowOpen = TRUE;
    SetModified();
}

void CJOVReportView::OnEditChart()
{
    CReport *pReport = GetSelectedReport();
    CJOVDoc *pDoc = GetDocument();
    if (!pReport || !pDoc) {
        Inform(kNoReport, this);
        return;
    }
    SetCurrentReport(pReport);
    // The report takes the opposite of the all-years preference before the editor opens.
    pReport->SetSingleYear(pDoc->m_preferences.m_bAllYears ? FALSE : TRUE);
    for (;;) {
        if (!pReport->Edit())
            break;
        // A failure is noted on the report and the editor opens again. The project counts as
        // changed even then, because the edited settings stay in the report.
        if (!ComputeReport(*pReport)) {
            SetModified();
            pReport->m_bComputeFailed = TRUE;
            continue;
        }
        SetModified();
        pReport->m_bComputeFailed = FALSE;
        ShowReportWindow(pReport);
        pReport->m_bShown = TRUE;
        pReport->m_bWindowOpen = TRUE;
        pReport->StampDate();
        UpdateAllViews();
        return;
    }
    // Reached when the editor is left without acceptance. After a failed computation the report
    // has new settings without matching results, so it is marked as neither computed nor shown;
    // otherwise it is left as it was.
    if (pReport->m_bComputeFailed) {
        pReport->SetComputed(FALSE);
        pReport->m_bShown = FALSE;
        UpdateAllViews();
    }
}

void CJOVReportView::OnMakeSeries()
{
    CReport *pReport = GetSelectedReport();
    CJOVDoc *pDoc = GetDocument();
    CReportCollection *pCollection = GetCollection();
    if (!pReport || !pDoc || !pCollection) {
        Inform(kNoReport, this);
        return;
    }
    const CSeriesSource source = CheckSeriesSource(*pReport, pDoc->m_dictionary);
    if (!source.IsValid()) {
        CMessageBox::Show(source.message, CMessageBox::Buttons::Ok, CMessageBox::Icon::None, this);
        return;
    }
    CDlgReportExtrapolate dialog(this);
    dialog.m_pDoc = pDoc;
    dialog.m_pReport = pReport;
    dialog.m_nColumn = source.column;
    dialog.m_nExcludedCategory = source.categoryPosition;
    dialog.m_strGroup = source.pGroup->GetName();
    dialog.m_strTitle = pReport->GetTitle();
    dialog.m_strCaption = pReport->GetCaption();
    // Called here, before the dialog runs, so the first show does not repeat it.
    dialog.OnInitDialog();
    if (CModalRunner::Run(dialog) == QDialog::Accepted) {
        std::vector<std::unique_ptr<CReport>> copies =
            MakeSeriesCopies(*pReport, source, dialog.m_aChosen, pDoc->m_dictionary);
        for (std::unique_ptr<CReport> &pCopy : copies) {
            // Taken before the move. A saved copy belongs to the collection from then on, while an
            // unsaved one stays in the vector until the block ends; printing works through this
            // pointer in both cases.
            CReport *pMade = pCopy.get();
            if (dialog.m_bSave) {
                pCollection->AddReport(std::move(pCopy));
                SetModified();
            }
            if (dialog.m_bPrint)
                PrintSeriesCopy(*pMade);
        }
        // Copies that were only printed go here.
    }
    UpdateAllViews();
}

// Makes the copy the current report while it is printed and then restores the earlier one. The
// restoring matters for a copy that is not saved, since it is deleted soon after and must not stay
// current.
void CJOVReportView::PrintSeriesCopy(CReport &copy)
{
    CReport *pPrevious = m_pCurrentReport;
    SetCurrentReport(&copy);
    // Forces a computation for the copy's own group when PrintWithChooser finds it not computed.
    copy.SetComputed(FALSE);
    if (OnPreparePrinting())
        PrintWithChooser(copy);
    SetCurrentReport(pPrevious && IsKnownReport(pPrevious) ? pPrevious : nullptr);
}

// ---------------------------------------------------------------- folder commands

void CJOVReportView::OnNewFolder()
{
    CReportCollection *pCollection = GetCollection();
    if (!pCollection)
        return;
    // Folders are made from the root alone, so there is one level of them.
    if (!pCollection->GetCurrentFolder().isEmpty()) {
        Refuse(QStringLiteral("Please go into the Root Folder to perform this operation"), QStringLiteral("New Folder"),
               this);
        return;
    }
    CDlgNewFolder dialog(pCollection, this);
    if (CModalRunner::Run(dialog) == QDialog::Accepted)
        SetModified();
    m_pReportList->LoadReports();
}

void CJOVReportView::OnOpenFolder()
{
    CReportCollection *pCollection = GetCollection();
    const QString folder = m_pReportList->GetSelectedFolder();
    // A row that is a report is refused too, even if the list also gives a folder name for it.
    if (!pCollection || folder.isEmpty() || GetSelectedReport()) {
        Refuse(kCannotPerform, QStringLiteral("Open Folder"), this);
        return;
    }
    // The root's row leads back up: its text is turned into the empty name that the collection
    // uses for the root.
    pCollection->SetCurrentFolder(folder == kRootFolder ? QString() : folder);
    m_pReportList->LoadReports();
}

void CJOVReportView::OnRenameFolder()
{
    CReportCollection *pCollection = GetCollection();
    const QString folder = m_pReportList->GetSelectedFolder();
    if (!pCollection || folder.isEmpty() || folder == kRootFolder) {
        Refuse(kCannotPerform, QStringLiteral("Rename Folder"), this);
        return;
    }
    CDlgRenameFolder dialog(pCollection, folder, this);
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return;
    SetModified();
    m_pReportList->LoadReports();
}

void CJOVReportView::OnDeleteFolder()
{
    CReportCollection *pCollection = GetCollection();
    const QString folder = m_pReportList->GetSelectedFolder();
    // Deleting is offered from the root alone, so the folder being listed cannot vanish from under
    // the list.
    if (!pCollection || !pCollection->GetCurrentFolder().isEmpty() || folder.isEmpty() || folder == kRootFolder) {
        Refuse(kCannotPerform, QStringLiteral("Delete Folder"), this);
        return;
    }
    DeleteFolder(folder);
    m_pReportList->LoadReports();
}

// Asks first, naming the number of reports at stake, with No as the default answer. FALSE covers
// both a refusal by the user and one by the collection.
BOOL CJOVReportView::DeleteFolder(const QString &name)
{
    CReportCollection *pCollection = GetCollection();
    if (!pCollection)
        return FALSE;
    int count = 0;
    for (int i = 0; i < pCollection->GetCount(); ++i)
        count += pCollection->GetAt(i)->GetFolder() == name ? 1 : 0;
    CMessageBox::Request request;
    request.text = QStringLiteral("Are you sure that you want to delete \"%1\" and all %2 report(s) that it contains?")
                       .arg(name)
                       .arg(count);
    request.buttons = CMessageBox::Buttons::YesNo;
    request.icon = CMessageBox::Icon::Exclamation;
    request.defaultButton = CMessageBox::Result::No;
    request.caption = QStringLiteral("Delete Folder");
    if (CMessageBox::Show(request, this) != CMessageBox::Result::Yes)
        return FALSE;
    // Takes over the folder's reports, which keeps them alive until this function returns. The
    // loop can therefore detach them while windows still point to them.
    std::vector<std::unique_ptr<CReport>> removed;
    if (!pCollection->RemoveFolder(name, &removed))
        return FALSE;
    // No window may keep a report that is about to go.
    for (const std::unique_ptr<CReport> &pReport : removed)
        DetachReport(pReport.get());
    SetModified();
    return TRUE;
}

// Closes the report's window instead of blanking it, then removes the report. It neither asks the
// user nor refreshes the list; both are left to the caller.
BOOL CJOVReportView::DeleteReport(CReport *pReport)
{
    CReportCollection *pCollection = GetCollection();
    if (!pReport || !pCollection || !pCollection->Contains(pReport))
        return FALSE;
    // The window that showed it goes with it.
    for (CReportWnd *pWnd : GetReportWindows()) {
        if (pWnd->GetReport() != pReport)
            continue;
        // Taken off the records before it is deleted, so that the previous window can become
        // active while this one still exists.
        OnReportWindowClosed(pWnd);
        pWnd->SetReport(nullptr);
        delete pWnd;
    }
    // Still needed after the loop: it clears the list's selection, and the current report when no
    // window showed it. It has to come before the removal, while the pointer is good.
    DetachReport(pReport);
    pCollection->RemoveReport(pReport);
    SetModified();
    return TRUE;
}

void CJOVReportView::OnMoveToFolder()
{
    CReportCollection *pCollection = GetCollection();
    CReport *pReport = GetSelectedReport();
    if (!pCollection || !pReport) {
        Refuse(QStringLiteral("This operation cannot be performed on the item selected"),
               QStringLiteral("Move To Folder"), this);
        return;
    }
    CDlgMoveToFolder dialog(pCollection, pReport, this);
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return;
    // The dialog has already put the report into its folder; what remains is to mark the project
    // and list the folder again.
    SetModified();
    m_pReportList->LoadReports();
}

// ---------------------------------------------------------------- other commands

void CJOVReportView::OnClearIsrPrintJobs()
{
    if (CMessageBox::Show(QStringLiteral("Are you sure you want to clear the ISR Print Jobs?"),
                          CMessageBox::Buttons::YesNo, CMessageBox::Icon::Question, this) != CMessageBox::Result::Yes)
        return;
    CJOVDoc *pDoc = GetDocument();
    if (pDoc && pDoc->ClearBatchJobs(CJOVDoc::ClearedBatches::NotInProgress)) {
        QString text = QStringLiteral("ISR Print Jobs have been cleared successfully.");
        // Taken from under a print manager, a batch would stop half printed without a word.
        if (const int kept = pDoc->CountBatchesInProgress(); kept == 1)
            text += QStringLiteral("\n\n1 batch that is being printed, is paused or has sheets at the printer was "
                                   "left to the print manager.");
        else if (kept > 1)
            text += QStringLiteral("\n\n%1 batches that are being printed, are paused or have sheets at the printer "
                                   "were left to the print manager.")
                        .arg(kept);
        Inform(text, this);
    } else
        CMessageBox::Show(QStringLiteral("ISR Print Jobs were not able to be cleared."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Stop, this);
}

void CJOVReportView::OnRecomputeOnLoading()
{
    CJOVDoc *pDoc = GetDocument();
    if (!pDoc)
        return;
    CPreferences &preferences = pDoc->m_preferences;
    preferences.m_bRecomputeReports = preferences.m_bRecomputeReports ? FALSE : TRUE;
    // The choice goes to the profile at once and does not mark the project as changed.
    preferences.WriteProfile();
    if (CMainFrame *pFrame = GetFrame(); pFrame && pFrame->Action(RecomputeOnLoading)) {
        pFrame->Action(RecomputeOnLoading)->setCheckable(true);
        // The check mark is set from the preference, so it agrees with the stored value whether or
        // not the click has already toggled the action.
        pFrame->Action(RecomputeOnLoading)->setChecked(preferences.m_bRecomputeReports != FALSE);
    }
}

void CJOVReportView::OnMinimumSampleSize()
{
    CJOVDoc *pDoc = GetDocument();
    if (!pDoc)
        return;
    CDlgMinimumSampleSize dialog(this);
    dialog.m_nValue = pDoc->m_preferences.m_nRecordCutoff;
    dialog.OnInitDialog();
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return;
    // Stored after OK alone. Reports that are already computed are not recomputed here.
    pDoc->m_preferences.m_nRecordCutoff = dialog.m_nValue;
    pDoc->m_preferences.WriteProfile();
}

void CJOVReportView::OnEditCopy()
{
    // Copies from the active window, whatever row is selected in the list.
    if (m_pActiveReportWnd && m_pActiveReportWnd->GetReport())
        m_pActiveReportWnd->CopyToClipboard();
}

// ---------------------------------------------------------------- printing

BOOL CJOVReportView::OnPreparePrinting()
{
    if (!m_pActiveReportWnd) {
        Refuse(QStringLiteral("Please open a report to print."), QStringLiteral("Cannot Print"), this);
        return FALSE;
    }
    return TRUE;
}

BOOL CJOVReportView::PrintCurrentReport(QPagedPaintDevice &device)
{
    // A null current report fails the second test as well, so the lines below can use the pointer.
    if (!OnPreparePrinting() || !IsKnownReport(m_pCurrentReport))
        return FALSE;
    if (!m_pCurrentReport->IsComputed() && !ComputeReport(*m_pCurrentReport))
        return FALSE;
    return PrintReport(device, *m_pCurrentReport);
}

BOOL CJOVReportView::PrintWithChooser(CReport &report)
{
    QPrinter printer(QPrinter::HighResolution);
    // The frame's print setup goes in before the chooser, so that the dialog opens with those
    // settings and the user's changes to them win.
    if (auto *frame = qobject_cast<CMainFrame *>(window()))
        frame->ApplyPrintSetup(printer);
    if (!m_printerChooser || !m_printerChooser(printer, this))
        return FALSE;
    // Computed after the chooser, so that Cancel does not cost the user a computation.
    if (!report.IsComputed() && !ComputeReport(report))
        return FALSE;
    return PrintReport(printer, report);
}

void CJOVReportView::OnFilePrint()
{
    if (!OnPreparePrinting() || !IsKnownReport(m_pCurrentReport))
        return;
    PrintWithChooser(*m_pCurrentReport);
}

void CJOVReportView::OnFilePrintPreview()
{
    if (!OnPreparePrinting() || !IsKnownReport(m_pCurrentReport))
        return;
    CReport *pReport = m_pCurrentReport;
    if (!pReport->IsComputed() && !ComputeReport(*pReport))
        return;
    // The printer that prints, so that the preview shows the page as it comes out.
    QPrinter printer(QPrinter::HighResolution);
    if (auto *frame = qobject_cast<CMainFrame *>(window()))
        frame->ApplyPrintSetup(printer);
    // Declared after the printer and so destroyed before it, which keeps the printer alive as long
    // as the preview that draws on it.
    const std::unique_ptr<QPrintPreviewDialog> dialog = MakeReportPreview(printer, *pReport, this);
    CModalRunner::Run(*dialog);
}
