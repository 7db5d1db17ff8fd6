#pragma once

// The student data the benchmarks share: 100 000 students with five years each (500 000
// student-year rows), written straight into a copy of the student template with SQLite.
// InsertMany takes another count of students (the grid's sorts run at 400 000 as well).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace BenchStudents {

constexpr int kStudents = 100000;
constexpr int kYears = 5;
// The years written: kFirstYear to kLastYear.
constexpr int kFirstYear = 2001;
constexpr int kLastYear = kFirstYear + kYears - 1;
// The students InsertScores writes: kStudents, or the count JOV_BENCH_STUDENTS gives (to
// see how a ratio grows with the data).
inline int StudentCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("JOV_BENCH_STUDENTS", &ok);
    return ok && n > 0 ? n : kStudents;
}
// Rows of the first screen of the grid.
constexpr int kFirstScreenRows = 50;

// The four student tables and the built-in columns each holds (first to last, inclusive).
struct Table
{
    const char *name;
    int first;
    int last;
    bool annual;
};
constexpr Table kTables[] = {{"StudentBackground", 1, 22, false},
                             {"AnnualBackground", 24, 30, true},
                             {"AnnualOptionalBackground", 31, 87, true},
                             {"AnnualOutcome", 88, 143, true}};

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

// Runs f on a writable connection to the bench database at path.
template <class F> void Write(const QString &path, F f)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open the bench database");
    }
    f(db);
    sqlite3_close(db);
}

// A writable copy of the "JOV.mdb" template at path.
inline void CopyTemplate(const QString &path)
{
    QFile::copy(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("JOV.mdb")), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// A copy of the template in a scratch folder, filled once by fill(path).
class Database
{
public:
    template <class Fill> explicit Database(Fill fill)
    {
        CopyTemplate(Path());
        fill(Path());
    }

    QString Folder() const { return m_dir.path(); }
    QString Path() const { return m_dir.filePath(QStringLiteral("bench.mdb")); }

private:
    QTemporaryDir m_dir;
};

// A last name as a district has them, the same for the same s: two or three syllables, some
// accented, a few with a particle or an apostrophe, in mixed case; about 40 000 different ones.
inline QByteArray LastName(int s)
{
    static const char *const kSyllables[] = {"an",  "ber", "cal", "dó",  "el",  "fer", "gar", "hal", "ib",
                                             "jo",  "ka",  "lö",  "mar", "nú",  "ñez", "or",  "pé",  "qui",
                                             "ros", "sch", "ten", "ul",  "vá",  "wen", "xi",  "yo",  "zha",
                                             "ål",  "çe",  "dan", "eri", "sen", "son", "ová", "ski", "ez"};
    static const char *const kParticles[] = {"O'", "Mc", "de la ", "van ", "Al-", "D'"};
    constexpr unsigned kCount = sizeof kSyllables / sizeof *kSyllables;
    unsigned n = unsigned(s) * 2654435761u % 40009u;
    QByteArray name;
    if (n % 17 == 0)
        name += kParticles[n / 17 % (sizeof kParticles / sizeof *kParticles)];
    for (int k = 0; k < 2 + int(n % 3 == 0); ++k) {
        name += kSyllables[n % kCount];
        n /= kCount;
        n += 7u * unsigned(k + 1);
    }
    // Mostly with a capital: the first ASCII letter after the particle.
    qsizetype letter = 0;
    while (letter < name.size() && !(name[letter] >= 'a' && name[letter] <= 'z') && uchar(name[letter]) < 0x80)
        ++letter;
    if (letter < name.size() && name[letter] >= 'a' && name[letter] <= 'z' && s % 23 != 0)
        name[letter] = char(name[letter] - 'a' + 'A');
    return name;
}

// Adds students students to the student database at path (made from the "JOV.mdb" template).
inline void InsertMany(const QString &path, int students)
{
    Write(path, [students](sqlite3 *db) {
        Exec(db, "BEGIN");
        sqlite3_stmt *student = nullptr;
        sqlite3_stmt *year = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO [StudentBackground] ([Student ID], [First Name], [Last Name], [Gender]) "
                           "VALUES (?, 'Pat', ?, 1)",
                           -1, &student, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO [AnnualBackground] ([Student ID], [Year], [Grade Level]) VALUES (?, ?, ?)",
                           -1, &year, nullptr);
        for (int s = 0; s < students; ++s) {
            const QByteArray id = QByteArray::number(100000 + s);
            const QByteArray last = LastName(s);
            sqlite3_bind_text(student, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(student, 2, last.constData(), int(last.size()), SQLITE_TRANSIENT);
            sqlite3_step(student);
            sqlite3_reset(student);
            for (int y = 0; y < kYears; ++y) {
                sqlite3_bind_text(year, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int(year, 2, kFirstYear + y);
                sqlite3_bind_int(year, 3, 1 + y);
                sqlite3_step(year);
                sqlite3_reset(year);
            }
        }
        sqlite3_finalize(student);
        sqlite3_finalize(year);
        Exec(db, "COMMIT");
    });
}

// The same for kStudents students.
inline void Insert(const QString &path)
{
    InsertMany(path, kStudents);
}

// What InsertStudents writes for each of StudentCount() students and their kYears years
// (kFirstYear onwards), besides the student's key and last name.
struct Layout
{
    int gradeLevels = 0; // student s in grade level s % gradeLevels + 1 every year; 0: none
    int schools = 1; // student s in school s % schools + 1 every year
    // Gender s % 3 + 1 (one student in forty -1, no gender) and ethnicity s / 3 % 9 + 1.
    bool background = false;
    int scores = 1; // [NRT Math], then [PBA Language Arts], then [PBA Math]
    int lowest = 100; // each score's values, about one in fifty the missing code instead
    int highest = 899;
};

// Adds the students of the layout to the student database at path (made from the "JOV.mdb"
// template). The same layout always gives the same rows.
inline void InsertStudents(const QString &path, const Layout &layout)
{
    static const char *const kScoreFields[] = {"[NRT Math]", "[PBA Language Arts]", "[PBA Math]"};
    const int scores = std::clamp(layout.scores, 1, 3);
    Write(path, [&layout, scores](sqlite3 *db) {
        Exec(db, "BEGIN");
        sqlite3_stmt *student = nullptr;
        sqlite3_stmt *year = nullptr;
        sqlite3_stmt *outcome = nullptr;
        sqlite3_prepare_v2(db,
                           layout.background
                               ? "INSERT INTO [StudentBackground] ([Student ID], [Last Name], [Gender], "
                                 "[Ethnicity]) VALUES (?, 'Student', ?, ?)"
                               : "INSERT INTO [StudentBackground] ([Student ID], [Last Name]) VALUES (?, 'Student')",
                           -1, &student, nullptr);
        sqlite3_prepare_v2(db,
                           layout.gradeLevels
                               ? "INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID], "
                                 "[Grade Level]) VALUES (?, ?, ?, ?)"
                               : "INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) VALUES (?, ?, ?)",
                           -1, &year, nullptr);
        QByteArray fields, marks;
        for (int k = 0; k < scores; ++k) {
            fields += QByteArray(", ") + kScoreFields[k];
            marks += ", ?";
        }
        sqlite3_prepare_v2(
            db, "INSERT INTO [AnnualOutcome] ([Student ID], [Year]" + fields + ") VALUES (?, ?" + marks + ")", -1,
            &outcome, nullptr);
        const unsigned range = unsigned(std::max(layout.highest - layout.lowest + 1, 1));
        const int schools = std::max(layout.schools, 1);
        unsigned seed = 12345;
        const int students = StudentCount();
        for (int s = 0; s < students; ++s) {
            const QByteArray id = QByteArray::number(100000 + s);
            sqlite3_bind_text(student, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            if (layout.background) {
                sqlite3_bind_int(student, 2, s % 40 == 0 ? -1 : s % 3 + 1);
                sqlite3_bind_int(student, 3, s / 3 % 9 + 1);
            }
            sqlite3_step(student);
            sqlite3_reset(student);
            for (int y = 0; y < kYears; ++y) {
                for (sqlite3_stmt *stmt : {year, outcome}) {
                    sqlite3_bind_text(stmt, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int(stmt, 2, kFirstYear + y);
                }
                sqlite3_bind_int(year, 3, s % schools + 1);
                if (layout.gradeLevels)
                    sqlite3_bind_int(year, 4, s % layout.gradeLevels + 1);
                for (int k = 0; k < scores; ++k) {
                    seed = seed * 1103515245u + 12345u;
                    const int score = (seed >> 16) % 50 == 0 ? 2000000000 : int((seed >> 8) % range) + layout.lowest;
                    sqlite3_bind_int(outcome, 3 + k, score);
                }
                sqlite3_step(year);
                sqlite3_reset(year);
                sqlite3_step(outcome);
                sqlite3_reset(outcome);
            }
        }
        sqlite3_finalize(student);
        sqlite3_finalize(year);
        sqlite3_finalize(outcome);
        Exec(db, "COMMIT");
        Exec(db, "ANALYZE");
    });
}

// Students with one score a year ([NRT Math] 100-899, about one in fifty the missing code),
// all in school 1; with gradeLevels, student s is in grade level s % gradeLevels + 1 every
// year.
inline void InsertScores(const QString &path, int gradeLevels = 0)
{
    Layout layout;
    layout.gradeLevels = gradeLevels;
    InsertStudents(path, layout);
}

} // namespace BenchStudents
