/*
 * Pins down the byte format of CArchive by storing values into memory, comparing the bytes with
 * hex literals, and loading the same or handwritten bytes back. Store and Load carry the bytes
 * between a lambda and an archive, while ArchiveCause turns a thrown CArchiveException into a
 * comparable number. The stream holds no type tags, so a reading lambda must extract the same
 * types in the same order as they were inserted. The later tests turn to failures: short input,
 * wrong direction, refusing devices, and real files whose old content must survive a broken save.
 */
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Writes through a storing archive into memory, and reads such bytes back.
QByteArray Store(const std::function<void(CArchive &)> &write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The archive works on the buffer and the buffer on the array, so they are declared in the
    // reverse order of their destruction. Close comes before the return so that the array is
    // complete when it is handed back. If the lambda throws, Close is skipped and the exception
    // reaches the caller.
    CArchive ar(&buffer, CArchive::store);
    write(ar);
    ar.Close();
    return bytes;
}

void Load(QByteArray bytes, const std::function<void(CArchive &)> &read)
{
    // QBuffer wants a pointer to a non-const array, hence the parameter taken by value, which also
    // lets callers pass temporaries. Exceptions from the lambda pass through, which ArchiveCause
    // relies on.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    read(ar);
}

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

int ArchiveCause(const std::function<void()> &action)
{
    // Returns none when the action completes, so an expected failure that never happens shows up
    // as a mismatch. Exceptions of unrelated types are not caught here and fail the test.
    try {
        action();
    } catch (const CArchiveException &e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

TEST(ArchiveValues, IntegersAreLittleEndianOfTheirWidth)
{
    // The negative values show two's complement at each width: -2 is fe as one byte, feff as two
    // and feffffff as four. The bool takes four bytes, not one, and the text is a length byte 02
    // followed by 41 42.
    const QByteArray bytes = Store([](CArchive &ar) {
        ar << static_cast<signed char>(-2) << static_cast<unsigned char>(0xAB) << static_cast<short>(-2)
           << static_cast<unsigned short>(0x1234) << -2 << 0x12345678u << static_cast<long long>(-2)
           << 0x0102030405060708ull << true << "AB";
    });
    EXPECT_EQ(bytes.toHex(), Hex("fe"
                                 "ab"
                                 "feff"
                                 "3412"
                                 "feffffff"
                                 "78563412"
                                 "feffffffffffffff"
                                 "0807060504030201"
                                 "01000000"
                                 "024142")
                                 .toHex());

    Load(bytes, [](CArchive &ar) {
        // The variable types choose how many bytes each extraction takes. A wrong width here would
        // shift all the values after it.
        signed char c = 0;
        unsigned char uc = 0;
        short s = 0;
        unsigned short us = 0;
        int i = 0;
        unsigned int ui = 0;
        long long ll = 0;
        unsigned long long ull = 0;
        bool flag = false;
        QString text;
        ar >> c >> uc >> s >> us >> i >> ui >> ll >> ull >> flag >> text;
        EXPECT_EQ(c, -2);
        EXPECT_EQ(uc, 0xAB);
        EXPECT_EQ(s, -2);
        EXPECT_EQ(us, 0x1234);
        EXPECT_EQ(i, -2);
        EXPECT_EQ(ui, 0x12345678u);
        EXPECT_EQ(ll, -2);
        EXPECT_EQ(ull, 0x0102030405060708ull);
        EXPECT_TRUE(flag);
        EXPECT_EQ(text, QStringLiteral("AB"));
    });
}

TEST(ArchiveValues, FloatsAndDatesKeepTheirIeeeBytes)
{
    // Day 36526 is 1 January 2000 and .5 is noon. The fraction has an exact binary form, so the
    // comparison after reading needs no tolerance.
    COleDateTime date(36526.5);
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    // A date is a four-byte status followed by an eight-byte double. The valid date has status 0,
    // and the null one has status 2 with a zero number that still takes its eight bytes.
    const QByteArray bytes = Store([&](CArchive &ar) { ar << 1.5f << -2.0 << date << nullDate; });
    EXPECT_EQ(bytes.toHex(), Hex("0000c03f"
                                 "00000000000000c0"
                                 "00000000"
                                 "00000000d0d5e140"
                                 "02000000"
                                 "0000000000000000")
                                 .toHex());

    Load(bytes, [&](CArchive &ar) {
        float f = 0;
        double d = 0;
        COleDateTime readDate, readNull;
        ar >> f >> d >> readDate >> readNull;
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(d, -2.0);
        EXPECT_EQ(readDate, date);
        EXPECT_EQ(readNull.GetStatus(), COleDateTime::null);
    });
}

TEST(ArchiveValues, UnknownDateStatusReadsAsInvalid)
{
    // The day number is zero, which is acceptable in itself, so the invalid result can come from
    // the status 7 alone.
    Load(Hex("07000000"
             "0000000000000000"),
         [](CArchive &ar) {
             COleDateTime date;
             ar >> date;
             EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
         });
}

TEST(ArchiveValues, StoredDayNumberOutsideTheCalendarReadsAsInvalid)
{
    // Valid status, then NaN; valid status, then 1e300; null status keeps null whatever the number.
    Load(Hex("00000000"
             "000000000000F87F"
             "00000000"
             "9C7500883CE4377E"
             "02000000"
             "000000000000F87F"),
         [](CArchive &ar) {
             COleDateTime notANumber, far, null;
             // Each date takes twelve bytes even when its number is rejected. Stopping early at
             // the NaN would misalign the two dates behind it.
             ar >> notANumber >> far >> null;
             EXPECT_EQ(notANumber.GetStatus(), COleDateTime::invalid);
             EXPECT_EQ(far.GetStatus(), COleDateTime::invalid);
             EXPECT_EQ(null.GetStatus(), COleDateTime::null);
         });
}

TEST(ArchiveText, LengthPrefixFollowsTheTextLength)
{
    // Lengths up to 254 fit in one byte. From 255 a mark ff is followed by a word, so 255 gives ff
    // ff00. The word fffe is taken by the mark for wide text, so 65534 already moves on to ff ffff
    // and a double word, feff0000.
    const struct
    {
        qsizetype length;
        const char *prefix;
    } cases[] = {
        {0, "00"},
        {254, "fe"},
        {255, "ffff00"},
        {65533, "fffdff"},
        {65534, "fffffffeff0000"},
        {65535, "ffffffffff0000"},
        {70000, "ffffff70110100"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        const QString text(c.length, QLatin1Char('x'));
        // The 7 behind the text is a sentinel: a prefix read with the wrong width or a wrong
        // length would leave the archive at another position and spoil it. It accounts for the 4
        // in the size check.
        const QByteArray bytes = Store([&](CArchive &ar) { ar << text << 7; });
        const QByteArray prefix = Hex(c.prefix);
        ASSERT_EQ(bytes.size(), prefix.size() + c.length + 4);
        EXPECT_EQ(bytes.left(prefix.size()).toHex(), prefix.toHex());
        Load(bytes, [&](CArchive &ar) {
            QString read;
            int after = 0;
            ar >> read >> after;
            EXPECT_EQ(read, text);
            EXPECT_EQ(after, 7);
        });
    }
}

TEST(ArchiveText, PrefixCountsUtf8Bytes)
{
    const QString text = QStringLiteral("a\u2014b"); // the em dash takes three bytes
    const QByteArray bytes = Store([&](CArchive &ar) { ar << text; });
    // Three characters give the count 5, from 1 + 3 + 1 bytes. A prefix counting characters would
    // cut the text inside the dash.
    EXPECT_EQ(bytes.toHex(), Hex("0561e2809462").toHex());
    Load(bytes, [&](CArchive &ar) {
        QString read;
        ar >> read;
        EXPECT_EQ(read, text);
    });
}

TEST(ArchiveText, OlderAnsiTextIsReadInWindows1252)
{
    // Byte 97 is the em dash in Windows-1252 but cannot start a UTF-8 sequence, so these three
    // bytes are not valid UTF-8 and must be read in the older encoding.
    Load(Hex("03"
             "619762"),
         [](CArchive &ar) {
             QString read;
             ar >> read;
             EXPECT_EQ(read, QStringLiteral("a\u2014b"));
         });
}

TEST(ArchiveText, WideTextAfterTheUnicodeMark)
{
    // After the mark ff feff comes a second length, counted in 16-bit units rather than bytes: 02
    // here stands for the four bytes 4100 and 1420, low byte first.
    Load(Hex("fffeff"
             "02"
             "41001420"),
         [](CArchive &ar) {
             QString read;
             ar >> read;
             EXPECT_EQ(read, QStringLiteral("A\u2014"));
         });
}

// UTF-8 cannot hold a lone surrogate: such a text is stored wide and reads back as typed;
// a valid one stays UTF-8.
TEST(ArchiveText, LoneSurrogatesReadBackAsTyped)
{
    // In this order the two halves form the valid pair U+1F600; alone or reversed they are
    // unpaired.
    const QChar high(0xD83D), low(0xDE00);
    const struct
    {
        // The wide length follows the same steps as the plain one: 7 units give 07, while 301
        // units, 0x012D, need ff and the word 2d01.
        QString text;
        const char *prefix;
    } cases[] = {
        {QStringLiteral("Group ") + high, "fffeff07"},
        {low + QStringLiteral("Title"), "fffeff06"},
        {QString(low) + high, "fffeff02"},
        {QString(300, QLatin1Char('x')) + high, "fffeffff2d01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix);
        const QByteArray bytes = Store([&](CArchive &ar) { ar << c.text << 7; });
        const QByteArray prefix = Hex(c.prefix);
        // Wide text takes two bytes per unit, and the last 4 are the int behind it.
        ASSERT_EQ(bytes.size(), prefix.size() + 2 * c.text.size() + 4);
        EXPECT_EQ(bytes.left(prefix.size()).toHex(), prefix.toHex());
        Load(bytes, [&](CArchive &ar) {
            QString read;
            int after = 0;
            ar >> read >> after;
            EXPECT_EQ(read, c.text);
            EXPECT_EQ(after, 7);
        });
    }
    // With the halves in the right order the text goes back to UTF-8: one byte for the letter and
    // four for the pair, hence the prefix 05.
    const QString pair = QStringLiteral("a") + high + low;
    EXPECT_EQ(Store([&](CArchive &ar) { ar << pair; }).toHex(), Hex("0561f09f9880").toHex());
}

TEST(ArchiveCount, WordOrMarkAndDoubleWord)
{
    // A count has its own scheme, without the one-byte form of text lengths. 0xFFFE is still a
    // plain word here, and 0xFFFF is the first to need the mark ffff and a double word, since its
    // own word would look like the mark.
    const struct
    {
        qsizetype count;
        const char *bytes;
    } cases[] = {
        {0, "0000"},
        {0xFFFE, "feff"},
        {0xFFFF, "ffffffff0000"},
        {0x12345678, "ffff78563412"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        const QByteArray bytes = Store([&](CArchive &ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes.toHex(), Hex(c.bytes).toHex());
        // A count is read back when the file can hold that many elements, refused otherwise.
        Load(bytes + QByteArray(std::min<qsizetype>(c.count, 0xFFFF), '\0'), [&](CArchive &ar) {
            // The padding is capped at 65535 zero bytes. That is just enough for the count 0xFFFF
            // at one byte per element, and far too little for 0x12345678, about 305 million, which
            // must be refused before a caller reserves memory for it.
            if (c.count <= 0xFFFF)
                EXPECT_EQ(ar.ReadCount(), c.count);
            else
                EXPECT_THROW(ar.ReadCount(), CArchiveException);
        });
    }
}

TEST(ArchiveEnd, ReadingPastTheEndThrows)
{
    // Each input stops at a different stage: three of an int's four bytes, three of five text
    // bytes, half of a length word, half of a count's double word. The huge text announces
    // 0xFFFFFFFF bytes with none behind, and must end as endOfFile rather than as a failed
    // allocation.
    const struct
    {
        const char *name;
        const char *bytes;
        std::function<void(CArchive &)> read;
    } cases[] = {
        {"int", "010203",
         [](CArchive &ar) {
             int v;
             ar >> v;
         }},
        {"text body", "05414243",
         [](CArchive &ar) {
             QString v;
             ar >> v;
         }},
        {"text prefix", "ff01",
         [](CArchive &ar) {
             QString v;
             ar >> v;
         }},
        {"huge text", "ffffffffffffff",
         [](CArchive &ar) {
             QString v;
             ar >> v;
         }},
        {"count", "ffff0100", [](CArchive &ar) { ar.ReadCount(); }},
        {"object", "ff", [](CArchive &ar) { ar.ReadObject(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArchiveCause([&] { Load(Hex(c.bytes), c.read); }), CArchiveException::endOfFile);
    }
}

TEST(ArchiveMode, WrongDirectionIsRefused)
{
    // The cause names what the archive is able to do: inserting into a loading one gives readOnly,
    // extracting from a storing one gives writeOnly.
    EXPECT_EQ(ArchiveCause([] { Load(QByteArray(), [](CArchive &ar) { ar << 1; }); }), CArchiveException::readOnly);
    EXPECT_EQ(ArchiveCause([] {
                  Store([](CArchive &ar) {
                      int v;
                      ar >> v;
                  });
              }),
              CArchiveException::writeOnly);
}

// Writing fails on a device whose writes are refused: the failure surfaces, never silence.
class RefusingDevice : public QIODevice
{
protected:
    // Reading is pure virtual in QIODevice and needs a body although the test only writes.
    // Returning -1 is how a device reports an error.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

TEST(ArchiveFailure, RefusedWriteThrows)
{
    RefusingDevice device;
    device.open(QIODevice::WriteOnly);
    CArchive ar(&device, CArchive::store, QStringLiteral("x.rpt"));
    // The lambda holds no Close, so the insertion itself must throw. A device passed in this way
    // yields a CArchiveException, while the QFile in the next test yields a CFileException.
    EXPECT_EQ(ArchiveCause([&] { ar << 1; }), CArchiveException::genericException);
}

TEST(ArchiveFailure, FullDiskSurfacesAtClose)
{
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "no /dev/full";
    // Opening this device succeeds and the refusal comes later, when buffered bytes are pushed
    // out. The 100000 ints make 400000 bytes; loop and Close share one try block because the error
    // may surface in either.
    CArchive ar(&full, CArchive::store, full.fileName());
    int cause = CFileException::none;
    try {
        for (int i = 0; i < 100000; ++i)
            ar << i;
        ar.Close();
    } catch (const CFileException &e) {
        cause = e.m_cause;
    }
    EXPECT_EQ(cause, CFileException::diskFull);
}

class ArchiveFile : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so each gets an empty folder, which is
    // removed together with its files at the end.
    QTemporaryDir m_dir;
    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(ArchiveFile, StoredFileReadsBack)
{
    const QString path = Path("a.flt");
    {
        // The inner scope ends the storing archive before the same path is opened for loading.
        CArchive ar(path, CArchive::store);
        ar << 42 << QStringLiteral("name");
        ar.Close();
    }
    CArchive ar(path, CArchive::load);
    int n = 0;
    QString name;
    ar >> n >> name;
    EXPECT_EQ(n, 42);
    EXPECT_EQ(name, QStringLiteral("name"));
}

TEST_F(ArchiveFile, SaveBrokenOffByAnExceptionKeepsTheOldFile)
{
    const QString path = Path("a.gol");
    {
        // No Close here: leaving the scope normally must still store the file, as the 01000000
        // expected at the end proves.
        CArchive ar(path, CArchive::store);
        ar << 1;
    }
    try {
        // This archive is destroyed while the exception unwinds the stack, after taking eight
        // bytes. Its destructor must then drop them, unlike in the normal exit above, and the old
        // four bytes must not have been truncated on opening.
        CArchive ar(path, CArchive::store);
        ar << 2 << 3;
        throw CArchiveException(CArchiveException::genericException);
    } catch (const CArchiveException &) {
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toHex(), Hex("01000000").toHex());
}

TEST_F(ArchiveFile, MissingFileAndFolderThrowFileExceptions)
{
    // Both failures must come from the constructor, since nothing is read or written. The cast to
    // int gives the two returns the same type, which the deduced return type of the lambda
    // requires.
    const auto cause = [](const QString &path, CArchive::Mode mode) {
        try {
            CArchive ar(path, mode);
        } catch (const CFileException &e) {
            return e.m_cause;
        }
        return int(CFileException::none);
    };
    EXPECT_EQ(cause(Path("missing.rpt"), CArchive::load), CFileException::fileNotFound);
    EXPECT_EQ(cause(Path("no/such/folder/x.rpt"), CArchive::store), CFileException::badPath);
}

} // namespace
