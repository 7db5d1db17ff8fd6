/*
 * Edits one variable's properties by copying them from the column description into value members,
 * from there into the controls, and back again on OK. OnInitDialog fills everything on the first
 * showing, and UpdateData carries values between members and controls in either direction. The
 * handlers for type, subtype and clearing work on the members and then show them again, so the
 * type and subtype lists, the bounds and the enabled state have to be refreshed together. accept
 * runs its checks first, writes categories and description itself, and leaves name, bounds,
 * decimal places and subtype in the members for the caller.
 */
#include "app/dataentry/ui/FieldPropertiesDlg.h"

#include "app/dataentry/ui/NumberEdit.h"

#include "app/base/JOVApp.h"
#include "app/dataentry/VariableClear.h"
#include "app/dataentry/VariableDescriptionFile.h"
#include "app/dataentry/VariableTypeChange.h"
#include "app/dataentry/ui/DlgDeleteVariableWarning.h"
#include "app/dataentry/ui/DlgVariableErase.h"
#include "app/dataentry/ui/DlgVariableSubtypeList.h"
#include "app/document/CommandPrompts.h"
#include "app/document/DocumentReports.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/DlgDeleteProgress.h"
#include "app/document/ui/ListCategories.h"
#include "app/document/ui/VariablePicker.h"
#include "app/groups/ui/DlgEliminateGroups.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names this dialog as the origin of the entries that Fail writes to the error log.
const QString kSource = QStringLiteral("FieldPropertiesDlg");
// Widest bound the number edits accept on either side of zero; it still fits a 32-bit int, whose
// maximum is 2147483647. It also stands in as the bound where no usable one is known.
constexpr int kLimit = 2000000000;
// Subtype name that leaves the bounds editable. It is compared as text, so a renamed default
// subtype would lock the bounds.
const QString kDefault = QStringLiteral("Default");

QLabel *NewLabel(const char *text, QWidget *parent)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    ApplyLabelFont(label);
    return label;
}

} // namespace

// Each control is created as a child of the dialog, so Qt deletes it along with the dialog.
// Nothing about the variable is read here, because the caller sets it after construction. The
// decimal places edit takes the wide range on purpose: accept can then refuse a number such as 9
// with a message.
CFieldPropertiesDlg::CFieldPropertiesDlg(QWidget *parent)
    : QDialog(parent), m_pName(new QLineEdit(this)), m_pType(new QComboBox(this)),
      m_pDecimals(NewNumberEdit(this, -kLimit, kLimit)), m_pMin(NewNumberEdit(this, -kLimit, kLimit)),
      m_pMax(NewNumberEdit(this, -kLimit, kLimit)), m_pSubtype(new QComboBox(this)),
      m_pDescription(new QPlainTextEdit(this)), m_pCategories(new CListCategories(this)),
      m_pCategoryHeader(new QLabel(QStringLiteral("JOV       File            Name"), this)),
      m_pCategoriesLabel(NewLabel("Categories", this)), m_pNumbersLabel(NewLabel("Numbers", this)),
      m_pSubtypeLabel(NewLabel("Subtype", this)), m_pMinLabel(NewLabel("Min", this)),
      m_pMaxLabel(NewLabel("Max", this)), m_pDecimalsLabel(NewLabel("Decimal Places", this)),
      m_pOrderLabel(new QLabel(QStringLiteral("Change Order"), this)),
      m_pEdit(new QPushButton(QStringLiteral("&Edit"), this)), m_pAdd(new QPushButton(QStringLiteral("&Add"), this)),
      m_pMerge(new QPushButton(QStringLiteral("&Merge"), this)),
      m_pSort(new QPushButton(QStringLiteral("&Sort A-Z"), this)), m_pUp(new QToolButton(this)),
      m_pDown(new QToolButton(this)), m_pClear(new QPushButton(QStringLiteral("Clear &Variable"), this)),
      m_pSetSubtype(new QPushButton(QStringLiteral("&Set Subtype"), this)),
      m_pOk(new QPushButton(QStringLiteral("OK"), this)), m_pCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Variable Properties"));
    m_pName->setMaxLength(kMaxNameLength);
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    // Tab moves on to the next control instead of putting a tab character into the description.
    m_pDescription->setTabChangesFocus(true);
    m_pDescription->setMaximumHeight(90);
    m_pCategories->setMinimumHeight(170);
    // OK writes the list through ApplyChanges.
    m_pCategories->SetNumberedAsApplied(true);
    m_pOk->setDefault(true);

    // The activated signal comes only from a user's choice, not from setCurrentIndex, so the lists
    // can be refilled and reselected in code without running these handlers.
    connect(m_pType, &QComboBox::activated, this, &CFieldPropertiesDlg::OnTypeChosen);
    connect(m_pSubtype, &QComboBox::activated, this, &CFieldPropertiesDlg::OnSubtypeChosen);
    connect(m_pSetSubtype, &QPushButton::clicked, this, &CFieldPropertiesDlg::OnSetSubtype);
    connect(m_pClear, &QPushButton::clicked, this, &CFieldPropertiesDlg::OnClearVariable);
    connect(m_pEdit, &QPushButton::clicked, this, [this] { m_pCategories->EditCategory(); });
    connect(m_pCategories, &QListWidget::itemDoubleClicked, this, [this] { m_pCategories->OnDblClick(); });
    connect(m_pAdd, &QPushButton::clicked, this, [this] { m_pCategories->AddCategory(); });
    // The flag is read at the click, so a caller may still change m_bAllowMerge after
    // construction.
    connect(m_pMerge, &QPushButton::clicked, this, [this] {
        if (m_bAllowMerge)
            m_pCategories->MergeCategories();
    });
    connect(m_pSort, &QPushButton::clicked, this, [this] { m_pCategories->SortAlphabetically(); });
    connect(m_pUp, &QToolButton::clicked, this, [this] { OnChangeOrder(-1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { OnChangeOrder(1); });
    // textChanged also fires when code sets a value. The m_bInitialized test keeps those changes
    // from counting as the user's, which is why UpdateData lowers the flag while it works.
    for (QSpinBox *edit : {m_pMin, m_pMax})
        connect(edit, &QSpinBox::textChanged, this, [this] {
            if (m_bInitialized)
                m_bModified = TRUE;
        });
    connect(m_pOk, &QPushButton::clicked, this, &CFieldPropertiesDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CFieldPropertiesDlg::reject);

    auto *top = new QGridLayout;
    top->addWidget(NewLabel("Name", this), 0, 0);
    top->addWidget(m_pName, 0, 1);
    top->addWidget(NewLabel("Type", this), 1, 0);
    top->addWidget(m_pType, 1, 1);

    auto *numbers = new QGridLayout;
    numbers->addWidget(m_pNumbersLabel, 0, 0, 1, 2);
    numbers->addWidget(m_pMinLabel, 1, 0);
    numbers->addWidget(m_pMin, 1, 1);
    numbers->addWidget(m_pMaxLabel, 2, 0);
    numbers->addWidget(m_pMax, 2, 1);
    numbers->addWidget(m_pDecimalsLabel, 3, 0);
    numbers->addWidget(m_pDecimals, 3, 1);
    numbers->addWidget(m_pSubtypeLabel, 4, 0);
    numbers->addWidget(m_pSubtype, 4, 1);
    numbers->setRowStretch(5, 1);

    auto *order = new QHBoxLayout;
    order->addWidget(m_pUp);
    order->addWidget(m_pDown);
    order->addWidget(m_pOrderLabel);
    order->addStretch();
    auto *categoryButtons = new QVBoxLayout;
    for (QPushButton *button : {m_pEdit, m_pAdd, m_pMerge, m_pSort})
        categoryButtons->addWidget(button);
    categoryButtons->addStretch();
    auto *categories = new QGridLayout;
    categories->addWidget(m_pCategoriesLabel, 0, 0);
    categories->addWidget(m_pCategoryHeader, 1, 0);
    categories->addWidget(m_pCategories, 2, 0);
    categories->addLayout(categoryButtons, 2, 1);
    categories->addLayout(order, 3, 0);

    auto *middle = new QHBoxLayout;
    middle->addLayout(numbers);
    middle->addLayout(categories, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pClear);
    buttons->addWidget(m_pSetSubtype);
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(NewLabel("Description", this));
    layout->addWidget(m_pDescription);
    layout->addLayout(buttons);
    resize(620, 480);
}

CFieldPropertiesDlg::~CFieldPropertiesDlg() = default;

// Nested dialogs of this dialog and of the category list go through the same runner. The copy has
// to be taken before the move, which leaves the argument without a dependable value.
void CFieldPropertiesDlg::SetDialogRunner(CDialogRunner runner)
{
    m_runner = runner;
    m_pCategories->SetDialogRunner(std::move(runner));
}

// Keeps addresses only, so the document and the column description must outlive the dialog. Call
// it before the dialog is shown, since the opening reads these pointers.
void CFieldPropertiesDlg::SetVariable(CJOVDoc &doc, int column, CColumnDesc &desc)
{
    m_pDoc = &doc;
    m_pColumnDesc = &desc;
    m_nColumn = column;
    m_pDBDesc = &doc.m_dictionary;
    m_pDatabase = doc.GetDatabase();
    m_pFilterList = &doc.m_filters;
}

// Reads the type from the column description, not from the type list, so a choice that has not
// been applied yet does not count. Without a description the result is CT_NONE.
int CFieldPropertiesDlg::Type() const
{
    return m_pColumnDesc ? m_pColumnDesc->GetType() : CT_NONE;
}

// Logs without telling the user and returns false, so that a caller can report and leave in one
// statement.
bool CFieldPropertiesDlg::Fail(const QString &text, int line)
{
    CJOVApp::LogError(text, kSource, line);
    return false;
}

// Loads the members from the column description, builds the lists from them and shows the result
// last. The order matters: the subtype list picks its row by m_nSubtypeID, and UpdateData shows
// the row found that way.
BOOL CFieldPropertiesDlg::OnInitDialog()
{
    m_bInitialized = false;
    // Without a variable the result is FALSE and m_bInitialized stays false, so the next showing
    // tries the opening again.
    if (!m_pColumnDesc || !m_pDBDesc)
        return Fail(QStringLiteral("The Field Properties dialog was given no variable."), __LINE__) ? TRUE : FALSE;
    m_pClear->setEnabled(true);
    CColumnDesc &desc = *m_pColumnDesc;
    const int type = desc.GetType();

    // Bounds and subtype: a subtype other than "Default" fixes the bounds.
    if (desc.GetSubTypeID() == 0)
        desc.SetSubTypeID(type == CT_NUMBER ? 100 : 200);
    // Only numeric types can have fixed bounds. An Integer variable whose subtype is named
    // "Default" gives false here, and its Min and Max stay editable.
    const bool fixed = (type == CT_NUMBER || type == CT_DECIMAL) && desc.GetSubType().GetName() != kDefault;
    // A Decimal's bounds are stored in another form than the one shown, so they are converted
    // first. The edits hold whole numbers, and the cast cuts a fraction toward zero: 12.7 would
    // appear as 12.
    if (type == CT_DECIMAL) {
        m_nMin = static_cast<int>(desc.ToDisplayValue(desc.GetLowerBound()));
        m_nMax = static_cast<int>(desc.ToDisplayValue(desc.GetUpperBound()));
    } else {
        m_nMin = desc.GetLowerBound();
        m_nMax = desc.GetUpperBound();
    }
    SetBoundsEnabled(!fixed, type == CT_DECIMAL);

    // Has to be set before FillTypeList, which uses this ID to find the subtype's row.
    m_nSubtypeID = desc.GetSubTypeID();
    m_nDecimalPlaces = desc.GetDecimalPlaces();
    m_strName = desc.GetColName();

    FillTypeList();
    ShowTypeControls();
    // A variable in use keeps its type; OnClearVariable unlocks the list once the data has been
    // cleared.
    m_pType->setEnabled(!desc.IsUsed());

    // accept chooses the file by the same rule, so the description is written back to where it was
    // read.
    QString file = m_strDescriptionFile;
    if (file.isEmpty())
        file = CJOVDoc::GetProjectSettingsPath();
    m_strDescription = CVariableDescriptionFile(file).Read(m_nColumn);
    if (!m_bSubtypeEnabled)
        m_pSubtype->setEnabled(false);
    // Shown while m_bInitialized is still false; raising the flag afterwards makes later changes
    // to the bounds count as the user's.
    UpdateData(FALSE);
    m_bInitialized = true;
    return TRUE;
}

// A dialog can be shown more than once, and loading again would overwrite what the user has typed.
// The flag therefore lets the opening run only until it has succeeded.
void CFieldPropertiesDlg::showEvent(QShowEvent *event)
{
    if (!m_bInitialized)
        OnInitDialog();
    QDialog::showEvent(event);
}

// Exchanges the plain values only. The subtype travels as a row index, and turning that row into
// an ID is left to the handlers and accept.
void CFieldPropertiesDlg::UpdateData(BOOL save)
{
    // The earlier state is put back instead of true, so a call made during the opening does not
    // end the opening early.
    const bool wasInitialized = m_bInitialized;
    m_bInitialized = false; // showing values is no user edit
    if (save) {
        m_strName = m_pName->text();
        m_strType = m_pType->currentText();
        m_nDecimalPlaces = m_pDecimals->value();
        m_nMin = m_pMin->value();
        m_nMax = m_pMax->value();
        m_nSubtypeIndex = m_pSubtype->currentIndex();
        m_strDescription = m_pDescription->toPlainText();
    } else {
        // setMaxLength limits the edit as well; cutting here makes the limit visible where a
        // longer stored name would be shortened to 20 characters.
        m_pName->setText(m_strName.left(kMaxNameLength));
        m_pDecimals->setValue(m_nDecimalPlaces);
        m_pMin->setValue(m_nMin);
        m_pMax->setValue(m_nMax);
        m_pSubtype->setCurrentIndex(m_nSubtypeIndex);
        m_pDescription->setPlainText(m_strDescription);
    }
    m_bInitialized = wasInitialized;
}

// Rebuilds the type list for the type now in the column description, and with it the category and
// subtype lists that depend on it. It must therefore run after a type change has been applied, not
// before.
void CFieldPropertiesDlg::FillTypeList()
{
    m_pType->clear();
    const int type = Type();
    // Row 0 always holds the type in force; OnTypeChosen relies on this when it goes back to row 0
    // after a refusal.
    m_pType->addItem(CDatabaseDesc::GetTypeDisplayName(type), type);
    m_pType->setCurrentIndex(0);
    m_strType = m_pType->currentText();
    for (const int offered : CVariableTypeChange::OfferedTypes(type))
        m_pType->addItem(CDatabaseDesc::GetTypeDisplayName(offered), offered);
    // The list is given the column's own category array, so edits made in it start from the
    // variable's present categories.
    if (type == CT_CATEGORY) {
        m_pCategories->Init(m_pDoc, &m_pColumnDesc->GetCategoryArray());
        m_pCategories->RefreshList();
    }
    if (type == CT_NUMBER || type == CT_CATEGORY || type == CT_DECIMAL)
        FillSubtypeList();
    // The range test relies on the codes from CT_TEXT to CT_DECIMAL following one another. A code
    // outside them is only logged; the list has been filled by then.
    if (type < CT_TEXT || type > CT_DECIMAL)
        Fail(QStringLiteral("Invalid Column Type given to Field Spec dialog."), __LINE__);
}

// The picker fills texts and IDs in parallel and returns the row that belongs to m_nSubtypeID.
// Each item carries its ID as data, which is how a chosen row is turned back into a subtype.
void CFieldPropertiesDlg::FillSubtypeList()
{
    CChoiceList choices;
    m_nSubtypeIndex = CVariablePicker(*m_pDBDesc).FillSubTypeCombo(choices, Type(), m_nSubtypeID);
    m_pSubtype->clear();
    for (int i = 0; i < choices.GetCount(); ++i)
        m_pSubtype->addItem(choices.m_aTexts[i], choices.m_aData[i]);
    m_pSubtype->setCurrentIndex(m_nSubtypeIndex);
}

// Decimal places follow the bounds but need a Decimal type too: with enabled true and decimals
// false, only Min and Max open.
void CFieldPropertiesDlg::SetBoundsEnabled(bool enabled, bool decimals)
{
    m_pMin->setEnabled(enabled);
    m_pMax->setEnabled(enabled);
    m_pDecimals->setEnabled(enabled && decimals);
}

// Shows the numeric or the category controls by type, and neither group for other types. Run it
// after every type change, since nothing else switches these groups.
void CFieldPropertiesDlg::ShowTypeControls()
{
    const int type = Type();
    const bool numeric = type == CT_NUMBER || type == CT_DECIMAL;
    const bool category = type == CT_CATEGORY;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_pMin, m_pMax, m_pMinLabel, m_pMaxLabel, m_pSubtype,
                                                            m_pNumbersLabel, m_pSubtypeLabel})
        widget->setVisible(numeric);
    m_pDecimals->setVisible(type == CT_DECIMAL);
    m_pDecimalsLabel->setVisible(type == CT_DECIMAL);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_pCategories, m_pCategoryHeader, m_pEdit, m_pAdd, m_pUp,
                                                            m_pDown, m_pOrderLabel, m_pSort, m_pCategoriesLabel})
        widget->setVisible(category);
    // The enabled state matters beyond looks: accept applies category changes only from an enabled
    // list.
    m_pCategories->setEnabled(category);
    m_pMerge->setVisible(m_bAllowMerge && category);
    m_pMerge->setEnabled(m_bAllowMerge && category);
    m_pName->setEnabled(m_bNameEditable != FALSE);
    // This only ever disables, so the import lock survives each call and is not lifted by a change
    // of type.
    if (!m_bSubtypeEnabled)
        m_pSubtype->setEnabled(false);
}

// Carries out a type change at once instead of waiting for OK. A refusal or failure on the way
// puts the list back to row 0; after success the lists, the visible controls and the bounds are
// rebuilt for the new type.
void CFieldPropertiesDlg::OnTypeChosen(int index)
{
    // Typed values go into the members first, because the UpdateData(FALSE) at the end would
    // otherwise overwrite them with old ones.
    UpdateData(TRUE);
    if (!m_pColumnDesc)
        return;
    const int oldType = Type();
    // The code comes from the item's data, as the row number says nothing about the type.
    const int newType = m_pType->itemData(index).toInt();
    if (newType == oldType)
        return;
    auto restore = [this] {
        m_pType->setCurrentIndex(0);
        m_strType = m_pType->currentText();
    };
    if (!m_pDoc) {
        Fail(QStringLiteral("No Document attached to the dialog."), __LINE__);
        restore();
        return;
    }
    // An empty question means there is nothing to confirm, and the change goes ahead without
    // asking.
    const QString question =
        CVariableTypeChange::DeleteQuestion(CVariableTypeChange::FindGroups(m_pDoc->m_filters, m_nColumn));
    if (!question.isEmpty() && CMessageBox::Show(question, CMessageBox::Buttons::OkCancel, CMessageBox::Icon::Question,
                                                 this) != CMessageBox::Result::Ok) {
        restore();
        return;
    }
    QString error;
    // Nothing in the dialog has been adapted yet, so a failure needs only the list's selection
    // restored.
    if (!CVariableTypeChange::Apply(*m_pDoc, m_nColumn, *m_pColumnDesc, newType, error)) {
        CMessageBox::Show(QStringLiteral("The type of the variable could not be changed:\n%1\n\nThe stored values and "
                                         "the variable are as they were.")
                              .arg(error),
                          CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        restore();
        return;
    }
    // Reversed bounds, such as 10 and 0, would be refused by accept, so the widest range replaces
    // them. Equal bounds are kept.
    if (newType == CT_NUMBER && m_nMin > m_nMax) {
        m_nMin = -kLimit;
        m_nMax = kLimit;
    }
    // A subtype of another type (a category's, or Decimal's for Integer and back) is not in the
    // new type's list: the variable takes the new type's default one.
    if (newType == CT_NUMBER || newType == CT_DECIMAL) {
        // An ID is kept only if it is a numeric subtype of the new type. Going from Integer to
        // Decimal with an Integer subtype finds the entry but with the wrong type, so 200 is
        // taken. After a category the ID is replaced without trusting a match, since it was chosen
        // among category subtypes.
        const auto &subtypes = m_pDBDesc->m_mapNumericSubTypes;
        const auto own = subtypes.find(m_nSubtypeID);
        if (oldType == CT_CATEGORY || own == subtypes.end() || own->second.GetColType() != newType) {
            m_nSubtypeID = newType == CT_NUMBER ? 100 : 200;
            m_pColumnDesc->SetSubTypeID(m_nSubtypeID);
        }
    }
    if (m_bImportMode)
        CMessageBox::Show(
            QStringLiteral("You can not change the subtype of the Variable during import. After you are "
                           "done importing, you may edit the variable and adjust the subtype accordingly."),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Information, this);
    // FillTypeList comes first because it also sets the subtype row that UpdateData(FALSE) shows
    // at the end.
    FillTypeList();
    ShowTypeControls();
    SetBoundsEnabled(m_pColumnDesc->GetSubType().GetName() == kDefault, newType == CT_DECIMAL);
    UpdateData(FALSE);
}

// Takes over the chosen subtype and the bounds that go with it. The column description is not
// touched; the ID and bounds stay in the members.
void CFieldPropertiesDlg::OnSubtypeChosen(int index)
{
    // Saves a name, description or decimal places typed so far before the members are shown again
    // below.
    UpdateData(TRUE);
    if (index < 0 || !m_pDBDesc)
        return;
    m_nSubtypeID = m_pSubtype->itemData(index).toInt();
    const int type = Type();
    if (type != CT_NUMBER && type != CT_DECIMAL) {
        Fail(QStringLiteral("Bad Column Type given.  Unable to set Subtype infomration...."), __LINE__);
        return;
    }
    CNumericSubType subtype;
    if (!m_pDBDesc->LookupNumericSubType(m_nSubtypeID, subtype)) {
        Fail(QStringLiteral("Invalid Number Subtype selected"), __LINE__);
        return;
    }
    const bool decimal = type == CT_DECIMAL;
    // Any other subtype dictates the bounds and locks the edits, while "Default" goes back to the
    // column's own range and opens them.
    if (subtype.GetName() != kDefault) {
        m_nMin = subtype.GetMin();
        m_nMax = subtype.GetMax();
        SetBoundsEnabled(false, decimal);
    } else {
        // Without a document there is no column range to ask for, so the full limits apply.
        int max = m_pDoc ? m_pDoc->GetColumnMax(m_nColumn) : kLimit;
        int min = m_pDoc ? m_pDoc->GetColumnMin(m_nColumn) : -kLimit;
        if (decimal) {
            max = static_cast<int>(m_pColumnDesc->ToDisplayValue(max));
            min = static_cast<int>(m_pColumnDesc->ToDisplayValue(min));
        }
        m_nMax = max;
        m_nMin = min;
        SetBoundsEnabled(true, decimal);
    }
    UpdateData(FALSE);
    // The bounds were set with the modified mark held back, so this separate flag records the
    // change. It also makes accept ask about the reports.
    m_bSubtypeChanged = TRUE;
}

// Lets the user pick a subtype from the separate list dialog, which also serves categories. For a
// category the chosen subtype's entries fill the list; for a number its bounds do the same for Min
// and Max.
void CFieldPropertiesDlg::OnSetSubtype()
{
    if (!m_pColumnDesc || !m_pDBDesc)
        return;
    CDlgVariableSubtypeList dialog(this);
    dialog.SetDialogRunner(m_runner);
    dialog.m_pDoc = m_pDoc;
    dialog.m_nColumn = m_nColumn;
    dialog.m_nType = Type();
    dialog.m_bShowAll = TRUE;
    // The fields above are its input and have to be set before this call; the current subtype is
    // selected only once the dialog has been set up.
    dialog.OnInitDialog();
    dialog.SelectSubtype(m_nSubtypeID);
    if (RunDialog(m_runner, dialog) == QDialog::Accepted) {
        m_nSubtypeID = dialog.m_nSubtypeID;
        const int type = Type();
        if (type == CT_CATEGORY) {
            CCategorySubType subtype;
            if (!m_pDBDesc->LookupCategorySubType(m_nSubtypeID, subtype)) {
                Fail(QStringLiteral("Invalid Category Subtype selected"), __LINE__);
                return;
            }
            m_pCategories->Init(m_pDoc, &subtype.GetCategories(), 1);
            m_pCategories->RefreshList();
            // Tells accept to store the list's categories in the column even if the user edits
            // nothing further.
            m_bCategoriesFromSubtype = true;
        } else if (type == CT_NUMBER || type == CT_DECIMAL) {
            CNumericSubType subtype;
            if (!m_pDBDesc->LookupNumericSubType(m_nSubtypeID, subtype)) {
                Fail(QStringLiteral("Invalid Number Subtype selected"), __LINE__);
                return;
            }
            m_nMin = subtype.GetMin();
            m_nMax = subtype.GetMax();
            m_bSubtypeChanged = TRUE;
            SetBoundsEnabled(subtype.GetName() == kDefault, type == CT_DECIMAL);
        } else {
            Fail(QStringLiteral("Bad Column Type given.  Unable to set Subtype information...."), __LINE__);
            return;
        }
    }
    // Reselects the row for m_nSubtypeID, so the combo box agrees with what was chosen in the
    // other dialog.
    FillSubtypeList();
    UpdateData(FALSE);
}

// Two confirmations must both be accepted before anything happens. The third dialog is a choice,
// not a way out: declining it still clears the variable but leaves removeDependants false.
void CFieldPropertiesDlg::OnClearVariable()
{
    if (!m_pColumnDesc)
        return;
    CDlgDeleteVariableWarning warning(this);
    if (RunDialog(m_runner, warning) != QDialog::Accepted)
        return;
    CDlgVariableErase erase(this);
    if (RunDialog(m_runner, erase) != QDialog::Accepted)
        return;
    CDlgEliminateGroups eliminate(this);
    const BOOL removeDependants = RunDialog(m_runner, eliminate) == QDialog::Accepted;
    // Checked before anything changes: without the document nothing can be cleared.
    if (!m_pDoc) {
        Fail(QStringLiteral("No Document attached to the dialog."), __LINE__);
        CMessageBox::Show(
            QStringLiteral(" There is no document attached to the Field Specification Dialog, so it cannot "
                           "clear this Variable."),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        return;
    }
    CDlgDeleteProgress progress(this);
    progress.SetStatusText(removeDependants ? QStringLiteral("Deleting reports...")
                                            : QStringLiteral("Marking reports..."));
    // The callback refers to the local progress dialog, so it may be used only while this call
    // runs.
    const CVariableClear::Result result =
        CVariableClear::Clear(*m_pDoc, m_nColumn, *m_pColumnDesc, removeDependants,
                              [&progress](const QString &detail) { progress.SetStatusText(detail); });
    // Hidden before the result is examined, so that it does not stand beside the failure message.
    progress.hide();
    if (!result.done) {
        CMessageBox::Show(
            QStringLiteral("The variable could not be cleared:\n%1\n\nIts data, groups, goals and reports "
                           "are as they were.")
                .arg(result.error),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        return;
    }
    // With the dependants removed, name, subtype and decimal places are read afresh and the lists
    // rebuilt. Otherwise only a category's list needs loading again from the column.
    if (removeDependants) {
        // The variable is its built-in definition again.
        m_strName = m_pColumnDesc->GetColName();
        m_nSubtypeID = m_pColumnDesc->GetSubTypeID();
        m_nDecimalPlaces = m_pColumnDesc->GetDecimalPlaces();
        FillTypeList();
        ShowTypeControls();
    } else if (Type() == CT_CATEGORY) {
        m_pCategories->Init(m_pDoc, &m_pColumnDesc->GetCategoryArray());
    }
    m_pCategories->RefreshList();
    // The lock set at the opening for a variable in use is lifted, now that its data is gone.
    m_pType->setEnabled(true);
    // The clearing has already taken place and cannot be taken back, so the button no longer
    // offers it.
    m_pCancel->setEnabled(false);
    if (CCommandPrompts *prompts = m_pDoc->GetCommandPrompts())
        prompts->UpdateAllViews();
    // Set explicitly because UpdateData suppresses the mark while it shows the new values.
    m_bModified = TRUE;
    UpdateData(FALSE);
}

// Translates the arrow buttons' step into the list's up flag: -1 gives TRUE, and any other value
// moves down.
void CFieldPropertiesDlg::OnChangeOrder(int delta)
{
    m_pCategories->MoveCategory(delta == -1 ? TRUE : FALSE);
}

// Runs the checks in turn, and each one that fails returns with the dialog still open. Writing
// starts only after the range check, with the categories before the description, so a failed
// category write leaves the description file untouched.
void CFieldPropertiesDlg::accept()
{
    // Refused before the exchange, so that a refused number is not taken as the value.
    if (Type() == CT_DECIMAL && m_pDecimals->isEnabled() &&
        !CheckNumberInRange(*m_pDecimals, kMinDecimalPlaces, kMaxDecimalPlaces, this))
        return;
    UpdateData(TRUE);
    if (!CheckTypedTexts({{m_strName, QStringLiteral("variable name"), kMaxNameLength}}, this) ||
        !CheckTypedLength({m_strDescription, QStringLiteral("description"), CVariableDescriptionFile::kMaxLength},
                          this))
        return;
    const int type = Type();
    const bool numeric = type == CT_NUMBER || type == CT_DECIMAL;
    // Asked only when the subtype was changed in this dialog. A document without reports has
    // nothing to confirm, and a refusal returns to the dialog.
    if (m_bSubtypeChanged && numeric && m_pDoc) {
        if (CDocumentReports *reports = m_pDoc->GetDocumentReports();
            reports && !reports->ConfirmSubtypeChange(m_nColumn, m_nSubtypeID))
            return;
    }
    // Equal bounds are valid: 5 and 5 pass, while a minimum of 6 with a maximum of 5 is stopped.
    if (numeric && m_nMax < m_nMin) {
        CMessageBox::Show(QStringLiteral("The minimum range for the variable can not be higher than the maximum of the "
                                         "variable. Please adjust."),
                          CMessageBox::Buttons::Ok, CMessageBox::Icon::Stop, this);
        return;
    }
    // An unchanged list is not written, so OK without category edits does not set the modified
    // mark here.
    if (type == CT_CATEGORY && m_pCategories->isEnabled() && m_pCategories->IsChanged()) {
        if (!m_pCategories->ApplyChanges(m_pColumnDesc)) {
            CMessageBox::Show(QStringLiteral("The category changes could not be written. The stored values and the "
                                             "categories are as they were."),
                              CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
            return;
        }
        m_bModified = TRUE;
    }
    if (type == CT_CATEGORY && m_bCategoriesFromSubtype) {
        // The subtype's list replaces the variable's as it stands in the list.
        CCategoryArray categories;
        // Read after ApplyChanges, so the array holds the list as it stands once the edits have
        // been applied.
        m_pCategories->GetCategories(categories);
        m_pColumnDesc->SetCategoryArray(categories);
        m_bModified = TRUE;
    }
    // An empty list gives row -1 and a locked one is skipped; in both cases m_nSubtypeID keeps the
    // value it had.
    if (m_pSubtype->isEnabled() && m_nSubtypeIndex >= 0)
        m_nSubtypeID = m_pSubtype->itemData(m_nSubtypeIndex).toInt();
    QString file = m_strDescriptionFile;
    if (file.isEmpty())
        file = CJOVDoc::GetProjectSettingsPath();
    CVariableDescriptionFile(file).Write(m_nColumn, m_strDescription);
    // m_bModified may also come from Clear Variable, so the notice can appear without an edit in
    // the list.
    if (type == CT_CATEGORY && m_bModified)
        CMessageBox::Show(QStringLiteral("For report objects to update with the new category values, \nyou must remove "
                                         "the old category and add it again."),
                          CMessageBox::Buttons::Ok, CMessageBox::Icon::Information, this);
    // Comes last because it closes the dialog with the Accepted result that tells the caller to
    // use the members.
    QDialog::accept();
}
