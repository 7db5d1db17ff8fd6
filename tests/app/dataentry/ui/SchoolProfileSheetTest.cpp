/*
 * Opens the school profile sheet through the frame's action and checks what its pages show and
 * what the document stores. Each test installs a dialog runner before it triggers the action; the
 * runner takes the user's place, changes fields and returns the result code to the command. The
 * frame's Open and New handlers are replaced by ones that log a word, which lets a test see
 * whether and when a command ran.
 */
#include "DataEntryFixture.h"

#include "app/dataentry/ui/DataEntryCommands.h"
#include "app/dataentry/ui/PropPageAdditionalInfoProfile.h"
#include "app/dataentry/ui/PropPageOptionsProfile.h"
#include "app/dataentry/ui/PropPageUserProfile.h"
#include "app/dataentry/ui/SchoolProfileSheet.h"
#include "app/document/ui/DlgRenameLabel.h"
#include "app/document/ui/DocumentCommands.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/MainFrame.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

class SchoolProfileSheetTest : public DataEntryTest
{
protected:
    void SetUp() override
    {
        DataEntryTest::SetUp();
        StartFrame();
        m_frame->SetCommandHandler(FrameCommands::FileOpen, [this] { m_commandsRun << "Open"; });
        m_frame->SetCommandHandler(FrameCommands::FileNew, [this] { m_commandsRun << "New"; });
        // Nine texts, "field 0" to "field 8", so that the text in an edit box tells which index it
        // came from.
        QStringList user;
        for (int i = 0; i < 9; ++i)
            user << QStringLiteral("field %1").arg(i);
        m_doc.m_schoolProfile.SetUserInfo(user);
        m_doc.m_schoolProfile.SetField(CSchoolProfile::kSchoolFigures, QStringLiteral("24"));
    }
    QStringList m_commandsRun;
};

TEST_F(SchoolProfileSheetTest, PagesShowTheProfileAndOKStoresThemBack)
{
    // The runner is called while trigger() below is executing, so capturing locals by reference is
    // enough.
    m_commands->SetDialogRunner([&](QDialog &dialog) {
        auto &sheet = dynamic_cast<CSchoolProfileSheet &>(dialog);
        EXPECT_EQ(sheet.Tabs()->tabText(0), "Options");
        EXPECT_EQ(sheet.Tabs()->tabText(1), "User Info");
        EXPECT_EQ(sheet.Tabs()->tabText(2), "Additional Info");
        // Index 8 is the last of the nine user fields, which would expose a page that stops one
        // short.
        EXPECT_EQ(sheet.UserInfo()->FieldEdit(8)->text(), "field 8");
        EXPECT_EQ(sheet.UserInfo()->FieldEdit(8)->maxLength(), 50);
        EXPECT_EQ(sheet.AdditionalInfo()->FieldEdit(6)->text(), "24"); // school Avg Class Size
        // Letters outside ASCII show that the text survives the way from the edit box to the
        // profile unchanged.
        sheet.UserInfo()->FieldEdit(8)->setText(QString::fromUtf8("Zoë Müller"));
        sheet.AdditionalInfo()->FieldEdit(0)->setText("31");
        sheet.accept();
        return sheet.result();
    });
    m_frame->Action(FrameCommands::SchoolProfile)->trigger();
    EXPECT_EQ(m_doc.m_schoolProfile.GetField(8), QString::fromUtf8("Zoë Müller"));
    EXPECT_EQ(m_doc.m_schoolProfile.GetField(CSchoolProfile::kDistrictFigures), "31");
    EXPECT_TRUE(m_doc.IsModified());
    // A plain OK must run neither Open nor New.
    EXPECT_TRUE(m_commandsRun.isEmpty());

    // Cancel changes nothing.
    m_doc.SetModifiedFlag(FALSE);
    // With the modified flag cleared beforehand, a set flag at the end could only come from the
    // cancelled sheet.
    m_commands->SetDialogRunner([&](QDialog &dialog) {
        dynamic_cast<CSchoolProfileSheet &>(dialog).UserInfo()->FieldEdit(8)->setText("other");
        return int(QDialog::Rejected);
    });
    m_frame->Action(FrameCommands::SchoolProfile)->trigger();
    EXPECT_EQ(m_doc.m_schoolProfile.GetField(8), QString::fromUtf8("Zoë Müller"));
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(SchoolProfileSheetTest, OpenAndCreateEndTheSheetLikeOKThenRunTheirCommand)
{
    // Pairs a button's ID with the word its command logs. The word is also typed into field 0, so
    // the second round must replace "Open" with "New" and cannot pass on the value left by the
    // first.
    const struct
    {
        int button;
        const char *command;
    } cases[] = {{1281, "Open"}, {1282, "New"}};
    for (const auto &c : cases) {
        m_commandsRun.clear();
        m_doc.SetModifiedFlag(FALSE);
        m_commands->SetDialogRunner([&](QDialog &dialog) {
            auto &sheet = dynamic_cast<CSchoolProfileSheet &>(dialog);
            sheet.UserInfo()->FieldEdit(0)->setText(QString::fromLatin1(c.command));
            // click() runs the button's handler before it returns, so result() already holds the
            // code with which the sheet ended.
            sheet.Options()->Button(c.button)->click();
            EXPECT_TRUE(m_commandsRun.isEmpty()); // only after the sheet has closed
            return sheet.result();
        });
        m_frame->Action(FrameCommands::SchoolProfile)->trigger();
        EXPECT_EQ(m_commandsRun, QStringList{c.command});
        EXPECT_EQ(m_doc.m_schoolProfile.GetField(0), c.command);
        EXPECT_TRUE(m_doc.IsModified());
    }
}

TEST_F(SchoolProfileSheetTest, RenamedLabelsShowOnAdditionalInfoAndAreStored)
{
    const QString folder = QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("../pictures"));
    QDir().mkpath(folder);
    m_commands->SetDialogRunner([&](QDialog &dialog) {
        // One runner serves two dialogs. Clicking button 1280 below opens the rename dialog while
        // the sheet is still running, which enters this lambda a second time. The pointer form of
        // dynamic_cast gives null for the sheet, so that call falls through.
        if (auto *rename = dynamic_cast<CDlgRenameLabel *>(&dialog)) {
            // Index 1 is the second label: "Opt Sch Var 2" becomes "Enrollment" and ends up in the
            // profile at kOptionalLabels + 1.
            rename->m_strLabels[1] = QStringLiteral("Enrollment");
            return int(QDialog::Accepted);
        }
        auto &sheet = dynamic_cast<CSchoolProfileSheet &>(dialog);
        EXPECT_EQ(sheet.AdditionalInfo()->OptionalLabel(1)->text(), "Opt Sch Var 2");
        sheet.Options()->Button(1280)->click();
        sheet.Tabs()->setCurrentIndex(2);
        EXPECT_EQ(sheet.AdditionalInfo()->OptionalLabel(1)->text(), "Enrollment");
        sheet.resize(640, 460);
        // Saves a picture of each page for viewing. The result of save() is not checked, so a
        // failed write does not fail the test.
        for (int page = 0; page < 3; ++page) {
            sheet.Tabs()->setCurrentIndex(page);
            sheet.grab().toImage().save(QDir(folder).filePath(QStringLiteral("profile-page-%1.png").arg(page)));
        }
        sheet.accept();
        return sheet.result();
    });
    m_frame->Action(FrameCommands::SchoolProfile)->trigger();
    EXPECT_EQ(m_doc.m_schoolProfile.GetField(CSchoolProfile::kOptionalLabels + 1), "Enrollment");
}

} // namespace
