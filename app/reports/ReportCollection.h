#pragma once

#include "app/reports/Report.h"
#include "app/reports/ReportEditor.h"
#include "platform/base/Types.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CArchive;
class CJOVDoc;
class CNewReportCommands;
struct CChoiceList;

// The reports of the open project and the names of its report folders. Reports are
// grouped by folder name only: each report carries its folder's name, the empty name is
// the root folder. The collection owns its reports; operations that take a report out hand
// it back to the caller.
//
// ".rpt" archive: the int -2, the report count, each report as an archived object (class
// name and schema, then the report's own data), the folder count and the folder names.
class CReportCollection
{
public:
    static constexpr int kFileMarker = -2;

    CReportCollection() = default;
    virtual ~CReportCollection();
    CReportCollection(const CReportCollection &) = delete;
    CReportCollection &operator=(const CReportCollection &) = delete;

    void SetDocument(CJOVDoc *pDoc) { m_pDoc = pDoc; }
    CJOVDoc *GetDocument() const { return m_pDoc; }

    // ---- Reports

    // Appends the report; a report already held is not added twice (FALSE).
    BOOL AddReport(std::unique_ptr<CReport> pReport);
    // Take a report out without deleting it; null for an index outside the list or a report
    // not held.
    std::unique_ptr<CReport> RemoveAt(int index);
    std::unique_ptr<CReport> RemoveReport(const CReport *pReport);
    BOOL Contains(const CReport *pReport) const;
    int IndexOf(const CReport *pReport) const;
    CReport *GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_aReports.size()); }
    void DeleteAll();

    // Every report's title in list order; the first is selected when there is one.
    void FillComboBox(CChoiceList &combo) const;
    CReport *GetSelectedReport(const CChoiceList &combo) const;

    // ---- Folders ("" is the root and never in the list)

    BOOL AddFolder(const QString &name);
    // Takes the folder's reports out of the collection into removed (deleted when null).
    BOOL RemoveFolder(const QString &name, std::vector<std::unique_ptr<CReport>> *removed = nullptr);
    BOOL RenameFolder(const QString &oldName, const QString &newName);
    int FindFolder(const QString &name) const;
    int GetFolderCount() const { return static_cast<int>(m_aFolders.size()); }
    QString GetFolderName(int index) const;
    BOOL SetCurrentFolder(const QString &name);
    QString GetCurrentFolder() const { return m_strCurrentFolder; }
    void RemoveAllFolders() { m_aFolders.clear(); }

    // ---- Changes from variable editing

    // Asked before a variable's subtype changes. The reports that cannot survive it are
    // listed for confirmation; on OK they are taken out into removed (deleted when null).
    // FALSE: the change must not happen.
    BOOL CheckSubtypeChange(int column, int subtype, std::vector<std::unique_ptr<CReport>> *removed = nullptr);
    BOOL OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label);

    // The OK/Cancel question of CheckSubtypeChange: TRUE for OK. Without one the change is
    // confirmed.
    using Confirm = std::function<BOOL(const QString &text)>;
    void SetConfirmation(Confirm confirm) { m_confirm = std::move(confirm); }

    // The settings dialogs of the report kinds (not owned); null: every Edit is cancelled.
    void SetEditor(CReportEditor *pEditor) { m_pEditor = pEditor; }
    CReportEditor *GetEditor() const { return m_pEditor; }
    // The New Chart and New Report commands with their kinds (not owned); null: none is served.
    void SetNewReportCommands(const CNewReportCommands *pCommands) { m_pNewReports = pCommands; }
    const CNewReportCommands *GetNewReportCommands() const { return m_pNewReports; }

    // ---- Archive

    // Loading refuses an archive that does not begin with the marker (CArchiveException
    // badSchema) and leaves the collection empty; an object the archive cannot create ends
    // the load with the archive's exception.
    void Serialize(CArchive &ar);

private:
    QString m_strCurrentFolder;
    QStringList m_aFolders;
    CJOVDoc *m_pDoc = nullptr;
    std::vector<std::unique_ptr<CReport>> m_aReports;
    Confirm m_confirm;
    CReportEditor *m_pEditor = nullptr;
    const CNewReportCommands *m_pNewReports = nullptr;
};
