// Every input the fuzz targets keep (archives the program wrote, and the inputs that once
// crashed, hung or over-allocated a reader) goes through the same readers in the ordinary run.

#include "fuzz/ArchiveReaders.h"
#include "support/KeptInputs.h"

#include "app/base/JOVApp.h"
#include "platform/dao/DaoDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KeptArchivesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app.m_strCurrentProject = m_dir.path();
    }

    QTemporaryDir m_dir;
    CJOVApp m_app;
};

} // namespace

TEST_F(KeptArchivesTest, GroupsGoalsAndReportsReadWithoutFault)
{
    ReadEachKeptInput("flt", ReadGroupsArchive);
    ReadEachKeptInput("gol", ReadGoalsArchive);
    ReadEachKeptInput("rpt", [](const QByteArray &bytes) { ReadReportsArchive(bytes); });
}

TEST_F(KeptArchivesTest, EveryReportKindOfTheSeedComputesOnTheSmallProject)
{
    const QByteArray bytes = ReadAll(QStringLiteral(JOV_FUZZ_DIR "/seeds/rpt/every-kind.rpt"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(ReadReportsArchive(bytes), 5);
}

TEST_F(KeptArchivesTest, ProjectArchivesReadWithoutFault)
{
    const QString path = m_dir.filePath(QStringLiteral("Kept.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(JOV_BIN_DIR "/JOV.mdb"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    CDaoDatabase database;
    database.Open(path);
    ReadEachKeptInput("ddf", [&](const QByteArray &bytes) { ReadProjectArchive(bytes, database); });
}
