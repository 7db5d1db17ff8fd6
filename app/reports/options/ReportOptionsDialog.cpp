#include "app/reports/options/ReportOptionsDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CReportOptionsDialog::CReportOptionsDialog(QWidget *parent)
    : QDialog(parent), m_pOk(new QPushButton(QStringLiteral("OK"), this)),
      m_pCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &CReportOptionsDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CReportOptionsDialog::reject);
}

CReportOptionsDialog::~CReportOptionsDialog() = default;

void CReportOptionsDialog::OnInitDialog()
{
    m_bInitialised = true;
}

void CReportOptionsDialog::setVisible(bool visible)
{
    // Before the window is laid out and placed, so that its size takes in what the set-up puts
    // into the controls (a combo box measures its items when it is first shown).
    if (visible && !m_bInitialised)
        OnInitDialog();
    QDialog::setVisible(visible);
}

void CReportOptionsDialog::LayOutWithButtons(QLayout *body, std::initializer_list<QWidget *> left)
{
    auto *row = new QHBoxLayout;
    for (QWidget *widget : left)
        row->addWidget(widget);
    row->addStretch();
    AddButtons(*row);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(row);
}

void CReportOptionsDialog::AddButtons(QBoxLayout &row)
{
    // The buttons were made before the derived dialog's controls. Moving them out and back
    // puts them last in the focus chain, so Tab reaches them last and the first control,
    // not OK, takes the focus on show.
    for (QPushButton *button : {m_pOk, m_pCancel}) {
        button->setParent(nullptr);
        button->setParent(this);
        row.addWidget(button);
    }
}
