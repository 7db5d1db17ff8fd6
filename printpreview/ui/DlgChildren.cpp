/*
 * Lists the children of a container and edits them in place, so a step that went through is not
 * undone by closing the dialog. The constructor copies the child pointers and rectangles into
 * m_entries, and Fill rebuilds the tree from them in the same order, which makes a row's index its
 * index in m_entries too. The slots find their entry through Selected, change the container or the
 * control first, bring m_entries into line where needed and call Fill.
 */
#include "printpreview/ui/DlgChildren.h"

#include "printpreview/NewObjectTypes.h"
#include "printpreview/ui/DlgChildPosition.h"
#include "printpreview/ui/DlgCtrlProps.h"
#include "printpreview/ui/DlgNewObject.h"

#include "platform/ui/MessageBox.h"
#include "rctrllib/RCtrlContainer.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CDlgChildren::CDlgChildren(CRCtrlContainer *container, QWidget *parent, CDialogRunner runner)
    : QDialog(parent), m_pContainer(container), m_runner(std::move(runner)), m_list(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Children"));
    m_list->setObjectName(QStringLiteral("children"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Position")});
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->header()->resizeSection(0, 100);
    m_list->header()->resizeSection(1, 120);
    m_list->setMinimumWidth(380);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list);
    auto *column = new QVBoxLayout;
    layout->addLayout(column);
    auto addButton = [&](const char *caption, const char *name, void (CDlgChildren::*slot)()) {
        auto *button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        // A focused auto-default button would take Enter for itself; with this off, Enter stays
        // with Properties, which is made the default below.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        column->addWidget(button);
        return button;
    };
    addButton("&Add...", "add", &CDlgChildren::OnAdd);
    addButton("&Remove", "remove", &CDlgChildren::OnRemove);
    addButton("&Properties...", "properties", &CDlgChildren::OnProperties)->setDefault(true);
    addButton("P&osition...", "position", &CDlgChildren::OnPosition);
    column->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Vertical, this);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CDlgChildren::OnProperties);

    // The container numbers its children from 1. Numbers that yield no child are skipped, so an
    // entry's index need not be the child's number less one; the later calls therefore name the
    // child by its pointer.
    for (int i = 1; i <= m_pContainer->GetChildCount(); ++i) {
        CRCtrl *child = nullptr;
        CRect rect;
        if (m_pContainer->GetChild(i, child) && child) {
            m_pContainer->GetChildRect(i, rect);
            m_entries.push_back({child, rect});
        }
    }
    Fill();
}

void CDlgChildren::Fill()
{
    // Clearing deletes the items and the selection with them, and nothing is selected again
    // afterwards.
    m_list->clear();
    for (const CChildListEntry &entry : m_entries) {
        // At most the first 30 characters of a text take part; the column cuts the rest.
        // The kind as its property dialog names it, not the class behind it.
        auto *item = new QTreeWidgetItem({entry.m_pCtrl->m_strName.left(30), ControlKindName(entry.m_pCtrl).left(30),
                                          FormatChildPosition(entry.m_rect).left(30)});
        m_list->addTopLevelItem(item);
    }
}

// An item can stay current after it has been deselected, so both are checked. The result -1 makes
// the slots return without doing anything.
int CDlgChildren::Selected() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? m_list->indexOfTopLevelItem(item) : -1;
}

void CDlgChildren::OnAdd()
{
    // Type and place are both asked for before anything is created, so cancelling either dialog
    // leaves nothing to clean up.
    CDlgNewObject newObject(this);
    if (RunDialog(m_runner, newObject) != QDialog::Accepted)
        return;
    CDlgChildPosition position(CRect(), this);
    if (RunDialog(m_runner, position) != QDialog::Accepted)
        return;
    const CRuntimeClass *rtc = GetNewObjectClass(newObject.m_nType);
    if (!rtc)
        return;
    std::unique_ptr<CObject> object = rtc->CreateObject();
    // If the class is not a control the cast gives null, and object still owns the instance and
    // deletes it on return.
    auto *raw = dynamic_cast<CRCtrl *>(object.get());
    if (!raw)
        return;
    // Ownership passes from object to control through raw. Nothing that could throw may come
    // between these two lines, or the instance would leak.
    object.release();
    std::unique_ptr<CRCtrl> control(raw);
    // The name the new control starts with is just a proposal; the container settles the final one
    // before the child goes in.
    control->m_strName = m_pContainer->SuggestName(control->m_strName);
    if (!m_pContainer->AddChild(control, position.m_rect)) {
        // The refused control is still ours and goes with control.
        CMessageBox::Show({QStringLiteral("The child could not be added."), CMessageBox::Buttons::Ok,
                           CMessageBox::Icon::Exclamation, CMessageBox::Result::Ok, QStringLiteral("Cannot add child")},
                          this);
        return;
    }
    // The entry is built from raw, because an accepted control belongs to the container and
    // control can no longer be relied on to hold it.
    m_entries.push_back({raw, position.m_rect});
    Fill();
}

void CDlgChildren::OnRemove()
{
    const int sel = Selected();
    if (sel < 0)
        return;
    // The entry supplies the pointer, so it is erased after this call. Erasing moves the later
    // entries up by one, and Fill gives the rows the same order.
    m_pContainer->RemoveChild(m_entries[std::size_t(sel)].m_pCtrl);
    m_entries.erase(m_entries.begin() + sel);
    Fill();
}

void CDlgChildren::OnProperties()
{
    const int sel = Selected();
    if (sel < 0)
        return;
    // The result is null for a class without a property dialog, and nothing happens then. The
    // runner is passed on for dialogs opened from there. After OK the refill shows a changed name,
    // which is read from the control itself.
    std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(m_entries[std::size_t(sel)].m_pCtrl, this, m_runner);
    if (dialog && RunDialog(m_runner, *dialog) == QDialog::Accepted)
        Fill();
}

void CDlgChildren::OnPosition()
{
    const int sel = Selected();
    if (sel < 0)
        return;
    CChildListEntry &entry = m_entries[std::size_t(sel)];
    CDlgChildPosition position(entry.m_rect, this);
    if (RunDialog(m_runner, position) != QDialog::Accepted)
        return;
    // The container decides first; the entry takes the new rectangle after that, so a refusal
    // leaves the list showing the old place.
    if (!m_pContainer->SetChildRect(entry.m_pCtrl, position.m_rect)) {
        CMessageBox::Show({QStringLiteral("The position could not be set."), CMessageBox::Buttons::Ok,
                           CMessageBox::Icon::Exclamation, CMessageBox::Result::Ok,
                           QStringLiteral("Cannot change position")},
                          this);
        return;
    }
    entry.m_rect = position.m_rect;
    Fill();
}
