#include "app/document/ui/DlgCategoryMerge.h"

#include "app/database/CategoryValue.h"
#include "platform/ui/LabelFont.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

void Fill(QComboBox *combo, const CCategoryArray &categories, BOOL withReserved, int selectDBValue)
{
    CChoiceList list;
    categories.FillComboBox(list, withReserved, selectDBValue);
    combo->clear();
    for (int i = 0; i < list.GetCount(); ++i)
        combo->addItem(list.m_aTexts[i], list.m_aData[i]);
    combo->setCurrentIndex(list.GetCount() > 0 ? list.m_nSelected : -1);
}

} // namespace

CDlgCategoryMerge::CDlgCategoryMerge(QWidget *parent)
    : QDialog(parent), m_pMergeLabel(new QLabel(QStringLiteral("Merge"), this)),
      m_pIntoLabel(new QLabel(QStringLiteral("Into"), this)), m_pMerge(new QComboBox(this)),
      m_pInto(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    ApplyLabelFont(m_pMergeLabel, m_pIntoLabel);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgCategoryMerge::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgCategoryMerge::reject);
    auto *form = new QFormLayout;
    form->addRow(m_pMergeLabel, m_pMerge);
    form->addRow(m_pIntoLabel, m_pInto);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CDlgCategoryMerge::UpdateControls()
{
    m_pMerge->clear();
    m_pInto->clear();
    if (!m_pCategories)
        return;
    Fill(m_pMerge, *m_pCategories, FALSE, m_nMergeValue);
    Fill(m_pInto, *m_pCategories, TRUE, m_nIntoValue);
}

void CDlgCategoryMerge::accept()
{
    if (m_pMerge->currentIndex() >= 0)
        m_nMergeValue = m_pMerge->currentData().toInt();
    if (m_pInto->currentIndex() >= 0)
        m_nIntoValue = m_pInto->currentData().toInt();
    QDialog::accept();
}
