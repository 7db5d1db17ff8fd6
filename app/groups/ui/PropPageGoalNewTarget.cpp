/*
 * Edits one target: a condition on a variable, plus name, priority, area, years and texts.
 * Choosing a variable loads its description into m_colDesc, which decides the operators, whether
 * the value is typed or picked from categories, and whether a range is shown. Each change to the
 * condition rebuilds the automatic name and lets CheckPage decide whether Next is offered. When
 * the page is left, TakeValues and OnKillActive store the input in fields, including the display
 * texts that the summary page reads.
 */
#include "app/groups/ui/PropPageGoalNewTarget.h"

#include "app/database/CategoryValue.h"
#include "app/database/ColumnSchema.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboVariables.h"
#include "app/groups/Goal.h"
#include "app/groups/ui/GoalEditing.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>

#include <cstdlib>

namespace {

// Lists are filled and searched with the same text form, so findText can find a year by exact
// match.
QString YearText(int year)
{
    return QString::asprintf("%i", year);
}

} // namespace

CPropPageGoalNewTarget::CPropPageGoalNewTarget(QWidget *parent)
    : CGoalSheetPage(QStringLiteral("Target"), parent), m_pVariable(new CComboVariablesAll(this)),
      m_pOperator(new QComboBox(this)), m_pValue(new QLineEdit(this)), m_pCategory(new QComboBox(this)),
      m_pAnd(new QLabel(QStringLiteral("and"), this)), m_pSecondValue(new QLineEdit(this)),
      m_pRangeLabel(new QLabel(QStringLiteral("Range:"), this)), m_pRangeIcon(new QLabel(this)),
      m_pRangeText(new QLabel(this)), m_pName(new QLineEdit(this)), m_pPriority(new QComboBox(this)),
      m_pArea(new QComboBox(this)), m_pStart(new QComboBox(this)), m_pEnd(new QComboBox(this)),
      m_pMonitor(new QLineEdit(this)), m_pPlan(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("CPropPageGoalNewTarget"));
    // Annual variables in use, Number, Category or Decimal, without the Year column.
    m_pVariable->m_nTables = 2;
    m_pVariable->m_nTypeMask = 2 | 4 | 32;
    m_pVariable->m_bIncludeYear = FALSE;
    m_pVariable->m_bIncludeUnused = FALSE;
    m_pVariable->setMinimumWidth(200);
    // The position in the list is stored as the code, here and for the areas, so the order of
    // adding matters.
    for (int code = 0; code <= 2; ++code)
        m_pPriority->addItem(GoalPriorityText(code));
    for (int code = 0; code <= 5; ++code)
        m_pArea->addItem(GoalAreaText(code));
    m_pRangeIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));

    auto *grid = new QGridLayout(this);
    auto label = [this](const QString &text) {
        auto *shown = new QLabel(text, this);
        ApplyLabelFont(shown);
        return shown;
    };
    grid->addWidget(label(QStringLiteral("Variable")), 0, 0);
    grid->addWidget(m_pVariable, 0, 1, 1, 3);
    auto *condition = new QHBoxLayout;
    condition->addWidget(m_pOperator);
    condition->addWidget(m_pValue, 1);
    condition->addWidget(m_pCategory, 1);
    condition->addWidget(m_pAnd);
    condition->addWidget(m_pSecondValue, 1);
    grid->addLayout(condition, 1, 1, 1, 3);
    auto *range = new QHBoxLayout;
    range->addWidget(m_pRangeLabel);
    range->addWidget(m_pRangeIcon);
    range->addWidget(m_pRangeText, 1);
    grid->addLayout(range, 2, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Name")), 3, 0);
    grid->addWidget(m_pName, 3, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Priority")), 4, 0);
    grid->addWidget(m_pPriority, 4, 1);
    grid->addWidget(label(QStringLiteral("Area")), 4, 2);
    grid->addWidget(m_pArea, 4, 3);
    grid->addWidget(label(QStringLiteral("Start")), 5, 0);
    grid->addWidget(m_pStart, 5, 1);
    grid->addWidget(label(QStringLiteral("End")), 5, 2);
    grid->addWidget(m_pEnd, 5, 3);
    grid->addWidget(label(QStringLiteral("Target Monitor")), 6, 0);
    grid->addWidget(m_pMonitor, 6, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Target Plan")), 7, 0, Qt::AlignTop);
    grid->addWidget(m_pPlan, 7, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Until a variable is known the page shows a plain value edit, with neither a second value nor
    // a range.
    m_pCategory->hide();
    ShowSecondValue(false);
    ShowRange(false);

    connect(m_pVariable, &CComboVariables::VariableChanged, this, &CPropPageGoalNewTarget::OnVariableChosen);
    connect(m_pOperator, &QComboBox::activated, this, &CPropPageGoalNewTarget::OnOperatorChosen);
    // textEdited ignores setText, so loading stored values in UpdateData does not replace a stored
    // name with an automatic one.
    connect(m_pValue, &QLineEdit::textEdited, this, &CPropPageGoalNewTarget::OnValueChanged);
    connect(m_pSecondValue, &QLineEdit::textEdited, this, &CPropPageGoalNewTarget::OnValueChanged);
    connect(m_pCategory, &QComboBox::activated, this, &CPropPageGoalNewTarget::OnValueChanged);
    connect(m_pStart, &QComboBox::activated, this, &CPropPageGoalNewTarget::OnStartYearChosen);
    // The name needs textChanged because BuildAutoName sets it from code, which textEdited would
    // not report.
    connect(m_pName, &QLineEdit::textChanged, this, &CPropPageGoalNewTarget::CheckPage);
    connect(m_pMonitor, &QLineEdit::textEdited, this, &CPropPageGoalNewTarget::CheckPage);
}

void CPropPageGoalNewTarget::UpdateData(bool save)
{
    if (save) {
        m_strName = m_pName->text();
        m_strMonitor = m_pMonitor->text();
        m_strPlan = m_pPlan->toPlainText();
        m_nArea = m_pArea->currentIndex();
        m_nPriority = m_pPriority->currentIndex();
        m_strValue = m_pValue->text();
        m_strSecondValue = m_pSecondValue->text();
        m_nOperator = m_pOperator->currentIndex();
        // With no variable selected the column known so far is kept instead of being overwritten
        // by a negative one.
        if (m_pVariable->GetSelectedColumn() >= 0)
            m_nColumn = m_pVariable->GetSelectedColumn();
        return;
    }
    m_pName->setText(m_strName);
    m_pMonitor->setText(m_strMonitor);
    m_pPlan->setPlainText(m_strPlan);
    m_pArea->setCurrentIndex(m_nArea);
    m_pPriority->setCurrentIndex(m_nPriority);
    m_pValue->setText(m_strValue);
    m_pSecondValue->setText(m_strSecondValue);
    // The operator list may still be empty or be the short one for categories and texts; a
    // position beyond its end then shows no operator.
    m_pOperator->setCurrentIndex(m_nOperator < m_pOperator->count() ? m_nOperator : -1);
}

// Goes by the description loaded last, so m_colDesc has to be up to date before anything that
// branches on the type.
bool CPropPageGoalNewTarget::IsCategory() const
{
    return m_colDesc.GetType() == CT_CATEGORY;
}

// Lists the years from first to last and fits keepYear in by order. With 2010 to 2012, a kept 2008
// is added before 2010 and a kept 2015 after 2012; a kept 2011 is found in the list and not added
// twice. A keepYear of 0 adds nothing.
void CPropPageGoalNewTarget::FillYears(QComboBox *combo, int first, int last, int keepYear)
{
    combo->clear();
    for (int year = first; year <= last; ++year) {
        if (keepYear > 0 && keepYear < year && combo->findText(YearText(keepYear)) < 0)
            combo->addItem(YearText(keepYear));
        combo->addItem(YearText(year));
    }
    if (keepYear > 0 && combo->findText(YearText(keepYear)) < 0)
        combo->addItem(YearText(keepYear));
}

// Fills the lists and, for an edited target, restores its condition. The description is loaded
// first, then the operators and value controls that depend on it, and the stored selections come
// last.
void CPropPageGoalNewTarget::OnInitDialog()
{
    UpdateData(false);
    m_strTitle = QString::asprintf("Target %d", m_nNumber);
    SetCaption(m_strTitle);
    if (!m_bEditMode && m_pSheet)
        m_pSheet->SetWizardButtons(CGoalSheet::PSWIZB_BACK);
    m_pVariable->Init(m_pDoc, m_nColumn);
    // Fills the list here only if Init has left it empty.
    if (m_pVariable->count() == 0)
        m_pVariable->FillItems();
    // An edited target's own years stay selectable even outside the goal's.
    FillYears(m_pStart, m_nGoalStartYear, m_nGoalEndYear, m_bEditMode ? m_nStartYear : 0);
    FillYears(m_pEnd, m_nGoalStartYear, m_nGoalEndYear, m_bEditMode ? m_nEndYear : 0);
    if (!m_bEditMode) {
        m_pStart->setCurrentIndex(0);
        m_pEnd->setCurrentIndex(0);
    } else {
        const int start = m_pStart->findText(YearText(m_nStartYear));
        const int end = m_pEnd->findText(YearText(m_nEndYear));
        m_pStart->setCurrentIndex(start < 0 ? 0 : start);
        m_pEnd->setCurrentIndex(end < 0 ? 0 : end);
        if (m_pDoc && m_nColumn >= 0)
            m_colDesc = m_pDoc->m_dictionary.GetColumnDesc(m_nColumn);
        FillOperators();
        SwitchValueControls();
        // The stored value names the category, whatever its position in the list.
        if (IsCategory()) {
            // TakeValues stores a category as the number of its database value, so the text is
            // turned back into that number and looked up to get the position.
            const QByteArray value = m_strValue.toLatin1();
            m_pCategory->setCurrentIndex(m_colDesc.FindCategory(std::atoi(value.constData())));
        }
        // The operator object holds the stored choice; its code is copied to the field so that the
        // closing UpdateData can select it.
        m_nOperator = m_operator.GetCode();
        ShowSecondValue(m_operator.GetCode() == kBetween);
    }
    ShowRange(false);
    // Runs a second time because the first call met an empty operator list and could not select
    // the stored operator.
    UpdateData(false);
}

// The position chosen here later goes to SetCode as the operator's code, so both lists have to
// keep the order of the codes. Categories and texts can only be compared for being equal or not.
void CPropPageGoalNewTarget::FillOperators()
{
    m_pOperator->clear();
    const int type = m_colDesc.GetType();
    if (type == CT_CATEGORY || type == CT_TEXT) {
        m_pOperator->addItem(QStringLiteral("is"));
        m_pOperator->addItem(QStringLiteral("is not"));
        return;
    }
    for (int code = 0; code <= kBetween; ++code)
        m_pOperator->addItem(CCompareOperator::GetSqlTextOf(code));
}

// Shows either the category combo or the value edit. The categories are filled in anew, which
// loses the previous selection, so callers select an entry afterwards.
void CPropPageGoalNewTarget::SwitchValueControls()
{
    if (IsCategory()) {
        m_pValue->hide();
        m_pCategory->show();
        CChoiceList choices;
        m_colDesc.FillCategoryCombo(choices, TRUE);
        m_pCategory->clear();
        m_pCategory->addItems(choices.m_aTexts);
    } else {
        m_pValue->show();
        m_pCategory->hide();
    }
    update();
}

// Only hides or shows; text typed as the second value stays in the edit.
void CPropPageGoalNewTarget::ShowSecondValue(bool show)
{
    m_pAnd->setVisible(show);
    m_pSecondValue->setVisible(show);
}

void CPropPageGoalNewTarget::ShowRange(bool show)
{
    m_pRangeLabel->setVisible(show);
    m_pRangeIcon->setVisible(show);
    m_pRangeText->setVisible(show);
}

// Does nothing without a selected column or a document. Otherwise m_colDesc is replaced first,
// because the operators, the value controls and the name all follow from it.
void CPropPageGoalNewTarget::OnVariableChosen()
{
    const int column = m_pVariable->GetSelectedColumn();
    if (column < 0 || !m_pDoc)
        return;
    m_nColumn = column;
    m_colDesc = m_pDoc->m_dictionary.GetColumnDesc(column);
    FillOperators();
    SwitchValueControls();
    // The new variable starts with its first operator, which needs no second value.
    ShowSecondValue(false);
    m_pCategory->setCurrentIndex(m_pCategory->count() > 0 ? 0 : -1);
    m_pOperator->setCurrentIndex(0);
    const int type = m_colDesc.GetType();
    if (type == CT_NUMBER || type == CT_DECIMAL) {
        QString low;
        QString high;
        // Formatting through the column's description writes the limits in the form of its values.
        // Only numbers and decimals have a range to show.
        m_colDesc.FormatValue(low, m_pDoc->GetColumnMin(column));
        m_colDesc.FormatValue(high, m_pDoc->GetColumnMax(column));
        m_pRangeText->setText(low + QStringLiteral(" ") + QStringLiteral(" to ") + QStringLiteral(" ") + high +
                              QStringLiteral(" "));
        ShowRange(true);
    } else {
        ShowRange(false);
    }
    // The name is composed from the controls, so it has to wait until operator and category are
    // selected.
    BuildAutoName();
    CheckPage();
}

void CPropPageGoalNewTarget::OnOperatorChosen()
{
    // Positions equal codes in the full operator list, so the index can be compared with kBetween
    // directly.
    ShowSecondValue(m_pOperator->currentIndex() == kBetween);
    BuildAutoName();
    CheckPage();
}

void CPropPageGoalNewTarget::OnValueChanged()
{
    BuildAutoName();
    CheckPage();
}

void CPropPageGoalNewTarget::OnStartYearChosen(int index)
{
    if (index < 0)
        return;
    // The end years run from the chosen start to the goal's end: with a goal of 2010 to 2014, a
    // start of 2012 leaves 2012, 2013 and 2014.
    FillYears(m_pEnd, m_pStart->itemText(index).toInt(), m_nGoalEndYear, 0);
    m_pEnd->setCurrentIndex(0);
}

// Replaces whatever is in the name edit, including a name the user typed, whenever the variable,
// operator or value changes. The callers run CheckPage themselves, since setText with an unchanged
// text sends no signal.
void CPropPageGoalNewTarget::BuildAutoName()
{
    const int op = m_pOperator->currentIndex();
    m_pName->setText(GoalSheetText::AutoName(IsCategory(), m_pVariable->currentText(),
                                             op < 0 ? QString() : m_pOperator->currentText(), op == 0,
                                             m_pCategory->currentText(), m_pValue->text(), m_pSecondValue->text()));
}

bool CPropPageGoalNewTarget::IsComplete() const
{
    // A target without a variable would give a group with no condition.
    if (m_pName->text().isEmpty() || m_pVariable->GetSelectedColumn() < 0)
        return false;
    // A category is picked from a list, so there is no typed value to wait for.
    if (IsCategory())
        return true;
    if (m_pValue->text().isEmpty())
        return false;
    // Only "between" also needs the second value; for the other operators its edit is hidden.
    return m_pOperator->currentIndex() != kBetween || !m_pSecondValue->text().isEmpty();
}

// Offers Next only while the input is complete. The name's signal can also fire while another page
// is showing, and then the buttons belong to that page and are left alone.
void CPropPageGoalNewTarget::CheckPage()
{
    if (m_bEditMode || !m_pSheet || m_pSheet->GetActivePage() != this)
        return;
    m_pSheet->SetWizardButtons(IsComplete() ? CGoalSheet::PSWIZB_BACK | CGoalSheet::PSWIZB_NEXT
                                            : CGoalSheet::PSWIZB_BACK);
}

void CPropPageGoalNewTarget::OnSetActive()
{
    CheckPage();
}

// Brings the controls into the fields and composes the description from them. It starts from the
// controls each time, so running it in OnWizardNext and again in OnKillActive gives the same
// result.
void CPropPageGoalNewTarget::TakeValues()
{
    UpdateData(true);
    const bool chosen = m_pVariable->GetSelectedColumn() >= 0;
    const int op = m_pOperator->currentIndex();
    QString categoryName;
    if (IsCategory() && m_pCategory->currentIndex() >= 0) {
        // For a category, the value just read from the hidden edit is replaced by the database
        // value of the selected entry, since positions in the list are not what is stored. The
        // name is kept aside for the description.
        m_strValue = QString::asprintf("%i", m_colDesc.GetCategoryDBValue(m_pCategory->currentIndex()));
        categoryName = m_pCategory->currentText();
    }
    m_strDescription = GoalSheetText::Description(IsCategory(), chosen ? m_pVariable->currentText() : QString(),
                                                  op < 0 ? QString() : m_pOperator->currentText(), categoryName,
                                                  m_strValue, op == kBetween, m_strSecondValue);
}

// Checks both value edits whether or not they are visible, and names them alike in the message.
bool CPropPageGoalNewTarget::CheckTexts()
{
    return CheckTypedTexts({{m_pName->text(), QStringLiteral("target name"), kTextFieldSize},
                            {m_pMonitor->text(), QStringLiteral("monitor"), kTextFieldSize},
                            {m_pValue->text(), QStringLiteral("value"), kTextFieldSize},
                            {m_pSecondValue->text(), QStringLiteral("value"), kTextFieldSize}},
                           this);
}

// Stores what the summary page and a later OnInitDialog rely on: display texts, operator and
// years.
void CPropPageGoalNewTarget::OnKillActive()
{
    TakeValues();
    m_strPriorityText = m_pPriority->currentText();
    m_strAreaText = m_pArea->currentText();
    m_strStartYearText = m_pStart->currentText();
    m_strEndYearText = m_pEnd->currentText();
    // TakeValues has just read m_nOperator from the combo, so the operator object has to be set
    // after it.
    m_operator.SetCode(m_nOperator);
    m_nStartYear = m_pStart->currentText().toInt();
    m_nEndYear = m_pEnd->currentText().toInt();
    // Writes the fields back so that the controls agree with them; for a category this puts its
    // database value into the hidden value edit.
    UpdateData(false);
}

// Does not test the input again, because CheckPage offers Next only for a complete page.
bool CPropPageGoalNewTarget::OnWizardNext()
{
    // The sheet leaves the page next, which keeps the rest.
    TakeValues();
    return true;
}
