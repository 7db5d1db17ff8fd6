#pragma once

#include "rctrllib/ErrorLog.h"

#include <initializer_list>

class CDaoRecordset;

// The common steps of the shared resources' loads and saves.
namespace resource_rows {

// Opens the recordsets in order; on a failure logs "Could not open the table '%s'." with the
// one that failed, closes the others and answers false.
bool OpenAll(CDaoDatabase *pDatabase, const QString &source, std::initializer_list<CDaoRecordset *> recordsets);
void CloseAll(std::initializer_list<CDaoRecordset *> recordsets);
// Whether a row other than id's already bears the description.
bool DescriptionTaken(CDaoRecordset &header, const QString &keyColumn, const QString &id, const QString &description);
// Lists are stored by a byte position: more than 256 items would come back in another order.
inline constexpr int kMaxListItems = 256;

} // namespace resource_rows
