// A creation, an open or a Save As that fails part-way leaves either the project that was
// open, whole, or no project at all: never a closed project whose databases, dictionary or
// modified flag live on.

#include "LifecycleFixture.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// A failed ASSERT returns from this helper alone: the failure is recorded, but the calling test
// goes on.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

class FailedLifecycleTest : public LifecycleTest
{
protected:
    // "Oak" open, with changes and reports, as the project a failing command starts from; "Elm"
    // closed beside it.
    void OpenOakWithChanges()
    {
        // The cases of one test share a scratch folder, so what the case before left is closed and
        // then removed before Elm is laid down again. PrepareElm cannot copy over files that
        // exist.
        m_doc.CloseProject();
        for (const char *project : {"Elm", "Oak"})
            QDir(File(project, "")).removeRecursively();
        OpenElm();
        // Save As opens the copy it makes, and that opening asks for the password.
        m_prompts.passwords = {kPassword};
        ASSERT_TRUE(m_doc.SaveProjectAs("Oak"));
        ASSERT_EQ(m_app.m_strShortProject, "Oak");
        // Set after the Save As, so these values differ from Oak's files and would show if they
        // outlived a failure.
        m_pReports->count = 3;
        m_doc.m_preferences.m_nYear = 1987;
        m_doc.SetModifiedFlag();
        // Leftover answers and messages are dropped, so the command under test meets only its own
        // script.
        m_prompts = {};
        m_messages.clear();
    }

    // Checks the state a project leaves behind piece by piece, not just the open flag. A database
    // object may still exist, provided it is closed.
    void ExpectNothingOpen()
    {
        EXPECT_FALSE(m_doc.IsProjectOpen());
        EXPECT_FALSE(m_doc.IsModified()) << "nothing is left to save";
        for (const CDaoDatabase *db : {m_doc.GetDatabase(), m_doc.GetConfigDatabase()})
            EXPECT_TRUE(db == nullptr || !db->IsOpen());
        EXPECT_EQ(m_doc.m_rsJoin.m_pDatabase, nullptr);
        EXPECT_EQ(m_doc.m_dictionary.GetStudentColumnCount(), 0);
        EXPECT_EQ(m_pReports->count, 0);
    }
};

TEST_F(FailedLifecycleTest, AnOpenFailingAtAnyStepLeavesNoProjectOpen)
{
    struct Case
    {
        const char *step;
        // Run only after OpenOakWithChanges, which rebuilds Elm and resets the prompts and would
        // otherwise wipe out the damage.
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"student database", [this] { WriteAll(File("Elm", "Elm.mdb"), QByteArray(4096, 'x')); }},
        {"configuration database", [this] { QFile::remove(File("Elm", "Config.MDB")); }},
        {"reports database", [this] { WriteAll(File("Elm", "Reports.MDB"), QByteArray(8192, 'z')); }},
        {"password", [this] { m_prompts.choices = {CProjectPrompts::kCancel}; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        OpenOakWithChanges();
        c.damage();
        // Only the password case gets a wrong password; the others must fail although the password
        // is right.
        m_prompts.passwords = {c.step == std::string("password") ? "wrong" : kPassword};
        EXPECT_FALSE(m_doc.OpenNamedProject("Elm"));
        ExpectNothingOpen();
        // The failed project's name is not taken as the last one opened.
        EXPECT_EQ(m_app.m_strShortProject, "Oak");
    }
}

TEST_F(FailedLifecycleTest, ACreationFailingAtAnyStepLeavesNoProjectOpenAndNoFolder)
{
    struct Case
    {
        const char *step;
        const char *studentTemplate; // nullptr: none
    };
    const Case cases[] = {
        {"no template", nullptr},
        {"template not a database", "not a database"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        OpenOakWithChanges();
        QTemporaryDir bin;
        ASSERT_TRUE(bin.isValid());
        const QString realBin = m_app.m_strBinPath;
        // The other two templates are real, so only the student template can make the creation
        // fail.
        for (const QString &file : {QStringLiteral("Reports.MDB"), QStringLiteral("Config.MDB")})
            ASSERT_TRUE(QFile::copy(QDir(realBin).filePath(file), QDir(bin.path()).filePath(file)));
        // The text only selects this branch; the file always gets 4096 bytes of 'x'.
        if (c.studentTemplate)
            WriteAll(QDir(bin.path()).filePath("JOV.mdb"), QByteArray(4096, 'x'));
        m_app.m_strBinPath = bin.path();
        m_prompts.userInfo = {UserInfo()};
        m_prompts.names = {"Pine"};
        m_prompts.newPasswords = {{kPassword, kPassword}};
        EXPECT_FALSE(m_doc.CreateNewProject(TRUE));
        // Put back before the next case, because the scratch folder is deleted at the end of this
        // pass.
        m_app.m_strBinPath = realBin;
        ExpectNothingOpen();
        EXPECT_FALSE(QFileInfo::exists(File("Pine", "")));
        EXPECT_EQ(m_app.m_strShortProject, "Oak");
    }
}

TEST_F(FailedLifecycleTest, ASaveAsWhoseCopyFailsToOpenLeavesNoProjectOpenAndTheOriginalIntact)
{
    OpenOakWithChanges();
    // Saved first, so that the bytes read next are the state that must survive, with the 3 reports
    // found again at the end.
    ASSERT_TRUE(m_doc.OnFileSave());
    const QByteArray ddf = [this] {
        QFile file(File("Oak", "Oak.ddf"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The copying succeeds and only the opening of the copy fails. Pine therefore stays on disk,
    // and opens below once the right password is given.
    m_prompts.passwords = {"wrong"};
    m_prompts.choices = {CProjectPrompts::kCancel};
    EXPECT_FALSE(m_doc.SaveProjectAs("Pine"));
    ExpectNothingOpen();
    EXPECT_EQ(m_app.m_strShortProject, "Oak");
    QFile file(File("Oak", "Oak.ddf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ddf);

    // Both projects open afterwards.
    m_prompts = {};
    EXPECT_TRUE(Reopen("Oak", kPassword));
    EXPECT_EQ(m_pReports->count, 3);
    EXPECT_TRUE(Reopen("Pine", kPassword));
}
