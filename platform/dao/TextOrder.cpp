#include "platform/dao/TextOrder.h"

#include "platform/base/TextCollation.h"

#include <sqlite3.h>

#include <memory>

namespace {

constexpr char kCollationName[] = "LOCALE";

int CompareTexts(void *collation, int lengthA, const void *a, int lengthB, const void *b)
{
    // UTF-16 in the machine's byte order, as registered: the lengths are in bytes.
    const QStringView textA(static_cast<const char16_t *>(a), lengthA / 2);
    const QStringView textB(static_cast<const char16_t *>(b), lengthB / 2);
    return static_cast<const CTextCollation *>(collation)->Compare(textA, textB);
}

void DeleteCollation(void *collation)
{
    delete static_cast<CTextCollation *>(collation);
}

} // namespace

void RegisterTextOrder(sqlite3 *db)
{
    auto collation = std::make_unique<CTextCollation>();
    // On success the connection owns the collation and deletes it when it closes.
    if (sqlite3_create_collation_v2(db, kCollationName, SQLITE_UTF16_ALIGNED, collation.get(), CompareTexts,
                                    DeleteCollation) == SQLITE_OK)
        collation.release();
}

QString TextOrderTerm(const QString &expression)
{
    return expression + QStringLiteral(" COLLATE ") + QLatin1String(kCollationName);
}
