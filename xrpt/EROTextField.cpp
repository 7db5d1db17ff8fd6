/*
 * Writes the single row of a text field: text, title and three colours, each stored with its flag
 * only when that flag is set. The text comes from the base class, while title and colours are held
 * here; a clear call drops a flag, and the next Write leaves that field alone.
 */
#include "xrpt/EROTextField.h"

#include "xrpt/OpenRecord.h"

#include "rdatalib/DSTextField.h"

CEROTextField::CEROTextField(const QString &title)
{
    SetTitle(title);
}

void CEROTextField::SetTitle(const QString &title)
{
    m_strTitle = title;
    // An empty title replaces the stored string but not the flag: after a used title A it is
    // written as an empty title, after ClearTitle it is not written.
    if (!title.isEmpty())
        m_bUseTitle = TRUE;
}

void CEROTextField::SetTextColor(COLORREF color)
{
    m_crTextColor = color;
    m_bUseTextColor = TRUE;
}

void CEROTextField::SetFieldColor(COLORREF color)
{
    m_crFieldColor = color;
    m_bUseFieldColor = TRUE;
}

std::unique_ptr<CDaoRecordset> CEROTextField::OpenTable(CDaoDatabase *pDatabase)
{
    return OpenRecord<CDSTextField>(pDatabase, QStringLiteral(__FILE__), __LINE__);
}

int CEROTextField::WriteRecord(CDaoRecordset *pRecordset)
{
    auto *rs = static_cast<CDSTextField *>(pRecordset);
    return XRPT_GUARD(rs->m_pDatabase,
                      [&] {
                          rs->m_strInstanceID = m_InstanceID.GetIDString();
                          rs->m_strControlID = m_ControlID.GetIDString();
                          if (m_bUseText) {
                              rs->m_strText = m_strText;
                              rs->m_bUseText = TRUE;
                          }
                          // Black is 0, the same as the unset default, so only the flag can tell a
                          // chosen black from no colour.
                          if (m_bUseTextColor) {
                              rs->m_lTextColor = static_cast<long>(m_crTextColor);
                              rs->m_bUseTextColor = TRUE;
                          }
                          if (m_bUseTitle) {
                              rs->m_strTitle = m_strTitle;
                              rs->m_bUseTitle = TRUE;
                          }
                          if (m_bUseTitleColor) {
                              rs->m_lTitleColor = static_cast<long>(m_crTitleColor);
                              rs->m_bUseTitleColor = TRUE;
                          }
                          if (m_bUseFieldColor) {
                              rs->m_lFieldColor = static_cast<long>(m_crFieldColor);
                              rs->m_bUseFieldColor = TRUE;
                          }
                      })
               ? 1
               : 0;
}
