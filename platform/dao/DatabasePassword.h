#pragma once

#include <QString>

// The database password of the installation: one setting that every program of the system
// reads (section "Settings" of the installation's settings), and that every database of the
// installation carries. An installation without one gets a random password of 13 letters on
// first use, so that no password is built into the program. Nothing here logs the value.
class CDatabasePassword
{
public:
    static constexpr int kLength = 13;

    // The installation's password; made and stored on first use.
    static QString Get();
    // Replaces the stored password (the databases keep theirs until they are changed).
    static void Set(const QString &password);

    // The connect string that opens a database with the password.
    static QString ConnectString(const QString &password);

private:
    static QString Generate();
};
