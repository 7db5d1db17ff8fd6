#pragma once

// Damages a database as a fuzz input says: the input is a program of small steps, each naming
// a table, a row and a column of the database by position (whatever the database holds) and
// what to do there: a NULL, a huge or negative number, an infinite or huge REAL, a long text,
// the input's own bytes as text, a row or a whole table taken away. Steps the database refuses
// (a constraint, a dropped table) are passed over.

#include <QByteArray>

struct sqlite3;

class DatabaseMutation
{
public:
    explicit DatabaseMutation(const QByteArray &program) : m_program(program) {}

    // One step on db; false when the program is spent.
    bool Step(sqlite3 *db);
    // Every step.
    void Run(sqlite3 *db)
    {
        while (Step(db)) {
        }
    }
    // The next byte of the program (0 when it is spent), for callers that draw choices of
    // their own from it.
    unsigned char Next();
    bool AtEnd() const { return m_at >= m_program.size(); }

private:
    QByteArray m_program;
    qsizetype m_at = 0;
};
