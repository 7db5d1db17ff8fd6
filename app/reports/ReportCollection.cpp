// The project's reports, their folders and the ".rpt" archive.

#include "app/reports/ReportCollection.h"

#include "app/base/JOVApp.h"
#include "app/database/CategoryValue.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

#include <algorithm>

namespace {

const QString kSource = QStringLiteral("Report");

} // namespace

CReportCollection::~CReportCollection()
{
    DeleteAll();
}

// ---------------------------------------------------------------- reports

BOOL CReportCollection::AddReport(std::unique_ptr<CReport> pReport)
{
    if (!pReport)
        return FALSE;
    // Two unique_ptrs may not own one report: if pReport still owned it on return, its destructor
    // would delete the object and leave a dangling entry in m_aReports.
    if (Contains(pReport.get())) {
        // The collection owns it already; the second owner gives it up.
        (void)pReport.release();
        return FALSE;
    }
    m_aReports.push_back(std::move(pReport));
    return TRUE;
}

std::unique_ptr<CReport> CReportCollection::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    // Ownership moves out before the erase, which would otherwise destroy the report along with
    // its slot. Later reports move down by one index.
    std::unique_ptr<CReport> pReport = std::move(m_aReports[index]);
    m_aReports.erase(m_aReports.begin() + index);
    return pReport;
}

std::unique_ptr<CReport> CReportCollection::RemoveReport(const CReport *pReport)
{
    // A null or unknown report gives index -1, which RemoveAt's range check turns into a null
    // result.
    return RemoveAt(IndexOf(pReport));
}

BOOL CReportCollection::Contains(const CReport *pReport) const
{
    return IndexOf(pReport) >= 0 ? TRUE : FALSE;
}

int CReportCollection::IndexOf(const CReport *pReport) const
{
    if (!pReport)
        return -1;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_aReports[i].get() == pReport)
            return i;
    }
    return -1;
}

CReport *CReportCollection::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_aReports[index].get() : nullptr;
}

void CReportCollection::DeleteAll()
{
    m_aReports.clear();
}

void CReportCollection::FillComboBox(CChoiceList &combo) const
{
    for (const auto &pReport : m_aReports)
        combo.Add(pReport->GetTitle());
    if (!m_aReports.empty())
        combo.m_nSelected = 0;
}

CReport *CReportCollection::GetSelectedReport(const CChoiceList &combo) const
{
    // Works because FillComboBox adds titles in list order, so in a list that held nothing before,
    // a choice's index is its report's index. The list must not change between filling and this
    // call; an index out of range gives null.
    return GetAt(combo.m_nSelected);
}

// ---------------------------------------------------------------- folders

BOOL CReportCollection::AddFolder(const QString &name)
{
    if (FindFolder(name) >= 0)
        return FALSE;
    try {
        m_aFolders.append(name);
    } catch (const std::bad_alloc &) {
        const CMemoryException e;
        CJOVApp::LogException(&e, kSource, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CReportCollection::RemoveFolder(const QString &name, std::vector<std::unique_ptr<CReport>> *removed)
{
    const int index = FindFolder(name);
    if (index < 0)
        return FALSE;
    // The name goes first, then the reports that carry it; an unknown name has returned before
    // anything changed.
    m_aFolders.removeAt(index);
    // Walks backwards because RemoveAt shifts the later reports down. With matches at 1 and 3,
    // taking out 3 leaves 1 in place; the caller receives them in that order, last first.
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (m_aReports[i]->GetFolder() != name)
            continue;
        std::unique_ptr<CReport> pReport = RemoveAt(i);
        if (removed)
            removed->push_back(std::move(pReport));
    }
    return TRUE;
}

BOOL CReportCollection::RenameFolder(const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty() || newName.isEmpty())
        return FALSE;
    // Renaming a folder to its own name also returns FALSE, since the new name is then found in
    // the list.
    const int index = FindFolder(oldName);
    if (index < 0 || FindFolder(newName) >= 0)
        return FALSE;
    m_aFolders[index] = newName;
    // Reports know their folder only by its name, so each one must follow the rename or it would
    // point at a folder no longer listed.
    for (const auto &pReport : m_aReports) {
        if (pReport->GetFolder() == oldName)
            pReport->SetFolder(newName);
    }
    return TRUE;
}

int CReportCollection::FindFolder(const QString &name) const
{
    // The match is exact and case-sensitive: "Fall" and "fall" are two folders. Gives -1 when the
    // name is absent.
    return static_cast<int>(m_aFolders.indexOf(name));
}

QString CReportCollection::GetFolderName(int index) const
{
    return index >= 0 && index < GetFolderCount() ? m_aFolders[index] : QString();
}

BOOL CReportCollection::SetCurrentFolder(const QString &name)
{
    // The empty name skips the lookup because the root is not kept in the list.
    if (!name.isEmpty() && FindFolder(name) < 0)
        return FALSE;
    m_strCurrentFolder = name;
    return TRUE;
}

// ---------------------------------------------------------------- variable editing

BOOL CReportCollection::CheckSubtypeChange(int column, int subtype, std::vector<std::unique_ptr<CReport>> *removed)
{
    // Refusing reports are only noted in this pass. Removing them here would invalidate the loop
    // over m_aReports, and a refused confirmation must leave the collection untouched.
    std::vector<const CReport *> refusing;
    QString titles;
    for (const auto &pReport : m_aReports) {
        if (!pReport->CanChangeSubtype(column, subtype)) {
            refusing.push_back(pReport.get());
            titles += pReport->GetTitle() + QLatin1Char('\n');
        }
    }
    if (refusing.empty())
        return TRUE;
    const QString text =
        QStringLiteral("Changing the Variable Subtype will delete these Reports that depend on it:\n\n") + titles;
    if (m_confirm && !m_confirm(text))
        return FALSE;
    for (const CReport *pReport : refusing) {
        // When removed is null, pTaken destroys the report at the end of each pass. The pointers
        // still waiting in refusing stay valid, as erasing moves the owners and not the reports.
        std::unique_ptr<CReport> pTaken = RemoveReport(pReport);
        if (removed)
            removed->push_back(std::move(pTaken));
    }
    return TRUE;
}

BOOL CReportCollection::OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label)
{
    for (const auto &pReport : m_aReports) {
        // The first report to return FALSE ends the walk: those before it have already handled the
        // recoding, those after it are not called.
        if (!pReport->OnCategoryRecoded(column, oldValue, newValue, label))
            return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------- archive

void CReportCollection::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        // The order written here is the order the loading branch reads, so both must change
        // together.
        ar << kFileMarker << GetCount();
        for (const auto &pReport : m_aReports)
            ar.WriteObject(pReport.get());
        ar << GetFolderCount();
        for (const QString &folder : m_aFolders)
            ar << folder;
        return;
    }

    // The old reports go before the marker is checked, so a rejected archive also leaves no
    // reports behind.
    DeleteAll();
    int marker = 0;
    ar >> marker;
    if (marker != kFileMarker)
        throw CArchiveException(CArchiveException::badSchema, ar.GetFileName());
    SetReportFileMarker(kFileMarker);

    try {
        int count = 0;
        ar >> count;
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<CReport> pReport = ar.ReadObject<CReport>();
            if (!pReport) {
                CJOVApp::LogError(QStringLiteral("Error Loading Report %1 of %2").arg(i + 1).arg(count), kSource,
                                  __LINE__);
                continue;
            }
            try {
                pReport->Attach(m_pDoc);
            } catch (const CException &e) {
                CJOVApp::LogException(&e, kSource, __LINE__);
                // The object has already been read from the archive by now, so dropping it leaves
                // the next read at the right place. The collection can thus end with fewer reports
                // than count.
                continue;
            }
            m_aReports.push_back(std::move(pReport));
        }

        int folders = 0;
        ar >> folders;
        // Names gather in a local list and replace m_aFolders only once all are read, so a failure
        // midway leaves no partial folder list.
        QStringList names;
        for (int i = 0; i < folders; ++i) {
            QString name;
            ar >> name;
            names.append(name);
        }
        m_aFolders = names;
    } catch (...) {
        // A damaged archive is refused as a whole rather than half read.
        DeleteAll();
        throw;
    }
}
