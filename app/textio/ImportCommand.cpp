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
    const BOOL dictionaryModified = doc.m_dictionary.IsModified();
    const BOOL imported = parser.Import();
    if (imported) {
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
        doc.SaveProjectFiles();
    } else if (!dictionaryModified && doc.m_dictionary.IsModified()) {
        // Variable definitions changed in the wizard stay.
        doc.SetModifiedFlag(TRUE);
        doc.SaveProjectFiles();
    }
    return imported;
}
