/*
 * Runs the bar chart settings form: the caller sets the public members, OnInitDialog copies them
 * into the widgets, and accept copies the widgets back as its checks pass. The question steers the
 * rest, since its type decides whether the variable picker, the score field and the range box are
 * usable and how the variable list is filled. m_nQuestion and m_nVariable change while the dialog
 * is open, whereas title, caption and check boxes are stored only in accept. Changes that affect
 * completeness lead to UpdateOkButton, which accept asks once more.
 */
#include "app/reports/options/DlgBarChart.h"

#include "app/database/CategoryValue.h"
#include "app/document/ui/ComboYears.h"
#include "app/groups/Operator.h"
#include "app/groups/ui/ListGroups.h"
#include "app/reports/options/OptionControls.h"
#include "platform/ui/LabelFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ReportOptions;

namespace {
// Questions without a variable of their own: the picker stays empty.
bool CountsStudents(int type)
{
    return type == OT_COUNT || type == OT_PERCENT;
}
} // namespace

// The widgets belong to their Qt parents, which delete them. Declaration order in the class
// matters: m_pRangeBox has to come before the two radio buttons, because they take it as parent
// while the members are initialized. Sharing that parent also makes the two buttons exclude each
// other.
CDlgBarChart::CDlgBarChart(QWidget *parent)
    : CReportOptionsDialog(parent), m_pGroupLabel(new QLabel(QStringLiteral("Group"), this)),
      m_pGroup(new QComboBox(this)), m_pYearLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pYears(new CComboYears(this)), m_pQuestionLabel(new QLabel(QStringLiteral("Question"), this)),
      m_pQuestion(new QComboBox(this)), m_pVariableLabel(new QLabel(QStringLiteral("Variable"), this)),
      m_pVariable(new QComboBox(this)), m_pScoreLabel(new QLabel(QStringLiteral("Score"), this)),
      m_pScore(new QLineEdit(this)), m_pRangeBox(new QGroupBox(QStringLiteral("Chart Range"), this)),
      m_pCalculated(new QRadioButton(QStringLiteral("Use Calculated Ranges"), m_pRangeBox)),
      m_pVariableRange(new QRadioButton(QStringLiteral("Use Variable's Range"), m_pRangeBox)),
      m_pBarGroupsLabel(new QLabel(QStringLiteral("Bar Groups"), this)), m_pBarGroups(new CListGroups(this)),
      m_pAdd(new QPushButton(QStringLiteral("Add"), this)), m_pRemove(new QPushButton(QStringLiteral("Remove"), this)),
      m_pUp(new QToolButton(this)), m_pDown(new QToolButton(this)),
      m_pTitleLabel(new QLabel(QStringLiteral("Title"), this)), m_pTitle(new QLineEdit(this)),
      m_pCaptionLabel(new QLabel(QStringLiteral("Caption"), this)), m_pCaption(new QLineEdit(this)),
      m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this)),
      m_pThreeD(new QCheckBox(QStringLiteral("3D Charts"), this))
{
    setWindowTitle(QStringLiteral("Bar Chart"));
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);

    auto *range = new QVBoxLayout(m_pRangeBox);
    range->addWidget(m_pCalculated);
    range->addWidget(m_pVariableRange);

    auto *left = new QGridLayout;
    int row = 0;
    // The first pair spells out its type so that the element type of the braced list can be
    // deduced. Label and field share a row because row advances only with the field: the five
    // pairs fill rows 0 to 4 and the range box lands in row 5 across both columns.
    for (auto [label, field] : {std::pair<QWidget *, QWidget *>{m_pGroupLabel, m_pGroup},
                                {m_pYearLabel, m_pYears},
                                {m_pQuestionLabel, m_pQuestion},
                                {m_pVariableLabel, m_pVariable},
                                {m_pScoreLabel, m_pScore}}) {
        left->addWidget(label, row, 0);
        left->addWidget(field, row++, 1);
    }
    left->addWidget(m_pRangeBox, row++, 0, 1, 2);
    left->setColumnStretch(1, 1);

    auto *moves = new QVBoxLayout;
    moves->addWidget(m_pUp);
    moves->addWidget(m_pDown);
    moves->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_pBarGroups, 1);
    listRow->addLayout(moves);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(m_pAdd);
    listButtons->addWidget(m_pRemove);
    auto *right = new QVBoxLayout;
    right->addWidget(m_pBarGroupsLabel);
    right->addLayout(listRow, 1);
    right->addLayout(listButtons);

    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);

    auto *texts = new QGridLayout;
    texts->addWidget(m_pTitleLabel, 0, 0);
    texts->addWidget(m_pTitle, 0, 1);
    texts->addWidget(m_pCaptionLabel, 1, 0);
    texts->addWidget(m_pCaption, 1, 1);

    auto *body = new QVBoxLayout;
    body->addLayout(top, 1);
    body->addLayout(texts);
    LayOutWithButtons(body, {m_pPrint, m_pThreeD});

    // activated fires only for a user's pick, so filling these two combos from code never enters
    // the handlers. The variable combo uses currentIndexChanged, which code triggers too, hence
    // the blocker in RefillVariables.
    connect(m_pQuestion, &QComboBox::activated, this, &CDlgBarChart::OnQuestionChanged);
    connect(m_pGroup, &QComboBox::activated, this, &CDlgBarChart::OnGroupChanged);
    connect(m_pVariable, &QComboBox::currentIndexChanged, this, [this] { UpdateOkButton(); });
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
    connect(m_pScore, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
    connect(m_pAdd, &QPushButton::clicked, this, &CDlgBarChart::OnAddGroups);
    connect(m_pRemove, &QPushButton::clicked, this, &CDlgBarChart::OnRemoveGroups);
    connect(m_pUp, &QToolButton::clicked, this, [this] { OnMoveGroup(true); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { OnMoveGroup(false); });
}

CDlgBarChart::~CDlgBarChart() = default;

void CDlgBarChart::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    ApplyLabelFont(m_pGroupLabel, m_pYearLabel, m_pQuestionLabel, m_pVariableLabel, m_pScoreLabel, m_pBarGroupsLabel,
                   m_pTitleLabel, m_pCaptionLabel);

    // The year combo needs its document before it can load, and its years before one can be
    // selected.
    m_pYears->m_bAllYears = FALSE;
    m_pYears->SetDocument(m_pDoc);
    m_pYears->LoadYears();
    m_pYears->setEnabled(true);
    m_pYears->SelectYear(m_nYear);

    m_pBarGroups->Init(m_pDoc, &m_barGroups, kMaxBarGroups);
    m_pBarGroups->m_pAddButton = m_pAdd;
    m_pBarGroups->m_pRemoveButton = m_pRemove;
    m_pBarGroups->InsertNameColumn(175);

    // The connections already exist, so setting a title or score can run UpdateOkButton while
    // other controls are still empty. The call at the end of this method gives the valid result.
    m_pTitle->setText(m_strTitle);
    m_pCaption->setText(m_strCaption);
    m_pPrint->setChecked(m_bPrintDescriptions);
    m_pThreeD->setChecked(m_b3D);
    m_pScore->setText(QString::number(m_fCutScore));
    (m_nRangeMode != 0 ? m_pVariableRange : m_pCalculated)->setChecked(true);

    // Passing false keeps the cut score that came from the caller; a reset here would zero it for
    // questions that take none.
    ApplyQuestionState(m_nQuestion, false);
    {
        const QSignalBlocker blocker(m_pQuestion);
        CChoiceList questions;
        COperator::FillQuestionCombo(&questions, m_nQuestion, kQuestionMask, FALSE);
        m_pQuestion->clear();
        // The operator type travels as item data, which OnQuestionChanged reads back; the position
        // in the list is not the type. With OT_NONE nothing is selected, and OK stays disabled
        // until a question is picked.
        for (int i = 0; i < questions.GetCount(); ++i)
            m_pQuestion->addItem(questions.m_aTexts[i], questions.m_aData[i]);
        m_pQuestion->setCurrentIndex(m_nQuestion == OT_NONE ? -1 : questions.m_nSelected);
    }
    RefillVariables();
    FillGroupChoice(*m_pGroup, m_mainGroups);
    UpdateOkButton();
}

// A mean gets the variable picker and the range box. OT_PERCENT_ABOVE gets the picker and the
// score but no range. OT_COUNT and OT_PERCENT get none of the three. Before a question is chosen,
// the picker and the range box are available and the score is not.
void CDlgBarChart::ApplyQuestionState(int type, bool resetCut)
{
    const bool numeric = type == OT_MEAN || type == OT_MEDIAN || type == OT_TOTAL || type == OT_PERCENT_ABOVE;
    m_pVariable->setEnabled(!CountsStudents(type));
    m_pScore->setEnabled(type == OT_PERCENT_ABOVE);
    if (resetCut && type != OT_PERCENT_ABOVE) {
        m_fCutScore = 0;
        m_pScore->setText(QStringLiteral("0"));
    }
    // The range is the value axis's: it means nothing for counts and the cut-score question.
    const bool range = type == OT_NONE || (numeric && type != OT_PERCENT_ABOVE);
    m_pRangeBox->setVisible(range);
    m_pRangeBox->setEnabled(range);
}

void CDlgBarChart::RefillVariables()
{
    // Clearing and refilling would emit an index change for intermediate states; with the signals
    // blocked, the OK button is worked out once, at the end.
    const QSignalBlocker blocker(m_pVariable);
    m_pVariable->clear();
    if (!CountsStudents(m_nQuestion)) {
        const unsigned int mask = m_nQuestion == OT_NONE ? 0 : kNumberTypes;
        // m_nVariable is passed as the column to select, so a pick can outlast a change of
        // question.
        FillVariableChoice(*m_pVariable, m_pDoc, kPerennialAndAnnual, mask, m_nQuestion == OT_MEAN ? FALSE : TRUE,
                           m_nVariable);
    }
    UpdateOkButton();
}

// Saves the current pick before the list is rebuilt. A disabled or empty picker leaves m_nVariable
// alone: with column 5 chosen for a mean, switching to a count clears the picker, and switching on
// to a median still asks for column 5.
void CDlgBarChart::ReadVariable()
{
    if (m_pVariable->isEnabled() && m_pVariable->currentIndex() >= 0)
        m_nVariable = SelectedColumn(*m_pVariable);
}

void CDlgBarChart::OnQuestionChanged(int index)
{
    // Must run before the refill, which clears the combo and would lose the pick.
    ReadVariable();
    m_pVariable->setEnabled(true);
    const int type = index < 0 ? OT_NONE : m_pQuestion->itemData(index).toInt();
    // Picking the same question again keeps the typed cut score; only a real change may reset it.
    if (type != m_nQuestion) {
        m_nQuestion = type;
        ApplyQuestionState(type, true);
    } else {
        ApplyQuestionState(type, false);
    }
    RefillVariables();
}

void CDlgBarChart::OnGroupChanged(int index)
{
    // Works on the dialog's own m_mainGroups. OK does not depend on the main group, so the button
    // is not updated here.
    OnGroupChoice(this, m_pDoc, *m_pGroup, m_mainGroups, index);
}

void CDlgBarChart::OnAddGroups()
{
    m_pBarGroups->AddGroups();
    UpdateOkButton();
}

void CDlgBarChart::OnRemoveGroups()
{
    m_pBarGroups->RemoveSelectedGroups();
    UpdateOkButton();
}

void CDlgBarChart::OnMoveGroup(bool up)
{
    m_pBarGroups->MoveSelectedGroup(up ? TRUE : FALSE);
    UpdateOkButton();
}

// A disabled picker counts as answered, because counting questions need no variable. Otherwise a
// variable, a question, at least one bar group and a title are required.
BOOL CDlgBarChart::UpdateOkButton()
{
    const bool variable = m_pVariable->currentIndex() >= 0 || !m_pVariable->isEnabled();
    const bool ok = variable && m_pQuestion->currentIndex() >= 0 && m_pBarGroups->topLevelItemCount() > 0 &&
                    !m_pTitle->text().isEmpty();
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

void CDlgBarChart::accept()
{
    if (!UpdateOkButton())
        return;
    // Parsed into a local so that a rejected entry leaves m_fCutScore as it was. When the question
    // takes no score the field is not parsed and the member keeps its value.
    float cut = m_fCutScore;
    if (m_pScore->isEnabled() && !ReadFloat(*m_pScore, &cut, this))
        return;
    m_fCutScore = cut;
    // A counting question stores -1 here, even though m_nVariable may still hold the column
    // remembered from an earlier question.
    m_nVariable = (m_pVariable->isEnabled() && m_pVariable->currentIndex() >= 0) ? SelectedColumn(*m_pVariable) : -1;
    // The buttons are read even while their box is hidden, so the range mode is kept for questions
    // that do not use it.
    m_nRangeMode = m_pCalculated->isChecked() ? 0 : (m_pVariableRange->isChecked() ? 1 : -1);
    m_strTitle = m_pTitle->text();
    m_strCaption = m_pCaption->text();
    // Several members are already overwritten when this check fails. The dialog then stays open
    // and the next OK writes them again, so their values count only after the base accept.
    if (!CheckTitleAndCaption(m_strTitle, m_strCaption, this))
        return;
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    m_b3D = m_pThreeD->isChecked() ? TRUE : FALSE;
    // Comes after the last check, so the bar groups and their positions are extracted only for
    // settings that are accepted.
    m_pBarGroups->ExtractGroups(&m_barGroups, &m_aGroupIndexes);
    CReportOptionsDialog::accept();
}
