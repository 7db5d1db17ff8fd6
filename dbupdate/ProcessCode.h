#pragma once

#include "dbupdate/DBCode.h"
#include "dbupdate/DBInfo.h"
#include "dbupdate/Installation.h"

#include <QString>

#include <vector>

class CUpdateDisplay;

// One run of the updater over an installation: the templates' folder holds the master
// "jov.mdb" and the companions, the main folder one folder per project.
class CProcessCode
{
public:
    // password: the installation's database password.
    CProcessCode(CUpdateDisplay &display, const CInstallation &installation, const QString &password);
    // The programs, "bin" and the projects all in mainDir.
    CProcessCode(CUpdateDisplay &display, const QString &mainDir, const QString &password);

    bool RunUpdate();
    bool InitializeRun();
    bool EnumerateDatabases();
    bool UpdateDatabases();
    bool CleanupRun() { return true; }
    bool ShowSummary();
    // The summary as ShowSummary shows it.
    QString SummaryText() const;
    static void AppendSummaryLine(const JOVDBInfo &db, QString &success, QString &failure);
    // The rename that puts the files of an update in place (the file system's by default).
    void SetRenameFile(CDBCode::RenameFile rename) { m_db.SetRenameFile(std::move(rename)); }

    QString sProgramDir; // where the main program should be
    QString sMainDir; // the projects' folder
    QString sBinDir;
    QString sMainMDB;
    JOVDirInfo goTemplateDir;
    std::vector<JOVDirInfo> gcoImplementationDirs;
    QString sFailReason;

private:
    bool ReadTemplateDir();
    void ReadProjectDirs();
    bool UpdateAllDatabases(short span);
    // Updates every database of the project, or none: each is made ready beside itself, and
    // only once all of them are do they take their places.
    void UpdateProject(JOVDirInfo &project, double step);
    // Who holds a project that the run leaves alone, or that its lock could not be taken.
    enum class Holder { kMainProgram, kPrintManager, kAnotherUpdate, kLockUnavailable };
    // Marks a project that another program holds, or whose lock could not be taken, as left as
    // it was, with the reason; the cause is the lock's, for kLockUnavailable.
    static void LeaveHeldProject(JOVDirInfo &project, Holder holder, const QString &lockCause = {});
    void SetTotal(double value);

    CUpdateDisplay &m_display;
    CDBCode m_db;
    double m_total = 0;
    // Why the run left every project as it was (its own lock could not be taken), said once in
    // the summary; empty when it worked on them.
    QString m_strLeftAllBecause;
};
