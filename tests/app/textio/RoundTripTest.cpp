#include "ImportFixture.h"

#include "app/textio/TextExport.h"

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
        Exec(QStringLiteral("UPDATE [StudentBackground] SET [Gender] = 1, [Date of Birth] = 36965 WHERE [Student ID] = 'A1'"));
        Exec(QStringLiteral("UPDATE [StudentBackground] SET [Gender] = 7, [Date of Birth] = 25569 WHERE [Student ID] = 'A2'"));
        Exec(QStringLiteral("UPDATE [StudentBackground] SET [Gender] = -1 WHERE [Student ID] = 'A3'"));
        Exec(QStringLiteral("UPDATE [AnnualBackground] SET [Attendance] = 2000000000"));
        Exec(QStringLiteral("UPDATE [AnnualBackground] SET [Attendance] = -17 WHERE [Student ID] = 'A1'"));
        Exec(QStringLiteral("UPDATE [AnnualBackground] SET [Attendance] = 180 WHERE [Student ID] = 'A2'"));
        Exec(QStringLiteral("UPDATE [AnnualOptionalBackground] SET [Optional Background 19] = 2000000000"));
        Exec(QStringLiteral("UPDATE [AnnualOptionalBackground] SET [Optional Background 10] = 1, [Optional Background 19] = -305 "
                            "WHERE [Student ID] = 'A1'"));
        Exec(QStringLiteral("UPDATE [AnnualOptionalBackground] SET [Optional Background 10] = 0, [Optional Background 19] = 5 "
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
    EXPECT_TRUE(text.contains(QStringLiteral("A1,2005,\"O'Hara, \"\"Jr\"\"\",f,03/15/2001,-17,1,-3.05\r\n"))) << text.toStdString();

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
    EXPECT_EQ(lines[0], CTextExport::PadText(QStringLiteral("Column"), 10) + CTextExport::PadText(QStringLiteral("Variable Name"), 20)
                            + CTextExport::PadText(QStringLiteral("Categories (if Applicable)"), 50));
    EXPECT_EQ(lines[2], QStringLiteral("0         Student ID") + QString(60, QLatin1Char(' ')));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("2         Gender              Missing")));
    EXPECT_TRUE(lines[7].startsWith(QString(30, QLatin1Char(' ')) + QStringLiteral("Male                m                   7")));
    const QString data = QString::fromUtf8(FileBytes(m_dir.filePath(QStringLiteral("v1.2/out.txt"))));
    EXPECT_TRUE(data.contains(QStringLiteral("A2,2005,Male\r\n"))) << data.toStdString();
    EXPECT_TRUE(data.contains(QStringLiteral("A3,2005,\r\n"))) << data.toStdString();
}

TEST(TextExportNames, ComeFromTheFileNamePartOnly)
{
    EXPECT_EQ(CTextExport::DataFilePath(QStringLiteral("/data/v1.2/out"), 0), QStringLiteral("/data/v1.2/out.csv"));
    EXPECT_EQ(CTextExport::DataFilePath(QStringLiteral("/data/v1.2/out"), 1), QStringLiteral("/data/v1.2/out.txt"));
    EXPECT_EQ(CTextExport::DataFilePath(QStringLiteral("/data/out.dat"), 0), QStringLiteral("/data/out.dat"));
    EXPECT_EQ(CTextExport::CodeBookPath(QStringLiteral("/data/v1.2/out")), QStringLiteral("/data/v1.2/out_CodeBook.txt"));
    EXPECT_EQ(CTextExport::CodeBookPath(QStringLiteral("/data/out.csv")), QStringLiteral("/data/out_CodeBook.txt"));
    EXPECT_EQ(CTextExport::PadText(QStringLiteral("exactly twenty chars"), 20), QStringLiteral("exactly twenty chars"));
    EXPECT_EQ(CTextExport::PadText(QStringLiteral("a name longer than twenty"), 20), QStringLiteral("a name longer than t"));
    EXPECT_EQ(CTextExport::PadText(QStringLiteral("5%"), 4), QStringLiteral("5%  "));
}

TEST_F(ImportTest, ExportFailureIsReported)
{
    CTextExport exporter;
    exporter.SetDocument(&m_doc);
    exporter.SetColumns({0, 23});
    exporter.SetPath(m_dir.filePath(QStringLiteral("missing/folder/out.csv")));
    EXPECT_FALSE(exporter.Write());
    EXPECT_TRUE(exporter.GetErrorText().contains(QStringLiteral("could not be created"))) << exporter.GetErrorText().toStdString();
}

} // namespace
