// Every input kept for the updater's fuzz target goes through the same damage and update in the
// ordinary run: each database as it was or updated, and no file of the run left behind.

#include "fuzz/UpdateReaders.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(KeptUpdateInputsTest, EveryKeptDamageIsUpdatedOrLeftAlone)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QStringList files;
    for (const char *folder : {"seeds", "regressions"}) {
        QDirIterator it(QStringLiteral(JOV_FUZZ_DIR "/%1/update").arg(QString::fromLatin1(folder)), QDir::Files);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    EXPECT_FALSE(files.isEmpty());
    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        UpdateDamagedDatabases(file.readAll(), scratch.path());
    }
}
