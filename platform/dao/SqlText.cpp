/*
 * Builds pieces of SQL text out of plain texts: literals and names are enclosed after the closing
 * character inside them is doubled, and conditions are put in parentheses and joined. The
 * functions share no state and check no grammar, so what they give is only as valid as the
 * conditions and connectors passed in.
 */
#include "platform/dao/SqlText.h"

namespace {

QString QuotePiece(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

QString QuoteSqlText(const QString &text)
{
    const QChar nul(u'\0');
    if (!text.contains(nul))
        return QuotePiece(text);
    // SQLite ends the statement's text at a NUL: the character is made by char(0) instead,
    // so that the literal still holds every character of the text.
    QStringList pieces;
    for (const QString &piece : text.split(nul))
        pieces << QuotePiece(piece);
    // For a, NUL, b this gives ('a' || char(0) || 'b'); the outer parentheses keep it one operand
    // wherever a literal may stand.
    return QLatin1Char('(') + pieces.join(QLatin1String(" || char(0) || ")) + QLatin1Char(')');
}

QString BracketName(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + inner + QLatin1Char(']');
}

QString BareName(const QString &name)
{
    // Only the outer pair goes: [a]]b] gives a]]b, with the inner bracket still doubled.
    QString bare = name.trimmed();
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    return bare;
}

QString JoinConditions(const QStringList &conditions, const QString &connector)
{
    QString joined;
    for (const QString &condition : conditions) {
        const QString piece = condition.trimmed();
        if (piece.isEmpty())
            continue;
        if (!joined.isEmpty())
            joined += connector;
        // The parentheses keep an OR inside one condition from mixing with the connector.
        joined += QLatin1Char('(') + piece + QLatin1Char(')');
    }
    return joined;
}

QString QuoteSqlName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}
