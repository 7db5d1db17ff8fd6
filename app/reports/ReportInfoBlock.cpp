// The printed header block of a report.

#include "app/reports/ReportInfoBlock.h"

#include "app/reports/ReportHeaderInfo.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"

#include <algorithm>

// Keeps the rows of a printed header block and draws them as labels beside their values. Fill
// replaces all rows from the header record, and a row without values, such as Variable(s) with an
// empty list, still keeps its label. The item and value methods edit the same list and check their
// indexes before touching it. GetFontHeight derives one height from the rectangle, the limit and
// the line count, and Draw steps down the rows by it. The height is worked out anew at each Draw,
// so the rectangle and rows can be set in any order before that.
void CReportInfoBlock::Fill(const ReportHeaderInfo &info)
{
    m_aItems.clear();
    AddValue(AddItem(QStringLiteral("School")), info.m_strSchool);
    AddValue(AddItem(QStringLiteral("Main Group")), info.m_strMainGroup);
    const int variables = AddItem(QStringLiteral("Variable(s)"));
    for (const QString &line : info.m_aVariables)
        AddValue(variables, line);
    AddValue(AddItem(QStringLiteral("Year")), info.m_strYear);
    AddValue(AddItem(QStringLiteral("Question")), info.m_strQuestion);
    AddValue(AddItem(QStringLiteral("Created On")), info.m_strCreatedOn);
}

int CReportInfoBlock::AddItem(const QString &label)
{
    m_aItems.push_back({label, {}});
    return GetItemCount() - 1;
}

BOOL CReportInfoBlock::InsertItem(int index, const QString &label)
{
    // An index equal to the count is accepted and appends.
    if (index < 0 || index > GetItemCount())
        return FALSE;
    m_aItems.insert(m_aItems.begin() + index, CReportInfoItem{label, {}});
    return TRUE;
}

BOOL CReportInfoBlock::SetItem(int index, const QString &label)
{
    if (!IsItem(index))
        return FALSE;
    // The whole item is replaced, so its value lines go with the old label.
    m_aItems[index] = {label, {}};
    return TRUE;
}

BOOL CReportInfoBlock::RemoveItem(int index)
{
    if (!IsItem(index))
        return FALSE;
    m_aItems.erase(m_aItems.begin() + index);
    return TRUE;
}

void CReportInfoBlock::SetItemCount(int count)
{
    // Growing adds items with an empty label and no values; a negative count empties the list.
    m_aItems.resize(static_cast<size_t>(std::max(count, 0)));
}

const CReportInfoItem *CReportInfoBlock::GetItem(int index) const
{
    // The pointer goes into the vector, so adding, inserting or removing items can invalidate it.
    return IsItem(index) ? &m_aItems[index] : nullptr;
}

int CReportInfoBlock::AddValue(int item, const QString &text)
{
    if (!IsItem(item))
        return -1;
    m_aItems[item].m_aValues.append(text);
    return GetLastValueIndex(item);
}

BOOL CReportInfoBlock::InsertValue(int item, int position, const QString &text)
{
    // A position equal to the count is accepted and appends; RemoveValue stops one short of that.
    if (!IsItem(item) || position < 0 || position > GetValueCount(item))
        return FALSE;
    m_aItems[item].m_aValues.insert(position, text);
    return TRUE;
}

int CReportInfoBlock::GetValueCount(int item) const
{
    return IsItem(item) ? static_cast<int>(m_aItems[item].m_aValues.size()) : 0;
}

BOOL CReportInfoBlock::SetValueCount(int item, int count)
{
    if (!IsItem(item) || count < 0)
        return FALSE;
    // Shrinking drops values from the end, growing adds empty lines, and each empty line takes up
    // height in the block.
    m_aItems[item].m_aValues.resize(count);
    return TRUE;
}

BOOL CReportInfoBlock::RemoveAllValues(int item)
{
    if (!IsItem(item))
        return FALSE;
    m_aItems[item].m_aValues.clear();
    return TRUE;
}

BOOL CReportInfoBlock::RemoveValue(int item, int position)
{
    if (!IsItem(item) || position < 0 || position >= GetValueCount(item))
        return FALSE;
    m_aItems[item].m_aValues.removeAt(position);
    return TRUE;
}

int CReportInfoBlock::GetLineCount() const
{
    int lines = 0;
    // This must match the way Draw moves down, or the rows would run past the block. Items with 0,
    // 1 and 3 values take 1 + 1 + 3 = 5 lines.
    for (const CReportInfoItem &item : m_aItems)
        lines += item.m_aValues.isEmpty() ? 1 : static_cast<int>(item.m_aValues.size());
    return lines;
}

int CReportInfoBlock::GetFontHeight() const
{
    CRect rect = m_rect;
    rect.NormalizeRect();
    // A block without items still gets one line's font, so nothing divides by zero.
    const int lines = std::max(GetLineCount(), 1);
    // Rounded down so that the lines together do not exceed the block: height 103 over 5 lines
    // gives 20, and a limit of 14 lowers that to 14. A limit of 0 means no limit.
    int height = rect.Height() / lines;
    if (height > m_nMaxFontHeight && m_nMaxFontHeight != 0)
        height = m_nMaxFontHeight;
    return height;
}

BOOL CReportInfoBlock::Draw(CDC *pDC)
{
    if (!pDC)
        return TRUE;
    CDCStateGuard saved(pDC);

    CRect rect = m_rect;
    rect.NormalizeRect();
    const int labelWidth = static_cast<int>(rect.Width() * 0.25);
    const int valueWidth = rect.Width() - labelWidth;
    const CRect labelColumn(rect.left, rect.top, rect.left + labelWidth, rect.bottom);
    // Rectangle leaves out the right edge it is given, so the value column starts one unit early
    // to share the dividing line. In a width of 400 the labels span 0 to 100 with their border at
    // 99, and the values start at 400 - 300 - 1 = 99.
    const CRect valueColumn(rect.right - valueWidth - 1, rect.top, rect.right, rect.bottom);

    pDC->SetBkMode(TRANSPARENT);
    pDC->SelectStockObject(BLACK_PEN);
    CBrush grey(RGB(192, 192, 192));
    CBrush white(RGB(255, 255, 255));
    pDC->SelectObject(&grey);
    pDC->Rectangle(labelColumn);
    pDC->SelectObject(&white);
    pDC->Rectangle(valueColumn);

    const int fontHeight = GetFontHeight();
    CFont normal;
    // A positive height sets the full cell, so a line of text fits the step of fontHeight used
    // below.
    normal.CreateFont(fontHeight, 0, 0, 0, FW_DONTCARE, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    CFont bold;
    bold.CreateFont(fontHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));

    const int indent = labelWidth / 10;
    int y = rect.top;
    for (const CReportInfoItem &item : m_aItems) {
        pDC->SelectObject(&bold);
        // The label shares its y with the item's first value; y moves only after a value or an
        // empty item.
        CRect labelRect(labelColumn.left, y, labelColumn.right - indent, y + fontHeight);
        pDC->DrawText(item.m_strLabel, &labelRect, DT_RIGHT | DT_SINGLELINE | DT_END_ELLIPSIS);
        pDC->SelectObject(&normal);
        if (item.m_aValues.isEmpty()) {
            y += fontHeight;
            continue;
        }
        for (const QString &value : item.m_aValues) {
            CRect valueRect(valueColumn.left + indent, y, valueColumn.right, y + fontHeight);
            pDC->DrawText(value, &valueRect, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
            y += fontHeight;
        }
    }
    return TRUE;
}
