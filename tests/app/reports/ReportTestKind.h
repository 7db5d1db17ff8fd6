/*
 * Gives the tests a concrete report whose results can be inspected after each shared step of
 * CReport. Compute narrows the cursor through BeginCompute, walks it once per group index and
 * leaves one count and one sample-size verdict per index, so both vectors run parallel to
 * m_aGroupIndexes. Serialize and Duplicate leave the common part to the base and then carry
 * m_nSetting themselves; neither handles the computed vectors here.
 */
#pragma once

#include "app/database/JoinImage.h"
#include "app/database/RecJoinStudent.h"
#include "app/reports/Report.h"
#include "platform/base/Archive.h"
#include "platform/gdi/DC.h"

#include <vector>

// A small report kind for the framework's tests: one cell per visible group of interest,
// counting the rows of the narrowed cursor that the group takes. It stores one setting of
// its own after the common record, and draws a coloured frame with its title.
class CReportTestKind : public CReport
{
    JOV_DECLARE_SERIAL(CReportTestKind)
public:
    static constexpr COLORREF kFill = RGB(0, 128, 255);

    CReportTestKind() = default;

    void Serialize(CArchive &ar) override
    {
        CReport::Serialize(ar);
        if (ar.IsStoring())
            ar << m_nSetting;
        else
            ar >> m_nSetting;
    }

    int GetTypeCode() const override { return 99; }
    QString GetTypeName() const override { return QStringLiteral("Test Report"); }
    int GetClassDataVersion() const override { return 3; }

    std::unique_ptr<CReport> Duplicate() override
    {
        auto pCopy = std::make_unique<CReportTestKind>();
        CopyTo(pCopy.get());
        pCopy->m_nSetting = m_nSetting;
        return pCopy;
    }

    BOOL Draw(CDC *pDC, CRect rect) override
    {
        pDC->FillSolidRect(rect, kFill);
        return DrawTitle(rect, pDC, QStringLiteral("Test title"));
    }

    BOOL Compute() override
    {
        m_bSampleWarningShown = FALSE;
        // Without data the run ends before anything is cleared, so counts from an earlier run stay
        // in place.
        if (!CheckDataAvailable())
            return TRUE;
        m_aCounts.clear();
        m_aSufficient.clear();
        BOOL ok = BeginCompute();
        if (ok) {
            CJoinImage *pCursor = GetJoinImage();
            // Copied while the cursor is still narrowed, so that a test can read the filter after
            // EndCompute.
            m_strFilterDuringCompute = pCursor->GetRecordset()->m_strFilter;
            RebuildGroupIndexes();
            for (int index : m_aGroupIndexes) {
                const CFilter *pGroup = m_groupsOfInterest.GetFilter(index);
                int count = 0;
                // MoveFirst restarts the cursor for each group. An empty cursor gives a count of
                // 0, which is still pushed.
                for (BOOL onRow = pCursor->MoveFirst(); onRow && !pCursor->GetRecordset()->IsEOF();
                     onRow = pCursor->MoveNext()) {
                    if (pGroup->Matches(GetDictionary(), pCursor))
                        ++count;
                }
                m_aCounts.push_back(count);
                m_aSufficient.push_back(CheckSampleSize(count));
            }
            m_bComputed = TRUE;
            m_dtLastComputed = COleDateTime::GetCurrentTime();
        }
        // Runs even when BeginCompute has failed; the caller learns of that failure from ok.
        EndCompute();
        return ok;
    }

    int m_nSetting = 0;
    std::vector<int> m_aCounts;
    std::vector<BOOL> m_aSufficient;
    QString m_strFilterDuringCompute;
};
