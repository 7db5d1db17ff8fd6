// The report base: settings, titles, group texts, copying and the stored common record.

#include "app/reports/Report.h"

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Operator.h"
#include "app/reports/ReportCollection.h"
#include "platform/base/Archive.h"

#include <QLocale>

#include <algorithm>

// Supplies what the report kinds inherit: default answers for the virtual operations, text built
// from the two group lists, and the record that is stored ahead of a kind's own fields. Attach
// ties a report to a document and gives it a host, and the dictionary, cursor and sample-size
// getters all go through GetHost. CopyTo sets up a duplicate by way of that same Attach.
// Visibility flags in the filter lists are shared state: the group-text methods hide the first
// filter before searching. Serialize depends on the process-wide file marker, which must be set
// before a record is read.
JOV_IMPLEMENT_SERIAL(CReport, CObject, 0)
JOV_IMPLEMENT_DYNAMIC(CLongitudinalColumn, CObject)

namespace {

const QString kSource = QStringLiteral("Report");

// One value for the whole process, not one per archive: it keeps its last setting until
// SetReportFileMarker is called again.
int s_nReportFileMarker = 0;

// Upper limit of what a stored count may make us reserve ahead of reading the elements.
constexpr qsizetype kReserveLimit = 4096;

// A host over the document that computes on the document's one cursor.
std::unique_ptr<CDocumentOperatorHost> MakeHost(CJOVDoc *pDoc)
{
    if (!pDoc)
        return nullptr;
    auto pHost = std::make_unique<CDocumentOperatorHost>(pDoc);
    // The host gets the address of the document's own member, so the document must outlive the
    // host.
    pHost->SetJoinImage(&pDoc->m_joinImage);
    return pHost;
}

} // namespace

int GetReportFileMarker()
{
    return s_nReportFileMarker;
}

void SetReportFileMarker(int marker)
{
    s_nReportFileMarker = marker;
}

// ---------------------------------------------------------------- construction

CReport::CReport()
{
    Init();
    StampDate();
}

CReport::CReport(CJOVDoc *pDoc)
{
    Init();
    // The document is set directly because a virtual Attach called from a constructor would not
    // reach a derived kind's override.
    m_pDoc = pDoc;
    m_pOwnHost = MakeHost(pDoc);
    // The creation date stays empty until the settings are confirmed.
    m_dtCreated.SetStatus(COleDateTime::null);
}

CReport::~CReport()
{
    // The columns are released here, while the group lists, host and other members still exist;
    // those are destroyed after this body.
    m_aLongitudinalColumns.clear();
}

void CReport::Init()
{
    m_strTextVersion = QStringLiteral("Not Yet Computed");
    m_tCreated = CJOVApp::GetTime();
}

// ---------------------------------------------------------------- virtual interface

void CReport::FillHeaderInfo()
{
    // The sixth of the profile's user-information texts is the school name.
    QStringList userInfo;
    // With five texts or fewer the school name already in the header stays as it was, whereas the
    // date and main group below are rewritten each time.
    if (m_pDoc && m_pDoc->m_schoolProfile.GetUserInfo(userInfo) && userInfo.size() > 5)
        m_headerInfo.m_strSchool = userInfo.at(5);
    if (m_dtCreated.GetStatus() == COleDateTime::valid)
        m_headerInfo.m_strCreatedOn = QLocale().toString(m_dtCreated.ToQDateTime().date(), QLocale::ShortFormat);
    else
        m_headerInfo.m_strCreatedOn.clear();
    const CFilter *pGroup = m_globalGroups.GetCurrentFilter();
    const QString name = pGroup ? pGroup->GetName() : QString();
    m_headerInfo.m_strMainGroup = name.isEmpty() ? QStringLiteral("All Students") : name;
}

BOOL CReport::CanChangeSubtype(int, int)
{
    return TRUE;
}

void CReport::BuildTextVersion()
{
    m_strTextVersion = QStringLiteral("This report does not contain a text implementation of the values.");
}

std::unique_ptr<CReport> CReport::Duplicate()
{
    return nullptr;
}

BOOL CReport::OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label)
{
    // The groups of interest are recoded only if the global set succeeded, so a failure can leave
    // the first list changed and the second untouched.
    BOOL result = m_globalGroups.OnCategoryRecoded(column, oldValue, newValue, label);
    if (result)
        result = m_groupsOfInterest.OnCategoryRecoded(column, oldValue, newValue, label);
    // Runs after a failure as well, so the indexes match whatever the groups of interest now hold.
    RebuildGroupIndexes();
    return result ? TRUE : FALSE;
}

BOOL CReport::Attach(CJOVDoc *pDoc)
{
    m_pDoc = pDoc;
    m_pProgress.reset();
    // A host already made for this document is kept, so pointers obtained from GetHost stay valid
    // when the same document is attached again. For another document it is replaced, and for null
    // it is dropped.
    if (!m_pOwnHost || m_pOwnHost->GetDocument() != pDoc)
        m_pOwnHost = MakeHost(pDoc);
    return TRUE;
}

BOOL CReport::Edit()
{
    auto *pCollection = m_pDoc ? m_pDoc->GetReportCollection<CReportCollection>() : nullptr;
    CReportEditor *pEditor = pCollection ? pCollection->GetEditor() : nullptr;
    return pEditor ? pEditor->EditReport(*this) : FALSE;
}

BOOL CReport::Draw(CDC *, CRect)
{
    return FALSE;
}

BOOL CReport::Compute()
{
    return FALSE;
}

QString CReport::GetGroupsOfInterest()
{
    CFilter *pAll = m_groupsOfInterest.GetFilter(1);
    if (!pAll) {
        CJOVApp::LogError(
            QStringLiteral("Could Not Retrieve First Filter for this %1 Report: '%2'").arg(GetTypeName(), GetTitle()),
            kSource, __LINE__);
        return {};
    }
    // Hiding the first filter keeps it out of the search for visible groups below. The change
    // stays in the list after the call.
    pAll->Hide();
    CFilterCriteria criteria;
    criteria.SetVisible(TRUE);
    std::vector<CFilter *> visible;
    m_groupsOfInterest.FindFiltersByName(visible, criteria);
    if (!visible.empty()) {
        QStringList names;
        for (const CFilter *pGroup : visible)
            names << pGroup->GetName();
        return names.join(QStringLiteral("; "));
    }

    // No group of interest is visible, so the text falls back to the global set, where one name at
    // most is given instead of a joined list.
    CFilter *pGlobalAll = m_globalGroups.GetFilter(1);
    if (!pGlobalAll)
        return QStringLiteral("All Students");
    pGlobalAll->Hide();
    m_globalGroups.FindFiltersByName(visible, criteria);
    return visible.empty() ? QStringLiteral("All students") : visible.front()->GetName();
}

BOOL CReport::UsesVariable(int)
{
    return FALSE;
}

int CReport::GetClassDataVersion() const
{
    return 0;
}

QString CReport::GetTypeName() const
{
    return QStringLiteral("No Type");
}

int CReport::GetTypeCode() const
{
    return RT_NONE;
}

void CReport::SetSingleYear(BOOL singleYear)
{
    m_bSingleYear = singleYear ? TRUE : FALSE;
}

QString CReport::GetYearText() const
{
    // Year 0 stands for several years; 2004 gives "2004".
    return m_nYear == 0 ? QStringLiteral("Multi") : QString::number(m_nYear);
}

QString CReport::GetDateText() const
{
    return m_dtCreated.Format(QStringLiteral("%m/%d/%Y"));
}

int CReport::GetProgressStepCount() const
{
    return 0;
}

int CReport::GetLongitudinalColumnCount() const
{
    return 0;
}

int CReport::GetLongitudinalColumnKey(int) const
{
    return -1;
}

int CReport::GetLongitudinalColumnYear(int) const
{
    return 0;
}

std::vector<int> CReport::GetLongitudinalColumnYears(int) const
{
    return {};
}

QString CReport::GetLongitudinalColumnWhere(const QString &, int) const
{
    return {};
}

// ---------------------------------------------------------------- accessors

QString CReport::GetTitle() const
{
    // A single-year report named "Reading" for 2004 is titled "Reading, 2004"; otherwise the name
    // stands alone.
    if (m_bSingleYear)
        return QStringLiteral("%1, %2").arg(m_strName).arg(m_nYear);
    return m_strName;
}

void CReport::SetFolder(const QString &folder)
{
    m_strFolder = folder;
    m_strFolder.squeeze();
}

COperatorHost *CReport::GetHost() const
{
    // A lent host takes precedence over the report's own one. The caller gets a plain pointer and
    // owns nothing.
    return m_pLentHost ? m_pLentHost : m_pOwnHost.get();
}

CJoinImage *CReport::GetJoinImage() const
{
    COperatorHost *pHost = GetHost();
    return pHost ? pHost->GetJoinImage() : nullptr;
}

CDatabaseDesc *CReport::GetDictionary() const
{
    COperatorHost *pHost = GetHost();
    return pHost ? pHost->GetDictionary() : nullptr;
}

int CReport::GetMinimumSampleSize() const
{
    const COperatorHost *pHost = GetHost();
    return pHost ? pHost->GetMinimumSampleSize() : 10;
}

void CReport::StampDate()
{
    m_dtCreated = COleDateTime::GetCurrentTime();
}

void CReport::PrepareToShow(BOOL recomputeOnLoading)
{
    if (recomputeOnLoading) {
        // Clearing the shown flag too means a later call without recomputing still takes the last
        // branch and asks for a computation.
        m_bShown = FALSE;
        m_bWindowOpen = FALSE;
        SetComputed(FALSE);
    } else if (m_bShown) {
        m_bWindowOpen = TRUE;
        SetComputed(TRUE);
    } else {
        SetComputed(FALSE);
    }
}

void CReport::CopyTo(CReport *pTarget)
{
    if (!pTarget)
        return;
    // Year and lent host are set before Attach, so that a kind's override can already use them
    // while it attaches its operators.
    pTarget->m_nYear = m_nYear;
    pTarget->SetSingleYear(m_bSingleYear);
    if (m_pLentHost)
        pTarget->SetHost(m_pLentHost);
    // A refusal ends the copy without telling the caller: the target then has the year settings
    // and host but not the name, groups or folder.
    if (!pTarget->Attach(m_pDoc))
        return;
    pTarget->m_strName = QStringLiteral("Copy of ") + m_strName;
    pTarget->m_strCaption = m_strCaption;
    pTarget->m_groupsOfInterest.Copy(m_groupsOfInterest);
    pTarget->m_globalGroups.Copy(m_globalGroups);
    // Results are not copied, so the duplicate starts as never shown and not computed.
    pTarget->m_bShown = FALSE;
    pTarget->m_bComputeFinished = FALSE;
    pTarget->m_bWindowOpen = FALSE;
    pTarget->m_bComputing = FALSE;
    pTarget->m_bComputed = FALSE;
    pTarget->m_bDataAvailable = m_bDataAvailable;
    pTarget->StampDate();
    pTarget->m_bLongitudinal = m_bLongitudinal;
    pTarget->m_bShowPercent = m_bShowPercent;
    pTarget->SetFolder(m_strFolder);
}

QString CReport::GetGroupNames(CFilterList *pGroups)
{
    // A null list and a list without a first filter are treated alike: logged, with an empty text
    // returned.
    CFilter *pAll = pGroups ? pGroups->GetFilter(1) : nullptr;
    if (!pAll) {
        CJOVApp::LogError(
            QStringLiteral("Could Not Retrieve First Filter for this %1 Report: '%2'").arg(GetTypeName(), GetTitle()),
            kSource, __LINE__);
        return {};
    }
    pAll->Hide();
    CFilterCriteria criteria;
    criteria.SetVisible(TRUE);
    std::vector<CFilter *> visible;
    pGroups->FindFiltersByName(visible, criteria);
    if (visible.empty())
        return QStringLiteral("All students");
    QStringList names;
    for (const CFilter *pGroup : visible)
        names << pGroup->GetName();
    return names.join(QStringLiteral("; "));
}

void CReport::RebuildGroupIndexes()
{
    // Only visible groups get an index, so this must run again after visibility or list order
    // changes.
    m_aGroupIndexes.clear();
    CFilterCriteria criteria;
    criteria.SetVisible(TRUE);
    std::vector<CFilter *> visible;
    m_groupsOfInterest.FindFiltersByName(visible, criteria);
    for (const CFilter *pGroup : visible)
        m_aGroupIndexes.push_back(m_groupsOfInterest.IndexOf(pGroup));
}

// ---------------------------------------------------------------- stored record

void CReport::KeepOperatorYear(COperator *pOperator) const
{
    if (pOperator)
        pOperator->SetUseYear(m_bSingleYear);
}

void CReport::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        // The order of these writes is the file format, and the reading half below has to follow
        // it. The version goes first because it decides which later fields are read.
        ar << kRecordVersion << GetClassDataVersion();
        ar << m_strName << m_strCaption << m_dtLastComputed << m_dtCreated;
        // The reserved field is written unconditionally here and again after the text version.
        // Reading takes this first one only under a negative marker, so without that marker every
        // later field would be read from the wrong place.
        ar << m_nYear << m_bSingleYear << m_bComputed << m_bDataAvailable << m_bLongitudinal << m_bShowPercent
           << m_nReserved << m_bComputeFailed;
        ar << m_strNarrative << m_strTextVersion << m_nReserved << m_strFolder << m_strReserved << m_bPrintDescriptions;
        m_globalGroups.Serialize(ar);
        m_groupsOfInterest.Serialize(ar);
        ar.WriteCount(static_cast<qsizetype>(m_aGroupIndexes.size()));
        for (int index : m_aGroupIndexes)
            ar << index;
        ar << m_nChildReport;
        return;
    }

    ar >> m_nStoredVersion;
    // Versions 4 and 5 carry this number; for others the member keeps the value it had.
    if (m_nStoredVersion >= 4 && m_nStoredVersion <= kRecordVersion)
        ar >> m_nClassDataVersion;
    ar >> m_strName >> m_strCaption >> m_dtLastComputed >> m_dtCreated;
    ar >> m_nYear >> m_bSingleYear >> m_bComputed >> m_bDataAvailable >> m_bLongitudinal >> m_bShowPercent;
    if (GetReportFileMarker() < 0)
        ar >> m_nReserved;
    ar >> m_bComputeFailed >> m_strNarrative >> m_strTextVersion >> m_nReserved >> m_strFolder;
    if (m_nStoredVersion >= 3 && m_nStoredVersion <= kRecordVersion) {
        ar >> m_strReserved >> m_bPrintDescriptions;
    } else {
        // Records outside versions 3 to 5 lack these two fields. The percent flag is reset as
        // well, overriding the value just read.
        m_strReserved.clear();
        m_bPrintDescriptions = FALSE;
        m_bShowPercent = FALSE;
    }
    m_globalGroups.Serialize(ar);
    m_groupsOfInterest.Serialize(ar);
    const qsizetype count = ar.ReadCount();
    m_aGroupIndexes.clear();
    // A stored count of 1,000,000 reserves room for only 4,096 entries; the vector then grows as
    // indexes are actually read.
    m_aGroupIndexes.reserve(static_cast<size_t>(std::min(count, kReserveLimit)));
    for (qsizetype i = 0; i < count; ++i) {
        int index = 0;
        ar >> index;
        m_aGroupIndexes.push_back(index);
    }
    // Set first so that a record before version 5 leaves 0 rather than an earlier value.
    m_nChildReport = 0;
    if (m_nStoredVersion >= 5 && m_nStoredVersion <= kRecordVersion)
        ar >> m_nChildReport;
}
