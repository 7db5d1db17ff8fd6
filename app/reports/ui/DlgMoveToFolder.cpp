/*
 * Offers the collection's folder names in a combo with the root entry added last, and on OK writes
 * the chosen folder name into the report, where an empty name stands for the root. A combo
 * position below the last equals the folder's index in the collection, so the folders must keep
 * their order while the dialog is open.
 */
#include "app/reports/ui/DlgMoveToFolder.h"

#include "app/reports/ReportCollection.h"
#include "app/reports/ui/DlgFolderName.h"
#include "platform/ui/LabelFont.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CDlgMoveToFolder::CDlgMoveToFolder(CReportCollection *pCollection, CReport *pReport, QWidget *parent)
    : QDialog(parent), m_pLabel(new QLabel(QStringLiteral("Move to"), this)), m_pCombo(new QComboBox(this)),
      m_pCollection(pCollection), m_pReport(pReport)
{
    setWindowTitle(QStringLiteral("Move"));
    ApplyLabelFont(m_pLabel);
    if (m_pCollection) {
        for (int i = 0; i < m_pCollection->GetFolderCount(); ++i)
            m_pCombo->addItem(m_pCollection->GetFolderName(i));
    }
    m_pCombo->addItem(QStringLiteral("Root Folder"));
    m_pCombo->setCurrentIndex(m_pCombo->count() - 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgMoveToFolder::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgMoveToFolder::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeFolderDialogBanner(this));
    layout->addWidget(m_pLabel);
    layout->addWidget(m_pCombo);
    layout->addWidget(buttons);
}

void CDlgMoveToFolder::accept()
{
    if (m_pReport) {
        const int selected = m_pCombo->currentIndex();
        // With three folders the combo holds four entries: 0 to 2 name folders and 3 is the root.
        // No selection (-1) counts as the root too.
        const bool root = selected < 0 || selected == m_pCombo->count() - 1;
        m_pReport->SetFolder(root || !m_pCollection ? QString() : m_pCollection->GetFolderName(selected));
    }
    QDialog::accept();
}
