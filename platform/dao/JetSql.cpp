/*
 * Rewrites Jet SQL into SQLite's dialect and supplies Jet functions that the result may call.
 * TranslateJetSql cuts the statement into tokens, walks them once while appending to one output
 * string, and then makes the two changes that need the whole text: the schema name before an
 * INSERT target and the LIMIT at the end. Text literals and bracketed names are tokens of their
 * own, so the keyword rules do not touch their content. A connection needs RegisterJetFunctions
 * before it runs such SQL, because the translation writes names such as jet_left that SQLite
 * itself lacks.
 */
#include "platform/dao/JetSql.h"

#include "platform/base/OleDate.h"
#include "platform/base/TimeFormat.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include <cmath>
#include <vector>

namespace {

enum class Tok { Space, Word, Number, String, Bracket, DateLit, Symbol };

struct Token
{
    Tok kind;
    // For String and DateLit the content without its delimiters, otherwise the source text
    // unchanged.
    QString text;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Each pass of the loop takes at least one character and adds one token, blanks included, so the
// spacing of the statement survives the translation. The kind is chosen by the first character.
std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            tokens.push_back({Tok::Space, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Jet takes both quote kinds as text delimiters; a doubled quote stands for itself.
            QString value;
            ++i;
            while (i < n) {
                if (sql.at(i) == c) {
                    // A doubled quote adds one quote to the value and reading goes on: 'it''s'
                    // becomes it's. Without a closing quote the value runs to the end of the
                    // statement.
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += sql.at(i++);
            }
            tokens.push_back({Tok::String, value});
        } else if (c == QLatin1Char('[')) {
            // The brackets stay in the token, so the name can be written out as it is. A name that
            // is never closed runs to the end.
            while (i < n && sql.at(i) != QLatin1Char(']'))
                ++i;
            if (i < n)
                ++i;
            tokens.push_back({Tok::Bracket, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('#')) {
            // A date must close on the same line. Otherwise the # becomes a symbol by itself and
            // reading resumes right after it.
            qsizetype j = i + 1;
            while (j < n && sql.at(j) != QLatin1Char('#') && sql.at(j) != QLatin1Char('\n'))
                ++j;
            if (j < n && sql.at(j) == QLatin1Char('#')) {
                tokens.push_back({Tok::DateLit, sql.mid(i + 1, j - i - 1)});
                i = j + 1;
            } else {
                tokens.push_back({Tok::Symbol, QString(c)});
                ++i;
            }
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql.at(i + 1).isDigit())) {
            // A sign belongs to the number only straight after an e or E: 1e-5 is one token, while
            // 1-5 gives three. Looking back one character stays inside the token, since it starts
            // with a digit or a dot.
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('.') ||
                             ((sql.at(i) == QLatin1Char('+') || sql.at(i) == QLatin1Char('-')) &&
                              (sql.at(i - 1) == QLatin1Char('e') || sql.at(i - 1) == QLatin1Char('E')))))
                ++i;
            tokens.push_back({Tok::Number, sql.mid(start, i - start)});
        } else if (isWordChar(c)) {
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            tokens.push_back({Tok::Word, sql.mid(start, i - start)});
        } else {
            ++i;
            // Two-character operators stay one token.
            if (i < n) {
                const QString two = sql.mid(start, 2);
                if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=") ||
                    two == QLatin1String("!=") || two == QLatin1String("||"))
                    ++i;
            }
            tokens.push_back({Tok::Symbol, sql.mid(start, i - start)});
        }
    }
    return tokens;
}

// Undoes what tokenize did to a literal, always with single quotes, because SQLite takes double
// quotes for names first: "it's" is written as 'it''s'.
QString quote(const QString &text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Only a bare word can match, so a field written as [Top] or a text 'Top' is never taken for the
// keyword.
bool is(const Token &t, const char *word)
{
    return t.kind == Tok::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Jet's date literal: #month/day/year [time]#, or an ISO date.
double dateLiteral(const QString &text)
{
    static const QStringList formats = {QStringLiteral("M/d/yyyy H:mm:ss"),
                                        QStringLiteral("M/d/yyyy H:mm"),
                                        QStringLiteral("M/d/yyyy h:mm:ss AP"),
                                        QStringLiteral("M/d/yyyy h:mm AP"),
                                        QStringLiteral("M/d/yyyy"),
                                        QStringLiteral("M/d/yy"),
                                        QStringLiteral("yyyy-MM-dd H:mm:ss"),
                                        QStringLiteral("yyyy-MM-dd"),
                                        QStringLiteral("H:mm:ss"),
                                        QStringLiteral("H:mm")};
    const QString t = text.trimmed();
    // The first format that fits the whole text wins. 1/31/2001 fails the four formats with a time
    // and fits M/d/yyyy.
    for (const QString &format : formats) {
        QDateTime dt = QDateTime::fromString(t, format);
        if (!dt.isValid()) {
            const QTime time = QTime::fromString(t, format);
            if (time.isValid())
                return COleDateTime(QDateTime(QDate(1899, 12, 30), time)).m_dt;
            continue;
        }
        if (format.endsWith(QLatin1String("yy")) && dt.date().year() < 1930)
            dt = dt.addYears(100);
        return COleDateTime(dt).m_dt;
    }
    // No format fits; the caller tests for this and writes the content as a quoted text instead.
    return NAN;
}

// Turns a*b? into a%b_. A bracket pair around exactly one character yields that character, and
// longer bracket groups are copied as they stand.
QString likePattern(const QString &jet)
{
    QString out;
    for (qsizetype i = 0; i < jet.size(); ++i) {
        const QChar c = jet.at(i);
        if (c == QLatin1Char('*'))
            out += QLatin1Char('%');
        else if (c == QLatin1Char('?'))
            out += QLatin1Char('_');
        else if (c == QLatin1Char('[') && i + 2 < jet.size() && jet.at(i + 2) == QLatin1Char(']')) {
            out += jet.at(i + 1); // [*] stands for a literal character
            i += 2;
        } else
            out += c;
    }
    return out;
}

} // namespace

JetTranslation TranslateJetSql(const QString &jetSql)
{
    std::vector<Token> t = tokenize(jetSql);
    JetTranslation result;
    QString limit;
    QString updateTable;
    bool inUpdateSet = false;

    // Index of the first token at or after the given one that is not blank, or the token count
    // when there is none. Callers must check it before they use it as an index.
    auto nextSignificant = [&t](size_t from) {
        size_t j = from;
        while (j < t.size() && t[j].kind == Tok::Space)
            ++j;
        return j;
    };
    // Index of the nearest token before the given one that is not blank, or -1 at the start of the
    // statement; hence the signed type.
    auto prevSignificant = [&t](size_t from) -> long {
        long j = static_cast<long>(from) - 1;
        while (j >= 0 && t[static_cast<size_t>(j)].kind == Tok::Space)
            --j;
        return j;
    };

    QString out;
    for (size_t i = 0; i < t.size(); ++i) {
        // A reference into the list, since some rules change a later token or move the index ahead
        // while this one is still in use.
        Token &tok = t[i];
        switch (tok.kind) {
        case Tok::String: out += quote(tok.text); break;
        case Tok::DateLit: {
            const double day = dateLiteral(tok.text);
            // Seventeen significant digits carry a double without loss. #1/31/2001# becomes 36922,
            // and noon on that day would be 36922.5.
            out += std::isnan(day) ? quote(tok.text) : QString::number(day, 'g', 17);
            break;
        }
        case Tok::Symbol:
            if (tok.text == QLatin1String("&")) {
                out += QLatin1String("||");
            } else if (tok.text == QLatin1String("/")) {
                // Jet divides in floating point, SQLite truncates integers.
                out += QLatin1String("* 1.0 /");
            } else if (tok.text == QLatin1String("*") && i > 0) {
                // The star is dropped only directly after DELETE; elsewhere it is a multiplication
                // or a field list and must stay.
                const long p = prevSignificant(i);
                if (p >= 0 && is(t[static_cast<size_t>(p)], "DELETE"))
                    break; // DELETE * FROM
                out += tok.text;
            } else {
                out += tok.text;
            }
            break;
        case Tok::Word:
            if (is(tok, "DISTINCTROW")) {
                const size_t j = nextSignificant(i + 1);
                // One less than the next token to handle, because the loop adds one.
                i = j - 1; // drop the word and the blank after it
                break;
            }
            if (is(tok, "TOP")) {
                const long p = prevSignificant(i);
                const size_t j = nextSignificant(i + 1);
                // TOP is a keyword only between SELECT or DISTINCT and a number, so a field named
                // Top passes through. The count is held back for the end: SELECT TOP 5 a FROM t;
                // becomes SELECT a FROM t LIMIT 5.
                if (p >= 0 && (is(t[static_cast<size_t>(p)], "SELECT") || is(t[static_cast<size_t>(p)], "DISTINCT")) &&
                    j < t.size() && t[j].kind == Tok::Number) {
                    limit = t[j].text;
                    i = nextSignificant(j + 1) - 1;
                    break;
                }
            }
            // Jet stores Yes as -1, so comparing with SQLite's own TRUE, which is 1, would miss
            // those rows.
            if (is(tok, "TRUE") || is(tok, "YES")) {
                out += QLatin1String("-1");
                break;
            }
            if (is(tok, "FALSE") || (is(tok, "NO") && i > 0)) {
                out += QLatin1String("0");
                break;
            }
            // Jet functions whose names SQLite keeps for itself.
            if (is(tok, "ISNULL") || is(tok, "LEFT") || is(tok, "RIGHT")) {
                // The parenthesis tells the function from the keyword: Left(a, 2) becomes
                // jet_left(a, 2), but LEFT JOIN stays. The names built here must match those in
                // the table of RegisterJetFunctions.
                const size_t j = nextSignificant(i + 1);
                if (j < t.size() && t[j].kind == Tok::Symbol && t[j].text == QLatin1String("(")) {
                    out += QLatin1String("jet_") + tok.text.toLower();
                    break;
                }
            }
            if (is(tok, "LIKE")) {
                out += tok.text;
                const size_t j = nextSignificant(i + 1);
                // Changes the pattern before the loop reaches it, so the String case then quotes
                // the new text. This applies to a literal straight after LIKE; a pattern from a
                // parameter or a field is not converted.
                if (j < t.size() && t[j].kind == Tok::String)
                    t[j].text = likePattern(t[j].text);
                break;
            }
            if (is(tok, "UPDATE")) {
                const size_t j = nextSignificant(i + 1);
                // May still carry brackets; they are stripped when the name is compared in the SET
                // list.
                if (j < t.size())
                    updateTable = t[j].text;
                out += tok.text;
                break;
            }
            if (is(tok, "SET") && !updateTable.isEmpty()) {
                inUpdateSet = true;
                out += tok.text;
                break;
            }
            if (is(tok, "WHERE")) {
                // Conditions may keep their table qualifier, so the shortening of names ends here.
                inUpdateSet = false;
                out += tok.text;
                break;
            }
            if (is(tok, "IN")) {
                // INSERT INTO t (...) IN 'file' SELECT ...: the target lies in another file.
                const size_t j = nextSignificant(i + 1);
                // An ordinary list such as IN (1, 2) has a parenthesis next and falls through to
                // plain output. The first file found is the one used.
                if (j < t.size() && t[j].kind == Tok::String && result.externalFile.isEmpty()) {
                    result.externalFile = t[j].text;
                    result.externalAlias = QStringLiteral("jov_external");
                    // Steps over the file name, so neither IN nor the literal reaches the output.
                    i = j;
                    break;
                }
            }
            out += tok.text;
            break;
        case Tok::Bracket:
        case Tok::Number:
        case Tok::Space: out += tok.text; break;
        }
        // In an UPDATE's SET list, Jet allows [Table].[Field] = ...; SQLite wants the bare field.
        if (inUpdateSet && (tok.kind == Tok::Word || tok.kind == Tok::Bracket) && i + 2 < t.size() &&
            t[i + 1].kind == Tok::Symbol && t[i + 1].text == QLatin1String(".")) {
            QString name = tok.text;
            QString table = updateTable;
            auto bare = [](QString s) {
                if (s.startsWith(QLatin1Char('[')))
                    s = s.mid(1, s.size() - 2);
                return s;
            };
            if (bare(name).compare(bare(table), Qt::CaseInsensitive) == 0) {
                // The switch above has already written the table name, so it is taken off again
                // and the dot skipped; the next round writes the field. With UPDATE T, the text
                // SET [T].[c] = 1 becomes SET [c] = 1.
                out.chop(tok.text.size());
                ++i; // skip the dot
            }
        }
    }

    if (!result.externalFile.isEmpty()) {
        // Qualify the INSERT target with the attached file's schema name.
        static const QRegularExpression into(QStringLiteral("^(\\s*INSERT\\s+INTO\\s+)"),
                                             QRegularExpression::CaseInsensitiveOption);
        // Done on the finished text because the IN clause comes after the target name. INSERT INTO
        // t becomes INSERT INTO jov_external.t.
        out.replace(into, QStringLiteral("\\1") + result.externalAlias + QLatin1Char('.'));
    }
    if (!limit.isEmpty()) {
        QString trimmed = out.trimmed();
        // A closing semicolon has to go first, or LIMIT would stand after the end of the
        // statement.
        if (trimmed.endsWith(QLatin1Char(';')))
            trimmed.chop(1);
        out = trimmed + QLatin1String(" LIMIT ") + limit;
    }
    result.sql = out;
    return result;
}

namespace {

// The text must be fetched before its length, since fetching may convert the value to UTF-8 and
// the byte count refers to that form. NULL gives a null string.
QString argText(sqlite3_value *v)
{
    const unsigned char *text = sqlite3_value_text(v);
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text), sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before this call returns; the local buffer is
    // gone afterwards.
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void fnIIf(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // A NULL condition picks the last argument, just as zero does.
    const bool cond = sqlite3_value_type(argv[0]) != SQLITE_NULL && sqlite3_value_double(argv[0]) != 0.0;
    sqlite3_result_value(ctx, argv[cond ? 1 : 2]);
}

// With one argument NULL becomes the number 0, with two it becomes the second argument. Other
// values keep their type.
void fnNz(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_int(ctx, 0);
}

void fnIsNull(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // -1 matches what the translation writes for True, so IsNull(x) = True works.
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}

// Val reads the leading number of a text, skipping blanks, 0 when there is none.
void fnVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QString text = argText(argv[0]);
    // Blanks go first, even between digits: "1 2 Main" gives 12.
    text.remove(QLatin1Char(' '));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    sqlite3_result_double(ctx, m.hasMatch() ? m.captured(0).toDouble() : 0.0);
}

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = argText(argv[0]);
    // Jet counts from 1 and QString from 0: Mid('abcdef', 3, 2) reads two characters from index 2
    // and gives cd. A start below 1 counts as 1 and a negative length as 0. Without a length the
    // whole text size is used, which mid cuts at the end.
    const int start = std::max(1, sqlite3_value_int(argv[1]));
    const int length = argc > 2 ? std::max(0, sqlite3_value_int(argv[2])) : static_cast<int>(text.size());
    resultText(ctx, text.mid(start - 1, length));
}

void fnLeft(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The count is held at 0 or more because QString's left returns the whole text for a negative
    // one.
    resultText(ctx, argText(argv[0]).left(std::max(0, sqlite3_value_int(argv[1]))));
}

void fnRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultText(ctx, argText(argv[0]).right(std::max(0, sqlite3_value_int(argv[1]))));
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Counts UTF-16 units rather than bytes, so an accented letter held as one unit counts as 1.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, static_cast<int>(argText(argv[0]).size()));
}

void fnUCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Qt changes the case of letters beyond ASCII too, which SQLite's built-in upper and lower do
    // not by default.
    resultText(ctx, argText(argv[0]).toUpper());
}
void fnLCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultText(ctx, argText(argv[0]).toLower());
}
void fnTrim(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultText(ctx, argText(argv[0]).trimmed());
}
void fnCStr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultText(ctx, argText(argv[0]));
}
void fnCDbl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
}

// CInt and CLng round half to even, as Jet does.
void fnCLng(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::nearbyint(sqlite3_value_double(argv[0]))));
}

void fnInt(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Rounds down, so -2.5 gives -3; Fix cuts toward zero and gives -2.
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::floor(sqlite3_value_double(argv[0]))));
}

void fnFix(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::trunc(sqlite3_value_double(argv[0]))));
}

// Format of a date (OLE day number) or a number with the common Jet patterns.
void fnFormat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = argc > 1 ? argText(argv[1]) : QString();
    const double value = sqlite3_value_double(argv[0]);
    // Patterns are compared in lower case, so MM/DD/YYYY and mm/dd/yyyy are the same. A pattern
    // not listed below returns the value as plain text, like an empty one.
    const QString lower = pattern.toLower();
    if (lower == QLatin1String("yyyy"))
        resultText(ctx, QString::number(COleDateTime(value).GetYear()));
    else if (lower == QLatin1String("mm/dd/yyyy") || lower == QLatin1String("short date"))
        resultText(ctx, COleDateTime(value).Format(QStringLiteral("%m/%d/%Y")));
    else if (lower == QLatin1String("0.00") || lower == QLatin1String("fixed"))
        resultText(ctx, QString::number(value, 'f', 2));
    else if (lower == QLatin1String("0"))
        resultText(ctx, QString::number(value, 'f', 0));
    else if (lower.isEmpty())
        resultText(ctx, argText(argv[0]));
    else
        resultText(ctx, argText(argv[0]));
}

// One SQL name with one exact argument count; a function with an optional argument takes two
// entries.
struct Function
{
    const char *name;
    int argc;
    void (*fn)(sqlite3_context *, int, sqlite3_value **);
};

} // namespace

// Registration belongs to the connection, so each newly opened one needs this call.
void RegisterJetFunctions(sqlite3 *db)
{
    static const Function functions[] = {
        {"IIf", 3, fnIIf},         {"Nz", 1, fnNz},     {"Nz", 2, fnNz},       {"jet_isnull", 1, fnIsNull},
        {"Val", 1, fnVal},         {"Mid", 2, fnMid},   {"Mid", 3, fnMid},     {"jet_left", 2, fnLeft},
        {"jet_right", 2, fnRight}, {"Len", 1, fnLen},   {"UCase", 1, fnUCase}, {"LCase", 1, fnLCase},
        {"Trim", 1, fnTrim},       {"CStr", 1, fnCStr}, {"CDbl", 1, fnCDbl},   {"CLng", 1, fnCLng},
        {"CInt", 1, fnCLng},       {"Int", 1, fnInt},   {"Fix", 1, fnFix},     {"Format", 1, fnFormat},
        {"Format", 2, fnFormat},
    };
    // The deterministic flag promises that equal arguments give equal results, which lets SQLite
    // reuse a result. A function that reads the clock or other changing state must not be added
    // with it.
    for (const Function &f : functions)
        sqlite3_create_function_v2(db, f.name, f.argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.fn, nullptr,
                                   nullptr, nullptr);
}
