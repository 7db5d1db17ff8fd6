/*
 * Edits one condition, made of a variable, a comparison and one or two values or a category,
 * together with the group's name. Data makes a round trip through the member fields: SetPresets
 * stores them before the first show, OnInitDialog moves them into the controls, and accept reads
 * the controls back for Values. In between, each user change adjusts the dependent controls,
 * rechecks whether OK is allowed and, for a new group, composes a name. The caller should read
 * Values after an accepted run.
 */
#include "app/groups/ui/DlgSimpleGroup.h"

#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/database/ColumnSchema.h"
#include "platform/base/Text.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace {
// A role of its own, because Qt::UserRole already holds the column number that findData searches
// for.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kYearColumn = 23;
} // namespace

CDlgSimpleGroup::CDlgSimpleGroup(QWidget *parent)
    : QDialog(parent), m_pVariableLabel(new QLabel(QStringLiteral("Variable"), this)),
      m_pValueLabel(new QLabel(QStringLiteral("Value"), this)), m_pNameLabel(new QLabel(QStringLiteral("Name"), this)),
      m_pAndLabel(new QLabel(QStringLiteral("and"), this)), m_pRangeIcon(new QLabel(this)),
      m_pRangeLabel(new QLabel(QStringLiteral("Range:"), this)), m_pRangeText(new QLabel(this)),
      m_pVariable(new QComboBox(this)), m_pOperator(new QComboBox(this)), m_pCategory(new QComboBox(this)),
      m_pValue(new QLineEdit(this)), m_pValue2(new QLineEdit(this)), m_pName(new QLineEdit(this)), m_pOk(nullptr)
{
    setWindowTitle(QStringLiteral("JOV"));
    m_pRangeIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSimpleGroup::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The activated and textEdited signals come from user actions alone. Code that fills or sets a
    // control does not set off these handlers, so ComposeName can write the name without a loop,
    // but must refresh the OK button itself.
    connect(m_pVariable, &QComboBox::activated, this, &CDlgSimpleGroup::OnVariableChanged);
    connect(m_pOperator, &QComboBox::activated, this, &CDlgSimpleGroup::OnOperatorChanged);
    connect(m_pCategory, &QComboBox::activated, this, &CDlgSimpleGroup::OnCategoryChanged);
    connect(m_pValue, &QLineEdit::textEdited, this, &CDlgSimpleGroup::OnValueChanged);
    connect(m_pValue2, &QLineEdit::textEdited, this, &CDlgSimpleGroup::OnValueChanged);
    connect(m_pName, &QLineEdit::textEdited, this, &CDlgSimpleGroup::OnNameChanged);

    auto *grid = new QGridLayout;
    grid->addWidget(m_pVariableLabel, 0, 0);
    grid->addWidget(m_pVariable, 0, 1);
    grid->addWidget(m_pOperator, 1, 1);
    grid->addWidget(m_pValueLabel, 2, 0);
    // The line edit and the category box share one grid cell; ShowValueControls keeps exactly one
    // of them visible.
    grid->addWidget(m_pValue, 2, 1);
    grid->addWidget(m_pCategory, 2, 1);
    grid->addWidget(m_pAndLabel, 3, 0);
    grid->addWidget(m_pValue2, 3, 1);
    auto *range = new QHBoxLayout;
    range->addWidget(m_pRangeIcon);
    range->addWidget(m_pRangeLabel);
    range->addWidget(m_pRangeText, 1);
    grid->addLayout(range, 4, 1);
    grid->addWidget(m_pNameLabel, 5, 0);
    grid->addWidget(m_pName, 5, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    m_pCategory->hide();
    m_pAndLabel->hide();
    m_pValue2->hide();
    // The lists change with the variable: each keeps the width of its longest entry.
    for (QComboBox *combo : {m_pVariable, m_pOperator, m_pCategory})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pName->setMinimumWidth(m_pName->fontMetrics().averageCharWidth() * 36);
}

void CDlgSimpleGroup::showEvent(QShowEvent *event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

// Moves the presets into the controls, once. The order matters: the column's description supplies
// the type that decides the comparisons, the chosen comparison decides whether a second value
// shows, and the category list must be filled before an entry can be selected.
void CDlgSimpleGroup::OnInitDialog()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    ApplyLabelFont(m_pNameLabel, m_pValueLabel, m_pVariableLabel);
    FillVariables();
    // A negative column selects nothing, and so does one missing from the list, since findData
    // then returns -1.
    m_pVariable->setCurrentIndex(m_nColumn < 0 ? -1 : m_pVariable->findData(m_nColumn));
    if (m_pDoc)
        m_pDoc->m_dictionary.GetColumnDesc(m_nColumn, m_colDesc);
    FillComparisons();
    // FillComparisons has just adjusted m_nOperator to the column's type. An index beyond the list
    // still ends up as no selection.
    m_pOperator->setCurrentIndex(m_nOperator < m_pOperator->count() ? m_nOperator : -1);
    ShowSecondValue();
    ShowValueControls();
    if (CSimpleGroupForm::ShowsCategories(m_colDesc.GetType())) {
        // The stored value is looked up, so that categories not numbered 1, 2, ... in list
        // order still preselect the right entry.
        const int position = m_colDesc.FindCategory(m_nCategory);
        if (position >= 0)
            m_pCategory->setCurrentIndex(position);
    } else {
        m_pValue->setText(m_strValue);
    }
    m_pValue2->setText(m_strValue2);
    m_pName->setText(m_strName);
    FitName();
    // The range stays hidden at first and appears when the user picks a variable that has one.
    ShowRange(false);
    UpdateOK();
}

void CDlgSimpleGroup::FitName()
{
    // Wide enough for the whole name, up to two thirds of the screen; shown from its start.
    const QString text = m_pName->text();
    const QMargins margins = m_pName->textMargins();
    int needed = m_pName->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() +
                 m_pName->fontMetrics().averageCharWidth() * 2 +
                 2 * m_pName->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // On a screen with 1920 usable pixels the limit is 1280, so a name needing 1500 gets a field
    // of 1280.
    if (const QScreen *shown = screen())
        needed = std::min(needed, shown->availableGeometry().width() * 2 / 3);
    // The field grows but never shrinks, so the dialog does not jump about while a name is being
    // composed. Before the dialog is visible there is no need to resize it.
    if (needed > m_pName->minimumWidth()) {
        m_pName->setMinimumWidth(needed);
        if (isVisible())
            adjustSize();
    }
    m_pName->setCursorPosition(0);
}

// Lists the used student columns by name, with the column number as item data. List positions and
// column numbers therefore differ, and SelectedColumn and findData convert between them.
void CDlgSimpleGroup::FillVariables()
{
    m_pVariable->clear();
    if (!m_pDoc)
        return;
    const CDatabaseDesc &dictionary = m_pDoc->m_dictionary;
    // A group made for a longitudinal report must hold for the whole cohort, so it may test
    // only what does not change from year to year.
    const bool perennialOnly = m_pDoc->m_bLongitudinal && !m_bEditing;
    struct Entry
    {
        QString text;
        int column;
        int image;
    };
    std::vector<Entry> entries;
    for (int column = 0; column < dictionary.GetStudentColumnCount(); ++column) {
        CColumnDesc desc;
        if (column == kYearColumn || !dictionary.GetColumnDesc(column, desc) || !desc.IsUsed())
            continue;
        if (perennialOnly && CDatabaseDesc::IsAnnualColumn(column))
            continue;
        entries.push_back({desc.GetColName(), column,
                           CDatabaseDesc::GetTypeImageIndex(desc.GetType(), CDatabaseDesc::IsAnnualColumn(column))});
    }
    // Names are compared by character code, so capitals come before small letters. Equal names are
    // ordered by descending column: two columns called "Score" at 4 and 9 appear as 9, then 4.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.text != b.text ? a.text < b.text : a.column > b.column;
    });
    for (const Entry &entry : entries) {
        m_pVariable->addItem(entry.text, entry.column);
        m_pVariable->setItemData(m_pVariable->count() - 1, entry.image, kImageRole);
    }
}

int CDlgSimpleGroup::SelectedColumn() const
{
    const int index = m_pVariable->currentIndex();
    return index < 0 ? -1 : m_pVariable->itemData(index).toInt();
}

// Leaves no comparison selected. OnInitDialog then applies the preset, while after a change of
// variable the user has to choose again.
void CDlgSimpleGroup::FillComparisons()
{
    m_nOperator = CSimpleGroupForm::FitOperator(m_colDesc.GetType(), m_nOperator);
    const QSignalBlocker blocker(m_pOperator);
    m_pOperator->clear();
    m_pOperator->addItems(CSimpleGroupForm::Comparisons(m_colDesc.GetType()));
    m_pOperator->setCurrentIndex(-1);
}

void CDlgSimpleGroup::ShowValueControls()
{
    const bool categories = CSimpleGroupForm::ShowsCategories(m_colDesc.GetType());
    m_pValue->setVisible(!categories);
    m_pCategory->setVisible(categories);
    if (categories) {
        CChoiceList choices;
        // The entries and the initial selection both come from the column's description, so it
        // must be loaded before this runs.
        m_colDesc.FillCategoryCombo(choices, TRUE);
        const QSignalBlocker blocker(m_pCategory);
        m_pCategory->clear();
        m_pCategory->addItems(choices.m_aTexts);
        m_pCategory->setCurrentIndex(choices.m_nSelected);
    }
    UpdateOK();
}

// Reads the comparison box, so it has to run after that box is refilled or changed.
void CDlgSimpleGroup::ShowSecondValue()
{
    const bool between = m_pOperator->currentIndex() == CSimpleGroupForm::kBetween;
    m_pAndLabel->setVisible(between);
    m_pValue2->setVisible(between);
}

void CDlgSimpleGroup::ShowRange(bool show)
{
    m_pRangeIcon->setVisible(show);
    m_pRangeLabel->setVisible(show);
    m_pRangeText->setVisible(show);
}

QString CDlgSimpleGroup::RangeText() const
{
    return m_pRangeText->text();
}

// Asks isHidden rather than isVisible, which would also be false whenever the dialog itself is not
// on screen. The two methods below do the same.
bool CDlgSimpleGroup::IsRangeShown() const
{
    return !m_pRangeText->isHidden();
}

bool CDlgSimpleGroup::IsSecondValueShown() const
{
    return !m_pValue2->isHidden();
}

bool CDlgSimpleGroup::IsCategoryShown() const
{
    return !m_pCategory->isHidden();
}

// The new description is loaded first because everything after it depends on the column's type.
// Refilling the comparisons clears the selection, so a second value left from "between" disappears
// in ShowSecondValue.
void CDlgSimpleGroup::OnVariableChanged()
{
    const int column = SelectedColumn();
    if (m_pDoc)
        m_pDoc->m_dictionary.GetColumnDesc(column, m_colDesc);
    FillComparisons();
    ShowValueControls();
    ShowSecondValue();
    if (CSimpleGroupForm::ShowsRange(m_colDesc.GetType()) && m_pDoc) {
        QString minimum;
        QString maximum;
        // The limits are formatted by the column's own description, so they read like the values
        // the user is expected to type.
        m_colDesc.FormatValue(minimum, m_pDoc->GetColumnMin(column));
        m_colDesc.FormatValue(maximum, m_pDoc->GetColumnMax(column));
        m_pRangeText->setText(CSimpleGroupForm::RangeText(minimum, maximum));
        ShowRange(true);
    } else {
        ShowRange(false);
    }
    UpdateOK();
    if (!m_bEditing)
        ComposeName();
}

void CDlgSimpleGroup::OnOperatorChanged()
{
    ShowSecondValue();
    UpdateOK();
    if (!m_bEditing)
        ComposeName();
}

void CDlgSimpleGroup::OnValueChanged()
{
    ReadControls();
    UpdateOK();
    if (!m_bEditing)
        ComposeName();
}

void CDlgSimpleGroup::OnCategoryChanged()
{
    UpdateOK();
    if (!m_bEditing)
        ComposeName();
}

void CDlgSimpleGroup::OnNameChanged()
{
    UpdateOK();
}

// Waits until both variable and comparison are chosen, then takes the value from whichever control
// is in use. For a new group this overwrites a name typed by hand at the next change of
// comparison, value or category; while editing, the callers skip it.
void CDlgSimpleGroup::ComposeName()
{
    if (m_pVariable->currentIndex() < 0 || m_pOperator->currentIndex() < 0)
        return;
    const QString value = m_pCategory->isHidden() ? m_pValue->text() : m_pCategory->currentText();
    m_pName->setText(CSimpleGroupForm::ComposeName(m_pVariable->currentText(), m_pOperator->currentText(), value,
                                                   m_pOperator->currentIndex(), m_pValue2->text()));
    FitName();
    UpdateOK();
}

// Collects the state of the controls and leaves the verdict to CSimpleGroupForm::CanAccept. It has
// to run after every change that could affect the answer.
void CDlgSimpleGroup::UpdateOK()
{
    CSimpleGroupForm::Input input;
    input.type = m_colDesc.GetType();
    input.variableChosen = m_pVariable->currentIndex() >= 0;
    input.op = m_pOperator->currentIndex();
    input.categoryShown = !m_pCategory->isHidden();
    input.categoryChosen = m_pCategory->currentIndex() >= 0;
    input.value = m_pValue->text();
    // A hidden second value counts as empty, so text left over from an earlier "between" has no
    // influence.
    input.value2 = m_pValue2->isHidden() ? QString() : m_pValue2->text();
    input.name = m_pName->text();
    m_pOk->setEnabled(CSimpleGroupForm::CanAccept(input));
}

// The chosen variable is not read here; accept does that.
void CDlgSimpleGroup::ReadControls()
{
    m_nOperator = m_pOperator->currentIndex();
    // This is the position in the list, or -1 for none, whereas OnInitDialog takes the preset as a
    // stored category value and looks up its position.
    m_nCategory = m_pCategory->currentIndex();
    m_strValue = m_pValue->text();
    m_strValue2 = m_pValue2->text();
    m_strName = m_pName->text();
}

// The check on the button keeps a direct call from accepting incomplete input. When
// CheckTypedTexts fails the dialog stays open with its controls untouched, although the fields
// have already been updated.
void CDlgSimpleGroup::accept()
{
    if (!m_pOk->isEnabled())
        return;
    m_nColumn = SelectedColumn();
    ReadControls();
    if (!CheckTypedTexts({{m_strValue, QStringLiteral("value"), kTextFieldSize},
                          {m_strValue2, QStringLiteral("value"), kTextFieldSize},
                          {m_strName, QStringLiteral("group name"), kTextFieldSize}},
                         this))
        return;
    QDialog::accept();
}

// Selects a variable from code. Setting the index does not emit activated, so the handler is
// called by hand. Returns FALSE for a column not in the list, which includes every column before
// the list is filled.
BOOL CDlgSimpleGroup::ChooseColumn(int column)
{
    const int index = m_pVariable->findData(column);
    if (index < 0)
        return FALSE;
    m_pVariable->setCurrentIndex(index);
    OnVariableChanged();
    return TRUE;
}

CSimpleGroupValues CDlgSimpleGroup::Values() const
{
    CSimpleGroupValues values;
    values.column = m_nColumn;
    values.op = m_nOperator;
    values.category = m_nCategory;
    values.value = m_strValue;
    values.value2 = m_strValue2;
    values.name = m_strName;
    return values;
}

// Stores the fields without touching the controls, so it must be called before the first show;
// OnInitDialog will not read them a second time.
void CDlgSimpleGroup::SetPresets(const CSimpleGroupValues &values)
{
    m_nColumn = values.column;
    m_nOperator = values.op;
    m_nCategory = values.category;
    m_strValue = values.value;
    m_strValue2 = values.value2;
    m_strName = values.name;
}
