// The files of a project's update take their places by renames, the backups first and then the
// updated databases. A rename refused at any of those steps leaves every database of the project
// as it was; when putting one back is refused as well, the summary says which databases are
// updated and which are not, and the next run finishes the project.

#include "UpdateFixture.h"

#include <QDir>

#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;
using namespace dbtest;

namespace {

const QString kBackup = QStringLiteral("The backup copy could not be made; the database is left as it was.");
const QString kCompleted = QStringLiteral("The updated copy could not be completed; the database is left as it was.");
const QString kCopyIn = QStringLiteral("Failed to copy new file.");

struct Case
{
    const char *missing; // the companion the project lacks, copied in from its template; empty for none
    int refused; // which rename of the run is refused, from 1
    const char *renamedTo; // the file that rename names
    const char *failing; // the database that gives its reason, by its summary name
    QString reason;
    // Those put in place before the refused rename, which stay updated when putting them back
    // is refused too.
    QStringList placed;
};

} // namespace

class PlacingTest : public UpdateTest
{
protected:
    // The project's files but its backups and locks, by name.
    std::map<QString, QByteArray> Files() const
    {
        std::map<QString, QByteArray> files;
        for (const QString &file : QDir(Main("Alpha")).entryList(QDir::Files | QDir::Hidden))
            if (!file.endsWith(".lock") && !file.endsWith(".bak"))
                files[file] = Bytes(Db("Alpha", file));
        return files;
    }

    static QString FileOf(const QString &database) { return database == "Alpha" ? "Alpha.MDB" : database + ".MDB"; }
    static QString TemplateOf(const QString &database) { return database == "Alpha" ? "JOV.mdb" : database + ".MDB"; }

    // The summary line of a database, in the part of the summary that its outcome gives it.
    static QString Line(const QString &database, const QString &separator, const QString &text)
    {
        return (database == "Alpha" ? " " : "\t ") + database + separator + text + '\n';
    }
};

// Each rename of a run over one project refused in turn, alone or with every rename after it.
TEST_F(PlacingTest, ARefusedRenameAtAnyStepLeavesTheProjectAsItWasOrSaysWhichDatabasesAreUpdated)
{
    const Case cases[] = {
        {"", 1, "Alpha.bak", "Alpha", kBackup, {}},
        {"", 2, "Config.bak", "Config", kBackup, {}},
        {"", 3, "Reports.bak", "Reports", kBackup, {}},
        {"", 4, "Alpha.MDB", "Alpha", kCompleted, {}},
        {"", 5, "Config.MDB", "Config", kCompleted, {"Alpha"}},
        {"", 6, "Reports.MDB", "Reports", kCompleted, {"Alpha", "Config"}},
        {"Config.MDB", 1, "Alpha.bak", "Alpha", kBackup, {}},
        {"Config.MDB", 2, "Reports.bak", "Reports", kBackup, {}},
        {"Config.MDB", 3, "Alpha.MDB", "Alpha", kCompleted, {}},
        {"Config.MDB", 4, "Config.MDB", "Config", kCopyIn, {"Alpha"}},
        {"Config.MDB", 5, "Reports.MDB", "Reports", kCompleted, {"Alpha", "Config"}},
    };
    const QStringList databases = {"Alpha", "Config", "Reports"};
    for (const Case &c : cases) {
        for (const bool everyLater : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 missing, rename %2 refused%3")
                             .arg(*c.missing ? c.missing : "none")
                             .arg(c.refused)
                             .arg(everyLater ? " with every later one" : "")
                             .toStdString());
            MakeOldProject("Alpha", 3);
            if (*c.missing) {
                ASSERT_TRUE(QFile::remove(Db("Alpha", c.missing)));
            }
            const auto before = Files();

            int calls = 0;
            QString refusedTo;
            {
                CProcessCode run(m_display, m_dir.path(), QString());
                run.SetRenameFile([&](const fs::path &from, const fs::path &to, std::error_code &error) {
                    ++calls;
                    if (calls == c.refused)
                        refusedTo = QString::fromStdString(to.filename().string());
                    if (calls == c.refused || (everyLater && calls > c.refused))
                        error = std::make_error_code(std::errc::io_error);
                    else
                        fs::rename(from, to, error);
                });
                ASSERT_TRUE(run.RunUpdate());
                m_summary = run.SummaryText();
            }
            EXPECT_EQ(refusedTo, c.renamedTo);
            const QString updated = m_summary.section("Databases Failed to Update: ", 0, 0);
            const QString failed = m_summary.section("Databases Failed to Update: ", 1);
            const QStringList stayed = everyLater ? c.placed : QStringList{};
            const auto after = Files();
            for (const QString &database : databases) {
                SCOPED_TRACE(database.toStdString());
                const QString file = FileOf(database);
                if (stayed.contains(database)) {
                    EXPECT_EQ(Version(Db("Alpha", file)), Version(Bin(TemplateOf(database))));
                    EXPECT_EQ(Column(Db("Alpha", file), "PRAGMA integrity_check"), QStringList{"ok"});
                    EXPECT_TRUE(updated.contains(Line(database, "    (",
                                                      "Updated, though " + QString(c.failing) +
                                                          " could not be updated and this database could not be put "
                                                          "back as it was; run the update again to finish the "
                                                          "project.)")))
                        << m_summary.toStdString();
                    continue;
                }
                // As it was byte for byte, or still missing.
                EXPECT_EQ(after.count(file) ? after.at(file) : "missing",
                          before.count(file) ? before.at(file) : "missing");
                const QString why = database == c.failing ? c.reason
                                    : stayed.isEmpty()
                                        ? "Left as it was with the rest of the project, since " + QString(c.failing) +
                                              " could not be updated."
                                        : "Left as it was, since " + QString(c.failing) + " could not be updated; " +
                                              stayed.join(", ") +
                                              " could not be put back as it was and stays updated, so run the update "
                                              "again to finish the project.";
                EXPECT_TRUE(failed.contains(Line(database, ":    ", why))) << why.toStdString() << '\n'
                                                                           << m_summary.toStdString();
            }
            // Nothing of the run's work is left beside the databases.
            for (const auto &[file, bytes] : after)
                EXPECT_TRUE(before.count(file) || stayed.contains(QFileInfo(file).baseName())) << file.toStdString();

            // The next run finishes the project.
            ASSERT_TRUE(Run());
            EXPECT_FALSE(m_summary.contains("Failed")) << m_summary.toStdString();
            for (const QString &database : databases)
                EXPECT_EQ(Version(Db("Alpha", FileOf(database))), Version(Bin(TemplateOf(database))))
                    << database.toStdString();
            EXPECT_EQ(Count(Db("Alpha", "Alpha.MDB"), "StudentBackground"), 3);
            for (const QString &file : QDir(Main("Alpha")).entryList({"*.new", "*.part"}, QDir::Files | QDir::Hidden))
                ADD_FAILURE() << "left behind: " << file.toStdString();
            ASSERT_TRUE(QDir(Main("Alpha")).removeRecursively());
        }
    }
}
