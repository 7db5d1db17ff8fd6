#pragma once

#include <QSettings>

// The installation's settings (QSettings "Ozmark", "JOV"), which every program of the system
// shares. The file holds the database password, so it is its owner's alone: a file that does
// not exist yet is made owner-only before anything is written to it (a rewrite keeps the
// mode), and every save through here puts the mode back to owner-only.
class CInstallationSettings : public QSettings
{
public:
    CInstallationSettings();
    ~CInstallationSettings() override;

    // Writes what was changed, as QSettings::sync, and keeps the file owner-only.
    void Save();
};
