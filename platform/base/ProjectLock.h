#pragma once

#include <QString>

// A lock on a project folder that says who works on the project. It is an open file
// description lock on a file in the folder, taken on a descriptor open for reading and
// writing: the clients of network file systems pass such locks to the server, so they hold
// between machines, and the system drops them when the process ends in any way, so a killed
// program leaves no stale lock behind. The file itself stays, open for writing to every user.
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
        kUnavailable, // no lock could be taken: GetCause says why
    };
    enum class Mode { kExclusive, kShared };
    // What the holder does with the project. kWrite needs the lock file open for writing.
    // kReadWhereUnwritable accepts a folder this user cannot write (a read-only medium or
    // share, a folder the user may only read) for reading only: the lock is then a shared one
    // on the lock file opened for reading, which keeps every writer out, or none at all where
    // the file system itself is read-only and so no program can change the files; IsReadOnly
    // says so.
    enum class Access { kWrite, kReadWhereUnwritable };

    static const QString kFileName;
    static const QString kPrintManFileName;
    static const QString kUpdateFileName;

    // The main program's lock, exclusive, for writing. Tries once, without waiting.
    explicit CProjectLock(const QString &folder);
    // The lock of that file in the folder. Tries once, without waiting.
    CProjectLock(const QString &folder, const QString &fileName, Mode mode, Access access = Access::kWrite);
    // Releases the lock.
    ~CProjectLock();
    CProjectLock(const CProjectLock &) = delete;
    CProjectLock &operator=(const CProjectLock &) = delete;

    State GetState() const { return m_state; }
    bool IsHeld() const { return m_state == State::kHeld; }
    bool IsHeldElsewhere() const { return m_state == State::kHeldElsewhere; }
    // Held for reading only: nothing of the folder may be written (GetCause says why).
    bool IsReadOnly() const { return m_bReadOnly; }
    // Why the lock is unavailable, or why its holder may only read, naming the file or folder
    // and the system's reason; empty otherwise.
    const QString &GetCause() const { return m_strCause; }
    QString GetPath() const;

    // Removes the lock file while it is held; the lock ends with the object. A lock taken on a
    // file that was removed meanwhile is taken again on the file now at the path, so a holder
    // never keeps a lock that nobody else can see.
    bool RemoveFile();

private:
    void Take(Mode mode, Access access);
    // Why the lock file could not be opened for writing, with error the system's reason.
    QString OpenFailure(int error) const;
    // Whether the folder lies on a file system that cannot be written (error: why the lock file
    // could not be opened for writing).
    bool IsReadOnlyMedium(int error) const;
    // Held for reading only, the folder being unwritable for that reason.
    void HoldForReading(int error);

    QByteArray m_folder;
    QByteArray m_path;
    int m_fd = -1;
    State m_state = State::kUnavailable;
    bool m_bReadOnly = false;
    QString m_strCause;
};
