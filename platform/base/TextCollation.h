#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringView>

// Texts in the order people read them: by the rules of a language rather than by character
// codes, so that "Óscar" stands beside "Oscar" and not after "Zhang". Case is ignored, as Jet
// compares text; accents are not; spaces and punctuation count only where the letters are the
// same ("O'Brien" among the "Ob..."), as the system's own collations file names; digits are
// compared one by one, as before ("10" before "9").
class CTextCollation
{
public:
    // The user's locale; where that is C or POSIX (no language chosen), English (United States).
    static QLocale ReadingLocale();

    explicit CTextCollation(const QLocale &locale = ReadingLocale());

    // Negative, zero or positive as a comes before, with or after b. Texts that differ in case
    // only compare equal.
    int Compare(QStringView a, QStringView b) const;
    bool operator()(const QString &a, const QString &b) const { return Compare(a, b) < 0; }

private:
    QCollator m_collator;
};
