#pragma once

#include "app/database/ColumnSchema.h"
#include "platform/base/Time.h"
#include "platform/base/Types.h"
#include "platform/base/Variant.h"

#include <QString>

#include <vector>

class CDaoRecordset;
class CRecAnnualBackground;
class CRecAnnualOptionalBackground;
class CRecAnnualOutcome;
class CRecStudentBackground;
class CRecTeachers;

// The variable dictionary of an open project. This part of it reads and writes one student
// value at a time by column number: the column decides the table and the field (always from
// the built-in column table, never from the user's descriptions).
//
// The value operations take the student recordsets in this order: StudentBackground,
// AnnualBackground, AnnualOutcome, AnnualOptionalBackground; any may be null. The caller
// positions them, or puts them into edit or add mode and updates them itself; nothing here
// moves, edits or updates a recordset. Database errors are swallowed: the result is FALSE.
class CDatabaseDesc
{
public:
    CDatabaseDesc() = default;
    virtual ~CDatabaseDesc() = default;

    // The column's type in the dictionary. Until descriptions are loaded these are the
    // defaults of a new dictionary; CT_NONE outside 0-159.
    int GetColumnType(int column) const;

    // Tables holding the column: 15 for "Student ID", 14 for "Year", the table's bit for
    // columns 1-143, 0 for teacher columns and anything else.
    static int GetColumnTableMask(int column);
    static int GetTableMask(int column) { return GetColumnTableMask(column); }
    // The table of a one-bit mask (optionally in brackets); empty for any other mask.
    static QString GetTableName(int mask, BOOL brackets);

    // Write into the column's field of every table of the mask (0: the column's own) whose
    // recordset is given. type 0 means the column's built-in type. Integers go in as 32-bit
    // integers for Number, Category and Decimal types, else as single-precision values.
    static BOOL SetFieldValue(int column, int value, CDaoRecordset *pStudentBackground,
                              CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                              CDaoRecordset *pAnnualOptionalBackground, int type = 0, int mask = 0);
    static BOOL SetFieldString(int column, const QString &value, CDaoRecordset *pStudentBackground,
                               CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                               CDaoRecordset *pAnnualOptionalBackground, int type = 0, int mask = 0);
    // Only the date columns 6, 22, 51 and 52; the bound member changes only when the
    // calendar day does.
    static BOOL SetFieldDate(int column, const CTime &value, CRecStudentBackground *pStudentBackground,
                             CRecAnnualBackground *pAnnualBackground, CRecAnnualOutcome *pAnnualOutcome,
                             CRecAnnualOptionalBackground *pAnnualOptionalBackground);

    static BOOL GetFieldValue(int column, int *value, CDaoRecordset *pStudentBackground,
                              CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                              CDaoRecordset *pAnnualOptionalBackground);
    static BOOL GetFieldString(int column, QString *value, CDaoRecordset *pStudentBackground,
                               CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                               CDaoRecordset *pAnnualOptionalBackground);
    // Midnight of the stored calendar day; CTime 0 for a year before 1970; a null field
    // leaves value unchanged.
    static BOOL GetFieldDate(int column, CTime *value, CDaoRecordset *pStudentBackground,
                             CDaoRecordset *pAnnualBackground, CDaoRecordset *pAnnualOutcome,
                             CDaoRecordset *pAnnualOptionalBackground);

    // Read the column's field from any recordset that has it (the joined one in practice).
    static BOOL GetRecordsetValue(int column, int *value, CDaoRecordset *pRecordset);
    static BOOL GetRecordsetString(int column, QString *value, CDaoRecordset *pRecordset);
    static BOOL GetRecordsetVariant(int column, COleVariant *value, CDaoRecordset *pRecordset);

    // The teacher record by field code: 91 "Teacher ID", 92 "Teacher Name", 93 "Class ID",
    // 94-103 "Optional Teacher 1"-"10", 104-105 "Optional Teacher String 1"-"2",
    // 106 "Optional Teacher Date 1".
    enum {
        kTeacherID = 91, kTeacherName = 92, kClassID = 93, kOptionalTeacher1 = 94,
        kOptionalTeacher10 = 103, kOptionalTeacherString1 = 104, kOptionalTeacherString2 = 105,
        kOptionalTeacherDate1 = 106
    };
    static BOOL GetTeacherValue(int code, int *value, const CRecTeachers *pTeachers);
    static BOOL SetTeacherValue(int code, int value, CRecTeachers *pTeachers);
    static BOOL GetTeacherString(int code, QString *value, const CRecTeachers *pTeachers);
    static BOOL SetTeacherString(int code, const QString &value, CRecTeachers *pTeachers);
    static BOOL GetTeacherDate(int code, CTime *value, const CRecTeachers *pTeachers);
    static BOOL SetTeacherDate(int code, const CTime &value, CRecTeachers *pTeachers);

    // Empty a row to its missing values: Number and Decimal columns 2000000000, Category
    // columns -1; text, Yes/No, date and key fields are left alone.
    void ClearTeacherRecord(CRecTeachers *pTeachers) const;
    void ClearStudentBackgroundRecord(CDaoRecordset *pRecordset) const;
    void ClearAnnualBackgroundRecord(CDaoRecordset *pRecordset) const;
    void ClearAnnualOptionalBackgroundRecord(CDaoRecordset *pRecordset) const;
    void ClearAnnualOutcomeRecord(CDaoRecordset *pRecordset) const;

private:
    void ClearColumns(int first, int last, int tableMask, CDaoRecordset *pRecordset) const;
};

// Display text of a value read from a recordset.
QString VariantToString(const COleVariant &value);

// The type code to store: 1-6 unchanged, 7 and above give 7, 0 and below give 0.
int NormalizeColumnType(int type);

// A list of integers as text: the count, then "q" and each element ("3q1999q2000q2001"; "0").
QString IntArrayToText(const std::vector<int> &values);
// Reads that text back; FALSE (list kept) when it has no "q" or claims an absurd count.
BOOL TextToIntArray(const QString &text, std::vector<int> *values);
