/*
 * Keeps an ordered list of named sub-groups, each owning an ordered list of thermometers, and
 * loads, saves and paints them as one chart. The group's own row and its contents are handled
 * apart: OnLoad and OnSave deal with the row, OnAfterLoad and OnAfterSave with the thermometers.
 * Lookups by name or address yield -1 when nothing matches, and the index-based methods turn that
 * into a return of 0, so the name-based ones need no checks of their own. OnBeforeDraw measures
 * the sub-groups into m_aExtents, and the drawing methods rely on those measures and repeat the
 * same spacing.
 */
#include "rctrllib/RCtrlThermGroup.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/ErrorLog.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlContainer.h"
#include "rctrllib/SaveTransaction.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Rgn.h"
#include "rdatalib/DSThermGroup.h"
#include "rdatalib/DSThermGroupContents.h"
#include "rdatalib/RSThermGroup.h"
#include "rdatalib/RSThermGroupContents.h"

#include <algorithm>
#include <optional>

JOV_IMPLEMENT_DYNCREATE(CRCtrlThermGroup, CRCtrl)

CFont CRCtrlThermGroup::m_foDesc;
CFont CRCtrlThermGroup::m_foTitleV;
CFont CRCtrlThermGroup::m_foTitleH;
CFont CRCtrlThermGroup::m_foSubGroupV;
CFont CRCtrlThermGroup::m_foSubGroupH;
unsigned CRCtrlThermGroup::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrlThermGroup");
const QString kTable = QStringLiteral("[_CTRL_ThermGroup]");
const QString kContents = QStringLiteral("[_CTRL_ThermGroup Contents]");
const QString kSort = QStringLiteral("[SubGroup Sort], [Therm Sort]");
} // namespace

CRCtrlThermGroup::CRCtrlThermGroup()
{
    // The H fonts are the V fonts turned by -900 tenths of a degree, so they read downwards; their
    // sizes and weights are the same. The description font serves both layouts.
    if (m_nRefCount++ == 0) {
        const QString face = QStringLiteral("Verdana");
        m_foDesc.CreateFont(10, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, 0, 0, 0, 0, 0, face);
        m_foTitleV.CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foTitleH.CreateFont(20, 0, -900, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foSubGroupV.CreateFont(18, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foSubGroupH.CreateFont(18, 0, -900, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
    }
    SetDefaultValues();
}

CRCtrlThermGroup::~CRCtrlThermGroup()
{
    RemoveAll();
    if (--m_nRefCount == 0) {
        m_foDesc.DeleteObject();
        m_foTitleV.DeleteObject();
        m_foTitleH.DeleteObject();
        m_foSubGroupV.DeleteObject();
        m_foSubGroupH.DeleteObject();
    }
}

void CRCtrlThermGroup::SetDefaultValues()
{
    // Resets the group's settings only; the sub-groups and their thermometers stay.
    CRCtrl::SetDefaultValues();
    m_strAvgDesc.clear();
    m_strTitleDesc.clear();
    m_strValueDesc.clear();
    m_bShowAvg = TRUE;
    m_bShowDesc = TRUE;
    m_nOrientation = HORIZONTAL;
    m_strName = GetParent() ? GetParent()->SuggestName(QStringLiteral("ThermGroup")) : QStringLiteral("ThermGroup");
}

unsigned CRCtrlThermGroup::GetOrientation() const
{
    return m_nOrientation;
}

void CRCtrlThermGroup::SetOrientation(unsigned orientation)
{
    if (orientation != HORIZONTAL && orientation != VERTICAL)
        throw MakeSetterException(GetRuntimeClass()->GetClassName(), QStringLiteral("SetOrientation()"),
                                  QStringLiteral("Orientation must be HORIZONTAL or VERTICAL."));
    // The thermometers ask the group for this value, so one change here turns all of them.
    m_nOrientation = orientation;
}

CRCtrlThermGroup::Therms *CRCtrlThermGroup::GetSubGroup(int index)
{
    // The pointer leads into m_aSubGroups, so don't hold it across a call that adds, moves or
    // removes sub-groups.
    return index >= 0 && index < GetSubGroupCount() ? &m_aSubGroups[std::size_t(index)].therms : nullptr;
}

CRCtrlThermGroup::Therms *CRCtrlThermGroup::GetSubGroup(const QString &name)
{
    // An unknown name becomes index -1, which the index overload answers with nullptr.
    return GetSubGroup(GetSubGroupIndex(name));
}

const CRCtrlThermGroup::Therms *CRCtrlThermGroup::GetSubGroup(const QString &name) const
{
    const int i = GetSubGroupIndex(name);
    return i < 0 ? nullptr : &m_aSubGroups[std::size_t(i)].therms;
}

int CRCtrlThermGroup::GetThermIndex(const Therms &therms, const CRCtrlTherm *therm)
{
    // Compares addresses, not names, so it finds exactly this object even where another
    // thermometer bears the same name.
    for (std::size_t i = 0; i < therms.size(); ++i)
        if (therms[i].get() == therm)
            return int(i);
    return -1;
}

int CRCtrlThermGroup::GetThermIndex(const Therms &therms, const QString &name)
{
    for (std::size_t i = 0; i < therms.size(); ++i)
        if (therms[i]->m_strName.compare(name, Qt::CaseSensitive) == 0)
            return int(i);
    return -1;
}

int CRCtrlThermGroup::AddSubGroup(QString name, int index)
{
    // Sub-group names are unique and case-sensitive, and every lookup by name relies on that. An
    // existing name is left where it is.
    if (GetSubGroupIndex(name) >= 0)
        return 0;
    SubGroup group{std::move(name), {}};
    // With three sub-groups, 0 to 3 are places to insert at; -1 or 4 appends.
    if (index >= 0 && index <= GetSubGroupCount())
        m_aSubGroups.insert(m_aSubGroups.begin() + index, std::move(group));
    else
        m_aSubGroups.push_back(std::move(group));
    return 1;
}

int CRCtrlThermGroup::AddTherm(std::unique_ptr<CRCtrlTherm> &therm, QString subGroup, int index)
{
    // Ownership passes only on success. When 0 is returned, the caller's pointer still holds the
    // thermometer.
    if (!therm || therm->GetParent())
        return 0;
    // The result can be ignored: 0 just means that the sub-group exists already. Either way the
    // lookup on the next line finds it, so dereferencing it is sound.
    AddSubGroup(subGroup, -1);
    Therms &therms = *GetSubGroup(subGroup);
    // Has to come before the move, which leaves therm empty.
    therm->m_pThermGroup = this;
    if (index >= 0 && index < int(therms.size()))
        therms.insert(therms.begin() + index, std::move(therm));
    else
        therms.push_back(std::move(therm));
    return 1;
}

int CRCtrlThermGroup::GetSubGroup(int index, QString &name) const
{
    if (index < 0 || index >= GetSubGroupCount())
        return 0;
    name = m_aSubGroups[std::size_t(index)].strName;
    return 1;
}

int CRCtrlThermGroup::GetSubGroupIndex(QString name) const
{
    for (int i = 0; i < GetSubGroupCount(); ++i)
        if (m_aSubGroups[std::size_t(i)].strName.compare(name, Qt::CaseSensitive) == 0)
            return i;
    return -1;
}

int CRCtrlThermGroup::SetSubGroupIndex(QString name, int index)
{
    const int from = GetSubGroupIndex(name);
    if (from < 0)
        return 0;
    // The index is the final position, and out-of-range values go to the nearest end. Moving A in
    // A, B, C to 1 first leaves B, C and then gives B, A, C; an index of 9 becomes 2 and gives B,
    // C, A.
    const int to = std::clamp(index, 0, GetSubGroupCount() - 1);
    SubGroup moved = std::move(m_aSubGroups[std::size_t(from)]);
    m_aSubGroups.erase(m_aSubGroups.begin() + from);
    m_aSubGroups.insert(m_aSubGroups.begin() + to, std::move(moved));
    return 1;
}

int CRCtrlThermGroup::RenameSubGroup(QString oldName, QString newName)
{
    return RenameSubGroup(GetSubGroupIndex(oldName), std::move(newName));
}

int CRCtrlThermGroup::RenameSubGroup(int index, QString newName)
{
    if (index < 0 || index >= GetSubGroupCount())
        return 0;
    const int other = GetSubGroupIndex(newName);
    // Giving a sub-group the name it already has succeeds; a name held by another one is refused,
    // which keeps names unique.
    if (other >= 0 && other != index)
        return 0;
    m_aSubGroups[std::size_t(index)].strName = std::move(newName);
    return 1;
}

int CRCtrlThermGroup::RemoveSubGroup(QString name)
{
    return RemoveSubGroup(GetSubGroupIndex(name));
}

int CRCtrlThermGroup::RemoveSubGroup(int index)
{
    if (index < 0 || index >= GetSubGroupCount())
        return 0;
    // Destroys the thermometers in the sub-group too, so pointers obtained through GetTherm are
    // dead afterwards.
    m_aSubGroups.erase(m_aSubGroups.begin() + index);
    return 1;
}

void CRCtrlThermGroup::RemoveAll()
{
    m_aSubGroups.clear();
}

int CRCtrlThermGroup::GetThermCount(QString subGroup) const
{
    const Therms *therms = GetSubGroup(subGroup);
    // -1 means that there is no such sub-group, while 0 is one that is empty.
    return therms ? int(therms->size()) : -1;
}

int CRCtrlThermGroup::GetThermIndex(QString subGroup, QString therm) const
{
    const Therms *therms = GetSubGroup(subGroup);
    return therms ? GetThermIndex(*therms, therm) : -1;
}

int CRCtrlThermGroup::SetThermIndex(QString subGroup, QString therm, int index)
{
    Therms *therms = GetSubGroup(subGroup);
    const int from = therms ? GetThermIndex(*therms, therm) : -1;
    if (from < 0)
        return 0;
    // Works as in SetSubGroupIndex. The list holds at least the thermometer just found, so the
    // upper bound is never negative.
    const int to = std::clamp(index, 0, int(therms->size()) - 1);
    std::unique_ptr<CRCtrlTherm> moved = std::move((*therms)[std::size_t(from)]);
    therms->erase(therms->begin() + from);
    therms->insert(therms->begin() + to, std::move(moved));
    return 1;
}

int CRCtrlThermGroup::GetTherm(QString subGroup, int index, CRCtrlTherm *&therm) const
{
    const Therms *therms = GetSubGroup(subGroup);
    if (!therms || index < 0 || index >= int(therms->size()))
        return 0;
    // Hands out a plain pointer while the group keeps ownership. On a return of 0 the caller's
    // variable is unchanged.
    therm = (*therms)[std::size_t(index)].get();
    return 1;
}

int CRCtrlThermGroup::GetTherm(QString subGroup, QString therm, CRCtrlTherm *&out) const
{
    const Therms *therms = GetSubGroup(subGroup);
    return therms ? GetTherm(subGroup, GetThermIndex(*therms, therm), out) : 0;
}

int CRCtrlThermGroup::FindTherm(const CRCtrlTherm *therm, QString &subGroup) const
{
    for (const SubGroup &group : m_aSubGroups) {
        // The index returned counts within the sub-group found, so it is of use only together with
        // the name written to subGroup. That name is untouched when the result is -1.
        const int i = GetThermIndex(group.therms, therm);
        if (i >= 0) {
            subGroup = group.strName;
            return i;
        }
    }
    return -1;
}

int CRCtrlThermGroup::FindTherm(QString therm, QString &subGroup) const
{
    // Searches the sub-groups in order, so the first of several thermometers with the same name
    // wins.
    for (const SubGroup &group : m_aSubGroups) {
        const int i = GetThermIndex(group.therms, therm);
        if (i >= 0) {
            subGroup = group.strName;
            return i;
        }
    }
    return -1;
}

int CRCtrlThermGroup::RemoveTherm(QString subGroup, int index)
{
    Therms *therms = GetSubGroup(subGroup);
    if (!therms || index < 0 || index >= int(therms->size()))
        return 0;
    // Destroys the thermometer but keeps its sub-group, even when that is now empty.
    therms->erase(therms->begin() + index);
    return 1;
}

int CRCtrlThermGroup::RemoveTherm(QString subGroup, QString therm)
{
    const Therms *therms = GetSubGroup(subGroup);
    return therms ? RemoveTherm(subGroup, GetThermIndex(*therms, therm)) : 0;
}

int CRCtrlThermGroup::RemoveTherm(const CRCtrlTherm *therm)
{
    QString subGroup;
    const int i = FindTherm(therm, subGroup);
    return i < 0 ? 0 : RemoveTherm(subGroup, i);
}

QString CRCtrlThermGroup::SuggestName(QString base) const
{
    QString unused;
    // Takes the lowest free number across all sub-groups: with Therm1 and Therm3 present the
    // answer is Therm2. Once 1 to 99 are all taken, the bare base comes back without a check that
    // it is free.
    for (int n = 1; n <= 99; ++n) {
        const QString name = base + QString::number(n);
        if (FindTherm(name, unused) < 0)
            return name;
    }
    return base;
}

long CRCtrlThermGroup::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSThermGroup definition(pDatabase);
    CDSThermGroup instance(pDatabase);
    // Covers the group's own row only; its thermometers are read in OnAfterLoad.
    const long r = OpenTables(definition, instance, controlID, instanceID);
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    m_strTitle = definition.m_strTitle;
    m_bShowAvg = definition.m_bShowAvg;
    m_bShowDesc = definition.m_bShowDesc;
    m_strAvgDesc = definition.m_strAvgDesc;
    m_strTitleDesc = definition.m_strTitleDesc;
    m_strValueDesc = definition.m_strValueDesc;
    m_nOrientation = definition.m_bHorizontal ? HORIZONTAL : VERTICAL;
    definition.Close();
    if (instance.IsOpen()) {
        if (instance.m_bUseAvgDesc)
            m_strAvgDesc = instance.m_strAvgDesc;
        if (instance.m_bUseHorizontal)
            m_nOrientation = instance.m_bHorizontal ? HORIZONTAL : VERTICAL;
        if (instance.m_bUseShowAvg)
            m_bShowAvg = instance.m_bShowAvg;
        if (instance.m_bUseShowDesc)
            m_bShowDesc = instance.m_bShowDesc;
        if (instance.m_bUseTitle)
            m_strTitle = instance.m_strTitle;
        if (instance.m_bUseTitleDesc)
            m_strTitleDesc = instance.m_strTitleDesc;
        if (instance.m_bUseValueDesc)
            m_strValueDesc = instance.m_strValueDesc;
        instance.Close();
    }
    return r;
}

// One body serves the definition's and the instance's contents, two row types with the same
// fields. Rows must arrive sorted, because everything is appended in the order read.
template <typename Rows>
long CRCtrlThermGroup::ReadContents(CDaoDatabase *pDatabase, Rows &rows, const QString &reportID,
                                    const QString &instanceID)
{
    long result = RC_OK;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // A row without a thermometer stands for an empty sub-group, as OnAfterSave writes it.
        if (rows.m_strThermID.isEmpty()) {
            AddSubGroup(rows.m_strSubGroup, -1);
            continue;
        }
        auto therm = std::make_unique<CRCtrlTherm>();
        // A thermometer that fails to load is dropped and the reading goes on, so the rest still
        // appear. The failure is kept in result, and a later success does not clear it.
        if (therm->Load(pDatabase, reportID, rows.m_strThermID, instanceID) < 0) {
            result = RC_CHILD_LOAD_FAILED;
            continue;
        }
        // The contents keep no names: each thermometer takes the group's next free one.
        therm->m_strName = SuggestName(QStringLiteral("Therm"));
        AddTherm(therm, rows.m_strSubGroup, -1);
    }
    rows.Close();
    return result;
}

long CRCtrlThermGroup::OnAfterLoad(CDaoDatabase *pDatabase, QString reportID, QString controlID, QString instanceID)
{
    // Loading again replaces the contents instead of adding to them.
    RemoveAll();
    const QString owner = QStringLiteral("[ThermGroup ID] = ") + QuoteSqlText(controlID);
    CDSThermGroupContents instanceRows(pDatabase);
    try {
        // Opened on this instance's rows alone, as every list of a queued job is.
        instanceRows.m_strFilter = owner + QStringLiteral(" AND [Instance ID] = ") + QuoteSqlText(instanceID);
        instanceRows.m_strSort = kSort;
        instanceRows.Open();
    } catch (const CException &) {
        // Without the instance table the definition's contents stand.
    }
    // A single instance row is enough to replace the definition's contents as a whole; the two
    // lists are never merged.
    if (instanceRows.IsOpen() && !instanceRows.IsEOF())
        return ReadContents(pDatabase, instanceRows, reportID, instanceID);
    // Reached when the instance table opened but holds no rows for this group, which then falls
    // back to the definition.
    if (instanceRows.IsOpen())
        instanceRows.Close();
    CRSThermGroupContents rows(pDatabase);
    try {
        rows.Open();
        rows.m_strFilter = owner;
        rows.m_strSort = kSort;
        rows.Requery();
    } catch (const CException &) {
        return RC_OK; // neither table: the group stays empty
    }
    // The definition's contents hand an empty instance ID on to each thermometer's Load, even if
    // this group was loaded for an instance.
    return ReadContents(pDatabase, rows, reportID, QString());
}

long CRCtrlThermGroup::OnSave(CDaoDatabase *pDatabase) const
{
    CRSThermGroup row(pDatabase);
    // Writes the group's own row; the list of thermometers follows in OnAfterSave.
    return SaveDefinitionRow(row, kSource, kTable, [&] {
        row.m_strTitle = m_strTitle;
        row.m_bShowAvg = m_bShowAvg;
        row.m_bShowDesc = m_bShowDesc;
        row.m_strAvgDesc = m_strAvgDesc;
        row.m_strTitleDesc = m_strTitleDesc;
        row.m_strValueDesc = m_strValueDesc;
        row.m_bHorizontal = m_nOrientation == HORIZONTAL ? TRUE : FALSE;
    });
}

long CRCtrlThermGroup::OnAfterSave(CDaoDatabase *pDatabase, QString reportID) const
{
    // The contents are replaced by deleting all the group's rows and inserting the present ones.
    // Only the path that gets through everything reaches Commit; each early return leaves the
    // transaction uncommitted, so the deletion does not stand by itself.
    CSaveTransaction transaction(pDatabase);
    const QString sql =
        QStringLiteral("DELETE FROM [_CTRL_ThermGroup Contents] WHERE [ThermGroup ID] = ") + QuoteSqlText(m_strID);
    try {
        // With dbFailOnError a failed deletion raises an exception; otherwise old rows could stay
        // behind unnoticed and mix with the new ones.
        pDatabase->Execute(sql, dbFailOnError);
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__, FormatResString(IDS_EXECUTE, sql, GetExceptionText(e)));
        return E_FAIL;
    }
    CRSThermGroupContents rows(pDatabase);
    try {
        rows.Open();
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__, FormatResString(IDS_OPEN_SAVE, kContents, m_strID, GetExceptionText(e)));
        return RC_OPEN_FAILED;
    }
    for (std::size_t i = 0; i < m_aSubGroups.size(); ++i) {
        const SubGroup &group = m_aSubGroups[i];
        // A sub-group without thermometers is kept as one row without a thermometer.
        const std::size_t rowCount = std::max<std::size_t>(group.therms.size(), 1);
        for (std::size_t j = 0; j < rowCount; ++j) {
            // Null only for the single row of an empty sub-group.
            const CRCtrlTherm *therm = j < group.therms.size() ? group.therms[j].get() : nullptr;
            try {
                rows.AddNew();
                rows.m_strThermGroupID = m_strID;
                rows.m_strSubGroup = group.strName;
                // The sort columns are one byte wide, so they tell positions 0 to 255 apart. They
                // are what restores the order on loading, since the rows are read back sorted by
                // them.
                rows.m_bySubGroupSort = static_cast<unsigned char>(i & 0xFF);
                if (therm) {
                    rows.m_strThermID = therm->m_strID;
                    rows.m_byThermSort = static_cast<unsigned char>(j & 0xFF);
                }
                rows.Update();
            } catch (const CException &e) {
                Log(pDatabase, kSource, __LINE__,
                    FormatResString(IDS_SAVE_CONTROL, kContents, m_strID, GetExceptionText(e)));
                rows.Close();
                return E_FAIL;
            }
            // The row of an empty sub-group has no thermometer to save.
            if (!therm)
                continue;
            // The contents row only refers to the thermometer by ID; its own settings are saved
            // here, inside the same transaction.
            const long r = therm->Save(pDatabase, reportID);
            if (r < 0) {
                Log(pDatabase, kSource, __LINE__,
                    FormatResString(IDS_CONTENTS_SAVE, StatusBits(r), kContents, m_strID));
                rows.Close();
                return RC_CHILD_SAVE_FAILED;
            }
        }
    }
    rows.Close();
    transaction.Commit();
    return RC_OK;
}

void CRCtrlThermGroup::OnBeforeDraw(CDC *pDC)
{
    CRgn own;
    own.CreateRectRgn(m_rcDevice.left, m_rcDevice.top, m_rcDevice.right, m_rcDevice.bottom);
    pDC->ExtSelectClipRgn(&own, RGN_AND);
    // Holds one extent for each sub-group, in the same order. DrawSubGroups indexes it without a
    // check, so the sub-groups must not change between this step and the drawing.
    m_aExtents.clear();
    // Names are measured one logical unit to the pixel, so that the layout is the same on
    // every device.
    const int saved = pDC->SaveDC();
    pDC->SetWindowExt(1, 1);
    pDC->SetViewportExt(1, 1);
    // The upright font measures for both layouts, as the turned one has the same size and weight.
    pDC->SelectObject(&m_foSubGroupV);
    int length = 0;
    for (const SubGroup &group : m_aSubGroups) {
        // Thermometers are set 15 apart, so three of them give 40. An empty sub-group gives -5,
        // and the width of its name is used instead.
        const int w = 15 * int(group.therms.size()) - 5;
        const int extent = std::max(w, int(pDC->GetTextExtent(group.strName).cx));
        m_aExtents.push_back(extent);
        length += extent + 30;
    }
    // Brings back the mapping and font changed for measuring, before the real layout is fitted.
    pDC->RestoreDC(saved);
    // Each extent has 30 after it, and this is the 30 before the first. Extents of 40 and 60 give
    // 160, then 190, and 270 with the 80 for descriptions in the vertical layout. The drawing
    // methods start from the same 30, 15 and 80, so a change has to be made in both places.
    length += 30;
    const bool horizontal = m_nOrientation == HORIZONTAL;
    if (m_bShowDesc)
        length += horizontal ? 15 : 80;
    const CSize size = horizontal ? FitAspect(200, length, m_rcDevice.Width(), m_rcDevice.Height())
                                  : FitAspect(length, 200, m_rcDevice.Width(), m_rcDevice.Height());
    m_rcLogical = CRect(0, 0, size.cx, size.cy);
    CRCtrl::OnBeforeDraw(pDC);
}

void CRCtrlThermGroup::OnDraw(CDC *pDC)
{
    pDC->SetTextColor(RGB(0, 0, 0));
    if (m_nOrientation == VERTICAL)
        DrawVert(pDC);
    else
        DrawHorz(pDC);
}

CPoint CRCtrlThermGroup::DrawTherm(CDC *pDC, CRCtrlTherm &therm, const CRect &rect)
{
    CRect page = rect;
    LogicalToPage(pDC, page);
    // Draw keeps the group's mapping and clipping around the thermometer's own.
    therm.Draw(pDC, page);
    // The centre comes in device pixels and is turned back into the group's units, which works
    // only because the group's mapping is in force again after Draw.
    CPoint centre = therm.GetCenterPoint();
    pDC->DPtoLP(&centre);
    return centre;
}

std::optional<CPoint> CRCtrlThermGroup::DrawSubGroups(CDC *pDC, int s, bool vertical)
{
    // Ends up as the centre of the last thermometer drawn. One is enough, because all of them
    // share the same extent across the row and so the same centre line; it stays empty when there
    // are none.
    std::optional<CPoint> centre;
    pDC->SelectObject(vertical ? &m_foSubGroupV : &m_foSubGroupH);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    for (std::size_t i = 0; i < m_aSubGroups.size(); ++i) {
        const SubGroup &group = m_aSubGroups[i];
        // Must match the formula in OnBeforeDraw, or the thermometers would not fit their measured
        // extent.
        const int w = 15 * int(group.therms.size()) - 5;
        const int extent = m_aExtents[i];
        // The thermometers are centred in an extent that their name widens.
        const int a = extent > w ? s + (extent - w) / 2 : s;
        for (std::size_t j = 0; j < group.therms.size(); ++j) {
            // With s = 110, an extent of 60 and three thermometers, w is 40 and a is 120, so they
            // start at 120, 135 and 150.
            const int p = a + 15 * int(j);
            centre = DrawTherm(pDC, *group.therms[j], vertical ? CRect(p, 30, p + 12, 170) : CRect(30, p, 170, p + 12));
        }
        if (vertical)
            pDC->TextOut(s + extent / 2, 170, group.strName);
        else
            pDC->TextOut(30, s + extent / 2, group.strName);
        // The next sub-group begins after the whole measured extent, so no name runs into it.
        s += extent + 30;
    }
    return centre;
}

void CRCtrlThermGroup::DrawVert(CDC *pDC)
{
    const int R = m_rcLogical.right;
    int x0 = 0;
    if (m_bShowDesc) {
        pDC->SelectObject(&m_foDesc);
        // The descriptions are right-aligned at 75, within the 80 units that OnBeforeDraw reserves
        // for them.
        pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
        pDC->TextOut(75, 48, m_strValueDesc);
        if (m_bShowAvg) {
            pDC->SetTextAlign(TA_RIGHT | TA_BASELINE);
            pDC->TextOut(75, 107, m_strAvgDesc);
        }
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->TextOut(75, 159, m_strTitleDesc);
        x0 = 80;
    }
    pDC->SelectObject(&m_foTitleV);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    // Centred over the part that holds the sub-groups, leaving out the column of descriptions.
    pDC->TextOut((x0 + R) / 2, 0, m_strTitle);
    const std::optional<CPoint> centre = DrawSubGroups(pDC, x0 + 30, true);
    // With no thermometer there is no level for the average to follow.
    if (m_bShowAvg && centre) {
        // The line runs through the middle of the tubes whatever the values are: for a maximum of
        // 100 it lies at 50. It is drawn last, so it crosses the bars.
        pDC->SelectObject(&m_penBlack1);
        pDC->MoveTo(x0, centre->y);
        pDC->LineTo(R, centre->y);
    }
}

void CRCtrlThermGroup::DrawHorz(CDC *pDC)
{
    const int B = m_rcLogical.bottom;
    int y0 = 0;
    // This layout is the vertical one turned a quarter clockwise: what stood at the top is now at
    // the right, so the value's description is at 170 and the title at 200, reading downwards.
    if (m_bShowDesc) {
        pDC->SelectObject(&m_foDesc);
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->TextOut(170, 0, m_strValueDesc);
        if (m_bShowAvg) {
            pDC->SetTextAlign(TA_CENTER | TA_TOP);
            pDC->TextOut(93, 0, m_strAvgDesc);
        }
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        pDC->TextOut(31, 0, m_strTitleDesc);
        y0 = 15;
    }
    pDC->SelectObject(&m_foTitleH);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(200, (y0 + B) / 2, m_strTitle);
    // Starts after the 15 units of the description row, if shown, and the leading gap of 30.
    const std::optional<CPoint> centre = DrawSubGroups(pDC, y0 + 30, false);
    if (m_bShowAvg && centre) {
        pDC->SelectObject(&m_penBlack1);
        // The average line now runs down the page, so it takes the centre's x where the vertical
        // layout takes its y.
        pDC->MoveTo(centre->x, y0);
        pDC->LineTo(centre->x, B);
    }
}
