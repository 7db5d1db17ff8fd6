/*
 * Holds a variable's ordered category list, sorts and renumbers it, fills choice lists from it and
 * moves it to and from table CategoryValue. Positions carry meaning: several methods count on the
 * reserved pair at 0 and 1, so the category at position p is due the code p - 1. The Find methods
 * answer an index or -1, and the getters that return a name, text or code accept -1, so the two
 * chain without a check. Storing replaces the owner's rows and saves each position in CatOrder,
 * the order in which loading reads them back.
 */
#include "app/database/CategoryValue.h"

#include "app/base/JOVApp.h"
#include "app/database/DBArchive.h"
#include "app/database/DBDesc.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/TextCollation.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordset.h"

#include <algorithm>

JOV_IMPLEMENT_SERIAL(CCategoryValue, CObject, VERSIONABLE_SCHEMA | 1024)
JOV_IMPLEMENT_SERIAL(CCategoryArray, CObject, 2)

namespace {

const QString kSource = QStringLiteral("DBDesc");

void LogError(const QString &message, int line)
{
    CJOVApp::LogError(message, kSource, line);
}

void LogException(const CException &e, int line)
{
    CJOVApp::LogException(&e, kSource, line);
}

// Matches space and codes 9 to 13, the C library's blanks. QChar::isSpace would also take
// characters such as the no-break space, which atoi does not skip.
bool IsCSpace(QChar c)
{
    return c == QLatin1Char(' ') || (c.unicode() >= 9 && c.unicode() <= 13);
}

// The integer at the start of a name made of blanks and digits, as atoi reads it.
long long LeadingInteger(const QString &name)
{
    int i = 0;
    while (i < name.size() && IsCSpace(name[i]))
        ++i;
    long long value = 0;
    for (; i < name.size() && name[i].isDigit() && name[i].unicode() < 128; ++i) {
        // Digits stop counting once the value reaches 1000000000000, so at most 13 significant
        // digits enter and the multiplication cannot overflow. The name " 12 7" gives 12, because
        // the second blank ends the loop.
        if (value < 1000000000000LL)
            value = value * 10 + (name[i].unicode() - '0');
    }
    return value;
}

// The key column named by the owner, without its brackets.
QString BareColumn(const QString &keyColumn)
{
    // Turns "[ColID]" into "ColID": the SQL text uses the bracketed form, while SetFieldValue is
    // given the plain field name. A name without both brackets comes back unchanged.
    QString name = keyColumn;
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name;
}

// Also runs from a destructor while loading, where an escaping exception could end the program, so
// a failed Close is logged and swallowed.
void CloseAndLog(CDaoRecordset &rs, int line)
{
    try {
        if (rs.IsOpen())
            rs.Close();
    } catch (const CException &e) {
        LogException(e, line);
    }
}

} // namespace

CCategoryValue::CCategoryValue(int dbValue, QString stringValue, QString name)
    : m_strStringValue(std::move(stringValue)), m_strName(std::move(name)), m_nDBValue(dbValue)
{}

BOOL CCategoryValue::IsNumericName() const
{
    for (QChar c : m_strName) {
        if (!IsCSpace(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return FALSE;
    }
    return TRUE;
}

bool CCategoryValue::operator<(const CCategoryValue &other) const
{
    return Precedes(other, CTextCollation());
}

bool CCategoryValue::Precedes(const CCategoryValue &other, const CTextCollation &collation) const
{
    if (m_nDBValue < 1 || other.m_nDBValue < 1)
        return false;
    // Both names must be numeric to compare as numbers, which puts "9" before "10"; a mixed pair
    // such as "9" and "B" goes to the collation. "7" and "07" are equal, so neither precedes the
    // other.
    if (IsNumericName() && other.IsNumericName())
        return LeadingInteger(m_strName) < LeadingInteger(other.m_strName);
    return collation.Compare(m_strName, other.m_strName) < 0;
}

bool operator==(const CCategoryValue &a, const CCategoryValue &b)
{
    return a.GetDBValue() == b.GetDBValue() && a.GetName() == b.GetName() && a.GetStringValue() == b.GetStringValue();
}

void CCategoryValue::Serialize(CArchive &) {}

void CCategoryValue::DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive)
{
    if (!pRecordset || !pArchive)
        return;
    try {
        if (pArchive->IsStoring()) {
            pRecordset->SetFieldValue(QStringLiteral("Name"), COleVariant(m_strName));
            pRecordset->SetFieldValue(QStringLiteral("StringValue"), COleVariant(m_strStringValue));
            pRecordset->SetFieldValue(QStringLiteral("DBValue"), COleVariant(m_nDBValue));
        } else {
            // DBValue is read last, so a freshly made value whose texts cannot be read keeps
            // VALUE_NONE as its code.
            m_strName = VariantToString(pRecordset->GetFieldValue(QStringLiteral("Name")));
            m_strStringValue = VariantToString(pRecordset->GetFieldValue(QStringLiteral("StringValue")));
            m_nDBValue = pRecordset->GetFieldValue(QStringLiteral("DBValue")).ToLong();
        }
    } catch (const CException &e) {
        LogException(e, __LINE__);
    }
}

int CCategoryArray::Add(int dbValue, const QString &stringValue, const QString &name)
{
    m_aValues.emplace_back(dbValue, stringValue, name);
    return GetSize() - 1;
}

BOOL CCategoryArray::SetAt(int index, int dbValue, const QString &stringValue, const QString &name)
{
    if (index < 0 || index >= GetSize())
        return FALSE;
    m_aValues[index] = CCategoryValue(dbValue, stringValue, name);
    return TRUE;
}

BOOL CCategoryArray::RemoveAt(int index)
{
    if (index < 0 || index >= GetSize())
        return FALSE;
    m_aValues.erase(m_aValues.begin() + index);
    return TRUE;
}

BOOL CCategoryArray::GetAt(int index, CCategoryValue &out) const
{
    if (index < 0 || index >= GetSize()) {
        LogError(QStringLiteral("Unable to retrive Category Value from Array because it is beyond the array bounds."),
                 __LINE__);
        return FALSE;
    }
    out = m_aValues[index];
    return TRUE;
}

QString CCategoryArray::GetName(int index) const
{
    return (index >= 0 && index < GetSize()) ? m_aValues[index].GetName() : QString();
}

QString CCategoryArray::GetStringValue(int index) const
{
    return (index >= 0 && index < GetSize()) ? m_aValues[index].GetStringValue() : QString();
}

int CCategoryArray::GetDBValue(int index) const
{
    return (index >= 0 && index < GetSize()) ? m_aValues[index].GetDBValue() : -2;
}

int CCategoryArray::FindDBValue(int dbValue) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (m_aValues[i].GetDBValue() == dbValue)
            return i;
    }
    return -1;
}

int CCategoryArray::FindName(const QString &name) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (m_aValues[i].GetName() == name)
            return i;
    }
    return -1;
}

int CCategoryArray::FindStringValue(const QString &text) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (m_aValues[i].GetStringValue() == text)
            return i;
    }
    return -1;
}

int CCategoryArray::FindConflict(int dbValue, const QString &name, int skipIndex) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (i == skipIndex)
            continue;
        const CCategoryValue &value = m_aValues[i];
        const bool sameValue = value.GetDBValue() == dbValue;
        const bool sameName = value.GetName() == name;
        // Exactly one match is a clash: 3 "Red" against 3 "Blue", or against 4 "Red". When both
        // match it is the same category again, and when neither does the two are unrelated.
        if (sameValue != sameName)
            return i;
    }
    return -1;
}

BOOL CCategoryArray::AddMissingValues()
{
    Add(CATEGORY_MISSING, QString(), QStringLiteral("Missing"));
    Add(CATEGORY_NOT_APPLICABLE, QStringLiteral("N. A."), QStringLiteral("Not Applicable"));
    return TRUE;
}

BOOL CCategoryArray::Sort(int addReserved, int)
{
    // Codes below 1 are dropped here, the reserved pair included. addReserved puts a fresh pair
    // back with its standard texts, so a changed text of a reserved value does not survive
    // sorting.
    std::vector<CCategoryValue> proper;
    for (const CCategoryValue &value : m_aValues) {
        if (value.GetDBValue() >= 1)
            proper.push_back(value);
    }
    // Insertion sort: stable, and safe with an ordering that mixes numbers and texts (which
    // is not transitive across the two kinds of name).
    const CTextCollation collation;
    // Each value moves left only while it strictly precedes its neighbour: 10, 9, 2 becomes 9, 10,
    // 2 and then 2, 9, 10.
    for (size_t i = 1; i < proper.size(); ++i) {
        for (size_t j = i; j > 0 && proper[j].Precedes(proper[j - 1], collation); --j)
            std::swap(proper[j], proper[j - 1]);
    }
    m_aValues.clear();
    if (addReserved == 1)
        AddMissingValues();
    m_aValues.insert(m_aValues.end(), proper.begin(), proper.end());
    return TRUE;
}

BOOL CCategoryArray::RenumberValues()
{
    int smallest = 10000000;
    int start = 0;
    for (int i = 0; i < GetSize(); ++i) {
        const int value = m_aValues[i].GetDBValue();
        if (value >= 1)
            smallest = std::min(smallest, value);
        else
            start = i + 1;
    }
    // Codes -1, 0, 5, 3, 9 give start 2 and smallest 3, so the last three become 3, 4, 5 in their
    // present order. With no code above 0, start lies at the end and nothing changes.
    for (int i = start; i < GetSize(); ++i)
        m_aValues[i].SetDBValue(smallest + (i - start));
    return TRUE;
}

BOOL CCategoryArray::SwapValues(int dbValueA, int dbValueB)
{
    if (dbValueA == dbValueB)
        return TRUE;
    const int a = FindDBValue(dbValueA);
    const int b = FindDBValue(dbValueB);
    // Two codes that are both absent find -1 twice and count as done, so the next test refuses
    // just the case where one of them is missing.
    if (a == b)
        return TRUE;
    if (a == -1 || b == -1)
        return FALSE;
    std::swap(m_aValues[a], m_aValues[b]);
    return TRUE;
}

int CCategoryArray::GetRenumbering(std::vector<int> &oldValues, std::vector<int> &newValues) const
{
    oldValues.clear();
    newValues.clear();
    // Codes -1, 0, 2, 1, 3 give the pairs 2 to 1 and 1 to 2; the 3 at position 4 already fits and
    // is left out.
    for (int p = 2; p < GetSize(); ++p) {
        const int oldValue = m_aValues[p].GetDBValue();
        if (oldValue != p - 1) {
            oldValues.push_back(oldValue);
            newValues.push_back(p - 1);
        }
    }
    return static_cast<int>(oldValues.size());
}

int CCategoryArray::GetMaxDBValue() const
{
    // Starting at 0 keeps the reserved codes and VALUE_NONE from counting, and makes an empty list
    // answer 0.
    int largest = 0;
    for (const CCategoryValue &value : m_aValues)
        largest = std::max(largest, value.GetDBValue());
    return largest;
}

void CCategoryArray::GetNameByDBValue(int dbValue, QString &out) const
{
    out = GetName(FindDBValue(dbValue));
}

void CCategoryArray::Append(const CCategoryArray &other)
{
    const std::vector<CCategoryValue> values = other.m_aValues; // other may be this list
    m_aValues.insert(m_aValues.end(), values.begin(), values.end());
}

void CCategoryArray::FillComboBox(CChoiceList &combo, BOOL withReserved, int selectDBValue) const
{
    combo.Clear();
    int selected = -1;
    // Without the reserved pair the loop starts at position 2 whatever the first two entries hold,
    // so the list must carry the pair.
    for (int i = withReserved ? 0 : 2; i < GetSize(); ++i) {
        const int index = combo.Add(m_aValues[i].GetName(), m_aValues[i].GetDBValue());
        // -1 means no wish, although it is also the code of Missing, so asking for Missing falls
        // back to item 0. With duplicate codes the last match wins.
        if (selectDBValue != -1 && selectDBValue == m_aValues[i].GetDBValue())
            selected = index;
    }
    combo.m_nSelected = selected != -1 ? selected : (combo.GetCount() > 0 ? 0 : -1);
}

void CCategoryArray::FillListBox(CChoiceList &list, BOOL namesOnly, int select) const
{
    list.Clear();
    for (const CCategoryValue &value : m_aValues) {
        if (namesOnly) {
            if (value.GetDBValue() >= 1)
                list.Add(value.GetName(), value.GetDBValue());
        } else {
            // The code goes in first and both texts together in one arg call, so a percent sign
            // followed by a digit inside a text is not taken for a marker.
            list.Add(QStringLiteral("%1\t%2\t%3").arg(value.GetDBValue()).arg(value.GetStringValue(), value.GetName()),
                     value.GetDBValue());
        }
    }
    // select is a row of the filled list, not a code or a position in this array: with namesOnly,
    // values below 1 take no row.
    list.m_nSelected = (select >= 0 && select < list.GetCount()) ? select : -1;
}

bool CCategoryArray::operator==(const CCategoryArray &other) const
{
    return m_aValues == other.m_aValues;
}

void CCategoryArray::Serialize(CArchive &) {}

void CCategoryArray::DBSerialize(CDBArchive *pArchive, int ownerID, const QString &keyColumn)
{
    if (!pArchive)
        return;
    CDaoDatabase *pDatabase = pArchive->GetDatabase();
    const QString owner = QString::number(static_cast<unsigned int>(ownerID));
    if (pArchive->IsStoring()) {
        try {
            if (!pDatabase)
                throw CDaoException(3420, QStringLiteral("No database."));
            pDatabase->Execute(QStringLiteral("DELETE * from [CategoryValue] WHERE %1 = %2").arg(keyColumn, owner),
                               dbFailOnError);
        } catch (const CException &e) {
            LogException(e, __LINE__);
        }
        std::unique_ptr<CDaoRecordset> rs =
            CDBArchive::GetTable(pDatabase, QStringLiteral("CategoryValue"), FALSE, QStringLiteral("SubTypeID"));
        if (!rs) {
            LogError(QStringLiteral("Unable to store CategoryValue Array!"), __LINE__);
            return;
        }
        const QString key = BareColumn(keyColumn);
        for (int i = 0; i < GetSize(); ++i) {
            try {
                rs->AddNew();
            } catch (const CException &e) {
                LogException(e, __LINE__);
                continue;
            }
            try {
                rs->SetFieldValue(key, COleVariant(ownerID));
                // The position is set as a short, so it has to stay within 32767.
                rs->SetFieldValue(QStringLiteral("CatOrder"), COleVariant(static_cast<short>(i)));
                m_aValues[i].DBSerialize(rs.get(), pArchive);
            } catch (const CException &e) {
                LogException(e, __LINE__);
            }
            try {
                rs->Update();
            } catch (const CException &e) {
                LogException(e, __LINE__);
                // The failed row may still be pending; dropping it lets the next AddNew start
                // afresh. A second error here is swallowed, the first being logged already.
                try {
                    rs->CancelUpdate();
                } catch (const CException &) {
                }
            }
        }
        CloseAndLog(*rs, __LINE__);
        return;
    }

    // The list is emptied before the query, so a failed load leaves it empty and not with the old
    // categories.
    RemoveAll();
    std::unique_ptr<CDaoRecordset> rs = pArchive->RunSQL(
        QStringLiteral("SELECT * from [CategoryValue] WHERE %1 = %2 ORDER BY [CatOrder]").arg(keyColumn, owner));
    if (!rs) {
        pArchive->m_nStatus = 0;
        LogError(QStringLiteral("Unable to get category List"), __LINE__);
        return;
    }
    // MoveNext may throw out of this method; the guard's destructor closes the recordset on that
    // way out as well as on the normal one.
    struct CloseOnExit
    {
        CDaoRecordset &rs;
        ~CloseOnExit() { CloseAndLog(rs, __LINE__); }
    } closeOnExit{*rs};
    while (!rs->IsEOF()) {
        CCategoryValue value;
        value.DBSerialize(rs.get(), pArchive);
        m_aValues.push_back(value);
        rs->MoveNext(); // a failure here is the caller's
    }
}

QString CategoryClashText(const CCategoryValue &edited, const CCategoryValue &clashing)
{
    return QStringLiteral("category %1\t%2\t%3\nclashes with\ncategory %4\t%5\t%6")
        .arg(edited.GetDBValue())
        .arg(edited.GetStringValue(), edited.GetName())
        .arg(clashing.GetDBValue())
        .arg(clashing.GetStringValue(), clashing.GetName());
}
