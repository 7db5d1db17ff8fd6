/*
 * Constant data that gives each column of the student database two names and a value type, with no
 * code that runs. A column's number is not stored in its entry; it follows from the position, so
 * inserting, removing or swapping an entry renumbers what comes after it. The first table covers
 * columns 0 to 159 in one run, while the other two split 0 to 143 into a perennial part and an
 * annual part. Teacher columns 144 to 159 appear in the first table only. A change to a column
 * below 144 therefore has to be weighed in two places.
 */
#include "app/database/ColumnSchema.h"

// The three tables share the field names; the defaults of a new dictionary differ from the
// built-in table in the shown names or types of columns 1, 13, 26, 31-38, 49-50 and 110-111.

const ColumnSchemaEntry BuiltInColumnTable[kColumnCount] = {
    {"Student ID", "Student ID", CT_TEXT}, // 0
    {"Cohort", "Cohort", CT_NUMBER}, // 1
    {"First Name", "First Name", CT_TEXT}, // 2
    {"Middle Name", "Middle Name", CT_TEXT}, // 3
    {"Last Name", "Last Name", CT_TEXT}, // 4
    {"Gender", "Gender", CT_CATEGORY}, // 5
    {"Date of Birth", "Date of Birth", CT_DATE}, // 6
    {"Ethnicity", "Ethnicity", CT_CATEGORY}, // 7
    {"Primary Lang", "Primary Language", CT_CATEGORY}, // 8
    {"Disability", "Disability Status", CT_CATEGORY}, // 9
    {"Gifted", "Gifted", CT_CATEGORY}, // 10
    {"Lunch", "Lunch", CT_CATEGORY}, // 11
    {"Migration", "Migratory", CT_CATEGORY}, // 12
    {"Special Ed", "Special ED", CT_CATEGORY}, // 13
    {"Home City", "Home City", CT_TEXT}, // 14
    {"Home ZIP", "Home ZIP", CT_CATEGORY}, // 15
    {"Opt Profile 1", "Optional Perennial Background 1", CT_CATEGORY}, // 16
    {"Opt Profile 2", "Optional Perennial Background 2", CT_CATEGORY}, // 17
    {"Opt Profile 3", "Optional Perennial Background 3", CT_CATEGORY}, // 18
    {"Opt Back Text 1", "Optional Perennial Background String 1", CT_TEXT}, // 19
    {"Opt Back Text 2", "Optional Perennial Background String 2", CT_TEXT}, // 20
    {"Opt Back Text 3", "Optional Perennial Background String 3", CT_TEXT}, // 21
    {"Opt Profile Date", "Optional Perennial Date 1", CT_DATE}, // 22
    {"Year", "Year", CT_NUMBER}, // 23
    {"School ID", "School ID", CT_CATEGORY}, // 24
    {"Years at school", "Years at Current School", CT_NUMBER}, // 25
    {"Current Grade", "Grade Level", CT_NUMBER}, // 26
    {"Lang Proficiency", "Language Proficiency", CT_CATEGORY}, // 27
    {"AFDC", "AFDC Recipient", CT_CATEGORY}, // 28
    {"Bussed", "Bussed", CT_CATEGORY}, // 29
    {"Attendance", "Attendance", CT_NUMBER}, // 30
    {"Opt Backgrnd 01", "Optional Background 1", CT_NUMBER}, // 31
    {"Opt Backgrnd 02", "Optional Background 2", CT_NUMBER}, // 32
    {"Opt Backgrnd 03", "Optional Background 3", CT_NUMBER}, // 33
    {"Opt Backgrnd 04", "Optional Background 4", CT_NUMBER}, // 34
    {"Opt Backgrnd 05", "Optional Background 5", CT_NUMBER}, // 35
    {"Opt Backgrnd 06", "Optional Background 6", CT_NUMBER}, // 36
    {"Opt Backgrnd 07", "Optional Background 7", CT_NUMBER}, // 37
    {"Opt Backgrnd 08", "Optional Background 8", CT_NUMBER}, // 38
    {"Opt Backgrnd 09", "Optional Background 9", CT_NUMBER}, // 39
    {"Opt Backgrnd 10", "Optional Background 10", CT_NUMBER}, // 40
    {"Opt Backgrnd 11", "Optional Background 11", CT_NUMBER}, // 41
    {"Opt Backgrnd 12", "Optional Background 12", CT_NUMBER}, // 42
    {"Opt Backgrnd 13", "Optional Background 13", CT_NUMBER}, // 43
    {"Opt Backgrnd 14", "Optional Background 14", CT_NUMBER}, // 44
    {"Opt Backgrnd 15", "Optional Background 15", CT_NUMBER}, // 45
    {"Opt Backgrnd 16", "Optional Background 16", CT_NUMBER}, // 46
    {"Opt Backgrnd 17", "Optional Background 17", CT_NUMBER}, // 47
    {"Opt Backgrnd 18", "Optional Background 18", CT_NUMBER}, // 48
    {"Opt Decimal Backgrnd 1", "Optional Background 19", CT_DECIMAL}, // 49
    {"Opt Decimal Backgrnd 2", "Optional Background 20", CT_DECIMAL}, // 50
    {"Opt Add Date 1", "Optional Background Date 1", CT_DATE}, // 51
    {"Opt Add Date 2", "Optional Background Date 2", CT_DATE}, // 52
    {"Opt Add Text 1", "Optional Background String 1", CT_TEXT}, // 53
    {"Opt Add Text 2", "Optional Background String 2", CT_TEXT}, // 54
    {"Opt Add Text 3", "Optional Background String 3", CT_TEXT}, // 55
    {"Opt Add Text 4", "Optional Background String 4", CT_TEXT}, // 56
    {"Opt Add Text 5", "Optional Background String 5", CT_TEXT}, // 57
    {"Opt Backgrnd2 01", "Optional Background Category 1", CT_CATEGORY}, // 58
    {"Opt Backgrnd2 02", "Optional Background Category 2", CT_CATEGORY}, // 59
    {"Opt Backgrnd2 03", "Optional Background Category 3", CT_CATEGORY}, // 60
    {"Opt Backgrnd2 04", "Optional Background Category 4", CT_CATEGORY}, // 61
    {"Opt Backgrnd2 05", "Optional Background Category 5", CT_CATEGORY}, // 62
    {"Opt Backgrnd2 06", "Optional Background Category 6", CT_CATEGORY}, // 63
    {"Opt Backgrnd2 07", "Optional Background Category 7", CT_CATEGORY}, // 64
    {"Opt Backgrnd2 08", "Optional Background Category 8", CT_CATEGORY}, // 65
    {"Opt Backgrnd2 09", "Optional Background Category 9", CT_CATEGORY}, // 66
    {"Opt Backgrnd2 10", "Optional Background Category 10", CT_CATEGORY}, // 67
    {"Opt Backgrnd2 11", "Optional Background Category 11", CT_CATEGORY}, // 68
    {"Opt Backgrnd2 12", "Optional Background Category 12", CT_CATEGORY}, // 69
    {"Opt Backgrnd2 13", "Optional Background Category 13", CT_CATEGORY}, // 70
    {"Opt Backgrnd2 14", "Optional Background Category 14", CT_CATEGORY}, // 71
    {"Opt Backgrnd2 15", "Optional Background Category 15", CT_CATEGORY}, // 72
    {"Opt Backgrnd2 16", "Optional Background Category 16", CT_CATEGORY}, // 73
    {"Opt Backgrnd2 17", "Optional Background Category 17", CT_CATEGORY}, // 74
    {"Opt Backgrnd2 18", "Optional Background Category 18", CT_CATEGORY}, // 75
    {"Opt Backgrnd2 19", "Optional Background Category 19", CT_CATEGORY}, // 76
    {"Opt Backgrnd2 20", "Optional Background Category 20", CT_CATEGORY}, // 77
    {"Opt Backgrnd2 21", "Optional Background Category 21", CT_CATEGORY}, // 78
    {"Opt Backgrnd2 22", "Optional Background Category 22", CT_CATEGORY}, // 79
    {"Opt Backgrnd2 23", "Optional Background Category 23", CT_CATEGORY}, // 80
    {"Opt Backgrnd2 24", "Optional Background Category 24", CT_CATEGORY}, // 81
    {"Opt Backgrnd2 25", "Optional Background Category 25", CT_CATEGORY}, // 82
    {"Opt Backgrnd2 26", "Optional Background Category 26", CT_CATEGORY}, // 83
    {"Opt Backgrnd2 27", "Optional Background Category 27", CT_CATEGORY}, // 84
    {"Opt Backgrnd2 28", "Optional Background Category 28", CT_CATEGORY}, // 85
    {"Opt Backgrnd2 29", "Optional Background Category 29", CT_CATEGORY}, // 86
    {"Opt Backgrnd2 30", "Optional Background Category 30", CT_CATEGORY}, // 87
    {"NRT Lang Arts", "NRT Language Arts", CT_NUMBER}, // 88
    {"NRT Math", "NRT Math", CT_NUMBER}, // 89
    {"PBA Lang Arts", "PBA Language Arts", CT_NUMBER}, // 90
    {"PBA Math", "PBA Math", CT_NUMBER}, // 91
    {"Opt Score 01", "Optional Outcome 1", CT_NUMBER}, // 92
    {"Opt Score 02", "Optional Outcome 2", CT_NUMBER}, // 93
    {"Opt Score 03", "Optional Outcome 3", CT_NUMBER}, // 94
    {"Opt Score 04", "Optional Outcome 4", CT_NUMBER}, // 95
    {"Opt Score 05", "Optional Outcome 5", CT_NUMBER}, // 96
    {"Opt Score 06", "Optional Outcome 6", CT_NUMBER}, // 97
    {"Opt Score 07", "Optional Outcome 7", CT_NUMBER}, // 98
    {"Opt Score 08", "Optional Outcome 8", CT_NUMBER}, // 99
    {"Opt Score 09", "Optional Outcome 9", CT_NUMBER}, // 100
    {"Opt Score 10", "Optional Outcome 10", CT_NUMBER}, // 101
    {"Opt Score 11", "Optional Outcome 11", CT_NUMBER}, // 102
    {"Opt Score 12", "Optional Outcome 12", CT_NUMBER}, // 103
    {"Opt Score 13", "Optional Outcome 13", CT_NUMBER}, // 104
    {"Opt Score 14", "Optional Outcome 14", CT_NUMBER}, // 105
    {"Opt Score 15", "Optional Outcome 15", CT_NUMBER}, // 106
    {"Opt Score 16", "Optional Outcome 16", CT_NUMBER}, // 107
    {"Opt Score 17", "Optional Outcome 17", CT_NUMBER}, // 108
    {"Opt Score 18", "Optional Outcome 18", CT_NUMBER}, // 109
    {"Opt Decimal Outcome 1", "Optional Outcome 19", CT_DECIMAL}, // 110
    {"Opt Decimal Outcome 2", "Optional Outcome 20", CT_DECIMAL}, // 111
    {"Opt Score Text 1", "Optional Outcome String 1", CT_TEXT}, // 112
    {"Opt Score Text 2", "Optional Outcome String 2", CT_TEXT}, // 113
    {"Opt Decimal2 1", "Optional Decimal Score 1", CT_DECIMAL}, // 114
    {"Opt Decimal2 2", "Optional Decimal Score 2", CT_DECIMAL}, // 115
    {"Opt Decimal2 3", "Optional Decimal Score 3", CT_DECIMAL}, // 116
    {"Opt Decimal2 4", "Optional Decimal Score 4", CT_DECIMAL}, // 117
    {"Opt Decimal2 5", "Optional Decimal Score 5", CT_DECIMAL}, // 118
    {"Opt Score2 01", "Optional Score 1", CT_NUMBER}, // 119
    {"Opt Score2 02", "Optional Score 2", CT_NUMBER}, // 120
    {"Opt Score2 03", "Optional Score 3", CT_NUMBER}, // 121
    {"Opt Score2 04", "Optional Score 4", CT_NUMBER}, // 122
    {"Opt Score2 05", "Optional Score 5", CT_NUMBER}, // 123
    {"Opt Score2 06", "Optional Score 6", CT_NUMBER}, // 124
    {"Opt Score2 07", "Optional Score 7", CT_NUMBER}, // 125
    {"Opt Score2 08", "Optional Score 8", CT_NUMBER}, // 126
    {"Opt Score2 09", "Optional Score 9", CT_NUMBER}, // 127
    {"Opt Score2 10", "Optional Score 10", CT_NUMBER}, // 128
    {"Opt Score2 11", "Optional Score 11", CT_NUMBER}, // 129
    {"Opt Score2 12", "Optional Score 12", CT_NUMBER}, // 130
    {"Opt Score2 13", "Optional Score 13", CT_NUMBER}, // 131
    {"Opt Score2 14", "Optional Score 14", CT_NUMBER}, // 132
    {"Opt Score2 15", "Optional Score 15", CT_NUMBER}, // 133
    {"Opt Score2 16", "Optional Score 16", CT_NUMBER}, // 134
    {"Opt Score2 17", "Optional Score 17", CT_NUMBER}, // 135
    {"Opt Score2 18", "Optional Score 18", CT_NUMBER}, // 136
    {"Opt Score2 19", "Optional Score 19", CT_NUMBER}, // 137
    {"Opt Score2 20", "Optional Score 20", CT_NUMBER}, // 138
    {"Opt Score2 21", "Optional Score 21", CT_NUMBER}, // 139
    {"Opt Score2 22", "Optional Score 22", CT_NUMBER}, // 140
    {"Opt Score2 23", "Optional Score 23", CT_NUMBER}, // 141
    {"Opt Score2 24", "Optional Score 24", CT_NUMBER}, // 142
    {"Opt Score2 25", "Optional Score 25", CT_NUMBER}, // 143
    {"Teacher ID", "Teacher ID", CT_TEXT}, // 144
    {"Teacher Name", "Teacher Name", CT_TEXT}, // 145
    {"Class ID", "Class ID", CT_NUMBER}, // 146
    {"Optional Teacher 1", "Optional Teacher 1", CT_CATEGORY}, // 147
    {"Optional Teacher 2", "Optional Teacher 2", CT_CATEGORY}, // 148
    {"Optional Teacher 3", "Optional Teacher 3", CT_CATEGORY}, // 149
    {"Optional Teacher 4", "Optional Teacher 4", CT_CATEGORY}, // 150
    {"Optional Teacher 5", "Optional Teacher 5", CT_CATEGORY}, // 151
    {"Optional Teacher 6", "Optional Teacher 6", CT_CATEGORY}, // 152
    {"Optional Teacher 7", "Optional Teacher 7", CT_CATEGORY}, // 153
    {"Optional Teacher 8", "Optional Teacher 8", CT_CATEGORY}, // 154
    {"Optional Teacher 9", "Optional Teacher 9", CT_CATEGORY}, // 155
    {"Optional Teacher 10", "Optional Teacher 10", CT_CATEGORY}, // 156
    {"Optional Teacher String 1", "Optional Teacher String 1", CT_TEXT}, // 157
    {"Optional Teacher String 2", "Optional Teacher String 2", CT_TEXT}, // 158
    {"Optional Teacher Date 1", "Optional Teacher Date 1", CT_DATE}, // 159
};

// Position equals column number here, as in the built-in table, because this part starts at column
// 0: entry 5 is column 5, Gender. Two entries depart from the built-in table. Cohort (1) is a
// Category instead of a Number, and column 13 has "Special ED" as its first string where the
// built-in table has "Special Ed", so a case-sensitive comparison of the two fails. Too many
// entries for the declared size stop the build, but too few compile and leave zeroed entries at
// the end, so the list and kPerennialColumnCount must change together.
const ColumnSchemaEntry DefaultPerennialColumns[kPerennialColumnCount] = {
    {"Student ID", "Student ID", CT_TEXT}, // 0
    {"Cohort", "Cohort", CT_CATEGORY}, // 1
    {"First Name", "First Name", CT_TEXT}, // 2
    {"Middle Name", "Middle Name", CT_TEXT}, // 3
    {"Last Name", "Last Name", CT_TEXT}, // 4
    {"Gender", "Gender", CT_CATEGORY}, // 5
    {"Date of Birth", "Date of Birth", CT_DATE}, // 6
    {"Ethnicity", "Ethnicity", CT_CATEGORY}, // 7
    {"Primary Lang", "Primary Language", CT_CATEGORY}, // 8
    {"Disability", "Disability Status", CT_CATEGORY}, // 9
    {"Gifted", "Gifted", CT_CATEGORY}, // 10
    {"Lunch", "Lunch", CT_CATEGORY}, // 11
    {"Migration", "Migratory", CT_CATEGORY}, // 12
    {"Special ED", "Special ED", CT_CATEGORY}, // 13
    {"Home City", "Home City", CT_TEXT}, // 14
    {"Home ZIP", "Home ZIP", CT_CATEGORY}, // 15
    {"Opt Profile 1", "Optional Perennial Background 1", CT_CATEGORY}, // 16
    {"Opt Profile 2", "Optional Perennial Background 2", CT_CATEGORY}, // 17
    {"Opt Profile 3", "Optional Perennial Background 3", CT_CATEGORY}, // 18
    {"Opt Back Text 1", "Optional Perennial Background String 1", CT_TEXT}, // 19
    {"Opt Back Text 2", "Optional Perennial Background String 2", CT_TEXT}, // 20
    {"Opt Back Text 3", "Optional Perennial Background String 3", CT_TEXT}, // 21
    {"Opt Profile Date", "Optional Perennial Date 1", CT_DATE}, // 22
};

// Position is the column number less 23, since this part starts at Year: column 26 is entry 3 and
// column 143 is entry 120. Using a column number directly as the index would read the wrong entry,
// or run past the end for the high columns. Columns 26 and 31 to 38 are Category here but Number
// in the built-in table, while 39 to 48 are Number in both. Columns 49, 50, 110 and 111 keep type
// and second string but have another first string, such as "Opt Back Dec 1" against "Opt Decimal
// Backgrnd 1", so these columns cannot be matched across the tables by that string.
const ColumnSchemaEntry DefaultAnnualColumns[kAnnualColumnCount] = {
    {"Year", "Year", CT_NUMBER}, // 23
    {"School ID", "School ID", CT_CATEGORY}, // 24
    {"Years at school", "Years at Current School", CT_NUMBER}, // 25
    {"Current Grade", "Grade Level", CT_CATEGORY}, // 26
    {"Lang Proficiency", "Language Proficiency", CT_CATEGORY}, // 27
    {"AFDC", "AFDC Recipient", CT_CATEGORY}, // 28
    {"Bussed", "Bussed", CT_CATEGORY}, // 29
    {"Attendance", "Attendance", CT_NUMBER}, // 30
    {"Opt Backgrnd 01", "Optional Background 1", CT_CATEGORY}, // 31
    {"Opt Backgrnd 02", "Optional Background 2", CT_CATEGORY}, // 32
    {"Opt Backgrnd 03", "Optional Background 3", CT_CATEGORY}, // 33
    {"Opt Backgrnd 04", "Optional Background 4", CT_CATEGORY}, // 34
    {"Opt Backgrnd 05", "Optional Background 5", CT_CATEGORY}, // 35
    {"Opt Backgrnd 06", "Optional Background 6", CT_CATEGORY}, // 36
    {"Opt Backgrnd 07", "Optional Background 7", CT_CATEGORY}, // 37
    {"Opt Backgrnd 08", "Optional Background 8", CT_CATEGORY}, // 38
    {"Opt Backgrnd 09", "Optional Background 9", CT_NUMBER}, // 39
    {"Opt Backgrnd 10", "Optional Background 10", CT_NUMBER}, // 40
    {"Opt Backgrnd 11", "Optional Background 11", CT_NUMBER}, // 41
    {"Opt Backgrnd 12", "Optional Background 12", CT_NUMBER}, // 42
    {"Opt Backgrnd 13", "Optional Background 13", CT_NUMBER}, // 43
    {"Opt Backgrnd 14", "Optional Background 14", CT_NUMBER}, // 44
    {"Opt Backgrnd 15", "Optional Background 15", CT_NUMBER}, // 45
    {"Opt Backgrnd 16", "Optional Background 16", CT_NUMBER}, // 46
    {"Opt Backgrnd 17", "Optional Background 17", CT_NUMBER}, // 47
    {"Opt Backgrnd 18", "Optional Background 18", CT_NUMBER}, // 48
    {"Opt Back Dec 1", "Optional Background 19", CT_DECIMAL}, // 49
    {"Opt Back Dec 2", "Optional Background 20", CT_DECIMAL}, // 50
    {"Opt Add Date 1", "Optional Background Date 1", CT_DATE}, // 51
    {"Opt Add Date 2", "Optional Background Date 2", CT_DATE}, // 52
    {"Opt Add Text 1", "Optional Background String 1", CT_TEXT}, // 53
    {"Opt Add Text 2", "Optional Background String 2", CT_TEXT}, // 54
    {"Opt Add Text 3", "Optional Background String 3", CT_TEXT}, // 55
    {"Opt Add Text 4", "Optional Background String 4", CT_TEXT}, // 56
    {"Opt Add Text 5", "Optional Background String 5", CT_TEXT}, // 57
    {"Opt Backgrnd2 01", "Optional Background Category 1", CT_CATEGORY}, // 58
    {"Opt Backgrnd2 02", "Optional Background Category 2", CT_CATEGORY}, // 59
    {"Opt Backgrnd2 03", "Optional Background Category 3", CT_CATEGORY}, // 60
    {"Opt Backgrnd2 04", "Optional Background Category 4", CT_CATEGORY}, // 61
    {"Opt Backgrnd2 05", "Optional Background Category 5", CT_CATEGORY}, // 62
    {"Opt Backgrnd2 06", "Optional Background Category 6", CT_CATEGORY}, // 63
    {"Opt Backgrnd2 07", "Optional Background Category 7", CT_CATEGORY}, // 64
    {"Opt Backgrnd2 08", "Optional Background Category 8", CT_CATEGORY}, // 65
    {"Opt Backgrnd2 09", "Optional Background Category 9", CT_CATEGORY}, // 66
    {"Opt Backgrnd2 10", "Optional Background Category 10", CT_CATEGORY}, // 67
    {"Opt Backgrnd2 11", "Optional Background Category 11", CT_CATEGORY}, // 68
    {"Opt Backgrnd2 12", "Optional Background Category 12", CT_CATEGORY}, // 69
    {"Opt Backgrnd2 13", "Optional Background Category 13", CT_CATEGORY}, // 70
    {"Opt Backgrnd2 14", "Optional Background Category 14", CT_CATEGORY}, // 71
    {"Opt Backgrnd2 15", "Optional Background Category 15", CT_CATEGORY}, // 72
    {"Opt Backgrnd2 16", "Optional Background Category 16", CT_CATEGORY}, // 73
    {"Opt Backgrnd2 17", "Optional Background Category 17", CT_CATEGORY}, // 74
    {"Opt Backgrnd2 18", "Optional Background Category 18", CT_CATEGORY}, // 75
    {"Opt Backgrnd2 19", "Optional Background Category 19", CT_CATEGORY}, // 76
    {"Opt Backgrnd2 20", "Optional Background Category 20", CT_CATEGORY}, // 77
    {"Opt Backgrnd2 21", "Optional Background Category 21", CT_CATEGORY}, // 78
    {"Opt Backgrnd2 22", "Optional Background Category 22", CT_CATEGORY}, // 79
    {"Opt Backgrnd2 23", "Optional Background Category 23", CT_CATEGORY}, // 80
    {"Opt Backgrnd2 24", "Optional Background Category 24", CT_CATEGORY}, // 81
    {"Opt Backgrnd2 25", "Optional Background Category 25", CT_CATEGORY}, // 82
    {"Opt Backgrnd2 26", "Optional Background Category 26", CT_CATEGORY}, // 83
    {"Opt Backgrnd2 27", "Optional Background Category 27", CT_CATEGORY}, // 84
    {"Opt Backgrnd2 28", "Optional Background Category 28", CT_CATEGORY}, // 85
    {"Opt Backgrnd2 29", "Optional Background Category 29", CT_CATEGORY}, // 86
    {"Opt Backgrnd2 30", "Optional Background Category 30", CT_CATEGORY}, // 87
    {"NRT Lang Arts", "NRT Language Arts", CT_NUMBER}, // 88
    {"NRT Math", "NRT Math", CT_NUMBER}, // 89
    {"PBA Lang Arts", "PBA Language Arts", CT_NUMBER}, // 90
    {"PBA Math", "PBA Math", CT_NUMBER}, // 91
    {"Opt Score 01", "Optional Outcome 1", CT_NUMBER}, // 92
    {"Opt Score 02", "Optional Outcome 2", CT_NUMBER}, // 93
    {"Opt Score 03", "Optional Outcome 3", CT_NUMBER}, // 94
    {"Opt Score 04", "Optional Outcome 4", CT_NUMBER}, // 95
    {"Opt Score 05", "Optional Outcome 5", CT_NUMBER}, // 96
    {"Opt Score 06", "Optional Outcome 6", CT_NUMBER}, // 97
    {"Opt Score 07", "Optional Outcome 7", CT_NUMBER}, // 98
    {"Opt Score 08", "Optional Outcome 8", CT_NUMBER}, // 99
    {"Opt Score 09", "Optional Outcome 9", CT_NUMBER}, // 100
    {"Opt Score 10", "Optional Outcome 10", CT_NUMBER}, // 101
    {"Opt Score 11", "Optional Outcome 11", CT_NUMBER}, // 102
    {"Opt Score 12", "Optional Outcome 12", CT_NUMBER}, // 103
    {"Opt Score 13", "Optional Outcome 13", CT_NUMBER}, // 104
    {"Opt Score 14", "Optional Outcome 14", CT_NUMBER}, // 105
    {"Opt Score 15", "Optional Outcome 15", CT_NUMBER}, // 106
    {"Opt Score 16", "Optional Outcome 16", CT_NUMBER}, // 107
    {"Opt Score 17", "Optional Outcome 17", CT_NUMBER}, // 108
    {"Opt Score 18", "Optional Outcome 18", CT_NUMBER}, // 109
    {"Opt Score Dec 1", "Optional Outcome 19", CT_DECIMAL}, // 110
    {"Opt Score Dec 2", "Optional Outcome 20", CT_DECIMAL}, // 111
    {"Opt Score Text 1", "Optional Outcome String 1", CT_TEXT}, // 112
    {"Opt Score Text 2", "Optional Outcome String 2", CT_TEXT}, // 113
    {"Opt Decimal2 1", "Optional Decimal Score 1", CT_DECIMAL}, // 114
    {"Opt Decimal2 2", "Optional Decimal Score 2", CT_DECIMAL}, // 115
    {"Opt Decimal2 3", "Optional Decimal Score 3", CT_DECIMAL}, // 116
    {"Opt Decimal2 4", "Optional Decimal Score 4", CT_DECIMAL}, // 117
    {"Opt Decimal2 5", "Optional Decimal Score 5", CT_DECIMAL}, // 118
    {"Opt Score2 01", "Optional Score 1", CT_NUMBER}, // 119
    {"Opt Score2 02", "Optional Score 2", CT_NUMBER}, // 120
    {"Opt Score2 03", "Optional Score 3", CT_NUMBER}, // 121
    {"Opt Score2 04", "Optional Score 4", CT_NUMBER}, // 122
    {"Opt Score2 05", "Optional Score 5", CT_NUMBER}, // 123
    {"Opt Score2 06", "Optional Score 6", CT_NUMBER}, // 124
    {"Opt Score2 07", "Optional Score 7", CT_NUMBER}, // 125
    {"Opt Score2 08", "Optional Score 8", CT_NUMBER}, // 126
    {"Opt Score2 09", "Optional Score 9", CT_NUMBER}, // 127
    {"Opt Score2 10", "Optional Score 10", CT_NUMBER}, // 128
    {"Opt Score2 11", "Optional Score 11", CT_NUMBER}, // 129
    {"Opt Score2 12", "Optional Score 12", CT_NUMBER}, // 130
    {"Opt Score2 13", "Optional Score 13", CT_NUMBER}, // 131
    {"Opt Score2 14", "Optional Score 14", CT_NUMBER}, // 132
    {"Opt Score2 15", "Optional Score 15", CT_NUMBER}, // 133
    {"Opt Score2 16", "Optional Score 16", CT_NUMBER}, // 134
    {"Opt Score2 17", "Optional Score 17", CT_NUMBER}, // 135
    {"Opt Score2 18", "Optional Score 18", CT_NUMBER}, // 136
    {"Opt Score2 19", "Optional Score 19", CT_NUMBER}, // 137
    {"Opt Score2 20", "Optional Score 20", CT_NUMBER}, // 138
    {"Opt Score2 21", "Optional Score 21", CT_NUMBER}, // 139
    {"Opt Score2 22", "Optional Score 22", CT_NUMBER}, // 140
    {"Opt Score2 23", "Optional Score 23", CT_NUMBER}, // 141
    {"Opt Score2 24", "Optional Score 24", CT_NUMBER}, // 142
    {"Opt Score2 25", "Optional Score 25", CT_NUMBER}, // 143
};
