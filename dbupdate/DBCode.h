#pragma once

#include "dbupdate/DBInfo.h"

#include <QString>

#include <memory>

class CDaoDatabase;
class CUpdateDisplay;

// Brings one database at a time to the schema of its template. A rebuild fills a copy of the
// template beside the database and puts it in the database's place with one rename, only
// once the copy is complete and checked: a failure or an ended program leaves the database
// as it was.
class CDBCode
{
public:
    // password: the installation's database password, tried when a database will not open
    // without it.
    CDBCode(CUpdateDisplay &display, QString password);

    bool UpdateDatabase(JOVDBInfo &target, const JOVDBInfo &templ);
    void UpdateDateArrayInfo(const JOVDirInfo &project);

    // The database, or none when it opens neither without nor with the password.
    std::unique_ptr<CDaoDatabase> OpenDB(const QString &path, bool exclusive, bool readOnly) const;
    static short ReadVersion(const CDaoDatabase *db);
    // Reads the version of the file; 0 when it cannot be opened.
    short ReadFileVersion(const QString &path) const;
    // Stamps [_VERSION] of the database: one row, the one saved last, with the version.
    static void WriteVersion(CDaoDatabase &db, short version);
    static bool ClearReadOnly(const QString &path);
    // Removes what a run that was ended midway left beside the database: its copies on their
    // way (".part", ".bak.part") and its filled copy (".new"), with their journals.
    static void RemoveLeftovers(const JOVDBInfo &db);

private:
    bool CopyIn(JOVDBInfo &target, const JOVDBInfo &templ);
    bool Rebuild(JOVDBInfo &target, const JOVDBInfo &templ);
    void Fail(JOVDBInfo &target, const QString &why);
    void Advance(int &progress);

    CUpdateDisplay &m_display;
    QString m_password;
};
