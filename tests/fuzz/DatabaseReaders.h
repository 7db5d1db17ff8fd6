#pragma once

// What the database fuzz targets do with one input, shared with the tests that read every kept
// input in the ordinary run. The input is a program of damage (DatabaseMutation) applied to a
// fresh copy of a database the programs wrote; then the database is read as the programs read
// it. A result the program would get wrong aborts.

#include <QByteArray>
#include <QString>

// A report database holding the shipped report layouts and one filled job: damaged, then every
// layout is loaded through the report control library alone and with the job's instance rows,
// and drawn. scratch: a folder of the caller's for the database and its log.
void ReadReportDatabase(const QByteArray &program, const QString &scratch);
