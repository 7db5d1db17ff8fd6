#pragma once

// What the importer's fuzz target does with one input, shared with the test that reads every
// kept input in the ordinary run. The first byte chooses the two separators (item + 7 x student,
// as positions of the separator table), the second the header row (0x80) and the date format
// (the rest, modulo 6); the rest is the file. Its columns are paired in turn with a variable of each type
// (the pairing's checks may refuse one), the wizard's listings and checks run over the file,
// and the rows are loaded into the document's student database, then rolled back. A load that
// fails must leave no row behind; a load that succeeds must store only texts that may be typed.
// A result the program would get wrong aborts.

#include <QByteArray>
#include <QString>

class CJOVDoc;

// The document has its student database open. Gives whether the rows loaded.
bool ReadImportFile(const QByteArray &bytes, const QString &scratchFolder, CJOVDoc &doc);
