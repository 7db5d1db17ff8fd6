#include "ArchiveReaders.h"
#include "FuzzSupport.h"

#include "platform/dao/DaoDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One scratch copy of the template student database for the whole run.
    static CDaoDatabase database;
    if (!database.IsOpen()) {
        const QString path = QDir(FuzzProcess::Get().Scratch()).filePath(QStringLiteral("Fuzz.mdb"));
        QFile::copy(QStringLiteral(JOV_BIN_DIR "/JOV.mdb"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        database.Open(path);
    }
    ReadProjectArchive(FuzzBytes(data, size), database);
    return 0;
}
