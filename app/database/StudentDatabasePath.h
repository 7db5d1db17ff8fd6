#pragma once

#include <QString>

// The student database of the project named by the settings: Base Directory / Short Project /
// Short Project + ".mdb". Empty when there is no application object or no project name.
QString StudentDatabasePath();
