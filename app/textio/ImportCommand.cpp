#include "app/textio/ImportCommand.h"

#include "app/document/CommandPrompts.h"
#include "app/document/JOVDoc.h"
#include "app/textio/TextParser.h"

BOOL RunImport(CJOVDoc &doc, const QString &path, int itemSeparator, int studentSeparator, CImportPages &pages)
{
    if (!doc.GetDatabase())
        return FALSE;
    TextParser parser(path, doc.GetDatabase(), &doc.m_dictionary, TextParser::SeparatorAt(itemSeparator),
                      TextParser::SeparatorAt(studentSeparator), &doc);
    parser.SetFilterList(&doc.m_filters);
    parser.SetPages(&pages);
    // The rows commit in the save's transaction, with the dictionary, the year and the project
    // files: a program ended at any moment leaves none of the import or all of it. A document
    // without an open project has no files to save, and its rows commit alone.
    const int yearBefore = doc.m_preferences.m_nYear;
    const BOOL allYearsBefore = doc.m_preferences.m_bAllYears;
    const auto inSave = [&](const std::function<bool()> &load) {
        const BOOL saved = doc.SaveProjectFiles([&]() {
            if (!load())
                return false;
            doc.m_preferences.m_nYear = parser.GetYear();
            doc.m_preferences.m_bAllYears = FALSE;
            return true;
        });
        if (!saved) {
            doc.m_preferences.m_nYear = yearBefore;
            doc.m_preferences.m_bAllYears = allYearsBefore;
        }
        return saved != FALSE;
    };
    if (doc.IsProjectOpen())
        parser.SetLoadRunner(inSave);
    const BOOL dictionaryModified = doc.m_dictionary.IsModified();
    const BOOL imported = parser.Import();
    if (imported) {
        // Made from the dictionary at every open too, so they need not be in the import's save.
        doc.m_filters.CreateVariableFilters(&doc.m_dictionary);
        doc.m_joinImage.Open(doc.GetDatabase());
        doc.m_preferences.m_nYear = parser.GetYear();
        doc.m_preferences.m_bAllYears = FALSE;
        // New rows under the same year and group: the grid's rows are listed again all the same.
        doc.m_bRefreshList = TRUE;
        doc.SetModifiedFlag(TRUE);
        if (CCommandPrompts *prompts = doc.GetCommandPrompts()) {
            prompts->UpdateYearPane();
            prompts->UpdateGroupPane();
            prompts->UpdateAllViews();
        }
    } else if (!dictionaryModified && doc.m_dictionary.IsModified()) {
        // Variable definitions changed in the wizard stay.
        doc.SetModifiedFlag(TRUE);
        doc.SaveProjectFiles();
    }
    return imported;
}
