// Every input kept for the report database's fuzz target (a few seeds and the damage that once
// crashed or overran a reader) goes through the same reader in the ordinary run.

#include "fuzz/DatabaseReaders.h"
#include "support/KeptInputs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(KeptReportDatabasesTest, EveryKeptDamageLoadsAndDrawsWithoutFault)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ReadEachKeptInput("reportdb", [&](const QByteArray &bytes) { ReadReportDatabase(bytes, scratch.path()); });
}
