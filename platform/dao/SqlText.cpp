#include "platform/dao/SqlText.h"

QString QuoteSqlText(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString BracketName(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + inner + QLatin1Char(']');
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
        joined += QLatin1Char('(') + piece + QLatin1Char(')');
    }
    return joined;
}
