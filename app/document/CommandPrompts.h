#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class CColumnDesc;
class CFilterList;
class CGoal;
class CGoalList;
class CReport;

// What the user chose in the Summary Extract dialog. The main group is the current group of
// the group list that the command hands to the dialog.
struct CSummaryExtractChoice
{
    std::vector<int> columns;
    bool multipleYears = false;
    int firstYear = 0;
    int lastYear = 0;
    int year = 0; // the single year, when multipleYears is off
    bool average = true; // numeric variables: "Average", else "Middle Score"
    QString path;
};

// Three sort keys of the Sort Records dialog: a column number or -1 each.
struct CSortKeys
{
    int columns[3] = {-1, -1, -1};
    bool descending[3] = {false, false, false};
};

// What the variable properties dialog hands back after OK; the column description's
// type, categories and anything the dialog rewrote at once are in the description itself.
struct CVariableProperties
{
    QString name;
    int min = 0;
    int max = 0;
    int decimalPlaces = 2;
    int subtypeID = 0;
    bool modified = false; // stored values changed: the cursor must be reopened
};

// The user's side of the document's record, variable, goal and chart commands: each
// question and dialog they show, and the views they tell. The user interface implements it
// with its dialogs; tests with scripted answers. Plain messages go through ShowUserMessage.
class CCommandPrompts
{
public:
    virtual ~CCommandPrompts() = default;

    // ---- Student records

    // The Add Student dialog, left with the entries; FALSE when cancelled. A locked year
    // cannot be changed.
    virtual bool AskNewStudent(QString &studentID, int &year, bool yearLocked) = 0;
    // id + " conflicts with a student already in the database." (OK, Cancel); TRUE for OK.
    virtual bool ConfirmExistingStudent(const QString &question) = 0;
    enum EditChoice { kEditYes, kEditNo, kEditCancel };
    // "Annual data for this student already exists for year %d\nDo you want to edit this data?"
    virtual EditChoice AskEditExistingYear(const QString &question) = 0;
    // The record sheet on the records (ids[i], years[i]) from index on; TRUE when a page
    // saved a change.
    virtual bool EditStudentRecords(const QStringList &ids, const std::vector<int> &years, int index) = 0;
    // The IDs of the students whose records the last record sheet changed.
    virtual QStringList LastEditedStudents() const { return {}; }
    // The Delete Student confirmation with its question; TRUE for OK.
    virtual bool ConfirmDeleteStudent(const QString &question) = 0;
    // A Yes/No question with No as the default (Delete All Students asks two); TRUE for Yes.
    virtual bool AskYesNo(const QString &question) = 0;
    // The Sort Records dialog; FALSE when cancelled.
    virtual bool AskSortKeys(CSortKeys &keys) = 0;

    // ---- Summary extract

    // The Summary Extract dialog; groups is the list whose current group is the main group.
    virtual bool AskSummaryExtract(CFilterList &groups, CSummaryExtractChoice &choice) = 0;
    // The progress window of the extract: its bar (0 to 100) set, the window shown first when
    // it is not on show; EndProgress closes it.
    virtual void SetProgress(int percent) { (void)percent; }
    virtual void EndProgress() {}

    // ---- Goals and charts

    // The goal wizard: fills the scratch goal (texts, years, codes, group list and its
    // numbered targets) and answers TRUE on Finish; FALSE, with the goal untouched, otherwise.
    virtual bool AskNewGoal(CGoal &goal)
    {
        (void)goal;
        return false;
    }
    // The goal chooser on the list: the chosen index, -1 for none or Cancel.
    virtual int ChooseGoal(CGoalList &goals) = 0;
    // "Are you sure you want to delete the goal '%s'?"; TRUE for OK.
    virtual bool ConfirmDeleteGoal(const CGoal &goal) = 0;
    // The report selected in the report view; null when none is, or when the report view is
    // not on show.
    virtual CReport *GetSelectedReport() = 0;
    virtual bool IsReportViewShown() = 0;
    // "Are you sure you want to delete the report '%s'?"; TRUE for OK.
    virtual bool ConfirmDeleteReport(const CReport &report) = 0;
    // Closes the report's window and takes it off the report view, which drops its selection.
    virtual void DetachReport(const CReport &report) = 0;

    // ---- Variables

    // The variable picker in its editing form: Edit opens the variable's properties
    // through CJOVDoc::EditVariable; the picker only closes.
    virtual void PickVariableToEdit() {}
    // The variable properties dialog on the working copy of the column's description;
    // TRUE for OK, with props filled in.
    virtual bool AskVariableProperties(int column, CColumnDesc &desc, CVariableProperties &props)
    {
        (void)column;
        (void)desc;
        (void)props;
        return false;
    }

    // ---- Views

    virtual void UpdateAllViews() {}
    virtual void UpdateYearPane() {}
    virtual void UpdateGroupPane() {}
};
