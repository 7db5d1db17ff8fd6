/*
 * Keeps a tree and a sorted list of variables in one window, shows one of them at a time and turns
 * the selection into a dictionary column number in m_nColumn. The caller presets the public
 * members before the first show, because that runs OnInitDialog, which reads them. ShowView fills
 * a view when it is first needed, and selection changes go through UpdateSelection, which sets
 * m_nColumn and the buttons. OnEdit marks both views as stale and fills the shown one again.
 */
#include "app/dataentry/ui/DlgVariableSelectNew.h"

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboYears.h"
#include "app/document/ui/VariablePicker.h"
#include "app/document/ui/VariableTree.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kSource = QStringLiteral("DlgVariableSelectNew");

} // namespace

CDlgVariableSelectNew::CDlgVariableSelectNew(QWidget *parent)
    : QDialog(parent), m_pTreeView(new QRadioButton(QStringLiteral("&Tree Structure"), this)),
      m_pListView(new QRadioButton(QStringLiteral("&Alphabetical List"), this)),
      m_pViewLabel(new QLabel(QStringLiteral("View"), this)), m_pTree(new QTreeWidget(this)),
      m_pList(new QListWidget(this)), m_pYearLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pYears(new CComboYears(this)), m_pEdit(new QPushButton(QStringLiteral("&Edit"), this)),
      m_pOk(new QPushButton(QStringLiteral("OK"), this)), m_pCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    Build();
}

// Build has already run through the delegated constructor when these values are set, so it cannot
// depend on them. Their effect on the screen comes later, in OnInitDialog and ShowView.
CDlgVariableSelectNew::CDlgVariableSelectNew(QWidget *parent, CJOVDoc *pDoc, BOOL allowEdit, BOOL includeUnused,
                                             int tables, int typeMask, int callerData)
    : CDlgVariableSelectNew(parent)
{
    m_pDoc = pDoc;
    m_bAllowEdit = allowEdit;
    m_bIncludeUnused = includeUnused;
    m_nTables = tables;
    m_nTypeMask = typeMask;
    m_nCallerData = callerData;
}

void CDlgVariableSelectNew::Build()
{
    setWindowTitle(QStringLiteral("Select Variable"));
    ApplyLabelFont(m_pViewLabel);
    m_pTree->setHeaderHidden(true);
    m_pList->setSortingEnabled(true);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTree->setMinimumSize(320, 360);
    m_pList->setMinimumSize(320, 360);
    m_pTreeView->setChecked(true);
    auto *views = new QButtonGroup(this);
    // The button ids are the values of m_nView, so idClicked can pass its argument straight to
    // ShowView. The signal comes from user clicks only; checking a button in code does not switch
    // the view.
    views->addButton(m_pTreeView, 0);
    views->addButton(m_pListView, 1);
    connect(views, &QButtonGroup::idClicked, this, &CDlgVariableSelectNew::ShowView);
    connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, &CDlgVariableSelectNew::UpdateSelection);
    connect(m_pList, &QListWidget::itemClicked, this, &CDlgVariableSelectNew::UpdateSelection);
    connect(m_pList, &QListWidget::itemSelectionChanged, this, &CDlgVariableSelectNew::UpdateSelection);
    connect(m_pTree, &QTreeWidget::itemDoubleClicked, this, &CDlgVariableSelectNew::OnDoubleClick);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CDlgVariableSelectNew::OnDoubleClick);
    connect(m_pEdit, &QPushButton::clicked, this, &CDlgVariableSelectNew::OnEdit);
    connect(m_pOk, &QPushButton::clicked, this, &CDlgVariableSelectNew::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CDlgVariableSelectNew::reject);
    m_pOk->setDefault(true);

    auto *viewRow = new QHBoxLayout;
    viewRow->addWidget(m_pViewLabel);
    viewRow->addWidget(m_pTreeView);
    viewRow->addWidget(m_pListView);
    viewRow->addStretch();
    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(m_pYearLabel);
    yearRow->addWidget(m_pYears, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pEdit);
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(viewRow);
    layout->addWidget(m_pTree, 1);
    layout->addWidget(m_pList, 1);
    layout->addLayout(yearRow);
    layout->addLayout(buttons);
    // Placed on the screen before its first show event: laid out as it opens by default, one
    // view on show, without Edit and the year.
    m_pList->setVisible(false);
    m_pEdit->setVisible(false);
    m_pYearLabel->setVisible(false);
    m_pYears->setVisible(false);
}

BOOL CDlgVariableSelectNew::OnInitDialog()
{
    // Set before the document check, so an opening that failed is not tried again by showEvent.
    m_bInitialized = true;
    if (!m_pDoc) {
        CJOVApp::LogError(QStringLiteral("Variable Select Dialog called with no document"), kSource, __LINE__);
        return FALSE;
    }
    m_pEdit->setVisible(m_bAllowEdit != FALSE);
    m_pEdit->setEnabled(m_bAllowEdit != FALSE);
    if (m_bCloseOnly) {
        m_pOk->setVisible(false);
        m_pCancel->setText(QStringLiteral("&Close"));
    }
    (m_nView == 1 ? m_pListView : m_pTreeView)->setChecked(true);
    // Called by hand because setChecked sends no idClicked. This is normally the first fill of a
    // view, so the table and type masks must be final by now.
    ShowView(m_nView);
    m_pYearLabel->setVisible(m_bShowYear != FALSE);
    m_pYears->setVisible(m_bShowYear != FALSE);
    m_pYears->setEnabled(m_bShowYear != FALSE);
    if (m_bShowYear) {
        m_pYears->SetDocument(m_pDoc);
        m_pYears->m_bAllYears = FALSE;
        m_pYears->LoadYears();
    }
    return TRUE;
}

void CDlgVariableSelectNew::showEvent(QShowEvent *event)
{
    if (!m_bInitialized)
        OnInitDialog();
    QDialog::showEvent(event);
}

// A view other than 1 counts as the tree. Of m_nTables only the two lowest bits are used: 3 stays
// 3, 7 becomes 3 and 4 becomes 0. Without a document nothing changes, not even m_nView.
void CDlgVariableSelectNew::ShowView(int view)
{
    if (!m_pDoc)
        return;
    m_nView = view == 1 ? 1 : 0;
    const CDatabaseDesc &dictionary = m_pDoc->m_dictionary;
    // Teacher variables are never offered here.
    const unsigned int tables = static_cast<unsigned int>(m_nTables) & 3u;
    const unsigned int types = static_cast<unsigned int>(m_nTypeMask);
    QWidget *shown = view == 1 ? static_cast<QWidget *>(m_pList) : m_pTree;
    QWidget *hidden = view == 1 ? static_cast<QWidget *>(m_pTree) : m_pList;
    hidden->setVisible(false);
    hidden->setEnabled(false);
    shown->setVisible(true);
    shown->setEnabled(true);
    if (view == 1 && !m_bListFilled) {
        m_bListFilled = true;
        ++m_nListFills;
        // Needed for a refill: after OnEdit has reset the flag, the old rows are still in the
        // list.
        m_pList->clear();
        for (const CVariableChoice &choice :
             CVariablePicker(dictionary)
                 .VariableList(m_bIncludeUnused, tables, types, m_bExcludeYear, m_bIncludePercentileRank)) {
            auto *item = new QListWidgetItem(choice.text, m_pList); // owned by the list
            // The column number travels with the row, so sorting by text cannot break the link
            // between a row and its variable.
            item->setData(Qt::UserRole, choice.column);
        }
        m_pList->sortItems(Qt::AscendingOrder);
    } else if (view != 1 && !m_bTreeFilled) {
        m_bTreeFilled = true;
        ++m_nTreeFills;
        CVariableTree(dictionary)
            .FillVariableTree(m_pTree, m_bIncludeUnused, tables, types, TRUE, m_bExcludeYear, m_bIncludePercentileRank);
    }
    shown->setFocus();
    // The two views keep separate selections. After a switch m_nColumn follows the view now shown,
    // and is -1 if no variable is selected there.
    UpdateSelection();
}

void CDlgVariableSelectNew::UpdateSelection()
{
    // Starts from -1, meaning no variable. Column 0 is a valid choice, hence the tests for >= 0
    // below.
    m_nColumn = -1;
    if (m_nView == 1) {
        const QList<QListWidgetItem *> selected = m_pList->selectedItems();
        if (!selected.isEmpty())
            m_nColumn = selected.first()->data(Qt::UserRole).toInt();
    } else {
        const QList<QTreeWidgetItem *> selected = m_pTree->selectedItems();
        // A heading or a type group is no variable.
        if (!selected.isEmpty() && selected.first()->childCount() == 0)
            m_nColumn = selected.first()->data(0, Qt::UserRole).toInt();
    }
    m_pOk->setEnabled(m_nColumn >= 0);
    m_pEdit->setEnabled(m_nColumn >= 0 && m_bAllowEdit);
}

// Searches only the shown view, and only what has been filled into it, so ShowView must have run
// first. The other view's selection stays as it is.
BOOL CDlgVariableSelectNew::SelectColumn(int column)
{
    if (m_nView == 1) {
        for (int i = 0; i < m_pList->count(); ++i) {
            if (m_pList->item(i)->data(Qt::UserRole).toInt() == column) {
                m_pList->setCurrentRow(i);
                UpdateSelection();
                return TRUE;
            }
        }
        return FALSE;
    }
    for (QTreeWidgetItemIterator it(m_pTree); *it; ++it) {
        if ((*it)->childCount() == 0 && (*it)->data(0, Qt::UserRole).toInt() == column) {
            for (QTreeWidgetItem *parent = (*it)->parent(); parent; parent = parent->parent())
                parent->setExpanded(true);
            m_pTree->setCurrentItem(*it);
            m_pTree->scrollToItem(*it);
            UpdateSelection();
            return TRUE;
        }
    }
    return FALSE;
}

int CDlgVariableSelectNew::GetSelectedYear() const
{
    return m_bShowYear ? m_pYears->GetSelectedYear() : 0;
}

void CDlgVariableSelectNew::OnEdit()
{
    UpdateSelection();
    if (m_nColumn < 0) {
        if (m_pEdit->isEnabled())
            CMessageBox::Show(QStringLiteral("Please first select a variable to be edited."), CMessageBox::Buttons::Ok,
                              CMessageBox::Icon::None, this);
        return;
    }
    if (!m_pDoc)
        return;
    // Copied because the refill below ends in UpdateSelection, which reads m_nColumn anew before
    // the variable has been selected again.
    const int column = m_nColumn;
    m_pDoc->EditVariable(column);
    m_pDoc->m_bRefreshList = TRUE;
    // The variable may carry a new name: the shown view is filled anew.
    m_bTreeFilled = m_bListFilled = false;
    // Both views are stale, but just the shown one is filled now; the other follows at the next
    // switch.
    ShowView(m_nView);
    SelectColumn(column);
}

// With editing allowed a double-click edits, otherwise it chooses the row and closes. On a heading
// neither happens, because UpdateSelection has left m_nColumn at -1 and OK disabled.
void CDlgVariableSelectNew::OnDoubleClick()
{
    UpdateSelection();
    if (m_bAllowEdit)
        OnEdit();
    else if (m_pOk->isEnabled())
        accept();
}

void CDlgVariableSelectNew::accept()
{
    // Read once more so that m_nColumn matches the selection also when accept is called from code.
    // No check follows: with nothing selected the caller gets -1.
    UpdateSelection();
    QDialog::accept();
}
