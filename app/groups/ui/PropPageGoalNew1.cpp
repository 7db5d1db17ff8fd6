/*
 * Takes the settings of a goal and, for a new one, builds the pages of its targets. OnInitDialog
 * loads the fields into the controls, the handlers react to the user, and UpdateData(true) brings
 * the input back. OnWizardNext then makes or updates the target pages and hands the goal to the
 * summary page; for an edited goal, OnKillActive does the handing over. This page owns the target
 * pages, while the sheet and the summary page get plain pointers, which have to be withdrawn
 * before a page is destroyed.
 */
#include "app/groups/ui/PropPageGoalNew1.h"

#include "app/groups/Goal.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/groups/ui/PropPageGoalNewSummary.h"
#include "app/groups/ui/PropPageGoalNewTarget.h"
#include "app/database/ColumnSchema.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Length of the list that FillYears builds: a first year of 2010 gives 2010 to 2019.
constexpr int kYearCount = 10;

QString YearText(int year)
{
    return QString::asprintf("%i", year);
}

// Falls back to the first entry when the year is not in the list, so a goal without a year yet
// still shows one.
void SelectYear(QComboBox *combo, int year)
{
    const int index = combo->findText(YearText(year));
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

CPropPageGoalNew1::CPropPageGoalNew1(QWidget *parent)
    : CGoalSheetPage(QStringLiteral("Goals"), parent), m_pName(new QLineEdit(this)), m_pGroup(new QComboBox(this)),
      m_pPriority(new QComboBox(this)), m_pArea(new QComboBox(this)), m_pStart(new QComboBox(this)),
      m_pEnd(new QComboBox(this)), m_pMonitor(new QLineEdit(this)), m_pPlan(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("CPropPageGoalNew1"));
    // UpdateData stores the position as the priority, so the entries have to be added in the order
    // of their codes.
    for (int code = 0; code <= 2; ++code)
        m_pPriority->addItem(GoalPriorityText(code));
    // Sorted: the position of an area is its code.
    for (int code = 0; code <= 5; ++code)
        m_pArea->addItem(GoalAreaText(code));

    auto *grid = new QGridLayout(this);
    auto label = [this](const QString &text) {
        auto *shown = new QLabel(text, this);
        ApplyLabelFont(shown);
        return shown;
    };
    grid->addWidget(label(QStringLiteral("Name")), 0, 0);
    grid->addWidget(m_pName, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Group")), 1, 0);
    grid->addWidget(m_pGroup, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Priority")), 2, 0);
    grid->addWidget(m_pPriority, 2, 1);
    grid->addWidget(label(QStringLiteral("Area")), 2, 2);
    grid->addWidget(m_pArea, 2, 3);
    grid->addWidget(label(QStringLiteral("Start")), 3, 0);
    grid->addWidget(m_pStart, 3, 1);
    grid->addWidget(label(QStringLiteral("End")), 3, 2);
    grid->addWidget(m_pEnd, 3, 3);
    grid->addWidget(label(QStringLiteral("Goal Monitor")), 4, 0);
    grid->addWidget(m_pMonitor, 4, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Goal Plan")), 5, 0, Qt::AlignTop);
    grid->addWidget(m_pPlan, 5, 1, 1, 3);
    auto *targets = new QGroupBox(QStringLiteral("Targets"), this);
    auto *radios = new QHBoxLayout(targets);
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(QString::number(i + 1), targets);
        // Each button stands alone; the page unchecks the others itself.
        radio->setAutoExclusive(false);
        radios->addWidget(radio);
        m_apRadios[static_cast<size_t>(i)] = radio;
        connect(radio, &QRadioButton::clicked, this, [this, i] { OnTargetCountClicked(i); });
    }
    radios->addStretch(1);
    grid->addWidget(targets, 6, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The activated signal reports the user's choices only, so the setCurrentIndex calls in the
    // handlers and in FillYears do not start the handlers again.
    connect(m_pGroup, &QComboBox::activated, this, &CPropPageGoalNew1::OnGroupChosen);
    connect(m_pStart, &QComboBox::activated, this, &CPropPageGoalNew1::OnStartYearChosen);
    connect(m_pName, &QLineEdit::textEdited, this, [this] { UpdateData(true); });
}

CPropPageGoalNew1::~CPropPageGoalNew1() = default;

// The years and the number of targets do not pass through here: KeepYears and OnTargetCountClicked
// look after them.
void CPropPageGoalNew1::UpdateData(bool save)
{
    if (save) {
        m_strName = m_pName->text();
        m_strMonitor = m_pMonitor->text();
        m_strPlan = m_pPlan->toPlainText();
        m_nArea = m_pArea->currentIndex();
        m_nPriority = m_pPriority->currentIndex();
        m_nGroup = m_pGroup->currentIndex();
        return;
    }
    m_pName->setText(m_strName);
    m_pMonitor->setText(m_strMonitor);
    m_pPlan->setPlainText(m_strPlan);
    // An index of -1, the initial value of these fields, leaves the combo without a selection.
    m_pArea->setCurrentIndex(m_nArea);
    m_pPriority->setCurrentIndex(m_nPriority);
    m_pGroup->setCurrentIndex(m_nGroup);
}

// UpdateData comes first because the group and year lists are filled later; FillGroupCombo then
// selects its own first entry whatever m_nGroup says.
void CPropPageGoalNew1::OnInitDialog()
{
    UpdateData(false);
    if (m_bEditMode) {
        // The number of targets of an existing goal is fixed, so the radios only display it. An
        // index outside 0 to 2 checks the first one.
        const int checked = m_nTargetCountIndex >= 0 && m_nTargetCountIndex <= 2 ? m_nTargetCountIndex : 0;
        for (int i = 0; i < 3; ++i) {
            m_apRadios[static_cast<size_t>(i)]->setEnabled(false);
            m_apRadios[static_cast<size_t>(i)]->setChecked(i == checked);
        }
    } else {
        for (int i = 0; i < 3; ++i)
            m_apRadios[static_cast<size_t>(i)]->setChecked(i == 0);
        m_nTargetCountIndex = 0;
    }
    FillGroupCombo(QStringLiteral("All Students"));
    // An edited goal's own years stay selectable even when they lie outside the ten.
    FillYears(m_pStart, m_nMaxYear, m_bEditMode ? m_nStartYear : 0);
    FillYears(m_pEnd, m_nMaxYear, m_bEditMode ? m_nEndYear : 0);
    // Selecting has to wait until the lists are filled, since the year is looked up by its text.
    SelectYear(m_pStart, m_nStartYear);
    SelectYear(m_pEnd, m_nEndYear);
}

// Entry 0 shows the current group, or the given text when there is none. Entry 1 is a command
// rather than a group, and OnGroupChosen recognises it by that position.
void CPropPageGoalNew1::FillGroupCombo(const QString &noGroupText)
{
    m_pGroup->clear();
    const CFilter *current = m_groups.GetCurrentFilter();
    m_pGroup->addItem(current ? current->GetName() : noGroupText);
    m_pGroup->addItem(QStringLiteral("Set Group"));
    m_pGroup->setCurrentIndex(0);
}

void CPropPageGoalNew1::FillYears(QComboBox *combo, int first, int keepYear)
{
    std::vector<int> years;
    for (int i = 0; i < kYearCount; ++i)
        years.push_back(first + i);
    // The kept year goes in at its sorted place: 2007 with a first year of 2010 gives 2007, 2010,
    // 2011 and so on. A keepYear of 0 adds nothing, and a year already in the list is not doubled.
    if (keepYear > 0 && std::find(years.begin(), years.end(), keepYear) == years.end())
        years.insert(std::lower_bound(years.begin(), years.end(), keepYear), keepYear);
    combo->clear();
    for (int year : years)
        combo->addItem(YearText(year));
}

void CPropPageGoalNew1::OnGroupChosen(int index)
{
    if (index == 1) {
        // The dialog works on a copy, so that Cancel leaves the page's groups as they were.
        CFilterList chosen;
        chosen.Copy(m_groups);
        if (CDlgFilters::PickGroups(this, m_pDoc, chosen, FALSE)) {
            m_groups.Copy(chosen);
            FillGroupCombo(QStringLiteral("No filter"));
        }
    }
    // Returns to the entry with the group's name, also after Cancel. Otherwise the combo would
    // stay on "Set Group", and HandToSummary would pass that text on as the group.
    m_pGroup->setCurrentIndex(0);
}

void CPropPageGoalNew1::OnStartYearChosen(int index)
{
    if (index < 0)
        return;
    // The end years now begin at the chosen start: 2012 offers 2012 to 2021, so the end cannot lie
    // before it. No year is kept here, so an earlier end year is replaced by the first entry.
    FillYears(m_pEnd, m_pStart->itemText(index).toInt(), 0);
    m_pEnd->setCurrentIndex(0);
}

void CPropPageGoalNew1::OnTargetCountClicked(int index)
{
    if (m_bEditMode || index < 0 || index > 2)
        return;
    // Clears the other two and also checks the clicked button again, because a button that is not
    // exclusive switches itself off when it is clicked while checked.
    for (int i = 0; i < 3; ++i)
        m_apRadios[static_cast<size_t>(i)]->setChecked(i == index);
    m_nTargetCountIndex = index;
    // Tells the next OnWizardNext to discard the present target pages with their input, even when
    // the same number was clicked again.
    m_bRebuildTargets = TRUE;
}

void CPropPageGoalNew1::OnSetActive()
{
    if (!m_bEditMode && m_pSheet)
        m_pSheet->SetWizardButtons(CGoalSheet::PSWIZB_NEXT);
}

void CPropPageGoalNew1::KeepYears()
{
    // The list texts are plain numbers, so they convert directly; an empty text would give 0.
    m_nStartYear = m_pStart->currentText().toInt();
    m_nEndYear = m_pEnd->currentText().toInt();
}

// Name, monitor and plan come from the fields but the other texts from the controls, so
// UpdateData(true) has to run first, as both callers see to.
void CPropPageGoalNew1::HandToSummary()
{
    if (!m_pSummaryPage)
        return;
    CPropPageGoalNewSummary &summary = *m_pSummaryPage;
    summary.m_strAreaText = m_pArea->currentText();
    summary.m_strGroupText = m_pGroup->currentText();
    summary.m_strPriorityText = m_pPriority->currentText();
    summary.m_strDatesText = m_pStart->currentText() + QStringLiteral(" - ") + m_pEnd->currentText();
    summary.m_strName = m_strName;
    summary.m_strMonitor = m_strMonitor;
    summary.m_strPlan = m_strPlan;
    // From index to count: index 1 means two targets.
    summary.m_nTargetCount = m_nTargetCountIndex + 1;
}

// Reads the controls rather than the fields, so it judges what is typed now even if UpdateData has
// not run since.
bool CPropPageGoalNew1::CheckTexts()
{
    return CheckTypedTexts({{m_pName->text(), QStringLiteral("goal name"), kTextFieldSize},
                            {m_pMonitor->text(), QStringLiteral("monitor"), kTextFieldSize}},
                           this);
}

void CPropPageGoalNew1::OnKillActive()
{
    UpdateData(true);
    if (m_bEditMode)
        HandToSummary();
    KeepYears();
}

// Returns false after the message when the name is empty, before any page is touched. Otherwise
// the target pages are rebuilt or only given the new years, depending on m_bRebuildTargets.
bool CPropPageGoalNew1::OnWizardNext()
{
    UpdateData(true);
    if (m_strName.isEmpty()) {
        CMessageBox::Show(QStringLiteral("Please enter a goal name."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Stop, this);
        return false;
    }
    const int goalStart = m_pStart->currentText().toInt();
    const int goalEnd = m_pEnd->currentText().toInt();
    const bool rebuild = m_bRebuildTargets;
    if (rebuild) {
        // The summary page is taken out first and added again after the new targets, so that it
        // follows them.
        if (m_pSheet && m_pSummaryPage)
            m_pSheet->RemovePage(m_pSummaryPage);
        for (size_t i = 0; i < m_apTargetPages.size(); ++i) {
            // The sheet has to let go of the page before reset destroys it, and the summary's
            // pointer is cleared in the same pass so that it does not dangle.
            if (m_apTargetPages[i] && m_pSheet)
                m_pSheet->RemovePage(m_apTargetPages[i].get());
            m_apTargetPages[i].reset();
            if (m_pSummaryPage)
                m_pSummaryPage->m_apTargetPages[i] = nullptr;
        }
        // A count index of 1 makes the pages for slots 0 and 1, numbered 1 and 2; the remaining
        // slot stays empty.
        for (int i = 0; i <= m_nTargetCountIndex && i < 3; ++i) {
            auto page = std::make_unique<CPropPageGoalNewTarget>();
            page->m_pSheet = m_pSheet;
            page->m_pDoc = m_pDoc;
            page->m_nGoalStartYear = goalStart;
            page->m_nGoalEndYear = goalEnd;
            page->m_nArea = 0;
            page->m_nPriority = 0;
            page->m_nNumber = i + 1;
            if (m_pSheet)
                m_pSheet->AddPage(page.get());
            // Moving the unique_ptr does not move the page itself, so the pointer just given to
            // the sheet stays valid.
            SetTargetPage(i, std::move(page));
        }
    } else {
        // Going back and forward without a new count keeps the pages and what was typed there;
        // only the limits of the goal's years are passed on.
        for (auto &page : m_apTargetPages) {
            if (page) {
                page->m_nGoalStartYear = goalStart;
                page->m_nGoalEndYear = goalEnd;
            }
        }
    }
    HandToSummary();
    if (rebuild && m_pSheet && m_pSummaryPage)
        m_pSheet->AddPage(m_pSummaryPage);
    m_bRebuildTargets = FALSE;
    return true;
}

// A page that was in the slot is destroyed, and so is the new one when the index is out of range,
// because the parameter owns it. The summary page learns of the page only if m_pSummaryPage is
// already set.
void CPropPageGoalNew1::SetTargetPage(int index, std::unique_ptr<CPropPageGoalNewTarget> page)
{
    if (index < 0 || index > 2)
        return;
    // Has to come before the move, after which page.get() would be null.
    if (m_pSummaryPage)
        m_pSummaryPage->m_apTargetPages[static_cast<size_t>(index)] = page.get();
    m_apTargetPages[static_cast<size_t>(index)] = std::move(page);
}

// Gives null for an empty slot as well as for an index outside 0 to 2; ownership stays here.
CPropPageGoalNewTarget *CPropPageGoalNew1::GetTargetPage(int index) const
{
    return index >= 0 && index < 3 ? m_apTargetPages[static_cast<size_t>(index)].get() : nullptr;
}
