// Files the importer refuses before anything is stored: text that is not UTF-8 throughout but
// not Windows-1252 either, an unclosed quote, items that no typed text may hold. Each message
// names the problem and where it is, and quotes at most the start of an item.

#include "ImportFixture.h"

#include <QRegularExpression>

namespace {

QByteArray Utf16(const QString &text, bool bigEndian, bool mark)
{
    QByteArray bytes;
    if (mark)
        bytes = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

const QString kRows = QString::fromUtf8("Student ID,Last Name\nS1,Müller\nS2,Zoë\n");
const QString kUtf16 =
    QStringLiteral("Row 1 is UTF-16 text, which cannot be imported. Save the file as UTF-8 text and import it again.");

struct RefusedFile
{
    const char *name;
    QByteArray bytes;
    QString message;
};

void PrintTo(const RefusedFile &c, std::ostream *out)
{
    *out << c.name;
}

class RefusedFiles : public ImportTest, public ::testing::WithParamInterface<RefusedFile>
{};

TEST_P(RefusedFiles, AreRefusedBeforeAnyPageNamingTheProblemAndTheRow)
{
    const RefusedFile &c = GetParam();
    bool asked = false;
    m_pages.pairInMatch = [&asked](CImportMatch &match) {
        asked = true;
        match.Automatch();
    };
    EXPECT_FALSE(Import(WriteFile(QStringLiteral("refused.csv"), c.bytes)));
    EXPECT_EQ(m_pages.errors.join('|').toStdString(), c.message.toStdString());
    EXPECT_FALSE(asked);
    EXPECT_EQ(Raw().Scalar(QStringLiteral("SELECT COUNT(*) FROM [StudentBackground]")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, RefusedFiles,
    ::testing::Values(
        // UTF-8 but for one byte: not read as Windows-1252 ("MÃ¼ller"), refused where the byte is.
        RefusedFile{"one bad byte",
                    kRows.toUtf8() + "S3,Ca\xFF"
                                     "n\n",
                    QStringLiteral("Row 4, column 2 holds the byte 0xff, which is not UTF-8 text, although the rest of "
                                   "the file is UTF-8. Correct the file or save it again as UTF-8 text, then import it "
                                   "again.")},
        RefusedFile{"a cut sequence", QByteArray("Student ID,Last Name\nS1,M\xC3") + "\nS2,Zo\xC3\xAB\n",
                    QStringLiteral("Row 2, column 2 holds the byte 0xc3, which is not UTF-8 text, although the rest of "
                                   "the file is UTF-8. Correct the file or save it again as UTF-8 text, then import it "
                                   "again.")},
        RefusedFile{"UTF-16 little-endian", Utf16(kRows, false, true), kUtf16},
        RefusedFile{"UTF-16 big-endian", Utf16(kRows, true, true), kUtf16},
        RefusedFile{"UTF-16 without mark", Utf16(kRows, false, false), kUtf16},
        RefusedFile{"an unclosed quote", "Student ID,Last Name,City\nS1,Smith,\"Paris\nS2,Jones,Rome\n",
                    QStringLiteral("Row 2, column 3 has a quoted item whose closing quote is missing.")}),
    [](const ::testing::TestParamInfo<RefusedFile> &info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QString());
        return name.toStdString();
    });

TEST_F(ImportTest, AFileOfWindows1252LettersOnlyIsReadAsWindows1252)
{
    ASSERT_TRUE(Import(WriteFile(QStringLiteral("ansi.csv"), "Student ID,Last Name\nS1,M\xFCller\nS2,C\xF4t\xE9\n")))
        << m_pages.errors.join('|').toStdString();
    EXPECT_EQ(Raw().Texts(QStringLiteral("SELECT [Last Name] FROM [StudentBackground] ORDER BY 1")),
              (QStringList{QString::fromUtf8("Côté"), QString::fromUtf8("Müller")}));
}

struct RefusedItem
{
    const char *name;
    QByteArray row;
    std::string listed;
};

void PrintTo(const RefusedItem &c, std::ostream *out)
{
    *out << c.name;
}

class RefusedItems : public ImportTest, public ::testing::WithParamInterface<RefusedItem>
{};

// Texts are held to the rule of typed ones, and a list quotes at most 60 characters of an item,
// control characters shown as marks.
TEST_P(RefusedItems, AreRefusedBeforeTheLoadWithNothingStored)
{
    const RefusedItem &c = GetParam();
    ASSERT_FALSE(Import(WriteFile(QStringLiteral("items.csv"), "Student ID,Last Name\nS1,Smith\n" + c.row + "\n")));
    EXPECT_TRUE(m_pages.errors.isEmpty()) << m_pages.errors.join('|').toStdString();
    EXPECT_EQ(ListedProblems(m_pages.problems), c.listed);
    EXPECT_EQ(Raw().Scalar(QStringLiteral("SELECT COUNT(*) FROM [StudentBackground]")), 0);
}

const std::string kControl = "The item may not contain control characters. [Characters that cannot be stored]";
const std::string kMark = "\xEF\xBF\xBD"; // the replacement character, in UTF-8

INSTANTIATE_TEST_SUITE_P(Items, RefusedItems,
                         ::testing::Values(RefusedItem{"control character", "S2,Jo\x01nes",
                                                       "3 2 Last Name <Jo" + kMark + "nes> " + kControl},
                                           RefusedItem{"tab inside quotes", "S2,\"Jo\tnes\"",
                                                       "3 2 Last Name <Jo" + kMark + "nes> " + kControl},
                                           RefusedItem{"line break inside quotes", "S2,\"Jo\r\nnes\"",
                                                       "3 2 Last Name <Jo" + kMark + kMark + "nes> " + kControl},
                                           RefusedItem{"control character in the ID",
                                                       "S\x7F"
                                                       "2,Jones",
                                                       "3 1 Student ID <S" + kMark + "2> " + kControl},
                                           RefusedItem{"huge item", "S2," + QByteArray(1 << 20, 'x'),
                                                       "3 2 Last Name <" + std::string(60, 'x') +
                                                           "...> the item is longer than 50 characters: " +
                                                           std::string(60, 'x') + "... [Longer than 50 characters]"}),
                         [](const ::testing::TestParamInfo<RefusedItem> &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QLatin1Char(' '), QString());
                             return name.toStdString();
                         });

TEST_F(ImportTest, AHeaderThatCannotBeAVariableNameIsRefusedWhenFileNamesAreChosen)
{
    m_pages.pairInMatch = [](CImportMatch &match) {
        match.Automatch();
        EXPECT_TRUE(match.Select(1, 30));
    };
    m_pages.names = CImportPages::kFileNames;
    ASSERT_FALSE(Import(WriteFile(QStringLiteral("names.csv"), "Student ID,\"sc\x02ore\"\nS1,5\n")));
    EXPECT_EQ(m_pages.errors.join('|'),
              QStringLiteral("Row 1, column 2: The variable name may not contain control characters."));
    EXPECT_EQ(m_doc.m_dictionary.GetColName(30), QStringLiteral("Attendance"));
}

TEST_F(ImportTest, ThePairingQuotesTheStartOfAHugeItem)
{
    const QByteArray huge(100000, '7');
    m_pages.pairInMatch = [](CImportMatch &match) {
        EXPECT_TRUE(match.Select(0, 0));
        EXPECT_FALSE(match.Select(1, 30));
    };
    m_pages.cancelMatch = true;
    EXPECT_FALSE(Import(WriteFile(QStringLiteral("huge.csv"), "Student ID,Score\nS1,x" + huge + "\n")));
    ASSERT_EQ(m_pages.matchPrompts.told.size(), 1);
    EXPECT_EQ(m_pages.matchPrompts.told[0].toStdString(),
              ("string <x" + QString(59, QLatin1Char('7')) +
               "...> is not a valid number.\nDo you want to edit the "
               "variable's description to change to a categorical or decimal type?")
                  .toStdString());
}

} // namespace
