#pragma once

#include "dbupdate/DBInfo.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>
#include <vector>

class CDaoDatabase;
class CUpdateDisplay;

// One database's update made ready beside it: the template's copy for a missing companion, or
// the backup and the filled copy of a rebuild, with the old file held against writers. Put in
// place by CDBCode::PutInPlace; dropped before, it removes its files and the database and its
// folder stay as they were.
class CStagedUpdate
{
public:
    explicit CStagedUpdate(JOVDBInfo &target);
    ~CStagedUpdate();
    CStagedUpdate(const CStagedUpdate &) = delete;
    CStagedUpdate &operator=(const CStagedUpdate &) = delete;

    // Whether its new file is in the database's place: once placed, until put back.
    bool IsPlaced() const { return m_freshPlaced; }

private:
    friend class CDBCode;

    JOVDBInfo &m_target;
    std::unique_ptr<CDaoDatabase> m_old; // none for a copied-in companion
    std::filesystem::path m_backup; // the backup on its way; empty when none is made
    std::filesystem::path m_fresh; // what takes the database's place
    bool m_freshPlaced = false;
};

// Brings databases to the schema of their templates. A rebuild fills a copy of the template
// beside the database, and once the copy is complete and checked it can be put in the
// database's place with one rename: a failure or an ended program leaves the database as it
// was.
class CDBCode
{
public:
    // Renames from over to as std::filesystem::rename does, setting error when it cannot.
    using RenameFile =
        std::function<void(const std::filesystem::path &from, const std::filesystem::path &to, std::error_code &error)>;

    // password: the installation's database password, tried when a database will not open
    // without it.
    CDBCode(CUpdateDisplay &display, QString password);

    // The rename that puts the files of an update in place (the file system's by default).
    void SetRenameFile(RenameFile rename) { m_rename = std::move(rename); }

    // Readies and puts in place the update of one database.
    bool UpdateDatabase(JOVDBInfo &target, const JOVDBInfo &templ);
    // Readies the update of the target beside it and changes nothing of it: true when it can be
    // put in place, with staged set when there is anything to put (none for a database already
    // up to date); false with the target's reason.
    bool PrepareDatabase(JOVDBInfo &target, const JOVDBInfo &templ, std::unique_ptr<CStagedUpdate> &staged);
    // Puts every readied update in place: the backups first, then the new files. False with the
    // target's reason for a file that could not be put in place; the new files placed before it
    // are then put back, and one that cannot be is left placed (IsPlaced).
    bool PutInPlace(std::vector<std::unique_ptr<CStagedUpdate>> &staged) const;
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
    bool CopyIn(JOVDBInfo &target, const JOVDBInfo &templ, std::unique_ptr<CStagedUpdate> &staged);
    bool Rebuild(JOVDBInfo &target, const JOVDBInfo &templ, std::unique_ptr<CStagedUpdate> &staged);
    // Puts back the file a placed update replaced: a rebuilt database from its backup, and a
    // copied-in companion out again. One that cannot be put back stays placed.
    void TakeBack(CStagedUpdate &update) const;
    static void Fail(JOVDBInfo &target, const QString &why);
    void Advance(int &progress);

    CUpdateDisplay &m_display;
    QString m_password;
    RenameFile m_rename;
};
