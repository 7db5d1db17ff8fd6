/*
 * Brings SQLite databases up to the version of a template by filling a copy of the template with
 * the old file's rows and then renaming that copy over the old file. PrepareDatabase does the slow
 * work beside the database and leaves a CStagedUpdate, and PutInPlace renames the staged updates
 * of a project together, taking the placed ones back if one fails. Between the two, the staged
 * object owns the working files and the open old database, whose write lock keeps the old rows
 * from changing. Outcomes are reported through lSuccess and sExplanation of the target as well as
 * the return value. UpdateDateArrayInfo is a separate step that reads the main database and writes
 * to a companion.
 */
#include "dbupdate/DBCode.h"

#include "dbupdate/Paths.h"
#include "dbupdate/UpdateDisplay.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <optional>

namespace fs = std::filesystem;

namespace {

using Step = CUpdateDisplay::Step;

// Schema name under which the old file is attached to the connection of the fresh copy, whose own
// schema is main. It goes into the SQL text unquoted, so it must stay a plain identifier.
const char *kOldSchema = "jov_old";

// Finalizes the statement on each way out of a function. An unfinished statement would hold its
// read lock and get in the way of DETACH and of closing the connection.
struct Finalizer
{
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Every value goes in as a bound parameter; names come in through BracketName only.
Statement Prepare(sqlite3 *db, const QString &sql, const QStringList &values = {})
{
    sqlite3_stmt *raw = nullptr;
    // An empty Statement is the sign of failure, and callers must test it before stepping.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK)
        return {};
    Statement stmt(raw);
    // SQLite counts parameters from 1, so values[0] is bound to ?1.
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray text = values[i].toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, because text is destroyed at the end of
        // this pass, before the statement is stepped.
        sqlite3_bind_text(raw, i + 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    return stmt;
}

// Steps the statement to its end and throws away the rows it may return. The result is true only
// for SQLITE_DONE, so a failed prepare and an error halfway both give false.
bool Run(sqlite3 *db, const QString &sql, const QStringList &values = {})
{
    Statement stmt = Prepare(db, sql, values);
    if (!stmt)
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

// First column of the first row. A failed query or one without rows gives nullopt, but an SQL NULL
// comes back as 0: MAX over a column of NULLs yields one row, and so 0.
std::optional<sqlite3_int64> Integer(sqlite3 *db, const QString &sql, const QStringList &values = {})
{
    Statement stmt = Prepare(db, sql, values);
    if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(stmt.get(), 0);
}

// First column of each row. A query that fails to prepare gives an empty list, just like one
// without rows, which is why callers that need certainty compare with the exact list they expect.
QStringList Texts(sqlite3 *db, const QString &sql, const QStringList &values = {})
{
    QStringList texts;
    Statement stmt = Prepare(db, sql, values);
    while (stmt && sqlite3_step(stmt.get()) == SQLITE_ROW)
        texts << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 0)));
    return texts;
}

bool IntegrityOk(sqlite3 *db)
{
    // A sound file answers with the single row "ok" and a damaged one with its problems, so
    // comparing the whole list also turns a failed query into false.
    return Texts(db, QStringLiteral("PRAGMA integrity_check")) == QStringList{QStringLiteral("ok")};
}

// A file in the shared log is taken back to a journal: what the log holds is written into the
// file and the log removed, so that no log of the old file is ever left beside the new one
// (SQLite would read it into the new file). Not while another program has the file open.
bool LeaveSharedLog(sqlite3 *db)
{
    if (Texts(db, QStringLiteral("PRAGMA journal_mode")) != QStringList{QStringLiteral("wal")})
        return true;
    return Texts(db, QStringLiteral("PRAGMA journal_mode = DELETE")) == QStringList{QStringLiteral("delete")};
}

// Looks at the owner's write permission alone and does not try to open the file. A status that
// can't be read counts as not writable.
bool OwnerWritable(const fs::path &path)
{
    std::error_code error;
    const fs::perms perms = fs::status(path, error).permissions();
    return !error && (perms & fs::perms::owner_write) != fs::perms::none;
}

// Removes a database together with its side files. A journal left under the same name could be
// rolled into the next file created there, and fs::copy_file refuses a target that exists, so this
// comes before each copy. A missing file is no error.
void RemoveQuietly(const fs::path &path)
{
    std::error_code ignored;
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(path.string() + suffix, ignored);
}

// The run's own files beside a database: the copy of a missing companion on its way, the
// backup on its way and the filled copy of the template. A killed run leaves them behind.
fs::path CopyInPath(const fs::path &path)
{
    // The working names for "school.db" are "school.db.part" for a copied-in file,
    // "school.bak.part" for the waiting backup and "school.db.new" for the filled copy; the
    // finished backup is "school.bak".
    return path.string() + ".part";
}
fs::path BackupPath(const fs::path &path)
{
    fs::path backup = path;
    return backup.replace_extension(".bak");
}
fs::path BackupPartPath(const fs::path &path)
{
    return BackupPath(path).string() + ".part";
}
fs::path FreshPath(const fs::path &path)
{
    return path.string() + ".new";
}

// Column names are compared without regard to case, as SQLite itself does, so "ID" in the old file
// matches "Id" in the template.
bool FieldExists(const QStringList &fields, const QString &name)
{
    return !name.isEmpty() && fields.contains(name, Qt::CaseInsensitive);
}

// Copies the old rows of one table into the new file (main) from the attached old one, for
// the columns both have; checks that every old row arrived. Returns FALSE on failure; a
// table the old file lacks keeps what the template held.
bool CopyTableData(sqlite3 *db, const QString &table)
{
    // The lookup also ignores case and returns the old file's own spelling, which is used for that
    // side from here on.
    const QStringList oldNames =
        Texts(db,
              QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE")
                  .arg(kOldSchema),
              {table});
    if (oldNames.isEmpty())
        return true;
    const QString &oldTable = oldNames.first();
    const QStringList oldFields = Texts(db, QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2)"),
                                        {oldTable, QString::fromLatin1(kOldSchema)});
    const QStringList newFields = Texts(db, QStringLiteral("SELECT name FROM pragma_table_info(?1, 'main')"), {table});
    // Shared columns keep the template's order and spelling. With old columns ID, Name, Fax and
    // new columns Id, Name, Email, the list holds Id and Name: Fax is not carried over and Email
    // gets its default.
    QStringList shared;
    for (const QString &field : newFields)
        if (FieldExists(oldFields, field))
            shared << QuoteSqlName(field);
    if (shared.isEmpty())
        return false;
    const QString list = shared.join(QStringLiteral(", "));
    const QString from = QStringLiteral("%1.%2").arg(kOldSchema, QuoteSqlName(oldTable));
    const QString into = QStringLiteral("main.") + QuoteSqlName(table);
    // A template row the old file holds as well is not doubled, and a row of the old file
    // wins over a template row with the same key: it is the user's data.
    QStringList same;
    // IS treats two NULLs as equal. With = the comparison would give NULL, and a template row with
    // an empty field would stay beside its twin from the old file.
    for (const QString &field : shared)
        same << QStringLiteral("o.%1 IS %2.%1").arg(field, into);
    // This must run before the insert, or it would delete the rows just copied. With template rows
    // A and B and old rows B and C, B is deleted here, B and C are inserted below, and the table
    // ends as A, B, C.
    if (!Run(db, QStringLiteral("DELETE FROM %1 WHERE EXISTS (SELECT 1 FROM %2 AS o WHERE %3)")
                     .arg(into, from, same.join(QStringLiteral(" AND ")))))
        return false;
    // OR REPLACE covers rows that differ but share a key: template row (1, x) gives way to old row
    // (1, y) instead of stopping the insert.
    if (!Run(db, QStringLiteral("INSERT OR REPLACE INTO %1 (%2) SELECT %2 FROM %3").arg(into, list, from)))
        return false;
    // EXCEPT works on sets and does not notice lost duplicates, so the row counts are compared
    // too. If two equal old rows collapse into one under a new unique key in an otherwise empty
    // table, nothing is missing here, but 1 is less than 2 and the copy fails.
    const auto missing = Integer(
        db, QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM %2 EXCEPT SELECT %1 FROM %3)").arg(list, from, into));
    const auto oldRows = Integer(db, QStringLiteral("SELECT COUNT(*) FROM ") + from);
    const auto newRows = Integer(db, QStringLiteral("SELECT COUNT(*) FROM ") + into);
    // Comparing an empty optional with 0 gives false, so a failed check query counts as a failed
    // copy.
    return missing == 0 && oldRows && newRows && *newRows >= *oldRows;
}

} // namespace

// Placing and taking back both go through m_rename. It has to replace an existing target, because
// the backup and the database are renamed over older files.
CDBCode::CDBCode(CUpdateDisplay &display, QString password)
    : m_display(display), m_password(std::move(password)),
      m_rename([](const fs::path &from, const fs::path &to, std::error_code &error) { fs::rename(from, to, error); })
{}

// Tries without a password first and then with m_password, so protected and unprotected databases
// can be mixed in one run. Returns null when neither attempt opens the file; a CException does not
// leave this method.
std::unique_ptr<CDaoDatabase> CDBCode::OpenDB(const QString &path, bool exclusive, bool readOnly) const
{
    auto db = std::make_unique<CDaoDatabase>();
    try {
        db->Open(path, exclusive, readOnly);
        return db;
    } catch (const CException &) {
    }
    if (m_password.isEmpty())
        return nullptr;
    try {
        db->Open(path, exclusive, readOnly, QStringLiteral(";PWD=") + m_password);
        return db;
    } catch (const CException &) {
    }
    return nullptr;
}

// Returns 0 when the database is closed or has no readable version, so 0 means unknown to the
// callers.
short CDBCode::ReadVersion(const CDaoDatabase *db)
{
    if (!db || !db->IsOpen())
        return 0;
    try {
        return db->GetProperty(QStringLiteral("dbVersion")).toShort();
    } catch (const CException &) {
        return 0;
    }
}

short CDBCode::ReadFileVersion(const QString &path) const
{
    const auto db = OpenDB(path, false, true);
    return ReadVersion(db.get());
}

// Adds the owner's write permission and leaves the other permission bits as they are.
bool CDBCode::ClearReadOnly(const QString &path)
{
    std::error_code error;
    fs::permissions(ToPath(path), fs::perms::owner_write, fs::perm_options::add, error);
    return !error;
}

// Brings _VERSION down to one row carrying the given version. Failures are not reported, and
// without a readable _VERSION table nothing is written. Rebuild calls it inside its transaction,
// so its changes go with a rollback.
void CDBCode::WriteVersion(CDaoDatabase &db, short version)
{
    sqlite3 *h = db.Handle();
    const QString v = QString::number(version);
    const auto rows = Integer(h, QStringLiteral("SELECT COUNT(*) FROM [_VERSION]"));
    if (!rows)
        return;
    if (*rows == 0) {
        Run(h, QStringLiteral("INSERT INTO [_VERSION] ([_DB_VERSION]) VALUES (%1)").arg(v));
        return;
    }
    if (*rows == 1) {
        Run(h, QStringLiteral("UPDATE [_VERSION] SET [_DB_VERSION] = %1").arg(v));
        return;
    }
    // With several rows, the one with the highest _DB_SAVE is kept and the lowest rowid breaks a
    // tie: saves 3, 7, 7 keep the first 7. If no row has a value, last becomes 0, the lookup below
    // normally finds no match, and the table is started afresh.
    const short last = static_cast<short>(
        Integer(h, QStringLiteral("SELECT MAX([_DB_SAVE]) AS SAVE_MAX FROM [_VERSION]")).value_or(0));
    const auto keep = Integer(
        h, QStringLiteral("SELECT rowid FROM [_VERSION] WHERE [_DB_SAVE] = %1 ORDER BY rowid LIMIT 1").arg(last));
    if (keep) {
        Run(h, QStringLiteral("UPDATE [_VERSION] SET [_DB_VERSION] = %1, [_DB_SAVE] = %2 WHERE rowid = %3")
                   .arg(v)
                   .arg(last)
                   .arg(*keep));
        Run(h, QStringLiteral("DELETE FROM [_VERSION] WHERE rowid <> %1").arg(*keep));
    } else {
        // No row carries a save mark: one row with the version is kept all the same.
        Run(h, QStringLiteral("DELETE FROM [_VERSION]"));
        Run(h, QStringLiteral("INSERT INTO [_VERSION] ([_DB_VERSION]) VALUES (%1)").arg(v));
    }
}

// Records the failure without throwing; the caller still has to return false itself.
void CDBCode::Fail(JOVDBInfo &target, const QString &why)
{
    target.lSuccess = false;
    target.sExplanation = why;
}

// Rebuild calls this four times, taking the bar from 0 to 100. A rebuild that stops early leaves
// it at the last step reached.
void CDBCode::Advance(int &progress)
{
    progress += 25;
    m_display.SetDatabaseProgress(progress);
    m_display.Refresh();
}

CStagedUpdate::CStagedUpdate(JOVDBInfo &target) : m_target(target) {}

// Removes what was not put in place. PutInPlace empties m_backup once the backup has its final
// name and sets m_freshPlaced once the copy is the database, so dropping a staged update before
// that discards its files, and dropping it afterwards leaves them.
CStagedUpdate::~CStagedUpdate()
{
    if (!m_backup.empty())
        RemoveQuietly(m_backup);
    if (!m_fresh.empty() && !m_freshPlaced)
        RemoveQuietly(m_fresh);
}

// Treats one database as a project with a single slot. If it is already up to date the slot stays
// null, which PutInPlace skips, and the result is true.
bool CDBCode::UpdateDatabase(JOVDBInfo &target, const JOVDBInfo &templ)
{
    std::vector<std::unique_ptr<CStagedUpdate>> staged(1);
    return PrepareDatabase(target, templ, staged.front()) && PutInPlace(staged);
}

// Leaves the target's contents unreplaced and stages the work instead. After success, staged is
// null if there is nothing to place; after failure it is null as well.
bool CDBCode::PrepareDatabase(JOVDBInfo &target, const JOVDBInfo &templ, std::unique_ptr<CStagedUpdate> &staged)
{
    staged.reset();
    target.lSuccess = true;
    target.sExplanation.clear();
    m_display.InitializeProcessLabels(QStringLiteral("Reading: '") + target.sFileName + QLatin1Char('\''));
    m_display.SetDatabaseProgress(0);
    m_display.Refresh();

    if (!fs::exists(ToPath(target.sFullPathFile)))
        return CopyIn(target, templ, staged);

    {
        // The block closes this reading connection before Rebuild opens the file again to lock it.
        const auto db = OpenDB(target.sFullPathFile, false, true);
        if (!db) {
            Fail(target, QStringLiteral("The database could not be opened; it is left as it was."));
            return false;
        }
        target.iVersion = ReadVersion(db.get());
    }
    // With a template at version 12, a target at 12 is done, one at 13 is refused and one at 11 or
    // with unknown version 0 is rebuilt. A template with version 0 skips both comparisons, so the
    // target is rebuilt.
    if (target.iVersion == templ.iVersion && templ.iVersion != 0) {
        target.sExplanation = QStringLiteral("Already up-to-date.");
        return true;
    }
    if (templ.iVersion != 0 && target.iVersion > templ.iVersion) {
        // Rebuilding it on the older template would drop what the newer schema holds.
        Fail(target, QStringLiteral("The database is newer than its template; it is left as it was."));
        return false;
    }
    return Rebuild(target, templ, staged);
}

// Works in two passes. The backups get their final names first, while the databases are still
// untouched, because TakeBack restores from those names; only then are the new files renamed into
// place. Null slots stand for databases that need nothing.
bool CDBCode::PutInPlace(std::vector<std::unique_ptr<CStagedUpdate>> &staged) const
{
    // The old files are let go once the project is placed or back as it was.
    const auto release = [&staged] {
        // The transaction on the old file made no changes, so the rollback just gives up its lock.
        for (const auto &update : staged)
            if (update && update->m_old)
                sqlite3_exec(update->m_old->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    };
    std::error_code error;
    for (const auto &update : staged)
        if (update && !update->m_backup.empty()) {
            // The backup of an earlier run is replaced here and not before. Copied-in files have
            // no backup and are passed over.
            m_rename(update->m_backup, BackupPath(ToPath(update->m_target.sFullPathFile)), error);
            if (error) {
                Fail(update->m_target,
                     QStringLiteral("The backup copy could not be made; the database is left as it was."));
                release();
                return false;
            }
            // The file now has its final name, and an empty path keeps the destructor from trying
            // to remove the working one.
            update->m_backup.clear();
        }
    // On failure, the reverse iterator made from placing starts at the element before it, so the
    // update that failed is not itself taken back. If the third of three fails, the second goes
    // back and then the first.
    for (auto placing = staged.begin(); placing != staged.end(); ++placing) {
        CStagedUpdate *update = placing->get();
        if (!update)
            continue;
        m_rename(update->m_fresh, ToPath(update->m_target.sFullPathFile), error);
        if (!error) {
            update->m_freshPlaced = true;
            continue;
        }
        // An open old file tells a rebuilt database from a companion that was simply copied in.
        Fail(update->m_target, update->m_old ? QStringLiteral("The updated copy could not be completed; the "
                                                              "database is left as it was.")
                                             : QStringLiteral("Failed to copy new file."));
        // The project is updated whole or not at all: what took its place already goes back,
        // the last first.
        for (auto placed = std::make_reverse_iterator(placing); placed != staged.rend(); ++placed)
            if (*placed)
                TakeBack(**placed);
        release();
        return false;
    }
    release();
    return true;
}

void CDBCode::TakeBack(CStagedUpdate &update) const
{
    const fs::path path = ToPath(update.m_target.sFullPathFile);
    std::error_code error;
    // A rebuilt database is restored by moving its backup over the new file, which uses the backup
    // up. A copied-in companion had no earlier file, so it returns to its working name, where the
    // destructor removes it.
    if (update.m_old)
        m_rename(BackupPath(path), path, error);
    else
        m_rename(path, update.m_fresh, error);
    // If the rename failed, the new file is still in place and stays marked as placed.
    update.m_freshPlaced = static_cast<bool>(error);
}

// Copies the template under a working name, so that an interrupted copy does not stand under the
// database's real name and pass for a finished one next time.
bool CDBCode::CopyIn(JOVDBInfo &target, const JOVDBInfo &templ, std::unique_ptr<CStagedUpdate> &staged)
{
    auto copy = std::make_unique<CStagedUpdate>(target);
    copy->m_fresh = CopyInPath(ToPath(target.sFullPathFile));
    RemoveQuietly(copy->m_fresh);
    std::error_code error;
    fs::copy_file(ToPath(templ.sFullPathFile), copy->m_fresh, error);
    // The copy takes over the template's permissions, so a read-only template would give a
    // database that can't be written. On failure the local object removes the partial copy.
    if (error || !ClearReadOnly(FromPath(copy->m_fresh))) {
        Fail(target, QStringLiteral("Failed to copy new file."));
        return false;
    }
    target.sExplanation = QStringLiteral("Copied over new file.");
    staged = std::move(copy);
    return true;
}

// Locks and checks the old file, makes the backup, fills a copy of the template and reads it back.
// Until the update is moved to staged it belongs to this function, so each early return removes
// the working files and releases the lock.
bool CDBCode::Rebuild(JOVDBInfo &target, const JOVDBInfo &templ, std::unique_ptr<CStagedUpdate> &staged)
{
    int progress = 0;
    m_display.ShowStep(Step::Read, false);
    Advance(progress);
    m_display.ShowStep(Step::Backup, true);
    m_display.Refresh();

    const fs::path path = ToPath(target.sFullPathFile);
    // Asked explicitly because a rename can replace a read-only file where the folder's
    // permissions decide.
    if (!OwnerWritable(path)) {
        Fail(target, QStringLiteral("The database is read-only; it is left as it was."));
        return false;
    }
    auto update = std::make_unique<CStagedUpdate>(target);
    // The old file is held against writers until its replacement is in place.
    update->m_old = OpenDB(target.sFullPathFile, false, false);
    CDaoDatabase *old = update->m_old.get();
    // The journal mode must be changed before BEGIN, since SQLite does not leave the shared log
    // inside a transaction. BEGIN IMMEDIATE then shuts out writers but still admits readers, which
    // the attached connection below depends on. With the log written back, the plain file copy
    // holds the whole database.
    if (!old || !LeaveSharedLog(old->Handle()) ||
        sqlite3_exec(old->Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(target, QStringLiteral("The database is in use; it is left as it was."));
        return false;
    }
    // Checked before copying, because a damaged file may yield just part of its rows and the count
    // checks would be comparing against that part.
    if (!IntegrityOk(old->Handle())) {
        Fail(target, QStringLiteral("The database is damaged; it is left as it was."));
        return false;
    }
    const bool hadPassword = old->HasPassword();

    // The backup waits beside the database under a name of its own until the update is put in
    // place: an update given up before then leaves the backup before it alone. It is a copy
    // byte for byte, taken while the old file is held against writers, so that an update put
    // back (the rest of its project could not be placed) returns the database exactly as it was.
    update->m_backup = BackupPartPath(path);
    RemoveQuietly(update->m_backup);
    {
        std::error_code error;
        fs::copy_file(path, update->m_backup, error);
        if (error) {
            Fail(target, QStringLiteral("The backup copy could not be made; the database is left as it was."));
            return false;
        }
    }
    update->m_fresh = FreshPath(path);
    const fs::path &fresh = update->m_fresh;
    RemoveQuietly(fresh);
    std::error_code error;
    fs::copy_file(ToPath(templ.sFullPathFile), fresh, error);
    if (error || !ClearReadOnly(FromPath(fresh))) {
        Fail(target, QStringLiteral("Failed to copy new file."));
        return false;
    }

    m_display.ShowStep(Step::Backup, false);
    Advance(progress);
    m_display.ShowStep(Step::Update, true);
    m_display.Refresh();

    // The loop goes on after a failed table so that the message can name each one that failed.
    QStringList failed;
    // Row counts as the filling connection sees them, for comparison with the file when it is
    // reopened.
    std::map<QString, sqlite3_int64> rows;
    bool filled = false;
    {
        const auto db = OpenDB(FromPath(fresh), false, false);
        if (db) {
            sqlite3 *h = db->Handle();
            // The path is bound as a parameter, so a quote in a folder name can't break the
            // statement.
            const bool attached =
                Run(h, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(kOldSchema), {target.sFullPathFile});
            if (attached && Run(h, QStringLiteral("BEGIN"))) {
                // The list comes from the template copy, so a table found only in the old file is
                // not carried over; it remains in the backup.
                for (const QString &table : db->GetTableDefNames()) {
                    m_display.SetStepCaption(Step::Update, QStringLiteral("Updating: ") + table);
                    m_display.Refresh();
                    if (!CopyTableData(h, table))
                        failed << table;
                    m_display.Refresh();
                }
                // Written after the tables, because copying may bring in the old file's _VERSION
                // rows with the old number.
                WriteVersion(*db, templ.iVersion);
                try {
                    // The copy gets a password only if the old file had one. A refusal arrives as
                    // a CException and prevents the commit.
                    if (hadPassword && !m_password.isEmpty())
                        db->NewPassword(QString(), m_password);
                    filled = failed.isEmpty() && Run(h, QStringLiteral("COMMIT"));
                } catch (const CException &) {
                    filled = false;
                }
                // One transaction spans the tables, so a single failure undoes the whole filling.
                if (!filled)
                    Run(h, QStringLiteral("ROLLBACK"));
                // Counted after the transaction has ended. A count that fails is stored as -1,
                // which no real count can equal, so the check below rejects the copy.
                for (const QString &table : db->GetTableDefNames())
                    rows[table] =
                        Integer(h, QStringLiteral("SELECT COUNT(*) FROM main.") + QuoteSqlName(table)).value_or(-1);
            }
            if (attached)
                Run(h, QStringLiteral("DETACH DATABASE %1").arg(kOldSchema));
        }
    }
    if (!failed.isEmpty()) {
        QString list;
        for (const QString &table : failed)
            list += table + QLatin1Char('\n');
        Fail(target, QStringLiteral("The following tables failed to update: \n") + list);
        m_display.ShowMessage(QStringLiteral("Some Tables Failed to Transfer"), target.sExplanation);
        return false;
    }

    m_display.ShowStep(Step::Update, false);
    Advance(progress);
    m_display.ShowStep(Step::Clean, true);
    m_display.Refresh();

    // The filled copy is read back from the disk before it takes the old file's place.
    bool checked = false;
    // The filling connection is closed by now. If the copy can't be reopened, checked is false and
    // the && in the loop keeps the null db from being used.
    if (filled) {
        const auto db = OpenDB(FromPath(fresh), false, true);
        checked = db && IntegrityOk(db->Handle()) && ReadVersion(db.get()) == templ.iVersion;
        for (const auto &[table, count] : rows)
            checked = checked &&
                      Integer(db->Handle(), QStringLiteral("SELECT COUNT(*) FROM ") + QuoteSqlName(table)) == count;
    }
    if (!checked) {
        Fail(target, QStringLiteral("The updated copy could not be completed; the database is left as it was."));
        return false;
    }
    // From here the caller owns the working files and the lock on the old database, which lasts
    // until PutInPlace or the destruction of the staged update.
    staged = std::move(update);

    m_display.ShowStep(Step::Clean, false);
    Advance(progress);
    return true;
}

// Must not run between PrepareDatabase and PutInPlace, as it would delete the files waiting to be
// placed. The finished ".bak" is left alone.
void CDBCode::RemoveLeftovers(const JOVDBInfo &db)
{
    const fs::path path = ToPath(db.sFullPathFile);
    for (const fs::path &leftover : {CopyInPath(path), BackupPartPath(path), FreshPath(path)})
        RemoveQuietly(leftover);
}

// Writes the years found in the main database into the first companion whose file name contains
// "Config". It reports nothing: a missing companion or a failed query leaves lSuccess and
// sExplanation as they were.
void CDBCode::UpdateDateArrayInfo(const JOVDirInfo &project)
{
    const JOVDBInfo *config = nullptr;
    for (const JOVDBInfo &db : project.oSubDBs)
        if (db.sFileName.contains(QLatin1String("Config"), Qt::CaseInsensitive)) {
            config = &db;
            break;
        }
    // A companion that failed its update is left exactly as it was.
    if (!config || !config->lSuccess || !OwnerWritable(ToPath(config->sFullPathFile)))
        return;
    try {
        QStringList years;
        {
            const auto main = OpenDB(project.oMainDB.sFullPathFile, false, true);
            if (!main)
                return;
            years = Texts(main->Handle(), QStringLiteral("SELECT DISTINCT Year from AnnualBackground ORDER BY Year"));
        }
        // The value is the number of years followed by each year with a leading q: 2019, 2020 and
        // 2021 give "3q2019q2020q2021", and no years give "0".
        QString value = QString::number(years.size());
        for (const QString &year : years)
            value += QLatin1Char('q') + year;
        const QString sql = QStringLiteral("UPDATE ColumnDescription SET ColumnDescription.DateArrayInfo = %1 WHERE "
                                           "(((ColumnDescription.ColUsed)=Yes) AND ((ColumnDescription.ColType)=2 Or "
                                           "(ColumnDescription.ColType)=3));")
                                .arg(QuoteSqlText(value));
        const auto db = OpenDB(config->sFullPathFile, false, false);
        if (db)
            db->Execute(sql);
    } catch (const CException &) {
    }
}
