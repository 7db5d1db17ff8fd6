/*
 * Drives the updater's window through its own buttons and close() and checks what it then shows,
 * which messages it asks for and what is left in the database files. A responder set before each
 * test records each message request and answers it at once, so a run can finish without anyone at
 * the screen. The first fixture opens the window on a plain folder of projects, and the second,
 * derived from it, builds an installation whose settings say where the projects are. Projects must
 * be made before the window is started with Go, and the checks follow the click directly.
 */
#include "dbupdate/UpdateFixture.h"

#include "dbupdate/ui/frmMain.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <functional>

class frmMainTest : public UpdateTest
{
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        // The answer is read when a question arrives, not when the responder is set, so a test can
        // change m_answer between two closes of the same window. Requests without Yes and No
        // buttons get Ok whatever m_answer holds.
        m_previous = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_requests.push_back(request);
            return request.buttons == CMessageBox::Buttons::YesNo ? m_answer : CMessageBox::Result::Ok;
        });
    }
    // The responder holds a pointer to this fixture, so it must be replaced before the fixture is
    // destroyed.
    void TearDown() override { CMessageBox::SetResponder(m_previous); }

    CMessageBox::Responder m_previous;
    // Kept in the order of arrival: back() is the latest message, and an unchanged size across a
    // step proves that the step asked nothing.
    std::vector<CMessageBox::Request> m_requests;
    CMessageBox::Result m_answer = CMessageBox::Result::Yes;
};

TEST_F(frmMainTest, CaptionNamesTheProjectAmongAll)
{
    frmMain window(m_dir.path(), QString());
    window.SetNextDBDisplay("Alpha", 2, 3);
    EXPECT_EQ(window.lblUpdate->text(), "Updating Database: 'Alpha' (2 of 3)");
}

TEST_F(frmMainTest, ClosingBeforeTheEndAsksAndNoKeepsTheWindow)
{
    frmMain window(m_dir.path(), QString());
    window.show();
    m_answer = CMessageBox::Result::No;
    EXPECT_FALSE(window.close());
    // Stops the test here if nothing was recorded, because the next lines index the first request.
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].caption, "End JOVDBUpdate?");
    EXPECT_EQ(m_requests[0].text, "Quit the JOV Database Update Program?");
    EXPECT_EQ(m_requests[0].icon, CMessageBox::Icon::Question);
    EXPECT_TRUE(window.isVisible());
    m_answer = CMessageBox::Result::Yes;
    EXPECT_TRUE(window.close());
}

TEST_F(frmMainTest, RunShowsItsProgressAndSummaryAndThenClosesWithoutAsking)
{
    for (const QString name : {"Alpha", "Beta", "Gamma"})
        MakeOldProject(name, 5);
    // Makes the middle one of three projects fail. The caption must still reach 'Gamma' (3 of 3)
    // and the bar 100, which shows that one failure does not end the run.
    QFile(MainDb("Beta")).setPermissions(QFileDevice::ReadOwner);
    frmMain window(m_dir.path(), QString());
    window.resize(600, 330);
    window.show();
    EXPECT_TRUE(window.cmdGo->isVisible());
    EXPECT_FALSE(window.cmdStop->isVisible());
    // The click returns after the whole run, summary included, so the final state can be read
    // without waiting.
    window.cmdGo->click();
    EXPECT_FALSE(window.cmdGo->isVisible());
    EXPECT_TRUE(window.cmdDone->isVisible());
    EXPECT_TRUE(window.cmdDone->isEnabled());
    EXPECT_EQ(window.progTotal->value(), 100);
    EXPECT_EQ(window.lblUpdate->text(), "Updating Database: 'Gamma' (3 of 3)");
    ASSERT_FALSE(m_requests.empty());
    const CMessageBox::Request summary = m_requests.back();
    EXPECT_EQ(summary.caption, "JOV Database Update Complete");
    EXPECT_TRUE(summary.text.contains("Databases Failed to Update:  Beta:    The database is read-only"))
        << summary.text.toStdString();

    const QString folder = QStringLiteral(JOV_BIN_DIR "/../../dbupdate-pictures");
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(folder + "/frmMain.png"));
    // The responder answered the summary during the run, so the box is built again from the
    // recorded request to be pictured. It is never shown here, hence the explicit adjustSize().
    auto box = CMessageBox::MakeBox(summary, &window);
    box->adjustSize();
    EXPECT_TRUE(box->grab().save(folder + "/summary.png"));

    // Before a run closing asks for confirmation; after a finished one the count of requests must
    // stay the same.
    const size_t asked = m_requests.size();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(m_requests.size(), asked);
}

TEST_F(frmMainTest, StopEndsTheRunAtItsNextStepAndLeavesTheDatabasesWhole)
{
    MakeOldProject("Alpha", 3);
    const QByteArray bytes = dbtest::Bytes(MainDb("Alpha"));
    frmMain window(m_dir.path(), QString());
    window.show();
    // Must be queued before Go is clicked, since that click does not return until the run ends.
    // The zero timer fires when the run lets events be processed, so Stop is pressed in the middle
    // of it.
    QTimer::singleShot(0, window.cmdStop, &QPushButton::click);
    window.cmdGo->click();
    EXPECT_FALSE(window.isVisible());
    // Compares the whole file byte for byte, so even a partly written update would show.
    EXPECT_EQ(dbtest::Bytes(MainDb("Alpha")), bytes);
    EXPECT_TRUE(m_requests.empty());
}

// The main program's installation: the programs with their "Bin" folder in one folder, the
// projects under the base directory its settings name, each main database named as the main
// program names it.
class InstalledUpdaterTest : public frmMainTest
{
protected:
    void SetUp() override
    {
        frmMainTest::SetUp();
        // Sends the settings to the test's own folder. It has to come before the QSettings objects
        // below and in the tests, because setPath() does not affect objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Main("settings"));
        m_install = Main("install");
        ASSERT_TRUE(QDir().mkpath(m_install + "/Bin"));
        for (const char *name : kTemplates)
            ASSERT_TRUE(QFile::copy(Bin(name), m_install + "/Bin/" + name));
        // Opening for writing creates an empty file, which is enough to stand for the program: the
        // start complains when it does not exist.
        QFile program(m_install + "/JOV");
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        m_projects = Main("home/Documents/JOV Projects");
        m_mainExtension = ".mdb";
        QSettings settings("Ozmark", "JOV");
        settings.setValue("Settings/Base Directory", m_projects);
    }

    void SavePicture(QWidget &window, const QString &name)
    {
        const QString folder = QStringLiteral(JOV_BIN_DIR "/../../dbupdate-pictures");
        QDir().mkpath(folder);
        EXPECT_TRUE(window.grab().save(folder + '/' + name));
    }

    QString m_install;
};

TEST_F(InstalledUpdaterTest, ProjectsUnderTheMainProgramsBaseDirectoryAreUpdated)
{
    MakeOldProject("Alpha", 40);
    MakeOldProject("Beta", 25);
    // Just the install folder is passed in; the label check below proves that the projects folder
    // came from the stored setting.
    frmMain window(CInstallation::FromSettings(m_install), QString());
    window.resize(600, 360);
    window.show();
    EXPECT_EQ(window.lblFolder->text(), "Projects folder: " + QDir::toNativeSeparators(m_projects));
    window.cmdGo->click();
    EXPECT_TRUE(window.cmdDone->isVisible());
    EXPECT_TRUE(window.cmdDone->isEnabled());
    EXPECT_FALSE(window.lblFailure->isVisible());
    for (const QString name : {"Alpha", "Beta"}) {
        // Versions are compared with the templates instead of fixed numbers, so a newer template
        // needs no change here.
        EXPECT_EQ(dbtest::Version(MainDb(name)), dbtest::Version(Bin("JOV.mdb"))) << name.toStdString();
        EXPECT_EQ(dbtest::Version(Db(name, "Config.MDB")), dbtest::Version(Bin("Config.MDB")));
        EXPECT_EQ(dbtest::Version(Db(name, "Reports.MDB")), dbtest::Version(Bin("Reports.MDB")));
        EXPECT_TRUE(dbtest::Tables(MainDb(name)).contains("Teachers"));
    }
    // The rows must survive the update: Alpha was made with 40, and Beta's 25 give 75 annual rows,
    // three for each.
    EXPECT_EQ(dbtest::Count(MainDb("Alpha"), "StudentBackground"), 40);
    EXPECT_EQ(dbtest::Count(MainDb("Beta"), "AnnualBackground"), 75);
    ASSERT_FALSE(m_requests.empty());
    EXPECT_EQ(m_requests.back().caption, "JOV Database Update Complete");
    EXPECT_TRUE(m_requests.back().text.startsWith("Databases Updated Successfully: \n Alpha\n\t Config\n\t Reports\n"))
        << m_requests.back().text.toStdString();
    EXPECT_FALSE(m_requests.back().text.contains("Failed"));
    SavePicture(window, "installed_done.png");
}

// Every start that cannot go on ends with its reason in the window and in a message, and with
// Done to end the program; no database is touched.
TEST_F(InstalledUpdaterTest, AFailedStartShowsWhyAndEndsWithDone)
{
    // Both members are functions so that they run inside the loop, after the installation has been
    // restored for that case.
    struct Case
    {
        const char *name;
        std::function<void()> breakIt;
        std::function<QString()> reason;
    };
    const Case cases[] = {
        {"no main program", [this] { QFile::remove(m_install + "/JOV"); },
         [this] { return "   - The JOV Executable, " + m_install + "/JOV Does Not Exist\n"; }},
        {"no master database", [this] { QFile::remove(m_install + "/Bin/JOV.mdb"); },
         [this] {
             // The expected message spells the name in lower case although the file removed is
             // JOV.mdb, and the comparison is case-sensitive.
             return "   - The Master JOV Database, " + m_install + "/Bin/jov.mdb, is not in the right place.\n";
         }},
        {"no project under the base directory",
         [this] { QSettings("Ozmark", "JOV").setValue("Settings/Base Directory", Main("empty")); },
         [] { return QString("There are no JOV Databases under the main JOV Directory."); }},
    };
    MakeOldProject("Alpha", 5);
    const QByteArray before = dbtest::Bytes(MainDb("Alpha"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one installation, so each pass first undoes what an earlier one broke:
        // the setting, the program file and the master database. QFile::copy() does not overwrite,
        // so the old master is removed before copying.
        QSettings("Ozmark", "JOV").setValue("Settings/Base Directory", m_projects);
        QFile program(m_install + "/JOV");
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.close();
        QFile::remove(m_install + "/Bin/JOV.mdb");
        ASSERT_TRUE(QFile::copy(Bin("JOV.mdb"), m_install + "/Bin/JOV.mdb"));
        c.breakIt();
        m_requests.clear();
        // If Done did ask for confirmation, this No would keep the window open and the visibility
        // check at the end would fail.
        m_answer = CMessageBox::Result::No;

        frmMain window(CInstallation::FromSettings(m_install), QString());
        window.resize(600, 360);
        window.show();
        window.cmdGo->click();
        const QString reason = c.reason();
        ASSERT_FALSE(m_requests.empty());
        EXPECT_EQ(m_requests.back().caption, "Updating Failed");
        EXPECT_EQ(m_requests.back().text, "Updating Failed Because: \n" + reason);
        EXPECT_TRUE(window.lblFailure->isVisible());
        // The label shows the text trimmed, while the message keeps the line break that ends the
        // first two reasons.
        EXPECT_EQ(window.lblFailure->text(), ("Updating Failed Because: \n" + reason).trimmed());
        EXPECT_FALSE(window.cmdStop->isVisible());
        EXPECT_FALSE(window.cmdGo->isVisible());
        EXPECT_TRUE(window.cmdDone->isVisible());
        EXPECT_TRUE(window.cmdDone->isEnabled());
        EXPECT_EQ(dbtest::Bytes(MainDb("Alpha")), before);
        if (QString(c.name) == "no main program")
            SavePicture(window, "installed_no_program.png");
        const size_t asked = m_requests.size();
        window.cmdDone->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(m_requests.size(), asked);
    }
}

// The updater's window opens whole on the screen at the size its content asks for, even where
// it was last put partly off it.
TEST_F(frmMainTest, TheWindowOpensWholeOnTheScreen)
{
    frmMain window(m_dir.path(), QString());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // At 200 by 100, placed 150 and 60 pixels before the right and bottom edges, the window would
    // reach 49 pixels past the right edge and 39 past the bottom. Showing it must both move it and
    // enlarge it to its size hint.
    window.resize(200, 100);
    window.move(available.right() - 150, available.bottom() - 60);
    window.show();
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y() << " " << window.width() << "x"
        << window.height();
    EXPECT_GE(window.width(), window.sizeHint().width());
    EXPECT_GE(window.height(), window.sizeHint().height());
    EXPECT_TRUE(window.grab().save(QStringLiteral("updater_window.png")));
    window.OnStop();
}
