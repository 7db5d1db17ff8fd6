/*
 * Edits one subtype's name and categories on members the caller presets. OnInitDialog copies the
 * name into the edit field and hands m_categories to the list widget, which does the adding,
 * editing and merging; accept checks the name and takes both back. Cancel skips that last step, so
 * the members are meant to be read only after OK.
 */
#include "app/dataentry/ui/DlgVariableSubtypeCategoryEdit.h"

#include "app/base/JOVApp.h"
#include "app/database/ColumnSchema.h"
#include "app/document/ui/ListCategories.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgVariableSubtypeCategoryEdit::CDlgVariableSubtypeCategoryEdit(QWidget *parent)
    : QDialog(parent), m_pList(new CListCategories(this)), m_pName(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Edit Category List"));
    auto *nameLabel = new QLabel(QStringLiteral("Name"), this);
    auto *listLabel = new QLabel(QStringLiteral("Categories"), this);
    ApplyLabelFont(nameLabel, listLabel);
    auto *edit = new QPushButton(QStringLiteral("&Edit"), this);
    auto *add = new QPushButton(QStringLiteral("&Add"), this);
    auto *merge = new QPushButton(QStringLiteral("&Merge"), this);
    connect(edit, &QPushButton::clicked, this, [this] { m_pList->EditCategory(); });
    connect(add, &QPushButton::clicked, this, [this] { m_pList->AddCategory(); });
    connect(merge, &QPushButton::clicked, this, [this] { m_pList->MergeCategories(); });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { m_pList->OnDblClick(); });

    auto *grid = new QGridLayout;
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_pName, 0, 1, 1, 2);
    grid->addWidget(listLabel, 1, 0, 1, 3);
    grid->addWidget(m_pList, 2, 0, 4, 2);
    grid->addWidget(edit, 2, 2);
    grid->addWidget(add, 3, 2);
    grid->addWidget(merge, 4, 2);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgVariableSubtypeCategoryEdit::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgVariableSubtypeCategoryEdit::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

// The runner goes straight to the list, where the category actions run; this dialog keeps no copy.
void CDlgVariableSubtypeCategoryEdit::SetDialogRunner(CDialogRunner runner)
{
    m_pList->SetDialogRunner(std::move(runner));
}

BOOL CDlgVariableSubtypeCategoryEdit::OnInitDialog()
{
    m_bInitialized = true;
    if (!m_pDoc) {
        const QString text =
            QStringLiteral("Unable to initialize Numeric Subtype dialog because the document is missing.");
        CJOVApp::LogError(text, QStringLiteral("DlgVariableSubtypeCategoryEdit"), __LINE__);
        CMessageBox::Show(text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        return FALSE;
    }
    m_pName->setText(m_strName);
    // The field is disabled for an existing subtype, yet accept still reads and checks its text.
    m_pName->setEnabled(m_bNew != FALSE);
    // A new subtype starts from the reserved entries alone; categories preset by the caller are
    // dropped.
    if (m_bNew) {
        m_categories.RemoveAll();
        m_categories.AddMissingValues();
    }
    // The list gets the address of m_categories, so the array must be in its starting state before
    // this call.
    m_pList->Init(m_pDoc, &m_categories, 1);
    m_pList->FillList(0);
    return TRUE;
}

void CDlgVariableSubtypeCategoryEdit::showEvent(QShowEvent *event)
{
    if (!m_bInitialized)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgVariableSubtypeCategoryEdit::accept()
{
    // Taken over before the check, so after a refused OK m_strName already holds the typed text
    // although the dialog stays open.
    m_strName = m_pName->text();
    if (!CheckTypedTexts({{m_strName, QStringLiteral("subtype name"), kTextFieldSize}}, this))
        return;
    // Reached only with an accepted name. The value is -1 when the list has no current row.
    m_nSelection = m_pList->currentRow();
    m_pList->GetCategories(m_categories);
    QDialog::accept();
}
