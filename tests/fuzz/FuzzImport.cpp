#include "FuzzSupport.h"
#include "ImportReader.h"

#include "app/document/JOVDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One scratch copy of the template student database for the whole run; every load is
    // rolled back. The document is never destroyed: its databases would outlive the workspace
    // they belong to at exit.
    static CJOVDoc &doc = *new CJOVDoc;
    if (!doc.GetDatabase()) {
        const QString path = QDir(FuzzProcess::Get().Scratch()).filePath(QStringLiteral("Import.mdb"));
        QFile::copy(QStringLiteral(JOV_BIN_DIR "/JOV.mdb"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        doc.OpenProjectDatabase(path);
    }
    ReadImportFile(FuzzBytes(data, size), FuzzProcess::Get().Scratch(), doc);
    return 0;
}
