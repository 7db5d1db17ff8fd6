#pragma once

#include <QString>

// JOVRDataLib: one recordset class per table of the report database "Reports.MDB".
// The records describe their tables and nothing more; callers open the database, set
// m_strFilter and m_strSort, open, read or write, and close. Identifiers and names go into a
// filter through QuoteSqlText (platform/dao/SqlText.h), never pasted between quotes.
// Members are named after their columns without blanks or underscores, with the prefix of
// their kind: m_str Text, m_l Long, m_n Short, m_by Byte, m_b Bool, m_f Single, m_dt DateTime
// ([Control ID] is m_strControlID, [Use_Title] m_bUseTitle, [3D] m_b3D).

#if defined(JOVRDATALIB_STATIC)
#define JOVRDATALIB_EXPORT
#else
#define JOVRDATALIB_EXPORT __attribute__((visibility("default")))
#endif

// Default database name of the records; used only when a record is opened without a database.
inline constexpr const char kReportsDBName[] = "Reports.mdb";

// Identifiers of the report database are GUID texts of 38 characters,
// "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", upper case.
JOVRDATALIB_EXPORT QString NewGuidText();
JOVRDATALIB_EXPORT bool IsGuidText(const QString &text);
