/*
 * Takes the program from its start to the closing of its main window. Run first claims the single
 * instance, then settles the working database from the command line, the settings or the user, and
 * opens it under a shared lock on its folder; only with a database that has its job tables and can
 * be written are the print service, the manager and the dialog built. OpenDatabase works on
 * m_strDatabase, so SetDatabasePath comes before it. SelectDatabase makes the same checks for a
 * file the user picks, and SwitchDatabase wraps it in the manager's shutdown and reopening while
 * the window is up.
 */
#include "printman/ui/PrintManApp.h"

#include "printman/PrintManCommandLineInfo.h"
#include "printman/PrintManDatabase.h"
#include "printman/PrintManLog.h"
#include "printman/PrintManSettings.h"
#include "printman/SingleInstance.h"
#include "printman/ui/PrintManDlg.h"

#include "platform/base/Exception.h"
#include "platform/dao/JournalChoice.h"
#include "platform/dao/WriteCheck.h"
#include "platform/print/PrintService.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFileDialog>

namespace {

QString WithPath(const char *text, const QString &path)
{
    return QString::fromLatin1(text).arg(QDir::toNativeSeparators(path));
}

void ShowWarning(const QString &text, const QString &caption)
{
    CMessageBox::Show(CMessageBox::Request{text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation,
                                           CMessageBox::Result::Ok, caption});
}

const char *const kCannotOpen =
    "The reports database \"%1\" could not be opened.\nClick OK to select another working database.";
const char *const kBeingUpdated =
    "The reports database \"%1\" is being updated by the database updater.\nWait until the update has "
    "finished, or click OK to select another working database.";
const char *const kCannotLock =
    "The reports database \"%1\" cannot be opened: it could not be locked, %2.\nThe print manager opens a "
    "database only while it holds its lock, so that the database updater does not replace it meanwhile. Make sure "
    "that its folder can be written and that the file share allows locks, or click OK to select another working "
    "database.";
const char *const kInvalid =
    "The database \"%1\" is not a valid reports database.\nClick OK to select another working database.";
const char *const kNotWritable =
    "The reports database \"%1\" cannot be written: %2.\nThe print manager records there which reports it has "
    "printed. Copy the project to a disk that can be written, or click OK to select another working database.";

// Why the working database cannot be written, for the message; empty when it can.
QString WriteRefusal(CDaoDatabase &db)
{
    const WriteCheck::Result check = WriteCheck::Probe(db);
    switch (check.refusal) {
    case WriteCheck::Refusal::None: return {};
    case WriteCheck::Refusal::ReadOnlyFile: return QStringLiteral("the file or its disk is read-only");
    case WriteCheck::Refusal::ReadOnlyFolder: return QStringLiteral("its folder is read-only");
    case WriteCheck::Refusal::Other: break;
    }
    return check.detail;
}

} // namespace

void CPrintManApp::SetDatabasePath(const QString &path)
{
    // The log file follows the database: setting m_strDatabase alone would leave m_strLogFile at
    // the previous one's.
    m_strDatabase = path;
    m_strLogFile = PrintManLog::LogFilePath(path);
}

void CPrintManApp::ReadDatabaseSetting()
{
    if (!PrintManSettings::CanReadSettings()) {
        // The path stays as it was, which at the start means empty, and Run then asks the user for
        // a database.
        ShowSettingsUnreadable();
        return;
    }
    SetDatabasePath(PrintManSettings::ReadDatabaseSetting());
}

void CPrintManApp::ShowSettingsUnreadable()
{
    ShowWarning(
        QStringLiteral("There was an error opening PrintManager's registry\nkey.  Some program settings may not "
                       "be retrieved or changed."),
        QStringLiteral("Cannot open registry key"));
}

void CPrintManApp::WriteDatabaseSetting()
{
    if (!PrintManSettings::CanReadSettings())
        ShowSettingsUnreadable();
    else if (!PrintManSettings::WriteDatabaseSetting(m_strDatabase))
        ShowWarning(
            QStringLiteral("There was an error setting a registry value.  Some\nprogram settings may not persist "
                           "after you close PrintManager."),
            QStringLiteral("Cannot set registry value"));
}

BOOL CPrintManApp::CheckJobTables()
{
    if (!PrintManDatabase::CheckJobTables(m_db))
        return FALSE;
    // The working database: every status of a job is a commit of its own, in the shared log
    // one flush to the disk; on a file share or a read-only medium it keeps its journal. A
    // file another program holds just now keeps the mode it is in.
    JournalChoice::Choose(m_db);
    return TRUE;
}

CPrintManApp::OpenFailure CPrintManApp::OpenDatabase()
{
    // Before the file is opened: an updater that gets in first would replace it under us.
    auto lock = std::make_unique<CProjectLock>(QFileInfo(m_strDatabase).path(), CProjectLock::kPrintManFileName,
                                               CProjectLock::Mode::kShared);
    // The previous lock goes whatever comes of the new one, so SelectDatabase closes the old
    // database before it gets here.
    m_pReportsLock.reset();
    if (lock->IsHeldElsewhere())
        return OpenFailure::kBeingUpdated;
    // Opened without the lock, the database could be replaced under us by an update.
    m_strLockCause = lock->GetCause();
    if (!lock->IsHeld())
        return OpenFailure::kLockUnavailable;
    try {
        PrintManDatabase::Open(m_db, m_strDatabase);
        // Handed to the member only after Open succeeded; when Open throws, the local pointer lets
        // the lock go on return.
        m_pReportsLock = std::move(lock);
        return OpenFailure::kNone;
    } catch (const CException &) {
        return OpenFailure::kRefused;
    }
}

bool CPrintManApp::AskCannotOpen(OpenFailure failure, const QString &path) const
{
    switch (failure) {
    case OpenFailure::kBeingUpdated:
        return AskAnother(WithPath(kBeingUpdated, path), QStringLiteral("Database being updated"));
    case OpenFailure::kLockUnavailable:
        // Both values go into one arg call, which fills the places in a single pass: a path that
        // itself holds "%2" is left as it is.
        return AskAnother(QString::fromLatin1(kCannotLock).arg(QDir::toNativeSeparators(path), m_strLockCause),
                          QStringLiteral("Cannot lock database"));
    case OpenFailure::kNone:
    case OpenFailure::kRefused: break;
    }
    return AskAnother(WithPath(kCannotOpen, path), QStringLiteral("Cannot open database"));
}

bool CPrintManApp::AskNotWritable(const QString &refusal) const
{
    return AskAnother(QString::fromLatin1(kNotWritable).arg(QDir::toNativeSeparators(m_strDatabase), refusal),
                      QStringLiteral("Read-only database"));
}

bool CPrintManApp::AskAnother(const QString &text, const QString &caption)
{
    const CMessageBox::Request request{text, CMessageBox::Buttons::OkCancel, CMessageBox::Icon::Exclamation,
                                       CMessageBox::Result::Ok, caption};
    return CMessageBox::Show(request) == CMessageBox::Result::Ok;
}

BOOL CPrintManApp::SelectDatabase()
{
    const QString previous = m_strDatabase;
    const bool wasOpen = m_db.IsOpen();
    // The old database is closed before a new one is tried, since both go through m_db; wasOpen
    // tells whether there is one to bring back after a cancel.
    if (wasOpen)
        m_db.Close();
    for (;;) {
        const QString folder = QFileInfo(previous).path();
        const QString chosen = m_chooseDatabaseFile
                                   ? m_chooseDatabaseFile(folder)
                                   : QFileDialog::getOpenFileName(
                                         nullptr, QStringLiteral("Open"), folder,
                                         QStringLiteral("Microsoft Access Databases (*.mdb *.MDB);;All Files (*)"));
        if (chosen.isEmpty())
            break;
        SetDatabasePath(chosen);
        if (const OpenFailure failure = OpenDatabase(); failure == OpenFailure::kNone) {
            const bool valid = CheckJobTables();
            // Writing is probed only in a valid reports database. An empty refusal together with
            // valid means that all checks passed; otherwise valid alone picks the message below.
            const QString refusal = valid ? WriteRefusal(m_db) : QString();
            if (valid && refusal.isEmpty()) {
                // Stored only after the checks, so a file turned down in this loop does not become
                // the setting for the next start.
                WriteDatabaseSetting();
                return TRUE;
            }
            m_db.Close();
            const bool again = valid ? AskNotWritable(refusal)
                                     : AskAnother(WithPath(kInvalid, chosen), QStringLiteral("Invalid database"));
            if (!again)
                break;
        } else if (!AskCannotOpen(failure, chosen)) {
            break;
        }
    }
    // Every way out without a choice ends here: path and log file go back together, and a database
    // that was open is opened again. SwitchDatabase finds out from m_db whether that worked.
    SetDatabasePath(previous);
    if (wasOpen)
        OpenDatabase();
    return FALSE;
}

BOOL CPrintManApp::SwitchDatabase(CPrintManager &manager)
{
    // The lists, their selection and the cursors belong to the database being left.
    manager.Shutdown();
    const BOOL changed = SelectDatabase();
    // By now m_strLogFile is that of the new database or, after a cancel, of the restored one.
    manager.SetLogFile(m_strLogFile);
    // When even the previous database cannot be opened again, the lists stay empty and every
    // command of theirs greyed.
    if (m_db.IsOpen())
        manager.Reopen();
    return changed;
}

int CPrintManApp::Run(const QStringList &arguments)
{
    CSingleInstance instance(m_strInstanceKey.isEmpty() ? CSingleInstance::DefaultKey() : m_strInstanceKey);
    // Claimed before anything else, so that a later start neither opens the database nor shows a
    // box; it exits with 0, like a cancelled start.
    if (!instance.Claim(arguments))
        return 0;

    CPrintManCommandLineInfo info;
    info.ParseCommandLine(arguments);
    if (!info.m_strDatabaseArg.isEmpty()) {
        // A relative path is taken from the current directory: "../data/jobs.mdb" from /work/bin
        // becomes /work/data/jobs.mdb.
        SetDatabasePath(QDir::cleanPath(QDir::current().absoluteFilePath(info.m_strDatabaseArg)));
        // Without m_bStoreDatabase the argument leaves the stored setting as it was.
        if (info.m_bStoreDatabase)
            WriteDatabaseSetting();
    } else {
        ReadDatabaseSetting();
    }

    if (m_strDatabase.isEmpty()) {
        const CMessageBox::Request request{
            QStringLiteral("There is currently no selected reports database.\nClick OK to select a working database, "
                           "or\nclick Cancel to close PrintManager."),
            CMessageBox::Buttons::OkCancel, CMessageBox::Icon::Information, CMessageBox::Result::Ok,
            QStringLiteral("No working database")};
        if (CMessageBox::Show(request) != CMessageBox::Result::Ok || !SelectDatabase())
            return 0;
    }
    // SelectDatabase returns TRUE only with an open database that passed the checks, so this block
    // is for a path from the command line or the settings. It makes the same checks in the same
    // order: open, job tables, writing.
    if (!m_db.IsOpen()) {
        if (const OpenFailure failure = OpenDatabase(); failure != OpenFailure::kNone) {
            if (!AskCannotOpen(failure, m_strDatabase) || !SelectDatabase())
                return 0;
        } else if (!CheckJobTables()) {
            if (!AskAnother(WithPath(kInvalid, m_strDatabase), QStringLiteral("Invalid database"))) {
                m_db.Close();
                return 0;
            }
            if (!SelectDatabase())
                return 0;
        } else if (const QString refusal = WriteRefusal(m_db); !refusal.isEmpty()) {
            // Refused before anything is shown: no status of a job could be kept.
            m_db.Close();
            if (!AskNotWritable(refusal) || !SelectDatabase())
                return 0;
        }
    }

    // The order of these objects matters: the dialog points to the manager and, as locals are
    // destroyed in reverse, goes before it. The manager takes the prompts before the window
    // exists, so their parent is set afterwards.
    CCupsPrintService service(PrintManSettings::PdfFolder());
    CPrintManUiPrompts prompts;
    CPrintManager manager(m_db, service, prompts, m_strLogFile);
    CPrintManDlg dialog(manager, [this, &manager] { return SwitchDatabase(manager) != FALSE; });
    prompts.SetParent(&dialog);
    // The dialog connected itself to the manager's signals in its constructor, so what Begin emits
    // already reaches it.
    if (!manager.Begin())
        return 0;
    // A later start comes to the front here, and the batches it queued are listed.
    QObject::connect(&instance, &CSingleInstance::activated, &dialog, [&dialog, &manager] {
        dialog.Activate();
        // What was queued starts now, not at the next tick.
        manager.OnHandOver();
    });
    // Returns when the manager asks to quit or the user's close goes through; Shutdown then runs
    // while the dialog and the database still exist.
    dialog.exec();
    manager.Shutdown();
    return 0;
}
