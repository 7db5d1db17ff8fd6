/*
 * A worker thread opens its own SQLite connection and begins an immediate transaction, while the
 * constructor blocks on a future until that attempt has succeeded or failed. Taken() is therefore
 * settled before the object can be used. The destructor raises the atomic flag the thread polls,
 * then joins it.
 */
#pragma once

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

// A second connection that holds the database's write lock, as another program writing does,
// until its time is up or it is told to let go.
class CWriteLockHolder
{
public:
    CWriteLockHolder(const QString &path, std::chrono::milliseconds hold)
    {
        std::promise<bool> taken;
        std::future<bool> isTaken = taken.get_future();
        m_thread = std::thread([this, path, hold, taken = std::move(taken)]() mutable {
            sqlite3 *db = nullptr;
            const QByteArray file = QFile::encodeName(path);
            const bool ok = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            taken.set_value(ok);
            const auto end = std::chrono::steady_clock::now() + hold;
            // A failed attempt skips the wait and goes straight to closing; otherwise the flag is
            // looked at about every 5 ms.
            while (ok && !m_release && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close_v2(db);
        });
        m_bTaken = isTaken.get();
    }
    ~CWriteLockHolder()
    {
        m_release = true;
        m_thread.join();
    }
    // The thread reads m_release through this, so the object must stay at its address.
    CWriteLockHolder(const CWriteLockHolder &) = delete;
    CWriteLockHolder &operator=(const CWriteLockHolder &) = delete;

    bool Taken() const { return m_bTaken; }

private:
    std::atomic<bool> m_release{false};
    bool m_bTaken = false;
    std::thread m_thread;
};
