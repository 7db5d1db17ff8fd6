/*
 * Lists subtypes from the document's dictionary, lets the user choose one for a variable, and
 * edits or adds subtypes along the way. The caller sets m_pDoc, m_nColumn and m_nType first;
 * OnInitDialog then loads the column and FillList builds the rows, each carrying its subtype ID.
 * That ID links the methods: SelectedID reads it, TypeOf looks it up, and SetButtons, OnEdit and
 * accept act on it. Changes pass through Store, which marks the dictionary as modified, and then
 * Refill, which rebuilds the list. Cancel does not undo subtypes already stored.
 */
#include "app/dataentry/ui/DlgVariableSubtypeList.h"

#include "app/base/JOVApp.h"
#include "app/dataentry/ui/DlgDeleteVariableWarning.h"
#include "app/dataentry/ui/DlgNumericSubtype.h"
#include "app/dataentry/ui/DlgVariableSubtypeCategoryEdit.h"
#include "app/document/JOVDoc.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <functional>

namespace {

const QString kSource = QStringLiteral("DlgVariableSubtypeList");
// Preset as the name in both New dialogs.
const QString kNewName = QStringLiteral("<NEW>");

} // namespace

CDlgVariableSubtypeList::CDlgVariableSubtypeList(QWidget *parent)
    : QDialog(parent), m_pList(new QTreeWidget(this)), m_pVariable(new QLineEdit(this)),
      m_pTypeName(new QLineEdit(this)), m_pEdit(new QPushButton(QStringLiteral("&Edit"), this)),
      m_pNewNumeric(new QPushButton(QStringLiteral("&New Numeric"), this)),
      m_pNewCategory(new QPushButton(QStringLiteral("New Categor&y"), this)),
      m_pOk(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("Variable Subtypes"));
    m_pVariable->setReadOnly(true);
    m_pTypeName->setReadOnly(true);
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({QStringLiteral("Subtype"), QStringLiteral("Min"), QStringLiteral("Max"),
                              QStringLiteral("Type"), QStringLiteral("TypeID")});
    m_pList->setColumnWidth(0, 130);
    for (int i = 1; i <= 3; ++i)
        m_pList->setColumnWidth(i, 80);
    // The type code is kept as text in a hidden column; the methods here work with the ID in
    // UserRole instead.
    m_pList->setColumnHidden(4, true);
    m_pList->setMinimumSize(420, 220);

    auto *variableLabel = new QLabel(QStringLiteral("Variable"), this);
    auto *typeLabel = new QLabel(QStringLiteral("Type"), this);
    ApplyLabelFont(variableLabel, typeLabel);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &CDlgVariableSubtypeList::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgVariableSubtypeList::reject);
    connect(m_pEdit, &QPushButton::clicked, this, &CDlgVariableSubtypeList::OnEdit);
    connect(m_pNewNumeric, &QPushButton::clicked, this, &CDlgVariableSubtypeList::OnNewNumeric);
    connect(m_pNewCategory, &QPushButton::clicked, this, &CDlgVariableSubtypeList::OnNewCategory);
    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, &CDlgVariableSubtypeList::SetButtons);
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });

    auto *grid = new QGridLayout;
    grid->addWidget(variableLabel, 0, 0);
    grid->addWidget(m_pVariable, 0, 1);
    grid->addWidget(typeLabel, 1, 0);
    grid->addWidget(m_pTypeName, 1, 1);
    auto *side = new QVBoxLayout;
    for (QPushButton *button : {m_pEdit, m_pNewNumeric, m_pNewCategory})
        side->addWidget(button);
    side->addStretch();
    side->addWidget(m_pOk);
    side->addWidget(cancel);
    auto *body = new QHBoxLayout;
    body->addWidget(m_pList, 1);
    body->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(body);
}

BOOL CDlgVariableSubtypeList::OnInitDialog()
{
    // Set first, so a failed opening is reported once and not again when the dialog is shown.
    m_bInitialized = true;
    if (!m_pDoc) {
        const QString text =
            QStringLiteral("Unable to initialize Numeric Subtype dialog because the document is missing.");
        CJOVApp::LogError(text, kSource, __LINE__);
        CMessageBox::Show(text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        return FALSE;
    }
    if (m_nColumn < 0) {
        CJOVApp::LogError(
            QStringLiteral("Unable to initialize Numeric Subtype dialog because the Variable is missing."), kSource,
            __LINE__);
        CMessageBox::Show(
            QStringLiteral("Unable to start the Numeric Subtype dialog because a variable was not given for slicing."),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        return FALSE;
    }
    // The column supplies m_columnDesc and the two texts at the top, but not m_nType. The caller
    // has to set that to the column's type, as the rows and the OK button are judged by it.
    m_pDoc->m_dictionary.GetColumnDesc(m_nColumn, m_columnDesc);
    m_strVariable = m_columnDesc.GetColName();
    m_strType = m_columnDesc.GetTypeName();
    m_pVariable->setText(m_strVariable);
    m_pTypeName->setText(m_strType);
    FillList();
    m_pList->setFocus();
    // Nothing is selected after the fill, so this starts Edit and OK disabled.
    SetButtons();
    return TRUE;
}

void CDlgVariableSubtypeList::showEvent(QShowEvent *event)
{
    if (!m_bInitialized)
        OnInitDialog();
    QDialog::showEvent(event);
}

// Without m_bShowAll, numeric subtypes are listed only if they have the type m_nType, and category
// subtypes only if m_nType is CT_CATEGORY. A category subtype has no range, so its Min cell holds
// the number of categories in brackets, such as (5) for five, and Max stays empty.
void CDlgVariableSubtypeList::FillList()
{
    m_pList->clear();
    if (!m_pDoc)
        return;
    const CDatabaseDesc &dictionary = m_pDoc->m_dictionary;
    auto addRow = [this](const CSubType &subtype, const QString &min, const QString &max) {
        auto *row = new QTreeWidgetItem(m_pList); // owned by the list
        row->setText(0, subtype.GetName());
        row->setText(1, min);
        row->setText(2, max);
        row->setText(3, subtype.GetTypeName());
        row->setText(4, QString::number(subtype.GetColType()));
        // The ID sits on column 0, where SelectedID and SelectSubtype look for it.
        row->setData(0, Qt::UserRole, subtype.GetID());
    };
    for (const auto &[id, subtype] : dictionary.m_mapNumericSubTypes) {
        if (subtype.GetColType() == m_nType || m_bShowAll)
            addRow(subtype, QString::number(subtype.GetMin()), QString::number(subtype.GetMax()));
    }
    if (m_nType == CT_CATEGORY || m_bShowAll) {
        for (const auto &[id, subtype] : dictionary.m_mapCategorySubTypes)
            addRow(subtype, QStringLiteral("(%1)").arg(subtype.GetCategories().GetSize()), QString());
    }
}

int CDlgVariableSubtypeList::SelectedID() const
{
    // 0 stands for no selection; the New methods use the same value for a subtype that was not
    // added.
    const QList<QTreeWidgetItem *> selected = m_pList->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(0, Qt::UserRole).toInt();
}

// A row can be missing although the subtype exists, because FillList filters by type. The
// selection is then left alone.
BOOL CDlgVariableSubtypeList::SelectSubtype(int id)
{
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = m_pList->topLevelItem(i);
        if (row->data(0, Qt::UserRole).toInt() == id) {
            m_pList->setCurrentItem(row);
            row->setSelected(true);
            SetButtons();
            return TRUE;
        }
    }
    return FALSE;
}

// Gives 0 for an ID found in neither map. An ID present in both counts as a category subtype, and
// OnEdit and accept choose the map by this answer.
int CDlgVariableSubtypeList::TypeOf(int id) const
{
    if (!m_pDoc)
        return 0;
    const CDatabaseDesc &dictionary = m_pDoc->m_dictionary;
    if (const auto it = dictionary.m_mapCategorySubTypes.find(id); it != dictionary.m_mapCategorySubTypes.end())
        return it->second.GetColType();
    if (const auto it = dictionary.m_mapNumericSubTypes.find(id); it != dictionary.m_mapNumericSubTypes.end())
        return it->second.GetColType();
    return 0;
}

void CDlgVariableSubtypeList::SetButtons()
{
    const bool selected = !m_pList->selectedItems().isEmpty();
    m_pEdit->setEnabled(selected);
    // OK is stricter than Edit: with m_bShowAll set, a row of another type can be edited but not
    // chosen for this variable.
    m_pOk->setEnabled(selected && TypeOf(SelectedID()) == m_nType);
}

// Asked after the edit dialog has been accepted and before anything is written, so Cancel here
// drops the whole edit.
bool CDlgVariableSubtypeList::ConfirmSubtypeEdit()
{
    CDlgDeleteVariableWarning warning(this);
    warning.m_strText = QStringLiteral("affect ALL variables which use this Subtype.");
    warning.UpdateControls();
    return RunDialog(m_runner, warning) == QDialog::Accepted;
}

// The caller must have checked m_pDoc. The change runs at once, inside the try, so the lambdas may
// capture locals by reference. If it throws, SetModified is skipped and FALSE comes back;
// exceptions not derived from std::exception pass through.
BOOL CDlgVariableSubtypeList::Store(const std::function<void()> &store)
{
    try {
        store();
        m_pDoc->m_dictionary.SetModified(TRUE);
        return TRUE;
    } catch (const std::exception &e) {
        CJOVApp::LogError(QString::fromLocal8Bit(e.what()), kSource, __LINE__);
        CMessageBox::Show(QStringLiteral("There was an error saving this Subtype to the database."),
                          CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        return FALSE;
    }
}

// Returns FALSE in every case, so that OnEdit can hand the result straight back. The kind is
// passed twice because the message and the log may word it differently.
BOOL CDlgVariableSubtypeList::NotFound(const QString &shownKind, const QString &loggedKind, int id)
{
    CMessageBox::Show(
        QStringLiteral("The Database could not locate that %1 Subtype.  Please Try again.").arg(shownKind),
        CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
    CJOVApp::LogError(QStringLiteral("Unable to load %1 Subtype: %2").arg(loggedKind).arg(id), kSource, __LINE__);
    return FALSE;
}

// Clearing the list loses the selection, so it is restored by ID. The result only tells whether id
// is nonzero, not whether a row was found: 12 gives TRUE even if the type filter hides subtype 12.
BOOL CDlgVariableSubtypeList::Refill(int id)
{
    FillList();
    SelectSubtype(id);
    SetButtons();
    return id != 0;
}

BOOL CDlgVariableSubtypeList::OnEdit()
{
    if (!m_pDoc)
        return FALSE;
    if (m_pList->selectedItems().isEmpty()) {
        CMessageBox::Show(QStringLiteral("Please select a Subtype to Edit."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::None, this);
        return FALSE;
    }
    CDatabaseDesc &dictionary = m_pDoc->m_dictionary;
    const int id = SelectedID();
    BOOL changed = FALSE;
    if (TypeOf(id) == CT_CATEGORY) {
        // The edit works on a copy; the dictionary entry is replaced only after both the edit
        // dialog and the warning have been accepted.
        CCategorySubType subtype;
        if (!dictionary.LookupCategorySubType(id, subtype))
            return NotFound(QStringLiteral("Categorical"), QStringLiteral("Category"), id);
        CDlgVariableSubtypeCategoryEdit dialog(this);
        // Handed on so that the category list inside the dialog works with the same runner.
        dialog.SetDialogRunner(m_runner);
        dialog.m_pDoc = m_pDoc;
        dialog.m_bNew = FALSE;
        dialog.m_strName = subtype.GetName();
        dialog.m_categories = subtype.GetCategories();
        // Must follow the presets above, which it reads. Calling it here fills the controls before
        // the runner gets the dialog, and showEvent then does not repeat it.
        dialog.OnInitDialog();
        if (RunDialog(m_runner, dialog) == QDialog::Accepted && ConfirmSubtypeEdit()) {
            subtype.SetName(dialog.m_strName);
            subtype.SetCategories(dialog.m_categories);
            // The ID stays the same, so the existing entry is overwritten and no new one is added.
            changed = Store([&] { dictionary.m_mapCategorySubTypes[id] = subtype; });
        }
    } else {
        CNumericSubType subtype;
        if (!dictionary.LookupNumericSubType(id, subtype))
            return NotFound(QStringLiteral("Numeric"), QStringLiteral("Numeric"), id);
        CDlgNumericSubtype dialog(this);
        dialog.m_bNew = FALSE;
        // Taken from the subtype and not from this dialog's m_nType, since the two can differ when
        // m_bShowAll is set.
        dialog.m_nType = subtype.GetColType();
        dialog.m_strName = subtype.GetName();
        dialog.m_nMin = subtype.GetMin();
        dialog.m_nMax = subtype.GetMax();
        dialog.UpdateControls();
        if (RunDialog(m_runner, dialog) == QDialog::Accepted && ConfirmSubtypeEdit()) {
            subtype.SetName(dialog.m_strName);
            subtype.SetMin(dialog.m_nMin);
            subtype.SetMax(dialog.m_nMax);
            changed = Store([&] { dictionary.m_mapNumericSubTypes[id] = subtype; });
        }
    }
    // Runs after a cancelled edit too. Its result is ignored because it says nothing about a
    // change; the variable changed carries that answer.
    Refill(id);
    return changed;
}

BOOL CDlgVariableSubtypeList::OnNewNumeric()
{
    if (!m_pDoc)
        return FALSE;
    CDlgNumericSubtype dialog(this);
    dialog.m_bNew = TRUE;
    dialog.m_nType = m_nType;
    dialog.m_strName = kNewName;
    dialog.UpdateControls();
    if (RunDialog(m_runner, dialog) != QDialog::Accepted)
        return FALSE;
    // Stays 0 if the add throws, and Refill then returns FALSE. If the add returns 12, the list is
    // rebuilt, subtype 12 is selected when it is listed, and the result is TRUE.
    int id = 0;
    Store([&] {
        id = m_pDoc->m_dictionary.AddNewNumericSubType(dialog.m_strName, dialog.m_nMin, dialog.m_nMax, dialog.m_nType);
    });
    return Refill(id);
}

BOOL CDlgVariableSubtypeList::OnNewCategory()
{
    if (!m_pDoc)
        return FALSE;
    CDlgVariableSubtypeCategoryEdit dialog(this);
    dialog.SetDialogRunner(m_runner);
    dialog.m_pDoc = m_pDoc;
    // Makes OnInitDialog start with the reserved categories and enable the name field, so it has
    // to be set before that call.
    dialog.m_bNew = TRUE;
    dialog.m_strName = kNewName;
    dialog.OnInitDialog();
    if (RunDialog(m_runner, dialog) != QDialog::Accepted)
        return FALSE;
    int id = 0;
    Store([&] { id = m_pDoc->m_dictionary.AddNewCategorySubType(dialog.m_strName, dialog.m_categories); });
    // If m_nType is not CT_CATEGORY and m_bShowAll is off, the new subtype is stored but gets no
    // row; the result is still TRUE.
    return Refill(id);
}

// The choice comes back as m_nSubtypeID plus a copy of the subtype. Only the member that fits the
// type is looked up, and the other keeps what it had, so the caller has to pick between
// m_categorySubtype and m_numericSubtype by type.
void CDlgVariableSubtypeList::accept()
{
    m_nSubtypeID = SelectedID();
    if (m_pDoc) {
        if (TypeOf(m_nSubtypeID) == CT_CATEGORY)
            m_pDoc->m_dictionary.LookupCategorySubType(m_nSubtypeID, m_categorySubtype);
        else
            m_pDoc->m_dictionary.LookupNumericSubType(m_nSubtypeID, m_numericSubtype);
    }
    QDialog::accept();
}
