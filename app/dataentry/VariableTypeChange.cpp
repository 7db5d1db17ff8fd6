/*
 * Changes a variable between Number, Category and Decimal. In the database only the missing code
 * is rewritten, because Category marks a missing value differently from the other two. FindGroups
 * and DeleteQuestion let a caller ask the user first; Apply does not ask. Apply converts the data,
 * then updates the caller's description and the dictionary, and last deletes the groups built on
 * the variable.
 */
#include "app/dataentry/VariableTypeChange.h"

#include "app/base/JOVApp.h"
#include "app/dataentry/ColumnDescCopy.h"
#include "app/database/WorkspaceTransaction.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"

namespace {

const QString kSource = QStringLiteral("FieldPropertiesDlg");
// The same code that CVariableClear writes when it empties a Category column.
constexpr int kCategoryMissing = -1;

} // namespace

// An empty list means the type cannot be changed, as for text and dates.
std::vector<int> CVariableTypeChange::OfferedTypes(int type)
{
    switch (type) {
    case CT_NUMBER: return {CT_CATEGORY, CT_DECIMAL};
    case CT_CATEGORY: return {CT_NUMBER, CT_DECIMAL};
    case CT_DECIMAL: return {CT_CATEGORY, CT_NUMBER};
    default: return {};
    }
}

// Number and Decimal share VALUE_MISSING, so a change between them needs no statement and gives an
// empty text. From Category to Number, rows holding -1 are set to 2000000000.
QString CVariableTypeChange::ConversionStatement(int column, const QString &field, int oldType, int newType)
{
    int newValue = 0;
    int oldValue = 0;
    if ((newType == CT_NUMBER || newType == CT_DECIMAL) && oldType == CT_CATEGORY) {
        newValue = VALUE_MISSING;
        oldValue = kCategoryMissing;
    } else if (newType == CT_CATEGORY && (oldType == CT_NUMBER || oldType == CT_DECIMAL)) {
        newValue = kCategoryMissing;
        oldValue = VALUE_MISSING;
    } else {
        return {};
    }
    const QString table = CDatabaseDesc::GetTableName(CDatabaseDesc::GetTableMask(column), TRUE);
    if (table.isEmpty())
        return {};
    // Each later arg call fills the lowest marker left, so the new value goes to %3 and the old
    // one to %4; the order of the calls matters.
    return QStringLiteral("UPDATE %1 SET [%2] = %3 WHERE [%2] = %4").arg(table, field).arg(newValue).arg(oldValue);
}

CVariableTypeChange::Groups CVariableTypeChange::FindGroups(const CFilterList &groups, int column)
{
    Groups found;
    groups.GetVariableFilters(found.variableGroups, CFilterCriteria(), column, TRUE);
    for (const CFilter *group : found.variableGroups) {
        CFilterCriteria criteria;
        // Only visible dependants are collected, so hidden ones do not appear in the question.
        criteria.SetVisible(TRUE);
        criteria.SetDependsOn(group);
        std::vector<CFilter *> dependants;
        groups.FindFiltersByName(dependants, criteria);
        found.dependants.insert(found.dependants.end(), dependants.begin(), dependants.end());
    }
    return found;
}

QString CVariableTypeChange::DeleteQuestion(const Groups &groups)
{
    // An empty text tells the caller that there is nothing to ask.
    if (groups.variableGroups.empty() && groups.dependants.empty())
        return {};
    QString text = QStringLiteral("This action will delete the following filters:\n");
    for (const auto *list : {&groups.variableGroups, &groups.dependants}) {
        for (const CFilter *group : *list)
            text += group->GetName() + QLatin1Char('\n');
    }
    return text;
}

BOOL CVariableTypeChange::Apply(CJOVDoc &doc, int column, CColumnDesc &desc, int newType, QString &error)
{
    if (newType != CT_NUMBER && newType != CT_CATEGORY && newType != CT_DECIMAL) {
        CJOVApp::LogError(QStringLiteral("An unknown Variable Type was selected."), kSource, __LINE__);
        error = QStringLiteral("An unknown Variable Type was selected.");
        return FALSE;
    }
    // The old type is taken from desc, so desc must still hold it on entry. If it already held the
    // new type, no rows would be converted.
    const QString sql = ConversionStatement(column, desc.GetOriginalName(), desc.GetType(), newType);
    // Without a statement the database is not needed, so Number to Decimal works even when it is
    // closed.
    if (!sql.isEmpty()) {
        CDaoDatabase *database = doc.GetDatabase();
        if (!database || !database->IsOpen()) {
            error = QStringLiteral("The project database is not open.");
            return FALSE;
        }
        try {
            // Committed before any description changes: a failure returns with desc, the
            // dictionary and the groups untouched.
            CWorkspaceTransaction transaction(*database);
            database->Execute(sql, dbFailOnError);
            transaction.Commit();
        } catch (const CException &e) {
            CJOVApp::LogException(&e, kSource, __LINE__);
            error = e.GetErrorMessage();
            return FALSE;
        }
        doc.m_bRefreshList = TRUE;
    }

    desc.SetType(newType);
    // Existing categories are kept; only an empty list is filled.
    if (newType == CT_CATEGORY && desc.GetCategoryCount() == 0)
        desc.AddMissingCategories();
    // The type is the dictionary's too at once: Cancel in the dialog does not undo the
    // conversion, so the dictionary must not go on describing the old codes.
    std::unique_ptr<CColumnDesc> stored;
    if (column < doc.m_dictionary.GetPerennialCount())
        stored = std::make_unique<CPerennialColumnDesc>();
    else
        stored = std::make_unique<CAnnualColumnDesc>();
    if (ReadColumnDesc(doc.m_dictionary, column, *stored)) {
        // Only the type and the categories are carried over. Other edits in desc stay out of the
        // dictionary at this point.
        stored->SetType(newType);
        stored->SetCategoryArray(desc.GetCategoryArray());
        WriteColumnDesc(doc.m_dictionary, column, *stored);
    }
    doc.m_dictionary.SetModified(TRUE);
    doc.SetModifiedFlag(TRUE);

    // Looked up again here, so the caller need not pass on the groups it showed in the question.
    const Groups groups = FindGroups(doc.m_filters, column);
    for (CFilter *group : groups.variableGroups) {
        // An earlier delete may already have removed this group, so the pointer is checked against
        // the list before use.
        if (doc.m_filters.Contains(group))
            group->Delete(FALSE, TRUE, FALSE);
    }
    return TRUE;
}
