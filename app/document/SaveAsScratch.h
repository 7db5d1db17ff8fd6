#pragma once

#include "platform/base/ProjectLock.h"

#include <QString>

#include <memory>

// The folders of one Save As in the base directory: the scratch folder "_Temp_XXXXXX" where
// the copy is put together, and the empty folder of the new name that it claims and that the
// finished copy replaces in one rename. Beside them lies "_Temp_XXXXXX.lock", locked for as
// long as the Save As works and naming the claimed folder: a later Save As, New or start
// removes what a killed one left (RemoveLeftovers) and never what a running one has.
class CSaveAsScratch
{
public:
    explicit CSaveAsScratch(QString baseDirectory);
    // Removes the folders unless the copy took the claimed name.
    ~CSaveAsScratch();
    CSaveAsScratch(const CSaveAsScratch &) = delete;
    CSaveAsScratch &operator=(const CSaveAsScratch &) = delete;

    // Takes the lock, makes the scratch folder and claims the folder of the name. FALSE when
    // one of them cannot be made (the name may have been taken meanwhile).
    bool Make(const QString &name);
    // Why Make found no lock to take; empty when it failed otherwise.
    const QString &GetLockCause() const { return m_strLockCause; }
    QString ScratchPath() const { return m_strScratch; }
    QString ClaimedPath() const { return m_strClaimed; }
    // The finished copy takes the claimed name; then nothing is removed.
    bool Finish();
    // Removes the scratch folder and the claimed one; FALSE when a file of the scratch folder
    // stays.
    bool Remove();

    // Removes the scratch folders and claimed folders that a Save As no longer running left.
    static void RemoveLeftovers(const QString &baseDirectory);

private:
    QString m_strBase;
    QString m_strScratch;
    QString m_strClaimed;
    std::unique_ptr<CProjectLock> m_pLock;
    QString m_strLockCause;
};
