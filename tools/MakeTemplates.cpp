// MakeTemplates <templates dir> <Bin dir>
//
// Builds the template databases of the "Bin" folder from their SQL schemas. Each database is
// made under a temporary name, filled in one transaction and renamed into place only when
// every statement ran, so a failed run never leaves a half-made template behind. The
// templates carry no database password: a database receives the installation's password
// when the program first opens it.

#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

struct TemplateFile
{
    const char *schema; // file in the templates folder
    const char *database; // file in the Bin folder
    // The pages its deletes free are given back to the disk: the print queue's file holds a
    // district's batches for a while, then nothing of them.
    bool freePagesApart = false;
};

// The one place that says which schema makes which database.
constexpr TemplateFile kTemplates[] = {
    {"JOV.sql", "JOV.mdb"},
    {"Config.sql", "Config.MDB"},
    {"Reports.sql", "Reports.MDB", true},
};

// A failure, with the message that goes to the build log.
struct BuildError
{
    std::string message;
};

std::string ToLocal(const QString &text)
{
    return text.toLocal8Bit().toStdString();
}

std::string ReadSchema(const fs::path &path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError{"cannot read " + path.string() + ": " + ToLocal(file.errorString())};
    return file.readAll().toStdString();
}

int LineAt(std::string_view text, std::size_t offset)
{
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n')
            ++line;
    return line;
}

std::string FirstLine(std::string_view statement)
{
    const auto end = statement.find('\n');
    return std::string(statement.substr(0, end));
}

void Exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw BuildError{message};
    }
}

// The start of the next statement: blanks and comments are passed over.
const char *SkipBlanksAndComments(const char *p)
{
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char *end = std::strstr(p + 2, "*/");
            p = end ? end + 2 : p + std::strlen(p);
        } else {
            return p;
        }
    }
}

// Runs the statements of the script one at a time, so that an error names its line.
void RunScript(sqlite3 *db, const std::string &script, const std::string &scriptName)
{
    const char *const begin = script.c_str();
    const char *statement = SkipBlanksAndComments(begin);
    while (*statement) {
        sqlite3_stmt *stmt = nullptr;
        const char *next = nullptr;
        int rc = sqlite3_prepare_v2(db, statement, -1, &stmt, &next);
        if (rc == SQLITE_OK && stmt) {
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) {
            const std::string error = sqlite3_errmsg(db);
            std::size_t offset = static_cast<std::size_t>(statement - begin);
#if SQLITE_VERSION_NUMBER >= 3038000
            if (!stmt && sqlite3_error_offset(db) >= 0)
                offset += static_cast<std::size_t>(sqlite3_error_offset(db));
#endif
            sqlite3_finalize(stmt);
            throw BuildError{scriptName + ":" + std::to_string(LineAt(script, offset)) + ": " + error +
                             "\n    in: " + FirstLine(statement)};
        }
        sqlite3_finalize(stmt);
        if (!next || next == statement)
            break;
        statement = SkipBlanksAndComments(next);
    }
}

// A view is only compiled when it is read; read each one so that a broken view fails here.
void CheckViews(sqlite3 *db)
{
    sqlite3_stmt *list = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'view'", -1, &list, nullptr) != SQLITE_OK)
        throw BuildError{sqlite3_errmsg(db)};
    std::string failure;
    while (failure.empty() && sqlite3_step(list) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char *>(sqlite3_column_text(list, 0));
        const std::string sql = "SELECT * FROM [" + name + "] LIMIT 0";
        sqlite3_stmt *probe = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &probe, nullptr) != SQLITE_OK)
            failure = "view " + name + ": " + sqlite3_errmsg(db);
        sqlite3_finalize(probe);
    }
    sqlite3_finalize(list);
    if (!failure.empty())
        throw BuildError{failure};
}

// [_DB_VERSION] of the first row of _VERSION, when the schema has one.
std::optional<int> SchemaVersion(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    std::optional<int> version;
    if (sqlite3_prepare_v2(db, "SELECT [_DB_VERSION] FROM [_VERSION] LIMIT 1", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return version;
}

void RemoveDatabaseFiles(const fs::path &path)
{
    std::error_code ignored;
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(path.string() + suffix, ignored);
}

void BuildTemplate(const fs::path &schemaPath, const fs::path &target, bool freePagesApart)
{
    const std::string script = ReadSchema(schemaPath);
    const fs::path temporary = target.string() + ".tmp";
    RemoveDatabaseFiles(temporary);

    try {
        CDaoDatabase database;
        database.Create(QString::fromStdString(temporary.string()));
        sqlite3 *db = database.Handle();

        Exec(db, "BEGIN");
        try {
            RunScript(db, script, schemaPath.filename().string());
            CheckViews(db);
            Exec(db, "COMMIT");
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }

        // The updater reads a database's version from this property, the program from
        // _VERSION: both come from the one number in the schema.
        if (const auto version = SchemaVersion(db))
            database.SetProperty(QStringLiteral("dbVersion"), QString::number(*version));
        // The mode takes effect with the file rebuilt: the file was made with a table in it.
        if (freePagesApart) {
            Exec(db, "PRAGMA auto_vacuum = INCREMENTAL");
            Exec(db, "VACUUM");
        }
        database.Close();
    } catch (const CException &e) {
        RemoveDatabaseFiles(temporary);
        throw BuildError{ToLocal(e.GetErrorMessage())};
    } catch (...) {
        RemoveDatabaseFiles(temporary);
        throw;
    }

    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        RemoveDatabaseFiles(temporary);
        throw BuildError{"cannot move " + temporary.string() + " to " + target.string() + ": " + error.message()};
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakeTemplates <templates dir> <Bin dir>\n");
        return 2;
    }
    const fs::path schemas = argv[1];
    const fs::path bin = argv[2];

    std::error_code error;
    fs::create_directories(bin, error);
    if (error) {
        std::fprintf(stderr, "MakeTemplates: cannot create %s: %s\n", bin.string().c_str(), error.message().c_str());
        return 1;
    }

    // Every template is attempted, so one broken schema does not hide the state of the others.
    int failures = 0;
    for (const TemplateFile &entry : kTemplates) {
        std::string failure;
        try {
            BuildTemplate(schemas / entry.schema, bin / entry.database, entry.freePagesApart);
        } catch (const BuildError &e) {
            failure = e.message;
        } catch (const std::exception &e) {
            failure = e.what();
        }
        if (!failure.empty()) {
            std::fprintf(stderr, "MakeTemplates: %s not made: %s\n", entry.database, failure.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
