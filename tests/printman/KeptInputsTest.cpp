// Every input kept for the print-manager fuzz target (its seeds and the inputs it found faults
// with) run through the same driver: the programs neither crash nor let an error escape.

#include "fuzz/PrintManInputs.h"
#include "support/KeptInputs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(KeptPrintManInputs, RunWithoutFault)
{
    int inputs = 0;
    ReadEachKeptInput("printman", [&](const QByteArray &bytes) {
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        RunPrintManInput(bytes, scratch.path(), QStringLiteral(JOV_BIN_DIR "/Reports.MDB"));
        ++inputs;
    });
    EXPECT_GT(inputs, 0); // the folders were found
}

} // namespace
