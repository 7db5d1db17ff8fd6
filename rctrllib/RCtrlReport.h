#pragma once

#include "rctrllib/RCtrlBaseLayout.h"

#include <QPageLayout>

#include <memory>

// One printable page of the report database: its [Reports] row and its tree of controls under
// the base layout, which the report owns.
class JOVRCTRLLIB_EXPORT CRCtrlReport : public CObject
{
    JOV_DECLARE_DYNAMIC(CRCtrlReport)

public:
    CRCtrlReport();
    ~CRCtrlReport() override;
    CRCtrlReport(const CRCtrlReport &) = delete;
    CRCtrlReport &operator=(const CRCtrlReport &) = delete;

    // Reads the row and the tree; an empty instance loads the definitions alone. Nothing
    // thrown inside reaches the caller.
    virtual long Load(CDaoDatabase *pDatabase, QString reportID, QString instanceID);
    // Writes the row and the tree in one transaction: a save that fails leaves the database
    // as it was.
    virtual long Save(CDaoDatabase *pDatabase);
    // Draws the page centred on the printable area.
    void Print(CDC *pDC);

    // The page rectangle, in hundredths of an inch, on a printable area of w by h.
    CRect PageRect(int w, int h) const;
    // What a sheet of the report is printed on: the paper whole, without margins, turned to
    // the report's orientation, so that Print centres the page on all of it.
    QPageLayout PageLayoutOn(const QPageSize &paper) const;

    QString m_strReportID;
    CRCtrlBaseLayout *m_pBaseLayout = nullptr; // owned, through m_baseLayout
    QString m_strName = QStringLiteral("Report");
    QString m_strDescription;
    BOOL m_bLandscape = TRUE;

private:
    long WriteReportRow(CDaoDatabase *pDatabase);

    std::unique_ptr<CRCtrlBaseLayout> m_baseLayout;
};
