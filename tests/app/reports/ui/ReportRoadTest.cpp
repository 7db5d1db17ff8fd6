/*
 * Takes one report of each listed kind through its whole life in a single test: made by its menu
 * command, shown, printed, copied, saved as a bitmap, filed in a folder, then stored and loaded
 * again. The steps build on each other, so the report made at the start is the one found in the
 * reopened collection. The kinds differ only in the table, which supplies the command, the type
 * code and the name to expect. Dialogs on the way are answered by functions queued just before the
 * command that opens them.
 */
#include "ReportViewFixture.h"

#include "app/reports/ui/DlgMoveToFolder.h"
#include "app/reports/ui/DlgNewFolder.h"
#include "app/reports/ui/ReportPrint.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPdfWriter>

namespace {

// One row per report kind. The test does not type reportName anywhere: it is the name the
// fixture's settings give a new report of that kind, and the list row is looked up by it.
struct KindCase
{
    const char *name;
    int command;
    int typeCode;
    const char *reportName;
};

const KindCase kKinds[] = {
    {"bar chart", FrameCommands::NewBar, RT_BARCHART, "Scores"},
    {"percentile bar chart", FrameCommands::NewPercentileBar, RT_PERCENTILEBARCHART, "Spread"},
    {"histogram", FrameCommands::NewHistogram, RT_HISTOGRAM, "Math"},
    {"pie chart", FrameCommands::NewPie, RT_PIE, "Genders"},
    {"gauge", FrameCommands::NewGauge, RT_GAUGE, "Share"},
};

class ReportRoadTest : public ReportViewTest, public ::testing::WithParamInterface<KindCase>
{
protected:
    // The collection as the ".rpt" archive holds it, read back into a fresh collection.
    std::unique_ptr<CReportArchivePart> SaveAndReopen()
    {
        // The inner block closes the archive and then the file, so all bytes are on disk before
        // the same path is opened for reading. EXPECT is used because ASSERT cannot leave a
        // function that returns a value.
        const QString path = m_dir.filePath(QStringLiteral("Test.rpt"));
        {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            CArchive ar(&file, CArchive::store);
            m_pCollection->Serialize(ar);
            ar.Close();
        }
        auto reopened = std::make_unique<CReportArchivePart>(&m_doc);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        CArchive ar(&file, CArchive::load);
        reopened->Serialize(ar);
        return reopened;
    }
};

// New Chart command, settings, compute, window, print, copy, bitmap, folder, save, reopen.
TEST_P(ReportRoadTest, FromTheMenuToTheReopenedProject)
{
    const KindCase &kind = GetParam();
    Command(kind.command);
    // If the command failed, the message boxes it raised are printed as the reason.
    ASSERT_EQ(m_pCollection->GetCount(), 1) << BoxTexts().join(" | ").toStdString();
    CReport *pReport = m_pCollection->GetAt(0);
    EXPECT_EQ(pReport->GetTypeCode(), kind.typeCode);
    EXPECT_TRUE(pReport->IsComputed());
    EXPECT_TRUE(pReport->m_bShown);
    EXPECT_TRUE(pReport->m_bWindowOpen);
    EXPECT_FALSE(pReport->m_bComputeFailed);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_pView->GetCurrentReport(), pReport);
    EXPECT_NE(RowOf(QString::fromLatin1(kind.reportName)), -1);

    // The window draws it.
    ASSERT_EQ(m_pView->GetReportWindows().size(), 1u);
    CReportWnd *pWnd = m_pView->GetActiveReportWnd();
    ASSERT_NE(pWnd, nullptr);
    EXPECT_EQ(pWnd->GetReport(), pReport);
    EXPECT_EQ(pWnd->windowTitle(), pReport->GetTitle());
    // Leaves a maximised state first, so that the fixed size takes hold.
    pWnd->showNormal();
    pWnd->resize(640, 420);
    // Grabbing the widget makes it paint, which runs the report's drawing code.
    const QImage shown = pWnd->widget()->grab().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(HasInk(shown, CRect(0, 0, shown.width(), shown.height())));
    SavePicture(shown, QStringLiteral("report_window_%1.png").arg(kind.typeCode));

    // Printed to a PDF file.
    const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
    {
        // The PDF is complete only once the writer is destroyed, so the block ends before the size
        // is read.
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        EXPECT_TRUE(m_pView->PrintCurrentReport(writer));
    }
    EXPECT_GT(QFile(pdf).size(), 1000);

    // Copied: a picture and the text version.
    QGuiApplication::clipboard()->clear();
    // The clipboard was emptied first, so whatever is found now was put there by this command.
    Command(FrameCommands::Copy);
    const QMimeData *pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);
    EXPECT_TRUE(pData->hasImage());
    EXPECT_EQ(pData->text(), pReport->m_strTextVersion);
    // Without this, two empty texts would satisfy the comparison above.
    EXPECT_FALSE(pReport->m_strTextVersion.isEmpty());

    // Saved as a bitmap.
    const QString bmp = m_dir.filePath(QStringLiteral("report.bmp"));
    EXPECT_TRUE(pWnd->SaveAsBitmap(bmp));
    EXPECT_FALSE(QImage(bmp).isNull());

    // Into a new folder.
    m_answers.push_back([](QDialog &dialog) {
        // A cast to a reference throws if another dialog opens, which fails the test instead of
        // answering the wrong one.
        dynamic_cast<CDlgNewFolder &>(dialog).NameEdit()->setText(QStringLiteral("Kept"));
        dialog.accept();
        return dialog.result();
    });
    Command(FrameCommands::NewFolder);
    Choose(QString::fromLatin1(kind.reportName));
    m_answers.push_back([](QDialog &dialog) {
        auto &move = dynamic_cast<CDlgMoveToFolder &>(dialog);
        // Only one folder exists, so the first entry is "Kept".
        move.FolderCombo()->setCurrentIndex(0);
        dialog.accept();
        return dialog.result();
    });
    Command(FrameCommands::MoveToFolder);
    EXPECT_EQ(pReport->GetFolder(), QStringLiteral("Kept"));
    // The list still stands at the root, where the moved report no longer has a row.
    EXPECT_EQ(RowTexts(), QStringList{"Kept"});

    // Saved and read back: the report is in its folder.
    std::unique_ptr<CReportArchivePart> reopened = SaveAndReopen();
    ASSERT_EQ(reopened->GetCount(), 1);
    EXPECT_EQ(reopened->GetFolderCount(), 1);
    EXPECT_EQ(reopened->GetFolderName(0), QStringLiteral("Kept"));
    EXPECT_EQ(reopened->GetAt(0)->GetFolder(), QStringLiteral("Kept"));
    EXPECT_EQ(reopened->GetAt(0)->GetName(), QString::fromLatin1(kind.reportName));
    EXPECT_EQ(reopened->GetAt(0)->GetTypeCode(), kind.typeCode);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportRoadTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names: "percentile bar chart" becomes "percentile_bar_chart".
                             std::string name = info.param.name;
                             for (char &c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

} // namespace
