/*
 * Tests the summary extract dialog by driving its widgets, then the menu command with a scripted
 * choice in the dialog's place. The fixture stores two students over 2001 and 2002 and installs a
 * message box responder that keeps each text, so a refusal is read from m_boxes instead of
 * blocking the run. The first test checks the refusals and the choice the dialog hands back; the
 * second checks the file written from such a choice.
 */
#include "app/textio/ImportFixture.h"

#include "app/document/ui/ComboYears.h"
#include "app/document/ui/DialogCommandPrompts.h"
#include "app/textio/ui/DlgSummaryExtract.h"
#include "app/textio/ui/GroupChoice.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QRadioButton>

namespace {

class SummaryExtractDialogTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // SetResponder hands back the responder it replaces, which is kept so that TearDown can
        // put it back.
        m_previousResponder = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_boxes << request.text;
            return CMessageBox::Result::Ok;
        });
        AddStudent(QStringLiteral("S1"), QStringLiteral("Ames"), {2001, 2002});
        AddStudent(QStringLiteral("S2"), QStringLiteral("Baker"), {2002});
        // One known value in every row makes the averages predictable, whatever AddStudent stored.
        Exec(QStringLiteral("UPDATE [AnnualBackground] SET [Attendance] = 150"));
        ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
    }
    void TearDown() override
    {
        // The installed responder captures this fixture, so it must be gone before the fixture is.
        CMessageBox::SetResponder(std::move(m_previousResponder));
        ImportTest::TearDown();
    }

    CMessageBox::Responder m_previousResponder;
    QStringList m_boxes;
};

TEST_F(SummaryExtractDialogTest, ChecksTheYearsAndTheFileBeforeClosing)
{
    CFilterList groups;
    CDlgSummaryExtract dialog(m_doc, groups);
    dialog.show();
    EXPECT_TRUE(dialog.MultipleButton()->isChecked());
    EXPECT_TRUE(dialog.AverageButton()->isChecked());
    EXPECT_FALSE(dialog.SingleYear()->isEnabled());
    // Every year picker starts at the document's current year: here all years, so the latest.
    for (const CComboYears *picker : {dialog.StartYear(), dialog.EndYear(), dialog.SingleYear()})
        EXPECT_EQ(picker->GetSelectedYear(), 2002);
    EXPECT_EQ(dialog.FileLabel()->text(), QStringLiteral("No File Selected"));
    EXPECT_EQ(dialog.Groups()->itemText(1), QStringLiteral("Set Group"));
    dialog.StartYear()->SelectYear(2002);
    // 2002 to 2001 is a reversed range. The complaint about the years comes although no file is
    // chosen either, so the years are checked first.
    dialog.EndYear()->SelectYear(2001);
    dialog.accept();
    EXPECT_EQ(m_boxes.last(), QStringLiteral("The start year cannot be greater than the end year."));
    dialog.EndYear()->SelectYear(2002);
    dialog.accept();
    EXPECT_EQ(m_boxes.last(), QStringLiteral("Please select a file to save to."));
    EXPECT_FALSE(dialog.result() == QDialog::Accepted);
    // The hook stands in for the file picker and gives a name without an extension; OnBrowse is
    // expected to add ".csv".
    dialog.m_browse = [this] { return m_dir.filePath(QStringLiteral("summary")); };
    dialog.OnBrowse();
    EXPECT_EQ(dialog.FileLabel()->text(), m_dir.filePath(QStringLiteral("summary.csv")));
    dialog.OnSingleYear();
    EXPECT_TRUE(dialog.SingleYear()->isEnabled());
    EXPECT_FALSE(dialog.StartYear()->isEnabled());
    dialog.adjustSize();
    EXPECT_TRUE(dialog.grab().toImage().save(QStringLiteral("summary_extract.png")));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const CSummaryExtractChoice choice = dialog.Choice();
    EXPECT_FALSE(choice.multipleYears);
    // The single year picker was never touched, so 2002 is still its starting value.
    EXPECT_EQ(choice.year, 2002);
    EXPECT_EQ(choice.path, m_dir.filePath(QStringLiteral("summary.csv")));
}

TEST_F(SummaryExtractDialogTest, TheMenuCommandWritesTheExtractThroughTheDialog)
{
    CDialogCommandPrompts prompts;
    // Takes the dialog's place: it fills the choice and returns true, as for an accepted dialog.
    prompts.SetSummaryExtractAction([this](CFilterList &, CSummaryExtractChoice &choice) {
        choice.columns = {kAttendance};
        choice.multipleYears = true;
        choice.firstYear = 2001;
        choice.lastYear = 2002;
        choice.path = m_dir.filePath(QStringLiteral("out.csv"));
        return true;
    });
    m_doc.SetCommandPrompts(&prompts);
    m_doc.OnSummaryExtract();
    // The prompts object is local to this test, so the document is pointed back at the fixture's
    // prompts before it goes out of scope.
    m_doc.SetCommandPrompts(&m_prompts);
    const QString text = QString::fromUtf8(FileBytes(m_dir.filePath(QStringLiteral("out.csv"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Years:,2001,to,2002\r\n"))) << text.toStdString();
    // Only S1 has a row in 2001, while S1 and S2 both have one in 2002, hence the counts 1 and 2
    // beside the same average of 150.
    EXPECT_TRUE(text.contains(QStringLiteral("150.00 (1),150.00 (2)"))) << text.toStdString();
    EXPECT_TRUE(m_messages.contains(QStringLiteral("Summary Extract Completed!")))
        << m_messages.join(QLatin1Char('|')).toStdString();
}

} // namespace
