/*
 * Drives the project and password dialogs without showing them: a test fills the edits or picks a
 * list entry, calls accept() or reject() directly, then reads the result code and the public
 * members the dialog leaves behind. A CMessageBoxRecorder constructed before accept() collects the
 * text and icon of the boxes raised, so refusals can be checked without anyone clicking. The
 * folder tests work on a temporary directory that is filled again for each test. The name and
 * password rules behind the dialogs are also called directly as static functions.
 */
#include "UiTestSupport.h"

#include "app/database/DBDesc.h"
#include "app/document/ui/DlgChangePassword.h"
#include "app/document/ui/DlgCurrentData.h"
#include "app/document/ui/DlgInvalidPassword.h"
#include "app/document/ui/DlgPasswordEnter.h"
#include "app/document/ui/DlgPasswordNew.h"
#include "app/document/ui/DlgProjectName.h"
#include "app/document/ui/DlgProjectOpen.h"
#include "app/document/ui/DlgSaveProjectAs.h"
#include "app/document/ui/PasswordRules.h"
#include "app/document/ui/ProjectFolders.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Compared as a whole string by the rule test and by two dialog tests, so changing the wording in
// the application means changing it here too.
const QString kCharacters = QStringLiteral("\\ / : * ? \" < > | are not allowed in the Project Name");

struct NameCase
{
    const char *name;
    bool refused;
};

// Carries no state; it exists to give TEST_P its parameter type. The plain TEST of the same name
// below runs in its own suite, because the instantiated cases are registered under
// Names/ProjectNameCheck.
class ProjectNameCheck : public ::testing::TestWithParam<NameCase>
{};

TEST_P(ProjectNameCheck, RefusesAnythingButAPlainFolderName)
{
    // CheckName returns the refusal text, and an empty string means the name is accepted, hence
    // the negated isEmpty().
    EXPECT_EQ(!CProjectFolders::CheckName(QString::fromUtf8(GetParam().name)).isEmpty(), GetParam().refused)
        << GetParam().name;
}

// A single dot inside a name is accepted ("a.b"), but a leading dot or two dots in a row are
// refused even without a separator. The control characters are real ones: "tab\there" is a tab
// followed by "here".
INSTANTIATE_TEST_SUITE_P(Names, ProjectNameCheck,
                         ::testing::Values(NameCase{"Lincoln High", false}, NameCase{"", false},
                                           NameCase{"School 2001-02", false}, NameCase{"a.b", false},
                                           NameCase{"sub/dir", true}, NameCase{"..\\x", true}, NameCase{"..", true},
                                           NameCase{".", true}, NameCase{".hidden", true}, NameCase{"a..b", true},
                                           NameCase{"C:", true}, NameCase{"what?", true}, NameCase{"tab\there", true},
                                           NameCase{"line\nbreak", true}));

TEST(ProjectNameCheck, CharacterMessageListsTheNine)
{
    EXPECT_EQ(CProjectFolders::CheckName("a/b"), kCharacters);
    EXPECT_EQ(CProjectFolders::CheckName("a|b"), kCharacters);
    // This name has both a separator and leading dots and gets the character message, so that
    // check takes precedence. The bare ".." holds none of the nine characters and falls through to
    // the other message.
    EXPECT_EQ(CProjectFolders::CheckName("../up"), kCharacters);
    EXPECT_EQ(CProjectFolders::CheckName(".."), CProjectFolders::NotAFolderNameMessage());
}

// Of the five folders only Alpha and Gamma count as projects. Beta lacks its .mdb file, while Bin
// and .Delta hold both files and are still left out, so they prove that the name matters as well
// as the contents.
class ProjectFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure during SetUp, also one inside MakeProject, makes the framework skip the
        // test body, so no test runs against a half-built directory.
        ASSERT_TRUE(m_base.isValid());
        MakeProject("Bin", {".ddf", ".mdb"});
        MakeProject("Alpha", {".ddf", ".mdb"});
        MakeProject("Beta", {".ddf"});
        MakeProject("Gamma", {".ddf", ".mdb"});
        MakeProject(".Delta", {".ddf", ".mdb"});
    }

    // Creates a folder with empty files named after it, such as Alpha/Alpha.ddf and
    // Alpha/Alpha.mdb. Empty files are enough because the listing is expected to accept them.
    void MakeProject(const QString &name, const QStringList &extensions)
    {
        QDir base(m_base.path());
        ASSERT_TRUE(base.mkpath(name));
        for (const QString &extension : extensions) {
            QFile file(base.filePath(name + "/" + name + extension));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    QString Base() const { return m_base.path(); }

    // Removes the whole directory when the fixture is destroyed, which happens after each test.
    QTemporaryDir m_base;
};

TEST_F(ProjectFolderFixture, ListsFoldersHoldingBothFiles)
{
    // The comparison covers order as well as content, and the index checks in the chooser tests
    // depend on Alpha being 0 and Gamma 1.
    EXPECT_EQ(CProjectFolders(Base()).ListProjects(), (QStringList{"Alpha", "Gamma"}));
    EXPECT_TRUE(CProjectFolders(Base() + "/missing").ListProjects().isEmpty());
}

TEST_F(ProjectFolderFixture, ChooserSelectsThePresetProject)
{
    struct Case
    {
        const char *preset;
        int selected;
    };
    // A preset that matches no listed project falls back to the first entry instead of leaving the
    // list without a selection.
    for (const Case c : {Case{"Gamma", 1}, Case{"Alpha", 0}, Case{"Unknown", 0}}) {
        CDlgProjectOpen dialog(Base(), c.preset);
        ASSERT_EQ(dialog.ProjectList()->count(), 2);
        EXPECT_EQ(dialog.ProjectList()->currentIndex(), c.selected) << c.preset;
    }
}

TEST_F(ProjectFolderFixture, ChooserResults)
{
    CDlgProjectOpen open(Base(), "Alpha");
    // Moves away from the preset, so the "Gamma" read below must come from the list's current
    // entry at accept() and not from the constructor argument.
    open.ProjectList()->setCurrentIndex(1);
    open.accept();
    EXPECT_EQ(open.result(), CDlgProjectOpen::Open);
    EXPECT_EQ(open.m_strProjectName, "Gamma");

    CDlgProjectOpen quit(Base(), "Alpha");
    quit.reject();
    EXPECT_EQ(quit.result(), CDlgProjectOpen::Quit);
}

TEST_F(ProjectFolderFixture, SaveAsRefusals)
{
    struct Case
    {
        const char *name;
        QString message;
    };
    // A name in use is refused with what stands in its way.
    const auto inUse = [this](const char *name) {
        // Builds the full path with QDir::filePath, since the message names the folder in the way
        // and the temporary path differs on each run.
        return "You must enter a different project name.\nA folder " + QDir(Base()).filePath(name) +
               " is already there.";
    };
    // Beta is refused although the chooser would not list it: an existing folder blocks the name,
    // whether or not it is a complete project. "Alpha/Copy" is stopped by its separator before any
    // folder is considered.
    const Case cases[] = {
        {"Alpha", inUse("Alpha")},   {"", CProjectFolders::NameInUseMessage()},        {"Beta", inUse("Beta")},
        {"../Outside", kCharacters}, {"..", CProjectFolders::NotAFolderNameMessage()}, {"Alpha/Copy", kCharacters}};
    for (const Case &c : cases) {
        // A new recorder for each case keeps the texts apart, so the comparison below also proves
        // that exactly one box appeared.
        CMessageBoxRecorder boxes;
        CDlgSaveProjectAs dialog(Base(), "Alpha");
        dialog.NameEdit()->setText(c.name);
        dialog.accept();
        EXPECT_EQ(boxes.Texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(boxes.Requests().front().icon, CMessageBox::Icon::Information);
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.name;
    }

    CMessageBoxRecorder boxes;
    CDlgSaveProjectAs dialog(Base(), "Alpha");
    EXPECT_EQ(dialog.CurrentNameLabel()->text(), "Alpha");
    // No folder has this name and a blank is allowed, so accept() passes without a box and stores
    // the name in m_strNewName.
    dialog.NameEdit()->setText("Alpha 2");
    dialog.accept();
    EXPECT_TRUE(boxes.Texts().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strNewName, "Alpha 2");
}

TEST(DlgProjectName, RefusesSeparatorsAndKeepsBlanks)
{
    {
        // The inner block ends this recorder's life before the second one is created, so the two
        // never overlap.
        CMessageBoxRecorder boxes;
        CDlgProjectName dialog;
        dialog.NameEdit()->setText("a/b");
        dialog.accept();
        EXPECT_EQ(boxes.Texts(), QStringList{kCharacters});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    CMessageBoxRecorder boxes;
    CDlgProjectName dialog;
    dialog.NameEdit()->setText("North Side");
    dialog.accept();
    EXPECT_TRUE(boxes.Texts().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strProjectName, "North Side");
}

TEST(PasswordRules, NewPassword)
{
    struct Case
    {
        const char *password;
        const char *confirmation;
        const char *message;
    };
    // The minimum length is pinned from both sides: eight matching characters pass and seven are
    // refused. The mismatched pair is eight characters long, so only the comparison can refuse it.
    for (const Case c : {Case{"abcdefgh", "abcdefgh", ""}, Case{"abcdefgh", "abcdefgx", "Passwords must match."},
                         Case{"abcdefg", "abcdefg", "Passwords must have at least 8 characters."},
                         Case{"", "", "Passwords must have at least 8 characters."}}) {
        EXPECT_EQ(CPasswordRules::CheckNewPassword(c.password, c.confirmation), QString::fromUtf8(c.message))
            << c.password;
    }
}

TEST(DlgChangePassword, ChecksInOrderAndChangesTheDigest)
{
    CDatabaseDesc dictionary;
    dictionary.AddPassword("oldsecret", 0);
    struct Case
    {
        const char *current;
        const char *newPassword;
        const char *confirmation;
        const char *message;
    };
    // Each row breaks one rule and satisfies the other two, so the message shows which check
    // fired. The texts differ from those of CPasswordRules and belong to this dialog.
    const Case refusals[] = {{"wrong", "abcdefgh", "abcdefgh", "The Current Password you entered is incorrect"},
                             {"oldsecret", "abcdefgh", "abcdefgx", "The New Passwords must match"},
                             {"oldsecret", "abcdefg", "abcdefg", "Passwords must be at least 8 characters long."}};
    for (const Case &c : refusals) {
        CMessageBoxRecorder boxes;
        CDlgChangePassword dialog;
        // The dialog works on the caller's dictionary through this pointer, which has to be set
        // before accept(). The dictionary lives on the test's stack and outlasts every dialog
        // here.
        dialog.m_pDictionary = &dictionary;
        dialog.CurrentEdit()->setText(c.current);
        dialog.NewEdit()->setText(c.newPassword);
        dialog.ConfirmEdit()->setText(c.confirmation);
        dialog.accept();
        EXPECT_EQ(boxes.Texts(), QStringList{c.message});
        EXPECT_EQ(boxes.Requests().front().icon, CMessageBox::Icon::Stop);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    // The three refusals shared this dictionary, so the old password still matching shows that
    // none of them altered it.
    EXPECT_TRUE(dictionary.CheckPassword("oldsecret", 0));

    CMessageBoxRecorder boxes;
    CDlgChangePassword dialog;
    dialog.m_pDictionary = &dictionary;
    dialog.CurrentEdit()->setText("oldsecret");
    dialog.NewEdit()->setText("abcdefgh");
    dialog.ConfirmEdit()->setText("abcdefgh");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Success raises a box too, so an empty recorder would not mean success here; the icon and the
    // result code tell the outcomes apart.
    EXPECT_EQ(boxes.Texts(), QStringList{"Your Password has been changed"});
    EXPECT_EQ(boxes.Requests().front().icon, CMessageBox::Icon::None);
    EXPECT_TRUE(dictionary.CheckPassword("abcdefgh", 0));
    EXPECT_FALSE(dictionary.CheckPassword("oldsecret", 0));
}

TEST(DlgInvalidPassword, OkWaitsForAChoice)
{
    CDlgInvalidPassword dialog;
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    // A click both enables OK and updates m_nChoice at once, without waiting for accept(). A later
    // click replaces the earlier choice.
    dialog.ChoiceButton(CDlgInvalidPassword::RetryPassword)->click();
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.m_nChoice, CDlgInvalidPassword::RetryPassword);
    dialog.ChoiceButton(CDlgInvalidPassword::Backdoor)->click();
    // Compares with the literal 0 to pin the stored number itself, not just the enumerator.
    EXPECT_EQ(dialog.m_nChoice, 0);
}

TEST(DlgPasswordDialogs, FieldsAndCancel)
{
    CDlgPasswordNew newPassword;
    EXPECT_EQ(newPassword.PasswordEdit()->maxLength(), 254);
    EXPECT_EQ(newPassword.PasswordEdit()->echoMode(), QLineEdit::Password);
    int cancels = 0;
    // The action runs from reject(), and the count must be exactly one, so a second call for the
    // same cancel would fail.
    newPassword.SetCancelAction([&cancels] { ++cancels; });
    newPassword.reject();
    EXPECT_EQ(cancels, 1);

    CDlgPasswordEnter enter;
    enter.PasswordEdit()->setText("typed");
    enter.reject();
    // The typed text is available even after a cancel, so a filled m_strPassword does not by
    // itself mean the user confirmed.
    EXPECT_EQ(enter.m_strPassword, "typed");
}

TEST(DlgCurrentData, ShowsLabelsAndValuesInTwoColumnsInTheirOrderWithoutBlankRows)
{
    // Five lines give four rows because the blank one is dropped. A run of tabs acts as one
    // separator, so "Position\t\tHead" becomes "Position" and "Head", while a label with nothing
    // after its tab keeps its row with an empty value.
    CDlgCurrentData dialog({"Project Name\tNorth", "", "Position\t\tHead", "ID Number:\t", "Zip Code\t\t90210"});
    const QTreeWidget &list = *dialog.Lines();
    ASSERT_EQ(list.topLevelItemCount(), 4);
    const char *expected[][2] = {
        {"Project Name", "North"}, {"Position", "Head"}, {"ID Number:", ""}, {"Zip Code", "90210"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.topLevelItem(i)->text(0), expected[i][0]);
        EXPECT_EQ(list.topLevelItem(i)->text(1), expected[i][1]);
    }
    // The values' column starts after the widest label.
    EXPECT_GE(list.columnWidth(0), list.fontMetrics().horizontalAdvance("Project Name"));
}

} // namespace
