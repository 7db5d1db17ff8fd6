/*
 * Drives the folder dialogs, the text version dialog, the Make Series dialog and the report window
 * directly: the tests set the controls, call accept, OnInitDialog or OnPrint themselves and then
 * look at the result, the collection and the texts of the message boxes. The folder tests work on
 * a bare collection with two folders and a responder that answers each box at once. The tests that
 * need a document or a view take them from ReportViewTest. A refused accept shows as a dialog
 * whose result is still Rejected.
 */
#include "ReportViewFixture.h"

#include "app/reports/ui/DlgMoveToFolder.h"
#include "app/reports/ui/DlgNewFolder.h"
#include "app/reports/ui/DlgRenameFolder.h"
#include "app/reports/ui/DlgReportExtrapolate.h"
#include "app/reports/ui/DlgTextVersion.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>

namespace {

// Answers every box OK and keeps the texts.
class FolderDialogsTest : public ::testing::Test
{
protected:
    // TearDown also runs when one of the ASSERTs here fails, so the responder is put back in that
    // case too.
    void SetUp() override
    {
        // The responder captures this fixture, so it must not stay installed after the test.
        // SetResponder returns the one it replaces, which is kept for TearDown.
        m_previous = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_texts << request.text;
            return CMessageBox::Result::Ok;
        });
        ASSERT_TRUE(m_collection.AddFolder(QStringLiteral("Alpha")));
        ASSERT_TRUE(m_collection.AddFolder(QStringLiteral("Beta")));
    }
    void TearDown() override { CMessageBox::SetResponder(std::move(m_previous)); }

    // Starts with Alpha at position 0 and Beta at position 1, so the next folder added is found at
    // 2.
    CReportCollection m_collection;
    QStringList m_texts;
    CMessageBox::Responder m_previous;
};

TEST_F(FolderDialogsTest, NewFolderRefusesEmptyAndTakenNames)
{
    CDlgNewFolder dialog(&m_collection);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Folder"));
    EXPECT_EQ(dialog.NameEdit()->maxLength(), 255);
    dialog.accept();
    dialog.NameEdit()->setText(QStringLiteral("Alpha"));
    dialog.accept();
    // A dialog's result is Rejected from the start, so this shows that neither of the two accepts
    // above went through.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(m_texts, (QStringList{"Cannot name folder to a zero-length string.",
                                    "Alpha already exists.  Please choose another name."}));
    dialog.NameEdit()->setText(QStringLiteral("Gamma"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_collection.FindFolder(QStringLiteral("Gamma")), 2);
}

TEST_F(FolderDialogsTest, RenameMovesTheReportsAndRefusesATakenName)
{
    auto report = std::make_unique<CReport>();
    report->SetFolder(QStringLiteral("Alpha"));
    // The raw pointer is taken before the report moves into the collection, which owns it from
    // then on.
    CReport *pReport = report.get();
    m_collection.AddReport(std::move(report));

    CDlgRenameFolder dialog(&m_collection, QStringLiteral("Alpha"));
    EXPECT_TRUE(dialog.NameEdit()->text().isEmpty());
    dialog.NameEdit()->setText(QStringLiteral("Alpha"));
    dialog.accept();
    // A folder's own present name counts as taken too. The text differs from the one of the New
    // Folder dialog, which ends with a period.
    EXPECT_EQ(m_texts, QStringList{"Alpha already exists.  Please choose another name"});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.NameEdit()->setText(QStringLiteral("Omega"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The folder keeps position 0 under its new name, and the report inside it follows.
    EXPECT_EQ(m_collection.GetFolderName(0), QStringLiteral("Omega"));
    EXPECT_EQ(pReport->GetFolder(), QStringLiteral("Omega"));
}

TEST_F(FolderDialogsTest, FolderNamesWithAControlCharacterAreRefused)
{
    // The two names hold the characters 0 and 0x1F, the first and the last of the control
    // characters below the space. The escape \x1f ends before the m, which is no hexadecimal
    // digit.
    for (const QString &name : {QStringLiteral("Ga") + QChar(0) + QStringLiteral("mma"), QStringLiteral("Ga\x1fmma")}) {
        // Emptied in each round, so that the two texts expected below are those of this name: one
        // from the new dialog and one from the rename dialog.
        m_texts.clear();
        CDlgNewFolder created(&m_collection);
        created.NameEdit()->setText(name);
        created.accept();
        EXPECT_EQ(created.result(), QDialog::Rejected);
        CDlgRenameFolder renamed(&m_collection, QStringLiteral("Alpha"));
        renamed.NameEdit()->setText(name);
        renamed.accept();
        EXPECT_EQ(renamed.result(), QDialog::Rejected);
        EXPECT_EQ(m_texts, QStringList(2, QStringLiteral("The folder name may not contain control characters.")));
        EXPECT_EQ(m_collection.GetFolderCount(), 2);
        EXPECT_EQ(m_collection.GetFolderName(0), QStringLiteral("Alpha"));
    }
}

TEST_F(FolderDialogsTest, MoveAlwaysProposesTheRoot)
{
    CReport report;
    report.SetFolder(QStringLiteral("Beta"));
    CDlgMoveToFolder dialog(&m_collection, &report);
    QStringList items;
    for (int i = 0; i < dialog.FolderCombo()->count(); ++i)
        items << dialog.FolderCombo()->itemText(i);
    // The root comes after the folders, so index 1 further down picks Beta. Choosing the root
    // gives the report an empty folder name.
    EXPECT_EQ(items, (QStringList{"Alpha", "Beta", "Root Folder"}));
    EXPECT_EQ(dialog.FolderCombo()->currentText(), QStringLiteral("Root Folder"));
    dialog.accept();
    EXPECT_EQ(report.GetFolder(), QString());
    CDlgMoveToFolder again(&m_collection, &report);
    again.FolderCombo()->setCurrentIndex(1);
    again.accept();
    EXPECT_EQ(report.GetFolder(), QStringLiteral("Beta"));
}

TEST(TextVersionTest, SplitsAtCarriageReturnsAndDropsTabs)
{
    // The carriage return makes the cut, and the line feed after it is dropped like the tab. A
    // break at the very end leaves an empty last line, and an empty text still gives one line.
    EXPECT_EQ(SplitTextVersion(QStringLiteral("One\r\nTw\to")), (QStringList{"One", "Two"}));
    EXPECT_EQ(SplitTextVersion(QStringLiteral("One\r\n")), (QStringList{"One", ""}));
    EXPECT_EQ(SplitTextVersion(QString()), QStringList{""});
    CDlgTextVersion dialog;
    dialog.m_strText = QStringLiteral("A\r\nB\r\nC");
    // Called by hand because the dialog is never run; it fills the list from m_strText.
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.Lines()->count(), 3);
    EXPECT_EQ(dialog.Lines()->item(2)->text(), QStringLiteral("C"));
}

TEST(TextVersionTest, PrintsOnePageForAnEmptyTextAndMoreForALongOne)
{
    QTemporaryDir dir;
    {
        QPdfWriter writer(dir.filePath(QStringLiteral("empty.pdf")));
        // PrintTextVersion returns the number of pages, which is one even with nothing to print.
        EXPECT_EQ(PrintTextVersion(writer, QString()), 1);
    }
    QStringList lines;
    for (int i = 0; i < 120; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    QPdfWriter writer(dir.filePath(QStringLiteral("long.pdf")));
    EXPECT_GT(PrintTextVersion(writer, lines.join(QStringLiteral("\r\n"))), 1);

    // The dialog's Print goes to the chosen printer and closes the dialog.
    CDlgTextVersion dialog;
    dialog.m_strText = QStringLiteral("Printed");
    const QString pdf = dir.filePath(QStringLiteral("dialog.pdf"));
    // Takes the place of the system's print dialog: returning true means a printer was chosen, and
    // the output goes to a file the test can look for.
    dialog.SetPrinterChooser([pdf](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    dialog.OnPrint();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(pdf));
}

class ReportDialogsUiTest : public ReportViewTest
{};

TEST_F(ReportDialogsUiTest, MakeSeriesWithoutItsReportIsLoggedAndShown)
{
    // Only the report is left out, the document is set. The dialog must refuse to start and leave
    // OK off and the list empty.
    CDlgReportExtrapolate dialog;
    dialog.m_pDoc = &m_doc;
    dialog.m_nColumn = kGender;
    EXPECT_FALSE(dialog.OnInitDialog());
    const QString text = QStringLiteral(
        "Unable to initialize Report Extrapolation dialog because the Report or the document is missing.");
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, text);
    EXPECT_EQ(m_boxes[0].icon, CMessageBox::Icon::Exclamation);
    EXPECT_TRUE(ErrorLogContains(text));
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.CategoryList()->count(), 0);
}

TEST_F(ReportDialogsUiTest, MakeSeriesQuestionAnsweredNoKeepsTheDialogOpen)
{
    CBarChart *pChart = AddBarChart(QStringLiteral("Chart"));
    CDlgReportExtrapolate dialog;
    dialog.m_pDoc = &m_doc;
    dialog.m_pReport = pChart;
    dialog.m_nColumn = kGender;
    // With Male left out, Female and Other remain, which gives the 2 in the question and the two
    // selected rows.
    dialog.m_nExcludedCategory = 2; // Male
    dialog.m_strTitle = pChart->GetTitle();
    ASSERT_TRUE(dialog.OnInitDialog());
    SavePicture(dialog.grab().toImage(), QStringLiteral("make_series.png"));
    m_boxAnswer = CMessageBox::Result::No;
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(m_boxes.back().text, QStringLiteral("You have chosen to make 2 new reports based on these Groups:\n"
                                                  "\tFemale\n\tOther\n\nAre you sure you want to generate these new "
                                                  "reports?"));
    // Answering No must leave nothing in m_aChosen, while the selection in the list stays for
    // another try.
    EXPECT_EQ(dialog.m_aChosen.GetSize(), 0);
    EXPECT_EQ(dialog.CategoryList()->selectedItems().size(), 2);
    // Nothing selected: OK is off.
    dialog.CategoryList()->clearSelection();
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
}

TEST_F(ReportDialogsUiTest, ReportWindowKeepsItsMinimumAndProposesAPlainFileName)
{
    CBarChart *pChart = AddBarChart(QStringLiteral("Term 1/2: Math"));
    ASSERT_TRUE(m_pView->ShowReportWindow(pChart));
    CReportWnd *pWnd = m_pView->GetActiveReportWnd();
    ASSERT_NE(pWnd, nullptr);
    EXPECT_EQ(pWnd->minimumSize(), QSize(250, 250));
    // The slash and the colon each turn into an underscore. The name is worked out anew at each
    // call, so after the rename the 300 characters come back cut to 255.
    EXPECT_EQ(pWnd->DefaultBitmapName(), QStringLiteral("Term 1_2_ Math"));
    pChart->SetName(QString(300, QLatin1Char('x')));
    EXPECT_EQ(pWnd->DefaultBitmapName().size(), 255);
}

} // namespace
