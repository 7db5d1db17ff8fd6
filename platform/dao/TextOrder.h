#pragma once

#include <QString>

struct sqlite3;

// The program sorts text as people read it (CTextCollation) through a collation of its own,
// registered on every connection it opens. Only queries name it, never a stored view or index,
// so the files keep opening in any SQLite tool. Equality and grouping keep NOCASE.

// Registers the collation on the connection; the connection owns it.
void RegisterTextOrder(sqlite3 *db);

// An ORDER BY term for the expression in that order, "[Last Name] COLLATE LOCALE", to which the
// caller may add " ASC" or " DESC". Numbers and dates are not texts and keep their order.
QString TextOrderTerm(const QString &expression);

// Whether the ORDER BY text is the one term TextOrderTerm makes of a bracketed name (with " ASC"
// or " DESC" or neither), giving the name and the direction.
bool IsTextOrderTerm(const QString &order, QString *name, bool *descending);
