/*
 * Builds the wizard pages of the individual student report: an introduction, two kinds of section
 * page and a summary. Load fills a page's controls from its data; on the pages with input, Store
 * reads them back and validatePage calls it before checking, so the data is current when the
 * wizard moves on. Section page A collects title, year, heading and variables; page B collects the
 * chart variable with its slices and the comparison groups. Page B and the summary show entries of
 * earlier pages, read through page pointers from the live controls whenever initializePage runs.
 */
#include "app/studentreports/ui/PPRptISRPages.h"

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboVariables.h"
#include "app/document/ui/ComboYears.h"
#include "app/document/ui/ListVariables.h"
#include "app/document/ui/TypeImages.h"
#include "app/groups/ui/ComboGroups.h"
#include "app/groups/ui/ListGroups.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/options/DlgRptFloatBarCategoryCutPoint.h"
#include "app/reports/options/DlgRptFloatBarCutPoint.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWizard>

namespace {

const QString kCaption = QStringLiteral("Individual Student Report");
const QString kSource = QStringLiteral("PSIndividualStudentReport");
constexpr unsigned int kAnnualTables = 2;
constexpr unsigned int kCategoryType = 4;
constexpr unsigned int kNumberTypes = 34;

// Shows why a page cannot be left and then puts the focus on the control to correct. The focus is
// set after the box has closed, so the user lands directly in that field. The box opens over the
// control's window; a null control means no parent and no focus change.
void Refuse(const QString &text, QWidget *focus)
{
    CMessageBox::Show(text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Stop, focus ? focus->window() : nullptr);
    if (focus)
        focus->setFocus();
}

QLabel *MakeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(LabelFont());
    return label;
}

QLabel *MakePageTitle(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = LabelFont();
    font.setPixelSize(24);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    return label;
}

QLineEdit *MakeShownEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

// A small picture of the sheet with the part a page sets up filled in: the header band, the
// two sections side by side, each with its compare list above its chart.
QPixmap SheetPicture(int highlightSection, bool chart)
{
    QPixmap pixmap(150, 112);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(QColor(90, 90, 90));
    painter.drawRect(0, 0, 149, 111);
    painter.fillRect(4, 4, 142, 16, QColor(40, 70, 120));
    // The sections start at x = 6 and x = 78. A highlightSection of 0 or 1 colours one part of
    // that section, the lower one if chart is set and the upper one if not; -1 matches neither and
    // leaves both grey.
    for (int section = 0; section < 2; ++section) {
        const int x = 6 + section * 72;
        const bool on = section == highlightSection;
        painter.fillRect(x, 26, 66, 34, on && !chart ? QColor(255, 204, 0) : QColor(225, 225, 225));
        painter.fillRect(x, 64, 66, 42, on && chart ? QColor(255, 204, 0) : QColor(225, 225, 225));
        // Four bars standing on y = 100 and growing by 8: the last one starts at 100 - 32 = 68 and
        // is 32 high. They are drawn after the fills, which would otherwise cover them.
        for (int i = 0; i < 4; ++i)
            painter.fillRect(x + 6 + i * 15, 100 - 8 * (i + 1), 10, 8 * (i + 1), QColor(89, 137, 20));
    }
    return pixmap;
}

QPixmap SamplePicture()
{
    QPixmap pixmap = SheetPicture(-1, false);
    QPainter painter(&pixmap);
    QFont font = LabelFont();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The three text rectangles repeat the header and the upper section parts drawn by
    // SheetPicture; a change to the layout there has to be made here too.
    painter.drawText(QRect(4, 4, 142, 16), Qt::AlignCenter, QStringLiteral("(sample output)"));
    painter.setPen(Qt::black);
    painter.drawText(QRect(6, 26, 66, 34), Qt::AlignCenter, QStringLiteral("Section 1"));
    painter.drawText(QRect(78, 26, 66, 34), Qt::AlignCenter, QStringLiteral("Section 2"));
    return pixmap;
}

QToolButton *MakeArrow(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    return button;
}

// Every title other than "Section 2" counts as section 1, an empty one included. The result only
// picks the part of the picture to highlight; the window title uses the section number of the
// page's data.
int SectionNumberOf(const QString &pageTitle)
{
    return pageTitle == QStringLiteral("Section 2") ? 2 : 1;
}

// The top of a section page: its big title, the picture beside it, the section's name and
// year below.
QGridLayout *PlaceSectionTop(QWizardPage *page, QLabel *pageTitle, QLabel *picture, QWidget *name, QWidget *year)
{
    // Created on the page, the grid becomes the page's own layout, which is how PlaceEditableList
    // gets from the grid back to the page.
    auto *grid = new QGridLayout(page);
    auto *nameLabel = MakeLabel(QStringLiteral("&Name"), page);
    nameLabel->setBuddy(name);
    grid->addWidget(pageTitle, 0, 0, 1, 2);
    // The picture covers rows 0 to 3 in columns 2 and 3, so a page's own controls start at row 4.
    grid->addWidget(picture, 0, 2, 4, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(name, 1, 1);
    grid->addWidget(MakeLabel(QStringLiteral("Year"), page), 2, 0);
    grid->addWidget(year, 2, 1);
    return grid;
}

// A list of the page from row 7 on with its Add and Remove buttons (handed to the list) and
// the two arrows that move its selected entry.
template <class List>
void PlaceEditableList(QGridLayout *grid, List *list, const QString &addText, const QString &removeText,
                       const std::function<void()> &add, const std::function<void()> &remove,
                       const std::function<void(BOOL up)> &move)
{
    QWidget *page = grid->parentWidget();
    auto *addButton = new QPushButton(addText, page);
    auto *removeButton = new QPushButton(removeText, page);
    auto *up = MakeArrow(Qt::UpArrow, page);
    auto *down = MakeArrow(Qt::DownArrow, page);
    // The list gets pointers to its buttons, while the page, as their parent, owns them.
    list->m_pAddButton = addButton;
    list->m_pRemoveButton = removeButton;
    // The list takes rows 7 to 10 of the first three columns. The buttons and arrows beside it use
    // rows 7 to 9, and row 10 takes the spare height, which keeps them together at the top.
    grid->addWidget(list, 7, 0, 4, 3);
    grid->addWidget(addButton, 7, 3);
    grid->addWidget(removeButton, 8, 3);
    auto *arrows = new QHBoxLayout;
    arrows->addWidget(up);
    arrows->addWidget(down);
    arrows->addStretch(1);
    grid->addLayout(arrows, 9, 3);
    grid->setRowStretch(10, 1);
    // The page is the context of the connections, so they end with it.
    QObject::connect(addButton, &QPushButton::clicked, page, add);
    QObject::connect(removeButton, &QPushButton::clicked, page, remove);
    // The move function is copied into the lambda, because the reference parameter is gone once
    // this function returns.
    QObject::connect(up, &QToolButton::clicked, page, [move] { move(TRUE); });
    QObject::connect(down, &QToolButton::clicked, page, [move] { move(FALSE); });
}

} // namespace

// ---------------------------------------------------------------- introduction

CPPRptISRIntro::CPPRptISRIntro(QWidget *parent)
    : QWizardPage(parent), m_pTitle(new QLineEdit(this)), m_pQuestion(new QComboBox(this))
{
    setTitle(kCaption);
    auto *picture = new QLabel(this);
    picture->setPixmap(SamplePicture());
    auto *titleLabel = MakeLabel(QStringLiteral("&Title"), this);
    titleLabel->setBuddy(m_pTitle);
    auto *questionLabel = MakeLabel(QStringLiteral("Question"), this);
    m_pQuestion->setMinimumWidth(260);
    // The position in the box is what m_nQuestion stores: 0 for the middle score, 1 for the
    // average. Changing the order of these items would change the meaning of the stored numbers.
    // The -1 and -2 are item data and are not read on this page.
    m_pQuestion->addItem(CTypeImages::Icon(13), QStringLiteral("What is the middle score?"), -1);
    m_pQuestion->addItem(CTypeImages::Icon(13), QStringLiteral("What is the average?"), -2);
    if (m_pQuestion->count() != 2)
        CJOVApp::LogError(QStringLiteral("Unable to insert Blank Item."), kSource, __LINE__);
    // A combo box selects its first item by itself when it is added to an empty box; this takes
    // that back, so the user has to choose a question.
    m_pQuestion->setCurrentIndex(-1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(titleLabel, 1, 0);
    grid->addWidget(m_pTitle, 1, 1);
    grid->addWidget(questionLabel, 2, 0);
    grid->addWidget(m_pQuestion, 2, 1);
    grid->setRowStretch(3, 1);
}

void CPPRptISRIntro::Load()
{
    m_pTitle->setText(m_strTitle);
    // An index the box does not have shows as no choice: with two questions, 2 or -1 leaves the
    // box blank, and validatePage then asks for one.
    m_pQuestion->setCurrentIndex(m_nQuestion >= 0 && m_nQuestion < m_pQuestion->count() ? m_nQuestion : -1);
}

void CPPRptISRIntro::Store()
{
    m_strTitle = m_pTitle->text();
    m_nQuestion = m_pQuestion->currentIndex();
}

void CPPRptISRIntro::initializePage()
{
    if (QWizard *pWizard = wizard())
        pWizard->setWindowTitle(kCaption);
}

// Checks the question first, then the title, and stops at the first problem, so the user sees one
// message at a time. The entries are already stored by then, even when the page is refused.
bool CPPRptISRIntro::validatePage()
{
    Store();
    if (m_nQuestion < 0) {
        Refuse(QStringLiteral("Please select a Question to ask before continuing."), m_pQuestion);
        return false;
    }
    if (m_strTitle.isEmpty()) {
        Refuse(QStringLiteral("Please give this report a Title before continuing."), m_pTitle);
        return false;
    }
    // The title reaches the printed sheets' database, which cannot keep half a character.
    if (!CheckTypedTexts({{m_strTitle, QStringLiteral("report name")}}, this)) {
        m_pTitle->setFocus();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- section page A

CPPRptISRSectionA::CPPRptISRSectionA(QWidget *parent)
    : QWizardPage(parent), m_pPageTitle(MakePageTitle(this)), m_pTitle(new QLineEdit(this)),
      m_pYear(new CComboYears(this)), m_pHeading(new CComboVariables(this)),
      m_pVariablesLabel(MakeLabel(QString(), this)), m_pVariables(new CListVariables(this)),
      m_pPicture(new QLabel(this))
{
    setTitle(kCaption);
    // The heading picker is limited to its tables and type here, before Load calls FillItems to
    // build its list.
    m_pHeading->m_nTables = kAnnualTables;
    m_pHeading->m_nTypeMask = kCategoryType;
    m_pYear->m_bAllYears = FALSE;

    QGridLayout *grid = PlaceSectionTop(this, m_pPageTitle, m_pPicture, m_pTitle, m_pYear);
    grid->addWidget(MakeLabel(QStringLiteral("Categorical Variable (Optional)"), this), 4, 0, 1, 2);
    grid->addWidget(m_pHeading, 5, 0, 1, 2);
    grid->addWidget(MakeLabel(QStringLiteral("Numeric Variables"), this), 6, 0);
    grid->addWidget(m_pVariablesLabel, 6, 1);
    PlaceEditableList(
        grid, m_pVariables, QStringLiteral("&Add"), QStringLiteral("&Remove"),
        [this] { m_pVariables->AddVariables(FALSE); }, [this] { m_pVariables->RemoveSelectedVariable(); },
        [this](BOOL up) { m_pVariables->MoveSelectedVariable(up); });
}

// Fills the controls from m_data, so the caller has to set m_data and m_strPageTitle first. The
// variables list is given the address of m_data's own column vector, which ties it to this page's
// data; Store reads the columns back.
void CPPRptISRSectionA::Load(CJOVDoc *pDoc)
{
    m_pPageTitle->setText(m_strPageTitle);
    m_pTitle->setText(m_data.m_strTitle);
    m_pYear->SetDocument(pDoc);
    m_pYear->LoadYears();
    m_pYear->SelectYear(m_data.m_nYear);
    m_pHeading->Init(pDoc, m_data.m_nHeadingColumn);
    m_pHeading->FillItems();
    m_pVariablesLabel->setText(QStringLiteral("Variables %1").arg(m_data.m_nSectionNumber));
    m_pVariables->Init(pDoc, &m_data.m_aColumns, kMaxVariables, 3, kNumberTypes);
    m_pVariables->InsertNameColumn(200);
}

// Title and year come from the controls, not from m_data, which has them only after Store. Page B
// and the summary use these two to show what is entered at the moment.
QString CPPRptISRSectionA::CurrentTitle() const
{
    return m_pTitle->text();
}

int CPPRptISRSectionA::CurrentYear() const
{
    return m_pYear->GetSelectedYear();
}

void CPPRptISRSectionA::Store()
{
    m_data.m_strTitle = m_pTitle->text();
    m_data.m_nYear = m_pYear->GetSelectedYear();
    // The heading is optional: -1 stands for none, and validatePage does not ask for it.
    m_data.m_nHeadingColumn = m_pHeading->HasSelection() ? m_pHeading->GetSelectedColumn() : -1;
    m_pVariables->GetColumns(m_data.m_aColumns);
}

void CPPRptISRSectionA::initializePage()
{
    // The picture counts sections from 0, so section 2 highlights index 1. With false as second
    // argument the upper part lights up, the compare list this page sets up; page B passes true
    // for the chart below.
    const int number = SectionNumberOf(m_strPageTitle);
    m_pPicture->setPixmap(SheetPicture(number - 1, false));
    const QString text = QStringLiteral("Section %1").arg(m_data.m_nSectionNumber);
    setWindowTitle(text);
    if (QWizard *pWizard = wizard())
        pWizard->setWindowTitle(text);
}

// Requires a title and at least one variable. An empty title is refused first, then the typed text
// is checked, and the variables come last.
bool CPPRptISRSectionA::validatePage()
{
    Store();
    if (m_data.m_strTitle.isEmpty()) {
        Refuse(QStringLiteral("Please select a Title for this section before continuing."), m_pTitle);
        return false;
    }
    if (!CheckTypedTexts({{m_data.m_strTitle, QStringLiteral("section title")}}, this)) {
        m_pTitle->setFocus();
        return false;
    }
    if (m_data.m_aColumns.empty()) {
        Refuse(QStringLiteral("Please select Sub-Variables before continuing."), m_pVariables);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- section page B

CPPRptISRSectionB::CPPRptISRSectionB(QWidget *parent)
    : QWizardPage(parent), m_pPageTitle(MakePageTitle(this)), m_pName(MakeShownEdit(this)),
      m_pYearShown(MakeShownEdit(this)), m_pChartTitle(MakeLabel(QString(), this)),
      m_pVariable(new CComboVariables(this)), m_pGroups(new CListGroups(this)), m_pPicture(new QLabel(this))
{
    setTitle(kCaption);
    // Set before Load fills the picker, as on page A.
    m_pVariable->m_nTypeMask = kNumberTypes;

    QGridLayout *grid = PlaceSectionTop(this, m_pPageTitle, m_pPicture, m_pName, m_pYearShown);
    grid->addWidget(m_pChartTitle, 4, 0, 1, 2);
    grid->addWidget(MakeLabel(QStringLiteral("Variable"), this), 5, 0);
    grid->addWidget(m_pVariable, 5, 1, 1, 2);
    grid->addWidget(MakeLabel(QStringLiteral("Comparison Groups"), this), 6, 0, 1, 2);
    PlaceEditableList(
        grid, m_pGroups, QStringLiteral("Ad&d"), QStringLiteral("Remo&ve"), [this] { m_pGroups->AddGroups(); },
        [this] { m_pGroups->RemoveSelectedGroups(); }, [this](BOOL up) { m_pGroups->MoveSelectedGroup(up); });
    // On a section with chart kind 0, choosing a variable opens its cut points at once. The result
    // is not used here: if the user cancels, the old slices stay, and validatePage asks again
    // before the page is left.
    connect(m_pVariable, &CComboVariables::VariableChanged, this, [this] {
        if (m_data.m_nChartKind == 0 && m_pVariable->HasSelection())
            EditSlices();
    });
}

void CPPRptISRSectionB::Load(CJOVDoc *pDoc)
{
    m_pDoc = pDoc;
    m_pPageTitle->setText(m_strPageTitle);
    m_pChartTitle->setText(m_data.m_strChartTitle);
    m_pVariable->Init(pDoc, m_data.m_nChartColumn);
    m_pVariable->FillItems();
    m_pGroups->Init(pDoc, &m_data.m_groups, kMaxGroups);
    m_pGroups->InsertNameColumn(175);
}

void CPPRptISRSectionB::Store()
{
    // Only the column is stored here. The slices belong to m_slicedVariable, which EditSlices
    // replaces, so the two can name different columns until validatePage compares them.
    m_data.m_nChartColumn = m_pVariable->HasSelection() ? m_pVariable->GetSelectedColumn() : -1;
    m_pGroups->ExtractGroups(&m_data.m_groups);
}

// Lets the user set the cut points of the chosen column, in one of two dialogs depending on
// whether the variable is categorical. Gives TRUE only when the dialog was accepted and there is
// at least one slice, which is what validatePage needs to let the page go.
BOOL CPPRptISRSectionB::EditSlices()
{
    const int column = m_pVariable->GetSelectedColumn();
    if (column < 0)
        return FALSE;
    // The dialog works on a copy, so Cancel leaves the slices in m_data untouched.
    CSlicedVariable variable = m_data.m_slicedVariable;
    // Has to be worked out before SetVariable is given the new column. With slices stored for
    // column 5, choosing 5 again edits them, while choosing 7 starts a new slicing; a column
    // without slices counts as new too.
    const bool sameColumn = variable.m_nColumn == column && variable.GetSliceCount() > 0;
    variable.SetVariable(column, m_pDoc ? &m_pDoc->m_dictionary : nullptr);
    BOOL ok = FALSE;
    if (variable.m_bCategorical) {
        CDlgRptFloatBarCategoryCutPoint dialog(this);
        dialog.m_pDoc = m_pDoc;
        dialog.m_pVariable = &variable;
        dialog.m_bFirstSlicing = sameColumn ? FALSE : TRUE;
        // If m_runCutPoints is set, it runs the dialog in place of the modal runner.
        ok = m_runCutPoints ? m_runCutPoints(this, dialog) : CModalRunner::Run(dialog) == QDialog::Accepted;
    } else {
        // Cut points of another column mean nothing on this one's scale, so they are dropped
        // before the dialog opens.
        if (!sameColumn)
            variable.m_aSlices.clear();
        CDlgRptFloatBarCutPoint dialog(this);
        dialog.m_pDoc = m_pDoc;
        dialog.m_pVariable = &variable;
        dialog.m_bHideStandard = TRUE;
        dialog.m_bNewSlicing = sameColumn ? FALSE : TRUE;
        // Editing existing slices: the dialog starts with their present count rather than as a new
        // slicing.
        if (sameColumn) {
            dialog.m_nCountIn = variable.GetSliceCount();
            variable.m_nSliceCount = variable.GetSliceCount();
            dialog.m_nStandardIn = -1;
        }
        ok = m_runCutPoints ? m_runCutPoints(this, dialog) : CModalRunner::Run(dialog) == QDialog::Accepted;
    }
    if (!ok)
        return FALSE;
    // The accepted copy is kept even if it has no slices; the return value then still reports
    // FALSE.
    m_data.m_slicedVariable = variable;
    return variable.GetSliceCount() > 0 ? TRUE : FALSE;
}

void CPPRptISRSectionB::initializePage()
{
    const int number = SectionNumberOf(m_strPageTitle);
    m_pPicture->setPixmap(SheetPicture(number - 1, true));
    const QString text = QStringLiteral("Section %1").arg(m_data.m_nSectionNumber);
    setWindowTitle(text);
    if (QWizard *pWizard = wizard())
        pWizard->setWindowTitle(text);
    // Refreshed each time the page is initialized, so a title or year changed on page A after
    // going back shows up here. Without a page A the two fields keep their text.
    if (m_pPageA) {
        m_pName->setText(m_pPageA->CurrentTitle());
        m_pYearShown->setText(QString::number(m_pPageA->CurrentYear()));
    }
}

// Requires a variable, then a comparison group, then slices if the chart kind is 0. Slices stored
// for column 5 do not count while column 7 is chosen: EditSlices opens again, and cancelling it
// keeps the wizard on this page.
bool CPPRptISRSectionB::validatePage()
{
    Store();
    if (m_data.m_nChartColumn < 0) {
        Refuse(QStringLiteral("Please select a Variable before continuing."), m_pVariable);
        return false;
    }
    // Counts the rows of the list on screen, not the groups just stored.
    if (m_pGroups->topLevelItemCount() == 0) {
        Refuse(QStringLiteral("Please select Comparison Groups before continuing."), m_pGroups);
        return false;
    }
    // The slice bar needs its slices: the cut points of the column chosen are asked for once
    // more before the page is left without them.
    if (m_data.m_nChartKind == 0 &&
        (m_data.m_slicedVariable.GetSliceCount() == 0 || m_data.m_slicedVariable.m_nColumn != m_data.m_nChartColumn))
        return EditSlices() != FALSE;
    return true;
}

// ---------------------------------------------------------------- summary

CPPRptISRSummary::CPPRptISRSummary(QWidget *parent)
    : QWizardPage(parent), m_pTitle(MakeShownEdit(this)), m_pTitle1(MakeShownEdit(this)), m_pYear1(MakeShownEdit(this)),
      m_pTitle2(MakeShownEdit(this)), m_pYear2(MakeShownEdit(this)), m_pSchool(MakeShownEdit(this)),
      m_pGroup(new CComboGroups(this))
{
    setTitle(kCaption);
    auto *grid = new QGridLayout(this);
    auto *titleLabel = MakeLabel(QStringLiteral("&Title"), this);
    titleLabel->setBuddy(m_pTitle);
    grid->addWidget(titleLabel, 0, 0);
    grid->addWidget(m_pTitle, 0, 1, 1, 2);
    grid->addWidget(MakeLabel(QStringLiteral("Section 1"), this), 1, 0);
    grid->addWidget(m_pTitle1, 1, 1);
    grid->addWidget(m_pYear1, 1, 2);
    grid->addWidget(MakeLabel(QStringLiteral("Section 2"), this), 2, 0);
    grid->addWidget(m_pTitle2, 2, 1);
    grid->addWidget(m_pYear2, 2, 2);
    grid->addWidget(MakeLabel(QStringLiteral("School"), this), 3, 0);
    grid->addWidget(m_pSchool, 3, 1, 1, 2);
    grid->addWidget(MakeLabel(QStringLiteral("Select "), this), 4, 0, 1, 3);
    grid->addWidget(MakeLabel(QStringLiteral("Group"), this), 5, 0);
    grid->addWidget(m_pGroup, 5, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
}

// The school's name is taken from m_strSchool, so the caller has to set that before calling Load.
// The group picker offers the groups passed in.
void CPPRptISRSummary::Load(CJOVDoc *pDoc, const CFilterList &groups)
{
    m_pSchool->setText(m_strSchool);
    m_pGroup->Init(pDoc, &groups);
    m_pGroup->FillItems();
}

void CPPRptISRSummary::initializePage()
{
    setWindowTitle(QStringLiteral("Summary"));
    if (QWizard *pWizard = wizard())
        pWizard->setWindowTitle(QStringLiteral("Summary"));
    // Taken from the introduction's edit field, so it is the text as typed there.
    if (m_pIntro)
        m_pTitle->setText(m_pIntro->TitleEdit()->text());
    const CPPRptISRSectionA *pages[] = {m_pPageA1, m_pPageA2};
    // Index 0 is section 1 and index 1 is section 2, for the pages as well as for the fields they
    // fill. A page that was not set is skipped and its fields stay as they are.
    for (int i = 0; i < 2; ++i) {
        if (!pages[i])
            continue;
        SectionTitle(i)->setText(pages[i]->CurrentTitle());
        SectionYear(i)->setText(QString::number(pages[i]->CurrentYear()));
    }
}

// The group is the only choice made on this page, so it is the only check; the other fields are
// read-only and show what earlier pages have checked. The chosen group stays in the picker and is
// not stored here.
bool CPPRptISRSummary::validatePage()
{
    if (!m_pGroup->HasSelection()) {
        Refuse(QStringLiteral("Please select a Group before hitting Finish."), m_pGroup);
        return false;
    }
    return true;
}
