#pragma once

#include "xrpt/ExternalReport.h"

// The instance row of a text field: its text, title and colours, each when set.
class JOVXRPT_EXPORT CEROTextField : public CExternalReportObject
{
public:
    CEROTextField() = default;
    explicit CEROTextField(const QString &title);

    // An empty title leaves the flag as it was.
    void SetTitle(const QString &title);
    QString GetTitle() const { return m_strTitle; }
    void ClearTitle() { m_bUseTitle = FALSE; }
    void SetTextColor(COLORREF color);
    void SetFieldColor(COLORREF color);
    void ClearTextColor() { m_bUseTextColor = FALSE; }
    void ClearFieldColor() { m_bUseFieldColor = FALSE; }
    void ClearTitleColor() { m_bUseTitleColor = FALSE; }

protected:
    std::unique_ptr<CDaoRecordset> OpenTable(CDaoDatabase *pDatabase) override;
    int WriteRecord(CDaoRecordset *rs) override;

    QString m_strTitle;
    BOOL m_bUseTitle = FALSE;
    COLORREF m_crTitleColor = 0;
    BOOL m_bUseTitleColor = FALSE;
    COLORREF m_crTextColor = 0;
    BOOL m_bUseTextColor = FALSE;
    COLORREF m_crFieldColor = 0;
    BOOL m_bUseFieldColor = FALSE;
};
