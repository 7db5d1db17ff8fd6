// The installation's settings file holds the database password: whoever writes it, it is
// its owner's alone, under the usual umask too.

#include "platform/base/InstallationSettings.h"
#include "platform/dao/DatabasePassword.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

// The file's mode bits; -1 when it does not exist.
int Mode(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

class UsualUmask
{
public:
    UsualUmask() : m_previous(::umask(022)) {}
    ~UsualUmask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

} // namespace

TEST(SettingsFile, EveryWriteLeavesItOwnerOnly)
{
    const UsualUmask umask;
    const struct
    {
        const char *what;
        std::function<void()> write;
    } writers[] = {
        {"the password made on first use", [] { EXPECT_FALSE(CDatabasePassword::Get().isEmpty()); }},
        {"a new password", [] { CDatabasePassword::Set(QStringLiteral("NewPassword12")); }},
        {"another setting",
         [] { CInstallationSettings().setValue(QStringLiteral("Settings/Base Directory"), QStringLiteral("/x")); }},
    };
    for (const auto &writer : writers) {
        // Written first into no file, then over one left readable by others.
        for (const bool readableFile : {false, true}) {
            SCOPED_TRACE(std::string(writer.what) + (readableFile ? ", over a 0644 file" : ", new file"));
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
            const QString path = CInstallationSettings().fileName();
            ASSERT_TRUE(path.startsWith(dir.path()));
            if (readableFile) {
                {
                    CInstallationSettings settings;
                    settings.setValue(QStringLiteral("Settings/Short Project"), QStringLiteral("Demo"));
                }
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
            }
            writer.write();
            EXPECT_EQ(Mode(path), 0600);
            // A second save, of another value, keeps it so.
            CDatabasePassword::Set(QStringLiteral("AgainPassword"));
            EXPECT_EQ(Mode(path), 0600);
            EXPECT_EQ(CDatabasePassword::Get(), QStringLiteral("AgainPassword"));
        }
    }
}
