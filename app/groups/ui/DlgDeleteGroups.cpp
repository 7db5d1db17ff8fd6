/*
 * Lists a group and its dependants by name and reports the user's answer as the dialog result; it
 * deletes nothing itself. The caller sets m_pGroup and m_paDependants before the first show,
 * because the names are read once, then.
 */
#include "app/groups/ui/DlgDeleteGroups.h"

#include "app/groups/Filter.h"
#include "platform/base/TextCollation.h"
#include "platform/ui/LabelFont.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

CDlgDeleteGroups::CDlgDeleteGroups(QWidget *parent)
    : QDialog(parent), m_pLabel(new QLabel(QStringLiteral("Delete"), this)), m_pList(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    m_pList->setSelectionMode(QAbstractItemView::NoSelection);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pLabel);
    layout->addWidget(m_pList);
    layout->addWidget(buttons);
}

void CDlgDeleteGroups::showEvent(QShowEvent *event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgDeleteGroups::OnInitDialog()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    ApplyLabelFont(m_pLabel);
    QStringList names;
    if (m_pGroup)
        names << m_pGroup->GetName();
    // The group may also be among its own dependants; it is skipped here because its name is
    // already in the list.
    if (m_paDependants)
        for (const CFilter *group : *m_paDependants)
            if (group && group != m_pGroup)
                names << group->GetName();
    // Equal names keep the order in which they were added, so the group itself stays ahead of a
    // dependant with the same name.
    std::stable_sort(names.begin(), names.end(), CTextCollation());
    m_pList->addItems(names);
}

QStringList CDlgDeleteGroups::ListedNames() const
{
    QStringList names;
    for (int i = 0; i < m_pList->count(); ++i)
        names << m_pList->item(i)->text();
    return names;
}
