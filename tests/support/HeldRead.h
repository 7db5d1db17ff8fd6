#pragma once

#include <QFile>
#include <QString>

#include <sqlite3.h>

// A second connection part way through reading the file, as another program reading it: it
// holds its read lock until Release or its end.
class CHeldRead
{
public:
    CHeldRead(const QString &path, const char *sql)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return;
        sqlite3_prepare_v2(m_db, sql, -1, &m_reading, nullptr);
        m_bHeld = m_reading && sqlite3_step(m_reading) == SQLITE_ROW;
    }
    ~CHeldRead()
    {
        Release();
        sqlite3_close(m_db);
    }
    CHeldRead(const CHeldRead &) = delete;
    CHeldRead &operator=(const CHeldRead &) = delete;

    // Whether it is reading: a row was read and the statement is still open.
    bool Held() const { return m_bHeld; }
    void Release()
    {
        sqlite3_finalize(m_reading);
        m_reading = nullptr;
        m_bHeld = false;
    }
    // The connection, to read with once released.
    sqlite3 *Connection() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_reading = nullptr;
    bool m_bHeld = false;
};
