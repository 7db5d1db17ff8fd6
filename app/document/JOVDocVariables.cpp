/*
 * Builds the path of the project's settings file and changes variable descriptions in the
 * dictionary, either from the user's answers or from category changes kept in the student
 * database. Both ways fetch a copy of the description from the perennial or the annual part,
 * chosen by column number, alter it and write it back to the same part. The dictionary and the
 * document are then both marked modified.
 */
#include "app/document/JOVDoc.h"

#include "app/base/JOVApp.h"
#include "app/database/CategoryChangeJournal.h"
#include "app/document/CommandPrompts.h"
#include "app/document/DocumentReports.h"

#include <QDir>

#include <memory>

QString CJOVDoc::GetProjectSettingsPath()
{
    const CJOVApp *app = CJOVApp::Current();
    // An empty result means that no project is open, so a caller has to test for it before using
    // the path.
    if (!app || app->m_strCurrentProject.isEmpty() || app->m_strShortProject.isEmpty())
        return {};
    return QDir(app->m_strCurrentProject).filePath(app->m_strShortProject + QStringLiteral(".ini"));
}

void CJOVDoc::OnEditVariable()
{
    if (!m_pCommandPrompts)
        return;
    m_pCommandPrompts->PickVariableToEdit();
    // EditVariable raises this flag when the prompt reports props.modified.
    if (m_bRefreshList)
        m_pCommandPrompts->UpdateAllViews();
}

BOOL CJOVDoc::EditVariable(int column)
{
    std::unique_ptr<CColumnDesc> copy;
    // Perennial columns come first and annual ones follow in the same numbering. With 30 perennial
    // columns out of 100, column 29 is perennial, 30 is annual and 100 is refused.
    const bool perennial = column >= 0 && column < m_dictionary.GetPerennialCount();
    if (perennial) {
        auto desc = std::make_unique<CPerennialColumnDesc>();
        m_dictionary.GetPerennialColumnDesc(column, *desc);
        copy = std::move(desc);
    } else if (column >= m_dictionary.GetPerennialCount() && column < m_dictionary.GetStudentColumnCount()) {
        auto desc = std::make_unique<CAnnualColumnDesc>();
        m_dictionary.GetAnnualColumnDesc(column, *desc);
        copy = std::move(desc);
    } else {
        // FALSE only reports a column outside both ranges; a cancelled prompt still returns TRUE.
        return FALSE;
    }

    CVariableProperties props;
    if (!m_pCommandPrompts || !m_pCommandPrompts->AskVariableProperties(column, *copy, props)) {
        // A type change or a cleared variable is not undone by Cancel.
        if (m_dictionary.IsModified())
            SetModifiedFlag(TRUE);
        return TRUE;
    }

    // Number and category bounds go in as entered, while decimal bounds are first converted to the
    // column's stored form. Other types take over nothing but the name.
    switch (copy->GetType()) {
    case CT_NUMBER:
    case CT_CATEGORY:
        copy->SetLowerBound(props.min);
        copy->SetUpperBound(props.max);
        copy->SetDecimalPlaces(props.decimalPlaces);
        copy->SetSubTypeID(props.subtypeID);
        break;
    case CT_DECIMAL:
        copy->SetLowerBound(copy->ToStoredValue(static_cast<float>(props.min)));
        copy->SetUpperBound(copy->ToStoredValue(static_cast<float>(props.max)));
        copy->SetDecimalPlaces(props.decimalPlaces);
        copy->SetSubTypeID(props.subtypeID);
        break;
    default: break;
    }
    copy->SetColName(props.name);
    // The flag that chose the class of the copy must also choose the cast, or the copy would be
    // read as the wrong type.
    if (perennial)
        m_dictionary.SetPerennialColumnDesc(column, static_cast<const CPerennialColumnDesc &>(*copy));
    else
        m_dictionary.SetAnnualColumnDesc(column, static_cast<const CAnnualColumnDesc &>(*copy));

    if (CDocumentReports *reports = GetDocumentReports()) {
        for (CReport *report : reports->ReportsUsingVariable(column))
            reports->SetReportOutdated(report);
    }
    // Has to follow the write-back above, because the filters are built from the dictionary and
    // not from the copy.
    m_filters.CreateVariableFiltersForColumn(&m_dictionary, column);
    m_dictionary.SetModified(TRUE);
    SetModifiedFlag(TRUE);
    if (props.modified) {
        m_bRefreshList = TRUE;
        m_joinImage.Open(GetDatabase());
    }
    // The edit is saved at once, after both modified flags are set.
    OnSaveDocument();
    m_pCommandPrompts->UpdateAllViews();
    return TRUE;
}

void CJOVDoc::ApplyKeptCategoryChanges()
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        return;
    const std::vector<CCategoryChangeJournal::Change> changes = CCategoryChangeJournal::Read(*m_pDatabase);
    for (const CCategoryChangeJournal::Change &change : changes) {
        const int column = change.column;
        const bool perennial = column >= 0 && column < m_dictionary.GetPerennialCount();
        CPerennialColumnDesc perennialDesc;
        CAnnualColumnDesc annualDesc;
        // A negative column also takes the annual branch, so the result of the lookup decides
        // whether the entry is used.
        const BOOL found = perennial ? m_dictionary.GetPerennialColumnDesc(column, perennialDesc)
                                     : m_dictionary.GetAnnualColumnDesc(column, annualDesc);
        CColumnDesc &desc = perennial ? static_cast<CColumnDesc &>(perennialDesc) : annualDesc;
        if (!found || desc.GetType() != CT_CATEGORY)
            continue;
        // Recodes are announced while the dictionary still holds the old categories; the new list
        // is written back only after the last one.
        for (const CCategoryChangeJournal::Recode &recode : change.recodes)
            TellCategoryRecoded(column, recode.oldValue, recode.newValue, recode.label);
        desc.SetCategoryArray(change.categories);
        if (perennial)
            m_dictionary.SetPerennialColumnDesc(column, perennialDesc);
        else
            m_dictionary.SetAnnualColumnDesc(column, annualDesc);
    }
    // What counts is that entries were read, not that one passed the checks in the loop.
    if (!changes.empty()) {
        m_dictionary.SetModified(TRUE);
        SetModifiedFlag(TRUE);
    }
}
