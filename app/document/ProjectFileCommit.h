#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>

class CDaoDatabase;

// Puts the files of one save in place in one step with the student database. Each file is
// written beside its target under a pending name; the transaction that commits the save's
// database changes also records which files are to replace their targets; then each is
// renamed over its target and the record is cleared. Opening the project finishes a save
// that committed and removes the pending files of one that did not.
class CProjectFileCommit
{
public:
    using StepHook = std::function<void(const QString &step)>;

    // The hook is told each step of the save (tests cut a save short there).
    explicit CProjectFileCommit(const QDir &folder, StepHook hook = {});
    CProjectFileCommit(const CProjectFileCommit &) = delete;
    CProjectFileCommit &operator=(const CProjectFileCommit &) = delete;

    static QString PendingPath(const QString &target);

    // A pending file is complete: its bytes are on disk, and it is one of the save's files.
    void Add(const QString &target);
    void Step(const QString &step) const;
    // Inside the transaction that commits the save: the pending files are made durable
    // and named in the student database.
    void Record(CDaoDatabase &studentDatabase);
    // After the commit: every pending file replaces its target, then the record is cleared.
    bool Finish(CDaoDatabase &studentDatabase);
    // Before the commit: the pending files go.
    void Discard();

    // At open, with the student database open and no other database of the folder; FALSE
    // (logged) when a committed save could not be put in place.
    static bool Recover(const QDir &folder, CDaoDatabase &studentDatabase);
    // Whether a save committed and its files are not all in place yet: Recover would finish it.
    static bool IsSaveUnfinished(CDaoDatabase &studentDatabase);

private:
    static bool Rename(const QDir &folder, const QString &name);
    static void RemoveLeftovers(const QDir &folder);

    QDir m_folder;
    StepHook m_hook;
    QStringList m_aNames;
};
