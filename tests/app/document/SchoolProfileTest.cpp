/*
 * Checks that a school profile's text code gives back what was put in, and that the profile still
 * works after a save. The first test rebuilds the older coding and finds its start value by trial,
 * so that it can hand an old text to the current decoder. The second takes accented text through
 * save and reopen, then answers the password prompts with an inexact and an exact copy.
 */
#include "LifecycleFixture.h"

#include "app/document/SchoolProfile.h"

namespace {

// The code as older files were written with it, for characters 1..128 only.
QString OldScramble(const QString &clear, int start)
{
    // Keeps the running sum in 1..128, so a stored character is never NUL. With a sum of 65,
    // adding 66 gives 131, which folds to 3; a sum of 0 or 256 becomes 128.
    auto fold = [](int value) {
        int b = value & 0xFF;
        if (b > 128)
            b -= 128;
        return b == 0 ? 128 : b;
    };
    QString stored;
    int running = start;
    for (const QChar c : clear) {
        running = fold(running + static_cast<signed char>(static_cast<unsigned char>(c.unicode())));
        stored += QChar(static_cast<char16_t>(running));
    }
    return stored;
}

TEST(SchoolProfileCodeTest, EveryTypeableCharacterComesBackAndOldTextsStillRead)
{
    QString all;
    // The counter is wider than 16 bits because a char16_t would wrap before reaching 0x10000 and
    // the loop would not end.
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c < 0xD800 || c > 0xDFFF)
            all += QChar(static_cast<char16_t>(c));
    }
    all += QString::fromUtf8("\xF0\x9F\x98\x80"); // beyond the basic plane
    EXPECT_EQ(CSchoolProfile::Unscramble(CSchoolProfile::Scramble(all)), all);
    for (const char *text : {"Zoë Müller", "École Saint-Étienne, 12 rue Ñandú", "Ωmega 高校"})
        EXPECT_EQ(CSchoolProfile::Unscramble(CSchoolProfile::Scramble(QString::fromUtf8(text))),
                  QString::fromUtf8(text));

    // A text of the old code (found by its start value on a known text) reads the same.
    QString ascii;
    for (int c = 1; c <= 128; ++c)
        ascii += QChar(static_cast<char16_t>(c));
    const QString stored = CSchoolProfile::Scramble(ascii);
    int start = -1;
    // Starts that differ by 128 fold to the same text, so the search stops at the lower one.
    for (int s = 0; s < 256 && start < 0; ++s) {
        if (OldScramble(ascii, s) == stored)
            start = s;
    }
    ASSERT_GE(start, 0) << "the code for characters 1..128 changed";
    const QString old = OldScramble(QStringLiteral("Elm High, 1 Main St. ~"), start);
    EXPECT_EQ(CSchoolProfile::Unscramble(old), "Elm High, 1 Main St. ~");
    for (const QChar c : stored)
        EXPECT_TRUE(c.unicode() >= 1 && c.unicode() <= 128);
}

TEST_F(LifecycleTest, AccentedProfileSurvivesSaveAndReopenAndOpensTheBackdoorOnlyWhenExact)
{
    OpenElm();
    QStringList user = UserInfo();
    user[8] = QString::fromUtf8("Zoë Müller");
    user[5] = QString::fromUtf8("École Élan");
    m_doc.m_schoolProfile.SetUserInfo(user);
    m_doc.m_schoolProfile.SetField(CSchoolProfile::kOptionalLabels, QString::fromUtf8("Année"));
    ASSERT_TRUE(m_doc.OnFileSave());
    m_doc.CloseProject();
    // A fresh profile drops the values in memory, so what is read below must come from the saved
    // project.
    m_doc.m_schoolProfile = CSchoolProfile();
    ASSERT_TRUE(Reopen("Elm", kPassword));
    QStringList read;
    m_doc.m_schoolProfile.GetUserInfo(read);
    EXPECT_EQ(read, user);
    EXPECT_EQ(m_doc.m_schoolProfile.GetField(CSchoolProfile::kOptionalLabels), QString::fromUtf8("Année"));
    m_doc.CloseProject();

    // The accent left off: refused.
    QStringList unaccented = user;
    unaccented[8] = QStringLiteral("Zoe Muller");
    m_prompts = {};
    m_prompts.passwords = {"forgotten"};
    m_prompts.choices = {CProjectPrompts::kBackdoor};
    m_prompts.userInfo = {unaccented};
    EXPECT_FALSE(m_doc.OpenNamedProject("Elm"));
    m_doc.CloseProject();

    m_prompts = {};
    m_prompts.passwords = {"forgotten"};
    m_prompts.choices = {CProjectPrompts::kBackdoor};
    m_prompts.userInfo = {user};
    // The new password is scripted as a pair of equal entries.
    m_prompts.newPasswords = {{"newpass12", "newpass12"}};
    EXPECT_TRUE(m_doc.OpenNamedProject("Elm"));
}

} // namespace
