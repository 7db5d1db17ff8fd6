// Every input kept for the report database's fuzz target (a few seeds and the damage that once
// crashed or overran a reader) goes through the same reader in the ordinary run.

#include "fuzz/DatabaseReaders.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(KeptReportDatabasesTest, EveryKeptDamageLoadsAndDrawsWithoutFault)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QStringList files;
    for (const char *folder : {"seeds", "regressions"}) {
        QDirIterator it(QStringLiteral(JOV_FUZZ_DIR "/%1/reportdb").arg(QString::fromLatin1(folder)), QDir::Files);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    EXPECT_FALSE(files.isEmpty());
    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ReadReportDatabase(file.readAll(), scratch.path());
    }
}
