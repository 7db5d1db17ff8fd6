#pragma once

#include "rctrllib/RCtrlLib.h"

#include "platform/base/RuntimeClass.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Geometry.h"

#include <QString>

#include <functional>

class CDC;
class CDSCtrl;
class CRCtrlContainer;
class CRCtrlReport;
class CRSCtrl;

// Base of every drawable report control: an identity (GUID text, name, title), a place in the
// control tree, the load and save templates with their hooks, and the drawing pipeline that
// maps the control's logical space onto a placement in hundredths of an inch.
class JOVRCTRLLIB_EXPORT CRCtrl : public CObject
{
    JOV_DECLARE_DYNAMIC(CRCtrl)

public:
    ~CRCtrl() override;
    CRCtrl(const CRCtrl &) = delete;
    CRCtrl &operator=(const CRCtrl &) = delete;

    // The status colours, shared by all controls while at least one exists.
    static constexpr COLORREF m_crRed = RGB(224, 0, 0);
    static constexpr COLORREF m_crYellow = RGB(224, 224, 0);
    static constexpr COLORREF m_crGreen = RGB(0, 176, 0);
    static constexpr COLORREF m_crGrey = RGB(192, 192, 192);
    static CBrush m_brRed;
    static CBrush m_brYellow;
    static CBrush m_brGreen;
    static CBrush m_brGrey;
    static CPen m_penBlack1;
    static unsigned LiveCount() { return m_nRefCount; }
    // The brush of a colour code; null for a code outside CLR_RED..CLR_GREY.
    static CBrush *StatusBrush(unsigned colour);

    // The stock objects; the caller neither keeps nor deletes them.
    static CBrush *GetBlackBrush();
    static CBrush *GetWhiteBrush();
    static CPen *GetBlackPen();
    static CPen *GetWhitePen();

    long Load(CDaoDatabase *pDatabase, QString reportID, QString controlID, QString instanceID);
    long Save(CDaoDatabase *pDatabase, QString reportID) const;

    // rect in hundredths of an inch, from the device's origin.
    void Draw(CDC *pDC, const CRect &rect);
    void Draw(CDC *pDC, unsigned x, unsigned y, unsigned width, unsigned height);

    virtual COLORREF GetBkColor() const;
    virtual CRCtrlReport *GetReport() const;
    virtual void SetDefaultValues();

    CRCtrlContainer *GetParent() const { return m_pParent; }
    const CRect &GetDeviceRect() const { return m_rcDevice; }
    const CRect &GetLogicalRect() const { return m_rcLogical; }
    const CRect &GetDrawRect() const { return m_rcDraw; }

    QString m_strID;
    QString m_strTitle;
    QString m_strName;

protected:
    CRCtrl();

    virtual long OnBeforeLoad(CDaoDatabase *pDatabase, QString reportID, QString controlID, QString instanceID);
    virtual long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID);
    virtual long OnAfterLoad(CDaoDatabase *pDatabase, QString reportID, QString controlID, QString instanceID);
    virtual long OnBeforeSave(CDaoDatabase *pDatabase, QString reportID) const;
    virtual long OnSave(CDaoDatabase *pDatabase) const;
    virtual long OnAfterSave(CDaoDatabase *pDatabase, QString reportID) const;
    virtual void OnBeforeDraw(CDC *pDC);
    virtual void OnDraw(CDC *pDC);
    virtual void OnAfterDraw(CDC *pDC);

    // Open the definition (and instance) record of this control's type and stand on its rows.
    // The instance record is still open afterwards only when its row was found.
    long OpenTables(CRSCtrl &definition, CDSCtrl &instance, QString controlID, QString instanceID);
    long OpenTable(CRSCtrl &definition, QString controlID);
    // Writes this control's definition row of table (added when missing) through fill; logs
    // under source and answers RC_OPEN_FAILED or E_FAIL when the table cannot be opened or written.
    long SaveDefinitionRow(CRSCtrl &row, const QString &source, const QString &table,
                           const std::function<void()> &fill) const;

    // A load's status once its list rows are read (contents, the list loader's status): a failed
    // list is logged against table and fails the load; otherwise status stands.
    static long ListLoadStatus(const CDaoDatabase *pDatabase, const QString &source, int line, const QString &table,
                               const QString &controlID, long contents, long status);

    // The log of the database being worked on.
    static void Log(const CDaoDatabase *pDatabase, const QString &source, int line, const QString &message);

    CRect m_rcDevice;
    CRect m_rcLogical;
    CRect m_rcDraw;

private:
    friend class CRCtrlContainer;
    long OpenDefinitionTable(CRSCtrl &definition, const QString &controlID);
    long SelectDefinitionRow(CRSCtrl &definition, const QString &controlID);

    CRCtrlContainer *m_pParent = nullptr;
    static unsigned m_nRefCount;
};
