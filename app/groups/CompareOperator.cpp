#include "app/groups/CompareOperator.h"

#include <QByteArray>

QString CCompareOperator::GetSqlTextOf(int code)
{
    static const char *const texts[] = {" = ", " <> ", " > ", " < ", " >= ", " <= ", " between "};
    return (code >= 0 && code < 7) ? QString::fromLatin1(texts[code]) : QString();
}

QString CCompareOperator::GetNameOf(int code)
{
    static const char *const names[] = {
        "equal to", "not equal to", "greater than", "less than", "greater than or equal to", "less than or equal to",
        "between"};
    return (code >= 0 && code < 7) ? QString::fromLatin1(names[code]) : QString();
}

BOOL CCompareOperator::Compare(int x, int v) const
{
    switch (m_nCode) {
    case 0: return x == v;
    case 1: return x != v;
    case 2: return x > v;
    case 3: return x < v;
    case 4: return x >= v;
    case 5: return x <= v;
    default: return FALSE;
    }
}

BOOL CCompareOperator::CompareText(const QString &a, const QString &b) const
{
    // As the database compares its text fields: bytes, with ASCII letters taken as lower case.
    auto folded = [](const QString &s) {
        QByteArray bytes = s.toUtf8();
        for (char &ch : bytes)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a');
        return bytes;
    };
    const QByteArray x = folded(a);
    const QByteArray y = folded(b);
    // The order of the texts as a sign, compared with 0 as a number is compared with its value.
    const int c = x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
    return Compare(c, 0);
}
