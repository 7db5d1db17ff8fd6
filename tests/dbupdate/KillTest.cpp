// The updater killed at any moment: every database is afterwards either byte for byte as it
// was or fully updated, and a second run finishes the work.

#include "UpdateFixture.h"

#include "support/KillableChild.h"

#include <QDir>

#include <algorithm>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using namespace dbtest;

// Kills a run of the updater in a child process, by tick or by elapsed time, and compares the
// databases it leaves with two yardsticks. SetUp builds both: a pristine installation that stays
// untouched, and a reference copy updated by an uninterrupted run in this process. That run also
// records how many ticks there are and which of them begin a step, and the tests pick their kill
// points from these. A kill works on a fresh copy of the pristine folder, so no round sees the
// damage of another. The before-or-after check has to come ahead of a rerun, which changes the
// databases.
class UpdateKillTest : public UpdateTest
{
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        for (const QString &name : m_projects)
            MakeOldProject(name, 30);
        m_pristine = Main("pristine");
        // The folder has to exist first: copying a project into it creates that project's own
        // folder but not a missing parent.
        fs::create_directory(m_pristine.toStdString());
        for (const QString &name : m_projects + QStringList{"bin", "JOV"})
            fs::copy(Main(name).toStdString(), (m_pristine + '/' + name).toStdString(), fs::copy_options::recursive);
        m_reference = Copy("reference");
        RecordingDisplay display;
        // Which ticks are the steps of a database's update (read, back up, update, clean) and
        // not the caption of one table among many.
        qsizetype events = 0;
        // A tick counts as a step when the number of events has changed since the tick before.
        // With 1, 1 and 2 events seen at ticks 1, 2 and 3, ticks 1 and 3 are recorded and tick 2
        // is taken for a caption.
        display.onTick = [&](int tick) {
            if (display.events.size() != events)
                m_stepTicks.push_back(tick);
            events = display.events.size();
        };
        CProcessCode run(display, m_reference, QString());
        // A failure here is fatal in SetUp, so the test body is skipped instead of comparing
        // against a half-made reference.
        ASSERT_TRUE(run.RunUpdate());
        m_allTicks = display.ticks;
    }

    // The name must be new within the test, since copying over files that exist throws. Hence the
    // tick or the round number in the callers' folder names.
    QString Copy(const QString &name)
    {
        const QString folder = Main(name);
        fs::copy(m_pristine.toStdString(), folder.toStdString(), fs::copy_options::recursive);
        return folder;
    }

    // The order depends only on m_projects, so the same index means the same database in every
    // installation. Index 4, for example, is Beta's Config.MDB in the pristine, reference and
    // killed copies alike.
    QStringList Databases(const QString &installation) const
    {
        QStringList paths;
        for (const QString &name : m_projects)
            for (const QString &file : {name + ".MDB", QString("Config.MDB"), QString("Reports.MDB")})
                paths << installation + '/' + name + '/' + file;
        return paths;
    }

    // Each database of the run either as it was or as the reference run made it.
    void ExpectBeforeOrAfter(const QString &installation, const std::string &what)
    {
        const QStringList paths = Databases(installation);
        const QStringList before = Databases(m_pristine);
        const QStringList after = Databases(m_reference);
        for (int i = 0; i < paths.size(); ++i) {
            // Identical bytes settle the "before" case. Any other file has to pass as "after",
            // which is judged by version, integrity, tables and row counts against the reference
            // and not by bytes.
            if (Bytes(paths[i]) == Bytes(before[i]))
                continue;
            EXPECT_EQ(Version(paths[i]), Version(after[i])) << what << ' ' << paths[i].toStdString();
            EXPECT_EQ(Column(paths[i], "PRAGMA integrity_check"), QStringList{"ok"}) << what;
            const QStringList tables = Tables(after[i]);
            EXPECT_EQ(Tables(paths[i]), tables) << what;
            for (const QString &table : tables)
                EXPECT_EQ(Count(paths[i], table), Count(after[i], table)) << what << ' ' << table.toStdString();
        }
    }

    // The files of every project folder, by project and name.
    QStringList Files(const QString &installation) const
    {
        // Hidden files are listed too, so a hidden leftover shows up, and sorting by name lets two
        // installations be compared as plain lists.
        QStringList files;
        for (const QString &name : m_projects)
            for (const QString &file :
                 QDir(installation + '/' + name).entryList(QDir::Files | QDir::Hidden, QDir::Name))
                files << name + '/' + file;
        return files;
    }

    // Run again after a kill: every database updated, and nothing of the killed run's left.
    void ExpectRerunFinishes(const QString &installation, const std::string &what)
    {
        RecordingDisplay display;
        CProcessCode rerun(display, installation, QString());
        // A failure returns from this helper only; the calling test goes on with its next kill.
        ASSERT_TRUE(rerun.RunUpdate()) << what;
        const QStringList paths = Databases(installation);
        const QStringList after = Databases(m_reference);
        for (int i = 0; i < paths.size(); ++i)
            EXPECT_EQ(Version(paths[i]), Version(after[i])) << what << ' ' << paths[i].toStdString();
        EXPECT_FALSE(rerun.SummaryText().contains("Failed")) << what << ' ' << rerun.SummaryText().toStdString();
        // The reference went through one undisturbed run, so equal lists mean the killed run and
        // its rerun together left no extra file and lack none.
        EXPECT_EQ(Files(installation), Files(m_reference)) << what;
    }

    // SetUp reads this list, so a derived fixture must extend it in its constructor; by the time
    // its own SetUp could do so after the base's, the folders would be made.
    QStringList m_projects{"Alpha", "Beta"};
    std::vector<int> m_stepTicks;
    QString m_pristine;
    QString m_reference;
    int m_allTicks = 0;
};

// Three projects, killed at every step of the run and at fifty moments drawn over its length.
class ThreeProjectKillTest : public UpdateKillTest
{
protected:
    ThreeProjectKillTest() { m_projects << "Gamma"; }

    // Runs the update in a child killed at the tick, or after the delay; then checks.
    template <class Kill> void KillAndCheck(const QString &folder, const std::string &what, Kill kill)
    {
        kill(folder);
        // This looks at what the kill left, so it must precede the rerun. The folder is removed at
        // the end, so that dozens of rounds don't pile up copies on the disk.
        ExpectBeforeOrAfter(folder, what);
        ExpectRerunFinishes(folder, what);
        fs::remove_all(folder.toStdString());
    }
};

TEST_F(UpdateKillTest, KilledAtAnyStepLeavesEachDatabaseBeforeOrAfter)
{
    // With at least 21 ticks the loop below makes seven rounds or more.
    ASSERT_GT(m_allTicks, 20);
    int killed = 0;
    for (int tick = 1; tick <= m_allTicks; tick += 3) {
        const QString folder = Copy(QStringLiteral("run%1").arg(tick));
        const ChildEnd end = RunKillableChild([] {},
                                              [&] {
                                                  RecordingDisplay display;
                                                  display.onTick = [tick](int now) {
                                                      // The tick number comes from the reference run and
                                                      // fits here because the child starts from the same
                                                      // pristine content.
                                                      if (now == tick)
                                                          KillSelf();
                                                  };
                                                  CProcessCode run(display, folder, QString());
                                                  run.RunUpdate();
                                              });
        killed += end.killed;
        ExpectBeforeOrAfter(folder, "tick " + std::to_string(tick));
    }
    // A child that ran to its end would pass the check above as fully updated, so the kills are
    // counted. For 21 ticks there are 7 rounds and at least 6 must end in a kill; for 22 ticks, 8
    // rounds and still 6.
    EXPECT_GE(killed, m_allTicks / 3 - 1);
}

TEST_F(UpdateKillTest, KilledAfterSomeTimeLeavesEachDatabaseBeforeOrAfterAndARerunFinishes)
{
    // The reference run's length, to spread the kills over it.
    const QString timing = Copy("timing");
    const ChildEnd whole = RunKillableChild([] {},
                                            [&] {
                                                RecordingDisplay display;
                                                CProcessCode run(display, timing, QString());
                                                run.RunUpdate();
                                            });
    // The kill times below are fractions of this run, so they mean something only if it ended
    // normally.
    ASSERT_EQ(whole.exitCode, 0);
    for (int part = 1; part <= 8; ++part) {
        const QString folder = Copy(QStringLiteral("timed%1").arg(part));
        RunKillableChild([] {},
                         [&] {
                             RecordingDisplay display;
                             CProcessCode run(display, folder, QString());
                             // Kills fall at one ninth to eight ninths of the measured time: for
                             // 900 ms, at 100, 200 and so on up to 800 ms. A child that happens to
                             // finish sooner still meets the checks, so its end isn't examined.
                             run.RunUpdate();
                         },
                         whole.workTime * part / 9);
        ExpectBeforeOrAfter(folder, "part " + std::to_string(part));
        RecordingDisplay display;
        CProcessCode rerun(display, folder, QString());
        ASSERT_TRUE(rerun.RunUpdate());
        const QStringList paths = Databases(folder);
        const QStringList after = Databases(m_reference);
        for (int i = 0; i < paths.size(); ++i)
            EXPECT_EQ(Version(paths[i]), Version(after[i])) << paths[i].toStdString();
        EXPECT_FALSE(rerun.SummaryText().contains("Failed")) << rerun.SummaryText().toStdString();
    }
}

TEST_F(ThreeProjectKillTest, KilledAtEachStepOrAtRandomTheNextRunFinishesAndLeavesNoStrayFile)
{
    // Every step of every database, and every twenty-fifth table's caption between them.
    std::vector<int> ticks = m_stepTicks;
    for (int tick = 1; tick <= m_allTicks; tick += 25)
        ticks.push_back(tick);
    // Sorting comes first because unique drops only neighbouring duplicates. Steps 1, 9 and 26
    // joined with 1, 26 and 51 become 1, 9, 26 and 51, and no tick is run twice.
    std::sort(ticks.begin(), ticks.end());
    ticks.erase(std::unique(ticks.begin(), ticks.end()), ticks.end());
    ASSERT_GE(m_stepTicks.size(), 9u * 7u); // nine databases of seven steps each
    int killed = 0;
    for (int tick : ticks) {
        KillAndCheck(Copy(QStringLiteral("step%1").arg(tick)), "tick " + std::to_string(tick),
                     [&](const QString &folder) {
                         const ChildEnd end = RunKillableChild([] {},
                                                               [&] {
                                                                   RecordingDisplay display;
                                                                   display.onTick = [tick](int now) {
                                                                       if (now == tick)
                                                                           KillSelf();
                                                                   };
                                                                   CProcessCode run(display, folder, QString());
                                                                   run.RunUpdate();
                                                               });
                         killed += end.killed;
                     });
    }
    // No slack here: the chosen ticks all lie within the reference run's length, so each child
    // must reach its tick and be killed there.
    EXPECT_EQ(killed, int(ticks.size()));

    const QString timing = Copy("timing");
    const ChildEnd whole = RunKillableChild([] {},
                                            [&] {
                                                RecordingDisplay display;
                                                CProcessCode run(display, timing, QString());
                                                run.RunUpdate();
                                            });
    ASSERT_EQ(whole.exitCode, 0);
    // The seed is fixed, but the delays still vary between runs of the test, because their range
    // is the time just measured. The delay is therefore part of the failure message.
    std::mt19937 random(37);
    // Both ends are included, so a kill may come at once or only when the child is already done.
    // That is why kills aren't counted in this loop.
    std::uniform_int_distribution<long long> moment(0, whole.workTime.count());
    for (int i = 0; i < 50; ++i) {
        const std::chrono::microseconds delay(moment(random));
        KillAndCheck(Copy(QStringLiteral("random%1").arg(i)), "after " + std::to_string(delay.count()) + " us",
                     [&](const QString &folder) {
                         RunKillableChild([] {},
                                          [&] {
                                              RecordingDisplay display;
                                              CProcessCode run(display, folder, QString());
                                              run.RunUpdate();
                                          },
                                          delay);
                     });
    }
}
