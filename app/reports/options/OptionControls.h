#pragma once

#include "platform/base/Types.h"

#include <QString>

class CComboYears;
class CFilterList;
class CJOVDoc;
class CReport;
class QComboBox;
class QLineEdit;
class QWidget;

// What the chart settings dialogs share: the group drop-down with its "Set Group" entry, the
// variable drop-down with type images, the year a dialog opens with, and the checks of
// numbers typed into edits with their standard messages.
namespace ReportOptions {

inline constexpr int kSetGroupItem = 1;
// Number and Decimal, and Category (bit t-1 for column type t).
inline constexpr unsigned int kNumberTypes = 34;
inline constexpr unsigned int kCategoryTypes = 4;
inline constexpr unsigned int kPerennialAndAnnual = 3;
inline constexpr unsigned int kAnnualOnly = 2;

// The current group's name, or "No filter" when the list has none.
QString CurrentGroupName(CFilterList &groups);
// Item 0 the current group's name or "No filter"; item 1 "Set Group" and item 0 selected
// while the list holds a group, else item 0 alone and nothing selected.
void FillGroupChoice(QComboBox &combo, CFilterList &groups);
// The groups dialog picks one group for the list. It works on a copy, so a cancelled pick
// leaves the list as it was. TRUE on OK.
BOOL PickOneGroup(QWidget *parent, CJOVDoc *pDoc, CFilterList &groups);
// A choice in the group drop-down: "Set Group" picks a group and refills the drop-down; any
// other choice, and a cancelled pick, leaves it showing item 0.
void OnGroupChoice(QWidget *parent, CJOVDoc *pDoc, QComboBox &combo, CFilterList &groups, int index);

// The used perennial (tables 1) and annual (tables 2) variables of the types in the mask,
// without the Year column, with their type images; item data = column number. The column
// is selected when listed, else nothing is.
void FillVariableChoice(QComboBox &combo, CJOVDoc *pDoc, unsigned int tables, unsigned int typeMask,
                        BOOL includePercentileRank, int column);
// The column of the selected item, -1 for none.
int SelectedColumn(const QComboBox &combo);

// The years of the data without "All Years", the year selected; a year that may not be
// chosen is the document's selected year, shown disabled. The year shown.
int FillYearChoice(CComboYears &combo, CJOVDoc *pDoc, int year, BOOL selectable);

// The year a chart dialog opens with: the chart's own year when the report follows all
// years or the chart has one, else the selected year. 0 selects the latest year.
int OpeningYear(const CReport &report, int chartYear);
// The year a new gauge, histogram or pie takes: the latest year of the data when the
// report follows all years, else the selected year.
int DefaultYear(const CReport &report);

// Reads an integer from minimum to maximum; FALSE after the standard message, with the
// focus on the edit.
BOOL ReadInt(QLineEdit &edit, int minimum, int maximum, int *pValue, QWidget *parent);
// Reads a number; FALSE after the standard message.
BOOL ReadFloat(QLineEdit &edit, float *pValue, QWidget *parent);
// At most that many characters; FALSE after the standard message.
BOOL CheckLength(QLineEdit &edit, int maximum, QWidget *parent);
// The longest report name or caption: the report database's title field and the name of the
// bitmap file a report is saved to hold 255 characters.
inline constexpr int kMaxTitleLength = 255;
// FALSE, after telling the user, when the report's name or caption holds a control character
// or is longer than kMaxTitleLength.
BOOL CheckTitleAndCaption(const QString &title, const QString &caption, QWidget *parent);

} // namespace ReportOptions
