#pragma once

#include <QString>

// Where the programs of an installation find the projects and the templates: the main
// program's settings (group "Settings" of "Ozmark"/"JOV") with their defaults, so that every
// program looks in the same folders.
class CInstallationPaths
{
public:
    // "Base Directory", else DefaultBaseDirectory().
    static QString BaseDirectory();
    // "JOV Projects" under the user's documents.
    static QString DefaultBaseDirectory();
    // "Bin Path", else DefaultBinPath(programFolder).
    static QString BinPath(const QString &programFolder);
    // The "Bin" folder beside the programs.
    static QString DefaultBinPath(const QString &programFolder);
};
