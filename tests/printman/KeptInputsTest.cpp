// Every input kept for the print-manager fuzz target (its seeds and the inputs it found faults
// with) run through the same driver: the programs neither crash nor let an error escape.

#include "fuzz/PrintManInputs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(KeptPrintManInputs, RunWithoutFault)
{
    int inputs = 0;
    for (const char *folder : {"seeds", "regressions"}) {
        QDirIterator it(QStringLiteral(JOV_FUZZ_DIR "/%1/printman").arg(QString::fromLatin1(folder)), QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            SCOPED_TRACE(path.toStdString());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QTemporaryDir scratch;
            ASSERT_TRUE(scratch.isValid());
            RunPrintManInput(file.readAll(), scratch.path(), QStringLiteral(JOV_BIN_DIR "/Reports.MDB"));
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0); // the folders were found
}

} // namespace
