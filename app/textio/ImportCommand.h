#pragma once

#include "platform/base/Types.h"

#include <QString>

class CImportPages;
class CJOVDoc;

// The document's side of the Import command once the file and the separators are chosen
// (indexes into TextParser's separator table): runs the importer and, after a successful
// import, makes the import's year the current year, refreshes the variable groups, reopens
// the joined-data cursor, tells the views and writes the project files. A failed or
// cancelled import changes nothing; only variable edits made in the wizard are saved then.
BOOL RunImport(CJOVDoc &doc, const QString &path, int itemSeparator, int studentSeparator, CImportPages &pages);
