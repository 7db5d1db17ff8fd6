// The ".ddf" reader: the dictionary, the school profile and the preferences, read in the
// project's order over a scratch copy of the template student database.

#include "FuzzSupport.h"

#include "app/database/DBArchive.h"
#include "app/database/DBDesc.h"
#include "app/document/Preferences.h"
#include "app/document/SchoolProfile.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"

#include <cstdlib>

namespace {

CDaoDatabase &ScratchDatabase()
{
    static CDaoDatabase database;
    if (!database.IsOpen()) {
        const QString path = QDir(FuzzProcess::Get().Scratch()).filePath(QStringLiteral("Fuzz.mdb"));
        QFile::copy(QStringLiteral(JOV_BIN_DIR "/JOV.mdb"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        database.Open(path);
    }
    return database;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CDaoDatabase &database = ScratchDatabase();
    FuzzInput input(data, size);
    CDatabaseDesc dictionary;
    dictionary.SetDatabase(&database);
    CSchoolProfile profile;
    CPreferences preferences;
    try {
        CArchive ar(input.Device(), CArchive::load);
        dictionary.Serialize(ar);
        CDBArchive dbArchive;
        dbArchive.SetDatabase(&database);
        dbArchive.SetStoring(FALSE);
        profile.DBSerialize(ar, dbArchive);
        preferences.Serialize(ar);
    } catch (const CException &) {
        return 0;
    }
    return 0;
}
