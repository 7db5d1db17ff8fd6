/*
 * Writes bytes to a temporary file, opens it with CDelimitedReader and compares the items, their
 * endings or the detected encoding with fixed values. ReadAll drains the reader into one marked
 * string, so a case can state its expected rows as a short literal, while EncodingOf stops right
 * after Open. The test for the first bad byte drives the reader step by step, because there the
 * order of calls matters.
 */
#include "app/textio/DelimitedReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The rows of a file as the reader gives them: items joined by "|", rows by "/".
QString ReadAll(const QByteArray &bytes, QChar item = QLatin1Char(','), QChar student = QLatin1Char('\n'))
{
    // Declared first so that it is destroyed last: the file and the reader are gone before the
    // folder is removed with its contents.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the bytes; without it the reader could find a shorter file.
    file.close();
    CDelimitedReader reader(item, student);
    EXPECT_TRUE(reader.Open(path));
    QString out;
    QString text;
    while (true) {
        const CDelimitedReader::Ending ending = reader.ReadItem(text);
        if (ending == CDelimitedReader::kNothing)
            break;
        // Added only after the kNothing check, since that result means there was no item, not an
        // empty one.
        out += text;
        // The mark after an item shows what ended it. Any other ending gives "$", so "a,b\nc,d"
        // becomes "a|b/c|d$", with the last item ended by the file's end.
        if (ending == CDelimitedReader::kItemEnd)
            out += QLatin1Char('|');
        else if (ending == CDelimitedReader::kStudentEnd)
            out += QLatin1Char('/');
        else
            out += QLatin1Char('$');
    }
    return out;
}

struct ReaderCase
{
    // A C string, so a case can't contain a zero byte: the QByteArray made from it would stop
    // there.
    const char *bytes;
    char item;
    char student;
    const char *rows;
};

class ReaderCases : public ::testing::TestWithParam<ReaderCase>
{};

TEST_P(ReaderCases, ReadsItemsInPlace)
{
    const ReaderCase &c = GetParam();
    EXPECT_EQ(ReadAll(QByteArray(c.bytes), QLatin1Char(c.item), QLatin1Char(c.student)).toStdString(),
              std::string(c.rows))
        << c.bytes;
}

// In "a\t\tc\n\t\t\n" the second row is three empty items, two ended by tabs and one by the line
// break, hence "||/". A quote opens a quoted item only at the item's start; in ab"c it is plain
// text.
INSTANTIATE_TEST_SUITE_P(Files, ReaderCases,
                         ::testing::Values(
                             // Line ends alike; a last row without one ends at the file's end.
                             ReaderCase{"a,b\r\nc,d\r\n", ',', '\n', "a|b/c|d/"},
                             ReaderCase{"a,b\nc,d", ',', '\n', "a|b/c|d$"},
                             ReaderCase{"a,b\rc,d\r", ',', '\n', "a|b/c|d/"},
                             // One separator ends an item: empty items keep their place, with tabs too.
                             ReaderCase{"a\t\tc\n\t\t\n", '\t', '\n', "a||c/||/"}, ReaderCase{"a,\n", ',', '\n', "a|/"},
                             ReaderCase{"a,", ',', '\n', "a|$"},
                             // Quotes: separators, line breaks and doubled quotes inside.
                             ReaderCase{"\"a,b\",\"c\r\nd\",\"say \"\"hi\"\"\"\n", ',', '\n', "a,b|c\r\nd|say \"hi\"/"},
                             ReaderCase{"\"\",x\n", ',', '\n', "|x/"}, ReaderCase{"ab\"c,d\n", ',', '\n', "ab\"c|d/"},
                             // Other separators.
                             ReaderCase{"a;b|c;d|", ';', '|', "a|b/c|d/"}));

// A mark left in the text would become part of the first item, and a heading such as "id" would no
// longer compare equal.
TEST(DelimitedReader, DropsTheByteOrderMark)
{
    EXPECT_EQ(ReadAll(QByteArray("\xEF\xBB\xBFid,name\n")), QStringLiteral("id|name/"));
}

TEST(DelimitedReader, ReadsWindows1252WhenNotUtf8)
{
    // "Zoë", "Côté", the euro sign and curly quotes in Windows-1252.
    EXPECT_EQ(ReadAll(QByteArray("Zo\xEB,C\xF4t\xE9,\x80\x93\x93\n")), QString::fromUtf8("Zoë|Côté|€““/"));
    // C3 AB would be two letters in Windows-1252; as valid UTF-8 it is one.
    EXPECT_EQ(ReadAll(QByteArray("Zo\xC3\xAB\n")), QString::fromUtf8("Zoë/"));
}

CDelimitedReader::Encoding EncodingOf(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    CDelimitedReader reader(QLatin1Char(','), QLatin1Char('\n'));
    EXPECT_TRUE(reader.Open(path));
    return reader.GetEncoding();
}

TEST(DelimitedReader, TellsUtf8FromWindows1252FromBrokenUtf8FromUtf16)
{
    const struct
    {
        // The UTF-16 cases contain zero bytes, so they pass their length of 8 explicitly. The
        // first literal is split after \xFE because a following "a" would be read as another hex
        // digit.
        QByteArray bytes;
        CDelimitedReader::Encoding encoding;
    } cases[] = {
        {"plain,ascii\n", CDelimitedReader::kUtf8},
        {"M\xC3\xBCller,\xF0\x9F\x98\x80\n", CDelimitedReader::kUtf8},
        {"M\xFCller,C\xF4t\xE9\n", CDelimitedReader::kWindows1252},
        {"M\xC3\xBCller,C\xF4t\xE9\n", CDelimitedReader::kBrokenUtf8},
        // An encoded surrogate, an overlong form and a sequence cut by the end are not UTF-8.
        {"\xC3\xA9,\xED\xA0\x80\n", CDelimitedReader::kBrokenUtf8},
        {"\xC3\xA9,\xC0\xAF\n", CDelimitedReader::kBrokenUtf8},
        {"\xC3\xA9,\xE2\x82", CDelimitedReader::kBrokenUtf8},
        {QByteArray("\xFF\xFE"
                    "a\0,\0b\0",
                    8),
         CDelimitedReader::kUtf16},
        {QByteArray("\0a\0,\0b\0\n", 8), CDelimitedReader::kUtf16},
    };
    // The bytes are printed in hex because several cases aren't readable as text.
    for (const auto &c : cases)
        EXPECT_EQ(EncodingOf(c.bytes), c.encoding) << c.bytes.toHex().toStdString();
}

TEST(DelimitedReader, NamesTheItemOfTheFirstBadByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A sequence across the end of the reader's first chunk is read whole.
    QByteArray bytes(256 * 1024 - 1, 'a');
    // After 262143 letters, C3 is the last byte of the 256 KiB chunk and A9 the first of the next.
    // FF can't occur in UTF-8, and the valid é before it makes the file broken UTF-8 rather than
    // Windows-1252.
    bytes += "\xC3\xA9,b\n\xFF,c\n";
    file.write(bytes);
    file.close();
    CDelimitedReader reader(QLatin1Char(','), QLatin1Char('\n'));
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(reader.GetEncoding(), CDelimitedReader::kBrokenUtf8);
    QString item;
    EXPECT_EQ(reader.ReadItem(item), CDelimitedReader::kItemEnd);
    EXPECT_TRUE(item.endsWith(QString::fromUtf8("aé")));
    EXPECT_EQ(reader.ReadItem(item), CDelimitedReader::kStudentEnd);
    // The encoding is already known to be broken, but the error flag stays off until the item
    // holding the bad byte is read. That is what lets a caller name the item.
    EXPECT_FALSE(reader.HasEncodingError());
    EXPECT_EQ(reader.ReadItem(item), CDelimitedReader::kItemEnd);
    EXPECT_TRUE(reader.HasEncodingError());
    EXPECT_EQ(reader.GetBadByte(), 0xFF);
    reader.Rewind();
    EXPECT_FALSE(reader.HasEncodingError());
}

// The rows come to about 629,000 bytes, more than two chunks of 256 KiB.
TEST(DelimitedReader, ReadsPastItsBufferAcrossManyRows)
{
    QByteArray bytes;
    for (int i = 0; i < 40000; ++i)
        bytes += "\"r" + QByteArray::number(i) + "\",\xC3\xA9t\xC3\xA9\r\n";
    const QString rows = ReadAll(bytes);
    // If a carriage return and its line feed ended a row each, this count would be 80000.
    EXPECT_EQ(rows.count(QLatin1Char('/')), 40000);
    EXPECT_TRUE(rows.endsWith(QString::fromUtf8("r39999|été/")));
}

} // namespace
