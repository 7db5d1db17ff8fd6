#include "app/document/ui/DlgCurrentData.h"

#include "platform/ui/LabelFont.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CDlgCurrentData::CDlgCurrentData(const QStringList &lines, QWidget *parent)
    : QDialog(parent), m_pList(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    auto *label = new QLabel(QStringLiteral("Current Data"), this);
    ApplyLabelFont(label);
    m_pList->setSortingEnabled(true);
    m_pList->addItems(lines);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgCurrentData::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgCurrentData::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pList);
    layout->addWidget(buttons);
}
