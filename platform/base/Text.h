#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Reads a number the way the C library's atoi does: leading blanks, an optional sign, then
// digits up to the first non-digit; 0 when there are none. Out-of-range values are clamped
// to the int range instead of being undefined.
int AtoI(QStringView text);

// The same for atof: blanks, sign, digits with an optional decimal point and exponent;
// 0.0 when there is no number. Values beyond the double range are clamped to the largest
// finite value, values too small to represent become 0.
double AtoF(QStringView text);

// Decodes bytes of the Windows ANSI code page 1252, the code page of texts in older files.
QString FromWindows1252(QByteArrayView bytes);

// True when the text holds a control character (NUL, tab, line breaks, the rest of 0x00-0x1F
// and DEL): such characters cannot be typed sensibly into an ID, a name or a group's value, and
// a NUL would cut short every SQL text that quotes the value.
bool HasControlCharacter(QStringView text);

// The message shown when a typed text is refused for one.
QString ControlCharacterMessage(const QString &what);

// True when the text holds half of a surrogate pair without its other half: no file or
// database keeps such a text as typed (it would be stored as "?").
bool HasLoneSurrogate(QStringView text);

// The one rule for a text that is typed or imported: empty when the text can be kept as it
// is, else the message that refuses it, naming it as what ("Student ID"): a control
// character, or a character that cannot be stored.
QString CheckStorableText(QStringView text, const QString &what);

// A text quoted in a message: at most its first 60 characters, with "..." when it was cut,
// so that a message about a huge item stays short.
QString MessageExcerpt(QStringView text);

// The message shown when a typed text is longer than the place that keeps it can hold.
QString TooLongTextMessage(const QString &what, int maximum);
