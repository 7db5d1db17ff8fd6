/*
 * Opens, copies, password-protects and closes the three databases of a project: the main one,
 * Reports and Config. Failures are caught here and turned into log entries, user messages and a
 * FALSE result, so callers test return values instead of catching. The two recordsets borrow the
 * main database's pointer: they get it once the open has succeeded and lose it in CloseDatabases
 * before the database is destroyed. A read-only project is never given a password or a copied
 * template.
 */
#include "app/document/JOVDoc.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "platform/dao/DatabasePassword.h"
#include "platform/base/Exception.h"
#include "platform/base/ProjectLock.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kSource = QStringLiteral("JOVDoc");

// The line comes from the caller's __LINE__, so the log points at the place of the failure and not
// at this helper.
void LogError(const QString &message, int line)
{
    CJOVApp::LogError(message, kSource, line);
}

void LogException(const CException &e, int line)
{
    CJOVApp::LogException(&e, kSource, line);
}

// Open failures name the file, so that the log tells which of the project's databases failed.
void LogOpenFailure(const QString &path, const CException &e, int line)
{
    LogError(QStringLiteral("Could not open the database '%1': %2").arg(path, e.GetErrorMessage()), line);
}

// A project database that cannot be used is named to the user with what is wrong with it;
// the file itself is left as it is.
void ShowUnusable(const QString &path, const QString &what, int line)
{
    const QString message = QStringLiteral("Unable to open the database '%1': %2").arg(path, what);
    ShowUserMessage(message, kSource, line);
    LogError(message, line);
}

// A database of another installation (its password differs) is only logged: the project's
// own prompts explain that case. Every other failure means the file cannot be used.
void ReportOpenFailure(const QString &path, const CException &e, int line)
{
    LogOpenFailure(path, e, line);
    // The cast gives null for an exception that is not from DAO, and the error information may be
    // null too; both cases go on to the user message.
    const auto *dao = dynamic_cast<const CDaoException *>(&e);
    if (dao && dao->m_pErrorInfo && dao->m_pErrorInfo->m_lErrorCode == DaoError::NotValidPassword)
        return;
    ShowUnusable(path, e.GetErrorMessage(), line);
}

// A file of no bytes holds no database, and opening it would quietly make an empty one.
bool IsEmptyFile(const QString &path)
{
    // A missing file does not count as empty, so it goes on to fail in the open itself.
    const QFileInfo info(path);
    return info.isFile() && info.size() == 0;
}

// For closing where a failure must not stop the remaining cleanup or hide an earlier result.
void CloseQuietly(CDaoDatabase &db)
{
    try {
        db.Close();
    } catch (const CException &) {
    }
}

// The file at path, or one whose name differs only in case (project folders copied from
// elsewhere may spell "Reports.MDB" as "reports.mdb"); path itself when there is neither.
QString ExistingFile(const QString &path)
{
    // An exact match wins; the folder is listed only when there is none.
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir folder = info.dir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return path;
}

QString ProjectFolder(const CJOVApp &app)
{
    return QDir(app.m_strBaseDirectory).filePath(app.m_strShortProject);
}

} // namespace

CJOVDoc::CJOVDoc() : m_joinImage(&m_rsJoin)
{
    // The recordset is made after the cursor that lends it: the cursor prepares it now.
    m_joinImage.SetRecordset(&m_rsJoin);
    m_schoolProfile.SetDictionary(&m_dictionary);
    m_preferences.ReadProfile();
}

// The filters are cleared while the project is still open.
CJOVDoc::~CJOVDoc()
{
    m_filters.Clear();
    CloseProject();
}

// Recordsets go first because they work through the main database. A failed close is logged and
// the loop goes on, so one bad recordset cannot keep the databases open.
void CJOVDoc::CloseDatabases()
{
    for (CDaoRecordset *rs : {static_cast<CDaoRecordset *>(&m_rsJoin), static_cast<CDaoRecordset *>(&m_rsTeachers)}) {
        try {
            if (rs->IsOpen())
                rs->Close();
        } catch (const CException &e) {
            LogException(e, __LINE__);
        }
        // Cleared even when the close failed, because the database it points to is destroyed
        // below.
        rs->m_pDatabase = nullptr;
    }
    for (std::unique_ptr<CDaoDatabase> *member : {&m_pDatabase, &m_pConfigDatabase, &m_pReportsDatabase}) {
        if (*member && (*member)->IsOpen())
            CloseQuietly(**member);
        member->reset();
    }
}

int CJOVDoc::GetDatabaseVersion(CDaoDatabase *pDatabase)
{
    // A null database counts as version 0, which is how a version check can be made without
    // testing the pointer first.
    if (!pDatabase)
        return 0;
    return ExecuteScalar(QStringLiteral("SELECT [_DB_VERSION] FROM [_VERSION]"), QStringLiteral("_DB_VERSION"),
                         pDatabase);
}

// The main database is opened in three steps: find the file under any case of its name, refuse an
// empty one, then protect and open it.
BOOL CJOVDoc::OpenProjectDatabase(const QString &path)
{
    const QString file = ExistingFile(path);
    if (IsEmptyFile(file)) {
        ShowUnusable(file, QStringLiteral("the file is empty."), __LINE__);
        return FALSE;
    }
    m_pDatabase = std::make_unique<CDaoDatabase>();
    try {
        // Protecting writes to the file, so a read-only project skips it. A locked database is
        // thrown as an exception so that the handler below reports it like any other open failure.
        if (!m_bReadOnlyProject && !SecureDatabase(file))
            ThrowDaoException(DaoError::DatabaseLocked);
        m_pDatabase->Open(file, FALSE, m_bReadOnlyProject, CDatabasePassword::ConnectString(CDatabasePassword::Get()));
    } catch (const CException &e) {
        ReportOpenFailure(file, e, __LINE__);
        return FALSE;
    }
    // Set only after a successful open. After a failure m_pDatabase is not null but is not open
    // either, so users of it must test IsOpen as well.
    m_rsJoin.m_pDatabase = m_pDatabase.get();
    m_rsTeachers.m_pDatabase = m_pDatabase.get();
    return TRUE;
}

BOOL CJOVDoc::OpenSupplementaryDatabases()
{
    const CJOVApp *app = CJOVApp::Current();
    if (!app) {
        LogError(QStringLiteral("Unable to find the project folder: the application is not running."), __LINE__);
        return FALSE;
    }
    const QDir project(ProjectFolder(*app));
    const QDir bin(app->m_strBinPath);
    // A failure of Reports does not stop the attempt on Config, so one run logs the trouble with
    // both.
    BOOL ok = TRUE;
    const QString reports = QStringLiteral("Reports.MDB");
    if (!OpenOrCopyDatabase(project.filePath(reports), m_pReportsDatabase, bin.filePath(reports), FALSE,
                            m_bReadOnlyProject)) {
        LogError(QStringLiteral("Failed to open the Reports Database file for this project."), __LINE__);
        ok = FALSE;
    }
    const QString config = QStringLiteral("Config.MDB");
    if (!OpenOrCopyDatabase(project.filePath(config), m_pConfigDatabase, bin.filePath(config), FALSE,
                            m_bReadOnlyProject)) {
        LogError(QStringLiteral("Failed to open the Config Database file for this project."), __LINE__);
        ok = FALSE;
    }
    // Both versions must reach their minimum before either file is protected; one older file
    // leaves both as they are.
    if (ok && !m_bReadOnlyProject && GetDatabaseVersion(m_pReportsDatabase.get()) >= kMinimumReportsVersion &&
        GetDatabaseVersion(m_pConfigDatabase.get()) >= kMinimumConfigVersion) {
        SecureOpenDatabase(*m_pReportsDatabase);
        SecureOpenDatabase(*m_pConfigDatabase);
    }
    return ok;
}

// Opens the file into member, first making it from the template if it does not exist. An empty
// templatePath or readOnly rules out the copy, and a missing file is then an error.
BOOL CJOVDoc::OpenOrCopyDatabase(const QString &path, std::unique_ptr<CDaoDatabase> &member,
                                 const QString &templatePath, BOOL exclusive, BOOL readOnly)
{
    QString file = ExistingFile(path);
    if (!QFileInfo::exists(file)) {
        if (templatePath.isEmpty() || readOnly) {
            LogError(QStringLiteral("Could not open MDB file '%1'.").arg(path), __LINE__);
            return FALSE;
        }
        const QString source = ExistingFile(templatePath);
        if (!QFileInfo::exists(source)) {
            LogError(QStringLiteral("Could not file template file '%1' to make '%2'").arg(templatePath, path),
                     __LINE__);
            return FALSE;
        }
        // The copy goes to the path as asked for, since no existing spelling of the name was
        // found.
        if (!QFile::copy(source, path)) {
            LogError(QStringLiteral("Error copying %1 to %2").arg(source, path), __LINE__);
            return FALSE;
        }
        // A template from a read-only "Bin" folder must still give a writable project file.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
        file = path;
    }
    if (IsEmptyFile(file)) {
        ShowUnusable(file, QStringLiteral("the file is empty."), __LINE__);
        return FALSE;
    }
    // Replaces whatever member held, and only once a file with content is there. If the open
    // fails, member keeps an unopened database.
    member = std::make_unique<CDaoDatabase>();
    try {
        member->Open(file, exclusive, readOnly, CDatabasePassword::ConnectString(CDatabasePassword::Get()));
    } catch (const CException &e) {
        ReportOpenFailure(file, e, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CJOVDoc::CopyDatabaseTemplate(const QString &source, const QString &folder, const QString &target)
{
    QDir().mkpath(folder);
    const QString templateFile = ExistingFile(source);
    // QFile::copy does not overwrite, so an existing target ends in the error below and keeps its
    // content.
    if (!QFile::copy(templateFile, target)) {
        const QString message = QStringLiteral("Error copying %1 to %2").arg(source, target);
        ShowUserMessage(message, kSource, __LINE__);
        LogError(message, __LINE__);
        return FALSE;
    }
    // The copy takes over the template's permissions, which may be read-only; the owner's rights
    // are added to those already there.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    return TRUE;
}

// FALSE only when the database is locked. A file that is already protected or cannot be opened
// gives TRUE, and the caller's own open then reports what is wrong.
BOOL CJOVDoc::SecureDatabase(const QString &path)
{
    {
        // The inner block closes and destroys the probe before ChangeDatabasePassword opens the
        // same file exclusively.
        CDaoDatabase probe;
        try {
            probe.Open(path, FALSE, TRUE, QString());
        } catch (const CDaoException &e) {
            // Already protected, or not a database we can open: leave it alone.
            return e.GetErrorCode() == DaoError::DatabaseLocked ? FALSE : TRUE;
        } catch (const CException &) {
            return TRUE;
        }
        CloseQuietly(probe);
    }
    ChangeDatabasePassword(path, QString(), CDatabasePassword::Get());
    return TRUE;
}

BOOL CJOVDoc::ChangeDatabasePassword(const QString &path, const QString &oldPassword, const QString &newPassword)
{
    CDaoDatabase db;
    try {
        // Opened exclusively and writable for the password change, so this fails while the file is
        // open elsewhere.
        db.Open(path, TRUE, FALSE, CDatabasePassword::ConnectString(oldPassword));
    } catch (const CException &e) {
        LogOpenFailure(path, e, __LINE__);
        return FALSE;
    }
    BOOL ok = TRUE;
    try {
        db.NewPassword(oldPassword, newPassword);
    } catch (const CException &e) {
        LogException(e, __LINE__);
        ok = FALSE;
    }
    // Reached whether or not the change succeeded, so the exclusive hold on the file is given up
    // either way.
    CloseQuietly(db);
    return ok;
}

// Sets the password through a connection that is already open, unlike SecureDatabase, which works
// on a closed file. A database that has a password is skipped, so repeated calls are harmless, and
// a failure is only logged: the project stays usable.
void CJOVDoc::SecureOpenDatabase(CDaoDatabase &database)
{
    if (!database.IsOpen() || database.HasPassword())
        return;
    try {
        database.NewPassword(QString(), CDatabasePassword::Get());
    } catch (const CException &e) {
        LogException(e, __LINE__);
    }
}
