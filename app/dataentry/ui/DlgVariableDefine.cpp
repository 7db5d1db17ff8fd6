/*
 * Edits one variable in memory: its name, type, bounds, decimal places and two category lists. The
 * caller fills the public members, and OnInitDialog copies them into the controls at the first
 * showing. A type choice or a confirmed category edit changes the members at once, while the name
 * and the numbers are copied back in accept. Cancel does not undo the former, so the caller should
 * take the values only after OK. Row n of a list stands for element n of its array, and the
 * editing code relies on that.
 */
#include "app/dataentry/ui/DlgVariableDefine.h"

#include "app/dataentry/ui/NumberEdit.h"

#include "app/database/ColumnSchema.h"
#include "app/document/ui/DlgCategoryValue.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Range of the three number fields. The decimal places get this wide range too; their real limits,
// 1 to 5, are checked in accept.
constexpr int kLimit = 2000000000;

} // namespace

CDlgVariableDefine::CDlgVariableDefine(QWidget *parent)
    : QDialog(parent), m_pName(new QLineEdit(this)), m_pType(new QComboBox(this)),
      m_pDecimals(NewNumberEdit(this, -kLimit, kLimit)), m_pMin(NewNumberEdit(this, -kLimit, kLimit)),
      m_pMax(NewNumberEdit(this, -kLimit, kLimit)), m_pCurrent(new QListWidget(this)), m_pNew(new QListWidget(this)),
      m_pEdit(new QPushButton(QStringLiteral("Edit Category"), this))
{
    setWindowTitle(QStringLiteral("Define Variable"));
    m_pName->setMaxLength(kMaxNameLength);
    ApplyLabelFont(m_pName);
    auto label = [this](const char *text) {
        auto *widget = new QLabel(QString::fromLatin1(text), this);
        ApplyLabelFont(widget);
        return widget;
    };
    // The activated signal comes only from a choice by the user, so filling the list in
    // OnInitDialog does not run OnTypeChosen.
    connect(m_pType, &QComboBox::activated, this, &CDlgVariableDefine::OnTypeChosen);
    connect(m_pEdit, &QPushButton::clicked, this, &CDlgVariableDefine::OnEditCategory);
    // Selecting in one list clears the other, so Edit Category has a single target. Clearing
    // raises the other list's signal as well; its selection is empty by then, and the test ends
    // the exchange there.
    connect(m_pCurrent, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_pCurrent->selectedItems().isEmpty())
            m_pNew->clearSelection();
    });
    connect(m_pNew, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_pNew->selectedItems().isEmpty())
            m_pCurrent->clearSelection();
    });
    connect(m_pCurrent, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { EditCurrentCategory(m_pCurrent->row(item)); });
    connect(m_pNew, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { EditNewCategory(m_pNew->row(item)); });

    auto *grid = new QGridLayout;
    grid->addWidget(label("Name"), 0, 0);
    grid->addWidget(m_pName, 0, 1, 1, 3);
    grid->addWidget(label("Type"), 1, 0);
    grid->addWidget(m_pType, 1, 1);
    grid->addWidget(label("Min"), 2, 0);
    grid->addWidget(m_pMin, 2, 1);
    grid->addWidget(label("Max"), 3, 0);
    grid->addWidget(m_pMax, 3, 1);
    grid->addWidget(label("Dec Places"), 4, 0);
    grid->addWidget(m_pDecimals, 4, 1);
    grid->addWidget(label("Current Categories"), 5, 0, 1, 2);
    grid->addWidget(label("New Categories"), 5, 2, 1, 2);
    grid->addWidget(m_pCurrent, 6, 0, 1, 2);
    grid->addWidget(m_pNew, 6, 2, 1, 2);
    grid->addWidget(m_pEdit, 7, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgVariableDefine::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgVariableDefine::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

// Stored value, file value and name, separated by tabs: 3, "B" and "Boys" give "3", "B", "Boys".
// The two texts are put in by one arg call, so a "%3" inside a file value is not taken for a
// placeholder.
QString CDlgVariableDefine::RowText(const CCategoryValue &value)
{
    return QStringLiteral("%1\t%2\t%3").arg(value.GetDBValue()).arg(value.GetStringValue(), value.GetName());
}

BOOL CDlgVariableDefine::OnInitDialog()
{
    // Set here so that showEvent does not run the opening again after a caller has run it, which
    // would overwrite what was put into the controls since.
    m_bInitialized = true;
    m_pName->setText(m_strName.left(kMaxNameLength));
    m_pDecimals->setValue(m_nDecimalPlaces);
    m_pMin->setValue(m_nMin);
    m_pMax->setValue(m_nMax);
    m_pType->clear();
    // Text, yes/no and date variables get a single entry, which becomes current by being the
    // first. An unknown type leaves the list and m_strTypeText empty.
    switch (m_nType) {
    case CT_TEXT: m_pType->addItem(QStringLiteral("String")); break;
    case CT_YESNO: m_pType->addItem(QStringLiteral("Bool")); break;
    case CT_DATE: m_pType->addItem(QStringLiteral("Date")); break;
    case CT_NUMBER:
    case CT_CATEGORY:
    case CT_DECIMAL:
        // The order must match kTypes in OnTypeChosen, which finds the type by position.
        m_pType->addItems({QStringLiteral("Number"), QStringLiteral("Category"), QStringLiteral("Decimal")});
        m_pType->setCurrentIndex(m_nType == CT_NUMBER ? 0 : m_nType == CT_CATEGORY ? 1 : 2);
        break;
    default: break;
    }
    m_strTypeText = m_pType->currentText();
    if (m_nType == CT_CATEGORY)
        FillLists();
    EnableFor(m_nType);
    return TRUE;
}

void CDlgVariableDefine::showEvent(QShowEvent *event)
{
    if (!m_bInitialized)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgVariableDefine::FillLists()
{
    for (const auto &[list, categories] :
         {std::pair{m_pCurrent, &m_currentCategories}, std::pair{m_pNew, &m_newCategories}}) {
        // Cleared first, so that filling again does not double the rows.
        list->clear();
        for (const CCategoryValue &value : categories->Values())
            list->addItem(RowText(value));
    }
}

// The fields follow the type: a Number opens the bounds, a Decimal the bounds and the decimal
// places, a Category the two lists and the edit button. The type list itself opens only for these
// three, which can change into one another.
void CDlgVariableDefine::EnableFor(int type)
{
    const bool numeric = type == CT_NUMBER || type == CT_DECIMAL;
    const bool category = type == CT_CATEGORY;
    m_pMin->setEnabled(numeric);
    m_pMax->setEnabled(numeric);
    m_pDecimals->setEnabled(type == CT_DECIMAL);
    m_pCurrent->setEnabled(category);
    m_pNew->setEnabled(category);
    m_pEdit->setEnabled(category);
    m_pType->setEnabled(numeric || category);
}

void CDlgVariableDefine::OnTypeChosen(int position)
{
    // The other types have a one-entry list; without this test, position 0 on a Date variable
    // would turn it into a Number.
    if (m_nType != CT_NUMBER && m_nType != CT_CATEGORY && m_nType != CT_DECIMAL)
        return;
    static constexpr int kTypes[] = {CT_NUMBER, CT_CATEGORY, CT_DECIMAL};
    if (position < 0 || position > 2)
        return;
    // Position 1 gives CT_CATEGORY. Only the type, its text and the enabled fields change here;
    // bounds, decimal places and categories keep their values.
    m_nType = kTypes[position];
    m_strTypeText = m_pType->itemText(position);
    EnableFor(m_nType);
}

void CDlgVariableDefine::OnEditCategory()
{
    const int current = m_pCurrent->currentRow();
    // Both tests are needed: clearSelection leaves the current row where it was, so the row alone
    // could name a category that is no longer selected.
    if (!m_pCurrent->selectedItems().isEmpty() && current >= 0) {
        EditCurrentCategory(current);
        return;
    }
    const int fresh = m_pNew->currentRow();
    if (!m_pNew->selectedItems().isEmpty() && fresh >= 0)
        EditNewCategory(fresh);
}

BOOL CDlgVariableDefine::RefuseClash(const CCategoryValue &edited, const CCategoryArray &first, int firstSkip,
                                     const CCategoryArray &second, int secondSkip)
{
    // A negative result means no clash. The second array is searched only when the first has none,
    // and where remembers which array the index belongs to, so that the message names the right
    // category.
    int clash = first.FindConflict(edited.GetDBValue(), edited.GetName(), firstSkip);
    const CCategoryArray *where = &first;
    if (clash < 0) {
        clash = second.FindConflict(edited.GetDBValue(), edited.GetName(), secondSkip);
        where = &second;
    }
    CCategoryValue clashing;
    if (clash < 0 || !where->GetAt(clash, clashing))
        return FALSE;
    CMessageBox::Show(CategoryClashText(edited, clashing), CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation,
                      this);
    return TRUE;
}

BOOL CDlgVariableDefine::EditNewCategory(int index)
{
    return EditCategory(false, index);
}

BOOL CDlgVariableDefine::EditCurrentCategory(int index)
{
    return EditCategory(true, index);
}

// Works on a copy of the category. A bad index, a cancelled dialog or a clash returns FALSE before
// the array or the list is touched. For row 2 of the current categories the clash search skips
// index 2 there and nothing (-1) among the new ones; for a new category it is the other way round.
BOOL CDlgVariableDefine::EditCategory(bool current, int index)
{
    CCategoryArray &categories = current ? m_currentCategories : m_newCategories;
    CCategoryValue value;
    if (!categories.GetAt(index, value))
        return FALSE;
    CDlgCategoryValue dialog(this);
    dialog.m_strName = value.GetName();
    dialog.m_nValue = value.GetDBValue();
    dialog.m_strFileValue = value.GetStringValue();
    // The file value is the file's own; a current category keeps its stored value too.
    dialog.m_bValueEditable = current ? FALSE : TRUE;
    dialog.m_bFileValueEditable = FALSE;
    dialog.UpdateControls();
    if (RunDialog(m_runner, dialog) != QDialog::Accepted)
        return FALSE;
    // A current category takes its stored value from the array, whatever the dialog holds; only
    // its name can change. A new one can change its stored value as well.
    const CCategoryValue edited(current ? value.GetDBValue() : dialog.m_nValue, value.GetStringValue(),
                                dialog.m_strName);
    // The current categories are searched first, then the new ones, each without the edited one.
    if (RefuseClash(edited, m_currentCategories, current ? index : -1, m_newCategories, current ? -1 : index))
        return FALSE;
    // The array element and its row change together, so the list keeps showing what the array
    // holds.
    categories.SetAt(index, edited.GetDBValue(), edited.GetStringValue(), edited.GetName());
    (current ? m_pCurrent : m_pNew)->item(index)->setText(RowText(edited));
    return TRUE;
}

void CDlgVariableDefine::accept()
{
    // The field is enabled only for a Decimal, so other types skip the check: a Number with 0
    // decimal places passes, a Decimal with 6 is refused and the dialog stays open.
    if (m_pDecimals->isEnabled() && !CheckNumberInRange(*m_pDecimals, kMinDecimalPlaces, kMaxDecimalPlaces, this))
        return;
    m_strName = m_pName->text();
    if (!CheckTypedTexts({{m_strName, QStringLiteral("variable name"), kMaxNameLength}}, this))
        return;
    // Copied for every type; where a field was disabled, the value the dialog was opened with
    // comes back.
    m_nDecimalPlaces = m_pDecimals->value();
    m_nMin = m_pMin->value();
    m_nMax = m_pMax->value();
    QDialog::accept();
}
