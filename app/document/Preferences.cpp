/*
 * Keeps the columns of a list and their widths as two parallel arrays, and stores the preferences
 * in two places. The year choice and both layouts go through the project archive, where loading
 * must read in the order of storing. The recompute and cutoff settings go through the installation
 * settings, by separate calls that Serialize does not make.
 */
#include "app/document/Preferences.h"

#include "platform/base/Archive.h"
#include "platform/base/InstallationSettings.h"

#include <algorithm>
#include <array>

JOV_IMPLEMENT_SERIAL(CPreferences, CObject, 0)

namespace {

// "Student ID", "First Name", "Last Name", "Gender", "Grade Level", "Ethnicity",
// "Language Proficiency", "NRT Language Arts", "NRT Math".
constexpr std::array<int, 9> kDefaultColumns = {0, 2, 4, 5, 26, 7, 27, 88, 89};

const QString kSection = QStringLiteral("Preferences");
const QString kRecompute = QStringLiteral("Recompute Reports");
const QString kCutoff = QStringLiteral("Record Cutoff");

void WriteArray(CArchive &ar, const std::vector<int> &values)
{
    // The count goes first because ReadArray sizes its vector from it.
    ar.WriteCount(static_cast<qsizetype>(values.size()));
    for (const int value : values)
        ar << value;
}

void ReadArray(CArchive &ar, std::vector<int> &values)
{
    const qsizetype count = ar.ReadCount();
    values.assign(static_cast<size_t>(count), 0);
    for (int &value : values)
        ar >> value;
}

} // namespace

CColumnLayout::CColumnLayout()
{
    Reset();
}

int CColumnLayout::GetColumn(int position) const
{
    return IsPosition(position) ? m_anColumns[static_cast<size_t>(position)] : -1;
}

int CColumnLayout::GetColumnWidth(int position) const
{
    return IsPosition(position) ? m_anWidths[static_cast<size_t>(position)] : 0;
}

void CColumnLayout::SetColumnWidth(int position, int width)
{
    if (IsPosition(position))
        m_anWidths[static_cast<size_t>(position)] = width;
}

void CColumnLayout::InsertColumn(int column, int position)
{
    // With nine columns, position -1 inserts at index 0, position 3 at index 4, and position 20 is
    // clamped to 9, which appends. Both arrays must use the same index to stay in step.
    const int at = std::clamp(position + 1, 0, GetCount());
    m_anColumns.insert(m_anColumns.begin() + at, column);
    m_anWidths.insert(m_anWidths.begin() + at, kDefaultWidth);
}

void CColumnLayout::ReplaceColumn(int column, int position)
{
    if (!IsPosition(position))
        return;
    m_anColumns[static_cast<size_t>(position)] = column;
    // The width belonged to the old column, so the new one starts at the default.
    m_anWidths[static_cast<size_t>(position)] = kDefaultWidth;
}

void CColumnLayout::RemoveColumn(int position)
{
    if (!IsPosition(position))
        return;
    m_anColumns.erase(m_anColumns.begin() + position);
    m_anWidths.erase(m_anWidths.begin() + position);
}

int CColumnLayout::Reset()
{
    m_anColumns.assign(kDefaultColumns.begin(), kDefaultColumns.end());
    m_anWidths.assign(kDefaultColumns.size(), kDefaultWidth);
    // The remembered column may not be part of the restored layout.
    m_nContextColumn = -1;
    return GetCount();
}

void CColumnLayout::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        // An attached list holds the current widths, so they are copied back before writing;
        // without one, the widths already held are stored.
        if (m_pListCtrl) {
            for (int i = 0; i < GetCount(); ++i)
                m_anWidths[static_cast<size_t>(i)] = m_pListCtrl->GetColumnWidth(i);
        }
        ar << GetCount();
        WriteArray(ar, m_anColumns);
        WriteArray(ar, m_anWidths);
        return;
    }
    int count = 0;
    ar >> count;
    if (count < 1)
        return;
    // Reading into locals leaves the layout whole if the archive throws midway. Three columns read
    // with two widths end up with a third width of 96.
    std::vector<int> columns;
    std::vector<int> widths;
    ReadArray(ar, columns);
    ReadArray(ar, widths);
    // The two arrays must stay in step whatever the file held.
    widths.resize(columns.size(), kDefaultWidth);
    m_anColumns = std::move(columns);
    m_anWidths = std::move(widths);
}

void CPreferences::Serialize(CArchive &ar)
{
    if (ar.IsStoring())
        ar << m_bAllYears << m_nYear;
    else
        ar >> m_bAllYears >> m_nYear;
    // The grid comes before the report list in the archive; swapping the calls would exchange the
    // layouts of existing projects.
    m_layoutGrid.Serialize(ar);
    m_layoutReportList.Serialize(ar);
}

void CPreferences::ReadProfile()
{
    CInstallationSettings settings;
    settings.beginGroup(kSection);
    // The defaults apply only when a key is absent; a stored text that is not a number reads as 0.
    m_bRecomputeReports = settings.value(kRecompute, 1).toInt();
    m_nRecordCutoff = settings.value(kCutoff, kDefaultRecordCutoff).toInt();
}

void CPreferences::WriteProfile() const
{
    CInstallationSettings settings;
    settings.beginGroup(kSection);
    settings.setValue(kRecompute, m_bRecomputeReports);
    settings.setValue(kCutoff, m_nRecordCutoff);
}
