#include "app/database/DBDesc.h"

#include "app/database/CategoryChangeJournal.h"
#include "app/database/RecAnnualOptionalBackground.h"
#include "app/database/RecStudentBackground.h"
#include "app/database/RecTeachers.h"
#include "app/database/StoredDate.h"
#include "platform/base/Exception.h"
#include "platform/base/Text.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordset.h"

#include <QLocale>
#include <QStringList>

#include <vector>

#include <cmath>
#include <optional>

namespace {

const ColumnSchemaEntry *BuiltIn(int column)
{
    return IsValidColumn(column) ? &BuiltInColumnTable[column] : nullptr;
}

// The field names of the fixed schema, made once: a walk reads fields by name on every row.
const QString &FieldName(const ColumnSchemaEntry &entry)
{
    static const std::vector<QString> names = [] {
        std::vector<QString> all;
        all.reserve(kColumnCount);
        for (const ColumnSchemaEntry &e : BuiltInColumnTable)
            all.push_back(QString::fromLatin1(e.name));
        return all;
    }();
    return names[static_cast<size_t>(&entry - BuiltInColumnTable)];
}

// The one recordset that a read takes for a column's mask; null when none fits.
CDaoRecordset *ReadRecordset(int mask, CDaoRecordset *pStudentBackground, CDaoRecordset *pAnnualBackground,
                             CDaoRecordset *pAnnualOutcome, CDaoRecordset *pAnnualOptionalBackground)
{
    switch (mask) {
    case TM_STUDENT_BACKGROUND:
    case TM_STUDENT_KEYS:
        return pStudentBackground;
    case TM_ANNUAL_BACKGROUND:
    case TM_ANNUAL_KEYS:
        return pAnnualBackground;
    case TM_ANNUAL_OPTIONAL_BACKGROUND:
        return pAnnualOptionalBackground;
    case TM_ANNUAL_OUTCOME:
        return pAnnualOutcome;
    default:
        return nullptr;
    }
}

// Writes one value into every table of the mask that has a recordset, in table-bit order.
BOOL WriteToTables(const QString &field, const COleVariant &value, int mask, CDaoRecordset *pStudentBackground,
                   CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                   CDaoRecordset *pAnnualOptionalBackground)
{
    const struct { int bit; CDaoRecordset *rs; } targets[] = {
        {TM_STUDENT_BACKGROUND, pStudentBackground},
        {TM_ANNUAL_BACKGROUND, pAnnualBackground},
        {TM_ANNUAL_OPTIONAL_BACKGROUND, pAnnualOptionalBackground},
        {TM_ANNUAL_OUTCOME, pAnnualOutcome},
    };
    try {
        for (const auto &target : targets) {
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

// Midnight of the calendar day of a stored date.
CTime DayOf(const COleDateTime &date)
{
    return CTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

COleDateTime ToOleDate(const CTime &time)
{
    return COleDateTime(time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute(),
                        time.GetSecond());
}

// The integer and text members of the teacher record by field code; null for other codes.
// Teachers is CRecTeachers or const CRecTeachers.
template <typename Teachers>
auto TeacherLong(int code, Teachers *pTeachers) -> decltype(&pTeachers->m_lClassID)
{
    decltype(&pTeachers->m_lClassID) const fields[] = {
        &pTeachers->m_lClassID,
        &pTeachers->m_lOptionalTeacher1, &pTeachers->m_lOptionalTeacher2, &pTeachers->m_lOptionalTeacher3,
        &pTeachers->m_lOptionalTeacher4, &pTeachers->m_lOptionalTeacher5, &pTeachers->m_lOptionalTeacher6,
        &pTeachers->m_lOptionalTeacher7, &pTeachers->m_lOptionalTeacher8, &pTeachers->m_lOptionalTeacher9,
        &pTeachers->m_lOptionalTeacher10,
    };
    if (code < CDatabaseDesc::kClassID || code > CDatabaseDesc::kOptionalTeacher10)
        return nullptr;
    return fields[code - CDatabaseDesc::kClassID];
}

template <typename Teachers>
auto TeacherText(int code, Teachers *pTeachers) -> decltype(&pTeachers->m_strTeacherName)
{
    switch (code) {
    case CDatabaseDesc::kTeacherName: return &pTeachers->m_strTeacherName;
    case CDatabaseDesc::kOptionalTeacherString1: return &pTeachers->m_strOptionalTeacherString1;
    case CDatabaseDesc::kOptionalTeacherString2: return &pTeachers->m_strOptionalTeacherString2;
    default: return nullptr;
    }
}

int MissingValue(int type)
{
    return (type == CT_NUMBER || type == CT_DECIMAL) ? kMissingNumber : kMissingCategory;
}

} // namespace

int CDatabaseDesc::GetColumnType(int column) const
{
    const CColumnDesc *desc = FindColumn(column);
    return desc ? desc->GetType() : CT_NONE;
}

int CDatabaseDesc::GetColumnTableMask(int column)
{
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
    default: return {};
    }
    return brackets ? QLatin1Char('[') + name + QLatin1Char(']') : name;
}

BOOL CDatabaseDesc::SetFieldValue(int column, int value, CDaoRecordset *pStudentBackground,
                                  CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                                  CDaoRecordset *pAnnualOptionalBackground, int type, int mask)
{
    const ColumnSchemaEntry *entry = BuiltIn(column);
    if (!entry)
        return FALSE;
    if (type == 0)
        type = entry->type;
    if ((type & 7) == 0)
        return FALSE;
    const COleVariant variant = (type & 2) ? COleVariant(static_cast<int>(value))
                                           : COleVariant(static_cast<float>(value));
    if (mask == 0)
        mask = GetColumnTableMask(column);
    return WriteToTables(FieldName(*entry), variant, mask, pStudentBackground, pAnnualBackground,
                         pAnnualOutcome, pAnnualOptionalBackground);
}

BOOL CDatabaseDesc::SetFieldString(int column, const QString &value, CDaoRecordset *pStudentBackground,
                                   CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                                   CDaoRecordset *pAnnualOptionalBackground, int type, int mask)
{
    const ColumnSchemaEntry *entry = BuiltIn(column);
    if (!entry)
        return FALSE;
    if (type == 0)
        type = entry->type;
    if ((type & 1) == 0)
        return FALSE;
    if (mask == 0)
        mask = GetColumnTableMask(column);
    return WriteToTables(FieldName(*entry), COleVariant(value), mask, pStudentBackground, pAnnualBackground,
                         pAnnualOutcome, pAnnualOptionalBackground);
}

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
    const bool sameDay = stored->GetYear() == value.GetYear() && stored->GetMonth() == value.GetMonth()
                      && stored->GetDay() == value.GetDay();
    if (!sameDay)
        *stored = ToOleDate(value);
    return TRUE;
}

BOOL CDatabaseDesc::GetFieldValue(int column, int *value, CDaoRecordset *pStudentBackground,
                                  CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                                  CDaoRecordset *pAnnualOptionalBackground)
{
    const ColumnSchemaEntry *entry = BuiltIn(column);
    if (!entry || !value || (entry->type & 7) == 0)
        return FALSE;
    CDaoRecordset *rs = ReadRecordset(GetColumnTableMask(column), pStudentBackground, pAnnualBackground,
                                      pAnnualOutcome, pAnnualOptionalBackground);
    COleVariant field;
    if (!rs || !ReadField(rs, FieldName(*entry), &field))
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
    const ColumnSchemaEntry *entry = BuiltIn(column);
    if (!entry || (entry->type & 1) == 0)
        return FALSE;
    CDaoRecordset *rs = ReadRecordset(GetColumnTableMask(column), pStudentBackground, pAnnualBackground,
                                      pAnnualOutcome, pAnnualOptionalBackground);
    COleVariant field;
    if (!rs || !ReadField(rs, FieldName(*entry), &field))
        return FALSE;
    if (field.IsEmptyOrNull())
        return TRUE;
    if (field.vt != VT_BSTR)
        return FALSE;
    *value = field.bstrVal();
    return TRUE;
}

BOOL CDatabaseDesc::GetFieldDate(int column, CTime *value, CDaoRecordset *pStudentBackground,
                                 CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                                 CDaoRecordset *pAnnualOptionalBackground)
{
    const ColumnSchemaEntry *entry = BuiltIn(column);
    if (!entry || !value || (entry->type & 5) == 0)
        return FALSE;
    CDaoRecordset *rs = ReadRecordset(GetColumnTableMask(column), pStudentBackground, pAnnualBackground,
                                      pAnnualOutcome, pAnnualOptionalBackground);
    COleVariant field;
    if (!rs || !ReadField(rs, FieldName(*entry), &field))
        return FALSE;
    if (field.IsEmptyOrNull())
        return TRUE;
    if (field.vt != VT_DATE)
        return FALSE;
    const COleDateTime date(field.date());
    *value = date.GetYear() < 1970 ? CTime(0) : DayOf(date);
    return TRUE;
}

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
    return ReadField(pRecordset, FieldName(*entry), value) ? TRUE : FALSE;
}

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

BOOL CDatabaseDesc::SetTeacherDate(int code, const CTime &value, CRecTeachers *pTeachers)
{
    if (!pTeachers || code != kOptionalTeacherDate1)
        return FALSE;
    // The time 0 is no date: day 0, whatever the time zone.
    pTeachers->m_dtOptionalTeacherDate1 = value.GetTime() == 0 ? COleDateTime(0.0) : ToOleDate(value);
    return TRUE;
}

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
    for (int code = kClassID; code <= kOptionalTeacher10; ++code)
        *TeacherLong(code, pTeachers) = MissingValue(GetColumnType(classIDColumn + code - kClassID));
}

void CDatabaseDesc::ClearColumns(int first, int last, int tableMask, CDaoRecordset *pRecordset) const
{
    if (!pRecordset)
        return;
    CDaoRecordset *sb = tableMask == TM_STUDENT_BACKGROUND ? pRecordset : nullptr;
    CDaoRecordset *ab = tableMask == TM_ANNUAL_BACKGROUND ? pRecordset : nullptr;
    CDaoRecordset *ao = tableMask == TM_ANNUAL_OUTCOME ? pRecordset : nullptr;
    CDaoRecordset *aob = tableMask == TM_ANNUAL_OPTIONAL_BACKGROUND ? pRecordset : nullptr;
    for (int column = first; column <= last; ++column) {
        const int type = GetColumnType(column);
        if (type == CT_NUMBER || type == CT_DECIMAL || type == CT_CATEGORY)
            SetFieldValue(column, MissingValue(type), sb, ab, ao, aob);
    }
}

void CDatabaseDesc::ClearStudentBackgroundRecord(CDaoRecordset *pRecordset) const
{
    ClearColumns(1, 22, TM_STUDENT_BACKGROUND, pRecordset);
}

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

namespace {

QString KindName(VARTYPE kind)
{
    switch (kind) {
    case VT_EMPTY: return QStringLiteral("VT_EMPTY");
    case VT_NULL: return QStringLiteral("VT_NULL");
    case VT_I2: return QStringLiteral("VT_I2");
    case VT_I4: return QStringLiteral("VT_I4");
    case VT_R4: return QStringLiteral("VT_R4");
    case VT_R8: return QStringLiteral("VT_R8");
    case VT_CY: return QStringLiteral("VT_CY");
    case VT_DATE: return QStringLiteral("VT_DATE");
    case VT_BSTR: return QStringLiteral("VT_BSTR");
    case VT_BOOL: return QStringLiteral("VT_BOOL");
    case VT_UI1: return QStringLiteral("VT_UI1");
    case VT_DISPATCH: return QStringLiteral("VT_DISPATCH");
    case VT_ERROR: return QStringLiteral("VT_ERROR");
    case VT_VARIANT: return QStringLiteral("VT_VARIANT");
    case VT_UNKNOWN: return QStringLiteral("VT_UNKNOWN");
    case VT_I1: return QStringLiteral("VT_I1");
    case VT_UI2: return QStringLiteral("VT_UI2");
    case VT_UI4: return QStringLiteral("VT_UI4");
    case VT_I8: return QStringLiteral("VT_I8");
    case VT_UI8: return QStringLiteral("VT_UI8");
    case VT_INT: return QStringLiteral("VT_INT");
    case VT_UINT: return QStringLiteral("VT_UINT");
    case VT_VOID: return QStringLiteral("VT_VOID");
    case VT_HRESULT: return QStringLiteral("VT_HRESULT");
    case VT_PTR: return QStringLiteral("VT_PTR");
    case VT_SAFEARRAY: return QStringLiteral("VT_SAFEARRAY");
    case VT_CARRAY: return QStringLiteral("VT_CARRAY");
    case VT_USERDEFINED: return QStringLiteral("VT_USERDEFINED");
    case VT_LPSTR: return QStringLiteral("VT_LPSTR");
    case VT_LPWSTR: return QStringLiteral("VT_LPWSTR");
    case VT_FILETIME: return QStringLiteral("VT_FILETIME");
    case VT_BLOB: return QStringLiteral("VT_BLOB");
    case VT_STREAM: return QStringLiteral("VT_STREAM");
    case VT_STORAGE: return QStringLiteral("VT_STORAGE");
    case VT_STREAMED_OBJECT: return QStringLiteral("VT_STREAMED_OBJECT");
    case VT_STORED_OBJECT: return QStringLiteral("VT_STORED_OBJECT");
    case VT_BLOB_OBJECT: return QStringLiteral("VT_BLOB_OBJECT");
    case VT_CF: return QStringLiteral("VT_CF");
    case VT_CLSID: return QStringLiteral("VT_CLSID");
    default: return QStringLiteral("Fish");
    }
}

QString DateText(double day)
{
    const COleDateTime date(day);
    double whole = 0.0;
    const double fraction = std::modf(day, &whole);
    if (fraction == 0.0)
        return date.Format(QStringLiteral("%x"));
    return date.Format(day >= 1.0 ? QStringLiteral("%c") : QStringLiteral("%X"));
}

} // namespace

QString VariantToString(const COleVariant &value)
{
    QString text;
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        break;
    case VT_I2: text = QString::asprintf("%hd", value.iVal()); break;
    case VT_I4: text = QString::asprintf("%d", static_cast<int>(value.lVal())); break;
    case VT_R4: text = QString::asprintf("%e", static_cast<double>(value.fltVal())); break;
    case VT_R8: text = QString::asprintf("%e", value.dblVal()); break;
    case VT_CY: text = QLocale::system().toCurrencyString(static_cast<double>(value.cyVal()) / 10000.0); break;
    case VT_DATE: text = DateText(value.date()); break;
    case VT_BSTR: text = value.bstrVal(); break;
    case VT_BOOL: text = value.boolVal() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); break;
    case VT_UI1: text = QString::asprintf("0x%02hX", static_cast<unsigned short>(value.bVal())); break;
    default:
        // The plain kinds above are the ones our tables hold; the rest are named.
        text = KindName(value.vt);
        break;
    }
    const VARTYPE flags = value.vt & (VT_ARRAY | VT_BYREF);
    if (value.vt & VT_ARRAY)
        text = QStringLiteral("Array of ");
    if (value.vt & VT_BYREF)
        text += QStringLiteral("Pointer to ");
    if (flags)
        text += KindName(value.vt & ~(VT_ARRAY | VT_BYREF));
    return text;
}

int NormalizeColumnType(int type)
{
    if (type <= 0)
        return 0;
    return type >= 7 ? 7 : type;
}

QString IntArrayToText(const std::vector<int> &values)
{
    QString text = QString::number(values.size());
    for (int value : values)
        text += QLatin1Char('q') + QString::number(value);
    return text;
}

BOOL TextToIntArray(const QString &text, std::vector<int> *values)
{
    // A stored list is a handful of years; a larger count is a damaged text.
    constexpr int kMaxCount = 0xFFFF;
    if (!values || !text.contains(QLatin1Char('q')))
        return FALSE;
    const int count = AtoI(text);
    if (count > kMaxCount)
        return FALSE;
    const QStringList numbers = text.split(QLatin1Char('q'));
    values->assign(count > 0 ? count : 0, 0);
    for (int i = 0; i < count && i + 1 < numbers.size(); ++i)
        (*values)[i] = AtoI(numbers.at(i + 1));
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// The dictionary: descriptions, subtypes, passwords and their storage.

#include "app/base/JOVApp.h"
#include "app/database/DBArchive.h"
#include "app/database/PasswordDigest.h"
#include "app/database/WorkspaceTransaction.h"
#include "platform/base/Archive.h"
#include "platform/dao/DaoDatabase.h"

JOV_IMPLEMENT_SERIAL(CDatabaseDesc, CObject, VERSIONABLE_SCHEMA | 0x300)

namespace {

const QString kDictionarySource = QStringLiteral("DBDesc");

void LogDictionaryError(const QString &message, int line)
{
    CJOVApp::LogError(message, kDictionarySource, line);
}

void LogDictionaryException(const CException &e, int line)
{
    CJOVApp::LogException(&e, kDictionarySource, line);
}

void CloseLogged(CDaoRecordset *pRecordset, int line)
{
    try {
        if (pRecordset && pRecordset->IsOpen())
            pRecordset->Close();
    } catch (const CException &e) {
        LogDictionaryException(e, line);
    }
}

struct BuiltInSubType
{
    int id;
    const char *name;
    int min;
    int max;
    int type;
};

// Names are exact, trailing blanks included.
constexpr BuiltInSubType kBuiltInSubTypes[] = {
    {100, "Default", 0, 2000, CT_NUMBER},
    {101, "ACT ", 1, 36, CT_NUMBER},
    {102, "Large Scale ", 101, 2000, CT_NUMBER},
    {103, "NCE", 10, 999, CT_NUMBER},
    {104, "Percent", 0, 100, CT_NUMBER},
    {105, "Percentile Rank", 1, 99, CT_NUMBER},
    {106, "Placement Test", 1, 6, CT_NUMBER},
    {107, "Stanine", 1, 9, CT_NUMBER},
    {108, "ISAT Scaled Score", 120, 200, CT_NUMBER},
    {200, "Default", 0, 2000, CT_DECIMAL},
    {201, "GPA-4 point", 1, 4, CT_DECIMAL},
    {202, "GPA-5 point", 1, 5, CT_DECIMAL},
    {203, "NCE", 1, 99, CT_DECIMAL},
    {204, "Percent", 0, 100, CT_DECIMAL},
    {205, "Probability", 0, 1, CT_DECIMAL},
};

struct TypeInfo
{
    const char *displayName;
    int maskBit;
    int groupSlot;
    int perennialImage;
    int annualImage;
};

// Indexed by type code 1-6.
constexpr TypeInfo kTypes[] = {
    {"Text", 1, 3, 7, 12},
    {"Number (Integer)", 2, 1, 8, 13},
    {"Category", 4, 0, 6, 11},
    {"Category", 16, 0, 2, 2},
    {"Date", 8, 4, 10, 15},
    {"Number (Decimal)", 32, 2, 9, 14},
};

const TypeInfo *TypeOf(int type)
{
    return (type >= CT_TEXT && type <= CT_DECIMAL) ? &kTypes[type - 1] : nullptr;
}

template <class Desc>
Desc DefaultDescription(const ColumnSchemaEntry &entry)
{
    Desc desc(entry.type, QString::fromLatin1(entry.name));
    desc.SetColName(QString::fromLatin1(entry.shortName));
    if (entry.type == CT_NUMBER || entry.type == CT_CATEGORY || entry.type == CT_YESNO || entry.type == CT_DECIMAL)
        desc.AddMissingCategories();
    return desc;
}

// The integer at the start of a text: blanks, an optional sign, digits.
int LeadingInt(const QString &text)
{
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        if (value < 10000000000LL)
            value = value * 10 + (text[i].unicode() - '0');
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Reads an array of descriptions in the archive form: a count, then each record.
template <class Desc>
void ReadDescriptions(CArchive &ar, std::vector<Desc> &descriptions)
{
    const qsizetype count = ar.ReadCount();
    if (count > kColumnCount) // a damaged record
        throw CArchiveException(CArchiveException::badIndex, ar.GetFileName());
    descriptions.resize(static_cast<size_t>(count));
    for (Desc &desc : descriptions)
        desc.Serialize(ar);
}

} // namespace

CDatabaseDesc::CDatabaseDesc()
{
    AddDefaultSubTypes();
}

CDatabaseDesc::~CDatabaseDesc()
{
    RemoveAll();
}

void CDatabaseDesc::Initialize(const QString &password, CDaoDatabase *pDatabase, CDictionaryOwner *pDocument)
{
    m_pDocument = pDocument;
    // An empty password gives a slot that accepts nothing (and costs no digest).
    m_aPasswords.assign(1, password.isEmpty() ? QString() : MakePasswordRecord(password));
    m_aPerennial.clear();
    m_aAnnual.clear();
    m_aTeacher.clear();
    for (const ColumnSchemaEntry &entry : DefaultPerennialColumns)
        m_aPerennial.push_back(DefaultDescription<CPerennialColumnDesc>(entry));
    for (const ColumnSchemaEntry &entry : DefaultAnnualColumns)
        m_aAnnual.push_back(DefaultDescription<CAnnualColumnDesc>(entry));
    for (int column = kFirstTeacherColumn; column < kColumnCount; ++column) {
        m_aTeacher.push_back(DefaultDescription<CPerennialColumnDesc>(BuiltInColumnTable[column]));
        m_aTeacher.back().SetColID(column);
    }
    ValidateColumnIDs();
    m_mapNumericSubTypes.clear();
    m_mapCategorySubTypes.clear();
    AddDefaultSubTypes();
    m_pDatabase = pDatabase;
}

void CDatabaseDesc::RemoveAll()
{
    m_aPasswords.clear();
    m_aPerennial.clear();
    m_aAnnual.clear();
    m_aTeacher.clear();
    m_mapNumericSubTypes.clear();
    m_mapCategorySubTypes.clear();
    AddDefaultSubTypes();
    m_pDatabase = nullptr;
    m_pDocument = nullptr;
}

void CDatabaseDesc::ValidateColumnIDs()
{
    for (size_t i = 0; i < m_aPerennial.size(); ++i) {
        m_aPerennial[i].SetDictionary(this);
        if (m_aPerennial[i].GetColID() != static_cast<int>(i))
            m_aPerennial[i].SetColID(static_cast<int>(i));
    }
    if (GetPerennialCount() != kPerennialColumnCount)
        LogDictionaryError(QStringLiteral("There should be %1 Perennial Columns, but there are %2.")
                               .arg(kPerennialColumnCount)
                               .arg(GetPerennialCount()),
                           __LINE__);
    for (size_t i = 0; i < m_aAnnual.size(); ++i) {
        m_aAnnual[i].SetDictionary(this);
        if (m_aAnnual[i].GetColID() != static_cast<int>(i) + kFirstAnnualColumn)
            m_aAnnual[i].SetColID(static_cast<int>(i) + kFirstAnnualColumn);
    }
    if (GetAnnualCount() != kAnnualColumnCount)
        LogDictionaryError(QStringLiteral("There should be %1 Annual Columns, but there are %2.")
                               .arg(kAnnualColumnCount)
                               .arg(GetAnnualCount()),
                           __LINE__);
    for (CPerennialColumnDesc &desc : m_aTeacher)
        desc.SetDictionary(this);
}

const CColumnDesc *CDatabaseDesc::PeekColumnDesc(int column) const
{
    return FindColumn(column);
}

const CColumnDesc *CDatabaseDesc::FindColumn(int column) const
{
    if (column < 0)
        return nullptr;
    if (column < kFirstAnnualColumn)
        return column < GetPerennialCount() ? &m_aPerennial[column] : nullptr;
    if (column < kFirstTeacherColumn)
        return column - kFirstAnnualColumn < GetAnnualCount() ? &m_aAnnual[column - kFirstAnnualColumn] : nullptr;
    if (column < kColumnCount)
        return column - kFirstTeacherColumn < GetTeacherCount() ? &m_aTeacher[column - kFirstTeacherColumn] : nullptr;
    return nullptr;
}

BOOL CDatabaseDesc::GetColumnDesc(int column, CColumnDesc &out) const
{
    const CColumnDesc *desc = FindColumn(column);
    if (!desc)
        return FALSE;
    out = *desc;
    out.SetDictionary(this);
    return TRUE;
}

CColumnDesc CDatabaseDesc::GetColumnDesc(int column) const
{
    CColumnDesc out;
    if (!GetColumnDesc(column, out))
        out.SetColID(-1);
    return out;
}

BOOL CDatabaseDesc::GetPerennialColumnDesc(int index, CPerennialColumnDesc &out) const
{
    if (index < 0 || index >= GetPerennialCount())
        return FALSE;
    out = m_aPerennial[index];
    out.SetDictionary(this);
    return TRUE;
}

BOOL CDatabaseDesc::SetPerennialColumnDesc(int index, const CPerennialColumnDesc &desc)
{
    if (index < 0 || index >= GetPerennialCount())
        return FALSE;
    m_aPerennial[index] = desc;
    m_aPerennial[index].SetDictionary(this);
    return TRUE;
}

BOOL CDatabaseDesc::GetAnnualColumnDesc(int column, CAnnualColumnDesc &out) const
{
    const int index = column - kFirstAnnualColumn;
    if (index < 0 || index >= GetAnnualCount())
        return FALSE;
    out = m_aAnnual[index];
    out.SetDictionary(this);
    return TRUE;
}

BOOL CDatabaseDesc::SetAnnualColumnDesc(int column, const CAnnualColumnDesc &desc)
{
    const int index = column - kFirstAnnualColumn;
    if (index < 0 || index >= GetAnnualCount())
        return FALSE;
    m_aAnnual[index] = desc;
    m_aAnnual[index].SetDictionary(this);
    return TRUE;
}

BOOL CDatabaseDesc::GetTeacherColumnDesc(int column, CPerennialColumnDesc &out) const
{
    const int index = column - kFirstTeacherColumn;
    if (index < 0 || index >= GetTeacherCount())
        return FALSE;
    out = m_aTeacher[index];
    out.SetDictionary(this);
    return TRUE;
}

BOOL CDatabaseDesc::SetTeacherColumnDesc(int column, const CPerennialColumnDesc &desc)
{
    const int index = column - kFirstTeacherColumn;
    if (index < 0 || index >= GetTeacherCount())
        return FALSE;
    m_aTeacher[index] = desc;
    m_aTeacher[index].SetDictionary(this);
    return TRUE;
}

int CDatabaseDesc::FindAnnualColumnByDefaultName(const QString &text)
{
    for (int i = 0; i < kAnnualColumnCount; ++i) {
        if (QString::fromLatin1(DefaultAnnualColumns[i].shortName) == text)
            return kFirstAnnualColumn + i;
    }
    return -1;
}

QString CDatabaseDesc::GetColName(int column) const
{
    const CColumnDesc *desc = FindColumn(column);
    return desc ? desc->GetColName() : QString();
}

QString CDatabaseDesc::GetOriginalName(int column) const
{
    const CColumnDesc *desc = FindColumn(column);
    return desc ? desc->GetOriginalName() : QString();
}

int CDatabaseDesc::GetUpperBound(int column) const
{
    const CColumnDesc *desc = FindColumn(column);
    return desc ? desc->GetUpperBound() : kNoUpperBound;
}

int CDatabaseDesc::GetLowerBound(int column) const
{
    const CColumnDesc *desc = FindColumn(column);
    return desc ? desc->GetLowerBound() : kNoLowerBound;
}

int CDatabaseDesc::GetDecimalPlaces(int column) const
{
    const CColumnDesc *desc = FindColumn(column);
    return desc ? desc->GetDecimalPlaces() : 0;
}

BOOL CDatabaseDesc::GetCategoryArray(int column, CCategoryArray &out, BOOL sorted) const
{
    const CColumnDesc *desc = FindColumn(column);
    if (!desc)
        return FALSE;
    desc->GetCategoryArray(out, sorted);
    return TRUE;
}

int CDatabaseDesc::ToStoredValue(int column, float shown) const
{
    const CColumnDesc *desc = FindColumn(column);
    return desc ? desc->ToStoredValue(shown) : CColumnDesc().ToStoredValue(shown);
}

float CDatabaseDesc::ToDisplayValue(int column, int stored) const
{
    const CColumnDesc *desc = FindColumn(column);
    return desc ? desc->ToDisplayValue(stored) : static_cast<float>(stored);
}

BOOL CDatabaseDesc::GetFieldText(int column, QString &out, CDaoRecordset *pRecordset) const
{
    if (!pRecordset)
        return FALSE;
    // An integer field is its stored value; other kinds are read through their text. Integers
    // and texts come straight from the row, the rest through a variant.
    QString text;
    int stored = 0;
    const bool integer = GetRecordsetValue(column, &stored, pRecordset);
    if (!integer) {
        if (!GetRecordsetString(column, &text, pRecordset)) {
            COleVariant value;
            if (!GetRecordsetVariant(column, &value, pRecordset))
                return FALSE;
            text = VariantToString(value);
        }
        if (text.isEmpty()) {
            out = text;
            return FALSE;
        }
        stored = LeadingInt(text);
    }
    const CColumnDesc *desc = column <= 22 ? static_cast<const CColumnDesc *>(
                                                 column >= 0 && column < GetPerennialCount() ? &m_aPerennial[column] : nullptr)
                                           : FindColumn(column < kFirstTeacherColumn ? column : -1);
    const int type = desc ? desc->GetType() : CT_NONE;
    if (integer && type != CT_NUMBER && type != CT_DECIMAL && type != CT_CATEGORY && type != CT_YESNO)
        text = QString::number(stored);
    if (desc) {
        switch (desc->GetType()) {
        case CT_NUMBER:
            text = desc->IsValidValue(stored) ? QString::number(stored) : QString();
            break;
        case CT_DECIMAL:
            if (desc->IsValidValue(stored))
                desc->FormatValue(text, stored);
            else
                text.clear();
            break;
        case CT_CATEGORY:
            text = desc->GetCategoryName(stored);
            break;
        case CT_YESNO:
            text = stored != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
            break;
        default:
            break;
        }
    }
    out = text;
    return out.isEmpty() ? FALSE : TRUE;
}

void CDatabaseDesc::ResetColumnToDefault(int column)
{
    if (IsPerennialColumn(column) && column < GetPerennialCount()) {
        CPerennialColumnDesc desc = DefaultDescription<CPerennialColumnDesc>(DefaultPerennialColumns[column]);
        desc.SetColID(m_aPerennial[column].GetColID());
        desc.SetDictionary(this);
        m_aPerennial[column] = desc;
    } else if (IsAnnualColumn(column) && column - kFirstAnnualColumn < GetAnnualCount()) {
        const int index = column - kFirstAnnualColumn;
        CAnnualColumnDesc desc = DefaultDescription<CAnnualColumnDesc>(DefaultAnnualColumns[index]);
        desc.SetColID(m_aAnnual[index].GetColID());
        desc.SetDictionary(this);
        m_aAnnual[index] = desc;
    }
}

void CDatabaseDesc::AddPassword(const QString &password, int slot)
{
    if (slot < 0)
        return;
    if (slot >= GetPasswordCount())
        m_aPasswords.resize(static_cast<size_t>(slot) + 1);
    m_aPasswords[slot] = MakePasswordRecord(password);
}

BOOL CDatabaseDesc::CheckPassword(const QString &password, int slot)
{
    if (slot < 0 || slot >= GetPasswordCount())
        return FALSE;
    if (!VerifyPasswordRecord(m_aPasswords[slot], password))
        return FALSE;
    if (IsLegacyPasswordRecord(m_aPasswords[slot])) {
        m_aPasswords[slot] = MakePasswordRecord(password);
        SetModified(TRUE);
    }
    return TRUE;
}

BOOL CDatabaseDesc::AddNumericSubType(int id, const QString &name, int min, int max, int type)
{
    try {
        CNumericSubType subType(name, max, min, type);
        subType.SetID(id);
        m_mapNumericSubTypes[id] = subType;
    } catch (const std::bad_alloc &) {
        LogDictionaryError(QStringLiteral("Unable to add Numeric Subtype %1: %2").arg(id).arg(name), __LINE__);
        return FALSE;
    }
    return TRUE;
}

void CDatabaseDesc::AddDefaultSubTypes()
{
    for (const BuiltInSubType &s : kBuiltInSubTypes)
        AddNumericSubType(s.id, QString::fromLatin1(s.name), s.min, s.max, s.type);
}

int CDatabaseDesc::NewSubTypeID() const
{
    long long largest = 0;
    if (!m_mapNumericSubTypes.empty())
        largest = std::max<long long>(largest, m_mapNumericSubTypes.rbegin()->first);
    if (!m_mapCategorySubTypes.empty())
        largest = std::max<long long>(largest, m_mapCategorySubTypes.rbegin()->first);
    const long long now = std::min<long long>(CJOVApp::GetTime(), INT32_MAX);
    return static_cast<int>(std::min<long long>(std::max(now, largest + 1), INT32_MAX));
}

int CDatabaseDesc::AddNewNumericSubType(const QString &name, int min, int max, int type)
{
    const int id = NewSubTypeID();
    return AddNumericSubType(id, name, min, max, type) ? id : 0;
}

int CDatabaseDesc::AddNewCategorySubType(const QString &name, const CCategoryArray &values)
{
    const int id = NewSubTypeID();
    CCategorySubType subType(name, CT_CATEGORY, values);
    subType.SetID(id);
    m_mapCategorySubTypes[id] = subType;
    return id;
}

BOOL CDatabaseDesc::LookupNumericSubType(int id, CNumericSubType &out) const
{
    const auto it = m_mapNumericSubTypes.find(id);
    if (it == m_mapNumericSubTypes.end())
        return FALSE;
    out = it->second;
    return TRUE;
}

BOOL CDatabaseDesc::LookupCategorySubType(int id, CCategorySubType &out) const
{
    const auto it = m_mapCategorySubTypes.find(id);
    if (it == m_mapCategorySubTypes.end())
        return FALSE;
    out = it->second;
    return TRUE;
}

QString CDatabaseDesc::GetTypeDisplayName(int type)
{
    const TypeInfo *info = TypeOf(type);
    return info ? QString::fromLatin1(info->displayName) : QString();
}

int CDatabaseDesc::GetTypeFromDisplayName(const QString &text)
{
    for (int type : {CT_TEXT, CT_NUMBER, CT_CATEGORY, CT_DATE, CT_DECIMAL}) {
        if (text == QLatin1String(TypeOf(type)->displayName))
            return type;
    }
    return CT_NONE;
}

int CDatabaseDesc::GetTypeImageIndex(int type, BOOL annual)
{
    const TypeInfo *info = TypeOf(type);
    return info ? (annual ? info->annualImage : info->perennialImage) : 0;
}

int CDatabaseDesc::GetTypeMaskBit(int type)
{
    if (type == 8)
        return 34; // Number and Decimal together
    const TypeInfo *info = TypeOf(type);
    return info ? info->maskBit : 0;
}

BOOL CDatabaseDesc::TypeMatchesMask(int type, unsigned int mask)
{
    const TypeInfo *info = TypeOf(type);
    return (info && (mask & static_cast<unsigned int>(info->maskBit))) ? TRUE : FALSE;
}

int CDatabaseDesc::GetTypeGroupIndex(int type)
{
    const TypeInfo *info = TypeOf(type);
    return info ? info->groupSlot : 0;
}

bool CDatabaseDesc::IsOldArchiveLoad(const CArchive &ar, const CDBArchive &dbArchive) const
{
    return ar.IsLoading() && !dbArchive.IsDictionaryInDatabase();
}

void CDatabaseDesc::Serialize(CArchive &ar)
{
    if (!m_pDatabase) {
        LogDictionaryError(QStringLiteral("The variable dictionary has no database to be kept in."), __LINE__);
        return;
    }
    CDBArchive dbArchive;
    dbArchive.SetDatabase(m_pDatabase);
    dbArchive.SetStoring(ar.IsStoring() ? TRUE : FALSE);
    // Storing rewrites about a thousand rows: in one transaction they cost one flush to
    // disk instead of one each.
    std::optional<CWorkspaceTransaction> transaction;
    if (ar.IsStoring())
        transaction.emplace(*m_pDatabase);
    SerializePasswords(ar, dbArchive);
    SerializeColumns(ar, dbArchive);
    SerializeSubTypes(ar, dbArchive);
    dbArchive.SetDBSave(-1);
    if (transaction) {
        // The lists and groups saved now hold every category change made so far.
        if (CDaoDatabase *pStudentDatabase = m_pDocument ? m_pDocument->GetDatabase() : nullptr) {
            try {
                CCategoryChangeJournal::Clear(*pStudentDatabase);
            } catch (const CException &e) {
                LogDictionaryException(e, __LINE__);
                throw;
            }
        }
        try {
            transaction->Commit();
        } catch (const CException &e) {
            // The caller's save must not report success.
            LogDictionaryException(e, __LINE__);
            throw;
        }
    }
}

BOOL CDatabaseDesc::SerializePasswords(CArchive &ar, CDBArchive &dbArchive)
{
    dbArchive.m_nStatus = 1;
    if (IsOldArchiveLoad(ar, dbArchive)) {
        const qsizetype count = ar.ReadCount();
        m_aPasswords.clear();
        for (qsizetype i = 0; i < count; ++i) {
            int digest = 0;
            ar >> digest;
            m_aPasswords.push_back(QString::number(digest));
        }
        return TRUE;
    }
    CDaoDatabase *pStudentDatabase = m_pDocument ? m_pDocument->GetDatabase() : nullptr;
    std::unique_ptr<CDaoRecordset> rs;
    if (pStudentDatabase)
        rs = CDBArchive::GetTable(pStudentDatabase, QStringLiteral("_PASSWORD"), dbArchive.IsLoading());
    if (!rs) {
        dbArchive.m_nStatus = 0;
        if (dbArchive.IsLoading())
            m_aPasswords.clear(); // no password matches
        else if (pStudentDatabase) // a save that cannot keep the passwords has failed
            throw CDaoException(DaoError::Generic, QStringLiteral("Unable to write the passwords."));
        return FALSE;
    }
    try {
        if (dbArchive.IsStoring()) {
            bool atEnd = rs->IsEOF() != FALSE;
            for (const QString &record : m_aPasswords) {
                if (atEnd)
                    rs->AddNew();
                else
                    rs->Edit();
                rs->SetFieldValue(QStringLiteral("Password"), COleVariant(record));
                rs->Update();
                if (!atEnd) {
                    rs->MoveNext();
                    atEnd = rs->IsEOF() != FALSE;
                }
            }
            if (!atEnd)
                CDBArchive::DeleteToEnd(rs.get());
        } else {
            m_aPasswords.clear();
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const COleVariant value = rs->GetFieldValue(QStringLiteral("Password"));
                if (!value.IsEmptyOrNull())
                    m_aPasswords.push_back(VariantToString(value).trimmed());
            }
            if (m_aPasswords.empty())
                dbArchive.m_nStatus = 0;
        }
    } catch (const CException &e) {
        LogDictionaryException(e, __LINE__);
        dbArchive.m_nStatus = 0;
        if (dbArchive.IsStoring()) {
            CloseLogged(rs.get(), __LINE__);
            throw;
        }
    }
    CloseLogged(rs.get(), __LINE__);
    return dbArchive.m_nStatus ? TRUE : FALSE;
}

BOOL CDatabaseDesc::SerializeColumns(CArchive &ar, CDBArchive &dbArchive)
{
    dbArchive.m_nStatus = 1;
    int rowCount = 0;
    if (std::unique_ptr<CDaoRecordset> count =
            dbArchive.RunSQL(QStringLiteral("SELECT COUNT(*) as ColCount FROM [ColumnDescription]"))) {
        try {
            rowCount = count->GetFieldValue(QStringLiteral("ColCount")).ToLong();
        } catch (const CException &e) {
            LogDictionaryException(e, __LINE__);
        }
        CloseLogged(count.get(), __LINE__);
    }

    if (IsOldArchiveLoad(ar, dbArchive)) {
        if (rowCount == 0) {
            try {
                ReadDescriptions(ar, m_aPerennial);
                ReadDescriptions(ar, m_aAnnual);
                ReadDescriptions(ar, m_aTeacher);
            } catch (const CException &e) {
                LogDictionaryException(e, __LINE__);
                dbArchive.m_nStatus = 0;
            }
            ValidateColumnIDs();
            for (size_t i = 0; i < m_aTeacher.size(); ++i)
                m_aTeacher[i].SetColID(kFirstTeacherColumn + static_cast<int>(i));
            return dbArchive.m_nStatus ? TRUE : FALSE;
        }
        // The database's rows win; the archive's records are read past.
        std::vector<CPerennialColumnDesc> perennial;
        std::vector<CAnnualColumnDesc> annual;
        std::vector<CPerennialColumnDesc> teacher;
        ReadDescriptions(ar, perennial);
        ReadDescriptions(ar, annual);
        ReadDescriptions(ar, teacher);
    }

    std::unique_ptr<CDaoRecordset> rs =
        CDBArchive::GetTable(dbArchive.GetDatabase(), QStringLiteral("ColumnDescription"), FALSE, QStringLiteral("ColID"));
    if (!rs) {
        dbArchive.m_nStatus = 0;
        return FALSE;
    }
    try {
        std::vector<CColumnDesc *> columns;
        for (CPerennialColumnDesc &desc : m_aPerennial)
            columns.push_back(&desc);
        for (CAnnualColumnDesc &desc : m_aAnnual)
            columns.push_back(&desc);
        for (CColumnDesc *desc : columns) {
            if (dbArchive.IsStoring()) {
                desc->DBSerialize(rs.get(), &dbArchive);
                continue;
            }
            // Each description reads the row of its own column, so a missing or extra row
            // cannot shift the others.
            const COleVariant key(static_cast<short>(desc->GetColID()));
            if (rs->Seek(QStringLiteral("="), &key))
                desc->DBSerialize(rs.get(), &dbArchive);
            else
                LogDictionaryError(QStringLiteral("Column %1 has no stored description; it keeps its default.")
                                       .arg(desc->GetColID()),
                                   __LINE__);
        }
    } catch (const CException &e) {
        LogDictionaryException(e, __LINE__);
        dbArchive.m_nStatus = 0;
    }
    CloseLogged(rs.get(), __LINE__);
    return dbArchive.m_nStatus ? TRUE : FALSE;
}

BOOL CDatabaseDesc::SerializeSubTypes(CArchive &ar, CDBArchive &dbArchive)
{
    dbArchive.m_nStatus = 1;
    try {
        if (IsOldArchiveLoad(ar, dbArchive)) {
            int count = 0;
            ar >> count;
            for (int i = 0; i < count; ++i) {
                CNumericSubType subType;
                subType.Serialize(ar);
                m_mapNumericSubTypes[subType.GetID()] = subType;
            }
        }
        if (dbArchive.IsStoring()) {
            if (std::unique_ptr<CDaoRecordset> rs =
                    CDBArchive::GetTable(dbArchive.GetDatabase(), QStringLiteral("SubType"), FALSE, QStringLiteral("ID"))) {
                for (auto &entry : m_mapNumericSubTypes) {
                    try {
                        entry.second.DBSerialize(rs.get(), &dbArchive);
                    } catch (const CException &e) {
                        LogDictionaryException(e, __LINE__);
                    }
                }
                CloseLogged(rs.get(), __LINE__);
            } else {
                dbArchive.m_nStatus = 0;
            }
            if (std::unique_ptr<CDaoRecordset> rs =
                    CDBArchive::GetTable(dbArchive.GetDatabase(), QStringLiteral("SubType"), FALSE, QStringLiteral("ID"))) {
                for (auto &entry : m_mapCategorySubTypes) {
                    try {
                        entry.second.DBSerialize(rs.get(), &dbArchive);
                    } catch (const CException &e) {
                        LogDictionaryException(e, __LINE__);
                    }
                }
                CloseLogged(rs.get(), __LINE__);
            } else {
                dbArchive.m_nStatus = 0;
            }
        } else {
            // The numeric subtypes are read back as well, so that columns keep their ranges.
            if (std::unique_ptr<CDaoRecordset> rs = dbArchive.RunSQL(
                    QStringLiteral("SELECT * FROM [SubType] WHERE [ColType] = 2 OR [ColType] = 6 ORDER BY [ID]"))) {
                for (; !rs->IsEOF(); rs->MoveNext()) {
                    try {
                        CNumericSubType subType;
                        subType.DBSerialize(rs.get(), &dbArchive);
                        m_mapNumericSubTypes[subType.GetID()] = subType;
                    } catch (const CException &e) {
                        LogDictionaryException(e, __LINE__);
                    }
                }
                CloseLogged(rs.get(), __LINE__);
            }
            if (std::unique_ptr<CDaoRecordset> rs =
                    dbArchive.RunSQL(QStringLiteral("SELECT * FROM [SubType] WHERE [ColType] = 3 ORDER BY [ID]"))) {
                for (; !rs->IsEOF(); rs->MoveNext()) {
                    try {
                        CCategorySubType subType;
                        subType.GetCategories().RemoveAll();
                        subType.DBSerialize(rs.get(), &dbArchive);
                        m_mapCategorySubTypes[subType.GetID()] = subType;
                    } catch (const CException &e) {
                        LogDictionaryException(e, __LINE__);
                    }
                }
                CloseLogged(rs.get(), __LINE__);
            }
        }
    } catch (const CException &e) {
        LogDictionaryException(e, __LINE__);
        dbArchive.m_nStatus = 0;
    }
    return dbArchive.m_nStatus ? TRUE : FALSE;
}
