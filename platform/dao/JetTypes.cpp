/*
 * Maps the declared type of a column to a DAO type and size by looking up its first word in a
 * fixed table, with a length in parentheses taking precedence over the table's size.
 */
#include "platform/dao/JetTypes.h"

#include "platform/dao/Dao.h"

#include <QRegularExpression>

JetColumnType JetTypeFromDeclared(const QString &declared)
{
    // Not anchored at the end, so what follows the type is ignored: TEXT(50) COLLATE NOCASE gives
    // TEXT and 50.
    static const QRegularExpression pattern(QStringLiteral("^\\s*([A-Za-z_]+)(?:\\s*\\(\\s*(\\d+)\\s*\\))?"));
    const QRegularExpressionMatch m = pattern.match(declared);
    if (!m.hasMatch())
        return {};
    const QString name = m.captured(1).toUpper();
    const long size = m.captured(2).isEmpty() ? 0 : m.captured(2).toLong();
    struct Entry
    {
        const char *name;
        short type;
        long size;
    };
    // Names are in upper case to match the converted word. INTEGER means the 32-bit dbLong here,
    // while the 16-bit dbInteger belongs to SHORT and SMALLINT.
    static const Entry entries[] = {
        {"TEXT", dbText, 255},
        {"VARCHAR", dbText, 255},
        {"CHAR", dbText, 255},
        {"STRING", dbText, 255},
        {"LONGTEXT", dbMemo, 0},
        {"MEMO", dbMemo, 0},
        {"NOTE", dbMemo, 0},
        {"LONG", dbLong, 4},
        {"INTEGER", dbLong, 4},
        {"INT", dbLong, 4},
        {"COUNTER", dbLong, 4},
        {"AUTOINCREMENT", dbLong, 4},
        {"SHORT", dbInteger, 2},
        {"SMALLINT", dbInteger, 2},
        {"BYTE", dbByte, 1},
        {"TINYINT", dbByte, 1},
        {"YESNO", dbBoolean, 1},
        {"BIT", dbBoolean, 1},
        {"BOOLEAN", dbBoolean, 1},
        {"LOGICAL", dbBoolean, 1},
        {"SINGLE", dbSingle, 4},
        {"REAL", dbSingle, 4},
        {"DOUBLE", dbDouble, 8},
        {"FLOAT", dbDouble, 8},
        {"NUMBER", dbDouble, 8},
        {"NUMERIC", dbDouble, 8},
        {"CURRENCY", dbCurrency, 8},
        {"MONEY", dbCurrency, 8},
        {"DATETIME", dbDate, 8},
        {"DATE", dbDate, 8},
        {"TIME", dbDate, 8},
        {"TIMESTAMP", dbDate, 8},
        {"GUID", dbGUID, 16},
        {"UNIQUEIDENTIFIER", dbGUID, 16},
        {"LONGBINARY", dbLongBinary, 0},
        {"BLOB", dbLongBinary, 0},
        {"GENERAL", dbLongBinary, 0},
        {"OLEOBJECT", dbLongBinary, 0},
        {"BINARY", dbBinary, 255},
        {"VARBINARY", dbBinary, 255},
    };
    for (const Entry &e : entries) {
        // TEXT(50) gives 50; plain TEXT or TEXT(0) gives the table's 255.
        if (name == QLatin1String(e.name))
            return {e.type, size > 0 ? size : e.size};
    }
    // An unknown name gives type 0 and size 0, the same as a declaration without a leading word.
    return {};
}
