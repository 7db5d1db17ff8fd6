// The designer's File > Save on the sheet of a batch that the program's own sheet writer left
// in the reports database, read back from the file with plain SQL.

#include "PreviewFixture.h"

#include "printpreview/ui/DlgCtrlProps.h"
#include "printpreview/ui/JOVPrintPreviewDoc.h"
#include "printpreview/ui/JOVPrintPreviewView.h"
#include "printpreview/ui/MainFrame.h"

#include "rctrllib/RCtrlContainer.h"
#include "rctrllib/RCtrlLabel.h"
#include "rctrllib/SqlRows.h"
#include "xrpt/ERIndividualStudent.h"

#include "support/HeldRead.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>

namespace {

const QString kSheet = QString::fromLatin1(kIndividualStudentReportID);

class SaveTest : public PreviewTest
{
protected:
    bool KeepShippedReports() const override { return true; }

    // One sheet written as the program writes a batch's sheets; its job.
    QString WriteSheet()
    {
        CERIndividualStudent sheet(QStringLiteral("{BATCH-1}"));
        sheet.m_Label1.SetText(QStringLiteral("Example, Ann"));
        EXPECT_EQ(sheet.Print(&m_db), 1);
        return sheet.m_JobID.GetIDString();
    }

    // What the file holds, through a connection of its own.
    QString FileRows(const char *sql)
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(m_path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        const QString rows = SqlRows(db, sql);
        sqlite3_close(db);
        return rows;
    }

    // Object > Properties on the page's layout: a new title and a thick border.
    void ChangeThePagesLayout(CJOVPrintPreviewApp &app, const QString &title)
    {
        m_steps.push_back([title](QDialog &dialog) {
            auto &layout = dynamic_cast<CDlgCtrlProps &>(dialog);
            layout.findChild<QLineEdit *>(QStringLiteral("title"))->setText(title);
            layout.findChild<QRadioButton *>(QStringLiteral("border3"))->setChecked(true);
            layout.OnOK();
            return layout.result();
        });
        app.OnProperties();
        ASSERT_TRUE(m_steps.empty());
    }
};

const char *const kPagesLayout = "SELECT l.[Title], l.[BorderWidth] FROM [_CTRL_Layout] l JOIN [Reports] r ON "
                                 "r.[BaseLayout ID] = l.[Control ID] WHERE r.[Name] = 'Individual Student Report'";

// A save refused while another program reads the file (the print manager, JOV) says so and
// keeps nothing; once the reader has gone, the next save writes the change, where before the
// designer's connection stayed inside the refused transaction and every later save reported
// success with nothing reaching the file.
TEST_F(SaveTest, ASaveRefusedWhileTheFileIsReadSaysSoAndTheNextSaveWritesTheChange)
{
    const QString job = WriteSheet();
    CJOVPrintPreviewApp app;
    app.m_runner = Script();
    ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", job}));
    ASSERT_EQ(app.Doc()->Report()->m_strReportID, kSheet);
    ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    const QString before = FileRows(kPagesLayout);
    // The test does not wait the seconds a save gives another program's lock.
    sqlite3_busy_timeout(app.m_database.Handle(), 0);

    CHeldRead reader(m_path, "SELECT [Name] FROM [Reports]");
    ASSERT_TRUE(reader.Held());
    ChangeThePagesLayout(app, QStringLiteral("Spring 2026"));
    app.OnFileSave();
    EXPECT_EQ(m_messages,
              QStringList{QStringLiteral("Error saving control(s): There was an error saving one or more of the "
                                         "controls contained in this report.  See error log for details.\n\nNothing "
                                         "of the report was saved. The error log \"%1\" gives the reason: when "
                                         "another program was writing the reports database just then, save again "
                                         "in a moment.")
                              .arg(m_dir.filePath(QStringLiteral("errors.txt")))});
    reader.Release();
    EXPECT_EQ(FileRows(kPagesLayout), before);

    m_messages.clear();
    app.OnFileSave();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    EXPECT_EQ(FileRows(kPagesLayout), QStringLiteral("Spring 2026|3"));
    EXPECT_EQ(app.Frame()->statusBar()->currentMessage(),
              QStringLiteral("The report \"Individual Student Report\" was saved in \"%1\".").arg(m_path));

    // And a change after that goes in too.
    ChangeThePagesLayout(app, QStringLiteral("Fall 2026"));
    app.OnFileSave();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    EXPECT_EQ(FileRows(kPagesLayout), QStringLiteral("Fall 2026|3"));
}

// The sheet a print job filled shows the student's values; once the report is changed, the
// page goes back to the report's own definitions, so that Save writes the change and none of
// the student's name, birth date or scores into the report that every later sheet prints on.
TEST_F(SaveTest, AChangeOfTheSheetAJobFilledSavesNoneOfTheStudentsValues)
{
    CERIndividualStudent sheet(QStringLiteral("{BATCH-1}"));
    sheet.m_Label1.SetText(QStringLiteral("Example, Ann"));
    sheet.m_TextField6.SetTitle(QStringLiteral("Date of Birth"));
    sheet.m_TextField6.SetText(QStringLiteral("05/02/2015"));
    sheet.m_CompareList1.m_aEntries.emplace_back(QStringLiteral("Reading"), 212, 205, 0);
    ASSERT_EQ(sheet.Print(&m_db), 1);
    const char *const definitions =
        "SELECT (SELECT [Text] FROM [_CTRL_Label] WHERE [Control ID] = '{E367799B-5DA8-49CD-B2FC-FE85359E2F06}'), "
        "(SELECT [Text] FROM [_CTRL_TextField] WHERE [Control ID] = '{579111A3-893C-4EBF-B272-7E5B1AA3437A}'), "
        "(SELECT COUNT(*) FROM [_CTRL_CompareList Contents])";
    const QString before = FileRows(definitions);
    ASSERT_TRUE(before.startsWith(QStringLiteral("Student Name|"))) << before.toStdString();

    CJOVPrintPreviewApp app;
    app.m_runner = Script();
    ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", sheet.m_JobID.GetIDString()}));
    CRCtrl *name = nullptr;
    CRCtrl *header = nullptr;
    ASSERT_TRUE(app.Doc()->Report()->m_pBaseLayout->GetChild(QStringLiteral("Header"), header));
    ASSERT_TRUE(static_cast<CRCtrlContainer *>(header)->GetChild(QStringLiteral("StudentName"), name));
    EXPECT_EQ(static_cast<CRCtrlLabel *>(name)->m_strText, QStringLiteral("Example, Ann"));

    // The student's name chosen on the page stays chosen, now without the student's value.
    app.Frame()->View()->Select(name);
    m_steps.push_back([](QDialog &dialog) {
        auto &label = dynamic_cast<CDlgCtrlProps &>(dialog);
        EXPECT_EQ(label.windowTitle(), QStringLiteral("Label Properties"));
        EXPECT_EQ(label.m_pCtrl->m_strID, QStringLiteral("{E367799B-5DA8-49CD-B2FC-FE85359E2F06}"));
        EXPECT_EQ(label.findChild<QLineEdit *>(QStringLiteral("text"))->text(), QStringLiteral("Student Name"));
        return int(QDialog::Rejected);
    });
    app.OnProperties();
    ASSERT_TRUE(m_steps.empty());
    app.Frame()->View()->Select(nullptr);
    ChangeThePagesLayout(app, QStringLiteral("Spring 2026"));
    app.OnFileSave();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    EXPECT_EQ(FileRows(kPagesLayout), QStringLiteral("Spring 2026|3"));
    EXPECT_EQ(FileRows(definitions), before);
}

} // namespace
