#pragma once

#include <QString>
#include <QStringList>

// What the user guide quotes and what the program's sources say, made comparable. The guide
// puts every text of the program it quotes in double quotes; inside a quote an <i>italic</i>
// stands for what the program fills in and "..." for text left out. A literal's arguments
// (%1, %s, ...) are where the program fills in.
namespace GuideTexts {

// Where a quote or a literal leaves text to the program: a placeholder, "..." or an argument.
inline constexpr QChar kGap(0x0001);

// Runs of white space (line breaks and tabs too) as one blank, trimmed.
QString Normalized(const QString &text);

// The string literals of a C++ source, decoded, adjacent literals joined into one; comments and
// character literals are skipped.
QStringList SourceLiterals(const QString &code);

// The literal with a gap mark in place of each argument; "%%" is a percent sign.
QString WithGaps(const QString &literal);

// A literal's fixed parts, normalized: the text between its arguments.
QStringList LiteralPieces(const QString &literal);

// The quoted texts of a guide page in page order, entities decoded, with a gap mark for
// each placeholder and each "...". Empty with *pUnbalanced set when the page's quote marks
// do not pair.
QStringList PageQuotes(const QString &html, bool *pUnbalanced = nullptr);

// A quote's fixed fragments, normalized, between its gaps.
QStringList QuoteFragments(const QString &quote);

// Fixed parts joined with gap marks: a literal and a quote of the same text have the same
// shape.
QString LiteralShape(const QString &literal);
QString QuoteShape(const QString &quote);

// The fixed parts of every literal of the sources under some folders.
class CProgramTexts
{
public:
    void AddSource(const QString &code);
    // Every .cpp and .h file under each folder of root.
    void AddFolders(const QString &root, const QStringList &folders);
    int LiteralCount() const { return m_nLiterals; }
    // Whether the fragment stands in one fixed part of some literal.
    bool Has(const QString &fragment) const;
    // Whether the quote could be one of the program's texts: each of its fragments with a letter
    // or digit is.
    bool HasQuote(const QString &quote, QString *pMissing = nullptr) const;

private:
    QString m_strPieces;
    int m_nLiterals = 0;
};

} // namespace GuideTexts
