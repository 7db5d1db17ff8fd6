#pragma once

#include <QString>

struct sqlite3;

// Turns the Jet dialect the program writes into SQL that SQLite runs:
//   DELETE * FROM t          -> DELETE FROM t
//   SELECT TOP n ...         -> SELECT ... LIMIT n
//   DISTINCTROW              -> (dropped)
//   #1/31/2001#              -> the OLE day number of that date
//   Like 'a*b?'              -> GLOB-free LIKE with % and _ (Jet wildcards)
//   a & b                    -> a || b
//   = Yes / True / No / False -> -1 / 0
//   LEN(x)                   -> LENGTH(x)
//   x / y                    -> floating division, as Jet divides
//   [T].[c] = ... in SET     -> [c] = ...
//   INSERT INTO t IN 'file'  -> INSERT INTO <attached>.t (the caller attaches the file)
// Texts in quotes and names in brackets pass through untouched.
struct JetTranslation
{
    QString sql;
    QString externalFile; // the file of an IN 'file' clause, empty when none
    QString externalAlias; // the schema name the translated SQL uses for it
};
JetTranslation TranslateJetSql(const QString &jetSql);

// Registers the Jet functions the program's SQL may call: IIf, Val, Nz, IsNull, Mid, Left,
// Right, Format (dates and numbers), UCase, LCase, Trim, CInt, CLng, CDbl, CStr, Int, Fix.
void RegisterJetFunctions(sqlite3 *db);
