#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringView>

// Texts in the order people read them: by the rules of a language rather than by character
// codes, so that "Óscar" stands beside "Oscar" and not after "Zhang". Letters and accents come
// first; case and then spaces and punctuation count only where those are the same, so "O'Brien"
// stands among the "Ob..." and beside "Obrien" but never level with it, as the system's own
// collations file names; digits are compared one by one, as before ("10" before "9").
class CTextCollation
{
public:
    // The user's locale; where that is C or POSIX (no language chosen), English (United States).
    static QLocale ReadingLocale();

    explicit CTextCollation(const QLocale &locale = ReadingLocale());

    // Negative, zero or positive as a comes before, with or after b; zero only for the same
    // text, so that rows tied on one sort key keep apart on it ("Obrien" before "O'Brien",
    // lower case before upper). A strict weak order, as sorts and SQLite need.
    int Compare(QStringView a, QStringView b) const;
    bool operator()(const QString &a, const QString &b) const { return Compare(a, b) < 0; }

private:
    // Letters and accents, without case or punctuation: decides nearly every comparison.
    QCollator m_collator;
    // The ties, in turn: case (punctuation still left out), then punctuation, where a space or
    // a mark comes before a letter.
    QCollator m_caseCollator;
    QCollator m_punctuationCollator;
};
