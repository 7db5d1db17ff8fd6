#pragma once

#include "rctrllib/RCtrlTherm.h"

#include "platform/gdi/Font.h"

#include <memory>
#include <optional>
#include <vector>

// Thermometers in ordered, named sub-groups, drawn as bars stacked from top to bottom
// (HORIZONTAL) or as columns side by side (VERTICAL), with a title, an optional column of
// descriptions and an optional average line. The group owns its thermometers; they are not
// children of a container.
class JOVRCTRLLIB_EXPORT CRCtrlThermGroup : public CRCtrl
{
    JOV_DECLARE_DYNCREATE(CRCtrlThermGroup)

public:
    CRCtrlThermGroup();
    ~CRCtrlThermGroup() override;

    void SetDefaultValues() override;

    virtual unsigned GetOrientation() const;
    // Throws CCustomException for anything but HORIZONTAL and VERTICAL, leaving it alone.
    virtual void SetOrientation(unsigned orientation);

    // Item lists: 1 (or a position) on success, 0 (or -1) when refused, nothing changed.
    // Inserted at index when 0 <= index <= count, else appended.
    int AddSubGroup(QString name, int index);
    // Adopts a thermometer without a parent container: on success the group owns it and
    // therm is left empty. A missing sub-group is appended first.
    int AddTherm(std::unique_ptr<CRCtrlTherm> &therm, QString subGroup, int index);
    int GetSubGroupCount() const { return int(m_aSubGroups.size()); }
    int GetSubGroup(int index, QString &name) const;
    int GetSubGroupIndex(QString name) const;
    int SetSubGroupIndex(QString name, int index);
    int RenameSubGroup(QString oldName, QString newName);
    int RenameSubGroup(int index, QString newName);
    int RemoveSubGroup(QString name);
    int RemoveSubGroup(int index);
    void RemoveAll();
    int GetThermCount(QString subGroup) const;
    int GetThermIndex(QString subGroup, QString therm) const;
    int SetThermIndex(QString subGroup, QString therm, int index);
    int GetTherm(QString subGroup, int index, CRCtrlTherm *&therm) const;
    int GetTherm(QString subGroup, QString therm, CRCtrlTherm *&out) const;
    int FindTherm(const CRCtrlTherm *therm, QString &subGroup) const;
    int FindTherm(QString therm, QString &subGroup) const;
    int RemoveTherm(QString subGroup, int index);
    int RemoveTherm(QString subGroup, QString therm);
    int RemoveTherm(const CRCtrlTherm *therm);
    // The first of base1 .. base99 that no thermometer of the group bears; base when all are.
    QString SuggestName(QString base) const;

    QString m_strAvgDesc;
    QString m_strTitleDesc;
    QString m_strValueDesc;
    BOOL m_bShowAvg = TRUE;
    BOOL m_bShowDesc = TRUE;

protected:
    using Therms = std::vector<std::unique_ptr<CRCtrlTherm>>;

    long OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID) override;
    long OnAfterLoad(CDaoDatabase *pDatabase, QString reportID, QString controlID, QString instanceID) override;
    long OnSave(CDaoDatabase *pDatabase) const override;
    long OnAfterSave(CDaoDatabase *pDatabase, QString reportID) const override;
    void OnBeforeDraw(CDC *pDC) override;
    void OnDraw(CDC *pDC) override;

    Therms *GetSubGroup(int index);
    Therms *GetSubGroup(const QString &name);
    const Therms *GetSubGroup(const QString &name) const;
    static int GetThermIndex(const Therms &therms, const CRCtrlTherm *therm);
    static int GetThermIndex(const Therms &therms, const QString &name);
    void DrawVert(CDC *pDC);
    void DrawHorz(CDC *pDC);

private:
    struct SubGroup
    {
        QString strName;
        Therms therms;
    };
    // Draws therm into rect (the group's logical units) and answers its centre in them.
    CPoint DrawTherm(CDC *pDC, CRCtrlTherm &therm, const CRect &rect);
    // The sub-groups one after the other from s, thermometers and names; the centre of the
    // last thermometer drawn, in the group's units.
    std::optional<CPoint> DrawSubGroups(CDC *pDC, int s, bool vertical);
    template <typename Rows>
    long ReadContents(CDaoDatabase *pDatabase, Rows &rows, const QString &reportID, const QString &instanceID);

    unsigned m_nOrientation = HORIZONTAL;
    std::vector<SubGroup> m_aSubGroups;
    std::vector<int> m_aExtents;

    static CFont m_foDesc;
    static CFont m_foTitleV;
    static CFont m_foTitleH;
    static CFont m_foSubGroupV;
    static CFont m_foSubGroupH;
    static unsigned m_nRefCount;
};
