// The subtypes of the dictionary (the built-in ones and the project's) and the vocabulary of
// the type pickers.

#include "app/database/DBDesc.h"

#include "app/database/DBDescPrivate.h"

#include <algorithm>
#include <cstdint>
#include <map>

using namespace dbdesc_detail;

namespace {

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

// One row of kTypes. Each maskBit is a single bit that no other row uses, so a set of types fits
// in one number.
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
    {"Text", 1, 3, 7, 12},  {"Number (Integer)", 2, 1, 8, 13},  {"Category", 4, 0, 6, 11}, {"Category", 16, 0, 2, 2},
    {"Date", 8, 4, 10, 15}, {"Number (Decimal)", 32, 2, 9, 14},
};

// Codes start at 1 and rows at 0, hence type - 1. A code outside the range gives null, which the
// methods taking a code from their caller turn into an empty text, 0 or FALSE.
const TypeInfo *TypeOf(int type)
{
    return (type >= CT_TEXT && type <= CT_DECIMAL) ? &kTypes[type - 1] : nullptr;
}

// The subtype under id, copied; FALSE when there is none.
template <class SubType> BOOL LookupSubType(const std::map<int, SubType> &subTypes, int id, SubType &out)
{
    // A miss leaves out untouched, so the result must be tested before out is used.
    const auto it = subTypes.find(id);
    if (it == subTypes.end())
        return FALSE;
    out = it->second;
    return TRUE;
}

} // namespace

// An id already in the map is overwritten. A failed allocation is logged and returned as FALSE;
// other exceptions pass through.
BOOL CDatabaseDesc::AddNumericSubType(int id, const QString &name, int min, int max, int type)
{
    try {
        // The constructor takes max before min, the reverse of this method's own parameters.
        CNumericSubType subType(name, max, min, type);
        subType.SetID(id);
        m_mapNumericSubTypes[id] = subType;
    } catch (const std::bad_alloc &) {
        LogDictionaryError(QStringLiteral("Unable to add Numeric Subtype %1: %2").arg(id).arg(name), __LINE__);
        return FALSE;
    }
    return TRUE;
}

// The ids are fixed, so a second run resets these entries instead of adding copies. If one fails,
// it is logged and the rest are still added.
void CDatabaseDesc::AddDefaultSubTypes()
{
    for (const BuiltInSubType &s : kBuiltInSubTypes)
        AddNumericSubType(s.id, QString::fromLatin1(s.name), s.min, s.max, s.type);
}

// Looks at both maps, so a new id is unused by numeric and category subtypes alike. The maps are
// ordered by id, which makes the last key the largest. With 205 as the largest and a GetTime of
// 1000 the id is 1000; a second subtype added at the same time gets 1001.
int CDatabaseDesc::NewSubTypeID() const
{
    long long largest = 0;
    if (!m_mapNumericSubTypes.empty())
        largest = std::max<long long>(largest, m_mapNumericSubTypes.rbegin()->first);
    if (!m_mapCategorySubTypes.empty())
        largest = std::max<long long>(largest, m_mapCategorySubTypes.rbegin()->first);
    // The sums run in long long so that largest + 1 cannot overflow before it is capped.
    const long long now = std::min<long long>(CJOVApp::GetTime(), INT32_MAX);
    return static_cast<int>(std::min<long long>(std::max(now, largest + 1), INT32_MAX));
}

// NewSubTypeID starts from 1 at the lowest, which leaves 0 free to mean failure here.
int CDatabaseDesc::AddNewNumericSubType(const QString &name, int min, int max, int type)
{
    const int id = NewSubTypeID();
    return AddNumericSubType(id, name, min, max, type) ? id : 0;
}

int CDatabaseDesc::AddNewCategorySubType(const QString &name, const CCategoryArray &values)
{
    const int id = NewSubTypeID();
    CCategorySubType subType(name, CT_CATEGORY, values);
    // The map keeps a copy, so the id has to be set before the assignment.
    subType.SetID(id);
    m_mapCategorySubTypes[id] = subType;
    return id;
}

BOOL CDatabaseDesc::LookupNumericSubType(int id, CNumericSubType &out) const
{
    return LookupSubType(m_mapNumericSubTypes, id, out);
}

BOOL CDatabaseDesc::LookupCategorySubType(int id, CCategorySubType &out) const
{
    return LookupSubType(m_mapCategorySubTypes, id, out);
}

QString CDatabaseDesc::GetTypeDisplayName(int type)
{
    const TypeInfo *info = TypeOf(type);
    return info ? QString::fromLatin1(info->displayName) : QString();
}

// Two rows of the table are called "Category"; the list names just one of their codes, so that
// text comes back as CT_CATEGORY. The comparison is exact, including case.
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
    // 34 is 2 + 32, the bits of the two number rows. Code 8 has no row of its own, so
    // TypeMatchesMask returns FALSE for it; it is the mask 34 that matches codes 2 and 6.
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

// An unknown code gives 0, the same slot as the two category rows, so the result cannot tell them
// apart.
int CDatabaseDesc::GetTypeGroupIndex(int type)
{
    const TypeInfo *info = TypeOf(type);
    return info ? info->groupSlot : 0;
}
