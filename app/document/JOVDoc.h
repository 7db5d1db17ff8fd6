#pragma once

#include "app/database/DBDesc.h"
#include "app/database/DictionaryOwner.h"
#include "app/database/JoinImage.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/RecTeachers.h"
#include "app/document/Preferences.h"
#include "app/document/ProjectArchivePart.h"
#include "app/document/QueryAggregate.h"
#include "app/document/SchoolProfile.h"
#include "app/groups/FilterList.h"
#include "app/groups/Goal.h"
#include "platform/base/Types.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CArchive;
class CCommandPrompts;
class CDaoDatabase;
class CDocumentReports;
class CDaoRecordset;
class CProjectLock;
class CProjectPrompts;
class CRowFilter;

// The document of the open project: it owns everything of the project (databases,
// dictionary, school profile, preferences, goals, groups, reports) and runs the project's
// life: opening with its checks and the password, creating from the "Bin" templates, saving
// its four archives, Save As, closing. It opens the databases with the installation's
// database password, gives a database without a password that password, copies missing
// databases from the "Bin" templates, and runs the student-data queries that reports
// compute with.
//
// The project's name and folder are the settings of the application object (CJOVApp).
// The user's answers come through the prompts the user interface lends (SetPrompts).
//
// Database errors are caught where they happen and written to the error log (source
// "JOVDoc"); the caller gets FALSE, null or 0 and goes on.
class CJOVDoc : public CDictionaryOwner
{
public:
    CJOVDoc();
    ~CJOVDoc() override;
    CJOVDoc(const CJOVDoc &) = delete;
    CJOVDoc &operator=(const CJOVDoc &) = delete;

    // ---- Project databases

    // Lent, never given away; null while no project is open.
    CDaoDatabase *GetDatabase() const override { return m_pDatabase.get(); }
    CDaoDatabase *GetConfigDatabase() const { return m_pConfigDatabase.get(); }
    CDaoDatabase *GetReportsDatabase() const { return m_pReportsDatabase.get(); }

    // [_DB_VERSION] of the database; 0 for none, for an empty _VERSION or on failure.
    int GetDatabaseVersion(CDaoDatabase *pDatabase);

    // Opens the student database shared and writable (read-only when the project's folder
    // cannot be written) and makes it the database of the join and teachers recordsets
    // (which stay closed).
    BOOL OpenProjectDatabase(const QString &path);
    // The oldest versions of the project's databases this build opens.
    static constexpr int kMinimumMainVersion = 6;
    static constexpr int kMinimumConfigVersion = 8;
    static constexpr int kMinimumReportsVersion = 6;

    // "Reports.MDB" and "Config.MDB" of the project folder, each copied from the "Bin" folder
    // when missing. Both are tried; TRUE only when both opened. A database without a password
    // gets the installation's only once both opened at versions this build opens: an open
    // that fails, or that the version check refuses, changes neither file. In a folder that
    // cannot be written both open read-only, and nothing is copied or changed.
    BOOL OpenSupplementaryDatabases();
    // Opens the database at path into member, first copying it from templatePath when no file
    // is there (an empty templatePath copies nothing, nor does a read-only open). The member
    // keeps the database object even when the open fails. The file is opened as it is: nothing
    // is written to it.
    BOOL OpenOrCopyDatabase(const QString &path, std::unique_ptr<CDaoDatabase> &member, const QString &templatePath,
                            BOOL exclusive, BOOL readOnly);
    // Copies source to folder/target, never over an existing file; the folder is made when
    // missing. A failure is shown to the user and logged.
    BOOL CopyDatabaseTemplate(const QString &source, const QString &folder, const QString &target);
    // Gives a database that has no password the installation's password; a database that has
    // one, or cannot be opened, is left alone. FALSE when another program holds the file
    // past the wait for it, so that the caller need not wait a second time.
    BOOL SecureDatabase(const QString &path);
    BOOL ChangeDatabasePassword(const QString &path, const QString &oldPassword, const QString &newPassword);
    // As SecureDatabase, over the database's open connection; failures are logged.
    void SecureOpenDatabase(CDaoDatabase &database);
    // Closes and frees the three databases; the recordsets no longer refer to them.
    void CloseDatabases();

    // ---- Student-data queries
    // A null database means the student database. WHERE texts carry no word WHERE; empty
    // means every row. Failures are logged and give 0 (or null); where a caller must tell
    // them from an empty result, pFailed (when given) is set to whether the statement failed.

    // The named field of the first row as an integer (floating values cut toward zero, null
    // gives 0); with an empty field name the number of rows. 0 for an empty result or a
    // failure; -1 when no database is open.
    int ExecuteScalar(const QString &sql, const QString &field, CDaoDatabase *pDatabase = nullptr,
                      bool *pFailed = nullptr);
    // A read-only snapshot on its first row with every row counted; null when the result is
    // empty, on failure or without a database.
    std::unique_ptr<CDaoRecordset> OpenSQLRecordset(const QString &sql, CDaoDatabase *pDatabase = nullptr,
                                                    bool *pFailed = nullptr);

    // The group's condition (null: every student), the year's (-1: every year) and, with
    // validOnly, the column's valid-value condition, joined with " AND ".
    QString BuildWhereClause(int column, const CRowFilter *pGroup, int year, BOOL validOnly);

    int GetCount(CDaoDatabase *pDatabase, int column, const QString &where);
    // Several aggregates in one pass over the rows that meet where (empty: every row), through
    // the statistics planner; each aggregate's own condition picks its rows within the pass.
    // Empty on failure (logged).
    CAggregateValues GetAggregates(const std::vector<CQueryAggregate> &aggregates, const QString &where,
                                   CDaoDatabase *pDatabase = nullptr);
    int GetCountForFilter(CDaoDatabase *pDatabase, int column, const CRowFilter *pGroup, int year, BOOL validOnly);
    double GetAverage(CDaoDatabase *pDatabase, int column, const QString &where, bool *pFailed = nullptr);
    double GetAverageForFilter(CDaoDatabase *pDatabase, int column, const CRowFilter *pGroup, int year, BOOL validOnly);
    // The average cut toward zero.
    int GetAverageValue(CDaoDatabase *pDatabase, int column, const QString &where);
    int GetAverageValueForFilter(CDaoDatabase *pDatabase, int column, const CRowFilter *pGroup, int year,
                                 BOOL validOnly);
    // The middle value, or the mean of the two middle values; rows without a value (null)
    // do not count.
    double GetMedian(CDaoDatabase *pDatabase, int column, const QString &where, bool *pFailed = nullptr);
    double GetMedianForFilter(CDaoDatabase *pDatabase, int column, const CRowFilter *pGroup, int year, BOOL validOnly);

    // Largest stored value below the missing code / smallest above the no-value code, from
    // the column's own table of the student database. A Text column gives 2000000000 /
    // -2000000000 without a query. A failed query gives 0 (-1 without a database).
    int GetColumnMax(int column, bool *pFailed = nullptr);
    int GetColumnMin(int column, bool *pFailed = nullptr);

    // The latest year with annual data.
    int GetMaxYear();

    // ---- Project lifecycle

    // Not owned; without prompts every question is answered with Cancel.
    void SetPrompts(CProjectPrompts *pPrompts) { m_pPrompts = pPrompts; }
    CProjectPrompts *GetPrompts() const { return m_pPrompts; }

    // Whether a project is open: set by a successful open or creation, cleared by closing.
    // Nothing is saved while no project is open, so a half-opened document never overwrites
    // the files of the project that the settings name.
    BOOL IsProjectOpen() const { return m_bProjectOpen; }

    // Opens the project of that name; the caller has closed the previous project and set
    // the three project settings to it. FALSE on any failure, and after the user chose to
    // end the program (then the prompts have been told to quit).
    BOOL OpenProject(const QString &name);
    // Closes the open project and opens the named one: the three settings are set for it,
    // written to the settings after a success and put back after a failure.
    BOOL OpenNamedProject(const QString &name);
    // Empties the document and closes the databases.
    void CloseProject();
    // Whether the last open stopped at the project's lock (another copy holds the project, or
    // no lock could be taken): the user has been told, and may choose another project.
    BOOL WasLockRefused() const { return m_bLockRefused; }

    // Writes the four archives of the open project with the dictionary, the school profile
    // and the passwords in one step (CProjectFileCommit): a failed or interrupted save leaves
    // the previous state, or the next open completes it. FALSE (logged) on any failure.
    // changes, when given, runs first inside the save's transaction: what it writes into the
    // databases commits with the files or not at all (FALSE from it ends the save unsaved).
    BOOL SaveProjectFiles(const std::function<bool()> &changes = {});
    // Told each step of a save; tests cut a save short there.
    void SetSaveStepHook(std::function<void(const QString &)> hook) { m_saveStepHook = std::move(hook); }
    // The Save command: clears the modified flags only when the files were written; a failed
    // save is reported to the user. The result says whether the project was saved.
    BOOL OnFileSave();
    BOOL OnSaveDocument() { return SaveProjectFiles(); }
    // Asks whether to save a modified project. FALSE when the user cancelled or the save
    // failed; TRUE to go on.
    BOOL SaveModified();

    // Asks for the user information, a name and a password and creates the project from the
    // "Bin" templates; it stays open. FALSE when cancelled or failed (the previous project may
    // have been closed by then).
    BOOL CreateNewProject(BOOL showUserInfo);
    // Copies the open project as newName under the base directory and opens the copy, which
    // receives the unsaved state; the open project's folder keeps what it held on disk.
    BOOL SaveProjectAs(const QString &newName);

    // The ".ddf" body: dictionary, school profile, preferences.
    void Serialize(CArchive &ar);

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE) override { m_bModified = modified; }
    const QString &GetTitle() const { return m_strTitle; }
    const QString &GetPathName() const { return m_strPathName; }

    // A category value changed: with updateDatabase the stored values are rewritten in one
    // transaction; the groups and reports follow once that has succeeded.
    BOOL RecodeCategoryValue(int column, int oldValue, int newValue, BOOL updateDatabase, BOOL withLabel) override;

    // The report collection, which lives in the reports library: the document owns it and
    // reads and writes its ".rpt" file through it. Without one the ".rpt" file is left as it is.
    void SetReportCollection(std::unique_ptr<CProjectArchivePart> pReports) { m_reports = std::move(pReports); }
    template <class T> T *GetReportCollection() const { return dynamic_cast<T *>(m_reports.get()); }

    // ---- Student record, variable, goal and chart commands (JOVDocCommands.cpp)

    // Not owned; without them every question is answered with Cancel (or No).
    void SetCommandPrompts(CCommandPrompts *pPrompts) { m_pCommandPrompts = pPrompts; }
    CCommandPrompts *GetCommandPrompts() const { return m_pCommandPrompts; }

    void OnAddStudent();
    void OnDeleteStudent();
    void OnDeleteAllStudents();
    void OnSortRecords();
    // The order Sort Records last chose for this project, from its settings file.
    void ApplySavedSortOrder();
    // The record sheet; FALSE without a sheet for an ID whose leading number is negative
    // (the "-1" no-selection marker). The archive files are written afterwards.
    BOOL EditStudentRecords(const QStringList &ids, const std::vector<int> &years, int index);
    // Adds the rows of a new student-year in one transaction: the background row (withBackground)
    // and the rows of the three annual tables, each emptied to missing values.
    BOOL AddStudentRecords(const QString &studentID, int year, BOOL withBackground);
    // Confirms, then deletes every row of that student in the four student tables, in one
    // transaction; the teacher table stays. The ID is compared as a value, never as SQL.
    BOOL DeleteStudentRecords(const QString &studentID);
    // Confirms twice, then empties the four student tables in one transaction and reports
    // the number of deleted AnnualOutcome rows.
    BOOL DeleteAllStudents();
    CRecTeachers *GetTeachersRecordset() { return &m_rsTeachers; }

    // Recodes stored values of a category column: each pair (old, new) at once, so that
    // merges and swaps are safe, in one transaction; then the groups and the reports. With
    // updateDatabase off only the groups and the reports are told. FALSE (logged, nothing
    // changed, nobody told) when the database update failed.
    BOOL RecodeCategoryValues(int column, const std::vector<std::pair<int, int>> &pairs, BOOL updateDatabase,
                              BOOL withLabel);
    BOOL RecodeCategory(int column, int oldValue, int newValue, BOOL updateDatabase, BOOL withLabel)
    {
        return RecodeCategoryValues(column, {{oldValue, newValue}}, updateDatabase, withLabel);
    }
    // Tells the groups and the reports of one recode.
    void TellCategoryRecoded(int column, int oldValue, int newValue, const QString &label);
    // Category changes the project files do not hold yet (the values were rewritten, no save
    // followed): the lists, groups and reports take them again. Called while opening.
    void ApplyKeptCategoryChanges();

    // Adds a copy of the goal with its goal-target groups and its goal group, marks the
    // document modified and, with save, saves the project at once. The index, -1 on failure.
    int AddGoalWithGroups(const CGoal &goal, BOOL save = TRUE);
    // The goal wizard, then the new goal with its groups; the project is saved at once.
    void OnAddGoal();
    void OnDeleteGoal();
    // Deletes the goal's goal groups and its targets' goal-target groups (with what depends
    // on them), then the goal. A group
    // deletion the user cancels ends the command with the goal kept: FALSE.
    BOOL DeleteGoal(int index);
    void OnDeleteChart();

    // ---- Variables (JOVDocVariables.cpp)

    // The variable picker in its editing form; the views are updated once it closes when an
    // edit asked for it.
    void OnEditVariable();
    // The properties dialog on a copy of a perennial or annual column's description, then
    // the result into the dictionary, the reports, the groups and the project files. FALSE
    // only for a column outside 0-143, for which nothing is shown.
    BOOL EditVariable(int column);
    // The project's settings file: the project's name with ".ini", in the project folder.
    // Empty while no project folder is set.
    static QString GetProjectSettingsPath();

    // Which print batches of "Reports.MDB" a clearing removes. Closing the project leaves
    // every batch that is not finished to the print manager, and a batch in error that has
    // sheets to reprint; the user's clearing also takes the batches that have not begun and
    // every one in error. Batches being printed or paused, and those with a sheet at the
    // printer, always stay.
    enum class ClearedBatches { Finished, NotInProgress };
    // Removes those batches with their jobs and the jobs' instance rows, and the jobs of no
    // batch, in one transaction: FALSE when that database is not open or the delete failed
    // (logged, nothing removed). The freed pages go back to the disk; closing the project
    // sets up a file of an older template for that first, when no print manager has it.
    BOOL ClearBatchJobs(ClearedBatches which = ClearedBatches::Finished);
    // The batches that a clearing leaves to the print manager: printing, paused or with a
    // sheet at the printer; 0 while "Reports.MDB" is closed.
    int CountBatchesInProgress();
    // Destroys every open report window. The report view, which lives above this library,
    // lends the closer while it exists.
    void CloseReportWindows();
    void SetReportWindowCloser(std::function<void()> closer) { m_closeReportWindows = std::move(closer); }

    // The summary extract of the chosen variables, group and years (SummaryExtract.cpp).
    void OnSummaryExtract();

    // The report collection's commands side; null without a collection.
    CDocumentReports *GetDocumentReports() const;

    // ---- Members other parts of the program use by name

    std::unique_ptr<CProjectArchivePart> m_reports;
    std::function<void()> m_closeReportWindows;
    std::function<void(const QString &)> m_saveStepHook;
    CGoalList m_goals;
    CFilterList m_filters;
    CDatabaseDesc m_dictionary;
    CSchoolProfile m_schoolProfile;
    CPreferences m_preferences;
    CJoinImage m_joinImage;
    QString m_strCurrentStudentID = QStringLiteral("-1");
    BOOL m_bRefreshList = TRUE;
    BOOL m_bLongitudinal = FALSE;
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
    static double ReadFloat(CDaoRecordset &rs, const QString &field);
    int ColumnExtreme(int column, bool maximum, bool *pFailed);

    // kQuit: "Quitting JOV..." follows; kEnded: the program has already been told to end.
    enum class CheckResult { kSuccess, kQuit, kEnded };
    CheckResult CheckProjectPassword();
    // Asks for a new password until one is acceptable; FALSE when the user cancelled.
    BOOL AskNewPassword(QString &password);
    // Shows "Quitting JOV..." and tells the prompts to end the program.
    void QuitProgram();
    // Reading of the archives while opening; FALSE when the open must fail.
    BOOL ReadProjectFiles(const QString &name);
    void SetProjectOpened();
    // Writes the password records into the student database now.
    BOOL StorePasswords();
    // Takes the lock of the project folder, which the document holds until CloseProject.
    // FALSE, with the message to the user, when another copy of the program (or the database
    // updater) holds it, or when no lock can be taken there (the message names the cause).
    // With readable, a folder this user cannot write is held for reading: the project opens
    // read-only.
    BOOL LockProject(const QString &folder, const QString &name, BOOL readable = FALSE);
    // Sets "Reports.MDB" up to give its free pages back to the disk, once, while no print
    // manager has it open; a failure is logged and leaves the file as it was.
    void KeepReportsFreePagesApart();
    static QString LockUnavailableMessage(const QString &name, const QString &cause);
    // The notice of a project opened read-only, with why its folder cannot be written.
    static QString ReadOnlyMessage(const QString &name, const QString &cause);

    CProjectPrompts *m_pPrompts = nullptr;
    CCommandPrompts *m_pCommandPrompts = nullptr;
    std::unique_ptr<CProjectLock> m_pProjectLock;
    BOOL m_bProjectOpen = FALSE;
    BOOL m_bEnding = FALSE; // the prompts were told to end the program
    BOOL m_bLockRefused = FALSE; // the last open stopped at the project's lock
    BOOL m_bReadOnlyProject = FALSE; // the open project's folder cannot be written
    BOOL m_bModified = FALSE;
    QString m_strTitle;
    QString m_strPathName;
};
