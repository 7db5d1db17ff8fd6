/*
 * Lets the user pick a category and a different one to merge it into, both read from the caller's
 * array. Each change in "Merge" refills "Into" without the chosen category and keeps the earlier
 * selection where it is still offered. Stored values travel as item data, so row numbers in the
 * two lists need not agree.
 */
#include "app/document/ui/DlgCategoryMerge.h"

#include "app/database/CategoryValue.h"
#include "platform/ui/LabelFont.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <optional>

namespace {

// The categories (the reserved ones too when asked) but the one stored as leftOut, with the
// one stored as selectDBValue selected, else the first.
void Fill(QComboBox *combo, const CCategoryArray &categories, BOOL withReserved, int selectDBValue,
          std::optional<int> leftOut = std::nullopt)
{
    CChoiceList list;
    categories.FillComboBox(list, withReserved, selectDBValue);
    // Clearing and adding items changes the current index; unblocked, filling "Merge" would run
    // FillInto on a half-built list.
    const QSignalBlocker blocker(combo);
    combo->clear();
    int selected = -1;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (leftOut && list.m_aData[i] == *leftOut)
            continue;
        // A skipped entry shifts the later ones, so the selected index is translated: with entry 1
        // left out, source index 3 becomes combo index 2.
        if (i == list.m_nSelected)
            selected = combo->count();
        combo->addItem(list.m_aTexts[i], list.m_aData[i]);
    }
    combo->setCurrentIndex(selected >= 0 ? selected : (combo->count() > 0 ? 0 : -1));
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
    connect(m_pMerge, &QComboBox::currentIndexChanged, this, &CDlgCategoryMerge::FillInto);
}

void CDlgCategoryMerge::UpdateControls()
{
    // Clearing "Merge" can run FillInto, which fills "Into" again, so "Into" is cleared second.
    // Once it is empty, FillInto starts from m_nIntoValue and not from an earlier selection.
    m_pMerge->clear();
    m_pInto->clear();
    if (!m_pCategories)
        return;
    Fill(m_pMerge, *m_pCategories, FALSE, m_nMergeValue);
    // Fill blocked the signal of "Merge", so the dependent list has to be filled by hand.
    FillInto();
}

void CDlgCategoryMerge::FillInto()
{
    if (!m_pCategories)
        return;
    // A category cannot go into itself: "Into" offers every other one.
    const int keep = m_pInto->currentIndex() >= 0 ? m_pInto->currentData().toInt() : m_nIntoValue;
    std::optional<int> merged;
    if (m_pMerge->currentIndex() >= 0)
        merged = m_pMerge->currentData().toInt();
    // If the new "Merge" choice equals keep, that entry is left out and Fill falls back to the
    // first row.
    Fill(m_pInto, *m_pCategories, TRUE, keep, merged);
}

void CDlgCategoryMerge::accept()
{
    // Nothing to merge, or nothing to merge into: OK closes as Cancel does.
    if (m_pMerge->currentIndex() < 0 || m_pInto->currentIndex() < 0) {
        reject();
        return;
    }
    m_nMergeValue = m_pMerge->currentData().toInt();
    m_nIntoValue = m_pInto->currentData().toInt();
    QDialog::accept();
}
