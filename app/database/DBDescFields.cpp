// Record access: one student or teacher value at a time by column number, in the fields of
// the built-in column table, and the clearing of a row to its missing values.

#include "app/database/DBDesc.h"

#include "app/database/RecAnnualOptionalBackground.h"
#include "app/database/RecStudentBackground.h"
#include "app/database/RecTeachers.h"
#include "app/database/StoredDate.h"
#include "platform/base/Exception.h"
#include "platform/base/Text.h"
#include "platform/dao/DaoRecordset.h"

#include <vector>

namespace {

// Guards the index into the built-in table: a column number out of range gives null, which callers
// must test before they use the type or the name.
const ColumnSchemaEntry *BuiltIn(int column)
{
    return IsValidColumn(column) ? &BuiltInColumnTable[column] : nullptr;
}

// The field names of the fixed schema, made once: a walk reads fields by name on every row.
const QString &FieldName(const ColumnSchemaEntry &entry)
{
    // The function's static list is filled on the first call and not changed again, so references
    // to its elements stay valid. WriteField relies on this when it returns the address of a name.
    static const std::vector<QString> names = [] {
        std::vector<QString> all;
        all.reserve(kColumnCount);
        for (const ColumnSchemaEntry &e : BuiltInColumnTable)
            all.push_back(QString::fromLatin1(e.name));
        return all;
    }();
    // The index is the distance of the entry from the start of the table. The entry must therefore
    // be an element of BuiltInColumnTable itself; a copy would give a meaningless index.
    return names[static_cast<size_t>(&entry - BuiltInColumnTable)];
}

// The one recordset that a read takes for a column's mask; null when none fits.
CDaoRecordset *ReadRecordset(int mask, CDaoRecordset *pStudentBackground, CDaoRecordset *pAnnualBackground,
                             CDaoRecordset *pAnnualOutcome, CDaoRecordset *pAnnualOptionalBackground)
{
    // A key column lies in several tables, but a read needs one. Student ID is taken from
    // StudentBackground and Year from AnnualBackground; when that recordset is null the read
    // fails, even if another given recordset holds the key.
    switch (mask) {
    case TM_STUDENT_BACKGROUND:
    case TM_STUDENT_KEYS: return pStudentBackground;
    case TM_ANNUAL_BACKGROUND:
    case TM_ANNUAL_KEYS: return pAnnualBackground;
    case TM_ANNUAL_OPTIONAL_BACKGROUND: return pAnnualOptionalBackground;
    case TM_ANNUAL_OUTCOME: return pAnnualOutcome;
    default: return nullptr;
    }
}

// Writes one value into every table of the mask that has a recordset, in table-bit order.
BOOL WriteToTables(const QString &field, const COleVariant &value, int mask, CDaoRecordset *pStudentBackground,
                   CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                   CDaoRecordset *pAnnualOptionalBackground)
{
    // Unlike a read, a write serves each bit of the mask. Mask 14, the Year column, reaches the
    // three annual tables and leaves StudentBackground out.
    const struct
    {
        int bit;
        CDaoRecordset *rs;
    } targets[] = {
        {TM_STUDENT_BACKGROUND, pStudentBackground},
        {TM_ANNUAL_BACKGROUND, pAnnualBackground},
        {TM_ANNUAL_OPTIONAL_BACKGROUND, pAnnualOptionalBackground},
        {TM_ANNUAL_OUTCOME, pAnnualOutcome},
    };
    try {
        for (const auto &target : targets) {
            // A table without a recordset is skipped and is no error. TRUE therefore means that no
            // write failed, not that a value was written.
            if ((mask & target.bit) && target.rs)
                target.rs->SetFieldValue(field, value);
        }
    } catch (const CException &) {
        return FALSE; // earlier tables stay written; the caller's update decides
    }
    return TRUE;
}

// Reads a field; an error leaves the value empty and reports false.
bool ReadField(CDaoRecordset *pRecordset, const QString &field, COleVariant *value)
{
    try {
        *value = pRecordset->GetFieldValue(field);
        return true;
    } catch (const CException &) {
        *value = COleVariant();
        return false;
    }
}

// The column's field for a write: type 0 takes the built-in type and mask 0 the column's own
// tables; null when the column is unknown or the type has none of the kind bits.
const QString *WriteField(int column, int kindBits, int &type, int &mask)
{
    const ColumnSchemaEntry *entry = BuiltIn(column);
    if (!entry)
        return nullptr;
    // The default has to be filled in before the kind test, since type 0 has no bits and would be
    // refused. Type and mask are references, so the caller goes on with the values chosen here.
    if (type == 0)
        type = entry->type;
    // The bits select which types an operation accepts. SetFieldString asks for bit 1, so a column
    // of type 2 is refused (2 & 1 is 0) unless the caller passes another type, such as 1.
    if ((type & kindBits) == 0)
        return nullptr;
    if (mask == 0)
        mask = CDatabaseDesc::GetColumnTableMask(column);
    return &FieldName(*entry);
}

// Reads the column's field from the recordset of its table; false when the built-in type has
// none of the kind bits, no recordset fits or the read fails.
bool ReadColumnField(int column, int kindBits, CDaoRecordset *pStudentBackground, CDaoRecordset *pAnnualBackground,
                     CDaoRecordset *pAnnualOutcome, CDaoRecordset *pAnnualOptionalBackground, COleVariant *field)
{
    // The built-in type decides here, so a type the user gave the column in the dictionary does
    // not change what can be read.
    const ColumnSchemaEntry *entry = BuiltIn(column);
    if (!entry || (entry->type & kindBits) == 0)
        return false;
    CDaoRecordset *rs = ReadRecordset(CDatabaseDesc::GetColumnTableMask(column), pStudentBackground, pAnnualBackground,
                                      pAnnualOutcome, pAnnualOptionalBackground);
    return rs && ReadField(rs, FieldName(*entry), field);
}

// Midnight of the calendar day of a stored date.
CTime DayOf(const COleDateTime &date)
{
    return CTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

// Keeps the time of day down to the second, where DayOf drops it.
COleDateTime ToOleDate(const CTime &time)
{
    return COleDateTime(time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute(),
                        time.GetSecond());
}

// The integer and text members of the teacher record by field code; null for other codes.
// Teachers is CRecTeachers or const CRecTeachers.
template <typename Teachers> auto TeacherLong(int code, Teachers *pTeachers) -> decltype(&pTeachers->m_lClassID)
{
    // The order must follow the field codes without a gap, because the code is turned into an
    // index: 93 (Class ID) gives 0 and 103 gives 10. The record must not be null; the public
    // functions test that first. For a const record the result points to const members.
    decltype(&pTeachers->m_lClassID) const fields[] = {
        &pTeachers->m_lClassID,          &pTeachers->m_lOptionalTeacher1,  &pTeachers->m_lOptionalTeacher2,
        &pTeachers->m_lOptionalTeacher3, &pTeachers->m_lOptionalTeacher4,  &pTeachers->m_lOptionalTeacher5,
        &pTeachers->m_lOptionalTeacher6, &pTeachers->m_lOptionalTeacher7,  &pTeachers->m_lOptionalTeacher8,
        &pTeachers->m_lOptionalTeacher9, &pTeachers->m_lOptionalTeacher10,
    };
    if (code < CDatabaseDesc::kClassID || code > CDatabaseDesc::kOptionalTeacher10)
        return nullptr;
    return fields[code - CDatabaseDesc::kClassID];
}

// Teacher ID has no entry because its member is an integer; GetTeacherString and SetTeacherString
// convert it themselves before they ask here.
template <typename Teachers> auto TeacherText(int code, Teachers *pTeachers) -> decltype(&pTeachers->m_strTeacherName)
{
    switch (code) {
    case CDatabaseDesc::kTeacherName: return &pTeachers->m_strTeacherName;
    case CDatabaseDesc::kOptionalTeacherString1: return &pTeachers->m_strOptionalTeacherString1;
    case CDatabaseDesc::kOptionalTeacherString2: return &pTeachers->m_strOptionalTeacherString2;
    default: return nullptr;
    }
}

// Any type other than Number and Decimal gets the category value. ClearColumns filters the types
// before it calls this, but ClearTeacherRecord does not, so a teacher column without a type is set
// to -1.
int MissingValue(int type)
{
    return (type == CT_NUMBER || type == CT_DECIMAL) ? kMissingNumber : kMissingCategory;
}

} // namespace

int CDatabaseDesc::GetColumnTableMask(int column)
{
    // The two key columns come first because they belong to several tables: 0 and 23 lie outside
    // the ranges below and would otherwise end as TM_NONE. The ranges must agree with those of the
    // Clear functions at the end of the file.
    if (column == kColumnStudentID)
        return TM_STUDENT_KEYS;
    if (column == kColumnYear)
        return TM_ANNUAL_KEYS;
    if (column >= 1 && column <= 22)
        return TM_STUDENT_BACKGROUND;
    if (column >= 24 && column <= 30)
        return TM_ANNUAL_BACKGROUND;
    if (column >= 31 && column <= 87)
        return TM_ANNUAL_OPTIONAL_BACKGROUND;
    if (column >= 88 && column <= 143)
        return TM_ANNUAL_OUTCOME;
    return TM_NONE;
}

QString CDatabaseDesc::GetTableName(int mask, BOOL brackets)
{
    QString name;
    switch (mask) {
    case TM_STUDENT_BACKGROUND: name = QStringLiteral("StudentBackground"); break;
    case TM_ANNUAL_BACKGROUND: name = QStringLiteral("AnnualBackground"); break;
    case TM_ANNUAL_OPTIONAL_BACKGROUND: name = QStringLiteral("AnnualOptionalBackground"); break;
    case TM_ANNUAL_OUTCOME: name = QStringLiteral("AnnualOutcome"); break;
    case TM_TEACHERS: name = QStringLiteral("Teachers"); break;
    // Returning here keeps an unknown or combined mask, such as 14, from becoming "[]" when
    // brackets are asked for.
    default: return {};
    }
    return brackets ? QLatin1Char('[') + name + QLatin1Char(']') : name;
}

BOOL CDatabaseDesc::SetFieldValue(int column, int value, CDaoRecordset *pStudentBackground,
                                  CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                                  CDaoRecordset *pAnnualOptionalBackground, int type, int mask)
{
    const QString *field = WriteField(column, 7, type, mask);
    if (!field)
        return FALSE;
    // One bit test covers the types 2, 3, 6 and 7, which are written as integers; 1, 4 and 5 are
    // written in single precision, which holds whole numbers exactly up to 16777216. The type is
    // the one WriteField settled on, so a type passed by the caller wins over the built-in one.
    const COleVariant variant =
        (type & 2) ? COleVariant(static_cast<int>(value)) : COleVariant(static_cast<float>(value));
    return WriteToTables(*field, variant, mask, pStudentBackground, pAnnualBackground, pAnnualOutcome,
                         pAnnualOptionalBackground);
}

BOOL CDatabaseDesc::SetFieldString(int column, const QString &value, CDaoRecordset *pStudentBackground,
                                   CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                                   CDaoRecordset *pAnnualOptionalBackground, int type, int mask)
{
    const QString *field = WriteField(column, 1, type, mask);
    if (!field)
        return FALSE;
    return WriteToTables(*field, COleVariant(value), mask, pStudentBackground, pAnnualBackground, pAnnualOutcome,
                         pAnnualOptionalBackground);
}

// Works on the bound members of the record classes instead of writing fields by name. None of the
// four date columns lies in AnnualBackground or AnnualOutcome, so those two parameters are not
// used.
BOOL CDatabaseDesc::SetFieldDate(int column, const CTime &value, CRecStudentBackground *pStudentBackground,
                                 CRecAnnualBackground *, CRecAnnualOutcome *,
                                 CRecAnnualOptionalBackground *pAnnualOptionalBackground)
{
    COleDateTime *stored = nullptr;
    switch (column) {
    case 6: stored = pStudentBackground ? &pStudentBackground->m_dtDateOfBirth : nullptr; break;
    case 22: stored = pStudentBackground ? &pStudentBackground->m_dtOptionalPerennialDate1 : nullptr; break;
    case 51:
        stored = pAnnualOptionalBackground ? &pAnnualOptionalBackground->m_dtOptionalBackgroundDate1 : nullptr;
        break;
    case 52:
        stored = pAnnualOptionalBackground ? &pAnnualOptionalBackground->m_dtOptionalBackgroundDate2 : nullptr;
        break;
    default: break;
    }
    // Null here means either a column that is not one of the four dates or a missing recordset for
    // it.
    if (!stored)
        return FALSE;
    if (value.GetTime() == 0) {
        // No date: the day 0 that Clear Variable and a new record hold, whatever the time zone
        // (the time 0 itself falls on 12/31/1969 or 1/1/1970 by the zone). A stored value that
        // is no date already stays.
        if (stored->m_dt >= kFirstDateDay)
            *stored = COleDateTime(0.0);
        return TRUE;
    }
    // Only the calendar day is compared, so a stored time of day survives when the same day is set
    // again: March 5 at 14:30 stays as it is when March 5 at 0:00 comes in.
    const bool sameDay = stored->GetYear() == value.GetYear() && stored->GetMonth() == value.GetMonth() &&
                         stored->GetDay() == value.GetDay();
    if (!sameDay)
        *stored = ToOleDate(value);
    return TRUE;
}

BOOL CDatabaseDesc::GetFieldValue(int column, int *value, CDaoRecordset *pStudentBackground,
                                  CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                                  CDaoRecordset *pAnnualOptionalBackground)
{
    COleVariant field;
    // On failure the caller's value is left as it was, unlike in GetFieldString, which empties it
    // first.
    if (!value || !ReadColumnField(column, 7, pStudentBackground, pAnnualBackground, pAnnualOutcome,
                                   pAnnualOptionalBackground, &field))
        return FALSE;
    *value = field.ToLong();
    return TRUE;
}

BOOL CDatabaseDesc::GetFieldString(int column, QString *value, CDaoRecordset *pStudentBackground,
                                   CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                                   CDaoRecordset *pAnnualOptionalBackground)
{
    if (!value)
        return FALSE;
    value->clear();
    COleVariant field;
    if (!ReadColumnField(column, 1, pStudentBackground, pAnnualBackground, pAnnualOutcome, pAnnualOptionalBackground,
                         &field))
        return FALSE;
    // A null field is a successful read of an empty text, as the value was cleared above.
    if (field.IsEmptyOrNull())
        return TRUE;
    // The kind bit 1 also lets other odd types through, such as 3. If such a field holds a number,
    // it is refused here and the text stays empty.
    if (field.vt != VT_BSTR)
        return FALSE;
    *value = field.bstrVal();
    return TRUE;
}

BOOL CDatabaseDesc::GetFieldDate(int column, CTime *value, CDaoRecordset *pStudentBackground,
                                 CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                                 CDaoRecordset *pAnnualOptionalBackground)
{
    COleVariant field;
    // The bits 5 let through every type with bit 1 or 4, not just dates; the test for VT_DATE
    // below makes the real decision.
    if (!value || !ReadColumnField(column, 5, pStudentBackground, pAnnualBackground, pAnnualOutcome,
                                   pAnnualOptionalBackground, &field))
        return FALSE;
    // TRUE does not prove that a date was stored here, so callers should set the value to their
    // own "no date" before the call.
    if (field.IsEmptyOrNull())
        return TRUE;
    if (field.vt != VT_DATE)
        return FALSE;
    const COleDateTime date(field.date());
    *value = date.GetYear() < 1970 ? CTime(0) : DayOf(date);
    return TRUE;
}

// The field is found by name alone, without a table mask, so one recordset that joins several
// tables will do. The caller's value is written after a successful read and otherwise stays
// unchanged.
BOOL CDatabaseDesc::GetRecordsetValue(int column, int *value, CDaoRecordset *pRecordset)
{
    const ColumnSchemaEntry *entry = BuiltIn(column);
    if (!entry || !value || !pRecordset)
        return FALSE;
    long field = 0;
    try {
        if (!pRecordset->GetFieldInteger(FieldName(*entry), &field))
            return FALSE;
    } catch (const CException &) {
        return FALSE;
    }
    *value = static_cast<int>(field);
    return TRUE;
}

// Has no test of the column's kind, unlike GetFieldString: the recordset's own text conversion
// decides, and its result is passed on.
BOOL CDatabaseDesc::GetRecordsetString(int column, QString *value, CDaoRecordset *pRecordset)
{
    const ColumnSchemaEntry *entry = BuiltIn(column);
    if (!entry || !value || !pRecordset)
        return FALSE;
    try {
        return pRecordset->GetFieldText(FieldName(*entry), value);
    } catch (const CException &) {
        return FALSE;
    }
}

BOOL CDatabaseDesc::GetRecordsetVariant(int column, COleVariant *value, CDaoRecordset *pRecordset)
{
    const ColumnSchemaEntry *entry = BuiltIn(column);
    if (!entry || !value || !pRecordset)
        return FALSE;
    // A failed read leaves the variant empty, whereas the refused arguments above leave it
    // untouched.
    return ReadField(pRecordset, FieldName(*entry), value) ? TRUE : FALSE;
}

// Serves the codes 93 to 103. Teacher ID (91) is not among them and is read through
// GetTeacherString.
BOOL CDatabaseDesc::GetTeacherValue(int code, int *value, const CRecTeachers *pTeachers)
{
    if (!pTeachers || !value)
        return FALSE;
    const long *field = TeacherLong(code, pTeachers);
    if (!field)
        return FALSE;
    *value = static_cast<int>(*field);
    return TRUE;
}

BOOL CDatabaseDesc::SetTeacherValue(int code, int value, CRecTeachers *pTeachers)
{
    if (!pTeachers)
        return FALSE;
    long *field = TeacherLong(code, pTeachers);
    if (!field)
        return FALSE;
    *field = value;
    return TRUE;
}

BOOL CDatabaseDesc::GetTeacherString(int code, QString *value, const CRecTeachers *pTeachers)
{
    if (!pTeachers || !value)
        return FALSE;
    if (code == kTeacherID) {
        *value = QString::number(pTeachers->m_lTeacherID);
        return TRUE;
    }
    const QString *field = TeacherText(code, pTeachers);
    if (!field)
        return FALSE;
    *value = *field;
    return TRUE;
}

BOOL CDatabaseDesc::SetTeacherString(int code, const QString &value, CRecTeachers *pTeachers)
{
    if (!pTeachers)
        return FALSE;
    // The ID is an integer in the record but is handled as text here, the counterpart of
    // GetTeacherString.
    if (code == kTeacherID) {
        pTeachers->m_lTeacherID = AtoI(value);
        return TRUE;
    }
    QString *field = TeacherText(code, pTeachers);
    if (!field)
        return FALSE;
    *field = value;
    return TRUE;
}

// A record without a date still gives TRUE, with the time 0. A value with a time but no day, such
// as 0.5, lies between -1 and 1 and counts as no date too.
BOOL CDatabaseDesc::GetTeacherDate(int code, CTime *value, const CRecTeachers *pTeachers)
{
    if (!pTeachers || !value || code != kOptionalTeacherDate1)
        return FALSE;
    // Unlike the student dates, a teacher date before 1970 is kept: CTime holds it. Day 0
    // is no date, the time 0.
    const COleDateTime &stored = pTeachers->m_dtOptionalTeacherDate1;
    *value = stored.m_dt < 1.0 && stored.m_dt > -1.0 ? CTime(0) : DayOf(stored);
    return TRUE;
}

// Replaces the stored date without comparing days, so the time of day is overwritten as well,
// unlike in SetFieldDate. Day 0 written for the time 0 reads back as the time 0 in GetTeacherDate.
BOOL CDatabaseDesc::SetTeacherDate(int code, const CTime &value, CRecTeachers *pTeachers)
{
    if (!pTeachers || code != kOptionalTeacherDate1)
        return FALSE;
    // The time 0 is no date: day 0, whatever the time zone.
    pTeachers->m_dtOptionalTeacherDate1 = value.GetTime() == 0 ? COleDateTime(0.0) : ToOleDate(value);
    return TRUE;
}

// Goes further than the student versions: it also empties the name, the two texts, the date and
// the teacher ID. It sets the members of the record directly and leaves edit mode and update to
// the caller.
void CDatabaseDesc::ClearTeacherRecord(CRecTeachers *pTeachers) const
{
    if (!pTeachers)
        return;
    pTeachers->m_dtOptionalTeacherDate1 = COleDateTime(0.0);
    pTeachers->m_strTeacherName.clear();
    pTeachers->m_strOptionalTeacherString1.clear();
    pTeachers->m_strOptionalTeacherString2.clear();
    pTeachers->m_lTeacherID = 0;
    // Class ID and the ten optional fields take the missing value of the teacher columns
    // that describe them (146-156).
    const int classIDColumn = 146;
    // Code 93 takes the type of column 146 and code 103 that of column 156. The loop stays within
    // the codes TeacherLong knows, so the pointer is not null.
    for (int code = kClassID; code <= kOptionalTeacher10; ++code)
        *TeacherLong(code, pTeachers) = MissingValue(GetColumnType(classIDColumn + code - kClassID));
}

// The mask must be a single table bit, and the columns must belong to that table. With any other
// mask the four pointers below are all null and nothing is written.
void CDatabaseDesc::ClearColumns(int first, int last, int tableMask, CDaoRecordset *pRecordset) const
{
    if (!pRecordset)
        return;
    CDaoRecordset *sb = tableMask == TM_STUDENT_BACKGROUND ? pRecordset : nullptr;
    CDaoRecordset *ab = tableMask == TM_ANNUAL_BACKGROUND ? pRecordset : nullptr;
    CDaoRecordset *ao = tableMask == TM_ANNUAL_OUTCOME ? pRecordset : nullptr;
    CDaoRecordset *aob = tableMask == TM_ANNUAL_OPTIONAL_BACKGROUND ? pRecordset : nullptr;
    for (int column = first; column <= last; ++column) {
        // The type comes from the project's dictionary, so a column the user changed from Number
        // to Category is cleared to -1. SetFieldValue then picks the form of the stored value from
        // the built-in type.
        const int type = GetColumnType(column);
        if (type == CT_NUMBER || type == CT_DECIMAL || type == CT_CATEGORY)
            SetFieldValue(column, MissingValue(type), sb, ab, ao, aob);
    }
}

// Starts at 1 so that the key in column 0, Student ID, is kept.
void CDatabaseDesc::ClearStudentBackgroundRecord(CDaoRecordset *pRecordset) const
{
    ClearColumns(1, 22, TM_STUDENT_BACKGROUND, pRecordset);
}

// Starts at 24 because column 23 is the key Year, which must survive the clearing.
void CDatabaseDesc::ClearAnnualBackgroundRecord(CDaoRecordset *pRecordset) const
{
    ClearColumns(24, 30, TM_ANNUAL_BACKGROUND, pRecordset);
}

void CDatabaseDesc::ClearAnnualOptionalBackgroundRecord(CDaoRecordset *pRecordset) const
{
    ClearColumns(31, 87, TM_ANNUAL_OPTIONAL_BACKGROUND, pRecordset);
}

void CDatabaseDesc::ClearAnnualOutcomeRecord(CDaoRecordset *pRecordset) const
{
    ClearColumns(88, 143, TM_ANNUAL_OUTCOME, pRecordset);
}
