#pragma once

#include <QByteArray>
#include <QString>

class CJOVApp;

// The program's settings in QSettings("Ozmark", "JOV"): the project paths in group "Settings"
// and the two report preferences in group "Preferences".
class CAppSettings
{
public:
    struct Preferences
    {
        int recomputeReports = 1;
        int recordCutoff = 10;
    };

    // Reads the five project paths into the application object and fills in the defaults:
    // the base directory is the program's folder and the Bin path its "Bin" sub-folder. A
    // project whose database is gone leaves one blank in the three project values (the
    // chooser follows); one whose ".ddf" is gone leaves them empty (a new project follows).
    // Where projects go when "Base Directory" is not set.
    static QString DefaultBaseDirectory();
    static void Load(CJOVApp &app, const QString &programFolder);

    // Written after a project is opened, created or saved under a new name.
    static void WriteProject(const CJOVApp &app);

    // The main window's size and place when it was last closed; empty before the first close.
    static QByteArray LoadWindowGeometry();
    static void WriteWindowGeometry(const QByteArray &geometry);

    static Preferences LoadPreferences();
    static void WritePreferences(const Preferences &preferences);
};
