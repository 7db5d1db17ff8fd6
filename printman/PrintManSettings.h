#pragma once

#include <QString>

// What the print manager keeps between runs, in the settings of the system (group
// "PrintManager"): the working reports database, and the folder of the PDF-file printer.
namespace PrintManSettings {

// FALSE when the settings of the system cannot be read (an unreadable settings file).
bool CanReadSettings();

QString ReadDatabaseSetting();
// FALSE when the value could not be written.
bool WriteDatabaseSetting(const QString &path);

// "PDF Folder"; by default "JOV Printouts" in the user's documents folder.
QString PdfFolder();

} // namespace PrintManSettings
