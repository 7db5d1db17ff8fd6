/*
 * Saves the root of a report's control tree, writing the root's own [Controls] row before handing
 * over to the layout's save. The report pointer supplies the report ID for that row.
 */
#include "rctrllib/RCtrlBaseLayout.h"

#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlReport.h"

#include "platform/dao/SqlText.h"
#include "rdatalib/RSControls.h"

JOV_IMPLEMENT_DYNCREATE(CRCtrlBaseLayout, CRCtrlLayout)

namespace {
const QString kSource = QStringLiteral("RCtrlBaseLayout");
}

// Leaves the report null, so OnSave fails until m_pReport is set.
CRCtrlBaseLayout::CRCtrlBaseLayout() : CRCtrlBaseLayout(nullptr) {}

CRCtrlBaseLayout::CRCtrlBaseLayout(CRCtrlReport *pReport) : m_pReport(pReport)
{
    m_strName = QStringLiteral("BaseLayout");
    m_nCornerSize = 40;
}

CRCtrlBaseLayout::~CRCtrlBaseLayout() = default;

long CRCtrlBaseLayout::OnSave(CDaoDatabase *pDatabase) const
{
    if (!m_pReport)
        return E_FAIL;
    CRSControls row(pDatabase);
    try {
        row.Open();
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_OPEN_SAVE, row.GetDefaultSQL(), m_strID, GetExceptionText(e)));
        return RC_OPEN_FAILED;
    }
    try {
        // The row is looked up by report and control ID together, and both are filled in again
        // when it has to be added.
        row.m_strFilter = QStringLiteral("[Report ID] = ") + QuoteSqlText(m_pReport->m_strReportID) +
                          QStringLiteral(" AND [Control ID] = ") + QuoteSqlText(m_strID);
        row.Requery();
        if (row.IsEOF()) {
            row.AddNew();
            row.m_strReportID = m_pReport->m_strReportID;
            row.m_strControlID = m_strID;
        } else {
            row.Edit();
        }
        // The root has no place inside a parent, so -1 stands in for its position and size.
        row.m_strParentID.clear();
        row.m_lLeft = -1;
        row.m_lTop = -1;
        row.m_lWidth = -1;
        row.m_lHeight = -1;
        row.m_byType = 0;
        row.Update();
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_SAVE_CONTROL, row.GetDefaultSQL(), m_strID, GetExceptionText(e)));
        row.Close();
        return E_FAIL;
    }
    row.Close();
    // Reached only once the root's row is written.
    return CRCtrlLayout::OnSave(pDatabase);
}
