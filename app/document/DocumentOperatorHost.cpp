/*
 * Gives operators a document's dictionary and joined data, with settings copied from its
 * preferences.
 */
#include "app/document/DocumentOperatorHost.h"

#include "app/document/JOVDoc.h"

CDocumentOperatorHost::CDocumentOperatorHost(CJOVDoc *pDoc) : m_pDoc(pDoc), m_cursor(pDoc ? &pDoc->m_rsJoin : nullptr)
{
    // Copied once: later preference changes do not reach this host. Without a document the
    // header's defaults stay.
    if (pDoc) {
        m_nRecordCutoff = pDoc->m_preferences.m_nRecordCutoff;
        m_bAllYears = pDoc->m_preferences.m_bAllYears;
        m_nSelectedYear = pDoc->m_preferences.m_nYear;
    }
}

CDatabaseDesc *CDocumentOperatorHost::GetDictionary()
{
    return m_pDoc ? &m_pDoc->m_dictionary : nullptr;
}

CJoinImage *CDocumentOperatorHost::GetJoinImage()
{
    // A lent cursor is not owned; passing null to SetJoinImage restores the host's own.
    return m_pLentCursor ? m_pLentCursor : &m_cursor;
}
