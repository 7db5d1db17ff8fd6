/*
 * Checks the texts that the identifier classes give: a GUID as braced upper-case text, a time as
 * decimal digits, and the base class as empty text. The cases work in memory and need no database.
 */
#include "xrpt/UniqueID.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(UniqueID, GuidTextIsBracedUpperCaseWithLeadingZeros)
{
    CUIDGUID id;
    id.SetID(QUuid(0x0000ABCDu, 0x0001, 0x00f2, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0a));
    EXPECT_EQ(id.GetIDString(), "{0000ABCD-0001-00F2-0102-03040506070A}");
    const QRegularExpression shape(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(shape.match(CUIDGUID().GetIDString()).hasMatch());
}

TEST(UniqueID, TextRoundTripsAndNewOnesDiffer)
{
    CUIDGUID a, b;
    EXPECT_NE(a.GetIDString(), b.GetIDString());
    b.SetID(a.GetIDString());
    EXPECT_EQ(b.GetID(), a.GetID());
    // Lower-case text is accepted but comes back in upper case, so two spellings of one GUID end
    // up as equal strings.
    b.SetID(QStringLiteral("{655eb2f0-1a9d-41bc-b80a-800d245a4958}"));
    EXPECT_EQ(b.GetIDString(), "{655EB2F0-1A9D-41BC-B80A-800D245A4958}");
    CUIDGUID c;
    c.SetID(a);
    EXPECT_EQ(c.GetIDString(), a.GetIDString());
}

TEST(UniqueID, EmptyOrMalformedTextGivesTheNilGuid)
{
    // The third text is a GUID that lacks only its braces, and that alone is enough to make it
    // nil.
    for (const char *text : {"", "not a guid", "655EB2F0-1A9D-41BC-B80A-800D245A4958"}) {
        CUIDGUID id;
        id.SetID(QString::fromLatin1(text));
        EXPECT_EQ(id.GetIDString(), "{00000000-0000-0000-0000-000000000000}") << text;
    }
}

TEST(UniqueID, TimeAndBaseTexts)
{
    CUIDTime time;
    EXPECT_GT(time.GetID(), 1600000000u);
    time.SetID(0);
    EXPECT_EQ(time.GetIDString(), "0");
    EXPECT_EQ(CUniqueID().GetIDString(), "");
}

} // namespace
