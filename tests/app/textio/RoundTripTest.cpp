#include "ImportFixture.h"

#include "app/database/RecStudentBackground.h"
#include "app/textio/TextExport.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

constexpr int kYesNo = 40;

// The stored values of every exported kind, read with plain SQL.
QStringList StoredValues(const QString &path)
{
    const RawDatabase raw(path);
    return raw.Texts(QStringLiteral(
        "SELECT b.[Student ID] || '|' || quote(b.[Last Name]) || '|' || quote(b.[Gender]) || '|' || quote(b.[Date of Birth]) "
        "|| '|' || quote(a.[Attendance]) || '|' || quote(o.[Optional Background 10]) || '|' || quote(o.[Optional Background 19]) "
        "FROM [StudentBackground] b JOIN [AnnualBackground] a ON a.[Student ID] = b.[Student ID] "
        "JOIN [AnnualOptionalBackground] o ON o.[Student ID] = b.[Student ID] AND o.[Year] = a.[Year] "
        "WHERE a.[Year] = 2005 ORDER BY b.[Student ID]"));
}

void MakeYesNo(CDatabaseDesc &dictionary)
{
    CAnnualColumnDesc desc;
    ASSERT_TRUE(dictionary.GetAnnualColumnDesc(kYesNo, desc));
    desc.SetType(CT_YESNO);
    ASSERT_TRUE(dictionary.SetAnnualColumnDesc(kYesNo, desc));
}

CCategoryArray GenderCategories()
{
    CCategoryArray categories;
    categories.AddMissingValues();
    categories.Add(1, QStringLiteral("f"), QStringLiteral("Female"));
    categories.Add(7, QStringLiteral("m"), QStringLiteral("Male"));
    return categories;
}

void SetGender(CDatabaseDesc &dictionary)
{
    CPerennialColumnDesc gender;
    ASSERT_TRUE(dictionary.GetPerennialColumnDesc(5, gender));
    gender.SetCategoryArray(GenderCategories());
    ASSERT_TRUE(dictionary.SetPerennialColumnDesc(5, gender));
}

class RoundTripTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        MakeYesNo(m_doc.m_dictionary);
        SetGender(m_doc.m_dictionary);
        AddStudent(QStringLiteral("A1"), QStringLiteral("O'Hara, \"Jr\""), {2005});
        AddStudent(QStringLiteral("A2"), QStringLiteral("Lee"), {2005, 2006});
        AddStudent(QStringLiteral("A3"), QStringLiteral("Ngô"), {2005});
        Exec(QStringLiteral(
            "UPDATE [StudentBackground] SET [Gender] = 1, [Date of Birth] = 36965 WHERE [Student ID] = 'A1'"));
        Exec(QStringLiteral(
            "UPDATE [StudentBackground] SET [Gender] = 7, [Date of Birth] = 25569 WHERE [Student ID] = 'A2'"));
        Exec(QStringLiteral("UPDATE [StudentBackground] SET [Gender] = -1 WHERE [Student ID] = 'A3'"));
        Exec(QStringLiteral("UPDATE [AnnualBackground] SET [Attendance] = 2000000000"));
        Exec(QStringLiteral("UPDATE [AnnualBackground] SET [Attendance] = -17 WHERE [Student ID] = 'A1'"));
        Exec(QStringLiteral("UPDATE [AnnualBackground] SET [Attendance] = 180 WHERE [Student ID] = 'A2'"));
        Exec(QStringLiteral("UPDATE [AnnualOptionalBackground] SET [Optional Background 19] = 2000000000"));
        Exec(QStringLiteral(
            "UPDATE [AnnualOptionalBackground] SET [Optional Background 10] = 1, [Optional Background 19] = -305 "
            "WHERE [Student ID] = 'A1'"));
        Exec(QStringLiteral(
            "UPDATE [AnnualOptionalBackground] SET [Optional Background 10] = 0, [Optional Background 19] = 5 "
            "WHERE [Student ID] = 'A2'"));
        ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
    }
};

TEST_F(RoundTripTest, ExportThenImportKeepsEveryStoredValue)
{
    CTextExport exporter;
    exporter.SetDocument(&m_doc);
    exporter.SetColumns({0, 23, 4, 5, 6, kAttendance, kYesNo, kDecimal});
    exporter.SetYear(2005);
    exporter.SetPath(m_dir.filePath(QStringLiteral("out.csv")));
    ASSERT_TRUE(exporter.Write()) << exporter.GetErrorText().toStdString();
    EXPECT_EQ(exporter.GetCodeBookPath(), m_dir.filePath(QStringLiteral("out_CodeBook.txt")));
    const QString text = QString::fromUtf8(FileBytes(m_dir.filePath(QStringLiteral("out.csv"))));
    EXPECT_TRUE(text.contains(QStringLiteral("A1,2005,\"O'Hara, \"\"Jr\"\"\",f,03/15/2001,-17,1,-3.05\r\n")))
        << text.toStdString();

    // A new project that knows the same categories and variable types.
    const QString newPath = m_dir.filePath(QStringLiteral("New.mdb"));
    ASSERT_TRUE(QFile::copy(BinFile(QStringLiteral("JOV.mdb")), newPath));
    QFile::setPermissions(newPath, QFile::ReadOwner | QFile::WriteOwner);
    CJOVDoc fresh;
    ASSERT_TRUE(fresh.OpenProjectDatabase(newPath));
    fresh.m_dictionary.Initialize(QString(), nullptr, &fresh);
    MakeYesNo(fresh.m_dictionary);
    SetGender(fresh.m_dictionary);

    TextParser parser(m_dir.filePath(QStringLiteral("out.csv")), fresh.GetDatabase(), &fresh.m_dictionary,
                      QLatin1Char(','), QLatin1Char('\n'), &fresh);
    parser.SetPages(&m_pages);
    ASSERT_TRUE(parser.Import()) << m_pages.errors.join(QLatin1Char('\n')).toStdString();
    fresh.CloseDatabases();
    EXPECT_EQ(StoredValues(newPath), StoredValues(m_app.m_strDatabaseName));
    EXPECT_EQ(StoredValues(newPath).size(), 3);
}

// Runs a scope under another time zone and puts the old one back.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone)
    {
        if (const char *old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    std::optional<std::string> m_old;
};

// Each student's two dates as stored, and as their meaning: the day, or "none" for no date
// (no value, or a day before 1970, which the record sheet shows as no date).
std::string StoredDates(const QString &path, bool meaning)
{
    const RawDatabase raw(path);
    const QString value = meaning ? QStringLiteral("CASE WHEN %1 >= 25569 THEN CAST(%1 AS REAL) ELSE 'none' END")
                                  : QStringLiteral("CAST(%1 AS REAL)");
    return raw
        .Texts(QStringLiteral("SELECT [Student ID] || '|' || quote(%1) || '|' || quote(%2) FROM [StudentBackground] "
                              "ORDER BY [Student ID]")
                   .arg(value.arg(QStringLiteral("[Date of Birth]")),
                        value.arg(QStringLiteral("[Optional Perennial Date 1]"))))
        .join(QLatin1Char(' '))
        .toStdString();
}

TEST_F(RoundTripTest, ClearedDatesExportAsEmptyItemsAndComeBackAsNoDateWestAndEastOfUtc)
{
    constexpr int kProfileDate = 22;
    int run = 0;
    for (const char *zone : {"America/Los_Angeles", "Asia/Tokyo"}) {
        SCOPED_TRACE(zone);
        const ScopedTimeZone timeZone(zone);
        m_doc.m_joinImage.Close();
        // A1 keeps its date; A2's is cleared on the record sheet; A3 never had one; every
        // profile date is cleared by Clear Variable but A1's, typed again after.
        Exec(QStringLiteral("UPDATE [StudentBackground] SET [Date of Birth] = 36965 WHERE [Student ID] = 'A2'"));
        Exec(QStringLiteral("UPDATE [StudentBackground] SET [Optional Perennial Date 1] = 0"));
        Exec(QStringLiteral(
            "UPDATE [StudentBackground] SET [Optional Perennial Date 1] = 40179 WHERE [Student ID] = 'A1'"));
        try {
            CRecStudentBackground sb(m_doc.GetDatabase());
            sb.m_strFilter = QStringLiteral("[Student ID] = 'A2'");
            sb.Open();
            ASSERT_FALSE(sb.IsEOF());
            sb.Edit();
            ASSERT_TRUE(CDatabaseDesc::SetFieldDate(kBirth, CTime(0), &sb, nullptr, nullptr, nullptr));
            sb.Update();
            sb.Close();
        } catch (const CException &e) {
            FAIL() << e.GetErrorMessage().toStdString();
        }
        EXPECT_EQ(StoredDates(m_app.m_strDatabaseName, false), "A1|36965.0|40179.0 A2|0.0|0.0 A3|NULL|0.0");
        ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));

        const QString out = m_dir.filePath(QStringLiteral("dates%1.csv").arg(run));
        CTextExport exporter;
        exporter.SetDocument(&m_doc);
        exporter.SetColumns({0, 23, kBirth, kProfileDate});
        exporter.SetYear(2005);
        exporter.SetPath(out);
        ASSERT_TRUE(exporter.Write()) << exporter.GetErrorText().toStdString();
        const QString text = QString::fromUtf8(FileBytes(out));
        EXPECT_TRUE(text.contains(QStringLiteral("\r\nA1,2005,03/15/2001,01/01/2010\r\nA2,2005,,\r\nA3,2005,,\r\n")))
            << text.toStdString();

        const QString newPath = m_dir.filePath(QStringLiteral("Dates%1.mdb").arg(run++));
        ASSERT_TRUE(QFile::copy(BinFile(QStringLiteral("JOV.mdb")), newPath));
        QFile::setPermissions(newPath, QFile::ReadOwner | QFile::WriteOwner);
        CJOVDoc fresh;
        ASSERT_TRUE(fresh.OpenProjectDatabase(newPath));
        fresh.m_dictionary.Initialize(QString(), nullptr, &fresh);
        TextParser parser(out, fresh.GetDatabase(), &fresh.m_dictionary, QLatin1Char(','), QLatin1Char('\n'), &fresh);
        parser.SetPages(&m_pages);
        ASSERT_TRUE(parser.Import()) << m_pages.errors.join(QLatin1Char('\n')).toStdString();
        fresh.CloseDatabases();
        // The days come back as they were stored; a date that was none is none.
        EXPECT_EQ(StoredDates(newPath, true), StoredDates(m_app.m_strDatabaseName, true));
        EXPECT_EQ(StoredDates(newPath, false), "A1|36965.0|40179.0 A2|NULL|NULL A3|NULL|NULL");
    }
}

TEST_F(RoundTripTest, CodeBookListsColumnsAndCategories)
{
    CTextExport exporter;
    exporter.SetDocument(&m_doc);
    exporter.SetColumns({0, 23, 5});
    exporter.SetYear(2005);
    exporter.SetCategoryMode(CTextExport::kCategoryName);
    exporter.SetPath(m_dir.filePath(QStringLiteral("v1.2/out.txt")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("v1.2")));
    ASSERT_TRUE(exporter.Write());
    const QString book = QString::fromUtf8(FileBytes(m_dir.filePath(QStringLiteral("v1.2/out_CodeBook.txt"))));
    const QStringList lines = book.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], CTextExport::PadText(QStringLiteral("Column"), 10) +
                            CTextExport::PadText(QStringLiteral("Variable Name"), 20) +
                            CTextExport::PadText(QStringLiteral("Categories (if Applicable)"), 50));
    EXPECT_EQ(lines[2], QStringLiteral("0         Student ID") + QString(60, QLatin1Char(' ')));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("2         Gender              Missing")));
    EXPECT_TRUE(lines[7].startsWith(QString(30, QLatin1Char(' ')) +
                                    QStringLiteral("Male                m                   7")));
    const QString data = QString::fromUtf8(FileBytes(m_dir.filePath(QStringLiteral("v1.2/out.txt"))));
    EXPECT_TRUE(data.contains(QStringLiteral("A2,2005,Male\r\n"))) << data.toStdString();
    EXPECT_TRUE(data.contains(QStringLiteral("A3,2005,\r\n"))) << data.toStdString();
}

// Names and file values that fill their 20 characters stay apart: each column of a code book
// line, read at its fixed place, ends in a blank and holds its own value.
TEST_F(RoundTripTest, CodeBookColumnsNeverRunTogether)
{
    CPerennialColumnDesc gender;
    ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(5, gender));
    CCategoryArray categories;
    categories.AddMissingValues();
    categories.Add(1, QStringLiteral("Jefferson Elementary"), QStringLiteral("Jefferson Elementary"));
    categories.Add(2, QStringLiteral("Lincoln Middle School East"), QStringLiteral("Roosevelt Elementary"));
    gender.SetCategoryArray(categories);
    ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(5, gender));
    CTextExport exporter;
    exporter.SetDocument(&m_doc);
    exporter.SetColumns({0, 23, 5});
    exporter.SetYear(2005);
    exporter.SetPath(m_dir.filePath(QStringLiteral("schools.csv")));
    ASSERT_TRUE(exporter.Write());
    const QStringList lines = QString::fromUtf8(FileBytes(m_dir.filePath(QStringLiteral("schools_CodeBook.txt"))))
                                  .split(QStringLiteral("\r\n"));
    struct Row
    {
        const char *name;
        const char *fileValue;
    };
    for (const Row &row :
         {Row{"Jefferson Elementar", "Jefferson Elementar"}, Row{"Roosevelt Elementar", "Lincoln Middle Scho"}}) {
        SCOPED_TRACE(row.name);
        const auto line = std::find_if(lines.begin(), lines.end(), [&row](const QString &l) {
            return l.mid(30, 20).trimmed() == QLatin1String(row.name);
        });
        ASSERT_NE(line, lines.end()) << lines.join(QLatin1Char('\n')).toStdString();
        for (const int end : {49, 69})
            EXPECT_EQ(line->at(end), QLatin1Char(' ')) << line->toStdString();
        EXPECT_EQ(line->mid(50, 20).trimmed(), QLatin1String(row.fileValue));
    }
}

TEST(TextExportNames, ComeFromTheFileNamePartOnly)
{
    EXPECT_EQ(CTextExport::DataFilePath(QStringLiteral("/data/v1.2/out"), 0), QStringLiteral("/data/v1.2/out.csv"));
    EXPECT_EQ(CTextExport::DataFilePath(QStringLiteral("/data/v1.2/out"), 1), QStringLiteral("/data/v1.2/out.txt"));
    EXPECT_EQ(CTextExport::DataFilePath(QStringLiteral("/data/out.dat"), 0), QStringLiteral("/data/out.dat"));
    EXPECT_EQ(CTextExport::CodeBookPath(QStringLiteral("/data/v1.2/out")),
              QStringLiteral("/data/v1.2/out_CodeBook.txt"));
    EXPECT_EQ(CTextExport::CodeBookPath(QStringLiteral("/data/out.csv")), QStringLiteral("/data/out_CodeBook.txt"));
    // A text that would fill its column is cut by one: a blank always ends the column.
    EXPECT_EQ(CTextExport::PadText(QStringLiteral("exactly twenty chars"), 20), QStringLiteral("exactly twenty char "));
    EXPECT_EQ(CTextExport::PadText(QStringLiteral("a name longer than twenty"), 20),
              QStringLiteral("a name longer than  "));
    EXPECT_EQ(CTextExport::PadText(QStringLiteral("nineteen characters"), 20), QStringLiteral("nineteen characters "));
    EXPECT_EQ(CTextExport::PadText(QStringLiteral("5%"), 4), QStringLiteral("5%  "));
}

TEST_F(ImportTest, ExportFailureIsReported)
{
    CTextExport exporter;
    exporter.SetDocument(&m_doc);
    exporter.SetColumns({0, 23});
    exporter.SetPath(m_dir.filePath(QStringLiteral("missing/folder/out.csv")));
    EXPECT_FALSE(exporter.Write());
    EXPECT_TRUE(exporter.GetErrorText().contains(QStringLiteral("could not be created")))
        << exporter.GetErrorText().toStdString();
}

} // namespace
