// The variable dictionary: the descriptions of the columns, the shortcuts to one column's
// description, the shown text of a value, and the password slots.

#include "app/database/DBDesc.h"

#include "app/database/DBDescPrivate.h"
#include "app/database/PasswordDigest.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace dbdesc_detail;

// VERSIONABLE_SCHEMA is the MFC flag that lets a class load archives with another schema number
// and branch on the number found there; 0x300 is the current one.
JOV_IMPLEMENT_SERIAL(CDatabaseDesc, CObject, VERSIONABLE_SCHEMA | 0x300)

namespace {

// Builds a description from one schema row: the field name goes in through the constructor, then
// the shown name is set separately. No column number or dictionary is set here, so each caller has
// to supply both.
template <class Desc> Desc DefaultDescription(const ColumnSchemaEntry &entry)
{
    Desc desc(entry.type, QString::fromLatin1(entry.name));
    desc.SetColName(QString::fromLatin1(entry.shortName));
    // Kinds held as integers need the extra categories for missing values; text and date columns
    // go without them.
    if (entry.type == CT_NUMBER || entry.type == CT_CATEGORY || entry.type == CT_YESNO || entry.type == CT_DECIMAL)
        desc.AddMissingCategories();
    return desc;
}

// The integer at the start of a text: blanks, an optional sign, digits.
int LeadingInt(const QString &text)
{
    // Reading stops at the first character that does not fit: " -7.5" gives -7, and a text without
    // leading digits gives 0.
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        // Further digits are skipped once the value reaches ten billion. That is already beyond
        // the int range, so the clamp below gives the same limit and the long long cannot overflow
        // on a very long digit string.
        if (value < 10000000000LL)
            value = value * 10 + (text[i].unicode() - '0');
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Gives the descriptions of a list their dictionary and the column numbers from first on; logs
// a list that does not hold the count it should.
template <class Desc>
void NumberColumns(std::vector<Desc> &list, int first, int expected, QLatin1String kind,
                   const CDatabaseDesc *dictionary, int line)
{
    // The position in the list decides the number: with first = 23, the entry at index 5 becomes
    // column 28. A list of the wrong length is numbered as far as it goes and is then only
    // reported, neither filled up nor cut.
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].SetDictionary(dictionary);
        if (list[i].GetColID() != static_cast<int>(i) + first)
            list[i].SetColID(static_cast<int>(i) + first);
    }
    if (static_cast<int>(list.size()) != expected)
        LogDictionaryError(QStringLiteral("There should be %1 %2 Columns, but there are %3.")
                               .arg(QString::number(expected), kind, QString::number(list.size())),
                           line);
}

// A copy of the description at index, or FALSE outside the list.
template <class Desc>
BOOL CopyDescription(const std::vector<Desc> &list, int index, Desc &out, const CDatabaseDesc *dictionary)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return FALSE;
    // The dictionary is set after the assignment, so the copy points to this dictionary whatever
    // the assignment did with that pointer.
    out = list[static_cast<size_t>(index)];
    out.SetDictionary(dictionary);
    return TRUE;
}

// Replaces the description at index, or gives FALSE outside the list.
template <class Desc>
BOOL StoreDescription(std::vector<Desc> &list, int index, const Desc &desc, const CDatabaseDesc *dictionary)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return FALSE;
    // The column number inside the description is not adjusted to the position. Lookups go by
    // position, so the caller should pass a description that already carries the matching number.
    list[static_cast<size_t>(index)] = desc;
    list[static_cast<size_t>(index)].SetDictionary(dictionary);
    return TRUE;
}

} // namespace

// Subtypes exist from the start, but the column lists are filled later by Initialize. Until then
// lookups find no description and give their fallback values.
CDatabaseDesc::CDatabaseDesc()
{
    AddDefaultSubTypes();
}

CDatabaseDesc::~CDatabaseDesc()
{
    RemoveAll();
}

// Rebuilds the whole dictionary from the built-in tables, dropping changed names, categories,
// subtypes and further password slots. Slot 0 is the one slot left afterwards.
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
    // Teacher columns have no table of defaults of their own, so their rows come from the full
    // schema table. They get their numbers here, because ValidateColumnIDs does not number this
    // list.
    for (int column = kFirstTeacherColumn; column < kColumnCount; ++column) {
        m_aTeacher.push_back(DefaultDescription<CPerennialColumnDesc>(BuiltInColumnTable[column]));
        m_aTeacher.back().SetColID(column);
    }
    // Has to follow the filling of the lists: it gives the perennial and annual entries their
    // numbers and all three lists their dictionary pointer.
    ValidateColumnIDs();
    m_mapNumericSubTypes.clear();
    m_mapCategorySubTypes.clear();
    AddDefaultSubTypes();
    m_pDatabase = pDatabase;
}

// Leaves no password slots, so CheckPassword refuses every slot until one is added. The default
// subtypes are put back, as after construction, and the database and document are forgotten
// without being closed.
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
    NumberColumns(m_aPerennial, 0, kPerennialColumnCount, QLatin1String("Perennial"), this, __LINE__);
    NumberColumns(m_aAnnual, kFirstAnnualColumn, kAnnualColumnCount, QLatin1String("Annual"), this, __LINE__);
    // Teacher entries get the dictionary pointer only; their number and count are not checked.
    for (CPerennialColumnDesc &desc : m_aTeacher)
        desc.SetDictionary(this);
}

// Gives a pointer into the dictionary's own list, not a copy. It must not be kept across
// Initialize or RemoveAll, which empty the lists.
const CColumnDesc *CDatabaseDesc::PeekColumnDesc(int column) const
{
    return FindColumn(column);
}

// Maps a column number to one of three lists by range: column 30 is annual entry 7, column 150 is
// teacher entry 6. Each range is also checked against the list's real length, so a short or empty
// list gives null instead of an access past its end.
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
    // Copies just the part common to all columns; what the perennial or annual class adds is lost.
    // Use the typed getters below when the full description is needed. With an unknown column, out
    // stays untouched.
    out = *desc;
    out.SetDictionary(this);
    return TRUE;
}

CColumnDesc CDatabaseDesc::GetColumnDesc(int column) const
{
    CColumnDesc out;
    // Returning by value leaves no room for a failure flag, so column number -1 marks the
    // description of an unknown column.
    if (!GetColumnDesc(column, out))
        out.SetColID(-1);
    return out;
}

// Perennial columns start at 0, so the index here is also the column number. The annual and
// teacher versions take the column number and subtract their first column.
BOOL CDatabaseDesc::GetPerennialColumnDesc(int index, CPerennialColumnDesc &out) const
{
    return CopyDescription(m_aPerennial, index, out, this);
}

BOOL CDatabaseDesc::SetPerennialColumnDesc(int index, const CPerennialColumnDesc &desc)
{
    return StoreDescription(m_aPerennial, index, desc, this);
}

BOOL CDatabaseDesc::GetAnnualColumnDesc(int column, CAnnualColumnDesc &out) const
{
    // Column 23 becomes index 0. A column below 23 gives a negative index, which the range check
    // in the helper rejects.
    return CopyDescription(m_aAnnual, column - kFirstAnnualColumn, out, this);
}

BOOL CDatabaseDesc::SetAnnualColumnDesc(int column, const CAnnualColumnDesc &desc)
{
    return StoreDescription(m_aAnnual, column - kFirstAnnualColumn, desc, this);
}

BOOL CDatabaseDesc::GetTeacherColumnDesc(int column, CPerennialColumnDesc &out) const
{
    return CopyDescription(m_aTeacher, column - kFirstTeacherColumn, out, this);
}

BOOL CDatabaseDesc::SetTeacherColumnDesc(int column, const CPerennialColumnDesc &desc)
{
    return StoreDescription(m_aTeacher, column - kFirstTeacherColumn, desc, this);
}

// Compares with the built-in names, not the current ones, so a renamed column is still found under
// its default name. The match is exact, including case, and the result is a column number, for
// example 25 for index 2.
int CDatabaseDesc::FindAnnualColumnByDefaultName(const QString &text)
{
    for (int i = 0; i < kAnnualColumnCount; ++i) {
        if (QString::fromLatin1(DefaultAnnualColumns[i].shortName) == text)
            return kFirstAnnualColumn + i;
    }
    return -1;
}

// This and the following shortcuts answer an unknown column with a neutral value (no type, empty
// name, no bounds, no decimals), so callers need no check of their own but cannot tell it from a
// column set up that way.
int CDatabaseDesc::GetColumnType(int column) const
{
    const CColumnDesc *desc = FindColumn(column);
    return desc ? desc->GetType() : CT_NONE;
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
    // The array is touched only for a known column; on FALSE it keeps its former content.
    desc->GetCategoryArray(out, sorted);
    return TRUE;
}

int CDatabaseDesc::ToStoredValue(int column, float shown) const
{
    const CColumnDesc *desc = FindColumn(column);
    // Without a description, a default-constructed one does the conversion, so its rules for
    // rounding and range still apply. The opposite direction below simply passes the number
    // through.
    return desc ? desc->ToStoredValue(shown) : CColumnDesc().ToStoredValue(shown);
}

float CDatabaseDesc::ToDisplayValue(int column, int stored) const
{
    const CColumnDesc *desc = FindColumn(column);
    return desc ? desc->ToDisplayValue(stored) : static_cast<float>(stored);
}

// Gets the raw value, finds the description, then formats by type. The result is FALSE both when
// nothing could be read and when the text is empty. In the first case out is unchanged, in the
// second it is overwritten with the empty text.
BOOL CDatabaseDesc::GetFieldText(int column, QString &out, CDaoRecordset *pRecordset) const
{
    if (!pRecordset)
        return FALSE;
    // An integer field is its stored value; other kinds are read through their text. Integers
    // and texts come straight from the row, the rest through a variant.
    QString text;
    int stored = 0;
    // Records which path gave the value: after an integer read only stored is filled, otherwise
    // text is filled and stored is derived from it. The formatting below relies on both.
    const bool integer = GetRecordsetValue(column, &stored, pRecordset);
    if (!integer) {
        if (!GetRecordsetString(column, &text, pRecordset)) {
            COleVariant value;
            if (!GetRecordsetVariant(column, &value, pRecordset))
                return FALSE;
            text = VariantToString(value);
        }
        // An empty text must stop here, since LeadingInt would make 0 of it and a yes/no column
        // would show "No" for a missing value.
        if (text.isEmpty()) {
            out = text;
            return FALSE;
        }
        // Lets numeric kinds that arrive as text share the formatting below: the text "3" in a
        // category column is looked up as category 3.
        stored = LeadingInt(text);
    }
    // Columns from 144 on are turned into -1 and so get no description here. Their text goes out
    // as read, and an integer value as plain digits.
    const CColumnDesc *desc = column <= 22
                                  ? static_cast<const CColumnDesc *>(
                                        column >= 0 && column < GetPerennialCount() ? &m_aPerennial[column] : nullptr)
                                  : FindColumn(column < kFirstTeacherColumn ? column : -1);
    const int type = desc ? desc->GetType() : CT_NONE;
    // These types get no text from the switch below, so an integer read needs its digits set here
    // or the result would be empty.
    if (integer && type != CT_NUMBER && type != CT_DECIMAL && type != CT_CATEGORY && type != CT_YESNO)
        text = QString::number(stored);
    if (desc) {
        switch (desc->GetType()) {
        // A value the description does not accept, such as one outside its bounds, is shown as
        // empty text, and the function then returns FALSE.
        case CT_NUMBER: text = desc->IsValidValue(stored) ? QString::number(stored) : QString(); break;
        case CT_DECIMAL:
            if (desc->IsValidValue(stored))
                desc->FormatValue(text, stored);
            else
                text.clear();
            break;
        case CT_CATEGORY: text = desc->GetCategoryName(stored); break;
        // Any value other than 0 counts as yes, so both 1 and -1, the usual database value for
        // true, show "Yes".
        case CT_YESNO: text = stored != 0 ? QStringLiteral("Yes") : QStringLiteral("No"); break;
        default: break;
        }
    }
    out = text;
    return out.isEmpty() ? FALSE : TRUE;
}

// Puts back the built-in names, type and categories of a perennial or annual column. Teacher
// columns and numbers outside the lists are left alone without a message.
void CDatabaseDesc::ResetColumnToDefault(int column)
{
    if (IsPerennialColumn(column) && column < GetPerennialCount()) {
        CPerennialColumnDesc desc = DefaultDescription<CPerennialColumnDesc>(DefaultPerennialColumns[column]);
        // A fresh default carries no number or dictionary of its own, so the number is taken from
        // the old entry before that entry is overwritten.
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
    // Slots in between are created empty: with one slot present, adding to slot 3 gives four
    // slots, with 1 and 2 empty. An existing slot is overwritten.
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
    // A record in the older form can be renewed only now, while the password is at hand and known
    // to match. This is why the check must come first and why a successful check can change the
    // dictionary; SetModified marks that change.
    if (IsLegacyPasswordRecord(m_aPasswords[slot])) {
        m_aPasswords[slot] = MakePasswordRecord(password);
        SetModified(TRUE);
    }
    return TRUE;
}
