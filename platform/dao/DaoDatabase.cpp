#include "platform/dao/DaoDatabase.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetTypes.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/Statement.h"
#include "platform/dao/TextOrder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>

#include <unistd.h>

namespace {

// Our own table of database properties: the password digest and user-defined properties.
// Its name begins "MSys" so that tools listing the user's tables leave it out.
const QString kPropertyTable = QStringLiteral("MSysDbProperties");
// An absent or empty value under this name means that the database has no password.
const QString kDigestProperty = QStringLiteral("PasswordDigest");
// The count is written into each digest, so changing it affects new digests only; stored ones are
// still checked with their own count.
constexpr int kDigestIterations = 20000;
// How long a database another program holds is waited for before a call gives up.
constexpr int kBusyTimeoutMs = 5000;

// Gives four parts joined by "$": the scheme, the iteration count, the salt and the key. The 16
// salt bytes become 32 hex digits and the 32 key bytes become 64. The salt is new on each call, so
// the same password gives a different text every time and two digests cannot be compared as
// strings.
QString makeDigest(const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    for (char &c : salt)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    const QByteArray key =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, kDigestIterations, 32);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kDigestIterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}

// Derives the key again with the salt, count and key length found in the stored digest, not with
// the constants above. A digest that does not have the expected form matches no password, so its
// database does not open.
bool digestMatches(const QString &digest, const QString &password)
{
    const QStringList parts = digest.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    const int iterations = parts[1].toInt();
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    if (iterations <= 0 || expected.isEmpty())
        return false;
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                                              iterations, static_cast<quint64>(expected.size()));
    // Compare without an early exit.
    unsigned diff = 0;
    for (qsizetype i = 0; i < key.size(); ++i)
        diff |= static_cast<unsigned char>(key[i] ^ expected[i]);
    // The size test matters when the derived key is shorter than expected: for an empty key the
    // loop does not run and diff stays 0, which alone would look like a match.
    return diff == 0 && key.size() == expected.size();
}

// The file's format bytes say that the write-ahead log holds it.
bool isInWriteAheadLog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    // Bytes 18 and 19 are the write and read versions of the file format, and 2 in either marks
    // the write-ahead log. A file shorter than 20 bytes counts as not being in the log.
    return header.size() == 20 && header.startsWith("SQLite format 3") && (header[18] == 2 || header[19] == 2);
}

// Whether the log's "-wal" and "-shm" files can be made beside the file (not on a read-only
// medium, nor in a folder this user may only read).
bool folderCanBeWritten(const QString &path)
{
    // The system is asked, rather than the permission bits read, so that a read-only mount is
    // noticed as well.
    return access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0;
}

// A file left in the log (by a program that was cut off, or by an older one) in a folder that
// cannot take the log's shared-memory file, opened for reading only. A program working on the
// file keeps a "-shm" beside it, which the engine reads where it can; without one nothing works
// on the file. With its log beside it, the log's index is kept in this connection's memory,
// which the engine allows only with the exclusive lock mode, and so without locks. Without a
// log, the file alone holds every commit and is read as a file that does not change.
sqlite3 *openLogForReading(const QString &path)
{
    const QString log = path + QStringLiteral("-wal");
    const QString sharedMemory = path + QStringLiteral("-shm");
    // This function is called after an ordinary open has failed. If the shared-memory file exists,
    // that open could already have used it, so there is nothing more to try and the exception
    // follows.
    if (!QFileInfo::exists(sharedMemory)) {
        // The size is 0 for a missing file too, so a missing log and an empty one are treated
        // alike.
        const bool hasLog = QFileInfo(log).size() > 0;
        // Built through QUrl so that characters such as "?" or "#" in a file name are escaped and
        // not read as the start of the query or fragment.
        QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        if (!hasLog)
            uri.setQuery(QStringLiteral("immutable=1"));
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        sqlite3 *db = nullptr;
        bool opened =
            sqlite3_open_v2(uri.toEncoded().constData(), &db, flags, hasLog ? "unix-none" : nullptr) == SQLITE_OK;
        // Must come before the first read below, because the engine settles where the log's index
        // is kept when it first uses the log.
        if (opened && hasLog)
            opened = sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (opened && sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK)
            return db;
        sqlite3_close_v2(db);
    }
    throw CDaoException(
        3051, QStringLiteral("The database '%1' cannot be opened: a program that was stopped left it "
                             "in the write-ahead log mode, and its log files '%2' and '%3' cannot be "
                             "read in this folder, which cannot be written. Open it from a copy in a "
                             "folder that can be written.")
                  .arg(QDir::toNativeSeparators(path), QFileInfo(log).fileName(), QFileInfo(sharedMemory).fileName()));
}

} // namespace

// ---------------------------------------------------------------- statement cache

CDaoDatabase::StatementCache::~StatementCache()
{
    // The cache owns its statements, so they are finalized here and nowhere else.
    for (sqlite3_stmt *stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
}

// Looks a statement up by its exact text and prepares it on first use. Values that vary must
// therefore be bound, not written into the text, or each one would add an entry. The caller gets a
// borrowed pointer: it resets the statement but must not finalize it. A failed prepare returns
// null and is not remembered, so a query on a table that is created later works on the next call.
sqlite3_stmt *CDaoDatabase::StatementCache::Get(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end())
        return it.value();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v3(m_db, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK)
        return nullptr;
    m_statements.insert(sql, stmt);
    return stmt;
}

// ---------------------------------------------------------------- workspace

CDaoWorkspace &CDaoWorkspace::Default()
{
    // Made on the first call. The constructor of a database without a workspace of its own calls
    // this, so the workspace is complete before that database is, and outlives it even when both
    // are static.
    static CDaoWorkspace workspace;
    return workspace;
}

void CDaoWorkspace::Attach(CDaoDatabase *db)
{
    m_databases.push_back(db);
}

void CDaoWorkspace::Detach(CDaoDatabase *db)
{
    m_databases.erase(std::remove(m_databases.begin(), m_databases.end(), db), m_databases.end());
}

// Opens one more level on every open database. The first call makes jov_trans_0, a nested one
// jov_trans_1. The depth rises only after all databases have taken the savepoint; if one refuses,
// those already begun are undone, so that they all stay at the same level.
void CDaoWorkspace::BeginTrans()
{
    const QString sql = QStringLiteral("SAVEPOINT jov_trans_%1").arg(m_nDepth);
    std::vector<CDaoDatabase *> begun;
    for (CDaoDatabase *db : m_databases) {
        if (!db->IsOpen())
            continue;
        if (sqlite3_exec(db->Handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            const QString error = QString::fromUtf8(sqlite3_errmsg(db->Handle()));
            for (CDaoDatabase *done : begun) {
                // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; the
                // RELEASE takes it off. The single arg call fills in both places.
                const QString undo = QStringLiteral("ROLLBACK TO jov_trans_%1; RELEASE jov_trans_%1").arg(m_nDepth);
                sqlite3_exec(done->Handle(), undo.toUtf8().constData(), nullptr, nullptr, nullptr);
            }
            ThrowDaoException(DaoError::Generic, error);
        }
        begun.push_back(db);
    }
    ++m_nDepth;
}

// Ends the innermost level. The depth is lowered first so that it names that level's savepoint: at
// depth 2, jov_trans_1 is released and level 0 stays open. Only the release of jov_trans_0 makes
// the changes permanent. Each database commits by itself, in the order of attachment.
void CDaoWorkspace::CommitTrans()
{
    if (m_nDepth == 0)
        ThrowDaoException(
            3034,
            QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction."));
    --m_nDepth;
    const QString sql = QStringLiteral("RELEASE jov_trans_%1").arg(m_nDepth);
    // As in Rollback, the outermost level ends with a plain ROLLBACK: a release refused because
    // another connection reads the file would be refused again, leaving the transaction open.
    const QString undo = m_nDepth == 0 ? QStringLiteral("ROLLBACK")
                                       : QStringLiteral("ROLLBACK TO jov_trans_%1; RELEASE jov_trans_%1").arg(m_nDepth);
    QString error;
    for (CDaoDatabase *db : m_databases) {
        // A connection in autocommit mode has no savepoint to release: it was opened after
        // BeginTrans, or the engine has already rolled its transaction back. It is skipped and not
        // reported as an error.
        if (db->IsOpen() && !sqlite3_get_autocommit(db->Handle()) &&
            sqlite3_exec(db->Handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            // Read before the undo below, which would overwrite the connection's message.
            error = QString::fromUtf8(sqlite3_errmsg(db->Handle()));
            // The savepoint is still open: undo it, so that the depth and the database agree
            // and later statements do not run inside a transaction nobody can end.
            sqlite3_exec(db->Handle(), undo.toUtf8().constData(), nullptr, nullptr, nullptr);
        }
    }
    // Thrown only after the loop, so that every database has left this level even when one of them
    // refused.
    if (!error.isEmpty())
        ThrowDaoException(DaoError::Generic, error);
}

// Undoes the innermost level on every database still in a transaction. At depth 2 it rolls back to
// jov_trans_1 and leaves level 0 open; at depth 1 it ends the whole transaction.
void CDaoWorkspace::Rollback()
{
    if (m_nDepth == 0)
        ThrowDaoException(
            3034,
            QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction."));
    --m_nDepth;
    // The outermost level ends with a plain ROLLBACK: releasing a rolled-back savepoint would
    // commit an empty transaction, which still rewrites the file's header.
    const QString sql = m_nDepth == 0 ? QStringLiteral("ROLLBACK")
                                      : QStringLiteral("ROLLBACK TO jov_trans_%1; RELEASE jov_trans_%1").arg(m_nDepth);
    for (CDaoDatabase *db : m_databases) {
        if (db->IsOpen() && !sqlite3_get_autocommit(db->Handle()))
            sqlite3_exec(db->Handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
}

// ---------------------------------------------------------------- database

CDaoDatabase::CDaoDatabase(CDaoWorkspace *pWorkspace)
    : m_pWorkspace(pWorkspace ? pWorkspace : &CDaoWorkspace::Default())
{}

// Closing also detaches, so the workspace keeps no pointer to a destroyed database.
CDaoDatabase::~CDaoDatabase()
{
    Close();
}

// Splits at semicolons and returns what follows "PWD=" in any letter case: ";PWD=abc" gives the
// parts "" and "PWD=abc", and so "abc". Without such a part the result is a null string, which the
// callers treat as an empty password.
QString PasswordFromConnect(const QString &connect)
{
    const QStringList parts = connect.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        if (part.startsWith(QLatin1String("PWD="), Qt::CaseInsensitive))
            return part.mid(4);
    }
    return {};
}

// Opens the file, proves that it can be read and only then fills in the members and attaches to
// the workspace. A failure to open or read the file thus leaves this object closed, with no handle
// left over. The connection can end up read-only although the caller asked for writing.
void CDaoDatabase::OpenConnection(const QString &path, bool create, bool readOnly)
{
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    // A connection belongs to the thread that opened it: no mutex around every call.
    flags |= SQLITE_OPEN_NOMUTEX;
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The engine usually hands out a handle even when opening fails, and it has to be closed;
        // closing a null handle does nothing.
        sqlite3_close_v2(db);
        ThrowDaoException(DaoError::CannotOpenFile, path);
    }
    // Another program's lock is waited for, from the first read on.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A file that is not a database fails on its first read.
    if (sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The code has to be fetched while the handle exists, before the close on the next line.
        const int code = sqlite3_errcode(db);
        sqlite3_close_v2(db);
        // Extended result codes are switched on further down, so at this point comparing with the
        // plain codes is enough.
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            ThrowDaoException(DaoError::DatabaseLocked);
        // Only an existing file in the write-ahead log whose folder cannot be written gets a
        // second try. Any other failed first read is reported as 3343.
        if (create || !isInWriteAheadLog(path) || folderCanBeWritten(path))
            ThrowDaoException(3343, path);
        db = openLogForReading(path);
        // Marks the database read-only whatever was asked, so that SetProperty, SetJournalMode and
        // the switch on closing stop before they try to write.
        readOnly = true;
    }
    sqlite3_extended_result_codes(db, 1);
    // The engine keeps this setting per connection, not in the file, so it has to be made at each
    // opening.
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    RegisterJetFunctions(db);
    RegisterTextOrder(db);
    m_db = db;
    m_strPath = path;
    m_bReadOnly = readOnly;
    m_statements = std::make_unique<StatementCache>(db);
    m_pWorkspace->Attach(this);
}

// An already open database is closed first. The digest lies in the file itself, so the password
// can be checked only once the connection is up; when the check fails, the connection is closed
// again before the exception goes on to the caller.
void CDaoDatabase::Open(const QString &path, BOOL exclusive, BOOL readOnly, const QString &connect)
{
    if (IsOpen())
        Close();
    if (!QFileInfo(path).isFile())
        ThrowDaoException(DaoError::CannotOpenFile, path);
    OpenConnection(path, false, readOnly);
    try {
        CheckPassword(connect);
        if (exclusive)
            sqlite3_exec(m_db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    } catch (...) {
        Close();
        throw;
    }
}

// Refuses a path that already exists, so no file is overwritten. Making the property table is the
// first write, which turns the new, empty file into a real database. An empty password stores no
// digest.
void CDaoDatabase::Create(const QString &path, const QString &connect)
{
    if (IsOpen())
        Close();
    if (QFileInfo::exists(path))
        ThrowDaoException(3204);
    OpenConnection(path, true, false);
    EnsurePropertyTable();
    const QString password = PasswordFromConnect(connect);
    if (!password.isEmpty())
        SetProperty(kDigestProperty, makeDigest(password));
}

// Does nothing on a closed database, so it may be called twice. Closing a recordset must take it
// out of m_recordsets, or the loop below would not end.
void CDaoDatabase::Close()
{
    if (!m_db)
        return;
    // Recordsets still open on this database are closed with it.
    while (!m_recordsets.empty())
        m_recordsets.back()->Close();
    // The cached statements go before the connection: sqlite3_close_v2 keeps a connection, and
    // with it the file, alive while statements on it remain.
    m_statements.reset();
    LeaveWriteAheadLog();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_pWorkspace->Detach(this);
}

// Puts the file back into rollback-journal mode on closing, so that it needs no log files beside
// it and can later be opened in a folder that cannot be written.
void CDaoDatabase::LeaveWriteAheadLog()
{
    // m_bReadOnly tells what was asked for or fallen back to; sqlite3_db_readonly also catches a
    // write-protected file, which the engine opens for reading although writing was requested.
    if (m_bReadOnly || sqlite3_db_readonly(m_db, "main") != 0 || JournalMode() != "wal")
        return;
    // What is not committed is rolled back, as closing would.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // The switch takes the file for a moment, which another connection on it refuses at once:
    // the file then stays in the log for the last one to close.
    sqlite3_busy_timeout(m_db, 0);
    sqlite3_exec(m_db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
}

QByteArray CDaoDatabase::JournalMode() const
{
    // Prepared here and not taken from the cache, which Close has already dropped by the time it
    // arrives through LeaveWriteAheadLog. On failure the result is empty, which is not "wal", so
    // the file is left as it is.
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(m_db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    OwnedStatement owner(stmt);
    if (!stmt || sqlite3_step(stmt) != SQLITE_ROW)
        return {};
    return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))).toLower();
}

BOOL CDaoDatabase::UseWriteAheadLog()
{
    return SetJournalMode("wal");
}

BOOL CDaoDatabase::UseRollbackJournal()
{
    return SetJournalMode("delete");
}

BOOL CDaoDatabase::SetJournalMode(const char *mode)
{
    if (!m_db || m_bReadOnly)
        return FALSE;
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(m_db, (QByteArray("PRAGMA journal_mode = ") + mode).constData(), -1, &stmt, nullptr);
    OwnedStatement owner(stmt);
    // The pragma answers with the mode the file is in afterwards.
    return stmt && sqlite3_step(stmt) == SQLITE_ROW &&
           QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)))
                   .compare(mode, Qt::CaseInsensitive) == 0;
}

// Tells only whether a password is set. The password itself cannot be given back, because the file
// holds nothing but its digest.
QString CDaoDatabase::GetConnect() const
{
    return HasPassword() ? QStringLiteral(";PWD=") : QString();
}

// Turns the connection's latest error into an exception. It must be called right after the failing
// call, since the next engine call on the connection replaces the error.
void CDaoDatabase::ThrowLastError(const QString &context) const
{
    const int code = sqlite3_extended_errcode(m_db);
    QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (!context.isEmpty())
        message += QLatin1String(" in: ") + context;
    // The cases have no break: they rely on ThrowDaoException not returning.
    switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: ThrowDaoException(DaoError::DuplicateKey);
    case SQLITE_CONSTRAINT_NOTNULL: {
        // Cuts the field's name out of the engine's message: "NOT NULL constraint failed:
        // Orders.Name" gives "Name" after the last dot, and the second section drops whatever
        // follows the first space.
        const QString field = message.section(QLatin1Char('.'), -1).section(QLatin1Char(' '), 0, 0);
        ThrowDaoException(DaoError::NullNotAllowed, field);
    }
    case SQLITE_BUSY:
    case SQLITE_LOCKED: ThrowDaoException(DaoError::DatabaseLocked);
    case SQLITE_READONLY: ThrowDaoException(DaoError::NotUpdatable);
    default: break;
    }
    // A missing table has only the engine's general error code, so it is recognized by its text;
    // "no such table: Orders" yields "Orders".
    if (message.startsWith(QLatin1String("no such table")))
        ThrowDaoException(DaoError::ObjectNotFound, message.section(QLatin1Char(':'), 1).trimmed());
    throw CDaoException(DaoError::Generic, message);
}

// Throws on a closed database instead of returning a reference to nothing. The reference is good
// only until Close, which destroys the cache.
CDaoDatabase::StatementCache &CDaoDatabase::Statements()
{
    if (!m_statements)
        ThrowDaoException(3420);
    return *m_statements;
}

// Translates the Jet text, attaches the external file if the text names one, and runs the
// statements in order. The changed rows are added up and stored in m_nRecordsAffected only on
// success; after an error the earlier count remains.
void CDaoDatabase::Execute(const QString &sql, int options)
{
    Q_UNUSED(options); // every error throws; a failing statement leaves nothing half done
    if (!m_db)
        ThrowDaoException(3420);
    const JetTranslation jet = TranslateJetSql(sql);
    bool attached = false;
    if (!jet.externalFile.isEmpty()) {
        sqlite3_stmt *attach = nullptr;
        // The path is bound as a value, so quotes in it need no escaping. The alias is written
        // into the text.
        const QByteArray attachSql = QStringLiteral("ATTACH DATABASE ? AS %1").arg(jet.externalAlias).toUtf8();
        sqlite3_prepare_v2(m_db, attachSql.constData(), -1, &attach, nullptr);
        OwnedStatement owner(attach);
        const QByteArray file = jet.externalFile.toUtf8();
        // If the prepare failed, attach is null: the bind then only returns an error, and the test
        // below throws.
        sqlite3_bind_text(attach, 1, file.constData(), static_cast<int>(file.size()), SQLITE_TRANSIENT);
        if (!attach || sqlite3_step(attach) != SQLITE_DONE)
            ThrowLastError(sql);
        attached = true;
    }
    const QByteArray utf8 = jet.sql.toUtf8();
    const char *tail = utf8.constData();
    long affected = 0;
    QString error;
    // Several statements may be given; each runs in turn and the first error undoes them all.
    // One statement is atomic by itself and runs outside a savepoint (PRAGMAs need that).
    bool several = false;
    {
        // Compiled only to find where the first statement ends, then thrown away without running.
        // For "DELETE FROM A; DELETE FROM B" the rest is the second statement, so several becomes
        // true; for "DELETE FROM A;" nothing is left. If it does not compile, several stays false
        // and the loop below reports the error.
        sqlite3_stmt *first = nullptr;
        const char *rest = nullptr;
        if (sqlite3_prepare_v2(m_db, tail, -1, &first, &rest) == SQLITE_OK) {
            several = rest && !QByteArray(rest).trimmed().isEmpty() && QByteArray(rest).trimmed() != ";";
        }
        sqlite3_finalize(first);
    }
    // A savepoint, unlike BEGIN, may also be opened inside a transaction of the workspace.
    if (several)
        sqlite3_exec(m_db, "SAVEPOINT jov_execute", nullptr, nullptr, nullptr);
    while (tail && *tail) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, tail, -1, &stmt, &tail) != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(m_db));
            break;
        }
        // Blank text or a comment compiles to no statement. The prepare has moved tail past it, so
        // the loop still advances.
        if (!stmt)
            continue;
        OwnedStatement owner(stmt);
        int rc;
        // Rows are thrown away, but a statement that returns some must still be stepped to its end
        // to finish.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            // Only marks the failure; the text for the exception is read from the connection
            // below.
            error = QStringLiteral("error");
            break;
        }
        affected += sqlite3_changes(m_db);
    }
    if (!error.isEmpty()) {
        // Keep the engine's error for the exception before undoing the statement.
        const int code = sqlite3_extended_errcode(m_db);
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        if (several)
            sqlite3_exec(m_db, "ROLLBACK TO jov_execute; RELEASE jov_execute", nullptr, nullptr, nullptr);
        // The alias written here must be the one TranslateJetSql returns in externalAlias, or the
        // file would stay attached.
        if (attached)
            sqlite3_exec(m_db, "DETACH DATABASE jov_external", nullptr, nullptr, nullptr);
        if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE)
            ThrowDaoException(DaoError::DuplicateKey);
        // As a recordset's write says it: callers wait out a lock and give up on other errors.
        if ((code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED)
            ThrowDaoException(DaoError::DatabaseLocked);
        if (message.startsWith(QLatin1String("no such table")))
            ThrowDaoException(DaoError::ObjectNotFound, message.section(QLatin1Char(':'), 1).trimmed());
        throw CDaoException(code == SQLITE_READONLY ? DaoError::NotUpdatable : DaoError::Generic,
                            code == SQLITE_READONLY ? DaoErrorText(DaoError::NotUpdatable)
                                                    : message + QLatin1String(" in: ") + sql);
    }
    if (several)
        sqlite3_exec(m_db, "RELEASE jov_execute", nullptr, nullptr, nullptr);
    // Comes after the savepoint is released, because the engine refuses to detach a file that
    // still takes part in a transaction.
    if (attached)
        sqlite3_exec(m_db, "DETACH DATABASE jov_external", nullptr, nullptr, nullptr);
    m_nRecordsAffected = affected;
}

// May be called before every write, as it leaves an existing table alone. NOCASE on the key makes
// property names equal in any letter case, so a replace finds the row however the name is written.
void CDaoDatabase::EnsurePropertyTable()
{
    const QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS [%1] ([Name] TEXT(64) COLLATE NOCASE PRIMARY KEY, "
                                       "[Value] LONGTEXT)")
                            .arg(kPropertyTable);
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        ThrowLastError(sql);
}

// Gives a null string when the database is closed, has no property table or lacks the property;
// the caller cannot tell these apart.
QString CDaoDatabase::GetProperty(const QString &name) const
{
    if (!m_db)
        return {};
    sqlite3_stmt *stmt =
        m_statements->Get(QStringLiteral("SELECT [Value] FROM [%1] WHERE [Name] = ?").arg(kPropertyTable));
    if (!stmt)
        return {}; // no property table: a database made elsewhere
    // The step below stops on a row. Until the cached statement is reset it would hold a read
    // transaction open.
    StatementReset reset(stmt);
    const QByteArray key = name.toUtf8();
    sqlite3_bind_text(stmt, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) != SQLITE_ROW)
        return {};
    return Utf8Text(sqlite3_column_text(stmt, 0), sqlite3_column_bytes(stmt, 0));
}

void CDaoDatabase::SetProperty(const QString &name, const QString &value)
{
    if (!m_db)
        ThrowDaoException(3420);
    if (m_bReadOnly)
        ThrowDaoException(DaoError::NotUpdatable);
    // Must precede the Get, since an INSERT into a missing table does not compile.
    EnsurePropertyTable();
    sqlite3_stmt *stmt = m_statements->Get(
        QStringLiteral("INSERT OR REPLACE INTO [%1] ([Name], [Value]) VALUES (?, ?)").arg(kPropertyTable));
    if (!stmt)
        ThrowLastError();
    StatementReset reset(stmt);
    const QByteArray key = name.toUtf8();
    const QByteArray text = value.toUtf8();
    sqlite3_bind_text(stmt, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // A null string is stored as a database null, an empty one as text of length 0.
    if (value.isNull())
        sqlite3_bind_null(stmt, 2);
    else
        sqlite3_bind_text(stmt, 2, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) != SQLITE_DONE)
        ThrowLastError();
}

BOOL CDaoDatabase::HasPassword() const
{
    return !GetProperty(kDigestProperty).isEmpty();
}

void CDaoDatabase::CheckPassword(const QString &connect)
{
    const QString digest = GetProperty(kDigestProperty);
    if (digest.isEmpty())
        return; // a database without a password opens with any
    if (!digestMatches(digest, PasswordFromConnect(connect)))
        ThrowDaoException(DaoError::NotValidPassword);
}

// Replaces the stored digest once the old password has been checked; the rest of the data is not
// rewritten.
void CDaoDatabase::NewPassword(const QString &oldPassword, const QString &newPassword)
{
    if (!m_db)
        ThrowDaoException(3420);
    if (m_bReadOnly)
        ThrowDaoException(DaoError::NotUpdatable);
    const QString digest = GetProperty(kDigestProperty);
    // Without a digest there is no old password, so only an empty one is accepted; CheckPassword
    // is more lenient and lets any password pass then.
    const bool oldMatches = digest.isEmpty() ? oldPassword.isEmpty() : digestMatches(digest, oldPassword);
    if (!oldMatches)
        ThrowDaoException(DaoError::NotValidPassword);
    if (newPassword.isEmpty()) {
        // The row stays, with a null value: HasPassword and CheckPassword take an empty digest for
        // no password.
        SetProperty(kDigestProperty, QString());
        return;
    }
    SetProperty(kDigestProperty, makeDigest(newPassword));
}

// ---------------------------------------------------------------- schema

QStringList CDaoDatabase::GetTableDefNames(BOOL includeSystem)
{
    QStringList names;
    if (!m_db)
        return names;
    sqlite3_stmt *stmt =
        Statements().Get(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    StatementReset reset(stmt);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name = Utf8Text(sqlite3_column_text(stmt, 0), sqlite3_column_bytes(stmt, 0));
        // The prefixes also cover kPropertyTable. They must agree with those in
        // CDaoTableDef::GetAttributes, or a table left out here would not be marked as a system
        // object there.
        const bool system = name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
                            name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive);
        if (!system || includeSystem)
            names << name;
    }
    return names;
}

// System tables are counted too, so a loop up to this count needs the names from
// GetTableDefNames(TRUE).
short CDaoDatabase::GetTableDefCount()
{
    return static_cast<short>(GetTableDefNames(TRUE).size());
}

QStringList CDaoDatabase::GetQueryDefNames()
{
    QStringList names;
    if (!m_db)
        return names;
    // Saved queries are kept as views in the file.
    sqlite3_stmt *stmt =
        Statements().Get(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"));
    StatementReset reset(stmt);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        names << Utf8Text(sqlite3_column_text(stmt, 0), sqlite3_column_bytes(stmt, 0));
    return names;
}

namespace {

bool schemaObjectExists(CDaoDatabase &db, const char *type, const QString &name)
{
    // Statements() throws on a closed database; this test makes the answer a plain false instead.
    if (!db.IsOpen())
        return false;
    sqlite3_stmt *stmt =
        db.Statements().Get(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"));
    StatementReset reset(stmt);
    // SQLITE_STATIC makes no copy, which is right for the literals that the callers pass.
    sqlite3_bind_text(stmt, 1, type, -1, SQLITE_STATIC);
    const QByteArray key = name.toUtf8();
    sqlite3_bind_text(stmt, 2, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(stmt) == SQLITE_ROW;
}

} // namespace

BOOL CDaoDatabase::TableExists(const QString &name)
{
    return schemaObjectExists(*this, "table", BareName(name));
}
BOOL CDaoDatabase::QueryExists(const QString &name)
{
    return schemaObjectExists(*this, "view", BareName(name));
}

// Works for tables and views alike. An unknown name is no error: table_info then returns no rows
// and the list is empty.
std::vector<CDaoFieldInfo> CDaoDatabase::GetFieldInfos(const QString &tableOrQuery)
{
    std::vector<CDaoFieldInfo> fields;
    if (!m_db)
        return fields;
    const QString name = BareName(tableOrQuery);
    // A primary key declared INTEGER with AUTOINCREMENT is the engine's AutoNumber.
    bool autoIncrement = false;
    {
        sqlite3_stmt *stmt =
            Statements().Get(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ? COLLATE NOCASE"));
        StatementReset reset(stmt);
        const QByteArray key = name.toUtf8();
        sqlite3_bind_text(stmt, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // The word is looked for in the whole CREATE text, so it says only that some column has
        // it; the key and type tests further down pick out the column.
        if (sqlite3_step(stmt) == SQLITE_ROW)
            autoIncrement = Utf8Text(sqlite3_column_text(stmt, 0), sqlite3_column_bytes(stmt, 0))
                                .contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    }
    sqlite3_stmt *raw = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(BracketName(name)).toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
        return fields;
    OwnedStatement stmt(raw);
    short ordinal = 0;
    // Columns read below: 1 name, 2 declared type, 3 required, 4 default, 5 place in the primary
    // key, 0 for none.
    while (sqlite3_step(raw) == SQLITE_ROW) {
        CDaoFieldInfo info;
        info.m_strName = Utf8Text(sqlite3_column_text(raw, 1), sqlite3_column_bytes(raw, 1));
        const QString declared = Utf8Text(sqlite3_column_text(raw, 2), sqlite3_column_bytes(raw, 2));
        const JetColumnType type = JetTypeFromDeclared(declared);
        info.m_nType = type.type;
        info.m_lSize = type.size;
        info.m_bRequired = sqlite3_column_int(raw, 3) ? TRUE : FALSE;
        // A null here means no default. Otherwise the engine gives the default as SQL text, so a
        // text default comes with its quotes.
        if (sqlite3_column_type(raw, 4) != SQLITE_NULL)
            info.m_strDefaultValue = Utf8Text(sqlite3_column_text(raw, 4), sqlite3_column_bytes(raw, 4));
        const bool pk = sqlite3_column_int(raw, 5) != 0;
        // A text or memo field gets 32 + 2 = 34, any other 32 + 1 = 33; the AutoNumber bit below
        // makes that 33 + 16 = 49.
        info.m_lAttributes =
            dbUpdatableField | (type.type == dbText || type.type == dbMemo ? dbVariableField : dbFixedField);
        if (pk && autoIncrement && declared.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            info.m_lAttributes |= dbAutoIncrField;
        info.m_nOrdinalPosition = ordinal++;
        fields.push_back(info);
    }
    return fields;
}

// Lists the primary key first, if there is one, then the other indexes. The key is read from
// table_info because an INTEGER PRIMARY KEY has no index of its own and would be absent from
// index_list.
std::vector<CDaoIndexInfo> CDaoDatabase::GetIndexInfos(const QString &table)
{
    std::vector<CDaoIndexInfo> indexes;
    if (!m_db)
        return indexes;
    const QString name = BareName(table);
    // The primary key first, as "PrimaryKey".
    CDaoIndexInfo primary;
    primary.m_strName = QStringLiteral("PrimaryKey");
    primary.m_bPrimary = primary.m_bUnique = TRUE;
    std::vector<std::pair<int, QString>> keyColumns;
    {
        sqlite3_stmt *raw = nullptr;
        const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(BracketName(name)).toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &raw, nullptr) == SQLITE_OK) {
            OwnedStatement stmt(raw);
            while (sqlite3_step(raw) == SQLITE_ROW) {
                const int pk = sqlite3_column_int(raw, 5);
                if (pk > 0)
                    keyColumns.emplace_back(pk, Utf8Text(sqlite3_column_text(raw, 1), sqlite3_column_bytes(raw, 1)));
            }
        }
    }
    // Rows come in table order, while pk is the column's place in the key, from 1. For columns A,
    // B and the key (B, A) the pairs are (2, A), (1, B); sorting puts B first.
    std::sort(keyColumns.begin(), keyColumns.end());
    for (const auto &column : keyColumns)
        primary.m_fields.push_back({column.second, FALSE});
    if (!primary.m_fields.empty())
        indexes.push_back(primary);

    sqlite3_stmt *rawList = nullptr;
    const QByteArray listSql = QStringLiteral("PRAGMA index_list(%1)").arg(BracketName(name)).toUtf8();
    if (sqlite3_prepare_v2(m_db, listSql.constData(), -1, &rawList, nullptr) != SQLITE_OK)
        return indexes;
    OwnedStatement list(rawList);
    while (sqlite3_step(rawList) == SQLITE_ROW) {
        const QString indexName = Utf8Text(sqlite3_column_text(rawList, 1), sqlite3_column_bytes(rawList, 1));
        const QString origin = Utf8Text(sqlite3_column_text(rawList, 3), sqlite3_column_bytes(rawList, 3));
        // The index behind the primary key was already added above.
        if (origin == QLatin1String("pk"))
            continue;
        CDaoIndexInfo info;
        // Index names are per database in SQLite and per table in Jet: "Table_Index" stands for "Index".
        info.m_strName = indexName.startsWith(name + QLatin1Char('_'), Qt::CaseInsensitive)
                             ? indexName.mid(name.size() + 1)
                             : indexName;
        info.m_bUnique = sqlite3_column_int(rawList, 2) ? TRUE : FALSE;
        sqlite3_stmt *rawInfo = nullptr;
        // index_xinfo is used because it tells which columns are descending. It also lists the row
        // id that the engine appends, which the test below drops along with expressions, which
        // have no column name.
        const QByteArray infoSql = QStringLiteral("PRAGMA index_xinfo(%1)").arg(BracketName(indexName)).toUtf8();
        if (sqlite3_prepare_v2(m_db, infoSql.constData(), -1, &rawInfo, nullptr) == SQLITE_OK) {
            OwnedStatement infoStmt(rawInfo);
            while (sqlite3_step(rawInfo) == SQLITE_ROW) {
                if (!sqlite3_column_int(rawInfo, 5) || sqlite3_column_type(rawInfo, 2) == SQLITE_NULL)
                    continue; // not a key column
                info.m_fields.push_back({Utf8Text(sqlite3_column_text(rawInfo, 2), sqlite3_column_bytes(rawInfo, 2)),
                                         sqlite3_column_int(rawInfo, 3) ? TRUE : FALSE});
            }
        }
        indexes.push_back(info);
    }
    return indexes;
}

// ---------------------------------------------------------------- query definitions

void CDaoQueryDef::Create(const QString &name, const QString &sql)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        ThrowDaoException(3420);
    // Only kept in memory; Append writes the query to the file. With an empty name the query can
    // be executed but not appended.
    m_strName = name;
    m_strSQL = sql;
    m_bOpen = true;
}

void CDaoQueryDef::Open(const QString &name)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        ThrowDaoException(3420);
    sqlite3_stmt *stmt = m_pDatabase->Statements().Get(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"));
    StatementReset reset(stmt);
    const QByteArray key = BareName(name).toUtf8();
    sqlite3_bind_text(stmt, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) != SQLITE_ROW)
        ThrowDaoException(DaoError::ItemNotFound);
    m_strName = BareName(name);
    // The view's stored text is fetched above only to prove that it exists. Selecting everything
    // from the view gives the same rows.
    m_strSQL = QStringLiteral("SELECT * FROM %1").arg(BracketName(m_strName));
    m_bOpen = true;
}

void CDaoQueryDef::Append()
{
    if (!m_bOpen || m_strName.isEmpty())
        ThrowDaoException(DaoError::InvalidOperation);
    // The engine keeps the view's text as it is, so it must be translated before it is stored.
    // CDaoDatabase::Execute translates the whole statement again, so the translation must leave
    // its own output unchanged.
    const JetTranslation jet = TranslateJetSql(m_strSQL);
    m_pDatabase->Execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(BracketName(m_strName), jet.sql));
}

void CDaoQueryDef::Execute(int options)
{
    if (!m_bOpen)
        ThrowDaoException(DaoError::InvalidOperation);
    m_pDatabase->Execute(m_strSQL, options);
}

// ---------------------------------------------------------------- table definitions

void CDaoTableDef::Open(const QString &name)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        ThrowDaoException(3420);
    if (!m_pDatabase->TableExists(name))
        ThrowDaoException(DaoError::ItemNotFound);
    // Fields and indexes are copied once here. Later changes to the table show only after another
    // Open.
    m_strName = BareName(name);
    m_fields = m_pDatabase->GetFieldInfos(m_strName);
    m_indexes = m_pDatabase->GetIndexInfos(m_strName);
    m_bOpen = true;
}

long CDaoTableDef::GetAttributes() const
{
    const bool system = m_strName.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) ||
                        m_strName.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
    return system ? dbSystemObject : 0;
}

// Positions count from 0, in the order of the table's columns; one outside the range throws
// ItemNotFound and leaves info unchanged.
void CDaoTableDef::GetFieldInfo(int index, CDaoFieldInfo &info) const
{
    if (index < 0 || index >= static_cast<int>(m_fields.size()))
        ThrowDaoException(DaoError::ItemNotFound);
    info = m_fields[static_cast<size_t>(index)];
}

// Compares names without regard to letter case, as the engine does for column names.
void CDaoTableDef::GetFieldInfo(const QString &name, CDaoFieldInfo &info) const
{
    const QString key = BareName(name);
    for (const CDaoFieldInfo &f : m_fields) {
        if (f.m_strName.compare(key, Qt::CaseInsensitive) == 0) {
            info = f;
            return;
        }
    }
    ThrowDaoException(DaoError::ItemNotFound);
}

// Position 0 is the primary key when the table has one, because GetIndexInfos puts it first.
void CDaoTableDef::GetIndexInfo(int index, CDaoIndexInfo &info) const
{
    if (index < 0 || index >= static_cast<int>(m_indexes.size()))
        ThrowDaoException(DaoError::ItemNotFound);
    info = m_indexes[static_cast<size_t>(index)];
}
