#pragma once

#include <QString>

// The folders of one run: where the programs are, where the templates are and where the
// projects are, one sub-folder each.
struct CInstallation
{
    QString programDir;
    QString binDir;
    QString projectsDir;

    // Everything in one folder: the programs, the "bin" folder (whatever its letter case) and
    // the projects.
    static CInstallation InOneFolder(const QString &mainDir);
    // As the main program keeps them: the projects under its base directory and the templates
    // in its Bin path, from its settings.
    static CInstallation FromSettings(const QString &programDir);
};
