#pragma once

#include "app/database/ColumnDesc.h"
#include "app/database/ColumnSchema.h"
#include "app/database/DictionaryOwner.h"
#include "app/database/SubType.h"
#include "platform/base/RuntimeClass.h"
#include "platform/base/Time.h"
#include "platform/base/Types.h"
#include "platform/base/Variant.h"

#include <QString>

#include <map>
#include <vector>

class CArchive;
class CDaoDatabase;
class CDaoRecordset;
class CDBArchive;
class CRecAnnualBackground;
class CRecAnnualOptionalBackground;
class CRecAnnualOutcome;
class CRecStudentBackground;
class CRecTeachers;

// The variable dictionary of an open project: one description for each of the 160 columns
// (perennial 0-22, annual 23-143, teacher 144-159), the project's numeric and category
// subtypes and the records of the project password. It owns everything by value and hands
// out copies. It lives in the project's "Config.MDB" (tables ColumnDescription, SubType,
// CategoryValue), the password records in table _PASSWORD of the student database; a
// project whose "Config.MDB" does not hold it yet reads it once from its ".ddf" archive.
//
// Record access: the value operations read and write one student value at a time by column
// number; the column decides the table and the field (always from the built-in column
// table, never from the user's descriptions).
//
// The value operations take the student recordsets in this order: StudentBackground,
// AnnualBackground, AnnualOutcome, AnnualOptionalBackground; any may be null. The caller
// positions them, or puts them into edit or add mode and updates them itself; nothing here
// moves, edits or updates a recordset. Database errors are swallowed: the result is FALSE.
class CDatabaseDesc : public CObject
{
    JOV_DECLARE_SERIAL(CDatabaseDesc)
public:
    CDatabaseDesc();
    ~CDatabaseDesc() override;
    CDatabaseDesc(const CDatabaseDesc &) = delete;
    CDatabaseDesc &operator=(const CDatabaseDesc &) = delete;

    // Rebuilds the whole dictionary from the default column tables with the built-in
    // subtypes and one password record. pDatabase is the project's "Config.MDB"; both
    // pointers are kept, not owned.
    void Initialize(const QString &password, CDaoDatabase *pDatabase, CDictionaryOwner *pDocument);
    // Empties everything but the built-in subtypes and forgets database and document.
    void RemoveAll();
    // Gives perennial and annual descriptions their column numbers; logs wrong counts.
    void ValidateColumnIDs();
    CDaoDatabase *GetDatabase() const { return m_pDatabase; }
    // Points the dictionary at another copy of its database; nothing is read or written.
    void SetDatabase(CDaoDatabase *pDatabase) { m_pDatabase = pDatabase; }
    CDictionaryOwner *GetDocument() const { return m_pDocument; }

    // Descriptions by column number. The copy of a column outside the dictionary is a
    // default description with ColID -1.
    BOOL GetColumnDesc(int column, CColumnDesc &out) const;
    CColumnDesc GetColumnDesc(int column) const;
    // The stored description itself, without a copy (null for an unknown column): for checks
    // made on every row of a walk.
    const CColumnDesc *PeekColumnDesc(int column) const;
    BOOL GetPerennialColumnDesc(int index, CPerennialColumnDesc &out) const;
    BOOL SetPerennialColumnDesc(int index, const CPerennialColumnDesc &desc);
    BOOL GetAnnualColumnDesc(int column, CAnnualColumnDesc &out) const;
    BOOL SetAnnualColumnDesc(int column, const CAnnualColumnDesc &desc);
    BOOL GetTeacherColumnDesc(int column, CPerennialColumnDesc &out) const;
    BOOL SetTeacherColumnDesc(int column, const CPerennialColumnDesc &desc);
    int GetPerennialCount() const { return static_cast<int>(m_aPerennial.size()); }
    int GetAnnualCount() const { return static_cast<int>(m_aAnnual.size()); }
    int GetTeacherCount() const { return static_cast<int>(m_aTeacher.size()); }
    int GetStudentColumnCount() const { return GetPerennialCount() + GetAnnualCount(); }
    static BOOL IsPerennialColumn(int column) { return column >= 0 && column < kFirstAnnualColumn; }
    static BOOL IsAnnualColumn(int column) { return column >= kFirstAnnualColumn && column < kFirstTeacherColumn; }
    static BOOL IsTeacherColumn(int column) { return column >= kFirstTeacherColumn && column < kColumnCount; }
    // 23 + the first default annual entry whose shown name equals text exactly; -1 if none.
    static int FindAnnualColumnByDefaultName(const QString &text);

    // Shortcuts to one column's description (CT_NONE, no bounds, empty texts outside).
    int GetColumnType(int column) const;
    QString GetColName(int column) const;
    QString GetOriginalName(int column) const;
    int GetUpperBound(int column) const;
    int GetLowerBound(int column) const;
    int GetDecimalPlaces(int column) const;
    BOOL GetCategoryArray(int column, CCategoryArray &out, BOOL sorted = FALSE) const;
    int ToStoredValue(int column, float shown) const;
    float ToDisplayValue(int column, int stored) const;

    // Shown text of the column's value in the current row (columns 0-143); FALSE when the
    // field cannot be read or the text is empty. The cursor form reads the cursor's
    // recordset (any class with GetFieldRecordset(), the joined-data cursor in practice).
    BOOL GetFieldText(int column, QString &out, CDaoRecordset *pRecordset) const;
    template <class Cursor>
    requires requires(Cursor *c) { c->GetFieldRecordset(); }
    BOOL GetFieldText(int column, QString &out, Cursor *pCursor) const
    {
        return pCursor ? GetFieldText(column, out, static_cast<CDaoRecordset *>(pCursor->GetFieldRecordset())) : FALSE;
    }
    // Rebuilds a perennial or annual column from its default; other columns stay.
    void ResetColumnToDefault(int column);

    // Password slots; slot 0 is the project password. AddPassword grows the slots as needed
    // (new slots accept nothing). CheckPassword replaces a matching record of an older
    // project by a new one (and marks the dictionary modified).
    void AddPassword(const QString &password, int slot);
    BOOL CheckPassword(const QString &password, int slot);
    int GetPasswordCount() const { return static_cast<int>(m_aPasswords.size()); }

    // Subtypes. The maps are open to the subtype and variable dialogs, which look up, add and
    // replace entries directly; the next store writes what they hold.
    BOOL AddNumericSubType(int id, const QString &name, int min, int max, int type);
    void AddDefaultSubTypes();
    // An ID for a new subtype: the current second, or one above the largest ID in use.
    int NewSubTypeID() const;
    // Add a subtype under a new ID, which they return.
    int AddNewNumericSubType(const QString &name, int min, int max, int type);
    int AddNewCategorySubType(const QString &name, const CCategoryArray &values);
    BOOL LookupNumericSubType(int id, CNumericSubType &out) const;
    BOOL LookupCategorySubType(int id, CCategorySubType &out) const;
    std::map<int, CNumericSubType> m_mapNumericSubTypes;
    std::map<int, CCategorySubType> m_mapCategorySubTypes;

    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL modified = TRUE) { m_bModified = modified; }

    // Type vocabulary of the pickers.
    static QString GetTypeDisplayName(int type);
    static int GetTypeFromDisplayName(const QString &text);
    static int GetTypeImageIndex(int type, BOOL annual);
    static int GetTypeMaskBit(int type);
    static BOOL TypeMatchesMask(int type, unsigned int mask);
    static int GetTypeGroupIndex(int type);

    // Stores the dictionary into the project's databases (nothing goes into the archive), or
    // loads it from there; from the archive when "Config.MDB" does not hold it yet.
    void Serialize(CArchive &ar) override;
    BOOL SerializePasswords(CArchive &ar, CDBArchive &dbArchive);
    BOOL SerializeColumns(CArchive &ar, CDBArchive &dbArchive);
    BOOL SerializeSubTypes(CArchive &ar, CDBArchive &dbArchive);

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
        kTeacherID = 91,
        kTeacherName = 92,
        kClassID = 93,
        kOptionalTeacher1 = 94,
        kOptionalTeacher10 = 103,
        kOptionalTeacherString1 = 104,
        kOptionalTeacherString2 = 105,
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
    const CColumnDesc *FindColumn(int column) const;
    bool IsOldArchiveLoad(const CArchive &ar, const CDBArchive &dbArchive) const;

    BOOL m_bModified = FALSE;
    std::vector<QString> m_aPasswords; // one password record per slot
    std::vector<CPerennialColumnDesc> m_aPerennial;
    std::vector<CAnnualColumnDesc> m_aAnnual;
    std::vector<CPerennialColumnDesc> m_aTeacher;
    CDaoDatabase *m_pDatabase = nullptr;
    CDictionaryOwner *m_pDocument = nullptr;
};

// Display text of a value read from a recordset.
QString VariantToString(const COleVariant &value);

// The type code to store: 1-6 unchanged, 7 and above give 7, 0 and below give 0.
int NormalizeColumnType(int type);

// A list of integers as text: the count, then "q" and each element ("3q1999q2000q2001"; "0").
QString IntArrayToText(const std::vector<int> &values);
// Reads that text back; FALSE (list kept) when it has no "q" or claims an absurd count.
BOOL TextToIntArray(const QString &text, std::vector<int> *values);
