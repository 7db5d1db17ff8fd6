#pragma once

#include <QString>

class CDaoDatabase;

// Writes a consistent copy of an open database into a new file through the engine's online
// backup, so that a database in use is never copied byte by byte. The copy keeps the
// database password. The target must not exist yet ("Database already exists."); a failed
// copy leaves no file behind and throws CDaoException.
void BackupDatabase(const CDaoDatabase &source, const QString &targetPath);
