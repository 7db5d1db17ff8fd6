#include "ReportViewFixture.h"

#include "app/reports/NewReportCommands.h"

namespace {

class NewReportCommandsTest : public ReportViewTest
{
protected:
    // The view takes its commands again, as when the frame comes back to it.
    void ShowAgain()
    {
        m_pFrame->OnViewDatabase();
        m_pFrame->OnViewReports();
    }

    bool Served(int id) { return m_pFrame->Action(id)->isEnabled(); }
};

TEST_F(NewReportCommandsTest, TheViewServesOnlyTheAvailableCommandsOfTheLentTable)
{
    // Without a table the view keeps its other commands but makes no report.
    m_pCollection->SetNewReportCommands(nullptr);
    ShowAgain();
    EXPECT_FALSE(Served(FrameCommands::NewBar));
    EXPECT_FALSE(Served(FrameCommands::NewTable));
    EXPECT_TRUE(Served(FrameCommands::NewFolder));
    EXPECT_FALSE(m_pView->OnNewReport(FrameCommands::NewBar));
    EXPECT_EQ(m_pCollection->GetCount(), 0);

    CNewReportCommands commands;
    commands.RegisterKind<CPie>(FrameCommands::NewPie);
    commands.RegisterKind<CGauge>(FrameCommands::NewGauge, [] { return false; });
    m_pCollection->SetNewReportCommands(&commands);
    ShowAgain();
    EXPECT_FALSE(Served(FrameCommands::NewBar));
    EXPECT_FALSE(Served(FrameCommands::NewGauge));
    Command(FrameCommands::NewPie);
    ASSERT_EQ(m_pCollection->GetCount(), 1);
    EXPECT_EQ(m_pCollection->GetAt(0)->GetTypeCode(), RT_PIE);

    // The view keeps the table it took until it leaves the frame's front.
    m_pCollection->SetNewReportCommands(nullptr);
    m_pFrame->UpdateAllViews();
    EXPECT_TRUE(Served(FrameCommands::NewPie));
    m_pFrame->OnViewDatabase();
    EXPECT_FALSE(Served(FrameCommands::NewPie));
    m_pCollection->SetNewReportCommands(&m_newReports);
}

} // namespace
