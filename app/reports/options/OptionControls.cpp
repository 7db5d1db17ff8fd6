/*
 * Gives chart settings dialogs common ways to fill drop-downs, choose an opening year and check
 * typed values. Variable drop-downs carry column numbers as item data, which FillVariableChoice
 * writes and SelectedColumn reads back. The number readers store a value only when it passes;
 * otherwise Refuse shows the message, returns the user to the edit and supplies the FALSE result.
 */
#include "app/reports/options/OptionControls.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboYears.h"
#include "app/document/ui/TypeImages.h"
#include "app/document/ui/VariablePicker.h"
#include "app/groups/FilterList.h"
#include "app/groups/OperatorHost.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/Report.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace ReportOptions {

QString CurrentGroupName(CFilterList &groups)
{
    // The count is tested first so that an empty list is not asked for its current filter. A null
    // filter also shows as "No filter".
    const CFilter *pCurrent = groups.GetFilterCount() > 0 ? groups.GetCurrentFilter() : nullptr;
    return pCurrent ? pCurrent->GetName() : QStringLiteral("No filter");
}

void FillGroupChoice(QComboBox &combo, CFilterList &groups)
{
    combo.clear();
    combo.addItem(CurrentGroupName(groups));
    if (groups.GetFilterCount() > 0) {
        combo.addItem(QStringLiteral("Set Group"));
        combo.setCurrentIndex(0);
    } else {
        // Adding the first item to an empty combo box selects it, so the selection has to be
        // cleared explicitly.
        combo.setCurrentIndex(-1);
    }
}

BOOL PickOneGroup(QWidget *parent, CJOVDoc *pDoc, CFilterList &groups)
{
    CFilterList picked;
    picked.Copy(groups);
    if (!CDlgFilters::PickGroups(parent, pDoc, picked, FALSE))
        return FALSE;
    groups.Copy(picked);
    return TRUE;
}

void OnGroupChoice(QWidget *parent, CJOVDoc *pDoc, QComboBox &combo, CFilterList &groups, int index)
{
    if (index == kSetGroupItem && PickOneGroup(parent, pDoc, groups))
        FillGroupChoice(combo, groups);
    else
        combo.setCurrentIndex(0);
}

void FillVariableChoice(QComboBox &combo, CJOVDoc *pDoc, unsigned int tables, unsigned int typeMask,
                        BOOL includePercentileRank, int column)
{
    combo.clear();
    if (!pDoc)
        return;
    const CVariablePicker picker(pDoc->m_dictionary);
    for (const CVariableChoice &choice : picker.VariableComboEx(FALSE, tables, typeMask, FALSE, includePercentileRank))
        combo.addItem(CTypeImages::Icon(choice.image), choice.text, choice.column);
    // Adding items has already selected the first one, so this is needed even for no selection. If
    // column 7 is the third item, findData gives 2; an unlisted column gives -1.
    combo.setCurrentIndex(column < 0 ? -1 : combo.findData(column));
}

int SelectedColumn(const QComboBox &combo)
{
    const int index = combo.currentIndex();
    return index < 0 ? -1 : combo.itemData(index).toInt();
}

int FillYearChoice(CComboYears &combo, CJOVDoc *pDoc, int year, BOOL selectable)
{
    combo.m_bAllYears = FALSE;
    combo.SetDocument(pDoc);
    combo.LoadYears();
    // Without a document the passed year stays, even when the box is disabled.
    if (!selectable && pDoc)
        year = pDoc->m_preferences.m_nYear;
    combo.setEnabled(selectable);
    combo.SelectYear(year);
    // This is the year requested, not one read from the combo, so 0 comes back as 0.
    return year;
}

int OpeningYear(const CReport &report, int chartYear)
{
    const COperatorHost *pHost = report.GetHost();
    // For a host set to 2010, a chart year of 0 opens with 2010 and a chart year of 2008 stays
    // 2008. If the host shows all years, 0 stays 0.
    if (!pHost || pHost->ShowsAllYears() || chartYear != 0)
        return chartYear;
    return pHost->GetSelectedYear();
}

int DefaultYear(const CReport &report)
{
    const COperatorHost *pHost = report.GetHost();
    // A report without a host is treated like one that follows all years; without a document as
    // well, the result is 0.
    if (pHost && !pHost->ShowsAllYears())
        return pHost->GetSelectedYear();
    CJOVDoc *pDoc = report.GetDocument();
    return pDoc ? pDoc->GetMaxYear() : 0;
}

namespace {
// Focus moves after the message closes, and the text is selected so that typing replaces it.
// Returning FALSE lets callers return this call directly.
BOOL Refuse(QLineEdit &edit, const QString &text, QWidget *parent)
{
    CMessageBox::Show(text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, parent);
    edit.setFocus();
    edit.selectAll();
    return FALSE;
}
} // namespace

BOOL ReadInt(QLineEdit &edit, int minimum, int maximum, int *pValue, QWidget *parent)
{
    bool ok = false;
    // Parsing in 64 bits lets 3000000000 reach the range check and get the range message. Empty
    // text and "12.5" fail here. The later cast to int cannot overflow, because both bounds are
    // ints.
    const qlonglong value = edit.text().trimmed().toLongLong(&ok);
    if (!ok)
        return Refuse(edit, QStringLiteral("Please enter an integer."), parent);
    if (value < minimum || value > maximum)
        return Refuse(edit, QStringLiteral("Please enter an integer between %1 and %2.").arg(minimum).arg(maximum),
                      parent);
    *pValue = static_cast<int>(value);
    return TRUE;
}

BOOL ReadFloat(QLineEdit &edit, float *pValue, QWidget *parent)
{
    bool ok = false;
    const float value = edit.text().trimmed().toFloat(&ok);
    // Text such as "inf" or "nan" can convert successfully, so finiteness is tested separately.
    if (!ok || !std::isfinite(value))
        return Refuse(edit, QStringLiteral("Please enter a number."), parent);
    *pValue = value;
    return TRUE;
}

BOOL CheckLength(QLineEdit &edit, int maximum, QWidget *parent)
{
    // The text is not trimmed, so leading and trailing spaces count.
    if (edit.text().size() <= maximum)
        return TRUE;
    return Refuse(edit, QStringLiteral("Enter no more than %1 characters.").arg(maximum), parent);
}

BOOL CheckTitleAndCaption(const QString &title, const QString &caption, QWidget *parent)
{
    const bool ok = CheckTypedTexts({{title, QStringLiteral("report name"), kMaxTitleLength},
                                     {caption, QStringLiteral("caption"), kMaxTitleLength}},
                                    parent);
    return ok ? TRUE : FALSE;
}

} // namespace ReportOptions
