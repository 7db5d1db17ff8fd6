#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/Geometry.h"

#include <QString>
#include <QStringList>

#include <vector>

class CDC;
struct ReportHeaderInfo;

// One row of the printed header block: a label and its value lines.
struct CReportInfoItem
{
    QString m_strLabel;
    QStringList m_aValues;
};

// The two-column block printed below a report with "Print Descriptions": bold labels on
// light grey at the left, value lines on white at the right, one font for every line,
// sized so that all lines fit the block.
class CReportInfoBlock
{
public:
    CReportInfoBlock() = default;
    virtual ~CReportInfoBlock() = default;

    // The six rows the printing routine shows: School, Main Group, Variable(s), Year,
    // Question and Created On, from the report's header record.
    void Fill(const ReportHeaderInfo &info);

    // Items. Indexes outside the list change nothing (and give FALSE or an empty result).
    int AddItem(const QString &label);
    BOOL InsertItem(int index, const QString &label);
    BOOL SetItem(int index, const QString &label);
    BOOL RemoveItem(int index);
    int GetItemCount() const { return static_cast<int>(m_aItems.size()); }
    void SetItemCount(int count);
    const CReportInfoItem *GetItem(int index) const;

    // Value lines of one item.
    int AddValue(int item, const QString &text);
    BOOL InsertValue(int item, int position, const QString &text);
    int GetValueCount(int item) const;
    int GetLastValueIndex(int item) const { return GetValueCount(item) - 1; }
    BOOL SetValueCount(int item, int count);
    BOOL RemoveAllValues(int item);
    BOOL RemoveValue(int item, int position);

    void SetRect(const CRect &rect) { m_rect = rect; }
    CRect GetRect() const { return m_rect; }
    void SetFontHeight(int height) { m_nMaxFontHeight = height; }

    // The lines the block shows: an item without values takes one.
    int GetLineCount() const;
    // The font height Draw uses: the block's height shared by its lines, at most the limit.
    int GetFontHeight() const;
    BOOL Draw(CDC *pDC);

private:
    bool IsItem(int index) const { return index >= 0 && index < GetItemCount(); }

    int m_nMaxFontHeight = 0;
    CRect m_rect;
    std::vector<CReportInfoItem> m_aItems;
};
