#pragma once

// What the fuzz targets do with one input, shared with the test that reads every kept input
// (seeds and found crashers) in the ordinary test run. Each reads the bytes as the program
// reads its archive, then uses what it read; a refused input simply ends the reading.
// A result the program would get wrong aborts.

#include <QByteArray>

class CDaoDatabase;

void ReadGroupsArchive(const QByteArray &bytes);
void ReadGoalsArchive(const QByteArray &bytes);
// Every report kind is read, duplicated, described, drawn, then computed on a small project
// and drawn again. Gives how many reports computed.
int ReadReportsArchive(const QByteArray &bytes);
// The dictionary, school profile and preferences, over a student database.
void ReadProjectArchive(const QByteArray &bytes, CDaoDatabase &database);
