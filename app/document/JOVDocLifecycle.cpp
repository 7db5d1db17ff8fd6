// The project's life in the document: open with its checks and the password, create, save,
// Save As, close.

#include "app/document/JOVDoc.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/DBArchive.h"
#include "app/database/WorkspaceTransaction.h"
#include "platform/dao/DatabasePassword.h"
#include "app/document/GridSortOrder.h"
#include "app/document/ProjectFileCommit.h"
#include "app/document/ProjectName.h"
#include "app/document/ProjectPrompts.h"
#include "app/document/SaveAsScratch.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/InstallationSettings.h"
#include "platform/base/ProjectLock.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DatabaseBackup.h"
#include "rdatalib/BatchRemoval.h"
#include "rdatalib/JobStatus.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

const QString kSource = QStringLiteral("JOVDoc");
const QString kDdf = QStringLiteral(".ddf");
const QString kGol = QStringLiteral(".gol");
const QString kFlt = QStringLiteral(".flt");
const QString kRpt = QStringLiteral(".rpt");

constexpr int kPasswordRetries = 3;
constexpr int kMinimumPasswordLength = 8;

void LogError(const QString &message, int line)
{
    CJOVApp::LogError(message, kSource, line);
}

void LogException(const CException &e, int line)
{
    CJOVApp::LogException(&e, kSource, line);
}

void Show(const QString &text, int line)
{
    ShowUserMessage(text, kSource, line);
}

// Asks for a new password until the two entries match and are long enough; FALSE on Cancel.
BOOL AskUsablePassword(CProjectPrompts *pPrompts, QString &password)
{
    for (;;) {
        QString confirmation;
        password.clear();
        if (!pPrompts || !pPrompts->AskNewPassword(password, confirmation))
            return FALSE;
        if (password != confirmation)
            Show(QStringLiteral("Passwords must match."), __LINE__);
        else if (password.size() < kMinimumPasswordLength)
            Show(QStringLiteral("Passwords must have at least 8 characters."), __LINE__);
        else
            return TRUE;
    }
}

void WriteProjectSettings(const CJOVApp &app)
{
    CInstallationSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("Current Project"), app.m_strCurrentProject);
    settings.setValue(QStringLiteral("Database Name"), app.m_strDatabaseName);
    settings.setValue(QStringLiteral("Short Project"), app.m_strShortProject);
}

// The three settings that name the open project, kept to be put back after a failed open.
struct ProjectNames
{
    QString shortProject, currentProject, databaseName;

    static ProjectNames Of(const CJOVApp &app)
    {
        return {app.m_strShortProject, app.m_strCurrentProject, app.m_strDatabaseName};
    }
    void Restore(CJOVApp &app) const
    {
        app.m_strShortProject = shortProject;
        app.m_strCurrentProject = currentProject;
        app.m_strDatabaseName = databaseName;
    }
};

void SetProjectNames(CJOVApp &app, const QString &name)
{
    app.m_strShortProject = name;
    app.m_strCurrentProject = QDir(app.m_strBaseDirectory).filePath(name);
    app.m_strDatabaseName = QDir(app.m_strCurrentProject).filePath(name + QStringLiteral(".mdb"));
}

enum class ReadResult { kRead, kNotOpened, kObsolete, kDamaged };

// Reads one archive file with its body. Failures are logged; the archive is closed on return.
ReadResult ReadArchive(const QString &path, const std::function<void(CArchive &)> &body)
{
    std::unique_ptr<CArchive> ar;
    try {
        ar = std::make_unique<CArchive>(path, CArchive::load);
    } catch (const CException &e) {
        LogException(e, __LINE__);
        return ReadResult::kNotOpened;
    }
    try {
        body(*ar);
        ar->Close();
        return ReadResult::kRead;
    } catch (const CArchiveException &e) {
        LogException(e, __LINE__);
        return e.m_cause == CArchiveException::badSchema ? ReadResult::kObsolete : ReadResult::kDamaged;
    } catch (const CException &e) {
        LogException(e, __LINE__);
        return ReadResult::kDamaged;
    } catch (const std::exception &e) {
        // Out of memory or any other failure of a reader: the file is as good as damaged.
        LogError(QStringLiteral("Unable to read the project file %1: %2").arg(path, QString::fromUtf8(e.what())),
                 __LINE__);
        return ReadResult::kDamaged;
    }
}

QString ObsoleteMessage(const QString &name)
{
    return QStringLiteral("Unable to read project %1.  Obsolete file format.").arg(name);
}

// The old report file is set aside rather than deleted, so its reports are not lost.
QString ObsoleteReportsMessage(const QString &name, const QString &backupName)
{
    return QStringLiteral("Unable to read project %1's Report File. This file format is now of an obsolete "
                          "format.\n\nJOV will now set your old Report File aside as \"%2\" and shut down. You may "
                          "restart JOV and open the same project after it has shut down.")
        .arg(name, backupName);
}

// A free name beside the file for its backup: "<file>.bak", then "<file>.bak2", ...
QString BackupPath(const QString &path)
{
    QString candidate = path + QStringLiteral(".bak");
    for (int i = 2; QFileInfo::exists(candidate); ++i)
        candidate = path + QStringLiteral(".bak%1").arg(i);
    return candidate;
}

} // namespace

// ---- Opening

BOOL CJOVDoc::OpenProject(const QString &name)
{
    CJOVApp *app = CJOVApp::Current();
    if (!app) {
        LogError(QStringLiteral("Unable to open project %1: the application is not running.").arg(name), __LINE__);
        return FALSE;
    }
    // Before any file of the project is touched: opening finishes saves and sets passwords.
    if (!LockProject(QDir(app->m_strBaseDirectory).filePath(name), name, TRUE))
        return FALSE;
    if (!OpenProjectDatabase(app->m_strDatabaseName))
        return FALSE;
    // A save cut short is finished or undone before any of its files is read; where nothing
    // can be written, a save left unfinished leaves the project unopened.
    if (m_bReadOnlyProject ? CProjectFileCommit::IsSaveUnfinished(*m_pDatabase)
                           : !CProjectFileCommit::Recover(QFileInfo(m_pDatabase->GetName()).dir(), *m_pDatabase)) {
        Show(QStringLiteral("Unable to finish the last save of project %1: the files of its folder could not be "
                            "replaced.")
                 .arg(name),
             __LINE__);
        return FALSE;
    }
    try {
        if (m_rsJoin.IsOpen())
            m_rsJoin.Requery();
        else
            m_rsJoin.Open();
    } catch (const CException &e) {
        LogException(e, __LINE__);
        return FALSE;
    }
    if (const int version = GetDatabaseVersion(m_pDatabase.get()); version < kMinimumMainVersion) {
        Show(QStringLiteral("This version of JOV needs a main database at least version '%1' - this project has "
                            "Version '%2'.\n  Please run the JOVDBUpdate.exe program and ensure you have the most "
                            "recent JOV database.")
                 .arg(kMinimumMainVersion)
                 .arg(version),
             __LINE__);
        return FALSE;
    }
    if (!OpenSupplementaryDatabases()) {
        // A file that is there but cannot be used has been named with its fault already.
        const QDir folder(QDir(app->m_strBaseDirectory).filePath(app->m_strShortProject));
        if (!QFileInfo::exists(folder.filePath(QStringLiteral("Config.MDB"))) ||
            !QFileInfo::exists(folder.filePath(QStringLiteral("Reports.MDB"))))
            Show(QStringLiteral("This version of JOV requires new supplementary databases.  Please run "
                                "JOVDBUpdate.exe and try to load this JOV project again."),
                 __LINE__);
        return FALSE;
    }
    if (const int version = GetDatabaseVersion(m_pConfigDatabase.get()); version < kMinimumConfigVersion) {
        Show(QStringLiteral("This version of JOV needs a configuration database at least version %1 - this "
                            "project has Version %2.\n  Please run the JOVDBUpdate.exe program and ensure you have "
                            "the most recent Configuration database.")
                 .arg(kMinimumConfigVersion)
                 .arg(version),
             __LINE__);
        return FALSE;
    }
    if (const int version = GetDatabaseVersion(m_pReportsDatabase.get()); version < kMinimumReportsVersion) {
        Show(QStringLiteral("This version of JOV needs a Report database (Reports.mdb) at least version %1 - this "
                            "project has Version %2.\n  Please run the JOVDBUpdate.exe program and ensure you have "
                            "the most recent Configuration database.")
                 .arg(kMinimumReportsVersion)
                 .arg(version),
             __LINE__);
        return FALSE;
    }
    // The placeholder password accepts nothing; the project's own arrive with the ".ddf".
    m_dictionary.Initialize(QString(), m_pConfigDatabase.get(), this);
    if (!ReadProjectFiles(name))
        return FALSE;

    switch (CheckProjectPassword()) {
    case CheckResult::kSuccess: break;
    case CheckResult::kQuit: QuitProgram(); return FALSE;
    case CheckResult::kEnded: return FALSE;
    }
    m_bRefreshList = TRUE;
    if (!m_joinImage.Open(m_pDatabase.get())) {
        QuitProgram();
        return FALSE;
    }
    ApplySavedSortOrder();
    SetProjectOpened();
    if (m_bReadOnlyProject)
        Show(ReadOnlyMessage(name, m_pProjectLock->GetCause()), __LINE__);
    return TRUE;
}

BOOL CJOVDoc::LockProject(const QString &folder, const QString &name, BOOL readable)
{
    // A lock of this document on another project goes first: one project is open at a time.
    m_pProjectLock.reset();
    m_bReadOnlyProject = FALSE;
    auto lock = std::make_unique<CProjectLock>(folder, CProjectLock::kFileName, CProjectLock::Mode::kExclusive,
                                               readable ? CProjectLock::Access::kReadWhereUnwritable
                                                        : CProjectLock::Access::kWrite);
    m_bLockRefused = lock->GetState() != CProjectLock::State::kHeld;
    switch (lock->GetState()) {
    case CProjectLock::State::kHeld:
        m_bReadOnlyProject = lock->IsReadOnly();
        m_pProjectLock = std::move(lock);
        return TRUE;
    case CProjectLock::State::kHeldElsewhere:
        Show(QStringLiteral("Project %1 is open in another copy of JOV, or the database updater is working on "
                            "it.\nClose it there first, then open it here.")
                 .arg(name),
             __LINE__);
        return FALSE;
    case CProjectLock::State::kUnavailable: break;
    }
    // Opened without its lock, another copy or the updater could change the project under us.
    const QString message = LockUnavailableMessage(name, lock->GetCause());
    Show(message, __LINE__);
    LogError(message, __LINE__);
    return FALSE;
}

QString CJOVDoc::ReadOnlyMessage(const QString &name, const QString &cause)
{
    return QStringLiteral("Project %1 is opened read-only: %2.\nYou can look at its students and reports, but no "
                          "change can be saved there. To work on the project, copy its folder to a disk that can be "
                          "written and open the copy.")
        .arg(name, cause);
}

QString CJOVDoc::LockUnavailableMessage(const QString &name, const QString &cause)
{
    return QStringLiteral("Project %1 cannot be opened: it could not be locked, %2.\nJOV opens a project only while "
                          "it holds its lock, so that no other copy of JOV or the database updater changes it "
                          "meanwhile. Make sure that the project's folder can be written and that the file share "
                          "allows locks, then open it again.")
        .arg(name, cause);
}

void CJOVDoc::ApplySavedSortOrder()
{
    const CJOVApp *app = CJOVApp::Current();
    if (!app)
        return;
    CGridSortOrder order;
    order.Load(CGridSortOrder::SettingsPath(app->m_strCurrentProject, app->m_strShortProject), m_dictionary);
    order.Apply(m_joinImage);
}

BOOL CJOVDoc::ReadProjectFiles(const QString &name)
{
    const CJOVApp *app = CJOVApp::Current();
    const QDir folder(QDir(app->m_strBaseDirectory).filePath(name));
    const auto file = [&](const QString &extension) { return folder.filePath(name + extension); };
    // A save cut short leaves its unfinished files ("<archive>.XXXXXX") beside the archives,
    // whose old versions were never replaced: they go, where the folder can be written.
    for (const QString &extension : m_bReadOnlyProject ? QStringList() : QStringList{kDdf, kGol, kFlt, kRpt}) {
        const QStringList pattern{name + extension + QStringLiteral(".??????")};
        for (const QString &stray : folder.entryList(pattern, QDir::Files | QDir::Hidden)) {
            if (QFile::remove(folder.filePath(stray)))
                LogError(QStringLiteral("Removed %1, left by a save that did not finish.").arg(stray), __LINE__);
        }
    }

    switch (ReadArchive(file(kDdf), [this](CArchive &ar) { Serialize(ar); })) {
    case ReadResult::kNotOpened: return FALSE;
    case ReadResult::kObsolete: Show(ObsoleteMessage(name), __LINE__); return FALSE;
    default: break;
    }
    switch (ReadArchive(file(kGol), [this](CArchive &ar) { m_goals.Serialize(ar); })) {
    case ReadResult::kObsolete: Show(ObsoleteMessage(name), __LINE__); return FALSE;
    case ReadResult::kDamaged:
        // No goal is kept from a file that could not be read to its end.
        m_goals.RemoveAll();
        break;
    default: break;
    }
    // A missing or damaged group file leaves the list with the all-students group only.
    m_filters.ReadFile(file(kFlt));

    if (m_reports) {
        const QString reports = file(kRpt);
        if (ReadArchive(reports, [this](CArchive &ar) { m_reports->Serialize(ar); }) == ReadResult::kObsolete) {
            m_reports->RemoveAll();
            const QString backup = BackupPath(reports);
            if (!QFile::rename(reports, backup))
                LogError(QStringLiteral("Unable to set the old report file %1 aside.").arg(reports), __LINE__);
            const QString message = ObsoleteReportsMessage(name, QFileInfo(backup).fileName());
            Show(message, __LINE__);
            LogError(message, __LINE__);
            return FALSE;
        }
    }
    // Before the variable groups are made from the lists, which then hold every change.
    ApplyKeptCategoryChanges();
    m_filters.CreateVariableFilters(&m_dictionary);
    return TRUE;
}

CJOVDoc::CheckResult CJOVDoc::CheckProjectPassword()
{
    for (int retries = 0;;) {
        const QString typed = m_pPrompts ? m_pPrompts->EnterPassword() : QString();
        if (m_dictionary.CheckPassword(typed, 0))
            return CheckResult::kSuccess;
        const CProjectPrompts::InvalidPasswordChoice choice =
            m_pPrompts ? m_pPrompts->InvalidPassword() : CProjectPrompts::kCancel;
        switch (choice) {
        case CProjectPrompts::kRetryPassword:
            if (retries == kPasswordRetries)
                return CheckResult::kQuit;
            ++retries;
            continue;
        case CProjectPrompts::kCreateNewProject:
            if (CreateNewProject(FALSE))
                return CheckResult::kSuccess;
            return m_bEnding ? CheckResult::kEnded : CheckResult::kQuit;
        case CProjectPrompts::kBackdoor: {
            QStringList entries;
            for (int i = 0; i < CSchoolProfile::kUserInfoCount; ++i)
                entries.append(QString());
            // A typo in the user information, or Cancel of the new password, comes back to
            // the password question rather than ending the program.
            if (!m_pPrompts->EditUserInfo(entries) || !m_schoolProfile.MatchesUserInfo(entries))
                continue;
            QString password;
            if (!AskUsablePassword(m_pPrompts, password))
                continue;
            m_dictionary.AddPassword(password, 0);
            // The new password is written at once: a reset that lived only in memory would be
            // lost with the next failed or skipped save.
            if (!StorePasswords())
                Show(QStringLiteral("The new password could not be saved. It opens the project until JOV is "
                                    "closed; save the project to keep it."),
                     __LINE__);
            return CheckResult::kSuccess;
        }
        case CProjectPrompts::kCancel: return CheckResult::kQuit;
        }
    }
}

BOOL CJOVDoc::StorePasswords()
{
    QBuffer unused;
    unused.open(QIODevice::WriteOnly);
    try {
        CArchive ar(&unused, CArchive::store);
        CDBArchive dbArchive;
        dbArchive.SetDatabase(m_pConfigDatabase.get());
        dbArchive.SetStoring(TRUE);
        return m_dictionary.SerializePasswords(ar, dbArchive);
    } catch (const CException &e) {
        LogException(e, __LINE__);
        return FALSE;
    }
}

BOOL CJOVDoc::AskNewPassword(QString &password)
{
    if (AskUsablePassword(m_pPrompts, password))
        return TRUE;
    // Cancel here ends the program at once.
    m_bEnding = TRUE;
    if (m_pPrompts)
        m_pPrompts->Quit();
    return FALSE;
}

void CJOVDoc::QuitProgram()
{
    Show(QStringLiteral("Quitting JOV..."), __LINE__);
    m_bEnding = TRUE;
    if (m_pPrompts)
        m_pPrompts->Quit();
}

void CJOVDoc::SetProjectOpened()
{
    const CJOVApp *app = CJOVApp::Current();
    m_strTitle = app->m_strShortProject;
    m_strPathName = QDir(app->m_strCurrentProject).filePath(app->m_strShortProject + kDdf);
    m_bProjectOpen = TRUE;
    SetModifiedFlag(FALSE);
}

BOOL CJOVDoc::OpenNamedProject(const QString &name)
{
    CJOVApp *app = CJOVApp::Current();
    CloseProject();
    m_bLockRefused = FALSE;
    if (!app || name.isEmpty())
        return FALSE;
    const ProjectNames previous = ProjectNames::Of(*app);
    SetProjectNames(*app, name);
    if (OpenProject(name)) {
        WriteProjectSettings(*app);
        return TRUE;
    }
    // Nothing of a project that failed to open may stay open.
    CloseProject();
    previous.Restore(*app);
    return FALSE;
}

// ---- Closing

BOOL CJOVDoc::ClearBatchJobs(ClearedBatches which)
{
    if (!m_pReportsDatabase || !m_pReportsDatabase->CanUpdate())
        return FALSE;
    try {
        CWorkspaceTransaction transaction(*m_pReportsDatabase);
        RemoveBatches(*m_pReportsDatabase, which == ClearedBatches::NotInProgress ? RemovedBatches::NotInProgress
                                                                                  : RemovedBatches::Finished);
        transaction.Commit();
    } catch (const CException &e) {
        LogException(e, __LINE__);
        return FALSE;
    }
    if (which == ClearedBatches::Finished)
        KeepReportsFreePagesApart();
    return TRUE;
}

void CJOVDoc::KeepReportsFreePagesApart()
{
    // Renumbers the rows, which a print manager's lists hold: only while none has the file.
    const CProjectLock printManagers(QFileInfo(m_pReportsDatabase->GetName()).path(), CProjectLock::kPrintManFileName,
                                     CProjectLock::Mode::kExclusive);
    if (!printManagers.IsHeld())
        return;
    try {
        UseIncrementalVacuum(*m_pReportsDatabase);
    } catch (const CException &e) {
        LogException(e, __LINE__);
    }
}

int CJOVDoc::CountBatchesInProgress()
{
    if (!m_pReportsDatabase || !m_pReportsDatabase->IsOpen())
        return 0;
    return std::max(
        0,
        ExecuteScalar(QStringLiteral("SELECT COUNT(*) AS N FROM [Batch_Jobs] WHERE %1").arg(BatchAtPrinterCondition()),
                      QStringLiteral("N"), m_pReportsDatabase.get()));
}

void CJOVDoc::CloseReportWindows()
{
    if (m_closeReportWindows)
        m_closeReportWindows();
}

void CJOVDoc::CloseProject()
{
    // No window may go on showing a report of the project that closes.
    CloseReportWindows();
    ClearBatchJobs();
    m_dictionary.RemoveAll();
    if (m_reports)
        m_reports->RemoveAll();
    m_filters.Clear();
    m_goals.RemoveAll();
    m_preferences.m_layoutGrid.Reset();
    m_preferences.m_layoutReportList.Reset();
    m_bRefreshList = TRUE;
    m_joinImage.Close();
    // The next project opens in its own saved order, not in this one's.
    m_rsJoin.m_strSort.clear();
    // Also leaves the recordsets without a database, so nothing reaches a freed one.
    CloseDatabases();
    m_pProjectLock.reset();
    m_bReadOnlyProject = FALSE;
    m_bProjectOpen = FALSE;
    // A closed project has nothing left to save.
    SetModifiedFlag(FALSE);
}

// ---- Saving

void CJOVDoc::Serialize(CArchive &ar)
{
    m_dictionary.Serialize(ar);
    CDBArchive dbArchive;
    dbArchive.SetDatabase(m_pDatabase.get());
    dbArchive.SetStoring(ar.IsStoring() ? TRUE : FALSE);
    m_schoolProfile.DBSerialize(ar, dbArchive);
    m_preferences.Serialize(ar);
}

namespace {

// While a save writes the dictionary into a copy of its database, the dictionary points at
// the copy; it is given back on destruction.
class DictionaryRedirect
{
public:
    DictionaryRedirect(CDatabaseDesc &dictionary, CDaoDatabase *pCopy)
        : m_dictionary(dictionary), m_pOriginal(dictionary.GetDatabase())
    {
        m_dictionary.SetDatabase(pCopy);
    }
    ~DictionaryRedirect() { m_dictionary.SetDatabase(m_pOriginal); }
    DictionaryRedirect(const DictionaryRedirect &) = delete;
    DictionaryRedirect &operator=(const DictionaryRedirect &) = delete;

private:
    CDatabaseDesc &m_dictionary;
    CDaoDatabase *m_pOriginal;
};

} // namespace

BOOL CJOVDoc::SaveProjectFiles(const std::function<bool()> &changes)
{
    const CJOVApp *app = CJOVApp::Current();
    if (!m_bProjectOpen || !app || !m_pDatabase || !m_pDatabase->IsOpen())
        return FALSE;
    // Inside a caller's transaction the commit below would be no commit at all.
    if (m_pDatabase->m_pWorkspace->InTransaction()) {
        LogError(QStringLiteral("A project cannot be saved inside a transaction."), __LINE__);
        return FALSE;
    }
    const QDir folder(app->m_strCurrentProject);
    struct Body
    {
        QString extension;
        std::function<void(CArchive &)> serialize;
    };
    std::vector<Body> bodies = {
        {kDdf, [this](CArchive &ar) { Serialize(ar); }},
        {kGol, [this](CArchive &ar) { m_goals.Serialize(ar); }},
        {kFlt, [this](CArchive &ar) { m_filters.Serialize(ar); }},
    };
    if (m_reports)
        bodies.push_back({kRpt, [this](CArchive &ar) { m_reports->Serialize(ar); }});

    // The archives and a copy of the dictionary's database are written under pending names;
    // the student database's transaction (profile and passwords) commits together with the
    // record of those files, which then replace their targets. Up to that commit a failure
    // or a kill leaves the previous state; after it, the next open finishes the renames.
    CProjectFileCommit commit(folder, m_saveStepHook);
    CDaoDatabase *pDictionaryDatabase = m_dictionary.GetDatabase();
    const bool copyDictionary =
        pDictionaryDatabase && pDictionaryDatabase->IsOpen() && pDictionaryDatabase != m_pDatabase.get();
    const QString dictionaryPath = copyDictionary ? pDictionaryDatabase->GetName() : QString();
    const QString connect = CDatabasePassword::ConnectString(CDatabasePassword::Get());
    bool refused = false;
    try {
        {
            CDaoWorkspace copyWorkspace;
            CDaoDatabase dictionaryCopy(&copyWorkspace);
            std::optional<DictionaryRedirect> redirect;
            if (copyDictionary) {
                if (!QFileInfo(dictionaryPath).isWritable())
                    throw CFileException(CFileException::accessDenied, dictionaryPath);
                const QString pending = CProjectFileCommit::PendingPath(dictionaryPath);
                commit.Discard(); // a pending file of an earlier failed save
                BackupDatabase(*pDictionaryDatabase, pending);
                dictionaryCopy.Open(pending, FALSE, FALSE, connect);
                redirect.emplace(m_dictionary, &dictionaryCopy);
            }
            CWorkspaceTransaction transaction(*m_pDatabase);
            // A refusal rolls back with the transaction: nothing of the save was written yet.
            refused = changes && !changes();
            if (!refused) {
                for (const Body &body : bodies) {
                    const QString path = folder.filePath(app->m_strShortProject + body.extension);
                    const QFileInfo target(path);
                    QFile file(CProjectFileCommit::PendingPath(path));
                    if ((target.exists() && (!target.isFile() || !target.isWritable())) ||
                        !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                        throw CFileException(CFileException::accessDenied, path);
                    CArchive ar(&file, CArchive::store, path);
                    body.serialize(ar);
                    ar.Close();
                    if (!file.flush() || file.error() != QFileDevice::NoError)
                        throw CFileException(CFileException::diskFull, file.fileName());
                    file.close();
                    commit.Add(path);
                }
                if (copyDictionary) {
                    dictionaryCopy.Close();
                    commit.Add(dictionaryPath);
                }
                commit.Record(*m_pDatabase);
                transaction.Commit();
            }
        }
    } catch (const CException &e) {
        LogException(e, __LINE__);
        commit.Discard();
        return FALSE;
    }
    if (refused) {
        // Nothing of the save is kept, its copy of the dictionary's database neither.
        if (copyDictionary)
            QFile::remove(CProjectFileCommit::PendingPath(dictionaryPath));
        commit.Discard();
        return FALSE;
    }
    // Committed: from here on the save holds, and what fails is finished by the next open.
    if (copyDictionary)
        pDictionaryDatabase->Close();
    BOOL ok = commit.Finish(*m_pDatabase) ? TRUE : FALSE;
    if (copyDictionary) {
        try {
            pDictionaryDatabase->Open(dictionaryPath, FALSE, FALSE, connect);
        } catch (const CException &e) {
            LogException(e, __LINE__);
            ok = FALSE;
        }
    }
    return ok;
}

BOOL CJOVDoc::OnFileSave()
{
    if (!m_bProjectOpen)
        return FALSE;
    if (!SaveProjectFiles()) {
        Show(QStringLiteral("Unable to save project %1. Your changes have not been saved.").arg(m_strTitle), __LINE__);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    m_dictionary.SetModified(FALSE);
    return TRUE;
}

BOOL CJOVDoc::SaveModified()
{
    if (!IsModified())
        return TRUE;
    switch (m_pPrompts ? m_pPrompts->AskSaveChanges() : CProjectPrompts::kSaveCancel) {
    case CProjectPrompts::kSaveYes: m_bRefreshList = TRUE; return OnFileSave();
    case CProjectPrompts::kSaveNo: return TRUE;
    case CProjectPrompts::kSaveCancel: break;
    }
    return FALSE;
}

// ---- Creating

BOOL CJOVDoc::CreateNewProject(BOOL showUserInfo)
{
    CJOVApp *app = CJOVApp::Current();
    if (!app || !m_pPrompts)
        return FALSE;
    QStringList userInfo;
    if (showUserInfo)
        m_schoolProfile.GetUserInfo(userInfo);
    else
        for (int i = 0; i < CSchoolProfile::kUserInfoCount; ++i)
            userInfo.append(QString());
    if (!m_pPrompts->EditUserInfo(userInfo))
        return FALSE;
    m_schoolProfile.SetUserInfo(userInfo);

    // A name that a Save As killed midway claimed is free again.
    CSaveAsScratch::RemoveLeftovers(app->m_strBaseDirectory);
    QString name;
    for (;;) {
        if (!m_pPrompts->AskProjectName(name))
            return FALSE;
        name = name.trimmed();
        const QString problem = CProjectName::CheckNew(app->m_strBaseDirectory, name);
        if (problem.isEmpty())
            break;
        Show(problem, __LINE__);
    }
    QString password;
    if (!AskNewPassword(password))
        return FALSE;
    m_pPrompts->ShowCurrentData(m_schoolProfile.CurrentDataLines(name));

    const BOOL modified = IsModified();
    CloseProject();
    // From here a failure leaves no project open, under the names of the one closed.
    const ProjectNames previous = ProjectNames::Of(*app);
    const QString folder = QDir(app->m_strBaseDirectory).filePath(name);
    const auto fail = [this, app, &previous, &folder] {
        CloseProject();
        previous.Restore(*app);
        // The name was checked free: the folder and whatever reached it are this creation's.
        QDir(folder).removeRecursively();
        return FALSE;
    };
    // The folder is claimed by making it: a copy of JOV that made the same name just now
    // keeps its own. The lock is taken before the first file of the project is there.
    if (!QDir().mkpath(app->m_strBaseDirectory) || !QDir(app->m_strBaseDirectory).mkdir(name)) {
        Show(QStringLiteral("Cannot create directory"), __LINE__);
        return FALSE;
    }
    if (!LockProject(folder, name))
        return fail();
    const QDir bin(app->m_strBinPath);
    const QDir project(folder);
    if (!CopyDatabaseTemplate(bin.filePath(QStringLiteral("JOV.mdb")), folder,
                              project.filePath(name + QStringLiteral(".mdb"))))
        return fail();
    for (const auto &[file, what] : {std::pair{QStringLiteral("Reports.MDB"), QStringLiteral("Reports")},
                                     std::pair{QStringLiteral("Config.MDB"), QStringLiteral("Config")}}) {
        if (!CopyDatabaseTemplate(bin.filePath(file), folder, project.filePath(file)))
            LogError(QStringLiteral("Failed to create %1 database (%2) in new project (%3) from template: %4.")
                         .arg(what, project.filePath(file), folder, bin.filePath(file)),
                     __LINE__);
    }
    SetProjectNames(*app, name);
    if (!OpenProjectDatabase(app->m_strDatabaseName))
        return fail();
    if (!OpenSupplementaryDatabases())
        LogError(QStringLiteral("Unable to Open Supplementary MDB Files."), __LINE__);
    m_dictionary.Initialize(password, m_pConfigDatabase.get(), this);
    WriteProjectSettings(*app);

    SetProjectOpened();
    SetModifiedFlag(modified);
    m_preferences.m_bAllYears = TRUE;
    m_preferences.m_nYear = QDate::currentDate().year();
    m_filters.CreateVariableFilters(&m_dictionary);
    m_bRefreshList = TRUE;
    if (!SaveProjectFiles())
        Show(QStringLiteral("Unable to save project %1. Your changes have not been saved.").arg(name), __LINE__);
    return TRUE;
}

// ---- Save As

namespace {

// Points the document at the copied databases and the names at the copy while the archives
// of the copy are written, so that the dictionary, the school profile and the passwords land
// in the copy; the open project is given back on destruction.
class CopyTarget
{
public:
    CopyTarget(CJOVDoc &doc, CJOVApp &app) : m_doc(doc), m_app(app), m_names(ProjectNames::Of(app)) {}
    ~CopyTarget()
    {
        if (!m_bSwapped)
            return;
        Swap();
        m_doc.m_dictionary.SetDatabase(m_pDictionaryDatabase);
        m_names.Restore(m_app);
    }
    CopyTarget(const CopyTarget &) = delete;
    CopyTarget &operator=(const CopyTarget &) = delete;

    // Opens the copies with the installation's password; FALSE (logged) when one fails.
    BOOL Open(const QDir &folder, const QString &name)
    {
        const QString connect = CDatabasePassword::ConnectString(CDatabasePassword::Get());
        // The student database is copied under the new name, the others under their own.
        const auto open = [&](std::unique_ptr<CDaoDatabase> &copy, const CDaoDatabase *original,
                              const QString &newFile) {
            if (!original || !original->IsOpen())
                return true;
            copy = std::make_unique<CDaoDatabase>();
            try {
                copy->Open(folder.filePath(newFile.isEmpty() ? QFileInfo(original->GetName()).fileName() : newFile),
                           FALSE, FALSE, connect);
            } catch (const CException &e) {
                LogException(e, __LINE__);
                return false;
            }
            return true;
        };
        if (!open(m_pMain, m_doc.m_pDatabase.get(), name + QStringLiteral(".mdb")) ||
            !open(m_pConfig, m_doc.m_pConfigDatabase.get(), QString()) ||
            !open(m_pReports, m_doc.m_pReportsDatabase.get(), QString()))
            return FALSE;
        m_pDictionaryDatabase = m_doc.m_dictionary.GetDatabase();
        CDaoDatabase *dictionaryCopy = m_pDictionaryDatabase;
        for (const auto &[original, copy] : {std::pair{m_doc.m_pDatabase.get(), m_pMain.get()},
                                             std::pair{m_doc.m_pConfigDatabase.get(), m_pConfig.get()},
                                             std::pair{m_doc.m_pReportsDatabase.get(), m_pReports.get()}}) {
            if (original && original == m_pDictionaryDatabase)
                dictionaryCopy = copy;
        }
        Swap();
        m_doc.m_dictionary.SetDatabase(dictionaryCopy);
        m_app.m_strShortProject = name;
        m_app.m_strCurrentProject = folder.path();
        m_app.m_strDatabaseName = folder.filePath(name + QStringLiteral(".mdb"));
        m_bSwapped = true;
        return TRUE;
    }

private:
    void Swap()
    {
        if (m_pMain)
            std::swap(m_doc.m_pDatabase, m_pMain);
        if (m_pConfig)
            std::swap(m_doc.m_pConfigDatabase, m_pConfig);
        if (m_pReports)
            std::swap(m_doc.m_pReportsDatabase, m_pReports);
    }

    CJOVDoc &m_doc;
    CJOVApp &m_app;
    const ProjectNames m_names;
    std::unique_ptr<CDaoDatabase> m_pMain, m_pConfig, m_pReports;
    CDaoDatabase *m_pDictionaryDatabase = nullptr;
    bool m_bSwapped = false;
};

// Whether the file is one of the project's open databases or a journal beside one; such a
// file is never copied as it lies on disk.
const CDaoDatabase *OpenDatabaseOf(const CJOVDoc &doc, const QFileInfo &file, bool &companion)
{
    companion = false;
    for (const CDaoDatabase *db : {doc.m_pDatabase.get(), doc.m_pConfigDatabase.get(), doc.m_pReportsDatabase.get()}) {
        if (!db || !db->IsOpen())
            continue;
        const QFileInfo dbFile(db->GetName());
        if (dbFile.canonicalFilePath() == file.canonicalFilePath())
            return db;
        for (const char *suffix : {"-journal", "-wal", "-shm"}) {
            if (file.fileName() == dbFile.fileName() + QLatin1String(suffix)) {
                companion = true;
                return db;
            }
        }
    }
    return nullptr;
}

// A copy of the project starts with none of the original's batches still to print and
// without the original's record of what it handed to its printer: a print manager started on
// the copy would print those sheets a second time. FALSE (logged) when the copy's reports
// database cannot be cleared.
BOOL ClearCopiedPrintQueue(const CJOVDoc &doc, const QDir &folder)
{
    const CDaoDatabase *original = doc.m_pReportsDatabase.get();
    const QString reports = folder.filePath(original && original->IsOpen() ? QFileInfo(original->GetName()).fileName()
                                                                           : QStringLiteral("Reports.MDB"));
    const QString spool = SpoolRecordPath(reports);
    if (QFileInfo::exists(spool) && !QFile::remove(spool)) {
        LogError(QStringLiteral("Unable to remove %1 from the copy.").arg(spool), __LINE__);
        return FALSE;
    }
    if (!QFileInfo::exists(reports))
        return TRUE;
    try {
        CDaoWorkspace workspace;
        CDaoDatabase copy(&workspace);
        copy.Open(reports, FALSE, FALSE, CDatabasePassword::ConnectString(CDatabasePassword::Get()));
        {
            CWorkspaceTransaction transaction(copy);
            RemoveBatches(copy, RemovedBatches::Unfinished);
            transaction.Commit();
        }
        // No one has the copy open yet.
        UseIncrementalVacuum(copy);
        copy.Close();
    } catch (const CException &e) {
        LogException(e, __LINE__);
        return FALSE;
    }
    return TRUE;
}

// Writes the open project, with its unsaved state, into the empty folder as the project name.
BOOL WriteProjectCopy(CJOVDoc &doc, CJOVApp &app, const QDir &folder, const QString &name)
{
    const QString oldName = app.m_strShortProject;
    const QDir project(app.m_strCurrentProject);
    const QStringList archives = {oldName + kDdf, oldName + kGol, oldName + kFlt, oldName + kRpt};

    // The open project's folder is only read. Its databases are copied from their open
    // connections; its archives are written afresh from what is in memory.
    for (const QFileInfo &entry :
         project.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!entry.isFile()) {
            LogError(QStringLiteral("Save As cannot copy the folder %1.").arg(entry.filePath()), __LINE__);
            return FALSE;
        }
        // The copy's folder gets its locks of its own when the copy is opened or printed from.
        if (archives.contains(entry.fileName()) || entry.fileName() == CProjectLock::kFileName ||
            entry.fileName() == CProjectLock::kPrintManFileName)
            continue;
        bool companion = false;
        const CDaoDatabase *db = OpenDatabaseOf(doc, entry, companion);
        if (companion)
            continue;
        QString fileName = entry.fileName();
        if (db && db == doc.m_pDatabase.get())
            fileName = name + QStringLiteral(".mdb");
        else if (fileName.startsWith(oldName, Qt::CaseSensitive))
            fileName = name + fileName.mid(oldName.size());
        const QString target = folder.filePath(fileName);
        if (db) {
            try {
                BackupDatabase(*db, target);
            } catch (const CException &e) {
                LogException(e, __LINE__);
                return FALSE;
            }
        } else if (!QFile::copy(entry.filePath(), target)) {
            LogError(QStringLiteral("Unable to copy %1 to %2.").arg(entry.filePath(), target), __LINE__);
            return FALSE;
        }
    }

    BOOL written = FALSE;
    {
        CopyTarget copy(doc, app);
        written = copy.Open(folder, name) && doc.SaveProjectFiles();
    }
    // Logged once the names are the open project's again, into its own error log.
    if (!written)
        LogError(QStringLiteral("Unable to write the project files of %1.").arg(name), __LINE__);
    return written && ClearCopiedPrintQueue(doc, folder);
}

} // namespace

BOOL CJOVDoc::SaveProjectAs(const QString &newName)
{
    CJOVApp *app = CJOVApp::Current();
    if (!app || !m_bProjectOpen)
        return FALSE;
    const QString name = newName.trimmed();
    // What a Save As killed midway left would keep its name taken for good.
    CSaveAsScratch::RemoveLeftovers(app->m_strBaseDirectory);
    if (const QString problem = CProjectName::CheckNew(app->m_strBaseDirectory, name); !problem.isEmpty()) {
        Show(problem, __LINE__);
        return FALSE;
    }
    // The copy is put together in a scratch folder of this Save As alone and takes its name
    // only once complete, so an interrupted Save As leaves no half project and another copy of
    // JOV saving at the same time never meets its files. The folder lies in the base directory,
    // on the file system of the projects, so the finished copy is renamed into place.
    CSaveAsScratch scratch(app->m_strBaseDirectory);
    if (!scratch.Make(name)) {
        // Without its lock a later Save As could take this one's folders for left over.
        if (scratch.GetLockCause().isEmpty())
            Show(QStringLiteral("Cannot create directory"), __LINE__);
        else
            Show(QStringLiteral("Cannot create directory\nThe Save As could not be locked: %1.")
                     .arg(scratch.GetLockCause()),
                 __LINE__);
        return FALSE;
    }
    if (!WriteProjectCopy(*this, *app, QDir(scratch.ScratchPath()), name) || !scratch.Finish()) {
        Show(QStringLiteral("An error has occurred during copying"), __LINE__);
        const QString path = scratch.ScratchPath();
        if (!scratch.Remove())
            Show(QStringLiteral("Not all files could be removed from\n") + path + QDir::separator(), __LINE__);
        return FALSE;
    }

    // The open project closes unchanged on disk; the copy opens with its password.
    CloseProject();
    const ProjectNames previous = ProjectNames::Of(*app);
    SetProjectNames(*app, name);
    if (OpenProject(name)) {
        WriteProjectSettings(*app);
        return TRUE;
    }
    CloseProject();
    previous.Restore(*app);
    return FALSE;
}

// ---- Dictionary owner

BOOL CJOVDoc::RecodeCategoryValue(int column, int oldValue, int newValue, BOOL updateDatabase, BOOL withLabel)
{
    return RecodeCategory(column, oldValue, newValue, updateDatabase, withLabel);
}
