/*
 * Lists the categories of one column, less the excluded one, and turns the user's selection into
 * m_aChosen. Initialisation reads the column from the document's dictionary and fills the list.
 * Each change of the selection or of a check box then runs UpdateOkButton, which copies the boxes
 * into m_bPrint and m_bSave and decides whether OK can be pressed. Accepting asks for confirmation
 * before it builds the result.
 */
#include "app/reports/ui/DlgReportExtrapolate.h"

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kSource = QStringLiteral("DlgReportExtrapolate");

QLineEdit *ReadOnlyEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

CDlgReportExtrapolate::CDlgReportExtrapolate(QWidget *parent)
    : QDialog(parent), m_pTitleEdit(ReadOnlyEdit(this)), m_pGroupEdit(ReadOnlyEdit(this)),
      m_pVariableEdit(ReadOnlyEdit(this)), m_pCaptionEdit(new QLineEdit(this)), m_pList(new QListWidget(this)),
      m_pPrint(new QCheckBox(QStringLiteral("&Print Charts"), this)),
      m_pSave(new QCheckBox(QStringLiteral("&Save Charts"), this))
{
    setWindowTitle(QStringLiteral("Make Series"));
    auto *titleLabel = new QLabel(QStringLiteral("Original Title"), this);
    auto *groupLabel = new QLabel(QStringLiteral("Original Group"), this);
    auto *makeLabel = new QLabel(QStringLiteral("Make Charts for..."), this);
    auto *captionLabel = new QLabel(QStringLiteral("Original Caption"), this);
    ApplyLabelFont(titleLabel, groupLabel, makeLabel, captionLabel);
    // The caption is still filled in at initialisation, but label and edit stay hidden and their
    // grid rows take no height.
    captionLabel->hide();
    m_pCaptionEdit->hide();
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting places rows by name, so a row number says nothing about the category's position in
    // m_aCategories. The position therefore travels with the item as user data.
    m_pList->setSortingEnabled(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    m_pOk->setText(QStringLiteral("&OK"));
    // Nothing is selected yet; UpdateOkButton enables the button once there is a selection and at
    // least one box is checked.
    m_pOk->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgReportExtrapolate::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgReportExtrapolate::reject);
    connect(m_pList, &QListWidget::itemSelectionChanged, this, &CDlgReportExtrapolate::UpdateOkButton);
    connect(m_pPrint, &QCheckBox::toggled, this, &CDlgReportExtrapolate::UpdateOkButton);
    connect(m_pSave, &QCheckBox::toggled, this, &CDlgReportExtrapolate::UpdateOkButton);

    auto *layout = new QGridLayout(this);
    layout->addWidget(titleLabel, 0, 0);
    layout->addWidget(m_pTitleEdit, 1, 0);
    layout->addWidget(groupLabel, 2, 0);
    layout->addWidget(m_pGroupEdit, 3, 0);
    layout->addWidget(captionLabel, 4, 0);
    layout->addWidget(m_pCaptionEdit, 5, 0);
    layout->addWidget(makeLabel, 0, 1);
    layout->addWidget(m_pVariableEdit, 1, 1);
    layout->addWidget(m_pList, 2, 1, 4, 1);
    layout->addWidget(new QLabel(QStringLiteral("CTRL+click to select Groups"), this), 6, 1);
    layout->addWidget(m_pPrint, 6, 0);
    layout->addWidget(m_pSave, 7, 0);
    layout->addWidget(buttons, 8, 0, 1, 2);
}

void CDlgReportExtrapolate::showEvent(QShowEvent *event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

BOOL CDlgReportExtrapolate::OnInitDialog()
{
    // Set before the checks, so that a failed initialisation called by the owner is not repeated,
    // with its message, when the dialog is shown.
    m_bInitialised = true;
    if (!m_pReport || !m_pDoc || m_nColumn < 0 || m_nColumn >= m_pDoc->m_dictionary.GetStudentColumnCount()) {
        const QString text = QStringLiteral(
            "Unable to initialize Report Extrapolation dialog because the Report or the document is missing.");
        CJOVApp::LogError(text, kSource, __LINE__);
        CMessageBox::Show(text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        UpdateOkButton();
        return FALSE;
    }
    m_pDoc->m_dictionary.GetColumnDesc(m_nColumn, m_columnDesc);
    m_aCategories = m_columnDesc.GetCategoryArray();

    m_pList->clear();
    for (int i = 0; i < m_aCategories.GetSize(); ++i) {
        // Skipping leaves the numbering alone: with four categories and position 1 excluded, the
        // items carry 0, 2 and 3.
        if (i == m_nExcludedCategory)
            continue;
        CCategoryValue category;
        m_aCategories.GetAt(i, category);
        auto *item = new QListWidgetItem(category.GetName());
        item->setData(Qt::UserRole, i);
        m_pList->addItem(item);
        // The item has to be in the list before it can be selected. Categories with a database
        // value of 1 or more start selected; those with 0 or a negative value are listed but left
        // for the user to pick.
        item->setSelected(category.GetDBValue() >= 1);
    }
    m_strVariable = m_columnDesc.GetColName();
    m_bSave = 1;
    m_pTitleEdit->setText(m_strTitle);
    m_pGroupEdit->setText(m_strGroup);
    m_pVariableEdit->setText(m_strVariable);
    m_pCaptionEdit->setText(m_strCaption);
    m_pPrint->setChecked(m_bPrint != 0);
    // Saving starts checked whatever the caller put in m_bSave; the UpdateOkButton call below
    // copies the box back into the member.
    m_pSave->setChecked(true);
    m_pList->setFocus();
    UpdateOkButton();
    return TRUE;
}

void CDlgReportExtrapolate::UpdateOkButton()
{
    m_bPrint = m_pPrint->isChecked() ? 1 : 0;
    m_bSave = m_pSave->isChecked() ? 1 : 0;
    m_pOk->setEnabled(!m_pList->selectedItems().isEmpty() && (m_bPrint || m_bSave));
}

void CDlgReportExtrapolate::accept()
{
    // Top to bottom as the list shows them.
    std::vector<QListWidgetItem *> selected;
    for (int row = 0; row < m_pList->count(); ++row) {
        if (m_pList->item(row)->isSelected())
            selected.push_back(m_pList->item(row));
    }
    // The same condition that enables OK, tested again because accept is public and can be called
    // without the button.
    if (selected.empty() || !(m_bPrint || m_bSave))
        return;
    QString question =
        QStringLiteral("You have chosen to make %1 new reports based on these Groups:\n").arg(selected.size());
    for (const QListWidgetItem *item : selected)
        question += QLatin1Char('\t') + item->text() + QLatin1Char('\n');
    question += QStringLiteral("\nAre you sure you want to generate these new reports?");
    // Any answer but Yes returns to the open dialog with the selection intact and m_aChosen
    // untouched.
    if (CMessageBox::Show(question, CMessageBox::Buttons::YesNo, CMessageBox::Icon::None, this) !=
        CMessageBox::Result::Yes)
        return;
    // Starts from an empty array, so a second run of the same dialog does not add to the first
    // result.
    m_aChosen = CCategoryArray();
    for (const QListWidgetItem *item : selected) {
        CCategoryValue category;
        // The stored position leads back to the category, whose value, string and name are copied.
        // The result thus follows the sorted order of the list, not the order of the dictionary.
        if (m_aCategories.GetAt(item->data(Qt::UserRole).toInt(), category))
            m_aChosen.Add(category.GetDBValue(), category.GetStringValue(), category.GetName());
    }
    QDialog::accept();
}
