/*
 * Creates and checks the GUID texts that serve as identifiers.
 */
#include "rdatalib/RDataLib.h"

#include <QRegularExpression>
#include <QUuid>

QString NewGuidText()
{
    // Upper-casing matters because IsGuidText accepts only A-F, not a-f.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

bool IsGuidText(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    return pattern.match(text).hasMatch();
}
