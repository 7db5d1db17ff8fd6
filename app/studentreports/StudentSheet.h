#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/GdiObject.h"

#include <QString>

#include <vector>

class CDaoDatabase;

// What one individual student sheet carries, object by object, before it is written: the
// values the report computes for a student. A writer turns it into the rows of one print job.
// A text field's text is written only once set (textSet), so an unset field keeps its
// definition's text; an empty text that was set blanks it.
struct CSheetTextField
{
    QString title;
    QString text;
    bool textSet = false;

    void SetText(const QString &value)
    {
        text = value;
        textSet = true;
    }
};

// A value that is not there: the student has no valid value of the column.
inline constexpr int kNoSheetValue = -2147483647 - 1;

// Values are integers in the sheet's units: the shown value times ten to the power of the
// decimals beside it (a Decimal's 2.50 is 250 with 2, a Number's 75 is 75 with 0).
struct CSheetCompareEntry
{
    QString label;
    int priVal = 0;
    int cmpVal = 0;
    int sort = 0;
    int decimals = 0;
    bool operator==(const CSheetCompareEntry &) const = default;
};

struct CSheetCompareList
{
    QString priLabel;
    QString cmpLabel;
    std::vector<CSheetCompareEntry> entries;
};

struct CSheetMultiBarEntry
{
    QString name;
    int value = 0;
    COLORREF color = 0;
    int sort = 0;
    bool operator==(const CSheetMultiBarEntry &) const = default;
};

struct CSheetMultiBar
{
    QString text;
    int min = 0;
    int max = 0;
    int decimals = 0;
    int biColor = 0;
    COLORREF priColor = 0;
    COLORREF cmpColor = 0;
    std::vector<CSheetMultiBarEntry> entries;
};

struct CSheetFloatSection
{
    QString label;
    COLORREF color = 0;
    int size = 0;
    int sort = 0;
    bool operator==(const CSheetFloatSection &) const = default;
};

struct CSheetFloatIndicator
{
    QString label;
    int value = 0;
    int sort = 0;
    bool operator==(const CSheetFloatIndicator &) const = default;
};

struct CSheetFloatingBar
{
    QString text;
    int min = 0;
    int max = 0;
    int decimals = 0;
    QString priIndLabel;
    int priIndValue = 0;
    int priInd = 0;
    std::vector<CSheetFloatSection> sections;
    std::vector<CSheetFloatIndicator> indicators;
};

// The sheet's objects under the names of the sheet's controls: the header labels (student
// name, school, date), the six student fields, and per section its title and year labels,
// its heading field, its compare list and its chart.
struct CStudentSheet
{
    QString m_Label1;
    QString m_Label2;
    QString m_Label3;
    CSheetTextField m_TextField1;
    CSheetTextField m_TextField2;
    CSheetTextField m_TextField3;
    CSheetTextField m_TextField4;
    CSheetTextField m_TextField5;
    CSheetTextField m_TextField6;
    QString m_Label4;
    QString m_Label5;
    CSheetTextField m_TextField7;
    CSheetCompareList m_CompareList1;
    CSheetMultiBar m_MultiBar;
    QString m_Label6;
    QString m_Label7;
    CSheetTextField m_TextField8;
    CSheetCompareList m_CompareList2;
    CSheetFloatingBar m_FloatingBar;

    // The sheet in whole units, for a reports database made before values carried decimals:
    // each value rounded half away from zero, the slices spanning their edges' whole values.
    void ToWholeUnits();
};

// The external report writer as the report sees it: one batch per run, one sheet per
// student as a job of that batch, the batch row last. Results are 1 on success, 0 when the
// writer failed (it has logged why).
class CStudentSheetWriter
{
public:
    virtual ~CStudentSheetWriter() = default;
    // Starts the batch of a run; its identifier as GUID text.
    virtual QString BeginBatch() = 0;
    // One sheet as a job of the batch, into the reports database.
    virtual int PrintSheet(const CStudentSheet &sheet, CDaoDatabase *pDatabase) = 0;
    // The batch row with its owner; the batch is done afterwards.
    virtual int PrintBatch(const QString &owner, CDaoDatabase *pDatabase) = 0;
};
