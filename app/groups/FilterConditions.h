#pragma once

#include <QString>

class CColumnDesc;
class CDatabaseDesc;

// The SQL pieces and checks the group kinds share.
namespace FilterConditions {

// The condition every student meets; run against [StudentJoinQuery], so the key is named
// without a table qualifier (the query is the only table of the FROM clause).
QString EveryStudent();

// The condition no student meets. A group whose row check accepts no row says so in SQL too;
// an empty text would mean every student.
QString NoStudent();

// " ( " + text + " ) ": an operand's condition inside the text of the group holding it.
QString Enclosed(const QString &text);

// The column's description; false without a dictionary or for a column it does not describe.
bool Describe(CDatabaseDesc *pDictionary, int column, CColumnDesc &desc);

// The name under which the group kinds log their faults.
QString LogSource();

} // namespace FilterConditions
