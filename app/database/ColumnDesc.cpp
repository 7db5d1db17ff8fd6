/*
 * Describes one column of student data by type, bounds, subtype and categories, and turns stored
 * integers into shown numbers or text and back. Decimal columns store hundredths, so 12.34 is kept
 * as 1234. The derived classes reuse the same steps, SerializeBase for an archive, StoreBase or
 * LoadBase and then SerializeCategories for the database, and add their own fields after them. A
 * row opened by StoreBase stays pending until the caller's Update. ChangeCategoryArray changes the
 * database first, then this list, then the document's groups and reports.
 */
#include "app/database/ColumnDesc.h"

#include "app/base/JOVApp.h"
#include "app/database/DBArchive.h"
#include "app/database/DBDesc.h"
#include "app/database/DictionaryOwner.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

JOV_IMPLEMENT_SERIAL(CColumnDesc, CObject, VERSIONABLE_SCHEMA | 768)
JOV_IMPLEMENT_SERIAL(CPerennialColumnDesc, CColumnDesc, 2)
JOV_IMPLEMENT_SERIAL(CAnnualColumnDesc, CColumnDesc, 2)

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

// Clears up after a failed Update whose error the caller has already logged, so a second error is
// swallowed. The edit mode is tested first because there may be no pending row to cancel.
void CancelQuietly(CDaoRecordset *pRecordset)
{
    try {
        if (pRecordset->GetEditMode() != dbEditNone)
            pRecordset->CancelUpdate();
    } catch (const CException &) {
    }
}

// Truncation toward zero of a value that fits a stored integer; VALUE_MISSING otherwise.
int TruncateToStored(float value)
{
    // Casting a float outside the range of int is undefined, so the range is tested first. The
    // negated form also catches NaN, which fails both comparisons. 2147483648.0f is exactly 2 to
    // the power 31, the first value too large.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return VALUE_MISSING;
    return static_cast<int>(value);
}

// A subtype's bound (in shown units) as a stored Decimal value, within the no-bound codes.
int ScaleDecimalBound(int bound)
{
    // Widening before the multiplication keeps a large bound from overflowing int: 30000000
    // becomes 3000000000 and is then clamped to the no-upper-bound code.
    const long long scaled = static_cast<long long>(bound) * 100;
    return static_cast<int>(std::clamp<long long>(scaled, kNoLowerBound, kNoUpperBound));
}

bool HasBounds(int type)
{
    return type == CT_NUMBER || type == CT_CATEGORY || type == CT_DECIMAL;
}

} // namespace

CColumnDesc::CColumnDesc(int type, const QString &name)
    : m_strOriginalName(name), m_nColType(type), m_strColName(name), m_bUsed(TRUE)
{
    if (HasBounds(type)) {
        m_nUpperBound = kNoUpperBound;
        m_nLowerBound = kNoLowerBound;
        m_nDecimalPlaces = 2;
    } else {
        // Types without bounds get the two codes crossed, the lower bound above the upper, so the
        // range is empty and holds no number.
        m_nUpperBound = kNoLowerBound;
        m_nLowerBound = kNoUpperBound;
        m_nDecimalPlaces = 0;
    }
}

// Copies through the assignment, which keeps the list of copied members in one place; a new member
// has to be added there to reach copies.
CColumnDesc::CColumnDesc(const CColumnDesc &other) : CObject(other)
{
    *this = other;
}

CColumnDesc &CColumnDesc::operator=(const CColumnDesc &other)
{
    if (this == &other)
        return *this;
    m_strOriginalName = other.m_strOriginalName;
    m_nColType = other.m_nColType;
    m_strColName = other.m_strColName;
    m_nColID = other.m_nColID;
    m_nUpperBound = other.m_nUpperBound;
    m_nLowerBound = other.m_nLowerBound;
    m_nDecimalPlaces = other.m_nDecimalPlaces;
    m_nSubTypeID = other.m_nSubTypeID;
    m_categories = other.m_categories;
    m_bUsed = other.IsUsed();
    m_pDictionary = other.m_pDictionary;
    return *this;
}

void CColumnDesc::SetSubTypeID(int id)
{
    if (m_nColType != CT_NUMBER && m_nColType != CT_DECIMAL && m_nColType != CT_CATEGORY) {
        LogError(QStringLiteral("Numeric Subtypes can only be set for Numeric and Decimal Variables."), __LINE__);
        return;
    }
    m_nSubTypeID = id;
}

void CColumnDesc::SetUpperBound(int bound)
{
    if (m_nColType == CT_NUMBER || m_nColType == CT_DECIMAL)
        m_nUpperBound = bound;
}

void CColumnDesc::SetLowerBound(int bound)
{
    if (m_nColType == CT_NUMBER || m_nColType == CT_DECIMAL)
        m_nLowerBound = bound;
}

int CColumnDesc::GetUpperBound() const
{
    // The column's own bound counts when no subtype is set. Category columns never ask a subtype
    // for a bound, even when they have a subtype ID.
    if (m_nSubTypeID == 0 || m_nColType == CT_CATEGORY)
        return m_nUpperBound;
    const CNumericSubType subType = GetSubType();
    // The subtype named Default gives way to the column's own bound; a subtype of another name
    // overrides it.
    if (subType.GetName() == QLatin1String("Default"))
        return m_nUpperBound;
    // Subtype bounds are in shown units while Decimal values are stored in hundredths, so a
    // maximum of 100 is returned as 10000. A Number column takes the bound as it is.
    return m_nColType == CT_DECIMAL ? ScaleDecimalBound(subType.GetMax()) : subType.GetMax();
}

int CColumnDesc::GetLowerBound() const
{
    if (m_nSubTypeID == 0 || m_nColType == CT_CATEGORY)
        return m_nLowerBound;
    const CNumericSubType subType = GetSubType();
    if (subType.GetName() == QLatin1String("Default"))
        return m_nLowerBound;
    return m_nColType == CT_DECIMAL ? ScaleDecimalBound(subType.GetMin()) : subType.GetMin();
}

CNumericSubType CColumnDesc::GetSubType() const
{
    // Without a subtype the lookup falls back to ID 100 for Number and 200 for other types.
    // m_nSubTypeID itself stays 0 here, unlike in the overload below.
    const int id = m_nSubTypeID != 0 ? m_nSubTypeID : (m_nColType == CT_NUMBER ? 100 : 200);
    if (!m_pDictionary) {
        LogError(QStringLiteral("Unable to get active document."), __LINE__);
        return CNumericSubType();
    }
    CNumericSubType subType;
    if (!m_pDictionary->LookupNumericSubType(id, subType)) {
        LogError(QStringLiteral("Unable to retrieve Numeric Subtype w/ ID: %1").arg(id), __LINE__);
        return CNumericSubType();
    }
    return subType;
}

CNumericSubType CColumnDesc::GetSubType()
{
    // On a non-const column the fallback ID is also remembered, so a mere read can change what is
    // later stored and compared. The call then goes through as_const, without which it would call
    // itself endlessly.
    if (m_nSubTypeID == 0)
        m_nSubTypeID = m_nColType == CT_NUMBER ? 100 : 200;
    return std::as_const(*this).GetSubType();
}

BOOL CColumnDesc::IsValidValue(int stored) const
{
    switch (m_nColType) {
    case CT_NUMBER:
    case CT_DECIMAL:
        // The missing code is refused even when the bounds would let it through.
        return (m_nLowerBound <= stored && stored <= m_nUpperBound && stored != VALUE_MISSING) ? TRUE : FALSE;
    case CT_CATEGORY: return FindCategory(stored) >= 0 ? TRUE : FALSE;
    case CT_YESNO: return (stored == 0 || stored == 1) ? TRUE : FALSE;
    default: return FALSE;
    }
}

QString CColumnDesc::GetTypeName() const
{
    switch (m_nColType) {
    case CT_TEXT: return QStringLiteral("Text");
    case CT_NUMBER: return QStringLiteral("Number");
    case CT_CATEGORY: return QStringLiteral("Category");
    case CT_YESNO: return QStringLiteral("Yes/No");
    case CT_DATE: return QStringLiteral("Date");
    case CT_DECIMAL: return QStringLiteral("Decimal");
    default: return QStringLiteral("None");
    }
}

QString CColumnDesc::GetCategoryName(int dbValue) const
{
    return m_categories.GetName(m_categories.FindDBValue(dbValue));
}

int CColumnDesc::GetDBValueForName(const QString &name) const
{
    const int index = m_categories.FindName(name);
    // -2 stands for not found, because -1 and 0 are the codes of the reserved categories.
    return index >= 0 ? m_categories.GetDBValue(index) : -2;
}

int CColumnDesc::GetDBValueForStringValue(const QString &text) const
{
    const int index = m_categories.FindStringValue(text);
    return index >= 0 ? m_categories.GetDBValue(index) : -2;
}

void CColumnDesc::GetCategoryArray(CCategoryArray &out, BOOL sorted) const
{
    out = m_categories;
    // Sort also drops codes below 1, so the sorted copy lacks the reserved pair that the unsorted
    // one may carry. The column's own list is not touched.
    if (sorted)
        out.Sort(0, -1);
}

void CColumnDesc::FillCategoryCombo(CChoiceList &combo, BOOL withReserved) const
{
    combo.Clear();
    // Items are added without their code as data, so the row is what links an item back to its
    // category: row 0 is position 0 with the reserved pair and position 2 without it.
    for (int i = withReserved ? 0 : 2; i < m_categories.GetSize(); ++i)
        combo.Add(m_categories.GetName(i));
    combo.m_nSelected = combo.GetCount() > 0 ? 0 : -1;
}

int CColumnDesc::GetSelectedCategory(const CChoiceList &combo, BOOL withReserved) const
{
    if (combo.m_nSelected < 0)
        return -1;
    // withReserved must be the value the combo was filled with, or the row lands two places off.
    // Without the pair, row 1 is the category at position 3.
    return GetCategoryDBValue(withReserved ? combo.m_nSelected : combo.m_nSelected + 2);
}

void CColumnDesc::FillCategoryListBox(CChoiceList &list, BOOL namesOnly, int select) const
{
    m_categories.FillListBox(list, namesOnly, select);
}

float CColumnDesc::ToDisplayValue(int stored) const
{
    float value = static_cast<float>(stored);
    // The two marker codes are not amounts, so they pass through unscaled; dividing them would
    // make them look like ordinary values.
    if (stored == VALUE_MISSING || stored == VALUE_NONE || m_nColType != CT_DECIMAL)
        return value;
    value = value / 10.0f;
    value = value / 10.0f;
    return value;
}

float CColumnDesc::ToDisplayUnits(double stored) const
{
    if (m_nColType != CT_DECIMAL || stored == VALUE_MISSING || stored == VALUE_NONE)
        return static_cast<float>(stored);
    // The argument is a double, so a computed figure keeps its fraction: 1234.5 becomes 12.345.
    return static_cast<float>(stored / 100.0);
}

int CColumnDesc::ToStoredValue(float shown) const
{
    // Beyond kScalingLimit in either direction the number is not scaled, and TruncateToStored
    // decides whether it still fits or becomes VALUE_MISSING.
    if (m_nColType != CT_DECIMAL || shown > kScalingLimit || shown < -kScalingLimit)
        return TruncateToStored(shown);
    float scaled = shown * 10.0f;
    scaled = scaled * 10.0f;
    // The final cast cuts off the fraction, so half is added first: 3.456 becomes 345.6, then
    // 346.1, and is stored as 346.
    if (scaled >= 0.0f)
        scaled = scaled + 0.5f;
    return TruncateToStored(scaled);
}

int CColumnDesc::ParseValue(const QString &text) const
{
    float value = 0.0f;
    // Reads digits, an optional point and more digits, and stops at the first other character;
    // empty text gives 0. In a Decimal column "12.5" builds 12, adds 5 times 0.1 and is stored as
    // 1250.
    int i = 0;
    const auto digit = [&](int at) { return text[at].unicode() >= '0' && text[at].unicode() <= '9'; };
    for (; i < text.size() && digit(i); ++i)
        value = value * 10.0f + static_cast<float>(text[i].unicode() - '0');
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        float factor = 0.1f;
        for (++i; i < text.size() && digit(i); ++i) {
            value = value + static_cast<float>(text[i].unicode() - '0') * factor;
            factor = factor / 10.0f;
        }
    }
    return ToStoredValue(value);
}

void CColumnDesc::FormatValue(QString &out, int stored) const
{
    if (m_nColType == CT_DECIMAL) {
        // The places come from a database or archive without a range check, so they are held to 0
        // to 9 here. A stored 1234 with two places gives "12.34".
        const int places = std::clamp(m_nDecimalPlaces, 0, 9);
        out = QString::asprintf("%1.*f", places, static_cast<double>(ToDisplayValue(stored)));
    } else if (m_nColType == CT_NUMBER) {
        out = QString::number(stored);
    } else {
        out.clear();
    }
}

BOOL CColumnDesc::ChangeCategoryArray(CDictionaryOwner *pDocument, std::vector<int> *oldValues,
                                      std::vector<int> *newValues)
{
    if (m_nColType != CT_CATEGORY) {
        LogError(QStringLiteral("A non-categorical variable cannot have its Category Array changed."), __LINE__);
        return FALSE;
    }
    std::vector<int> olds;
    std::vector<int> news;
    // Each pair holds the present code of a category and the code its position calls for. With no
    // pairs the database is left alone and the call still succeeds.
    m_categories.GetRenumbering(olds, news);

    if (!olds.empty()) {
        CDaoDatabase *pDatabase = pDocument ? pDocument->GetDatabase() : nullptr;
        const QString table = CDatabaseDesc::GetTableName(CDatabaseDesc::GetColumnTableMask(m_nColID), TRUE);
        const QString field = BracketName(m_strOriginalName);
        // One statement maps every old code to its new one, so swaps and other permutations
        // need no temporary codes and no other stored value is touched.
        QStringList cases;
        QStringList codes;
        for (size_t i = 0; i < olds.size(); ++i) {
            cases << QStringLiteral("WHEN %1 THEN %2").arg(olds[i]).arg(news[i]);
            codes << QString::number(olds[i]);
        }
        // With f as the field, the pairs 2 to 1 and 1 to 2 give CASE f WHEN 2 THEN 1 WHEN 1 THEN 2
        // END for rows where f IN (2, 1). The WHERE part is essential: CASE without ELSE yields
        // NULL for a code it does not list, which would wipe the values of the other rows.
        const QString sql = QStringLiteral("UPDATE %1 SET %2 = CASE %2 %3 END WHERE %2 IN (%4)")
                                .arg(table, field, cases.join(QLatin1Char(' ')), codes.join(QStringLiteral(", ")));
        bool inTransaction = false;
        try {
            if (!pDatabase)
                throw CDaoException(
                    3420, QStringLiteral("No student database to change the categories of column %1.").arg(m_nColID));
            if (table.isEmpty())
                throw CDaoException(3078, QStringLiteral("Column %1 is in no student table.").arg(m_nColID));
            if (pDatabase->CanTransact()) {
                // The flag is set only after BeginTrans has returned, so a refused begin is not
                // followed by a rollback.
                pDatabase->m_pWorkspace->BeginTrans();
                inTransaction = true;
            }
            pDatabase->Execute(sql, dbFailOnError);
            if (inTransaction) {
                // A refused commit undoes its own level; a rollback here would reach the
                // transaction around this one.
                inTransaction = false;
                pDatabase->m_pWorkspace->CommitTrans();
            }
        } catch (const CException &e) {
            if (inTransaction) {
                try {
                    pDatabase->m_pWorkspace->Rollback();
                } catch (const CException &rollbackError) {
                    LogException(rollbackError, __LINE__);
                }
            }
            LogException(e, __LINE__);
            return FALSE;
        }
        // The list follows the database only once the database has changed.
        for (size_t i = 0; i < news.size(); ++i)
            m_categories.SetAt(news[i] + 1, news[i], m_categories.GetStringValue(news[i] + 1),
                               m_categories.GetName(news[i] + 1));
    }

    // This part runs without pairs too: the loops then do nothing, but the document is still
    // marked modified.
    if (pDocument) {
        // Groups and reports recode through temporary codes, so that pairs cannot overwrite
        // each other there either.
        for (size_t i = 0; i < olds.size(); ++i)
            pDocument->RecodeCategoryValue(m_nColID, olds[i], -10 * news[i], FALSE, FALSE);
        // With the pairs 2 to 1 and 1 to 2, the first pass turned 2 into -10 and 1 into -20; this
        // one takes them on to 1 and 2. New codes start at 1, so the temporary ones are -10 or
        // lower and miss both reserved codes.
        for (size_t i = 0; i < olds.size(); ++i)
            pDocument->RecodeCategoryValue(m_nColID, -10 * news[i], news[i], FALSE, FALSE);
        pDocument->SetModifiedFlag(TRUE);
    }
    if (oldValues && newValues) {
        *oldValues = olds;
        *newValues = news;
    }
    return TRUE;
}

void CColumnDesc::SerializeBase(CArchive &ar)
{
    if (ar.IsStoring()) {
        // The reading branch must take the fields in this same order. m_strOriginalName and
        // m_nColID are not part of the archive and keep their values on loading.
        ar << m_nColType << m_strColName << m_nUpperBound << m_nLowerBound << m_nDecimalPlaces << m_nSubTypeID;
    } else {
        int type = 0;
        ar >> type >> m_strColName >> m_nUpperBound >> m_nLowerBound >> m_nDecimalPlaces >> m_nSubTypeID;
        m_nColType = NormalizeColumnType(type);
    }
    m_categories.Serialize(ar);
}

void CColumnDesc::Serialize(CArchive &ar)
{
    SerializeBase(ar);
}

BOOL CColumnDesc::StoreBase(CDaoRecordset *pRecordset, CDBArchive *pArchive)
{
    try {
        const COleVariant key(static_cast<short>(m_nColID));
        // Seek needs a table recordset whose current index is on ColID. A row found is edited in
        // place, otherwise one is added, and ColID is set for the new row alone.
        if (pRecordset->Seek(QStringLiteral("="), &key)) {
            pRecordset->Edit();
        } else {
            pRecordset->AddNew();
            pRecordset->SetFieldValue(QStringLiteral("ColID"), key);
        }
        pRecordset->SetFieldValue(QStringLiteral("OriginalName"), COleVariant(m_strOriginalName));
        pRecordset->SetFieldValue(QStringLiteral("ColName"), COleVariant(m_strColName));
        pRecordset->SetFieldValue(QStringLiteral("ColType"), COleVariant(m_nColType));
        pRecordset->SetFieldValue(QStringLiteral("LowerBound"), COleVariant(m_nLowerBound));
        pRecordset->SetFieldValue(QStringLiteral("UpperBound"), COleVariant(m_nUpperBound));
        pRecordset->SetFieldValue(QStringLiteral("DecimalPlaces"), COleVariant(m_nDecimalPlaces));
        pRecordset->SetFieldValue(QStringLiteral("SubTypeID"), COleVariant(m_nSubTypeID));
    } catch (const CException &e) {
        pArchive->m_nStatus = 0;
        LogException(e, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CColumnDesc::LoadBase(CDaoRecordset *pRecordset, CDBArchive *pArchive)
{
    try {
        const int rowColumn = pRecordset->GetFieldValue(QStringLiteral("ColID")).ToLong();
        // m_nColID must be set before loading: it is not taken from the row, and a difference is
        // logged without stopping the load.
        if (rowColumn != m_nColID)
            LogError(
                QStringLiteral("Tried load column %1, but column %2 was in the database.").arg(m_nColID).arg(rowColumn),
                __LINE__);
        m_strOriginalName = VariantToString(pRecordset->GetFieldValue(QStringLiteral("OriginalName")));
        m_strColName = VariantToString(pRecordset->GetFieldValue(QStringLiteral("ColName")));
        m_nColType = NormalizeColumnType(pRecordset->GetFieldValue(QStringLiteral("ColType")).ToLong());
        m_nLowerBound = pRecordset->GetFieldValue(QStringLiteral("LowerBound")).ToLong();
        m_nUpperBound = pRecordset->GetFieldValue(QStringLiteral("UpperBound")).ToLong();
        m_nDecimalPlaces = pRecordset->GetFieldValue(QStringLiteral("DecimalPlaces")).ToLong();
        m_nSubTypeID = pRecordset->GetFieldValue(QStringLiteral("SubTypeID")).ToLong();
    } catch (const CException &e) {
        pArchive->m_nStatus = 0;
        LogException(e, __LINE__);
        return FALSE;
    }
    return TRUE;
}

void CColumnDesc::SerializeCategories(CDBArchive *pArchive)
{
    // On loading this has to come after LoadBase, which sets the type tested here. Columns of
    // other types neither read nor write category rows.
    if (m_nColType == CT_CATEGORY)
        m_categories.DBSerialize(pArchive, m_nColID, QStringLiteral("[ColID]"));
}

void CColumnDesc::DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive)
{
    if (!pRecordset || !pArchive)
        return;
    if (pArchive->IsStoring()) {
        StoreBase(pRecordset, pArchive);
        // The categories go to their own table through a separate recordset, so the row opened by
        // StoreBase can stay pending until Update.
        SerializeCategories(pArchive);
        try {
            pRecordset->SetFieldValue(QStringLiteral("ColUsed"), COleVariant(IsUsed() ? 1 : 0));
            pRecordset->Update();
        } catch (const CException &e) {
            pArchive->m_nStatus = 0;
            LogException(e, __LINE__);
            CancelQuietly(pRecordset);
        }
    } else {
        LoadBase(pRecordset, pArchive);
        SerializeCategories(pArchive);
    }
}

bool CColumnDesc::operator==(const CColumnDesc &other) const
{
    return m_strOriginalName == other.m_strOriginalName && m_nColType == other.m_nColType &&
           m_strColName == other.m_strColName && m_nColID == other.m_nColID && m_nUpperBound == other.m_nUpperBound &&
           m_nLowerBound == other.m_nLowerBound && m_nDecimalPlaces == other.m_nDecimalPlaces &&
           m_nSubTypeID == other.m_nSubTypeID && m_categories == other.m_categories && IsUsed() == other.IsUsed();
}

CPerennialColumnDesc::CPerennialColumnDesc(int type, const QString &name) : CColumnDesc(type, name) {}

void CPerennialColumnDesc::Serialize(CArchive &ar)
{
    SerializeBase(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_bColUsed);
    } else {
        int used = 0;
        ar >> used;
        m_bColUsed = used ? TRUE : FALSE;
    }
}

void CPerennialColumnDesc::DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive)
{
    if (!pRecordset || !pArchive)
        return;
    if (pArchive->IsStoring()) {
        StoreBase(pRecordset, pArchive);
        SerializeCategories(pArchive);
        try {
            // Marks the row as perennial. Loading checks this flag and logs a mismatch, but does
            // not fail the archive for it.
            pRecordset->SetFieldValue(QStringLiteral("ColAnnual"), COleVariant(0));
            pRecordset->SetFieldValue(QStringLiteral("ColUsed"), COleVariant(m_bColUsed ? 1 : 0));
            pRecordset->Update();
        } catch (const CException &e) {
            pArchive->m_nStatus = 0;
            LogException(e, __LINE__);
            CancelQuietly(pRecordset);
        }
        return;
    }
    LoadBase(pRecordset, pArchive);
    SerializeCategories(pArchive);
    try {
        if (pRecordset->GetFieldValue(QStringLiteral("ColAnnual")).ToBool())
            LogError(QStringLiteral("Error loading Column Description - an Annual into a perennial."), __LINE__);
        if (pRecordset->GetFieldValue(QStringLiteral("ColUsed")).ToBool())
            m_bColUsed = TRUE;
    } catch (const CException &e) {
        pArchive->m_nStatus = 0;
        LogException(e, __LINE__);
    }
}

bool CPerennialColumnDesc::operator==(const CPerennialColumnDesc &other) const
{
    return CColumnDesc::operator==(other) && m_bColUsed == other.m_bColUsed;
}

CAnnualColumnDesc::CAnnualColumnDesc(int type, const QString &name) : CColumnDesc(type, name) {}

BOOL CAnnualColumnDesc::HasYear(int year) const
{
    return std::find(m_aYears.begin(), m_aYears.end(), year) != m_aYears.end() ? TRUE : FALSE;
}

void CAnnualColumnDesc::AddYear(int year)
{
    if (!HasYear(year))
        m_aYears.push_back(year);
}

void CAnnualColumnDesc::Serialize(CArchive &ar)
{
    SerializeBase(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<qsizetype>(m_aYears.size()));
        for (int year : m_aYears)
            ar << year;
        return;
    }
    const qsizetype count = ar.ReadCount();
    std::vector<int> years;
    // The count comes from the file, so at most 65535 places are reserved up front; a damaged
    // count cannot claim huge memory before the first year is read.
    years.reserve(static_cast<size_t>(std::min<qsizetype>(count, 0xFFFF)));
    for (qsizetype i = 0; i < count; ++i) {
        int year = 0;
        ar >> year; // a damaged count ends at the end of the file
        years.push_back(year);
    }
    // The years are replaced only once all of them have been read, so an exception midway leaves
    // the old ones in place.
    m_aYears = std::move(years);
}

void CAnnualColumnDesc::DBSerialize(CDaoRecordset *pRecordset, CDBArchive *pArchive)
{
    if (!pRecordset || !pArchive)
        return;
    if (pArchive->IsStoring()) {
        StoreBase(pRecordset, pArchive);
        SerializeCategories(pArchive);
        try {
            pRecordset->SetFieldValue(QStringLiteral("ColAnnual"), COleVariant(1));
            pRecordset->SetFieldValue(QStringLiteral("ColUsed"), COleVariant(IsUsed() ? 1 : 0));
            // With a version stamp of 2 or lower, DateArrayInfo is not set and the years are not
            // stored.
            if (pArchive->GetVersionStamp() > 2)
                pRecordset->SetFieldValue(QStringLiteral("DateArrayInfo"), COleVariant(IntArrayToText(m_aYears)));
            pRecordset->Update();
        } catch (const CException &e) {
            pArchive->m_nStatus = 0;
            LogException(e, __LINE__);
            CancelQuietly(pRecordset);
        }
        return;
    }
    LoadBase(pRecordset, pArchive);
    SerializeCategories(pArchive);
    try {
        if (!pRecordset->GetFieldValue(QStringLiteral("ColAnnual")).ToBool())
            LogError(QStringLiteral("Error loading Column %1 - the database is Perennial, but this column is Annual")
                         .arg(m_nColID),
                     __LINE__);
    } catch (const CException &e) {
        pArchive->m_nStatus = 0;
        LogException(e, __LINE__);
    }
    // A separate try block keeps a missing DateArrayInfo from marking the archive failed, as an
    // error on ColAnnual does.
    try {
        TextToIntArray(VariantToString(pRecordset->GetFieldValue(QStringLiteral("DateArrayInfo"))), &m_aYears);
    } catch (const CException &) {
        m_aYears.push_back(0); // an older database without the column: count it as used
    }
}

bool CAnnualColumnDesc::operator==(const CAnnualColumnDesc &other) const
{
    // Years compare in order, so the same years added in another sequence make two columns differ.
    return CColumnDesc::operator==(other) && m_aYears == other.m_aYears;
}
