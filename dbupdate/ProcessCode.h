#pragma once

#include "dbupdate/DBCode.h"
#include "dbupdate/DBInfo.h"

#include <QString>

#include <vector>

class CUpdateDisplay;

// One run of the updater over an installation: its main folder holds a "bin" folder with the
// templates (the master "jov.mdb" and the companions) and one folder per project.
class CProcessCode
{
public:
    // mainDir: the updater's own folder; password: the installation's database password.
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

    QString sMainDir;
    QString sBinDir;
    QString sMainMDB;
    JOVDirInfo goTemplateDir;
    std::vector<JOVDirInfo> gcoImplementationDirs;
    QString sFailReason;

private:
    bool ReadTemplateDir();
    void ReadProjectDirs();
    bool UpdateAllDatabases(short span);
    void SetTotal(double value);

    CUpdateDisplay &m_display;
    CDBCode m_db;
    double m_total = 0;
};
