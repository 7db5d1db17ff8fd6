#pragma once

#include "app/database/JoinImage.h"
#include "app/groups/OperatorHost.h"
#include "platform/base/Types.h"

class CDatabaseDesc;
class CJOVDoc;

// The document as an operator host: its dictionary and a cursor over its joined-data
// recordset. The year choice and "Record Cutoff" start as the document's preferences and
// can be set apart for one computation.
class CDocumentOperatorHost : public COperatorHost
{
public:
    explicit CDocumentOperatorHost(CJOVDoc *pDoc);

    CJOVDoc *GetDocument() const { return m_pDoc; }

    CDatabaseDesc *GetDictionary() override;
    // The host's own cursor over the document's recordset, unless SetJoinImage lent another.
    CJoinImage *GetJoinImage() override;
    int GetMinimumSampleSize() const override { return m_nRecordCutoff; }
    BOOL ShowsAllYears() const override { return m_bAllYears; }
    int GetSelectedYear() const override { return m_nSelectedYear; }

    void SetJoinImage(CJoinImage *pCursor) { m_pLentCursor = pCursor; }
    void SetRecordCutoff(int cutoff) { m_nRecordCutoff = cutoff; }
    void SetAllYears(BOOL allYears) { m_bAllYears = allYears; }
    void SetSelectedYear(int year) { m_nSelectedYear = year; }

private:
    CJOVDoc *m_pDoc;
    CJoinImage m_cursor;
    CJoinImage *m_pLentCursor = nullptr;
    int m_nRecordCutoff = 10;
    BOOL m_bAllYears = TRUE;
    int m_nSelectedYear = 0;
};
