#pragma once

#include "rctrllib/LabelledList.h"
#include "rctrllib/RCtrl.h"

#include "platform/gdi/Font.h"

inline constexpr unsigned LP_TOP = 0;
inline constexpr unsigned LP_RIGHT = 1;
inline constexpr unsigned LP_BOTTOM = 2;
inline constexpr unsigned LP_LEFT = 3;

// One piece of a pie; 100 is the full circle.
struct PieItem
{
    QString m_strLabel;
    int m_nSize = 0;
    COLORREF m_crColor = 0;
};

// Labelled, coloured pieces of a circle, counter-clockwise from three o'clock, with an
// optional title above and a legend on one of the four sides.
class JOVRCTRLLIB_EXPORT CRCtrlPieChart : public CRCtrl
{
    JOV_DECLARE_DYNCREATE(CRCtrlPieChart)

public:
    CRCtrlPieChart();
    ~CRCtrlPieChart() override;

    void SetDefaultValues() override;

    unsigned GetLegendPos() const { return m_nLegendPos; }
    // Throws CCustomException for anything but LP_TOP..LP_LEFT, leaving the position alone.
    void SetLegendPos(unsigned pos);

    int GetPieceCount() const { return m_arrPieces.Count(); }
    // FALSE when the label is taken; inserted before index when 0 <= index < count - 1, else
    // appended.
    BOOL AddPiece(QString label, int size, COLORREF color, int index);
    int GetPieceIndex(QString label) const { return m_arrPieces.IndexOf(label); }
    BOOL MovePiece(int from, int to) { return m_arrPieces.Move(from, to); }
    BOOL GetPieceLabel(int index, QString &label) const;
    BOOL GetPieceSize(int index, int &size) const;
    BOOL GetPieceColor(int index, COLORREF &color) const;
    BOOL SetPieceSize(int index, int size) { return m_arrPieces.Set(index, &PieItem::m_nSize, size); }
    BOOL SetPieceColor(int index, COLORREF color) { return m_arrPieces.Set(index, &PieItem::m_crColor, color); }
    BOOL SetPieceLabel(int index, QString label) { return m_arrPieces.SetLabel(index, label); }
    BOOL RemovePiece(int index) { return m_arrPieces.Remove(index); }
    void RemoveAll() { m_arrPieces.Clear(); }
    // Scales the sizes so that they add up to total, the rounding left to the last piece.
    void NormalizePieces(int total);

    BOOL m_bDisplaySizes = FALSE;
    unsigned m_nLegendPos = LP_RIGHT;

protected:
    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;
    long LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID);
    long SaveContents(CDaoDatabase *pDatabase) const;

private:
    CLabelledList<PieItem> m_arrPieces;

    static CFont m_foLegend;
    static CFont m_foTitle;
    static unsigned m_nRefCount;
};
