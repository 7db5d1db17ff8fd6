/*
 * Lets the user choose up to three grid variables to sort by, each with its own direction.
 * OnInitDialog fills three equal lists from the document's grid layout, so m_pDoc must be set
 * before it. On OK accept stores list positions, and GetKeys turns them into grid columns with the
 * data kept in the list items. The lists must therefore stay unchanged between the two calls.
 */
#include "app/dataentry/ui/DlgSortRecords.h"

#include "app/document/JOVDoc.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CDlgSortRecords::CDlgSortRecords(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDlgSortRecords"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    for (int key = 0; key < 3; ++key) {
        auto *label = new QLabel(QStringLiteral("Variable %1").arg(key + 1), this);
        ApplyLabelFont(label);
        m_pLists[key] = new QComboBox(this);
        m_pLists[key]->setMinimumWidth(220);
        m_pAscending[key] = new QRadioButton(QStringLiteral("Ascending"), this);
        m_pDescending[key] = new QRadioButton(QStringLiteral("Descending"), this);
        // Each pair is one choice of its own.
        auto *pair = new QButtonGroup(this);
        // The six radio buttons have the same parent, and Qt would make them exclude one another;
        // the groups limit that to the two of one key.
        pair->addButton(m_pAscending[key]);
        pair->addButton(m_pDescending[key]);
        // Each key takes two grid rows, the label above its controls: key 1 has its label in row 2
        // and its list and buttons in row 3.
        grid->addWidget(label, key * 2, 0, 1, 3);
        grid->addWidget(m_pLists[key], key * 2 + 1, 0);
        grid->addWidget(m_pAscending[key], key * 2 + 1, 1);
        grid->addWidget(m_pDescending[key], key * 2 + 1, 2);
    }
    layout->addLayout(grid);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSortRecords::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSortRecords::reject);
    layout->addWidget(buttons);
    // A choice only opens the next list; nothing here closes it again. Index -1, the state without
    // a choice, is ignored.
    connect(m_pLists[0], &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_pLists[1]->setEnabled(true);
    });
    connect(m_pLists[1], &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_pLists[2]->setEnabled(true);
    });
}

CDlgSortRecords::~CDlgSortRecords() = default;

void CDlgSortRecords::OnInitDialog()
{
    for (int key = 0; key < 3; ++key) {
        m_pAscending[key]->setChecked(true);
        // Signals stay blocked until the lists are back at -1. The first item added to an empty
        // combo box becomes current, and that change would open the next list before the user has
        // chosen anything.
        m_pLists[key]->blockSignals(true);
        m_pLists[key]->clear();
    }
    if (m_pDoc) {
        const CColumnLayout &layout = m_pDoc->m_preferences.m_layoutGrid;
        for (int position = 0; position < layout.GetCount(); ++position) {
            const QString name = m_pDoc->m_dictionary.GetColName(layout.GetColumn(position));
            // The item shows the name and carries the column number, since position and column can
            // differ. With the layout 4, 7, 2 the second item has position 1 and column 7.
            for (QComboBox *list : m_pLists)
                list->addItem(name, layout.GetColumn(position));
        }
    }
    for (QComboBox *list : m_pLists) {
        list->setCurrentIndex(-1);
        list->blockSignals(false);
    }
    m_pLists[1]->setEnabled(false);
    m_pLists[2]->setEnabled(false);
}

void CDlgSortRecords::accept()
{
    // Without a first variable there is nothing to sort by: the order stays as it was.
    if (m_pLists[0]->currentIndex() < 0) {
        CMessageBox::Show(QStringLiteral("Please select the first variable to sort by."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Information, this);
        return;
    }
    m_nVariable1 = m_pLists[0]->currentIndex();
    // A closed list counts as not chosen, and an open one without a choice gives -1 by itself.
    m_nVariable2 = m_pLists[1]->isEnabled() ? m_pLists[1]->currentIndex() : -1;
    m_nVariable3 = m_pLists[2]->isEnabled() ? m_pLists[2]->currentIndex() : -1;
    // 0 is ascending and 1 descending. An order is stored for an unchosen key too, but GetKeys
    // does not reach it.
    m_nOrder1 = m_pAscending[0]->isChecked() ? 0 : 1;
    m_nOrder2 = m_pAscending[1]->isChecked() ? 0 : 1;
    m_nOrder3 = m_pAscending[2]->isChecked() ? 0 : 1;
    QDialog::accept();
}

// Before a successful accept all positions are -1, and the result is a default CSortKeys.
CSortKeys CDlgSortRecords::GetKeys() const
{
    CSortKeys keys;
    const int variables[3] = {m_nVariable1, m_nVariable2, m_nVariable3};
    const int orders[3] = {m_nOrder1, m_nOrder2, m_nOrder3};
    for (int key = 0; key < 3; ++key) {
        // Keys are taken up to the first gap: positions 1, -1, 4 give one key, and the other two
        // keep their defaults.
        if (variables[key] < 0)
            break;
        keys.columns[key] = m_pLists[key]->itemData(variables[key]).toInt();
        keys.descending[key] = orders[key] != 0;
    }
    return keys;
}
