/*
 * Lets the user order the categories of one variable and pick the standard among them.
 * OnInitDialog fills a list and a combo box with the same names in the same order, and
 * OnChangeOrder moves an entry in both, so a row number means the same category in either. accept
 * turns the list order into slices. It does nothing until OnInitDialog has finished and set
 * m_bReady.
 */
#include "app/reports/options/DlgRptFloatBarCategoryCutPoint.h"

#include "app/base/JOVApp.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/reports/CutPoints.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
const QString kSource = QStringLiteral("DlgRptFloatBarCategoryCutPoint");
}

CDlgRptFloatBarCategoryCutPoint::CDlgRptFloatBarCategoryCutPoint(QWidget *parent)
    : CReportOptionsDialog(parent), m_pName(new QComboBox(this)), m_pList(new QListWidget(this)),
      m_pUp(new QPushButton(QStringLiteral("Up"), this)), m_pDown(new QPushButton(QStringLiteral("Down"), this)),
      m_pStandard(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Options"));
    m_pOk->setText(QStringLiteral("&OK"));
    // The cancel button serves as the way back to the previous step.
    m_pCancel->setText(QStringLiteral("<&Back"));
    auto *variableLabel = new QLabel(QStringLiteral("Variable"), this);
    auto *categoriesLabel = new QLabel(QStringLiteral("Categories"), this);
    auto *standardLabel = new QLabel(QStringLiteral("Standard"), this);
    ApplyLabelFont(variableLabel, categoriesLabel, standardLabel);
    auto *grid = new QGridLayout;
    grid->addWidget(variableLabel, 0, 0);
    grid->addWidget(m_pName, 0, 1, 1, 2);
    grid->addWidget(categoriesLabel, 1, 0);
    grid->addWidget(m_pList, 1, 1, 3, 1);
    grid->addWidget(m_pUp, 1, 2);
    grid->addWidget(m_pDown, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Change Order"), this), 3, 2, Qt::AlignTop);
    grid->addWidget(standardLabel, 4, 0);
    grid->addWidget(m_pStandard, 4, 1, 1, 2);
    LayOutWithButtons(grid);
    connect(m_pUp, &QPushButton::clicked, this, [this] { OnChangeOrder(TRUE); });
    connect(m_pDown, &QPushButton::clicked, this, [this] { OnChangeOrder(FALSE); });
}

CDlgRptFloatBarCategoryCutPoint::~CDlgRptFloatBarCategoryCutPoint() = default;

void CDlgRptFloatBarCategoryCutPoint::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    // Each early return leaves m_bReady false, so the dialog stays open but OK has no effect, and
    // accept never reaches a null m_pVariable.
    if (!m_pVariable || !m_pDoc) {
        CJOVApp::LogError(
            QStringLiteral(
                "Unable to initialize Category cut point dialog because the Slice List or the document is missing."),
            kSource, __LINE__);
        CMessageBox::Show(
            QStringLiteral("Unable to initialize cut point dialog because the Slice List or the document is missing."),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        return;
    }
    if (m_pVariable->m_nColumn < 0) {
        CJOVApp::LogError(
            QStringLiteral("Unable to initialize Category cut point dialog because the Variable is missing."), kSource,
            __LINE__);
        CMessageBox::Show(
            QStringLiteral("Unable to start the Cut Point dialog because a variable was not given for slicing."),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        return;
    }
    const CColumnDesc desc = m_pDoc->m_dictionary.GetColumnDesc(m_pVariable->m_nColumn);
    m_pName->addItem(desc.GetColName());
    m_pName->setCurrentIndex(0);
    QStringList categories;
    for (int i = 0; i < desc.GetCategoryCount(); ++i) {
        // Entries with a stored value of 0 or less get no slice and cannot become the standard.
        if (desc.GetCategoryDBValue(i) > 0)
            categories << desc.GetCategoryNameAt(i);
    }
    // CategoryOrder takes the variable as well as the names, so the starting order can depend on
    // the slices it already has.
    const QStringList order = CutPoints::CategoryOrder(categories, *m_pVariable);
    m_pList->addItems(order);
    m_pStandard->addItems(order);
    const int n = static_cast<int>(order.size());
    // Rows count from the top but slices from the lowest, so the index is turned round. On a first
    // slicing with four categories, standard 0 lands on row 3, the bottom one. A result outside
    // the list falls back to the top row.
    int position = m_bFirstSlicing ? n - 1 - m_nStandard : CutPoints::PositionOfSliceIndex(m_nStandard, n);
    if (position < 0 || position >= n)
        position = 0;
    m_pStandard->setCurrentIndex(n > 0 ? position : -1);
    m_pList->setCurrentRow(n > 0 ? 0 : -1);
    m_bReady = true;
}

void CDlgRptFloatBarCategoryCutPoint::OnChangeOrder(BOOL up)
{
    const int row = m_pList->currentRow();
    const int target = up ? row - 1 : row + 1;
    // Nothing moves without a selection, or when the first line goes up or the last goes down.
    if (row < 0 || target < 0 || target >= m_pList->count())
        return;
    // Read before the combo box changes, because removing and inserting items can shift its
    // current index.
    const int standard = m_pStandard->currentIndex();
    QListWidgetItem *item = m_pList->takeItem(row);
    m_pList->insertItem(target, item);
    m_pList->setCurrentRow(target);
    const QString moved = m_pStandard->itemText(row);
    m_pStandard->removeItem(row);
    m_pStandard->insertItem(target, moved);
    // The standard stays with its category, not its row. With A, B, C and B moved up from row 1 to
    // row 0, a standard of B goes to index 0, a standard of A goes to index 1, and C stays at 2.
    if (standard == row)
        m_pStandard->setCurrentIndex(target);
    else if (standard == target)
        m_pStandard->setCurrentIndex(row);
    else
        m_pStandard->setCurrentIndex(standard);
}

void CDlgRptFloatBarCategoryCutPoint::accept()
{
    if (!m_bReady)
        return;
    // The order is read from the list when OK is pressed, so the moves made before leave the
    // caller's variable untouched.
    QStringList order;
    for (int i = 0; i < m_pList->count(); ++i)
        order << m_pList->item(i)->text();
    CutPoints::WriteCategorySlices(order, *m_pVariable);
    // The row in the combo box is counted from the top and must be converted back to a slice
    // index, using the same number of entries as the list.
    m_nStandard = CutPoints::SliceIndexOfPosition(m_pStandard->currentIndex(), static_cast<int>(order.size()));
    CReportOptionsDialog::accept();
}
