/*
 * Empties one variable in the database and brings the document into line with it. Clear takes a
 * snapshot of the dictionary's description, settles which type the column will have, and builds a
 * single UPDATE from that type. The snapshot matters because eliminating resets the dictionary
 * before the UPDATE runs, so a later failure has to put it back. Reports, goals and groups are
 * touched only after the commit.
 */
#include "app/dataentry/VariableClear.h"

#include "app/base/JOVApp.h"
#include "app/dataentry/ColumnDescCopy.h"
#include "app/database/WorkspaceTransaction.h"
#include "app/document/CommandPrompts.h"
#include "app/document/DocumentReports.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"

#include <memory>

namespace {

const QString kSource = QStringLiteral("FieldPropertiesDlg");

// The copy's class has to match the column, since ReadColumnDesc refuses the wrong kind. Columns
// below the perennial count are perennial, the rest annual. Null means there is no description to
// read, as for a teacher column.
std::unique_ptr<CColumnDesc> NewCopyOf(const CDatabaseDesc &dictionary, int column)
{
    std::unique_ptr<CColumnDesc> copy;
    if (column < dictionary.GetPerennialCount())
        copy = std::make_unique<CPerennialColumnDesc>();
    else
        copy = std::make_unique<CAnnualColumnDesc>();
    if (!ReadColumnDesc(dictionary, column, *copy))
        return nullptr;
    return copy;
}

void Tell(const CVariableClear::Progress &progress, const QString &detail)
{
    // Progress is optional, and calling an empty std::function would throw.
    if (progress)
        progress(detail);
}

// The reports, goals and groups that use the column.
void RemoveDependants(CJOVDoc &doc, int column, const CVariableClear::Progress &progress)
{
    Tell(progress, QStringLiteral("Deleting reports..."));
    if (CDocumentReports *reports = doc.GetDocumentReports()) {
        for (CReport *report : reports->ReportsUsingVariable(column)) {
            // The prompts are given the report while it still exists, so this has to come before
            // DeleteReport.
            if (CCommandPrompts *prompts = doc.GetCommandPrompts())
                prompts->DetachReport(*report);
            reports->DeleteReport(report);
        }
    }
    Tell(progress, QStringLiteral("Deleting goals..."));
    for (int i = 0; i < doc.m_goals.GetCount(); ++i) {
        const CGoal *goal = doc.m_goals.GetGoal(i);
        if (goal && goal->UsesColumn(column)) {
            doc.m_goals.RemoveGoal(i);
            // The next goal moves into index i after the removal; without the step back it would
            // be skipped.
            --i;
        }
    }
    Tell(progress, QStringLiteral("Scanning filters..."));
    CFilterCriteria every;
    // -1 has all bits set, so the mask leaves out no type of group.
    every.SetTypeMask(-1);
    std::vector<CFilter *> all;
    doc.m_filters.FindFilters(all, every);
    // Collected first and deleted afterwards, so the list does not change while it is being
    // scanned.
    std::vector<CFilter *> using_;
    for (CFilter *group : all) {
        if (group->UsesColumn(column))
            using_.push_back(group);
    }
    Tell(progress, QStringLiteral("Deleting filters..."));
    for (CFilter *group : using_) {
        // The pointer is looked up before it is used, so a group that went together with an
        // earlier one is not touched again.
        if (doc.m_filters.Contains(group))
            group->Delete(FALSE, FALSE, FALSE);
    }
}

} // namespace

// The result is placed in the SQL unquoted, which makes the text case a real NULL and not the
// word.
QString CVariableClear::ClearedValue(int type)
{
    switch (type) {
    case CT_TEXT: return QStringLiteral("NULL");
    case CT_NUMBER:
    case CT_DECIMAL: return QString::number(VALUE_MISSING);
    case CT_CATEGORY: return QStringLiteral("-1");
    case CT_DATE: return QStringLiteral("0");
    default: return {};
    }
}

QString CVariableClear::ClearStatement(int column, const QString &field, int type)
{
    const QString value = ClearedValue(type);
    const QString table = CDatabaseDesc::GetTableName(CDatabaseDesc::GetTableMask(column), TRUE);
    if (value.isEmpty() || table.isEmpty())
        return {};
    // There is no WHERE, so all rows of the table are set. The three texts are filled in by one
    // arg call, so a "%1" inside a field name is left alone.
    return QStringLiteral("UPDATE %1 SET [%2] = %3").arg(table, field, value);
}

CVariableClear::Result CVariableClear::Clear(CJOVDoc &doc, int column, CColumnDesc &desc, BOOL eliminate,
                                             const Progress &progress)
{
    Result result;
    CDatabaseDesc &dictionary = doc.m_dictionary;
    const std::unique_ptr<CColumnDesc> before = NewCopyOf(dictionary, column);
    if (!before) {
        result.error = QStringLiteral("Bad Column Type given.  Unable to clear data from the column.");
        CJOVApp::LogError(result.error, kSource, __LINE__);
        return result;
    }
    // Read before the reset below, so that restore can bring back the flag as well as the
    // description.
    const BOOL wasModified = dictionary.IsModified();
    // With eliminate the column is cleared as its built-in definition: that is the type it
    // keeps afterwards.
    std::unique_ptr<CColumnDesc> target = NewCopyOf(dictionary, column);
    // The dictionary changes here, ahead of the UPDATE. A column now set to Category whose
    // built-in type is Number is thus cleared to 2000000000 and not to -1.
    if (eliminate) {
        dictionary.ResetColumnToDefault(column);
        ReadColumnDesc(dictionary, column, *target);
    } else {
        // The working copy may hold a type the dialog changed since it was read.
        *target = desc;
    }
    // Each failure from here to the commit has to call this. The flag is set last so that it ends
    // at its old value whatever the write does to it.
    auto restore = [&] {
        WriteColumnDesc(dictionary, column, *before);
        dictionary.SetModified(wasModified);
    };

    const QString sql = ClearStatement(column, target->GetOriginalName(), target->GetType());
    if (sql.isEmpty()) {
        restore();
        result.error = QStringLiteral("Bad Column Type given.  Unable to clear data from the column.");
        CJOVApp::LogError(result.error, kSource, __LINE__);
        return result;
    }
    CDaoDatabase *database = doc.GetDatabase();
    if (!database || !database->IsOpen()) {
        restore();
        result.error = QStringLiteral("The project database is not open.");
        return result;
    }
    Tell(progress, QStringLiteral("Deleting Data from Database"));
    try {
        // If Execute throws, the block is left without Commit and the change is not kept.
        // dbFailOnError is what turns a failed update into an exception.
        CWorkspaceTransaction transaction(*database);
        database->Execute(sql, dbFailOnError);
        // Read straight after Execute, before another statement can replace the count.
        result.rows = database->GetRecordsAffected();
        transaction.Commit();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        restore();
        result.error = e.GetErrorMessage();
        return result;
    }
    Tell(progress, QStringLiteral("Done Deleting Data from Database"));

    if (eliminate) {
        // The caller's copy is changed only now, so after a failure the dialog still holds what
        // the user was editing.
        ReadColumnDesc(dictionary, column, desc);
        RemoveDependants(doc, column, progress);
    } else {
        Tell(progress, QStringLiteral("Marking reports..."));
        if (CDocumentReports *reports = doc.GetDocumentReports()) {
            // The reports stay, but are told that their data is no longer available.
            for (CReport *report : reports->ReportsUsingVariable(column))
                reports->SetReportDataAvailable(report, FALSE);
        }
    }
    dictionary.SetModified(TRUE);
    doc.SetModifiedFlag(TRUE);
    doc.m_bRefreshList = TRUE;
    result.done = TRUE;
    return result;
}
