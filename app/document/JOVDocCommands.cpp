/*
 * Carries out the document's student, sorting, recoding, goal and chart commands. The handlers
 * whose names start with "On" put their questions to m_pCommandPrompts and leave most of the
 * writing to methods such as AddStudentRecords or DeleteGoal, which report success or failure.
 * Writes to the student tables run inside a CWorkspaceTransaction, and an exception ends them
 * before Commit. After a successful change to student rows the handlers reopen m_joinImage, set
 * m_bRefreshList and only then update the views, so that these draw the new data. Recoding follows
 * a fixed order as well: the database first, then m_filters, then the report collection.
 */
#include "app/document/JOVDoc.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/RecAnnualBackground.h"
#include "app/database/RecAnnualOptionalBackground.h"
#include "app/database/RecAnnualOutcome.h"
#include "app/database/RecStudentBackground.h"
#include "app/database/WorkspaceTransaction.h"
#include "app/document/CommandPrompts.h"
#include "app/document/DocumentReports.h"
#include "app/document/GridSortOrder.h"
#include "platform/base/Exception.h"
#include "platform/base/Text.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <QDate>

#include <climits>

namespace {

const QString kSource = QStringLiteral("JOVDoc");

// The line number is a parameter because __LINE__ written inside the helper would name the same
// place for every entry.
void LogError(const QString &message, int line)
{
    CJOVApp::LogError(message, kSource, line);
}

void LogException(const CException &e, int line)
{
    CJOVApp::LogException(&e, kSource, line);
}

void Show(const QString &text, int line)
{
    ShowUserMessage(text, kSource, line);
}

// The four student tables, background first.
const QString kStudentTables[] = {QStringLiteral("[StudentBackground]"), QStringLiteral("[AnnualOutcome]"),
                                  QStringLiteral("[AnnualBackground]"), QStringLiteral("[AnnualOptionalBackground]")};

// The student's rows, with the ID as a quoted value: an ID holding quotes or SQL selects
// that one student and never widens the condition.
QString StudentCondition(const QString &studentID)
{
    return QStringLiteral("[Student ID] = ") + QuoteSqlText(studentID);
}

// A new row of the table emptied to missing values and keyed to the student (and year).
template <class Rec, class Clear>
void AddRow(CDaoDatabase *pDatabase, const QString &studentID, int year, bool annual, Clear clear)
{
    Rec rs(pDatabase);
    rs.Open();
    rs.AddNew();
    // The keys are set after clear has run, so whatever it does to the fields cannot overwrite
    // them.
    clear(&rs);
    rs.m_strStudentID = studentID;
    // The test is made at compile time, so the template also accepts a record type without a year
    // member. Whether the year is written is then decided by annual at run time.
    if constexpr (requires { rs.m_nYear; }) {
        if (annual)
            rs.m_nYear = static_cast<short>(year);
    }
    rs.Update();
    rs.Close();
}

} // namespace

// Null for a missing collection and also for one that does not implement CDocumentReports, so
// callers test the result before use.
CDocumentReports *CJOVDoc::GetDocumentReports() const
{
    return dynamic_cast<CDocumentReports *>(m_reports.get());
}

// ---- Student records

BOOL CJOVDoc::AddStudentRecords(const QString &studentID, int year, BOOL withBackground)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        return FALSE;
    CDaoDatabase *db = m_pDatabase.get();
    try {
        // An exception from any AddRow leaves this block before Commit, so a student-year never
        // ends up with rows in only some of its tables.
        CWorkspaceTransaction transaction(*db);
        if (withBackground)
            AddRow<CRecStudentBackground>(db, studentID, year, false,
                                          [this](CDaoRecordset *rs) { m_dictionary.ClearStudentBackgroundRecord(rs); });
        AddRow<CRecAnnualBackground>(db, studentID, year, true,
                                     [this](CDaoRecordset *rs) { m_dictionary.ClearAnnualBackgroundRecord(rs); });
        AddRow<CRecAnnualOptionalBackground>(db, studentID, year, true, [this](CDaoRecordset *rs) {
            m_dictionary.ClearAnnualOptionalBackgroundRecord(rs);
        });
        AddRow<CRecAnnualOutcome>(db, studentID, year, true,
                                  [this](CDaoRecordset *rs) { m_dictionary.ClearAnnualOutcomeRecord(rs); });
        transaction.Commit();
    } catch (const CException &e) {
        LogException(e, __LINE__);
        return FALSE;
    }
    return TRUE;
}

void CJOVDoc::OnAddStudent()
{
    if (!m_pCommandPrompts)
        return;
    // While a single year is chosen in the preferences, the dialog may not change it, and that
    // year is used as it stands.
    const bool yearLocked = !m_preferences.m_bAllYears;
    QString id;
    // The proposal is a year the dialog accepts.
    int year = m_preferences.m_nYear;
    // OnDeleteAllStudents leaves the year at 0 with all years on, for example; the dialog then
    // starts with the current year. 1970 and 2099 are kept, 2100 is replaced.
    if (!yearLocked && (year < 1970 || year >= 2100))
        year = QDate::currentDate().year();
    BOOL withBackground = TRUE;
    // Each round ends in one of three ways: return gives up or finishes with an edit, leaving the
    // loop goes on to add rows, and anything else asks again. id and year live outside the loop,
    // so the next round starts from the last entries.
    for (;;) {
        if (!m_pCommandPrompts->AskNewStudent(id, year, yearLocked))
            return;
        // Checked before the lookups, so an ID that cannot be stored is never searched for.
        if (const QString problem = CheckStorableText(id, QStringLiteral("Student ID")); !problem.isEmpty()) {
            Show(problem, __LINE__);
            continue;
        }
        if (!m_rsJoin.StudentExists(id))
            break;
        if (!m_pCommandPrompts->ConfirmExistingStudent(
                MessageExcerpt(id) +
                QStringLiteral(" conflicts with a student already in the database.\nDo you want to add data "
                               "for year %1 to this student?")
                    .arg(year)))
            continue;
        // A known student in a new year gets only the three annual rows. withBackground changes
        // just before the loop is left, so a later round with another ID can never inherit FALSE.
        if (!m_rsJoin.StudentYearExists(id, year)) {
            withBackground = FALSE;
            break;
        }
        const QString question =
            QStringLiteral("Annual data for this student already exists for year %1\nDo you want to edit this data?")
                .arg(year);
        switch (m_pCommandPrompts->AskEditExistingYear(question)) {
        case CCommandPrompts::kEditYes:
            // The join image is reopened only if the sheet reported a change; otherwise the views
            // already show the current data.
            if (EditStudentRecords({id}, {year}, 0)) {
                m_joinImage.Open(m_rsJoin.m_pDatabase);
                m_pCommandPrompts->UpdateAllViews();
            }
            return;
        case CCommandPrompts::kEditCancel: return;
        // This leaves only the switch; the loop then asks for a student again.
        case CCommandPrompts::kEditNo: break;
        }
    }
    if (!AddStudentRecords(id, year, withBackground)) {
        Show(QStringLiteral("Unable to add student %1: the database could not be written.").arg(MessageExcerpt(id)),
             __LINE__);
        return;
    }
    // The result is not needed: the rows are already committed, so the image and the views must be
    // refreshed even if nothing was changed in the sheet.
    EditStudentRecords({id}, {year}, 0);
    m_joinImage.Open(m_pDatabase.get());
    m_bRefreshList = TRUE;
    m_pCommandPrompts->UpdateAllViews();
}

BOOL CJOVDoc::EditStudentRecords(const QStringList &ids, const std::vector<int> &years, int index)
{
    // The index must fit both lists, because the two are read in parallel.
    if (index < 0 || index >= ids.size() || static_cast<size_t>(index) >= years.size())
        return FALSE;
    // Like the C library's text-to-integer reading: the leading number, 0 without one.
    const QString text = ids.at(index).trimmed();
    // "-12a" reads as -12 and is refused, while "12-3" reads as 12. "A7" and a lone "-" give no
    // number, which toLongLong turns into 0, so they pass; so does a number too long for 64 bits.
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    if (text.left(end).toLongLong() < 0)
        return FALSE;
    const bool changed = m_pCommandPrompts && m_pCommandPrompts->EditStudentRecords(ids, years, index);
    // The result tells only whether the sheet changed data, not whether this save worked;
    // SaveProjectFiles logs its own failure.
    SaveProjectFiles();
    return changed ? TRUE : FALSE;
}

void CJOVDoc::OnDeleteStudent()
{
    // "-1" is the initial value of the current ID and means that no student is selected.
    if (m_strCurrentStudentID == QStringLiteral("-1")) {
        Show(QStringLiteral("You should select a student!"), __LINE__);
        return;
    }
    // FALSE also covers a cancelled question. After a database error the called method has already
    // updated the views.
    if (!DeleteStudentRecords(m_strCurrentStudentID))
        return;
    m_bRefreshList = TRUE;
    m_joinImage.Open(m_rsJoin.m_pDatabase);
    if (m_pCommandPrompts)
        m_pCommandPrompts->UpdateAllViews();
}

BOOL CJOVDoc::DeleteStudentRecords(const QString &studentID)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        return FALSE;
    const QString condition = StudentCondition(studentID);
    QString question;
    try {
        // This read only supplies the name for the question. A student without a background row is
        // still offered for deletion, with the name left blank.
        CRecStudentBackground rs(m_pDatabase.get());
        rs.m_strFilter = condition;
        rs.Open();
        QString first, middle, last;
        if (!rs.IsEOF()) {
            first = rs.m_strFirstName;
            middle = rs.m_strMiddleName;
            last = rs.m_strLastName;
        }
        rs.Close();
        // All four texts go into one arg call, which fills the places in a single pass; with
        // chained calls a "%2" inside a name would be taken for a place to fill.
        question =
            QStringLiteral("Delete entire record for %1 %2 %3 (student ID #%4)?").arg(first, middle, last, studentID);
    } catch (const CException &e) {
        LogException(e, __LINE__);
        if (m_pCommandPrompts)
            m_pCommandPrompts->UpdateAllViews();
        return FALSE;
    }
    // Without prompts nobody can confirm, so nothing is deleted.
    if (!m_pCommandPrompts || !m_pCommandPrompts->ConfirmDeleteStudent(question))
        return FALSE;
    try {
        CWorkspaceTransaction transaction(*m_pDatabase);
        // dbFailOnError turns a row that cannot be deleted into an exception. Without it the
        // statement could skip such rows quietly and Commit would keep a half-deleted student.
        for (const QString &table : kStudentTables)
            m_pDatabase->Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, condition), dbFailOnError);
        transaction.Commit();
    } catch (const CException &e) {
        LogException(e, __LINE__);
        m_pCommandPrompts->UpdateAllViews();
        return FALSE;
    }
    return TRUE;
}

void CJOVDoc::OnDeleteAllStudents()
{
    if (!DeleteAllStudents())
        return;
    m_bRefreshList = TRUE;
    // The year choice is reset before the panes are updated, so that they show all years.
    m_preferences.m_bAllYears = TRUE;
    m_preferences.m_nYear = 0;
    m_joinImage.Open(m_rsJoin.m_pDatabase);
    if (m_pCommandPrompts) {
        m_pCommandPrompts->UpdateYearPane();
        m_pCommandPrompts->UpdateGroupPane();
        m_pCommandPrompts->UpdateAllViews();
    }
}

BOOL CJOVDoc::DeleteAllStudents()
{
    // Prompts are a precondition here, and the code below uses them without testing again.
    if (!m_pDatabase || !m_pDatabase->IsOpen() || !m_pCommandPrompts)
        return FALSE;
    if (!m_pCommandPrompts->AskYesNo(QStringLiteral("Are you sure you want to delete all students from all years?")))
        return FALSE;
    if (!m_pCommandPrompts->AskYesNo(
            QStringLiteral("This process is irreversible and cannot be undone, are you sure you wish to proceed?")))
        return FALSE;
    long outcomeRows = 0;
    try {
        CWorkspaceTransaction transaction(*m_pDatabase);
        for (const QString &table : kStudentTables) {
            m_pDatabase->Execute(QStringLiteral("DELETE FROM %1").arg(table), dbFailOnError);
            // GetRecordsAffected speaks of the latest Execute only, so it is read before the next
            // table is emptied. The count is of student-years: one student with outcome rows for
            // three years adds 3.
            if (table == QStringLiteral("[AnnualOutcome]"))
                outcomeRows = m_pDatabase->GetRecordsAffected();
        }
        transaction.Commit();
    } catch (const CException &e) {
        LogException(e, __LINE__);
        m_pCommandPrompts->UpdateAllViews();
        return FALSE;
    }
    Show(QStringLiteral("%1 student records were deleted.").arg(outcomeRows), __LINE__);
    return TRUE;
}

void CJOVDoc::OnSortRecords()
{
    CSortKeys keys;
    if (!m_pCommandPrompts || !m_pCommandPrompts->AskSortKeys(keys))
        return;
    CGridSortOrder order;
    for (int i = 0; i < 3; ++i) {
        // The first -1 ends the list of keys: with columns 5, -1, 7 only column 5 sorts.
        if (keys.columns[i] == -1)
            break;
        order.m_strFields[i] = m_dictionary.GetColumnDesc(keys.columns[i]).GetOriginalName();
        order.m_bDescending[i] = keys.descending[i] ? TRUE : FALSE;
    }
    // The order is applied before it is saved, so one that the join image refuses never reaches
    // the settings file.
    if (order.IsEmpty() || !order.Apply(m_joinImage))
        return;
    if (const CJOVApp *app = CJOVApp::Current())
        order.Save(CGridSortOrder::SettingsPath(app->m_strCurrentProject, app->m_strShortProject));
    SetModifiedFlag();
    m_bRefreshList = TRUE;
    m_pCommandPrompts->UpdateAllViews();
}

// ---- Category recoding

BOOL CJOVDoc::RecodeCategoryValues(int column, const std::vector<std::pair<int, int>> &requested, BOOL updateDatabase,
                                   BOOL withLabel)
{
    // Pairs that change nothing are dropped. If none is left the call succeeds without touching
    // the database or telling anyone.
    std::vector<std::pair<int, int>> pairs;
    for (const auto &pair : requested) {
        if (pair.first != pair.second)
            pairs.push_back(pair);
    }
    if (pairs.empty())
        return TRUE;
    const CColumnDesc desc = m_dictionary.GetColumnDesc(column);

    if (updateDatabase) {
        const QString table = CDatabaseDesc::GetTableName(CDatabaseDesc::GetTableMask(column), TRUE);
        const QString field = BracketName(desc.GetOriginalName());
        QString sql;
        if (pairs.size() == 1) {
            // The new value fills %3 and the old one %4: the pair (2, 5) sets the field to 5 where
            // it is 2.
            sql = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = %4")
                      .arg(table, field)
                      .arg(pairs.front().second)
                      .arg(pairs.front().first);
        } else {
            // One statement maps every old value at once: merged and swapped categories
            // cannot run into each other.
            QStringList cases;
            QStringList olds;
            for (const auto &[oldValue, newValue] : pairs) {
                cases << QStringLiteral("WHEN %1 THEN %2").arg(oldValue).arg(newValue);
                olds << QString::number(oldValue);
            }
            // Swapping 1 and 2 gives CASE field WHEN 1 THEN 2 WHEN 2 THEN 1 END with IN (1, 2).
            // The CASE has no ELSE and would yield null for other values, so the WHERE must list
            // every old value to keep the remaining rows untouched.
            sql = QStringLiteral("UPDATE %1 SET %2 = CASE %2 %3 END WHERE %2 IN (%4)")
                      .arg(table, field, cases.join(QLatin1Char(' ')), olds.join(QStringLiteral(", ")));
        }
        try {
            // Both missing preconditions are thrown as exceptions, so that they take the same path
            // as a failed statement: logged below, and returned as FALSE before groups or reports
            // are told. SQL built with an empty table or field name is therefore never executed.
            if (!m_pDatabase || !m_pDatabase->IsOpen())
                throw CDaoException(3420, QStringLiteral("No student database is open."));
            if (table.isEmpty() || desc.GetOriginalName().isEmpty())
                throw CDaoException(3078, QStringLiteral("Column %1 is in no student table.").arg(column));
            CWorkspaceTransaction transaction(*m_pDatabase);
            m_pDatabase->Execute(sql, dbFailOnError);
            transaction.Commit();
        } catch (const CException &e) {
            LogException(e, __LINE__);
            for (const auto &[oldValue, newValue] : pairs)
                LogError(QStringLiteral("ERROR FSDCVD1:  Couldn't update database changing column [%1]'s DB Value from "
                                        "'%2' to '%3'.\nPlease report to Ozmark.\n")
                             .arg(desc.GetColName())
                             .arg(oldValue)
                             .arg(newValue),
                         __LINE__);
            return FALSE;
        }
        m_bRefreshList = TRUE;
    }

    auto tell = [&](int oldValue, int newValue, const QString &label) {
        TellCategoryRecoded(column, oldValue, newValue, label);
    };
    // Without withLabel the listeners receive an empty label.
    auto labelOf = [&](int value) { return withLabel ? desc.GetCategoryName(value) : QString(); };
    if (pairs.size() == 1) {
        tell(pairs.front().first, pairs.front().second, labelOf(pairs.front().second));
        return TRUE;
    }
    // Groups and reports recode one pair at a time: through codes far below any category,
    // so that a pair never catches the result of an earlier one.
    for (size_t i = 0; i < pairs.size(); ++i)
        tell(pairs[i].first, INT_MIN + 1 + static_cast<int>(i), QString());
    // For the swap of 1 and 2, the first loop has moved 1 to INT_MIN + 1 and 2 to INT_MIN + 2;
    // this one turns those into 2 and 1. The label is passed only here, with the final value.
    for (size_t i = 0; i < pairs.size(); ++i)
        tell(INT_MIN + 1 + static_cast<int>(i), pairs[i].second, labelOf(pairs[i].second));
    return TRUE;
}

void CJOVDoc::TellCategoryRecoded(int column, int oldValue, int newValue, const QString &label)
{
    m_filters.OnCategoryRecoded(column, oldValue, newValue, label);
    if (CDocumentReports *reports = GetDocumentReports())
        reports->OnCategoryRecoded(column, oldValue, newValue, label);
}

// ---- Goals

int CJOVDoc::AddGoalWithGroups(const CGoal &goal, BOOL save)
{
    const int index = m_goals.AddGoal(goal);
    // The groups are built from the goal held in the list, not from the caller's object.
    CGoal *added = m_goals.GetGoal(index);
    if (!added)
        return -1;
    for (int i = 0; i < added->GetTargetCount(); ++i) {
        if (CGoalTargetFilter *group = m_filters.NewGoalTargetFilter())
            group->SetFromTarget(added->GetTarget(i));
    }
    if (CGoalFilter *group = m_filters.NewGoalFilter())
        group->SetFromGoal(*added, &m_dictionary);
    // Set before saving: with save off, or after a failed save, the project stays marked as
    // modified, since OnFileSave clears the flag only on success.
    SetModifiedFlag(TRUE);
    if (save)
        OnFileSave();
    if (m_pCommandPrompts)
        m_pCommandPrompts->UpdateAllViews();
    return index;
}

void CJOVDoc::OnAddGoal()
{
    CGoal goal;
    if (!m_pCommandPrompts || !m_pCommandPrompts->AskNewGoal(goal))
        return;
    AddGoalWithGroups(goal);
}

void CJOVDoc::OnDeleteGoal()
{
    if (!m_pCommandPrompts)
        return;
    const int index = m_pCommandPrompts->ChooseGoal(m_goals);
    // An index that names no goal gives null here and ends the command.
    const CGoal *goal = m_goals.GetGoal(index);
    if (!goal || !m_pCommandPrompts->ConfirmDeleteGoal(*goal))
        return;
    DeleteGoal(index);
}

BOOL CJOVDoc::DeleteGoal(int index)
{
    CGoal *goal = m_goals.GetGoal(index);
    if (!goal)
        return FALSE;
    // The goal's own groups: its goal groups and the goal-target groups of its targets.
    CFilterCriteria criteria;
    // A goal without targets names no target, which would let every goal-target group pass.
    criteria.SetTypeMask(goal->GetTargetCount() > 0 ? FT_GOAL | FT_GOALTARGET : FT_GOAL);
    criteria.AddGoal(goal);
    goal->AddTargetsTo(&criteria);
    std::vector<CFilter *> found;
    // The search is repeated after each deletion, and only its first hit is used, because deleting
    // a group can take dependent groups with it and leave the other pointers of an earlier result
    // dangling.
    while (m_filters.FindFiltersByName(found, criteria) > 0 && !found.empty()) {
        CFilter *group = found.front();
        found.clear();
        // A cancelled deletion keeps the group, and with it the goal: the command ends here
        // instead of finding the same group again and again.
        if (!group->Delete(TRUE, TRUE, TRUE) || m_filters.Contains(group))
            return FALSE;
    }
    // The goal goes last: criteria was filled from it and its targets, and the searches above
    // still need them.
    m_goals.RemoveGoal(index);
    SetModifiedFlag(TRUE);
    OnFileSave();
    if (m_pCommandPrompts)
        m_pCommandPrompts->UpdateAllViews();
    return TRUE;
}

// ---- Charts

void CJOVDoc::OnDeleteChart()
{
    if (!m_pCommandPrompts || !m_pCommandPrompts->IsReportViewShown())
        return;
    CReport *report = m_pCommandPrompts->GetSelectedReport();
    if (!report) {
        Show(QStringLiteral("No report has been selected. Please select a report first."), __LINE__);
        return;
    }
    if (!m_pCommandPrompts->ConfirmDeleteReport(*report))
        return;
    // The view lets go of the report before the collection deletes it, so that it does not keep
    // showing a deleted object.
    m_pCommandPrompts->DetachReport(*report);
    CDocumentReports *reports = GetDocumentReports();
    // The deletion is a change of the project: it is saved with the next Save.
    if (reports && reports->DeleteReport(report))
        SetModifiedFlag(TRUE);
    m_pCommandPrompts->UpdateAllViews();
}
