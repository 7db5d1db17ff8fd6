/*
 * Runs the designer from its command line through its menu commands. InitInstance opens the
 * database under its folder's lock, finds the report of the given print job, then builds the
 * document, the frame on top of it, and loads the report. From there the frame's actions call the
 * command methods, which share the one open database, the one document and the view's selection.
 * Save, the property commands and a change of database first go through EditDefinitions while the
 * old database is still open, because leaving the job means reading the report from it again.
 */
#include "printpreview/ui/JOVPrintPreviewApp.h"

#include "printpreview/DrawnControls.h"
#include "printpreview/PreviewCommandLineInfo.h"
#include "printpreview/ReportsDatabase.h"
#include "printpreview/ui/DlgCtrlProps.h"
#include "printpreview/ui/DlgReportProps.h"
#include "printpreview/ui/DlgSelectReport.h"
#include "printpreview/ui/JOVPrintPreviewDoc.h"
#include "printpreview/ui/JOVPrintPreviewView.h"
#include "printpreview/ui/MainFrame.h"

#include "platform/base/Exception.h"
#include "platform/base/ProjectLock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowPlacer.h"
#include "rctrllib/RCtrl.h"
#include "rctrllib/RCtrlReport.h"
#include "rdatalib/RSReports.h"

#include "platform/print/PreviewShown.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QStatusBar>
#include <QWindow>

namespace {

const QString kCaption = QStringLiteral("Print preview");
// What the two start-up refusals add: how the designer is reached instead.
const char *const kReachedFrom =
    "The designer opens on a print job: print an Individual Student Report in JOV, and the print manager shows the "
    "batch's first sheet here. File > Open then opens any report of that reports database.";
const char *const kBeingUpdated = "The reports database \"%1\" is being updated by the database updater.\nWait "
                                  "until the update has finished, then open it again.";
const char *const kNotLockable =
    "The reports database \"%1\" is not opened: its folder cannot be locked against the database updater, which "
    "could replace the file while it is open: %2.\nMake sure that the folder exists and that you can write to it.";
const char *const kReadOnly = "The reports database \"%1\" is opened read-only: %2.\nIts reports can be shown and "
                              "printed, but no change to them can be saved there.";

// The owner is null for the start-up messages, which come before the frame exists; the menu
// commands pass the frame.
void Tell(const QString &text, CMessageBox::Icon icon, const QString &caption, QWidget *owner = nullptr)
{
    CMessageBox::Show({text, CMessageBox::Buttons::Ok, icon, CMessageBox::Result::Ok, caption}, owner);
}

// The second filter lets other files through, so the path is only a candidate: OpenDatabase
// decides on it, and OnSelectDatabase asks again after a refusal.
QString ChooseDatabaseFile(QWidget *owner)
{
    return QFileDialog::getOpenFileName(owner, QStringLiteral("Open"), QString(),
                                        QStringLiteral("Microsoft Access Databases (*.mdb *.MDB);;All files (*)"));
}

} // namespace

// The placer gets a function and not a pointer, because the frame is made later in InitInstance:
// each call reads m_pFrame as it is then, null until start-up has come that far.
CJOVPrintPreviewApp::CJOVPrintPreviewApp()
    : m_fileChooser(ChooseDatabaseFile),
      m_pWindowPlacer(std::make_unique<CWindowPlacer>([this]() -> QWidget * { return m_pFrame.get(); }))
{}

CJOVPrintPreviewApp::~CJOVPrintPreviewApp()
{
    // The window goes before the document it shows, the database before its lock.
    m_pFrame.reset();
    m_pDoc.reset();
    // Left to the members' own destruction, in reverse order of declaration, the lock would be
    // released before m_database is closed.
    CloseDatabase();
}

// Only sets the texts of a refusal; the caller shows them, because start-up ends on one while
// OnSelectDatabase asks for another file. A message still empty after false marks the plain
// refusal, for which each caller has its own words, so message has to be empty on entry.
bool CJOVPrintPreviewApp::OpenDatabase(const QString &path, QString &message, QString &caption, QString &cause)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (ReportsDatabase::OpenLocked(m_database, m_pReportsLock, path, &cause)) {
    case ReportsDatabase::Refusal::kNone:
        // A read-only opening still counts as success: the user is told here, and OnFileSave
        // refuses later when CanUpdate says no.
        if (m_pReportsLock && m_pReportsLock->IsReadOnly())
            Tell(QString::fromLatin1(kReadOnly).arg(shown, m_pReportsLock->GetCause()), CMessageBox::Icon::Information,
                 QStringLiteral("Read-only database"), m_pFrame.get());
        return true;
    case ReportsDatabase::Refusal::kBeingUpdated:
        message = QString::fromLatin1(kBeingUpdated).arg(shown);
        caption = QStringLiteral("Database being updated");
        break;
    case ReportsDatabase::Refusal::kNotLockable:
        // One arg call puts both texts in at once, so a folder named "a%2" is shown as it is; with
        // two chained calls the second would put the cause into the folder's name.
        message = QString::fromLatin1(kNotLockable).arg(shown, cause);
        caption = QStringLiteral("Database not opened");
        break;
    case ReportsDatabase::Refusal::kNotOpened: break;
    }
    return false;
}

// May be called with nothing open, as after a cancelled choice: the test skips the closing, and
// resetting an empty pointer does nothing. The lock goes last, so that the updater cannot take the
// folder while the file is still open here.
void CJOVPrintPreviewApp::CloseDatabase()
{
    if (m_database.IsOpen())
        m_database.Close();
    m_pReportsLock.reset();
}

bool CJOVPrintPreviewApp::InitInstance(const QStringList &arguments)
{
    CPreviewCommandLineInfo info;
    info.Parse(arguments);
    m_strDatabasePath = info.m_strDatabasePath;
    // A path without a job passes this test: the database is opened first, and the missing job is
    // answered further down when no report is found for it.
    if (info.m_bShowUsage || (info.m_strDatabasePath.isEmpty() && info.m_strJobID.isEmpty())) {
        Tell(QStringLiteral("USAGE:\n\nJOVPrintPreview /d [DatabasePath] /j [ReportJobID]\n\n") +
                 QString::fromLatin1(kReachedFrom),
             CMessageBox::Icon::Information, kCaption);
        return false;
    }
    if (QString message, caption, cause; !OpenDatabase(m_strDatabasePath, message, caption, cause)) {
        if (message.isEmpty()) {
            // The database layer's reason goes along: a valid path may still be refused (a file
            // left in the log on a medium that cannot be written, a wrong password).
            message = QStringLiteral(
                "Cannot open the specified MDB.  Make sure you specify a valid pathname on the command line.");
            if (!cause.isEmpty())
                message += QStringLiteral("\n\n") + cause;
        }
        Tell(message, CMessageBox::Icon::Stop, kCaption);
        return false;
    }
    // The job ID only names a filled instance. The report it was made from is looked up here, and
    // LoadReport below needs both IDs.
    const QString reportID = ReportsDatabase::FindJobReport(&m_database, info.m_strJobID);
    if (reportID.isEmpty()) {
        const QString missing =
            info.m_strJobID.isEmpty()
                ? QStringLiteral("No print job was given after /j.")
                : QStringLiteral("The reports database \"%1\" holds no print job \"%2\": it may have been printed "
                                 "and cleared since.")
                      .arg(QDir::toNativeSeparators(m_strDatabasePath), info.m_strJobID);
        Tell(QStringLiteral("Cannot find the specified report job.  Make sure you specify a valid report job ID on the "
                            "command line.\n\n") +
                 missing + QLatin1Char(' ') + QString::fromLatin1(kReachedFrom),
             CMessageBox::Icon::Stop, kCaption);
        return false;
    }

    // The document comes before the frame, whose view connects to it while being built. It gets an
    // empty report at once, because commands such as OnProperties count on Report() not being
    // null.
    m_pDoc = std::make_unique<CJOVPrintPreviewDoc>();
    if (!m_pDoc->OnNewDocument())
        return false;
    m_pFrame = std::make_unique<CMainFrame>(m_pDoc.get());
    // Set before LoadReport below, so that a loading error is shown over the frame.
    m_pDoc->m_pMessageOwner = m_pFrame.get();
    connect(m_pFrame->m_actNew, &QAction::triggered, this, &CJOVPrintPreviewApp::OnFileNew);
    connect(m_pFrame->m_actOpen, &QAction::triggered, this, &CJOVPrintPreviewApp::OnFileOpen);
    connect(m_pFrame->m_actSave, &QAction::triggered, this, &CJOVPrintPreviewApp::OnFileSave);
    connect(m_pFrame->m_actSelectDatabase, &QAction::triggered, this, &CJOVPrintPreviewApp::OnSelectDatabase);
    connect(m_pFrame->m_actProperties, &QAction::triggered, this, &CJOVPrintPreviewApp::OnProperties);
    connect(m_pFrame->m_actReportProperties, &QAction::triggered, this, &CJOVPrintPreviewApp::OnReportProperties);
    // The print manager has the window come up maximized; a user's start shows it at its size.
    const bool maximized = qEnvironmentVariable(kPreviewShowVariable) == QLatin1String(kPreviewShowMaximized);
    if (maximized)
        m_pFrame->showMaximized();
    else
        m_pFrame->show();
    // Errors in single controls do not stop the start: the document has already told of them, so
    // the result is not tested.
    m_pDoc->LoadReport(&m_database, reportID, info.m_strJobID);
    TellWhenShown(maximized);
    return true;
}

// Exposure and the maximized state arrive from the window system as events, so waiting here would
// hold them up. The method only starts a timer, which looks every 20 ms while events are handled.
// Without the environment variable nothing is started.
void CJOVPrintPreviewApp::TellWhenShown(bool maximized)
{
    const QString shown = qEnvironmentVariable(kPreviewShownVariable);
    if (shown.isEmpty())
        return;
    m_shownPoll.setInterval(20);
    connect(&m_shownPoll, &QTimer::timeout, this, [this, shown, maximized] {
        // Read anew at each tick; with no frame or no native window yet the tick just ends and the
        // next one looks again.
        QWindow *window = m_pFrame ? m_pFrame->windowHandle() : nullptr;
        // On the screen, and in the state the print manager asked for.
        if (!window || !window->isExposed() || (maximized && !(window->windowStates() & Qt::WindowMaximized)))
            return;
        m_shownPoll.stop();
        // repaint draws before it returns, where update would only queue the drawing; the file
        // must not appear ahead of it.
        m_pFrame->repaint();
        QFile file(shown);
        // Made only where nothing is yet: the name is the print manager's own.
        if (file.open(QIODevice::NewOnly | QIODevice::WriteOnly))
            file.close();
    });
    m_shownPoll.start();
}

// Needs neither a database nor EditDefinitions, since NewReport drops the filled report whole and
// clears the job ID with it.
void CJOVPrintPreviewApp::OnFileNew()
{
    m_pDoc->NewReport();
}

// The reload makes the view drop its selection, so the chosen control is remembered by ID and
// looked up again in the new tree. Control pointers taken before this call are no longer valid
// after it, which is why OnProperties asks for the selection afterwards.
void CJOVPrintPreviewApp::EditDefinitions()
{
    // Once the job has been left, this return keeps changes not yet saved: another reload would
    // replace them with what the database holds.
    if (m_pDoc->InstanceID().isEmpty() || !m_database.IsOpen())
        return;
    CJOVPrintPreviewView *view = m_pFrame->View();
    const CRCtrl *chosen = view->Selected();
    const QString chosenID = chosen ? chosen->m_strID : QString();
    m_pDoc->LeaveInstance(&m_database);
    // A control without an ID is not chosen again. Should several carry the same ID, the last one
    // drawn up in the list stays chosen.
    for (const CDrawnControl &control : DrawnControls(m_pDoc->Report()->m_pBaseLayout)) {
        if (!chosenID.isEmpty() && control.m_pCtrl->m_strID == chosenID)
            view->Select(control.m_pCtrl);
    }
    m_pFrame->statusBar()->showMessage(QStringLiteral(
        "The page shows the report without the print job's values: what you change goes into the report itself."));
}

bool CJOVPrintPreviewApp::OnSelectDatabase()
{
    // The job's values belong to the database it came from.
    EditDefinitions();
    // Follows EditDefinitions, which reads from the database closed here. Until a choice succeeds
    // no database is open, and a cancel leaves it so; the report on the page stays and can be
    // saved into the next database chosen.
    CloseDatabase();
    for (;;) {
        const QString path = m_fileChooser ? m_fileChooser(m_pFrame.get()) : QString();
        if (path.isEmpty())
            return false;
        // Declared anew for each turn: OpenDatabase leaves the message untouched on a plain
        // refusal, so one kept from the turn before would be shown again.
        QString message, caption, cause;
        if (OpenDatabase(path, message, caption, cause))
            return true;
        if (message.isEmpty()) {
            message = QStringLiteral("The selected file is not a Microsoft Access database.");
            caption = QStringLiteral("Not a database");
        }
        Tell(message, CMessageBox::Icon::Exclamation, caption, m_pFrame.get());
    }
}

void CJOVPrintPreviewApp::OnFileOpen()
{
    if (!m_database.IsOpen() && !OnSelectDatabase())
        return;
    for (;;) {
        // Made again on each turn, because OnSelectDatabase below closes m_database and opens
        // another file in it.
        CRSReports reports(&m_database);
        try {
            reports.Open();
        } catch (const CException &) {
            Tell(QStringLiteral("The current database is not valid.  Please select a different one."),
                 CMessageBox::Icon::Exclamation, QStringLiteral("Invalid Database"), m_pFrame.get());
            if (!OnSelectDatabase())
                return;
            continue;
        }
        QString reportID;
        {
            // The inner block ends the dialog before the recordset it works on is closed. The ID
            // is copied out first; left empty by a cancel, it keeps the shown report in place.
            CDlgSelectReport dialog(&reports, m_pFrame.get());
            if (RunDialog(m_runner, dialog) == QDialog::Accepted)
                reportID = reports.m_strReportID;
        }
        reports.Close();
        if (!reportID.isEmpty())
            m_pDoc->LoadReport(&m_database, reportID, QString());
        return;
    }
}

void CJOVPrintPreviewApp::OnFileSave()
{
    if (!m_database.IsOpen() && !OnSelectDatabase())
        return;
    // Comes before the save, which writes whatever the report holds, and also before the read-only
    // test, so a refused save leaves the definitions on the page.
    EditDefinitions();
    const QString shown = QDir::toNativeSeparators(m_database.GetName());
    if (!m_database.CanUpdate()) {
        Tell(QStringLiteral("The report cannot be saved: the reports database \"%1\" is opened read-only.\nChoose one "
                            "that can be written with File > Select Database, then save again.")
                 .arg(shown),
             CMessageBox::Icon::Exclamation, QStringLiteral("Report not saved"), m_pFrame.get());
        return;
    }
    // A negative result has already been told by the document. The message on success replaces the
    // one EditDefinitions may have left in the status bar.
    if (m_pDoc->SaveReport(&m_database) >= 0)
        m_pFrame->statusBar()->showMessage(
            QStringLiteral("The report \"%1\" was saved in \"%2\".").arg(m_pDoc->Report()->m_strName, shown));
}

void CJOVPrintPreviewApp::OnProperties()
{
    EditDefinitions();
    // The control a click chose, else the page's own layout.
    CRCtrl *selected = m_pFrame->View()->Selected();
    CRCtrl *control = selected ? selected : m_pDoc->Report()->m_pBaseLayout;
    std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(control, m_pFrame.get(), m_runner);
    // The field is found by its object name, so the dialog has to keep "name" for it.
    if (dialog && control == m_pDoc->Report()->m_pBaseLayout) {
        // The reports database keeps no name for the page's own layout: the field shows it
        // without taking a new one that a save would not keep.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("name"));
        name->setReadOnly(true);
        name->setToolTip(QStringLiteral("The page's own layout is always named %1: the report's name is set with "
                                        "Object > Report Properties.")
                             .arg(control->m_strName));
    }
    if (dialog)
        RunDialog(m_runner, *dialog);
    // Done after a cancel too, because the item lists change their control at once and not with
    // the dialog's OK. UpdateAllViews would also clear the selection and scroll back to the page's
    // corner.
    m_pFrame->View()->viewport()->update();
}

void CJOVPrintPreviewApp::OnReportProperties()
{
    EditDefinitions();
    CDlgReportProps dialog(m_pDoc->Report(), m_pFrame.get());
    // A repaint alone would not do if the orientation has changed: the view's OnUpdate also sets
    // the scroll ranges for the new page size.
    if (RunDialog(m_runner, dialog) == QDialog::Accepted)
        m_pDoc->UpdateAllViews();
}
