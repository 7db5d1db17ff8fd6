#pragma once

#include "platform/base/ProjectLock.h"
#include "platform/base/Types.h"
#include "platform/dao/DaoDatabase.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CPrintManager;

// The print manager's start: one instance per user, the working reports database from the
// command line, the settings or the user's choice, and the main window until it closes.
class CPrintManApp
{
public:
    // Runs the program with the arguments after its name; the exit code.
    int Run(const QStringList &arguments);

    void SetDatabasePath(const QString &path);
    void ReadDatabaseSetting();
    void WriteDatabaseSetting();
    BOOL CheckJobTables();
    // Lets the user choose another working database; FALSE (the previous one restored) when
    // none was chosen.
    BOOL SelectDatabase();
    // "Select working database..." of the main window: SelectDatabase, with the manager's lists
    // and cursors following the database that is open afterwards.
    BOOL SwitchDatabase(CPrintManager &manager);

    // Asks for a database file, starting in folder; empty when the user cancels. The file
    // dialog when unset.
    std::function<QString(const QString &folder)> m_chooseDatabaseFile;

    // The name the single instance is known by: the program's and the user's.
    QString m_strInstanceKey;
    QString m_strLogFile = QStringLiteral("errors.txt");
    QString m_strDatabase;
    CDaoDatabase m_db;

private:
    // Held shared for as long as a database of that folder is the working one: the updater
    // leaves such a folder alone.
    std::unique_ptr<CProjectLock> m_pReportsLock;
    // Why the lock of the last database asked for could not be taken.
    QString m_strLockCause;

    enum class OpenFailure { kNone, kBeingUpdated, kLockUnavailable, kRefused };
    // Opens m_strDatabase: kBeingUpdated while the updater works on its folder,
    // kLockUnavailable when no lock can be taken there (m_strLockCause says why), kRefused
    // when the database layer refused it.
    OpenFailure OpenDatabase();
    // The box that says why the database at the path did not open; TRUE for OK.
    bool AskCannotOpen(OpenFailure failure, const QString &path) const;
    // The settings of the system cannot be read: they can be neither retrieved nor changed.
    static void ShowSettingsUnreadable();
    // The box of the message with the path, OK and Cancel; TRUE for OK.
    static bool AskAnother(const QString &text, const QString &caption);
    // The same for m_strDatabase, which cannot be written for the reason given.
    bool AskNotWritable(const QString &refusal) const;
};
