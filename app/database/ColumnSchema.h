#pragma once

#include <cstdint>

// The fixed schema of the student database: every student value has a column number from
// 0 to 159 that decides its table, its field and its default name and type.

// Column type codes, as stored in the dictionary.
enum ColumnType : int32_t {
    CT_NONE = 0,
    CT_TEXT = 1,
    CT_NUMBER = 2,
    CT_CATEGORY = 3,
    CT_YESNO = 4,
    CT_DATE = 5,
    CT_DECIMAL = 6,
};

struct ColumnSchemaEntry
{
    char shortName[32]; // default shown name
    char name[64]; // database field name
    int32_t type; // ColumnType code
};

inline constexpr int kColumnCount = 160;
inline constexpr int kPerennialColumnCount = 23; // columns 0-22
inline constexpr int kAnnualColumnCount = 121; // columns 23-143
inline constexpr int kFirstAnnualColumn = 23;
inline constexpr int kFirstTeacherColumn = 144;

inline constexpr int kColumnStudentID = 0;
inline constexpr int kColumnYear = 23;

// The most characters a text field of the project's databases holds (student texts, the
// dictionary's names, subtype and category names, the school profile).
inline constexpr int kTextFieldSize = 255;

// Missing values of the numeric kinds.
inline constexpr int kMissingNumber = 2000000000;
inline constexpr int kMissingCategory = -1;

// One bit per student table, so that a column can name every table that holds it.
enum TableMask : int {
    TM_NONE = 0,
    TM_STUDENT_BACKGROUND = 1,
    TM_ANNUAL_BACKGROUND = 2,
    TM_ANNUAL_OPTIONAL_BACKGROUND = 4,
    TM_ANNUAL_OUTCOME = 8,
    TM_TEACHERS = 16,
    TM_ANNUAL_KEYS = 14, // the column "Year"
    TM_STUDENT_KEYS = 15, // the column "Student ID"
};

// Indexed by column number; record access takes field names and storage types from it.
extern const ColumnSchemaEntry BuiltInColumnTable[kColumnCount];
// Defaults of a new dictionary: columns 0-22 (index = column) ...
extern const ColumnSchemaEntry DefaultPerennialColumns[kPerennialColumnCount];
// ... and columns 23-143 (index = column - 23).
extern const ColumnSchemaEntry DefaultAnnualColumns[kAnnualColumnCount];

inline constexpr bool IsValidColumn(int column)
{
    return column >= 0 && column < kColumnCount;
}
