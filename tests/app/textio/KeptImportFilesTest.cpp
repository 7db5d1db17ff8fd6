// Every input the importer's fuzz target keeps (seed files and the inputs that once crashed,
// hung or over-allocated it) goes through the same reader in the ordinary run.

#include "ImportFixture.h"

#include "fuzz/ImportReader.h"
#include "support/KeptInputs.h"

namespace {

TEST_F(ImportTest, KeptFuzzInputsReadWithoutFault)
{
    const QStringList files = KeptFuzzInputs("import");
    ASSERT_FALSE(files.isEmpty());
    // The seeds that are sound files load; the damaged ones are refused.
    const QStringList loading = {"header-comma.csv", "no-header-cp1252.csv", "tabs.txt", "semicolon-pipe.txt"};
    const QStringList refused = {"broken-utf8.csv", "utf16.csv", "dashes-unclosed-quote.csv"};
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const bool loaded = ReadImportFile(FileBytes(file), m_dir.path(), m_doc);
        const QString name = QFileInfo(file).fileName();
        if (loading.contains(name) || refused.contains(name)) {
            EXPECT_EQ(loaded, loading.contains(name));
        }
    }
}

} // namespace
