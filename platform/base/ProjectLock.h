#pragma once

#include <QString>

// A lock on a project folder that says who works on the project. It is an flock() on a file
// in the folder, so the system drops it when the process ends in any way, and a killed
// program leaves no stale lock behind. The file itself stays.
//
// "JOV.lock": the main program holds it for as long as the project is open, the database
// updater while it works on the project. "JOVPrintMan.lock": print managers hold it shared
// for as long as they have a reports database of the folder open, so that the main program
// and any number of print managers can share the project, while the updater takes it
// exclusively. "JOVDBUpdate.lock", in the folder of the projects: the updater for its whole
// run, so that a second update can tell that it is an update that holds them.
class CProjectLock
{
public:
    enum class State {
        kHeld, // this object holds the lock
        kHeldElsewhere, // another process (or another lock object) holds it
        kUnavailable, // no lock could be taken: the folder is missing or cannot be written
    };
    enum class Mode { kExclusive, kShared };

    static const QString kFileName;
    static const QString kPrintManFileName;
    static const QString kUpdateFileName;

    // The main program's lock, exclusive. Tries once, without waiting.
    explicit CProjectLock(const QString &folder);
    // The lock of that file in the folder. Tries once, without waiting.
    CProjectLock(const QString &folder, const QString &fileName, Mode mode);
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
