#pragma once

#include "app/database/DBDesc.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/RecTeachers.h"
#include "platform/base/Types.h"

#include <QString>

#include <memory>

class CDaoDatabase;
class CDaoRecordset;
class CRowFilter;

// The document of the open project. This part of it owns the project's three databases (the
// student database, "Config.MDB" and "Reports.MDB"), opens them with the installation's
// database password, gives a database without a password that password, copies missing
// databases from the "Bin" templates, and runs the student-data queries that reports
// compute with.
//
// Database errors are caught where they happen and written to the error log (source
// "JOVDoc"); the caller gets FALSE, null or 0 and goes on.
class CJOVDoc
{
public:
    CJOVDoc();
    virtual ~CJOVDoc();
    CJOVDoc(const CJOVDoc &) = delete;
    CJOVDoc &operator=(const CJOVDoc &) = delete;

    // ---- Project databases

    // Lent, never given away; null while no project is open.
    CDaoDatabase *GetDatabase() const { return m_pDatabase.get(); }
    CDaoDatabase *GetConfigDatabase() const { return m_pConfigDatabase.get(); }
    CDaoDatabase *GetReportsDatabase() const { return m_pReportsDatabase.get(); }

    // [_DB_VERSION] of the database; 0 for none, for an empty _VERSION or on failure.
    int GetDatabaseVersion(CDaoDatabase *pDatabase);

    // Opens the student database shared and writable and makes it the database of the join
    // and teachers recordsets (which stay closed).
    BOOL OpenProjectDatabase(const QString &path);
    // "Reports.MDB" and "Config.MDB" of the project folder, each copied from the "Bin" folder
    // when missing. Both are tried; TRUE only when both opened.
    BOOL OpenSupplementaryDatabases();
    // Opens the database at path into member, first copying it from templatePath when no file
    // is there (an empty templatePath copies nothing). The member keeps the database object
    // even when the open fails.
    BOOL OpenOrCopyDatabase(const QString &path, std::unique_ptr<CDaoDatabase> &member,
                            const QString &templatePath, BOOL exclusive, BOOL readOnly);
    // Copies source to folder/target, never over an existing file; the folder is made when
    // missing. A failure is shown to the user and logged.
    BOOL CopyDatabaseTemplate(const QString &source, const QString &folder, const QString &target);
    // Gives a database that has no password the installation's password; a database that has
    // one, or cannot be opened, is left alone.
    void SecureDatabase(const QString &path);
    BOOL ChangeDatabasePassword(const QString &path, const QString &oldPassword, const QString &newPassword);
    // Closes and frees the three databases; the recordsets no longer refer to them.
    void CloseDatabases();

    // ---- Student-data queries
    // A null database means the student database. WHERE texts carry no word WHERE; empty
    // means every row. Failures are logged and give 0 (or null); callers cannot tell them
    // from an empty result.

    // The named field of the first row as an integer (floating values cut toward zero, null
    // gives 0); with an empty field name the number of rows. 0 for an empty result or a
    // failure; -1 when no database is open.
    int ExecuteScalar(const QString &sql, const QString &field, CDaoDatabase *pDatabase = nullptr);
    // A read-only snapshot on its first row with every row counted; null when the result is
    // empty, on failure or without a database.
    std::unique_ptr<CDaoRecordset> OpenSQLRecordset(const QString &sql, CDaoDatabase *pDatabase = nullptr);

    // The group's condition (null: every student), the year's (-1: every year) and, with
    // validOnly, the column's valid-value condition, joined with " AND ".
    QString BuildWhereClause(int column, const CRowFilter *pGroup, int year, BOOL validOnly);

    int GetCount(CDaoDatabase *pDatabase, int column, const QString &where);
    int GetCountForFilter(CDaoDatabase *pDatabase, int column, const CRowFilter *pGroup, int year, BOOL validOnly);
    float GetAverage(CDaoDatabase *pDatabase, int column, const QString &where);
    float GetAverageForFilter(CDaoDatabase *pDatabase, int column, const CRowFilter *pGroup, int year,
                              BOOL validOnly);
    // The average cut toward zero.
    int GetAverageValue(CDaoDatabase *pDatabase, int column, const QString &where);
    int GetAverageValueForFilter(CDaoDatabase *pDatabase, int column, const CRowFilter *pGroup, int year,
                                 BOOL validOnly);
    // The middle value, or the mean of the two middle values; rows without a value (null)
    // do not count.
    float GetMedian(CDaoDatabase *pDatabase, int column, const QString &where);
    float GetMedianForFilter(CDaoDatabase *pDatabase, int column, const CRowFilter *pGroup, int year,
                             BOOL validOnly);

    // Largest stored value below the missing code / smallest above the no-value code, from
    // the column's own table of the student database. A Text column gives 2000000000 /
    // -2000000000 without a query.
    int GetColumnMax(int column);
    int GetColumnMin(int column);

    // The latest year with annual data.
    int GetMaxYear();

    // ---- Members other parts of the program use by name

    CDatabaseDesc m_dictionary;
    std::unique_ptr<CDaoDatabase> m_pDatabase;
    std::unique_ptr<CDaoDatabase> m_pConfigDatabase;
    std::unique_ptr<CDaoDatabase> m_pReportsDatabase;
    CRecJoinStudent m_rsJoin;
    CRecTeachers m_rsTeachers;

private:
    // The database to query: the given one, else the student database; null (with the log
    // entry and the message) when there is none.
    CDaoDatabase *QueryDatabase(CDaoDatabase *pDatabase, int line);
    // A value of a result row as the aggregates read it.
    static float ReadFloat(CDaoRecordset &rs, const QString &field);
    int ColumnExtreme(int column, bool maximum);
};
