// Every input kept for the updater's fuzz target goes through the same damage and update in the
// ordinary run: each database as it was or updated, and no file of the run left behind.

#include "fuzz/UpdateReaders.h"
#include "support/KeptInputs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(KeptUpdateInputsTest, EveryKeptDamageIsUpdatedOrLeftAlone)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ReadEachKeptInput("update", [&](const QByteArray &bytes) { UpdateDamagedDatabases(bytes, scratch.path()); });
}
