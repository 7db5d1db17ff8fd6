/*
 * Lets the user pick the kind of control to create, with one radio button for each entry of the
 * type table. OnOK stores the chosen index in m_nType, where the caller finds it after the dialog
 * is accepted; cancelling leaves m_nType alone.
 */
#include "printpreview/ui/DlgNewObject.h"

#include "printpreview/NewObjectTypes.h"
#include "printpreview/ui/PropsFields.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CDlgNewObject::CDlgNewObject(QWidget *parent) : QDialog(parent), m_types(new CRadioGroup(this))
{
    setWindowTitle(QStringLiteral("New Object"));
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(QStringLiteral("Select an object to create:"), this);
    auto *grid = new QGridLayout(box);
    for (int i = 0; i < kNewObjectTypeCount; ++i) {
        auto *radio = new QRadioButton(GetNewObjectCaption(i), box);
        radio->setObjectName(QStringLiteral("type%1").arg(i));
        // Buttons are added in table order, so the group index is also the type index.
        m_types->Add(radio);
        // Fills columns of nine: type 8 is at row 8, column 0, and type 9 starts column 1 at row
        // 0.
        grid->addWidget(radio, i % 9, i / 9);
    }
    m_types->SetIndex(m_nType);
    layout->addWidget(box);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgNewObject::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CDlgNewObject::OnOK()
{
    m_nType = m_types->Index();
    // With no button chosen the index is negative, and the first type is taken.
    if (m_nType < 0)
        m_nType = 0;
    accept();
}
