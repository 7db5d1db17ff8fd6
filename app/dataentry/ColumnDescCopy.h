#pragma once

#include "platform/base/Types.h"

class CColumnDesc;
class CDatabaseDesc;

// The dialogs edit a working copy of a column's description, which is a perennial or an
// annual description by the column number. These copy it whole, the kind's own members
// (used flag, years with data) included; FALSE for a teacher column, a column outside the
// dictionary or a copy of the wrong kind.
BOOL ReadColumnDesc(const CDatabaseDesc &dictionary, int column, CColumnDesc &out);
BOOL WriteColumnDesc(CDatabaseDesc &dictionary, int column, const CColumnDesc &desc);
