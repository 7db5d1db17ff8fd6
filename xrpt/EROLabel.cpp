/*
 * Writes the single row of a label control: Write adds it, and WriteRecord fills the identifiers
 * and, when flagged, the text.
 */
#include "xrpt/EROLabel.h"

#include "xrpt/OpenRecord.h"

#include "rdatalib/DSLabel.h"

// SetText raises the use flag even for an empty text, so a label built this way stores it as an
// override; an empty identifier keeps the random one.
CEROLabel::CEROLabel(const QString &instanceID, const QString &controlID, const QString &text)
    : CExternalReportObject(instanceID, controlID, QString())
{
    SetText(text);
}

std::unique_ptr<CDaoRecordset> CEROLabel::OpenTable(CDaoDatabase *pDatabase)
{
    return OpenRecord<CDSLabel>(pDatabase, QStringLiteral(__FILE__), __LINE__);
}

int CEROLabel::WriteRecord(CDaoRecordset *pRecordset)
{
    auto *rs = static_cast<CDSLabel *>(pRecordset);
    return XRPT_GUARD(rs->m_pDatabase,
                      [&] {
                          rs->m_strInstanceID = m_InstanceID.GetIDString();
                          rs->m_strControlID = m_ControlID.GetIDString();
                          if (m_bUseText) {
                              rs->m_strText = m_strText;
                              rs->m_bUseText = TRUE;
                          }
                      })
               ? 1
               : 0;
}
