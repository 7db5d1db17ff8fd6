#pragma once

#include <QString>

#include <cstdint>

// The project password is kept as a record of a salted, slow digest:
//   "PBKDF2-SHA256$<iterations>$<salt, base64>$<digest, base64>"
// with a fresh random salt of 16 bytes for every record and a 32-byte digest of the
// password's UTF-8 bytes. Older projects kept a 32-bit code written as decimal text; such a
// record is still verified (LegacyPasswordDigest) so that they open, and is replaced by a new
// record once the password has been accepted.

inline constexpr int kPasswordIterations = 50000;

// A new record for the password.
QString MakePasswordRecord(const QString &password, int iterations = kPasswordIterations);
// TRUE when the password matches the record; an empty or malformed record matches nothing.
bool VerifyPasswordRecord(const QString &record, const QString &password);
// TRUE for a record of the older 32-bit code.
bool IsLegacyPasswordRecord(const QString &record);

// The 32-bit code of older projects: length, character sum and two keyed mixes (mod 251
// and 241), one byte each. Weak; used only to recognise the passwords of older projects.
uint32_t LegacyPasswordDigest(const QString &password);
