#pragma once

#include "platform/gdi/Geometry.h"
#include "platform/ui/DialogRunner.h"

#include <QDialog>

#include <vector>

class CRCtrl;
class CRCtrlContainer;
class QTreeWidget;

// One row of the children list: a child of the container and its rectangle there.
struct CChildListEntry
{
    CRCtrl *m_pCtrl = nullptr;
    CRect m_rect;
};

// "Children": the container's children with their class and place; adds, removes, places and
// edits them at once.
class CDlgChildren : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgChildren(CRCtrlContainer *container, QWidget *parent = nullptr, CDialogRunner runner = {});

    void OnAdd();
    void OnRemove();
    void OnProperties();
    void OnPosition();

    // The row shown for an entry: name, class name and position.
    const std::vector<CChildListEntry> &Entries() const { return m_entries; }
    QTreeWidget *List() const { return m_list; }

private:
    void Fill();
    int Selected() const;

    CRCtrlContainer *m_pContainer;
    CDialogRunner m_runner;
    std::vector<CChildListEntry> m_entries;
    QTreeWidget *m_list;
};
