#pragma once

// What the updater's fuzz target does with one input, shared with the test that reads every
// kept input in the ordinary run.

#include <QByteArray>
#include <QString>

// An installation of one older project whose three databases are damaged as the input says
// (rows and tables through DatabaseMutation, then the files' own bytes), then updated: every
// database is afterwards as it was or updated and sound, and nothing but the databases and
// their backups is left in the project's folder. scratch: a folder of the caller's.
void UpdateDamagedDatabases(const QByteArray &program, const QString &scratch);
