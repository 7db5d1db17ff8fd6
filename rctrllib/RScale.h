#pragma once

#include "rctrllib/RFont.h"

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Geometry.h"

#include <memory>
#include <vector>

// One label of a scale, with its own colour and font.
class JOVRCTRLLIB_EXPORT CRScaleLabel : public CObject
{
    JOV_DECLARE_DYNCREATE(CRScaleLabel)

public:
    CRScaleLabel();
    ~CRScaleLabel() override;

    QString m_strLabel;
    int m_nLocation = 0;
    COLORREF m_crColor = 0;
    CRFont m_font;
};

// The labels of a scale, owned.
class JOVRCTRLLIB_EXPORT CScaleLabelArray
{
public:
    void Add(std::unique_ptr<CRScaleLabel> label) { m_labels.push_back(std::move(label)); }
    int GetSize() const { return int(m_labels.size()); }
    CRScaleLabel *GetAt(int i) const { return m_labels[std::size_t(i)].get(); }
    void RemoveAll() { m_labels.clear(); }

private:
    std::vector<std::unique_ptr<CRScaleLabel>> m_labels;
};

// The value axis of a chart, kept in [Scales] with its ticks and labels.
class JOVRCTRLLIB_EXPORT CRScale : public CObject
{
    JOV_DECLARE_DYNCREATE(CRScale)

public:
    CRScale();
    ~CRScale() override;

    long Load(CDaoDatabase *pDatabase, QString scaleID);
    long Save(CDaoDatabase *pDatabase) const;
    // The axis box and its ticks inside rect, in the caller's logical units.
    void Draw(CDC *pDC, const CRect &rect) const;
    void DrawTicks(CDC *pDC, int left, int top, int right, int bottom, const std::vector<int> &ticks) const;
    void GetTickArray(std::vector<int> &ticks) const;

    // A bound on the ticks of an interval rule, so that a huge negative interval still ends.
    static constexpr int kMaxTicks = 1000;

    QString m_strScaleID;
    QString m_strDescription;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nTickInterval = 10;
    int m_nSubTicks = 0;
    BOOL m_bIrregularTicks = FALSE;
    std::vector<int> m_aTicks;
    BOOL m_bShowLines = TRUE;
    BOOL m_bShowValues = TRUE;
    BOOL m_b3D = FALSE;
    BOOL m_b3DShowFloor = FALSE;
    QString m_strUnits;
    CScaleLabelArray m_aLabels;

private:
    static CFont m_foValues;
    static CFont m_foLabels;
    static unsigned m_nRefCount;
};
