#pragma once

#include <QString>

// The lock on a project folder that says the project is open: the main program holds it for
// as long as the project is open, the database updater while it works on the project. It is
// an flock() on the file "JOV.lock" in the folder, so the system drops it when the process
// ends in any way, and a killed program leaves no stale lock behind. The file itself stays.
class CProjectLock
{
public:
    enum class State {
        kHeld, // this object holds the lock
        kHeldElsewhere, // another process (or another lock object) holds it
        kUnavailable, // no lock could be taken: the folder is missing or cannot be written
    };

    static const QString kFileName;

    // Tries once, without waiting.
    explicit CProjectLock(const QString &folder);
    // Releases the lock.
    ~CProjectLock();
    CProjectLock(const CProjectLock &) = delete;
    CProjectLock &operator=(const CProjectLock &) = delete;

    State GetState() const { return m_state; }
    bool IsHeld() const { return m_state == State::kHeld; }
    bool IsHeldElsewhere() const { return m_state == State::kHeldElsewhere; }

private:
    int m_fd = -1;
    State m_state = State::kUnavailable;
};
