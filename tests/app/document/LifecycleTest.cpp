/*
 * Drives a document through the life of a project, from creation and the password question to
 * saving, Save As, closing and reopening, on real files in a scratch folder. Answers wait in the
 * queues of m_prompts, so a test loads them first and then calls the document; a queue that runs
 * dry cancels. Results are read from the document's members, the collected messages and the bytes
 * on disk. To show that something was stored, a test closes the project and opens it again. Most
 * tests start from the ready-made project Elm, either closed (PrepareElm) or open (OpenElm).
 */
#include "LifecycleFixture.h"
#include "support/FuzzSeed.h"

#include "app/document/GridSortOrder.h"
#include "app/document/ProjectName.h"

#include <QCryptographicHash>

#include <map>
#include <string>

namespace {

// The archives that one save writes as a set: after a failed save all four must still hold their
// old bytes.
const QStringList kArchives = {".ddf", ".gol", ".flt", ".rpt"};

} // namespace

TEST_F(LifecycleTest, CreatedProjectHoldsItsDatabasesAndArchivesAndReopensWithItsPassword)
{
    Create("Elm");
    EXPECT_TRUE(m_doc.IsProjectOpen());
    EXPECT_EQ(m_doc.GetTitle(), "Elm");
    EXPECT_EQ(m_app.m_strShortProject, "Elm");
    // A separate settings object sees the name, so the creation stored it and did not only set the
    // member. SetUp points the user settings into the scratch folder.
    EXPECT_EQ(QSettings("Ozmark", "JOV").value("Settings/Short Project").toString(), "Elm");
    // Each entry is a whole line, label and value joined by a tab, and contains() on a string list
    // matches entire entries only.
    EXPECT_TRUE(m_prompts.currentData.contains("Project Name\tElm"));
    for (const QString &name : QStringList{"Elm.mdb", "Reports.MDB", "Config.MDB"})
        EXPECT_TRUE(QFileInfo::exists(File("Elm", name))) << name.toStdString();
    for (const QString &extension : kArchives)
        EXPECT_TRUE(QFileInfo::exists(File("Elm", "Elm" + extension))) << extension.toStdString();

    m_doc.CloseProject();
    EXPECT_FALSE(m_doc.IsProjectOpen());
    EXPECT_EQ(m_doc.m_rsJoin.m_pDatabase, nullptr);

    ASSERT_TRUE(Reopen("Elm", kPassword));
    // Counted since SetUp, so the single prompt belongs to this opening and the creation asked
    // none.
    EXPECT_EQ(m_prompts.passwordPrompts, 1);
    EXPECT_FALSE(m_doc.IsModified());
    QStringList userInfo;
    m_doc.m_schoolProfile.GetUserInfo(userInfo);
    EXPECT_EQ(userInfo, UserInfo());
}

TEST_F(LifecycleTest, SavedProjectKeepsPreferencesAndColumnLayouts)
{
    OpenElm();
    CPreferences &prefs = m_doc.m_preferences;
    prefs.m_bAllYears = FALSE;
    prefs.m_nYear = 2003;
    prefs.m_layoutGrid.InsertColumn(30, 1);
    prefs.m_layoutGrid.SetColumnWidth(0, 140);
    prefs.m_layoutGrid.RemoveColumn(5);
    prefs.m_layoutReportList.SetColumnWidth(4, 222);
    // Copies, because prefs refers to the document's own member, which closing resets and
    // reopening fills again.
    const std::vector<int> columns = prefs.m_layoutGrid.m_anColumns;
    const std::vector<int> widths = prefs.m_layoutGrid.m_anWidths;
    m_doc.SetModifiedFlag();
    ASSERT_TRUE(m_doc.OnFileSave());
    EXPECT_FALSE(m_doc.IsModified());
    for (const char *kind : {"ddf", "flt", "gol"}) {
        QFile file(File("Elm", QStringLiteral("Elm.") + QString::fromLatin1(kind)));
        // A by-product and not a check: a file that cannot be opened is passed over without
        // failing the test.
        if (file.open(QIODevice::ReadOnly))
            KeepFuzzSeed(kind, QStringLiteral("saved-project.") + QString::fromLatin1(kind), file.readAll());
    }

    m_doc.CloseProject();
    EXPECT_EQ(prefs.m_layoutGrid.GetCount(), 9); // closing resets the layouts
    ASSERT_TRUE(Reopen("Elm", kPassword));
    EXPECT_FALSE(prefs.m_bAllYears);
    EXPECT_EQ(prefs.m_nYear, 2003);
    EXPECT_EQ(prefs.m_layoutGrid.m_anColumns, columns);
    EXPECT_EQ(prefs.m_layoutGrid.m_anWidths, widths);
    EXPECT_EQ(prefs.m_layoutReportList.GetColumnWidth(4), 222);
}

TEST_F(LifecycleTest, SortOrderComesBackWhenTheProjectIsOpenedAgain)
{
    OpenElm();
    // A name taken from the dictionary itself, so this key passes the check made when the order is
    // loaded.
    const QString years = m_doc.m_dictionary.GetOriginalName(25);
    CGridSortOrder order;
    order.m_strFields[0] = QStringLiteral("Last Name");
    order.m_strFields[1] = years;
    order.m_bDescending[1] = TRUE;
    // Stored beside the document and not through it: m_strSort stays empty until an opening reads
    // the order back.
    order.Save(CGridSortOrder::SettingsPath(m_app.m_strCurrentProject, m_app.m_strShortProject));
    ASSERT_TRUE(m_doc.m_rsJoin.m_strSort.isEmpty());
    m_doc.CloseProject();

    ASSERT_TRUE(Reopen("Elm", kPassword));
    EXPECT_EQ(m_doc.m_rsJoin.m_strSort,
              QStringLiteral("[Last Name] COLLATE LOCALE ASC, [%1] COLLATE LOCALE DESC").arg(years));

    // A field the dictionary does not know is dropped with the keys after it, and the
    // project opens unsorted rather than in the order of the project open before.
    order.m_strFields[0] = QStringLiteral("No Such Field");
    // Only the first key is unknown now. The second still names a real column, yet goes with it,
    // so the sort string comes out empty and not with one key left.
    order.Save(CGridSortOrder::SettingsPath(m_app.m_strCurrentProject, m_app.m_strShortProject));
    m_doc.CloseProject();
    ASSERT_TRUE(Reopen("Elm", kPassword));
    EXPECT_TRUE(m_doc.m_rsJoin.m_strSort.isEmpty()) << m_doc.m_rsJoin.m_strSort.toStdString();
}

TEST_F(LifecycleTest, WrongPasswordOffersRetryNewProjectAndBackdoor)
{
    PrepareElm();
    using P = CProjectPrompts;

    struct Case
    {
        const char *what;
        std::deque<QString> passwords;
        std::deque<P::InvalidPasswordChoice> choices;
        bool opens;
        int prompts;
    };
    // The number is how often the password is asked. Three retries are granted: w1 to w4 make four
    // questions, and the retry chosen after the fourth wrong password ends like a cancel.
    const Case cases[] = {
        {"cancel", {"wrong"}, {P::kCancel}, false, 1},
        {"retry then right", {"wrong", kPassword}, {P::kRetryPassword}, true, 2},
        {"fourth retry quits",
         {"w1", "w2", "w3", "w4"},
         {P::kRetryPassword, P::kRetryPassword, P::kRetryPassword, P::kRetryPassword},
         false,
         4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the counters as well as the scripts, so passwordPrompts and quit start afresh in
        // each pass.
        m_prompts = {};
        m_messages.clear();
        m_prompts.passwords = c.passwords;
        m_prompts.choices = c.choices;
        EXPECT_EQ(m_doc.OpenNamedProject("Elm"), c.opens ? TRUE : FALSE);
        EXPECT_EQ(m_prompts.passwordPrompts, c.prompts);
        EXPECT_EQ(m_prompts.quit, !c.opens);
        EXPECT_EQ(m_messages.contains("Quitting JOV..."), !c.opens);
        m_doc.CloseProject();
    }
    // A failed open puts the settings back to the project named before.
    EXPECT_EQ(m_app.m_strShortProject, "Elm");
}

TEST_F(LifecycleTest, BackdoorWithTheUserInformationSetsANewPasswordThatIsKept)
{
    PrepareElm();

    // A typo in the user information, and Cancel of the new password after the right user
    // information, each come back to the password question, which the right password passes.
    QStringList almost = UserInfo();
    // Differs from the right answer in letter case only, so the comparison of the user information
    // must be case-sensitive.
    almost[8] = "ann smith";
    struct Case
    {
        const char *what;
        QStringList userInfo;
    };
    // Neither case scripts a new password, so AskNewPassword answers false if it is reached. For
    // the right user information that is the cancel meant here.
    for (const Case &c : {Case{"typo", almost}, Case{"cancelled new password", UserInfo()}}) {
        SCOPED_TRACE(c.what);
        m_prompts = {};
        m_messages.clear();
        m_prompts.passwords = {"forgotten", kPassword};
        // Only one choice is scripted: were the second password refused as well, the empty queue
        // would answer Cancel and the open would fail.
        m_prompts.choices = {CProjectPrompts::kBackdoor};
        m_prompts.userInfo = {c.userInfo};
        EXPECT_TRUE(m_doc.OpenNamedProject("Elm"));
        EXPECT_EQ(m_prompts.passwordPrompts, 2);
        EXPECT_FALSE(m_prompts.quit);
        EXPECT_FALSE(m_messages.contains("Quitting JOV..."));
        m_doc.CloseProject();
    }
    // Back at the question, Cancel still ends the program.
    m_prompts = {};
    m_prompts.passwords = {"forgotten", "forgotten"};
    m_prompts.choices = {CProjectPrompts::kBackdoor, CProjectPrompts::kCancel};
    m_prompts.userInfo = {almost};
    EXPECT_FALSE(m_doc.OpenNamedProject("Elm"));
    EXPECT_TRUE(m_prompts.quit);
    EXPECT_TRUE(m_messages.contains("Quitting JOV..."));
    m_doc.CloseProject();

    m_prompts = {};
    m_messages.clear();
    m_prompts.passwords = {"forgotten"};
    m_prompts.choices = {CProjectPrompts::kBackdoor};
    m_prompts.userInfo = {UserInfo()};
    // Three answers to the same question: two that differ, two that match but have 5 characters
    // where 8 are needed, and at last a matching pair of 9. The two messages below follow that
    // order.
    m_prompts.newPasswords = {{"newpass12", "newpass13"}, {"short", "short"}, {"newpass12", "newpass12"}};
    ASSERT_TRUE(m_doc.OpenNamedProject("Elm"));
    EXPECT_EQ(m_messages, QStringList({"Passwords must match.", "Passwords must have at least 8 characters."}));
    EXPECT_EQ(m_prompts.shownUserInfo.value(0), QStringList(9, QString())); // the page starts empty
    EXPECT_FALSE(m_prompts.quit);

    // The new password is stored at once, without a save.
    m_doc.CloseProject();
    EXPECT_TRUE(Reopen("Elm", "newpass12"));
    m_doc.CloseProject();
    m_prompts = {};
    m_prompts.passwords = {kPassword};
    // The old password must have stopped working. No choice is scripted, so the question after it
    // is answered with Cancel.
    EXPECT_FALSE(m_doc.OpenNamedProject("Elm"));
}

TEST_F(LifecycleTest, CreateNewProjectAfterAWrongPasswordLeavesTheNewProjectOpen)
{
    PrepareElm();
    m_prompts = {};
    m_prompts.passwords = {"wrong"};
    m_prompts.choices = {CProjectPrompts::kCreateNewProject};
    m_prompts.userInfo = {UserInfo()};
    m_prompts.names = {"Oak"};
    m_prompts.newPasswords = {{kPassword, kPassword}};
    // The call succeeds although Elm stays closed: the result tells that a project is open, and
    // here that is Oak.
    ASSERT_TRUE(m_doc.OpenNamedProject("Elm"));
    // value(0) gives an empty list when no page was shown, so the nine blank fields also prove
    // that the page came up.
    EXPECT_EQ(m_prompts.shownUserInfo.value(0), QStringList(9, QString()));
    EXPECT_EQ(m_doc.GetTitle(), "Oak");
    EXPECT_EQ(m_app.m_strShortProject, "Oak");
    EXPECT_TRUE(m_doc.IsProjectOpen());
}

TEST_F(LifecycleTest, ProjectNameThatWouldLeaveTheBaseDirectoryIsRefused)
{
    const struct
    {
        const char *name;
        QString message;
    } cases[] = {
        {"", CProjectName::EmptyMessage()},
        {"../Outside", CProjectName::ForbiddenCharactersMessage()},
        {"a/b", CProjectName::ForbiddenCharactersMessage()},
        {"a\\b", CProjectName::ForbiddenCharactersMessage()},
        {"..", CProjectName::NotAFolderNameMessage()},
        {".hidden", CProjectName::NotAFolderNameMessage()},
        {"Elm..Oak", CProjectName::NotAFolderNameMessage()},
        {"Test", CProjectName::InUseMessage(QDir(m_app.m_strBaseDirectory).filePath("Test"))}, // the fixture's folder
        {"Elm", QString()},
    };
    // CheckNew returns the message to show, and an empty string for a name that can be used.
    for (const auto &c : cases)
        EXPECT_EQ(CProjectName::CheckNew(m_app.m_strBaseDirectory, c.name), c.message) << c.name;

    // The creation asks again after each refusal, and a cancel ends it with nothing made.
    m_prompts.userInfo = {UserInfo()};
    // Blanks alone count as no name at all. After the second refusal the queue is empty, and that
    // is the cancel.
    m_prompts.names = {"  ", "../Outside"};
    EXPECT_FALSE(m_doc.CreateNewProject(TRUE));
    EXPECT_EQ(m_messages, QStringList({CProjectName::EmptyMessage(), CProjectName::ForbiddenCharactersMessage()}));
    // Seen from the base directory, "../Outside" would land directly in the scratch folder, so
    // that is where to look for it.
    EXPECT_FALSE(QFileInfo::exists(QDir(m_dir.path()).filePath("Outside")));
}

TEST_F(LifecycleTest, TheLongestNameTheFileSystemHoldsMakesAWholeProject)
{
    const QString longest(CProjectName::kMaxNameBytes, QLatin1Char('n'));
    // The limit counts bytes, not characters. The accented letter takes two bytes in UTF-8, so
    // half the limit of them still fits, while one more goes over whether the limit is even or
    // odd. A check on the character count would wrongly accept that row.
    const struct
    {
        QString name;
        bool refused;
    } cases[] = {
        {QString(300, QLatin1Char('n')), true},
        {longest + QLatin1Char('n'), true},
        {QString(CProjectName::kMaxNameBytes / 2 + 1, QChar(0xE9)), true}, // two bytes each
        {QString(CProjectName::kMaxNameBytes / 2, QChar(0xE9)), false},
        {longest, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CProjectName::Check(c.name), c.refused ? CProjectName::TooLongMessage() : QString()) << c.name.size();

    // Refused where it is typed, before anything is made; the next name is then taken whole.
    m_prompts.userInfo = {UserInfo()};
    m_prompts.names = {QString(300, QLatin1Char('n')), longest};
    m_prompts.newPasswords = {{kPassword, kPassword}};
    ASSERT_TRUE(m_doc.CreateNewProject(TRUE));
    EXPECT_EQ(m_messages, QStringList{CProjectName::TooLongMessage()});
    EXPECT_EQ(m_app.m_strShortProject, longest);
    m_doc.SetModifiedFlag();
    EXPECT_TRUE(m_doc.OnFileSave());
    // The archive names are longer than the project name by their extension, so the limit has to
    // leave room for that too.
    for (const QString &extension : kArchives)
        EXPECT_TRUE(QFileInfo::exists(File(longest, longest + extension))) << extension.toStdString();
    m_doc.CloseProject();
    EXPECT_TRUE(Reopen(longest, kPassword));
}

TEST_F(LifecycleTest, FailedSaveIsReportedAndKeepsTheModifiedFlag)
{
    OpenElm();
    const QByteArray ddf = FileBytes(File("Elm", "Elm.ddf"));
    ASSERT_TRUE(QFile::remove(File("Elm", "Elm.gol")));
    ASSERT_TRUE(QDir().mkdir(File("Elm", "Elm.gol"))); // cannot be replaced by a file
    m_doc.m_preferences.m_nYear = 1999;
    m_doc.SetModifiedFlag();
    m_messages.clear();

    // One archive that cannot be replaced fails the whole save. The user gets a single message,
    // and the flag stays set so that the change still counts as unsaved.
    EXPECT_FALSE(m_doc.OnFileSave());
    EXPECT_TRUE(m_doc.IsModified());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith("Unable to save project Elm."));
    EXPECT_EQ(FileBytes(File("Elm", "Elm.ddf")), ddf); // all four or none
}

TEST_F(LifecycleTest, InterruptedSaveLeavesTheProjectOpenable)
{
    OpenElm();
    m_pReports->count = 3;
    ASSERT_TRUE(m_doc.OnFileSave());
    QMap<QString, QByteArray> before;
    for (const QString &extension : kArchives)
        before[extension] = FileBytes(File("Elm", "Elm" + extension));

    m_doc.m_preferences.m_nYear = 1999;
    m_pReports->count = 5;
    // The fake writes its marker and count before it throws, so the failure comes after bytes have
    // gone into the archive.
    m_pReports->failWhileStoring = true; // the last body fails half-way
    EXPECT_FALSE(m_doc.SaveProjectFiles());
    for (const QString &extension : kArchives)
        EXPECT_EQ(FileBytes(File("Elm", "Elm" + extension)), before[extension]) << extension.toStdString();
    // The patterns also match names with something added at the end, and hidden files. Exactly two
    // hits, Elm.ddf and Elm.rpt, mean that no working file was left behind.
    EXPECT_EQ(QDir(File("Elm", "")).entryList({"*.ddf*", "*.rpt*"}, QDir::Files | QDir::Hidden).size(), 2);

    m_pReports->failWhileStoring = false;
    m_doc.CloseProject();
    ASSERT_TRUE(Reopen("Elm", kPassword));
    // The 3 of the completed save, not the 5 held in memory when the second save broke off.
    EXPECT_EQ(m_pReports->count, 3);
}

TEST_F(LifecycleTest, DdfAlwaysCarriesTheSchoolProfileMarker)
{
    OpenElm();
    m_doc.m_preferences.m_nYear = 2004;
    // Takes away the profile's table, to show that the marker does not depend on it.
    m_doc.GetDatabase()->Execute("DROP TABLE [SchoolProfile]");
    ASSERT_TRUE(m_doc.OnFileSave());

    const QByteArray ddf = FileBytes(File("Elm", "Elm.ddf"));
    // The first byte, 0x0d or 13, is the length of the thirteen letters that follow.
    EXPECT_TRUE(ddf.startsWith(QByteArray("\x0d") + "NOTSTOREDHERE"));
    m_doc.CloseProject();
    ASSERT_TRUE(Reopen("Elm", kPassword));
    EXPECT_EQ(m_doc.m_preferences.m_nYear, 2004);
    EXPECT_EQ(m_doc.m_preferences.m_layoutGrid.GetCount(), 9);
}

TEST_F(LifecycleTest, ObsoleteReportFileIsKeptAsBackup)
{
    PrepareElm();
    QFile rpt(File("Elm", "Elm.rpt"));
    ASSERT_TRUE(rpt.open(QIODevice::WriteOnly));
    // The length is passed because the literal holds zero bytes, where a plain C string would end:
    // 4 bytes and 11 letters make 15. Read as an int the four bytes give 1, not the -2 that
    // FakeReports expects, so its Serialize throws badSchema.
    const QByteArray old("\x01\x00\x00\x00old reports", 15);
    rpt.write(old);
    rpt.close();

    EXPECT_FALSE(Reopen("Elm", kPassword));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith("Unable to read project Elm's Report File."));
    EXPECT_TRUE(m_messages[0].contains("Elm.rpt.bak"));
    // The refused file is moved and not copied: its bytes are intact under the new name, and
    // nothing remains under the old one to fail the next opening.
    EXPECT_EQ(FileBytes(File("Elm", "Elm.rpt.bak")), old);
    EXPECT_FALSE(QFileInfo::exists(File("Elm", "Elm.rpt")));

    // The next opening finds no report file and opens without reports.
    m_doc.CloseProject();
    EXPECT_TRUE(Reopen("Elm", kPassword));
    EXPECT_EQ(m_pReports->count, 0);
}

TEST_F(LifecycleTest, DamagedGroupFileOpensWithTheVariableGroupsOnly)
{
    OpenElm();
    // Elm is fresh from its creation, so this is the count without any group of the user's. The
    // damaged file must neither add to it nor take from it.
    const int groups = m_doc.m_filters.GetFilterCount();
    m_doc.CloseProject();
    QFile flt(File("Elm", "Elm.flt"));
    ASSERT_TRUE(flt.open(QIODevice::WriteOnly));
    // Here too the length is needed for the zero bytes: 6 bytes and 7 letters make 13.
    flt.write(QByteArray("\x05\x00\x07\x00\x00\x00garbage", 13));
    flt.close();

    // Unlike an unreadable report file, an unreadable group file does not make the opening fail.
    ASSERT_TRUE(Reopen("Elm", kPassword));
    EXPECT_EQ(m_doc.m_filters.GetFilterCount(), groups);
    EXPECT_NE(m_doc.m_filters.GetFilter(1), nullptr);
}

TEST_F(LifecycleTest, NothingIsSavedWhileNoProjectIsOpen)
{
    OpenElm();
    const QByteArray ddf = FileBytes(File("Elm", "Elm.ddf"));
    m_doc.CloseProject();
    // Both ways to save must refuse now, since a save would put the emptied document over Elm's
    // files.
    EXPECT_FALSE(m_doc.SaveProjectFiles());
    EXPECT_FALSE(m_doc.OnFileSave());
    EXPECT_EQ(FileBytes(File("Elm", "Elm.ddf")), ddf);
}

TEST_F(LifecycleTest, SaveAsCopiesTheProjectAndOpensTheCopyWithTheUnsavedState)
{
    OpenElm();
    const QByteArray elmDdf = FileBytes(File("Elm", "Elm.ddf"));
    m_doc.m_preferences.m_nYear = 1987;
    m_doc.SetModifiedFlag();

    m_prompts.passwords = {kPassword};
    // Opening Elm has already used one prompt; from zero, the count shows that opening the copy
    // asks exactly once.
    m_prompts.passwordPrompts = 0;
    ASSERT_TRUE(m_doc.SaveProjectAs("Oak"));
    EXPECT_EQ(m_prompts.passwordPrompts, 1);
    EXPECT_EQ(m_doc.GetTitle(), "Oak");
    EXPECT_EQ(m_doc.m_preferences.m_nYear, 1987);
    // The student database and the archives take the new project's name, while Reports.MDB and
    // Config.MDB are called the same in every project.
    for (const QString &name :
         QStringList{"Oak.mdb", "Oak.ddf", "Oak.gol", "Oak.flt", "Oak.rpt", "Reports.MDB", "Config.MDB"})
        EXPECT_TRUE(QFileInfo::exists(File("Oak", name))) << name.toStdString();
    // The unsaved year went into the copy alone; Elm's file was not saved on the way.
    EXPECT_EQ(FileBytes(File("Elm", "Elm.ddf")), elmDdf);
    EXPECT_EQ(QDir(m_app.m_strBaseDirectory).entryList({"_Temp_*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    // Open to the same users as a folder the program makes, not only to the one who saved.
    EXPECT_EQ(QFileInfo(File("Oak", "")).permissions(), QFileInfo(File("Elm", "")).permissions());

    m_messages.clear();
    EXPECT_FALSE(m_doc.SaveProjectAs("../Away"));
    EXPECT_EQ(m_messages, QStringList{CProjectName::ForbiddenCharactersMessage()});

    // Half of a character would give the folder another name than the one typed.
    m_messages.clear();
    // 0xDC00 is the second half of a surrogate pair without its first. A QString can hold it, but
    // UTF-8 has no form for it, so a file name made from it would come out changed.
    EXPECT_FALSE(m_doc.SaveProjectAs(QStringLiteral("Pine") + QChar(0xDC00)));
    EXPECT_EQ(m_messages,
              QStringList{QStringLiteral("The Project Name holds a character that cannot be stored as typed.")});
    // The filter matches "Pine" anywhere in a name, so a folder whose last character had been
    // replaced would be found as well.
    EXPECT_EQ(QDir(m_app.m_strBaseDirectory).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter("Pine"),
              QStringList());
}

namespace {

// Asks the document's own database, so the answer belongs to whichever project is open at the
// time. ExecuteScalar picks its value by the alias N.
int CountStudents(CJOVDoc &doc, const QString &id)
{
    return doc.ExecuteScalar(
        QStringLiteral("SELECT COUNT(*) AS N FROM [StudentBackground] WHERE [Student ID] = '%1'").arg(id),
        QStringLiteral("N"));
}

} // namespace

TEST_F(LifecycleTest, SaveAsWritesTheUnsavedStateIntoTheCopyAndLeavesTheOriginalAsItWasOnDisk)
{
    OpenElm();
    // Goes straight into Elm's database and needs no save, so this row is expected in both
    // projects at the end, unlike the changes below.
    m_doc.GetDatabase()->Execute("INSERT INTO [StudentBackground] ([Student ID], [Last Name]) VALUES ('S1', 'Ash')");
    // The temporary QFile closes at the end of the statement and leaves an empty file. It belongs
    // to no part of the project, but Save As must bring it along.
    ASSERT_TRUE(QFile(File("Elm", "notes.txt")).open(QIODevice::WriteOnly));
    // Unsaved: a year, a report, a variable name and a new project password.
    m_doc.m_preferences.m_nYear = 1987;
    m_pReports->count = 4;
    CPerennialColumnDesc desc;
    ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(5, desc));
    const QString oldColumnName = desc.GetColName();
    desc.SetColName(QStringLiteral("Renamed Column"));
    ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(5, desc));
    // Known only to the dictionary in memory so far. The copy must ask for this password, while
    // Elm keeps its old one.
    m_doc.m_dictionary.AddPassword(QStringLiteral("oakpass22"), 0);
    m_doc.SetModifiedFlag();
    // Taken after the insert and notes.txt, so a difference found later can come only from the
    // Save As.
    std::map<std::string, std::string> elmBefore = FolderDigests(File("Elm", ""));

    // Left by an interrupted Save As of long ago, or another copy of JOV at work in it: none of
    // it may come back, and it is not this Save As's to remove.
    const QString temp = QDir(m_app.m_strBaseDirectory).filePath("_Temp_");
    ASSERT_TRUE(QDir().mkpath(temp));
    // Names that would clash with files of the source or of the copy, and one that matches
    // neither.
    for (const char *stale : {"Elm.ddf", "Elm.rpt", "Oak.ddf", "stale.txt"}) {
        QFile file(QDir(temp).filePath(stale));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("stale bytes");
    }

    m_prompts.passwords = {"oakpass22"};
    ASSERT_TRUE(m_doc.SaveProjectAs("Oak"));
    EXPECT_EQ(m_doc.GetTitle(), "Oak");
    EXPECT_EQ(QDir(temp).entryList(QDir::Files, QDir::Name),
              QStringList({"Elm.ddf", "Elm.rpt", "Oak.ddf", "stale.txt"}));
    EXPECT_EQ(QDir(m_app.m_strBaseDirectory).entryList({"_Temp_*"}, QDir::Dirs | QDir::Hidden), QStringList{"_Temp_"});
    // The maps are compared by name and digest, so a file added to Elm or removed from it fails
    // here too.
    EXPECT_EQ(FolderDigests(File("Elm", "")), elmBefore);
    const QStringList oakFiles = QDir(File("Oak", "")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The sort heeds letter case, which puts notes.txt after the capitals. stale.txt and Elm's own
    // file names must not appear.
    EXPECT_EQ(oakFiles, QStringList({"Config.MDB", "JOV.lock", "Oak.ddf", "Oak.flt", "Oak.gol", "Oak.mdb", "Oak.rpt",
                                     "Reports.MDB", "notes.txt"}));

    // The copy, opened afresh from disk, holds the changes.
    m_doc.CloseProject();
    // Cleared by hand, so the 4 found after opening can only have been read from Oak.rpt.
    m_pReports->count = 0;
    ASSERT_TRUE(Reopen("Oak", "oakpass22"));
    EXPECT_EQ(m_doc.m_preferences.m_nYear, 1987);
    EXPECT_EQ(m_pReports->count, 4);
    EXPECT_EQ(m_doc.m_dictionary.GetColumnDesc(5).GetColName(), QStringLiteral("Renamed Column"));
    EXPECT_EQ(CountStudents(m_doc, "S1"), 1);

    // The original opens with its own password and without the unsaved changes.
    m_doc.CloseProject();
    // The new password went into the copy and nowhere else, so Elm must refuse it.
    EXPECT_FALSE(Reopen("Elm", "oakpass22"));
    m_doc.CloseProject();
    m_prompts = {};
    ASSERT_TRUE(Reopen("Elm", kPassword));
    EXPECT_NE(m_doc.m_preferences.m_nYear, 1987);
    EXPECT_EQ(m_pReports->count, 0);
    EXPECT_EQ(m_doc.m_dictionary.GetColumnDesc(5).GetColName(), oldColumnName);
    EXPECT_EQ(CountStudents(m_doc, "S1"), 1); // record edits are written at once
}

TEST_F(LifecycleTest, FailedSaveAsLeavesNoCopyAndKeepsTheProjectOpenWithItsChanges)
{
    OpenElm();
    // Save As does not skip a folder silently: it fails as a whole, so nobody takes an incomplete
    // copy for a full one.
    ASSERT_TRUE(QDir().mkdir(File("Elm", "attachments"))); // a folder is not copied
    m_doc.m_preferences.m_nYear = 1987;
    m_doc.SetModifiedFlag();
    const std::map<std::string, std::string> elmBefore = FolderDigests(File("Elm", ""));
    m_messages.clear();

    EXPECT_FALSE(m_doc.SaveProjectAs("Oak"));
    EXPECT_EQ(m_messages, QStringList{"An error has occurred during copying"});
    EXPECT_FALSE(QFileInfo::exists(File("Oak", "")));
    EXPECT_EQ(QDir(m_app.m_strBaseDirectory).entryList({"_Temp_*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    EXPECT_EQ(FolderDigests(File("Elm", "")), elmBefore);
    EXPECT_TRUE(m_doc.IsProjectOpen());
    EXPECT_EQ(m_doc.GetTitle(), "Elm");
    EXPECT_EQ(m_app.m_strShortProject, "Elm");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.m_preferences.m_nYear, 1987);
    // Still working on its own databases.
    EXPECT_EQ(QFileInfo(m_doc.GetDatabase()->GetName()).fileName(), "Elm.mdb");
    // The dictionary must still point at the open project's own configuration database; left on
    // one of the copy's, it would work on the wrong project in the save that follows.
    EXPECT_EQ(m_doc.m_dictionary.GetDatabase(), m_doc.GetConfigDatabase());
    ASSERT_TRUE(m_doc.OnFileSave());

    // Once the folder is gone the same name works.
    ASSERT_TRUE(QDir().rmdir(File("Elm", "attachments")));
    m_prompts.passwords = {kPassword};
    // Succeeds only if the failed attempt left nothing behind under the name Oak.
    EXPECT_TRUE(m_doc.SaveProjectAs("Oak"));
    EXPECT_EQ(m_doc.m_preferences.m_nYear, 1987);
}
