#pragma once

#include "rctrllib/RCtrl.h"

#include "platform/gdi/Rgn.h"

#include <QStringList>

#include <memory>
#include <vector>

// A control that owns other controls, each with a rectangle in hundredths of an inch relative
// to the client rectangle's top-left corner. Children keep the order in which they were added;
// positions count from 1 in that order.
class JOVRCTRLLIB_EXPORT CRCtrlContainer : public CRCtrl
{
    JOV_DECLARE_DYNAMIC(CRCtrlContainer)

public:
    ~CRCtrlContainer() override;

    // Adopts a control without a parent: on success the container owns it and child is left
    // empty; a refused child stays with the caller.
    virtual BOOL AddChild(std::unique_ptr<CRCtrl> &child, const CRect &rect);
    BOOL AddChild(std::unique_ptr<CRCtrl> &child, unsigned x, unsigned y, unsigned width, unsigned height);

    virtual BOOL GetChild(const QString &name, CRCtrl *&child) const;
    virtual BOOL GetChild(int position, CRCtrl *&child) const;
    virtual BOOL RemoveChild(const QString &name);
    virtual BOOL RemoveChild(int position);
    virtual BOOL RemoveChild(const CRCtrl *child);
    virtual int GetChildCount() const;
    virtual int GetChildIndex(const QString &name) const;
    virtual int GetChildIndex(const CRCtrl *child) const;
    virtual BOOL GetChildRect(const QString &name, CRect &rect) const;
    virtual BOOL GetChildRect(int position, CRect &rect) const;
    virtual BOOL GetChildRect(const CRCtrl *child, CRect &rect) const;
    virtual BOOL SetChildRect(int position, const CRect &rect);
    virtual BOOL SetChildRect(const QString &name, const CRect &rect);
    virtual BOOL SetChildRect(const CRCtrl *child, const CRect &rect);
    virtual void RemoveAll();

    // The first of base1 .. base99 that no child bears; base itself when all are taken.
    QString SuggestName(const QString &base) const;
    void SetClippingRegion(CDC *pDC);

    const CRect &GetClientRect() const { return m_rcClient; }

protected:
    CRCtrlContainer() = default;

    long OnAfterLoad(CDaoDatabase *pDatabase, QString reportID, QString controlID, QString instanceID) override;
    long OnAfterSave(CDaoDatabase *pDatabase, QString reportID) const override;
    void OnAfterDraw(CDC *pDC) override;

    BOOL ChildExists(const QString &name) const;
    BOOL IsRectValid(const CRect &rect) const;
    BOOL IsChildValid(const CRCtrl *child, const CRect &rect) const;

    CRgn m_rgnClip;
    CRect m_rcClient;

private:
    struct Child
    {
        std::unique_ptr<CRCtrl> control;
        CRect rect;
    };
    int Find(const CRCtrl *child) const; // index into m_children, -1 when none
    int FindName(const QString &name) const;
    // Removes the [Controls] rows under this container that belong to no present child, with
    // the rows of everything beneath them.
    void DeleteRemovedRows(CDaoDatabase *pDatabase) const;

    std::vector<Child> m_children;
    // Stored children the last load could not hold (a repeated name, a bad rectangle): their
    // rows are not this container's to delete.
    QStringList m_aRefusedIDs;
};
