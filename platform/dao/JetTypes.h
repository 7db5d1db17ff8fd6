#pragma once

#include <QString>

// Declared column types record the Jet storage kind, so that a table definition can list
// its fields with their DAO types. The template databases declare:
//   TEXT(n) COLLATE NOCASE      Text of at most n characters           dbText
//   LONGTEXT COLLATE NOCASE     Memo                                    dbMemo
//   LONG                        Long (32-bit)                           dbLong
//   SHORT                       Integer (16-bit)                        dbInteger
//   BYTE                        Byte (unsigned 8-bit)                   dbByte
//   YESNO                       Yes/No, stored 0 and -1                 dbBoolean
//   SINGLE                      Single                                  dbSingle
//   DOUBLE                      Double                                  dbDouble
//   CURRENCY                    Currency                                dbCurrency
//   DATETIME                    Date/Time, the OLE day number           dbDate
//   GUID                        Replication ID                          dbGUID
//   LONGBINARY                  OLE object / long binary                dbLongBinary
//   INTEGER PRIMARY KEY AUTOINCREMENT   AutoNumber                      dbLong, dbAutoIncrField
// Jet's own DDL names (MEMO, BIT, COUNTER, SMALLINT, INTEGER, REAL, FLOAT, MONEY, ...) are
// understood too.
struct JetColumnType
{
    short type = 0; // dbText, dbLong, ...
    long size = 0; // characters for text, bytes otherwise
};
JetColumnType JetTypeFromDeclared(const QString &declared);
