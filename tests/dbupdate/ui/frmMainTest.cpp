#include "dbupdate/UpdateFixture.h"

#include "dbupdate/ui/frmMain.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

class frmMainTest : public UpdateTest
{
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        m_previous = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_requests.push_back(request);
            return request.buttons == CMessageBox::Buttons::YesNo ? m_answer : CMessageBox::Result::Ok;
        });
    }
    void TearDown() override { CMessageBox::SetResponder(m_previous); }

    CMessageBox::Responder m_previous;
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
    QFile(MainDb("Beta")).setPermissions(QFileDevice::ReadOwner);
    frmMain window(m_dir.path(), QString());
    window.resize(600, 330);
    window.show();
    EXPECT_TRUE(window.cmdGo->isVisible());
    EXPECT_FALSE(window.cmdStop->isVisible());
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
    auto box = CMessageBox::MakeBox(summary, &window);
    box->adjustSize();
    EXPECT_TRUE(box->grab().save(folder + "/summary.png"));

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
    QTimer::singleShot(0, window.cmdStop, &QPushButton::click);
    window.cmdGo->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dbtest::Bytes(MainDb("Alpha")), bytes);
    EXPECT_TRUE(m_requests.empty());
}
