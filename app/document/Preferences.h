#pragma once

#include "platform/base/RuntimeClass.h"
#include "platform/base/Types.h"

#include <vector>

class CArchive;

// Where a layout reads its widths back from just before it is stored: the list that shows
// it (the student grid, the report list). Implemented by the list widgets.
class CColumnWidthSource
{
public:
    virtual ~CColumnWidthSource() = default;
    virtual int GetColumnWidth(int position) const = 0;
};

// The shown columns of a list, left to right, with their pixel widths.
class CColumnLayout
{
public:
    static constexpr int kDefaultWidth = 96;

    CColumnLayout();
    virtual ~CColumnLayout() = default;

    int GetCount() const { return static_cast<int>(m_anColumns.size()); }
    // -1 for a position outside the layout.
    int GetColumn(int position) const;
    // Positions outside the layout give 0 and are not changed.
    int GetColumnWidth(int position) const;
    void SetColumnWidth(int position, int width);
    // Inserts at position + 1 (position -1 puts it first), width 96.
    void InsertColumn(int column, int position);
    void ReplaceColumn(int column, int position);
    void RemoveColumn(int position);
    // Back to the nine default columns; the width source stays. The new count.
    int Reset();

    // The layout's record. When loading, a record of no columns leaves the layout as it is.
    void Serialize(CArchive &ar);

    // Not owned; may be null.
    CColumnWidthSource *m_pListCtrl = nullptr;
    int m_nContextColumn = -1;
    std::vector<int> m_anColumns;
    std::vector<int> m_anWidths;

private:
    bool IsPosition(int position) const { return position >= 0 && position < GetCount(); }
};

// The per-project view preferences (year choice, the two list layouts) and the two
// program-wide settings "Recompute Reports" and "Record Cutoff", which live in the settings,
// not in the project.
class CPreferences : public CObject
{
    JOV_DECLARE_SERIAL(CPreferences)
public:
    static constexpr int kDefaultRecordCutoff = 10;

    CPreferences() = default;
    ~CPreferences() override = default;

    // The record inside the ".ddf" archive: year choice and both layouts.
    void Serialize(CArchive &ar) override;

    // Section "Preferences" of the settings.
    void ReadProfile();
    void WriteProfile() const;

    BOOL m_bAllYears = TRUE;
    int m_nYear = 0;
    CColumnLayout m_layoutGrid;
    CColumnLayout m_layoutReportList;
    BOOL m_bRecomputeReports = TRUE;
    int m_nRecordCutoff = kDefaultRecordCutoff;
};
