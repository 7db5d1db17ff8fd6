#pragma once

// The student data the grid benchmarks share: 100 000 students with five years each
// (500 000 student-year rows), written straight into a student database with SQLite.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <stdexcept>

namespace BenchStudents {

constexpr int kStudents = 100000;
constexpr int kYears = 5;
// Rows of the first screen of the grid.
constexpr int kFirstScreenRows = 50;

inline void Exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// A read-only connection to a bench database for the C API side of a comparison.
inline sqlite3 *OpenReadOnly(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open the bench database");
    }
    return db;
}

// Adds the students to the student database at path (made from the "JOV.mdb" template).
inline void Insert(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open the bench database");
    }
    Exec(db, "BEGIN");
    sqlite3_stmt *student = nullptr;
    sqlite3_stmt *year = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO [StudentBackground] ([Student ID], [First Name], [Last Name], [Gender]) "
                       "VALUES (?, 'Pat', ?, 1)",
                       -1, &student, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO [AnnualBackground] ([Student ID], [Year], [Grade Level]) VALUES (?, ?, ?)", -1,
                       &year, nullptr);
    for (int s = 0; s < kStudents; ++s) {
        const QByteArray id = QByteArray::number(100000 + s);
        const QByteArray last = "Student" + QByteArray::number(s % 997);
        sqlite3_bind_text(student, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(student, 2, last.constData(), int(last.size()), SQLITE_TRANSIENT);
        sqlite3_step(student);
        sqlite3_reset(student);
        for (int y = 0; y < kYears; ++y) {
            sqlite3_bind_text(year, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(year, 2, 2001 + y);
            sqlite3_bind_int(year, 3, 1 + y);
            sqlite3_step(year);
            sqlite3_reset(year);
        }
    }
    sqlite3_finalize(student);
    sqlite3_finalize(year);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

} // namespace BenchStudents
