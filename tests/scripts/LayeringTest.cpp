// The layering CONTRIBUTING describes, read from the sources: a room below the document never
// includes it (where it needs the document, it declares an interface the document implements).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The includes of a folder's own sources (not its subfolders, which are rooms of their own)
// that name a file under the given prefix, as "file: include".
QStringList IncludesOf(const QString &folder, const QString &prefix)
{
    const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QStringList found;
    const QDir dir(QStringLiteral(JOV_SOURCE_DIR "/") + folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        while (!file.atEnd()) {
            const QRegularExpressionMatch match = include.match(QString::fromUtf8(file.readLine()));
            if (match.hasMatch() && match.captured(1).startsWith(prefix))
                found << folder + QLatin1Char('/') + name + QStringLiteral(": ") + match.captured(1);
        }
    }
    return found;
}

} // namespace

TEST(Layering, DataKnowsNoDocument)
{
    for (const char *folder : {"app/database", "app/groups"}) {
        const QString room = QString::fromLatin1(folder);
        ASSERT_TRUE(QDir(QStringLiteral(JOV_SOURCE_DIR "/") + room).exists()) << folder;
        const QStringList found = IncludesOf(room, QStringLiteral("app/document/"));
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    }
}
