#include "app/document/LifecycleFixture.h"
#include "ImportFixture.h"

#include "app/textio/ImportCommand.h"

#include <QDirIterator>

#include <map>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// An opened project, with its files as they were before each import.
class AllOrNothingTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        OpenElm();
        m_folder = QDir(m_app.m_strBaseDirectory).filePath(QStringLiteral("Elm"));
    }

    // The first byte positions where the files differ, to tell what changed.
    static std::string Differences(const std::map<QString, QByteArray> &a, const std::map<QString, QByteArray> &b)
    {
        std::string out;
        for (const auto &[name, bytes] : b) {
            if (a.find(name) == a.end())
                out += name.toStdString() + " added; ";
        }
        for (const auto &[name, bytes] : a) {
            const auto other = b.find(name);
            if (other == b.end()) {
                out += name.toStdString() + " missing; ";
                continue;
            }
            if (other->second.size() != bytes.size())
                out += name.toStdString() + " size " + std::to_string(bytes.size()) + "/" +
                       std::to_string(other->second.size()) + "; ";
            int shown = 0;
            for (qsizetype i = 0; i < std::min(bytes.size(), other->second.size()) && shown < 8; ++i) {
                if (bytes[i] != other->second[i]) {
                    out += name.toStdString() + "@" + std::to_string(i) + " ";
                    ++shown;
                }
            }
        }
        return out;
    }

    std::map<QString, QByteArray> ProjectFiles() const
    {
        std::map<QString, QByteArray> files;
        for (const QFileInfo &entry : QDir(m_folder).entryInfoList(QDir::Files))
            files[entry.fileName()] = FileBytes(entry.filePath());
        return files;
    }

    // 5 000 students; row 4 321 holds a bad attendance item when bad is set.
    QString BigFile(bool bad) const
    {
        QByteArray text = "Student ID,Last Name,Gender,Attendance\r\n";
        for (int i = 1; i <= 5000; ++i) {
            const QByteArray attendance = (bad && i == 4321) ? QByteArray("12x") : QByteArray::number(i % 200);
            text += "ID" + QByteArray::number(i) + ",\"Name, " + QByteArray::number(i) + "\"," + (i % 2 ? "F" : "M") +
                    "," + attendance + "\r\n";
        }
        const QString path = m_dir.filePath(bad ? QStringLiteral("bad.csv") : QStringLiteral("good.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    QString m_folder;
    ScriptedImportPages m_pages;
};

TEST_F(AllOrNothingTest, ABadItemLeavesTheProjectAsItWas)
{
    const auto before = ProjectFiles();
    ASSERT_FALSE(before.empty());
    // Paired as a user may after the review, past the pairing check that would refuse the column.
    m_pages.pairInMatch = [](CImportMatch &match) {
        match.Automatch();
        match.State().columns[3].m_nColumn = 30;
        match.State().columns[3].m_nType = CT_NUMBER;
        match.State().columns[3].m_bAnnual = 1;
        match.State().unpaired.clear();
    };
    EXPECT_FALSE(RunImport(m_doc, BigFile(true), 1, 5, m_pages));
    // Told in the list of the file's problems, at the file's row (the header is row 1).
    EXPECT_TRUE(m_pages.errors.isEmpty()) << m_pages.errors.join('|').toStdString();
    EXPECT_EQ(ListedProblems(m_pages.problems),
              "4322 4 Attendance <12x> couldn't convert string 12x to integer. [Not a number]");
    {
        const auto after = ProjectFiles();
        EXPECT_TRUE(after == before) << Differences(before, after);
    }
    // Nothing of the dictionary changed either.
    EXPECT_FALSE(m_doc.m_dictionary.GetColumnDesc(30).IsUsed());
    EXPECT_EQ(m_doc.m_dictionary.GetColumnDesc(5).GetDBValueForStringValue(QStringLiteral("F")), -2);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(AllOrNothingTest, CancelInTheMiddleLeavesTheProjectAsItWas)
{
    const auto before = ProjectFiles();
    m_pages.cancelAtRow = 2500;
    EXPECT_FALSE(RunImport(m_doc, BigFile(false), 1, 5, m_pages));
    EXPECT_TRUE(m_pages.errors.isEmpty());
    {
        const auto after = ProjectFiles();
        EXPECT_TRUE(after == before) << Differences(before, after);
    }
    // The progress was told the rows as they went.
    ASSERT_GE(m_pages.progressSeen.size(), 2u);
    EXPECT_EQ(m_pages.progressSeen.front(), 0);
    EXPECT_GE(m_pages.progressSeen.back(), 2500);
}

TEST_F(AllOrNothingTest, CancelWhileTheRowsAreCheckedEndsSilentlyBeforeTheLoad)
{
    const auto before = ProjectFiles();
    m_pages.pairInMatch = [](CImportMatch &match) {
        match.Automatch();
        match.State().columns[3].m_nColumn = 30;
        match.State().columns[3].m_nType = CT_NUMBER;
        match.State().columns[3].m_bAnnual = 1;
        match.State().unpaired.clear();
    };
    // Before the bad row is reached: no list, no load.
    m_pages.cancelCheckAtRow = 2500;
    EXPECT_FALSE(RunImport(m_doc, BigFile(true), 1, 5, m_pages));
    EXPECT_TRUE(m_pages.errors.isEmpty()) << m_pages.errors.join('|').toStdString();
    EXPECT_EQ(m_pages.problemsShown, 0);
    EXPECT_TRUE(m_pages.progressSeen.empty());
    const auto after = ProjectFiles();
    EXPECT_TRUE(after == before) << Differences(before, after);
}

// The program ends in the middle of the load, as in a crash or a power cut: the next open
// finds the project as it was.
TEST_F(AllOrNothingTest, AnEndInTheMiddleOfTheLoadLeavesTheProjectAsItWas)
{
    const auto before = ProjectFiles();
    const QString file = BigFile(false);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        m_pages.onRow = [](int done) {
            if (done >= 2500)
                std::_Exit(0);
        };
        RunImport(m_doc, file, 1, 5, m_pages);
        std::_Exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // The next reader rolls back what the ended program left.
    EXPECT_EQ(m_doc.ExecuteScalar(QStringLiteral("SELECT COUNT(*) AS N FROM [StudentBackground]"), QStringLiteral("N")),
              0);
    m_doc.CloseDatabases();
    // A journal whose header the ended program never completed is ignored and stays behind.
    auto after = ProjectFiles();
    after.erase(QStringLiteral("Elm.mdb-journal"));
    // The load ran inside a save, whose copy of the dictionary's database the next open removes.
    EXPECT_EQ(after.erase(QStringLiteral("Config.MDB.pending")), 1u);
    EXPECT_TRUE(after == before) << Differences(before, after);
    ASSERT_TRUE(Reopen(QStringLiteral("Elm"), kPassword));
    EXPECT_EQ(m_doc.ExecuteScalar(QStringLiteral("SELECT COUNT(*) AS N FROM [StudentBackground]"), QStringLiteral("N")),
              0);
    EXPECT_FALSE(QFileInfo::exists(QDir(m_folder).filePath(QStringLiteral("Config.MDB.pending"))));
}

TEST_F(AllOrNothingTest, ASuccessfulImportSetsTheYearAndTheGroups)
{
    m_doc.m_preferences.m_bAllYears = TRUE;
    m_doc.m_bRefreshList = FALSE;
    ASSERT_TRUE(RunImport(m_doc, BigFile(false), 1, 5, m_pages))
        << m_pages.errors.join(QLatin1Char('\n')).toStdString();
    // The grid lists the new rows even when its year and group stay the same.
    EXPECT_TRUE(m_doc.m_bRefreshList);
    EXPECT_EQ(m_doc.m_preferences.m_nYear, 2005);
    EXPECT_FALSE(m_doc.m_preferences.m_bAllYears);
    const RawDatabase raw(m_app.m_strDatabaseName);
    EXPECT_EQ(raw.Scalar(QStringLiteral("SELECT COUNT(*) FROM [StudentBackground]")), 5000);
    EXPECT_EQ(raw.Scalar(QStringLiteral("SELECT SUM([Attendance]) FROM [AnnualBackground] WHERE [Year] = 2005")),
              497500);
    EXPECT_EQ(raw.Texts(QStringLiteral("SELECT [Last Name] FROM [StudentBackground] WHERE [Student ID] = 'ID4321'")),
              QStringList{QStringLiteral("Name, 4321")});
    // The Gender groups of the new categories exist.
    CFilterCriteria every;
    every.SetTypeMask(-1);
    std::vector<CFilter *> groups;
    m_doc.m_filters.FindFilters(groups, every);
    EXPECT_TRUE(std::any_of(groups.begin(), groups.end(), [](const CFilter *group) { return group->UsesColumn(5); }));
}

} // namespace
