/*
 * Shows the student grid, feeds it in slices from a zero-interval timer, and turns the same rows
 * into a printed list or a preview. OnUpdate compares the grid's filter with that of the
 * document's cursor and rebuilds columns and rows only when they differ or the document asks for
 * it; otherwise it refreshes the counts. The timer calls OnIdle, which lists a slice and stops the
 * timer after the last one; hiding the view pauses this and showing it resumes. Printing loads
 * whatever is still outstanding, then copies the texts out of the grid's model.
 */
#include "app/document/ui/JOVView.h"

#include "app/document/CommandPrompts.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/RecordListCtrl.h"
#include "app/document/ui/StudentListPrint.h"
#include "app/base/JOVApp.h"
#include "app/groups/Filter.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageBox.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

constexpr int kCountPane = 3;
constexpr int kUniquePane = 4;
constexpr int kLoadingPane = 5;
const QString kSource = QStringLiteral("JOVView");

} // namespace

CJOVView::CJOVView(CJOVDoc *pDocument, QWidget *parent)
    : CDocView(pDocument, parent), m_pRecordList(new CRecordListCtrl(this))
{
    setObjectName(QStringLiteral("CJOVView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *banner = new QLabel(QStringLiteral("Student Records"), this);
    banner->setObjectName(QStringLiteral("Banner"));
    banner->setStyleSheet(QStringLiteral("QLabel { background: #28467a; color: white; font-weight: 600; "
                                         "font-size: 15px; padding: 8px 12px; }"));
    layout->addWidget(banner);
    layout->addWidget(m_pRecordList, 1);

    m_pRecordList->SetDocument(pDocument);
    // Inside a main frame the new counts go through the frame; a view on its own updates itself.
    // Loading is then started again in case the loader has work left.
    m_pRecordList->SetCountsHandler([this] {
        if (CMainFrame *frame = Frame())
            frame->OnUpdateCounts();
        else
            OnUpdateCounts();
        StartIdleLoading();
    });
    // The lambda keeps the plain document pointer, so the document must outlive this view.
    // CJOVApplication sees to that by declaring m_pDocument before m_pMainFrame: members are
    // destroyed in reverse order, so the frame goes first.
    m_pRecordList->SetVariableEditor([pDocument](int column) {
        const BOOL edited = pDocument && pDocument->EditVariable(column);
        if (edited && pDocument->GetCommandPrompts())
            pDocument->GetCommandPrompts()->UpdateGroupPane();
        return edited;
    });
    m_pRecordList->SetUpdateViewsHandler([this] {
        if (CMainFrame *frame = Frame())
            frame->UpdateAllViews();
        else
            OnUpdate();
    });

    // A zero timer fires whenever the event queue is empty: the idle time of the loop.
    m_idleTimer.setInterval(0);
    connect(&m_idleTimer, &QTimer::timeout, this, &CJOVView::OnIdle);
}

CJOVView::~CJOVView() = default;

// Looks at the top-level widget on each call instead of keeping a pointer, so the answer stays
// right when the view is reparented. It is null while the view stands outside a main frame, so
// callers test it.
CMainFrame *CJOVView::Frame() const
{
    return qobject_cast<CMainFrame *>(window());
}

void CJOVView::OnUpdate()
{
    CJOVDoc *doc = GetDocument();
    if (!doc || !doc->GetDatabase() || !doc->GetDatabase()->IsOpen()) {
        // A closed project (or one that failed to open) leaves nothing to list.
        m_pRecordList->ClearRows();
        if (doc)
            doc->m_strCurrentStudentID = QStringLiteral("-1");
        return;
    }
    // The join cursor is opened on demand, and haveCursor is read afterwards because the opening
    // may fail.
    if (!doc->m_rsJoin.IsOpen())
        doc->m_joinImage.Open(doc->GetDatabase());
    const bool haveCursor = doc->m_rsJoin.IsOpen();

    const QString filter = m_pRecordList->GetLoader()->GridFilter();
    if (haveCursor && !doc->m_joinImage.IsCurrentFilter(filter)) {
        doc->m_joinImage.SetTemporaryFilter(filter, FALSE);
        doc->m_bRefreshList = TRUE;
    }
    // Without a cursor m_bRefreshList stays as it is, so a rebuild already asked for is still due
    // at the next update.
    if (!haveCursor)
        return;
    // The flag is cleared once loading has been restarted, so a second OnUpdate under the same
    // filter only refreshes the counts. The ID "-1" records that no student is current after a
    // rebuild.
    if (doc->m_bRefreshList) {
        m_pRecordList->RebuildColumns();
        m_pRecordList->RestartLoading();
        doc->m_strCurrentStudentID = QStringLiteral("-1");
        doc->m_bRefreshList = FALSE;
    } else {
        OnUpdateCounts();
    }
}

void CJOVView::OnUpdateCounts()
{
    CMainFrame *frame = Frame();
    if (!frame)
        return;
    frame->SetPaneText(kUniquePane, QStringLiteral("Unique: %1").arg(CountUniqueStudents()));
    frame->SetPaneText(kCountPane, QString::number(CountRecords()));
}

int CJOVView::CountRecords()
{
    return m_pRecordList->GetLoader()->CountRecords();
}

int CJOVView::CountUniqueStudents()
{
    return m_pRecordList->GetLoader()->CountUniqueStudents();
}

QString CJOVView::NextLoadingText()
{
    // Any text other than the first two, such as "Done" or "Loading...", starts the cycle again at
    // one dot.
    if (m_strLoading == QLatin1String("Loading."))
        m_strLoading = QStringLiteral("Loading..");
    else if (m_strLoading == QLatin1String("Loading.."))
        m_strLoading = QStringLiteral("Loading...");
    else
        m_strLoading = QStringLiteral("Loading.");
    return m_strLoading;
}

void CJOVView::SetLoadingPane(const QString &text)
{
    CMainFrame *frame = Frame();
    if (!frame)
        return;
    // The pane is as wide as its widest text, so it does not jump while the dots cycle.
    if (auto *pane = frame->findChild<QLabel *>(QStringLiteral("pane%1").arg(kLoadingPane)))
        pane->setMinimumWidth(QFontMetrics(pane->font()).horizontalAdvance(QStringLiteral("Loading...")) + 8);
    frame->SetPaneText(kLoadingPane, text);
}

// A negative result from the grid means that the records are used up. Zero still counts as going
// on, so a slice that ended without a new row does not stop the loading.
BOOL CJOVView::LoadNextRecord()
{
    if (m_pRecordList->AppendNextRecords(kSliceRows, QDeadlineTimer(kSliceMilliseconds)) >= 0)
        return TRUE;
    m_strLoading = QStringLiteral("Done");
    SetLoadingPane(m_strLoading);
    return FALSE;
}

// Resetting the text to "Done" makes the first slice show "Loading." with one dot. A view that is
// not visible does not start the timer here; showEvent does so once it is seen.
void CJOVView::StartIdleLoading()
{
    m_strLoading = QStringLiteral("Done");
    if (m_pRecordList->GetLoader()->IsDone()) {
        m_idleTimer.stop();
        SetLoadingPane(m_strLoading);
        return;
    }
    if (isVisible())
        m_idleTimer.start();
}

void CJOVView::OnIdle()
{
    // The pane is set before the slice is read: at the end LoadNextRecord writes "Done" over it,
    // which the other order would undo.
    SetLoadingPane(NextLoadingText());
    if (!LoadNextRecord())
        m_idleTimer.stop();
}

void CJOVView::showEvent(QShowEvent *event)
{
    CDocView::showEvent(event);
    // Loading goes on where it stopped when the view went out of sight.
    if (!m_pRecordList->GetLoader()->IsDone())
        m_idleTimer.start();
}

void CJOVView::hideEvent(QHideEvent *event)
{
    m_idleTimer.stop();
    CDocView::hideEvent(event);
}

// Tests the document, then its database, then whether that is open, since each test needs the one
// before. A refusal goes to the log, with no message to the user.
BOOL CJOVView::OnPreparePrinting()
{
    CJOVDoc *doc = GetDocument();
    if (!doc) {
        CJOVApp::LogError(
            QStringLiteral("Unable to Print Database View because the JOVDocument could not be accessed."), kSource,
            __LINE__);
        return FALSE;
    }
    CDaoDatabase *database = doc->GetDatabase();
    if (!database) {
        CJOVApp::LogError(QStringLiteral("Unable to Print Database View because there was no Database."), kSource,
                          __LINE__);
        return FALSE;
    }
    if (!database->IsOpen()) {
        CJOVApp::LogError(QStringLiteral("Unable to Print Database View because the Database was not open."), kSource,
                          __LINE__);
        return FALSE;
    }
    return TRUE;
}

// Runs without the time limit of the idle slices, so it blocks until the last record is in. Each
// row gets as many texts as there are headings, and groupName is set only when there is a current
// group.
CStudentListTable CJOVView::PrintTable()
{
    // The grid's rows are what the user sees under the current group, year and sort order;
    // a list still loading is finished first so every record is printed.
    while (m_pRecordList->AppendNextRecords(kSliceRows, QDeadlineTimer(QDeadlineTimer::Forever)) >= 0) {
    }
    const CRecordListModel *model = m_pRecordList->GetModel();
    CStudentListTable table;
    table.headings = model->GetHeadings();
    const int rows = model->rowCount();
    table.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList texts;
        for (int c = 0; c < table.headings.size(); ++c)
            texts.append(model->GetText(r, c));
        table.rows.push_back(std::move(texts));
    }
    if (CJOVDoc *doc = GetDocument()) {
        if (const CFilter *group = doc->m_filters.GetCurrentFilter())
            table.groupName = group->GetName();
    }
    return table;
}

// The first step shared by PrintStudentList and the preview. The table is written as soon as the
// database checks pass, so on false it may hold headings without rows.
bool CJOVView::TakePrintTable(CStudentListTable &table)
{
    if (!OnPreparePrinting())
        return false;
    table = PrintTable();
    if (table.rows.empty()) {
        CMessageBox::Show(QStringLiteral("There are no students in the Database View. Please Import students, or "
                                         "select a filter that shows students."));
        return false;
    }
    return true;
}

int CJOVView::PrintStudentList(QPagedPaintDevice &device)
{
    CStudentListTable table;
    if (!TakePrintTable(table))
        return 0;
    return ::PrintStudentList(device, table);
}

// The leading :: picks the free function; without it the name would find this member, which takes
// one argument.
int CJOVView::RunDialog(QDialog &dialog)
{
    return ::RunDialog(m_runner, dialog);
}

// The checks run before the dialog, so nobody is asked for a printer when there is no open
// database. PrintStudentList repeats them, as it can also be called directly with a device.
void CJOVView::OnFilePrint()
{
    if (!OnPreparePrinting())
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (CMainFrame *frame = Frame())
        frame->ApplyPrintSetup(printer);
    printer.setCollateCopies(true);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    PrintStudentList(printer);
}

// The table is taken before the window opens. The paint handler holds a reference to it, which
// stays valid because the preview is declared later and so is destroyed first.
void CJOVView::OnFilePrintPreview()
{
    CStudentListTable table;
    if (!TakePrintTable(table))
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (CMainFrame *frame = Frame())
        frame->ApplyPrintSetup(printer);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    // The preview redraws every page whenever it is asked to (zoom, page set-up), always
    // from the same rows.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
            [&table](QPrinter *target) { ::PrintStudentList(*target, table); });
    RunDialog(preview);
}
