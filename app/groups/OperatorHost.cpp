// The document's side of a statistics computation.

#include "app/groups/OperatorHost.h"

#include "app/document/JOVDoc.h"

CDocumentOperatorHost::CDocumentOperatorHost(CJOVDoc *pDoc)
    : m_pDoc(pDoc), m_cursor(pDoc ? &pDoc->m_rsJoin : nullptr)
{
}

CDatabaseDesc *CDocumentOperatorHost::GetDictionary()
{
    return m_pDoc ? &m_pDoc->m_dictionary : nullptr;
}

CJoinImage *CDocumentOperatorHost::GetJoinImage()
{
    // A lent cursor takes precedence; without one the host hands out its own, which reads the
    // document's joined records. Never null.
    return m_pLentCursor ? m_pLentCursor : &m_cursor;
}
