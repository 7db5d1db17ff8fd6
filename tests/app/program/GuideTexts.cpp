/*
 * Turns C++ sources and HTML help pages into comparable texts. SourceLiterals scans source code
 * for its strings, WithGaps marks their arguments, and PageQuotes does the same for the quoted
 * passages of a page, so both sides use one gap mark and one blank between words. From there a
 * text is either cut at its gaps into fragments, for substring lookup in CProgramTexts, or rebuilt
 * as a shape, for comparison as a whole. CProgramTexts must be filled through AddSource or
 * AddFolders before it is asked, since an empty one knows no words.
 */
#include "app/program/GuideTexts.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace GuideTexts {

namespace {

// Digits count as well, so the scanner takes a number as one word.
bool IsIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The character an escape stands for; i is at the backslash and moves past the escape.
QString Unescape(const QString &code, qsizetype &i)
{
    const qsizetype n = code.size();
    ++i;
    // A backslash at the very end of the source stands for nothing.
    if (i >= n)
        return {};
    const QChar c = code[i++];
    switch (c.unicode()) {
    case 'n': return QStringLiteral("\n");
    case 't': return QStringLiteral("\t");
    case 'r': return QStringLiteral("\r");
    case 'x': {
        qsizetype end = i;
        // At most eight digits are taken, which keeps the value within 32 bits; it is then cut to
        // one UTF-16 unit. \x41 gives 0x41, the letter A.
        while (end < n && end - i < 8 && QStringLiteral("0123456789abcdefABCDEF").contains(code[end]))
            ++end;
        const uint value = code.mid(i, end - i).toUInt(nullptr, 16);
        i = end;
        return QString(QChar(char16_t(value)));
    }
    case 'u':
    case 'U': {
        const qsizetype digits = c == QLatin1Char('u') ? 4 : 8;
        // A code point above U+FFFF becomes a surrogate pair through fromUcs4. Near the end of the
        // source i can move past it, which is why the callers test i < n before reading on.
        const uint value = code.mid(i, digits).toUInt(nullptr, 16);
        i += digits;
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(&value), 1);
    }
    default:
        // The first digit is already consumed, so the number starts at i - 1 and takes up to two
        // more: \101 is octal for 65, the letter A.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('7')) {
            qsizetype end = i;
            while (end < n && end - i < 2 && code[end] >= QLatin1Char('0') && code[end] <= QLatin1Char('7'))
                ++end;
            const uint value = code.mid(i - 1, end - i + 1).toUInt(nullptr, 8);
            i = end;
            return QString(QChar(char16_t(value)));
        }
        // \\ \" \' \? and anything else: the character itself.
        return QString(c);
    }
}

// Entities of the guide's pages; an unknown one is left as written.
QString DecodeEntities(const QString &text)
{
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);"));
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},      {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},       {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},     {QStringLiteral("nbsp"), QStringLiteral(" ")},
        {QStringLiteral("mdash"), QString(QChar(0x2014))}, {QStringLiteral("ndash"), QString(QChar(0x2013))},
        {QStringLiteral("hellip"), QStringLiteral("...")}};
    QString out;
    qsizetype last = 0;
    // A single pass over the original text, so decoded output is not decoded again: "&amp;lt;"
    // becomes "&lt;" and not "<".
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        if (name.startsWith(QLatin1String("#x")))
            out += QChar(char16_t(name.mid(2).toUInt(nullptr, 16)));
        else if (name.startsWith(QLatin1Char('#')))
            out += QChar(char16_t(name.mid(1).toUInt()));
        else
            out += named.value(name, match.captured(0));
        last = match.capturedEnd();
    }
    return out + text.mid(last);
}

} // namespace

QString Normalized(const QString &text)
{
    return text.simplified();
}

// Collects into current while literals follow one another, and closes the text at the first token
// that is neither a literal, a comment nor white space. Source that breaks off inside a comment or
// literal ends the scan without an error.
QStringList SourceLiterals(const QString &code)
{
    QStringList literals;
    QString current;
    bool open = false;
    // The open flag is separate from the text so that an empty literal "" still counts as one.
    const auto finish = [&] {
        if (open)
            literals << current;
        current.clear();
        open = false;
    };
    const qsizetype n = code.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = code[i];
        // Comments and white space may stand between literals that the compiler joins.
        if (c == QLatin1Char('/') && i + 1 < n && code[i + 1] == QLatin1Char('/')) {
            while (i < n && code[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && code[i + 1] == QLatin1Char('*')) {
            const qsizetype end = code.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Handled before double quotes, so that '"' does not open a string. A backslash skips the
        // character after it, which keeps '\'' from ending too early.
        if (c == QLatin1Char('\'')) {
            finish();
            for (++i; i < n && code[i] != QLatin1Char('\''); ++i) {
                if (code[i] == QLatin1Char('\\'))
                    ++i;
            }
            ++i;
            continue;
        }
        bool raw = false;
        if (IsIdentifierChar(c)) {
            qsizetype end = i;
            // A digit separator (1'000) belongs to its number.
            while (end < n && (IsIdentifierChar(code[end]) || (c.isDigit() && code[end] == QLatin1Char('\'') &&
                                                               end + 1 < n && code[end + 1].isDigit())))
                ++end;
            const QString word = code.mid(i, end - i);
            static const QStringList prefixes = {QStringLiteral("u8"), QStringLiteral("u"),  QStringLiteral("U"),
                                                 QStringLiteral("L"),  QStringLiteral("R"),  QStringLiteral("u8R"),
                                                 QStringLiteral("uR"), QStringLiteral("UR"), QStringLiteral("LR")};
            // A word directly before a quote is part of the literal just when it is an encoding or
            // raw prefix. Any other word, such as a macro name, ends the text so far, and the
            // quote after it starts a new one.
            if (end >= n || code[end] != QLatin1Char('"') || !prefixes.contains(word)) {
                finish();
                i = end;
                continue;
            }
            raw = word.endsWith(QLatin1Char('R'));
            i = end;
        }
        // Any other character, such as a comma or +, separates literals: "a" + "b" gives two
        // texts, "a" "b" one.
        if (code[i] != QLatin1Char('"')) {
            finish();
            ++i;
            continue;
        }
        open = true;
        if (raw) {
            // Between the quote and the parenthesis stands the optional delimiter, which has to be
            // repeated at the end: R"x(text)x" closes at )x". The text between is taken as it
            // stands, without decoding escapes.
            const qsizetype paren = code.indexOf(QLatin1Char('('), i + 1);
            if (paren < 0)
                break;
            const QString close = QLatin1Char(')') + code.mid(i + 1, paren - i - 1) + QLatin1Char('"');
            const qsizetype end = code.indexOf(close, paren + 1);
            current += code.mid(paren + 1, (end < 0 ? n : end) - paren - 1);
            i = end < 0 ? n : end + close.size();
            continue;
        }
        // A line break ends the literal as well, so a stray quote mark cannot swallow the rest of
        // the source. Unescape moves i itself.
        for (++i; i < n && code[i] != QLatin1Char('"') && code[i] != QLatin1Char('\n');) {
            if (code[i] == QLatin1Char('\\'))
                current += Unescape(code, i);
            else
                current += code[i++];
        }
        // Steps over the closing quote but does not finish the text, since another literal may
        // follow and join it.
        ++i;
    }
    finish();
    return literals;
}

QString WithGaps(const QString &literal)
{
    // Qt's %1 to %99 (and %L1), and printf's conversions; a blank after "%" is text ("% of").
    static const QRegularExpression argument(
        QStringLiteral("%%|%L?[0-9]{1,2}|%[-+#0]*[0-9]*(?:\\.[0-9]+)?(?:hh|h|ll|l|L|z)?[diouxXeEfgGcsSp]"));
    QString out;
    qsizetype last = 0;
    for (auto it = argument.globalMatch(literal); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += literal.mid(last, match.capturedStart() - last);
        // The pattern tries "%%" first, so in "100%%d" the pair becomes a percent sign and the d
        // stays text.
        out += match.captured(0) == QLatin1String("%%") ? QChar(QLatin1Char('%')) : kGap;
        last = match.capturedEnd();
    }
    return out + literal.mid(last);
}

QStringList LiteralPieces(const QString &literal)
{
    return QuoteFragments(WithGaps(literal));
}

QStringList PageQuotes(const QString &html, bool *pUnbalanced)
{
    if (pUnbalanced)
        *pUnbalanced = false;
    QString text = html;
    // Cuts off the head, whose title may hold quote marks. A text without a body tag is read
    // whole.
    const qsizetype body = text.indexOf(QLatin1String("<body"));
    if (body >= 0)
        text = text.mid(body);
    // Placeholders first, then every other tag, whose attribute values are not quotes.
    static const QRegularExpression placeholder(QStringLiteral("<i>.*?</i>"),
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // Has to come before the tags are removed, since afterwards nothing would show where the
    // italics were.
    text.replace(placeholder, QString(kGap));
    text.remove(tag);
    const QStringList parts = text.split(QLatin1Char('"'));
    // An even number of quote marks splits the text into an odd number of parts, and the quoted
    // ones are those at odd indexes: a "b" c gives three parts with b at index 1.
    if (parts.size() % 2 == 0) {
        if (pUnbalanced)
            *pUnbalanced = true;
        return {};
    }
    QStringList quotes;
    for (qsizetype k = 1; k < parts.size(); k += 2) {
        // Decoded after the split, so that &quot; inside a quote does not count as a quote mark,
        // and before the dots are replaced, so that &hellip; becomes a gap too.
        QString quote = DecodeEntities(parts[k]);
        quote.replace(QLatin1String("..."), QString(kGap));
        quote.replace(QChar(0x2026), kGap);
        quotes << Normalized(quote);
    }
    return quotes;
}

QStringList QuoteFragments(const QString &quote)
{
    QStringList fragments;
    for (const QString &part : quote.split(kGap))
        fragments << Normalized(part);
    // A gap at the start or end, or two with just blanks between, leaves empty parts. A quote made
    // of gaps alone has no fragments.
    fragments.removeAll(QString());
    return fragments;
}

QString LiteralShape(const QString &literal)
{
    return QuoteShape(WithGaps(literal));
}

QString QuoteShape(const QString &quote)
{
    // Each part normalized, the gaps kept where they are, two gaps in a row as one.
    QStringList parts;
    for (const QString &part : quote.split(kGap))
        parts << Normalized(part);
    QString shape = parts.join(kGap);
    const QString twice = QString(2, kGap);
    // Repeated because one pass halves a run of gaps: four become two, then one. Such runs come
    // from arguments side by side, as in "%1 %2", whose blank is trimmed away.
    while (shape.contains(twice))
        shape.replace(twice, QString(kGap));
    return shape;
}

void CProgramTexts::AddSource(const QString &code)
{
    for (const QString &literal : SourceLiterals(code)) {
        // Counts whole literals, including those without any fixed text.
        ++m_nLiterals;
        // Normalized pieces contain no line break, so it can separate them, and a fragment cannot
        // match across two pieces.
        for (const QString &piece : LiteralPieces(literal))
            m_strPieces += piece + QLatin1Char('\n');
    }
}

void CProgramTexts::AddFolders(const QString &root, const QStringList &folders)
{
    for (const QString &folder : folders) {
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // Unreadable files are passed over silently; callers can check LiteralCount to see
            // that enough was read.
            if (file.open(QIODevice::ReadOnly))
                AddSource(QString::fromUtf8(file.readAll()));
        }
    }
}

bool CProgramTexts::Has(const QString &fragment) const
{
    // A plain, case-sensitive substring search that does not stop at word boundaries. A fragment
    // with a line break is refused, because it could match across the separator.
    return !fragment.contains(QLatin1Char('\n')) && m_strPieces.contains(fragment);
}

bool CProgramTexts::HasQuote(const QString &quote, QString *pMissing) const
{
    for (const QString &fragment : QuoteFragments(quote)) {
        // Punctuation alone ("?" after a name) may come from a character literal.
        const bool words = std::any_of(fragment.begin(), fragment.end(), [](QChar c) { return c.isLetterOrNumber(); });
        // The fragments are looked up one by one, so they may come from different literals and in
        // any order.
        if (words && !Has(fragment)) {
            // Receives the first fragment not found, and is left untouched when the quote is
            // found.
            if (pMissing)
                *pMissing = fragment;
            return false;
        }
    }
    return true;
}

} // namespace GuideTexts
