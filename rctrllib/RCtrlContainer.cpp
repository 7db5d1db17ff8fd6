/*
 * Owns child controls together with their rectangles, and loads, saves and draws them as part of a
 * tree. AddChild admits a child after checking its parent, name and rectangle. Loading rebuilds
 * the children from their [Controls] rows and loads each in turn; saving writes those rows and the
 * children's contents, then deletes rows of children that are gone. IDs refused during a load are
 * remembered so that a later save spares their rows. Drawing places the children relative to the
 * client area.
 */
#include "rctrllib/RCtrlContainer.h"

#include "rctrllib/ControlTypes.h"
#include "rctrllib/Messages.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "rdatalib/RSControls.h"

#include <QSet>

JOV_IMPLEMENT_DYNAMIC(CRCtrlContainer, CRCtrl)

namespace {
const QString kSource = QStringLiteral("RCtrlContainer");
}

CRCtrlContainer::~CRCtrlContainer()
{
    RemoveAll();
}

// Compares addresses and gives a zero-based index, or -1 when the control is not a direct child.
int CRCtrlContainer::Find(const CRCtrl *child) const
{
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].control.get() == child)
            return int(i);
    return -1;
}

// Names are compared exactly, including case. A child's name can be changed after it was added, so
// duplicates are possible; the first match wins.
int CRCtrlContainer::FindName(const QString &name) const
{
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].control->m_strName == name)
            return int(i);
    return -1;
}

BOOL CRCtrlContainer::ChildExists(const QString &name) const
{
    return FindName(name) >= 0 ? TRUE : FALSE;
}

BOOL CRCtrlContainer::IsRectValid(const CRect &rect) const
{
    // Placements are in hundredths of an inch: none reaches beyond a thousand inches, so a
    // stored size out of range is refused here, before it is drawn.
    constexpr int kFarthest = 100000;
    // An empty rectangle passes, as does an edge at exactly 100000; reversed edges and negative
    // origins are refused.
    return rect.left >= 0 && rect.top >= 0 && rect.right >= rect.left && rect.bottom >= rect.top &&
                   rect.right <= kFarthest && rect.bottom <= kFarthest
               ? TRUE
               : FALSE;
}

BOOL CRCtrlContainer::IsChildValid(const CRCtrl *child, const CRect &rect) const
{
    if (ChildExists(child->m_strName))
        return FALSE;
    return IsRectValid(rect);
}

// Ownership moves only on success, leaving the caller's pointer null. After a refusal the caller
// still owns the child.
BOOL CRCtrlContainer::AddChild(std::unique_ptr<CRCtrl> &child, const CRect &rect)
{
    if (!child || child->m_pParent || child.get() == this || !IsChildValid(child.get(), rect))
        return FALSE;
    // This must precede the move, after which child no longer points to the control.
    child->m_pParent = this;
    m_children.push_back({std::move(child), rect});
    return TRUE;
}

BOOL CRCtrlContainer::AddChild(std::unique_ptr<CRCtrl> &child, unsigned x, unsigned y, unsigned width, unsigned height)
{
    // The ends are added as unsigned numbers. A sum that wraps lands below its start, and one too
    // large for int turns negative, so IsRectValid refuses both.
    return AddChild(child, CRect(int(x), int(y), int(x + width), int(y + height)));
}

// Lends the pointer while the container keeps ownership; when no child matches, the caller's
// variable is left unchanged.
BOOL CRCtrlContainer::GetChild(const QString &name, CRCtrl *&child) const
{
    const int i = FindName(name);
    if (i < 0)
        return FALSE;
    child = m_children[std::size_t(i)].control.get();
    return TRUE;
}

BOOL CRCtrlContainer::GetChild(int position, CRCtrl *&child) const
{
    // Positions count from 1, so position 1 is element 0 of the vector.
    if (position < 1 || position > GetChildCount())
        return FALSE;
    child = m_children[std::size_t(position - 1)].control.get();
    return TRUE;
}

BOOL CRCtrlContainer::RemoveChild(const CRCtrl *child)
{
    const int i = Find(child);
    if (i < 0)
        return FALSE;
    // Erasing destroys the child, so pointers obtained from GetChild become invalid, and later
    // children move down one position.
    m_children.erase(m_children.begin() + i);
    return TRUE;
}

BOOL CRCtrlContainer::RemoveChild(const QString &name)
{
    CRCtrl *child = nullptr;
    return GetChild(name, child) ? RemoveChild(child) : FALSE;
}

BOOL CRCtrlContainer::RemoveChild(int position)
{
    CRCtrl *child = nullptr;
    return GetChild(position, child) ? RemoveChild(child) : FALSE;
}

int CRCtrlContainer::GetChildCount() const
{
    return int(m_children.size());
}

int CRCtrlContainer::GetChildIndex(const QString &name) const
{
    // Turns the index into a position, with 0 meaning not found because FindName gives -1.
    return FindName(name) + 1;
}

int CRCtrlContainer::GetChildIndex(const CRCtrl *child) const
{
    return Find(child) + 1;
}

BOOL CRCtrlContainer::GetChildRect(const CRCtrl *child, CRect &rect) const
{
    const int i = Find(child);
    if (i < 0)
        return FALSE;
    rect = m_children[std::size_t(i)].rect;
    return TRUE;
}

BOOL CRCtrlContainer::GetChildRect(const QString &name, CRect &rect) const
{
    CRCtrl *child = nullptr;
    return GetChild(name, child) ? GetChildRect(child, rect) : FALSE;
}

BOOL CRCtrlContainer::GetChildRect(int position, CRect &rect) const
{
    CRCtrl *child = nullptr;
    return GetChild(position, child) ? GetChildRect(child, rect) : FALSE;
}

BOOL CRCtrlContainer::SetChildRect(const CRCtrl *child, const CRect &rect)
{
    const int i = Find(child);
    // A refused rectangle leaves the child where it was.
    if (i < 0 || !IsRectValid(rect))
        return FALSE;
    m_children[std::size_t(i)].rect = rect;
    return TRUE;
}

BOOL CRCtrlContainer::SetChildRect(const QString &name, const CRect &rect)
{
    CRCtrl *child = nullptr;
    return GetChild(name, child) ? SetChildRect(child, rect) : FALSE;
}

BOOL CRCtrlContainer::SetChildRect(int position, const CRect &rect)
{
    CRCtrl *child = nullptr;
    return GetChild(position, child) ? SetChildRect(child, rect) : FALSE;
}

void CRCtrlContainer::RemoveAll()
{
    // Children go before their container's vector, so that no child outlives it half-way.
    while (!m_children.empty())
        m_children.pop_back();
}

// With "5050Bar1" and "5050Bar2" taken, the base "5050Bar" gives "5050Bar3". If 1 to 99 are all in
// use, the plain base comes back unchecked, and AddChild may still refuse it.
QString CRCtrlContainer::SuggestName(const QString &base) const
{
    for (int i = 1; i <= 99; ++i) {
        const QString candidate = base + QString::number(i);
        if (!ChildExists(candidate))
            return candidate;
    }
    return base;
}

void CRCtrlContainer::SetClippingRegion(CDC *pDC)
{
    // A null region removes the clipping altogether.
    pDC->SelectClipRgn(m_rgnClip.HasHandle() ? &m_rgnClip : nullptr);
}

long CRCtrlContainer::OnAfterLoad(CDaoDatabase *pDatabase, QString reportID, QString controlID, QString instanceID)
{
    RemoveAll();
    m_aRefusedIDs.clear();
    long result = RC_OK;
    CRSControls rows(pDatabase);
    rows.m_strFilter = QStringLiteral("[Parent ID] = ") + QuoteSqlText(controlID);
    rows.Open();
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const CRuntimeClass *rtc = GetControlClass(pDatabase, rows.m_byType);
        std::unique_ptr<CObject> object = rtc->CreateObject();
        auto *control = dynamic_cast<CRCtrl *>(object.get());
        if (!control) {
            // The ID is kept so that DeleteRemovedRows does not take this row for a removed
            // child's.
            m_aRefusedIDs.append(rows.m_strControlID);
            result = RC_CHILD_LOAD_FAILED;
            continue;
        }
        // Both pointers hold the same object until the release that follows, which leaves child as
        // the sole owner.
        std::unique_ptr<CRCtrl> child(control);
        (void)object.release();
        // The template catches what a child's load throws and turns it into a status.
        if (child->Load(pDatabase, reportID, rows.m_strControlID, instanceID) < 0)
            result = RC_CHILD_LOAD_FAILED;
        // The name must be set after Load, which may change it, and before AddChild, which checks
        // it for duplicates. A child whose load failed still goes on to AddChild, so it can keep
        // its place in the tree.
        child->m_strName = rows.m_strName;
        const CRect rect(int(rows.m_lLeft), int(rows.m_lTop), int(rows.m_lLeft + rows.m_lWidth),
                         int(rows.m_lTop + rows.m_lHeight));
        // A refused child (a repeated name, a bad rectangle) is freed with child; its rows stay.
        if (!AddChild(child, rect))
            m_aRefusedIDs.append(rows.m_strControlID);
    }
    rows.Close();
    return result;
}

long CRCtrlContainer::OnAfterSave(CDaoDatabase *pDatabase, QString reportID) const
{
    CRSControls rows(pDatabase);
    try {
        rows.Open();
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_OPEN_SAVE, rows.GetDefaultSQL(), m_strID, GetExceptionText(e)));
        return RC_OPEN_FAILED;
    }
    for (const Child &c : m_children) {
        const CRCtrl *child = c.control.get();
        try {
            // The lookup uses the control ID alone, so a row that was stored under another parent
            // is taken over and given this one.
            rows.m_strFilter = QStringLiteral("[Control ID] = ") + QuoteSqlText(child->m_strID);
            rows.Requery();
            if (rows.IsEOF()) {
                rows.AddNew();
                rows.m_strControlID = child->m_strID;
            } else {
                rows.Edit();
            }
            rows.m_strParentID = m_strID;
            rows.m_strReportID = reportID;
            rows.m_lLeft = c.rect.left;
            rows.m_lTop = c.rect.top;
            // Rows hold sizes, not far edges: a child from 100 to 350 is stored as left 100 and
            // width 250, and OnAfterLoad adds them up again.
            rows.m_lWidth = c.rect.Width();
            rows.m_lHeight = c.rect.Height();
            // A class without a [Control Types] row is stored as 255; a placeholder keeps the
            // type it was stored with.
            rows.m_byType = static_cast<unsigned char>(StoredControlType(pDatabase, child));
            rows.m_strName = child->m_strName;
            rows.Update();
        } catch (const CException &e) {
            Log(pDatabase, kSource, __LINE__,
                FormatResString(IDS_SAVE_CONTROL, rows.GetDefaultSQL(), child->m_strID, GetExceptionText(e)));
            rows.Close();
            // The first failure ends the save; children handled earlier have already been written.
            return RC_CHILD_SAVE_FAILED;
        }
        // For a child that is itself a container, this call saves the next level of the tree.
        const long r = child->Save(pDatabase, reportID);
        if (r < 0) {
            Log(pDatabase, kSource, __LINE__,
                FormatResString(IDS_CONTENTS_SAVE, StatusBits(r), rows.GetDefaultSQL(), m_strID));
            rows.Close();
            return RC_CHILD_SAVE_FAILED;
        }
    }
    rows.Close();
    try {
        // Deletion waits until the children have been saved, so a failure above removes none of
        // this container's rows.
        DeleteRemovedRows(pDatabase);
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_SAVE_CONTROL, QStringLiteral("[Controls]"), m_strID, GetExceptionText(e)));
        return RC_CHILD_SAVE_FAILED;
    }
    return RC_OK;
}

void CRCtrlContainer::DeleteRemovedRows(CDaoDatabase *pDatabase) const
{
    // Gathers the IDs whose rows must stay: the current children and those refused at load.
    QSet<QString> present;
    for (const Child &c : m_children)
        present.insert(c.control->m_strID);
    for (const QString &id : m_aRefusedIDs)
        present.insert(id);
    QStringList doomed;
    QStringList parents{m_strID};
    // Walk down from the removed children, so that nothing beneath them is left behind.
    while (!parents.isEmpty()) {
        const QString parent = parents.takeFirst();
        CRSControls rows(pDatabase);
        rows.m_strFilter = QStringLiteral("[Parent ID] = ") + QuoteSqlText(parent);
        rows.Open();
        for (; !rows.IsEOF(); rows.MoveNext()) {
            // The exemption applies directly below this container; beneath a removed child its
            // whole subtree goes.
            if (parent == m_strID && present.contains(rows.m_strControlID))
                continue;
            // Queuing an ID once also ends the walk if parent IDs form a loop.
            if (!doomed.contains(rows.m_strControlID)) {
                doomed.append(rows.m_strControlID);
                parents.append(rows.m_strControlID);
            }
        }
        rows.Close();
    }
    // Deletes from [Controls] only, after the walk has closed its record sets. A failing statement
    // raises an exception that OnAfterSave turns into a status.
    for (const QString &id : doomed)
        pDatabase->Execute(QStringLiteral("DELETE FROM [Controls] WHERE [Control ID] = ") + QuoteSqlText(id),
                           dbFailOnError);
}

void CRCtrlContainer::OnAfterDraw(CDC *pDC)
{
    CRCtrl::OnAfterDraw(pDC);
    for (const Child &c : m_children) {
        CRect r = c.rect;
        // Child rectangles are relative to the client area: left 50 in a client area starting at
        // 100 is drawn at 150.
        r.OffsetRect(m_rcClient.left, m_rcClient.top);
        // Drawing a child sets up its own mapping, so this one is saved and put back before the
        // next child. The window extent is restored before the viewport extent, the order that
        // isotropic mapping requires.
        const CPoint viewportOrg = pDC->GetViewportOrg();
        const CPoint windowOrg = pDC->GetWindowOrg();
        const CSize viewportExt = pDC->GetViewportExt();
        const CSize windowExt = pDC->GetWindowExt();
        // Keeps clipping set by the container or the previous child from cutting this one.
        pDC->SelectClipRgn(nullptr);
        c.control->Draw(pDC, r);
        pDC->SetWindowOrg(windowOrg);
        pDC->SetViewportOrg(viewportOrg);
        pDC->SetWindowExt(windowExt);
        pDC->SetViewportExt(viewportExt);
    }
    pDC->SelectClipRgn(nullptr);
}
