#pragma once

#include <QString>
#include <QStringList>

// Helpers for SQL text that the program builds. Every value typed by a user or read from
// an imported file goes into SQL as a bound parameter or through QuoteSqlText.

// 'text' with each single quote doubled. A text holding NUL characters becomes an expression
// that makes them with char(0), since SQLite would end the statement at the first one.
QString QuoteSqlText(const QString &text);

// [name] with a closing bracket inside the name doubled.
QString BracketName(const QString &name);

// The name trimmed and without the brackets that enclose it, if any.
QString BareName(const QString &name);

// Joins conditions with the connector (" AND " unless given), each in parentheses;
// empty or blank pieces are left out, so that an empty group never makes broken SQL.
// Gives an empty text when every piece is empty.
QString JoinConditions(const QStringList &conditions, const QString &connector = QStringLiteral(" AND "));

// "name" with each double quote doubled: SQLite's own quoting of a table or column name, which
// holds for any character (a bracketed name cannot hold a closing bracket there).
QString QuoteSqlName(const QString &name);
