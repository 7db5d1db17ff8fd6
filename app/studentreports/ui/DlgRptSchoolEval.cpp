/*
 * Runs the two dialogs of the school performance report: one for title, year and question, one for
 * the question's wording and the columns behind its variables. The two Run functions copy the
 * caller's struct into a dialog, run it and copy back only after OK; inside, OnInitDialog moves
 * the members into the controls and accept moves them back and checks them. Question numbers are 1
 * to 8 in the struct, the question table and the captions, but 0 to 7 in m_nQuestion and the
 * button group. MakeSchoolPerformanceDialogs wraps both runs as callbacks for the report.
 */
#include "app/studentreports/ui/DlgRptSchoolEval.h"

#include "app/studentreports/RptSchoolPerformance.h"

#include "app/base/JOVApp.h"
#include "app/database/DBArchive.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboVariables.h"
#include "app/document/ui/ComboYears.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/options/OptionControls.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString kSource = QStringLiteral("DlgRptSchoolEval");
const QString kTitle = QStringLiteral("School Performance Report");
const QString kQuestionsTable = QStringLiteral("WUZQuestions");
// The question column holds 255 characters.
constexpr int kMaxQuestionLength = 255;

void NameOkAndCancel(QPushButton *ok, QPushButton *cancel)
{
    ok->setText(QStringLiteral("&OK"));
    cancel->setText(QStringLiteral("&Cancel"));
}

QLabel *Heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(LabelFont());
    return label;
}

} // namespace

CDlgRptSchoolEval::CDlgRptSchoolEval(QWidget *parent)
    : CReportOptionsDialog(parent), m_pTitleLabel(new QLabel(QStringLiteral("&Title"), this)),
      m_pTitle(new QLineEdit(this)), m_pYearLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pYears(new CComboYears(this)), m_pEditCharts(new QCheckBox(QStringLiteral("Edit Charts"), this)),
      m_pQuestionGroup(new QButtonGroup(this)), m_pReset(new QPushButton(QStringLiteral("Reset Questions"), this)),
      m_pCaptionLabel(new QLabel(QStringLiteral("Ca&ption"), this)), m_pCaption(new QLineEdit(this))
{
    setWindowTitle(kTitle);
    NameOkAndCancel(m_pOk, m_pCancel);
    m_pTitleLabel->setBuddy(m_pTitle);
    m_pYearLabel->setBuddy(m_pYears);
    m_pYears->setMinimumContentsLength(6);
    m_pCaptionLabel->setBuddy(m_pCaption);
    // The caption is carried through unchanged; the report has no place to show it here.
    for (QWidget *widget : {static_cast<QWidget *>(m_pCaptionLabel), static_cast<QWidget *>(m_pCaption)}) {
        widget->setVisible(false);
        widget->setEnabled(false);
    }

    auto *fields = new QGridLayout;
    fields->addWidget(m_pTitleLabel, 0, 0);
    fields->addWidget(m_pTitle, 0, 1, 1, 3);
    fields->addWidget(m_pYearLabel, 1, 0);
    fields->addWidget(m_pYears, 1, 1);
    fields->addWidget(m_pEditCharts, 1, 3, Qt::AlignRight);
    fields->setColumnStretch(2, 1);
    fields->addWidget(m_pCaptionLabel, 2, 0);
    fields->addWidget(m_pCaption, 2, 1, 1, 3);

    auto *questions = new QGroupBox(this);
    auto *questionLayout = new QVBoxLayout(questions);
    m_pQuestionGroup->setExclusive(true);
    for (int i = 0; i < kQuestions; ++i) {
        // The default wording stands until LoadQuestions finds a stored text, so a question
        // without a stored row still has a caption.
        auto *button = new QRadioButton(CRptSchoolPerformance::GetDefaultQuestionText(i + 1), questions);
        m_apQuestions[static_cast<size_t>(i)] = button;
        // The button's id is the zero-based index, which accept reads back through checkedId as
        // m_nQuestion.
        m_pQuestionGroup->addButton(button, i);
        questionLayout->addWidget(button);
    }
    auto *resetRow = new QHBoxLayout;
    resetRow->addStretch();
    resetRow->addWidget(m_pReset);
    questionLayout->addSpacing(4);
    questionLayout->addLayout(resetRow);
    m_pReset->setAutoDefault(false);
    // Tab goes through the questions before it reaches the reset.
    setTabOrder(m_apQuestions.back(), m_pReset);
    connect(m_pReset, &QPushButton::clicked, this, &CDlgRptSchoolEval::OnResetQuestions);

    auto *body = new QVBoxLayout;
    body->addLayout(fields);
    body->addSpacing(8);
    body->addWidget(Heading(QStringLiteral("School Performance Question"), this));
    body->addWidget(questions, 1);
    LayOutWithButtons(body);
}

CDlgRptSchoolEval::~CDlgRptSchoolEval() = default;

// Takes the question as 1 to 8 and gives null for anything else. OnInitDialog and
// SetQuestionCaption rely on that null instead of checking the range themselves.
QRadioButton *CDlgRptSchoolEval::QuestionButton(int question) const
{
    return question >= 1 && question <= kQuestions ? m_apQuestions.at(static_cast<size_t>(question - 1)) : nullptr;
}

void CDlgRptSchoolEval::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    m_pYears->m_bAllYears = FALSE;
    m_pYears->SetDocument(m_pDoc);
    m_pYears->LoadYears();
    LoadQuestions();
    m_pTitle->setText(m_strTitle);
    m_pCaption->setText(m_strCaption);
    m_pEditCharts->setChecked(m_bEditCharts != FALSE);
    // An m_nQuestion of -1 becomes question 0, which has no button, so the dialog opens with
    // nothing checked; 2 checks the button of question 3.
    if (QRadioButton *button = QuestionButton(m_nQuestion + 1))
        button->setChecked(true);
    m_pTitle->setFocus();
}

// Reads the stored wordings row by row and puts each on its button. Failures are logged and not
// passed on: the dialog then opens with whatever captions the buttons already have. Without a
// document nothing is read.
void CDlgRptSchoolEval::LoadQuestions()
{
    if (!m_pDoc)
        return;
    try {
        std::unique_ptr<CDaoRecordset> rs = CDBArchive::RunSQL(
            m_pDoc->GetConfigDatabase(), QStringLiteral("SELECT * from [WUZQuestions] ORDER BY [QuestionID]"));
        if (!rs)
            return;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            // A row that cannot be read is logged and skipped, and the loop goes on with the next
            // one. The outer handler covers the query and the moving between rows, where going on
            // makes no sense.
            try {
                const int question = static_cast<short>(rs->GetFieldValue(QStringLiteral("QuestionID")).ToLong());
                SetQuestionCaption(question, VariantToString(rs->GetFieldValue(QStringLiteral("QuestionText"))));
            } catch (const CException &e) {
                CJOVApp::LogException(&e, kSource, __LINE__);
            }
        }
        rs->Close();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
    }
}

// An empty text leaves the caption as it is, so a blank stored row does not wipe out the default
// wording. Numbers outside 1 to 8 are refused through the null from QuestionButton.
BOOL CDlgRptSchoolEval::SetQuestionCaption(int question, const QString &text)
{
    QRadioButton *button = QuestionButton(question);
    if (text.isEmpty() || !button)
        return FALSE;
    button->setText(text);
    return TRUE;
}

// Empties the stored texts after a confirmation and then shows the defaults again. This takes
// effect at once in the configuration database, so a later Cancel of the dialog does not bring the
// old texts back.
void CDlgRptSchoolEval::OnResetQuestions()
{
    CMessageBox::Request request;
    request.text = QStringLiteral("Are you sure that you want to reset the questions?");
    request.buttons = CMessageBox::Buttons::YesNo;
    request.icon = CMessageBox::Icon::Exclamation;
    request.defaultButton = CMessageBox::Result::Yes;
    request.caption = QStringLiteral("Reset Questions");
    if (CMessageBox::Show(request, this) != CMessageBox::Result::Yes)
        return;
    // The buttons show the defaults only once the stored texts are really gone.
    if (!CDBArchive::ClearTable(m_pDoc ? m_pDoc->GetConfigDatabase() : nullptr, kQuestionsTable))
        return;
    for (int question = 1; question <= kQuestions; ++question)
        SetQuestionCaption(question, CRptSchoolPerformance::GetDefaultQuestionText(question));
}

// Copies the controls into the members first and checks them afterwards. After a refusal the
// dialog stays open with the members already changed; that does not reach the setup struct,
// because RunSchoolEvalSetup copies back only after an accepted run.
void CDlgRptSchoolEval::accept()
{
    m_strTitle = m_pTitle->text();
    m_strCaption = m_pCaption->text();
    m_bEditCharts = m_pEditCharts->isChecked() ? TRUE : FALSE;
    m_nQuestion = m_pQuestionGroup->checkedId();
    if (!ReportOptions::CheckTitleAndCaption(m_strTitle, m_strCaption, this))
        return;
    // The button group reports -1 when no question is checked.
    if (m_nQuestion < 0) {
        CMessageBox::Show(QStringLiteral("Please select a question to inform your School Evaluation."),
                          CMessageBox::Buttons::Ok, CMessageBox::Icon::Stop, this);
        return;
    }
    CReportOptionsDialog::accept();
}

CDlgRptSchoolVariables::CDlgRptSchoolVariables(QWidget *parent)
    : CReportOptionsDialog(parent), m_pQuestion(new QLineEdit(this))
{
    setWindowTitle(kTitle);
    NameOkAndCancel(m_pOk, m_pCancel);
    m_pQuestion->setMinimumWidth(460);

    auto *rows = new QGridLayout;
    rows->addWidget(Heading(QStringLiteral("Default Variables"), this), 0, 0);
    rows->addWidget(Heading(QStringLiteral("Variables to Use"), this), 0, 1);
    // All eight rows are created here, whatever the question needs; OnInitDialog hides those not
    // in use. Grid row 0 holds the headings, so row r of the arrays sits in grid row r + 1.
    for (int r = 0; r < kRows; ++r) {
        auto *label = new QLabel(this);
        auto *picker = new CComboVariables(this);
        picker->setMinimumContentsLength(22);
        label->setBuddy(picker);
        m_apLabels[static_cast<size_t>(r)] = label;
        m_apPickers[static_cast<size_t>(r)] = picker;
        rows->addWidget(label, r + 1, 0);
        rows->addWidget(picker, r + 1, 1);
    }
    rows->setColumnStretch(1, 1);
    rows->setHorizontalSpacing(16);

    auto *body = new QVBoxLayout;
    body->addWidget(Heading(QStringLiteral("School Performance Question"), this));
    body->addWidget(m_pQuestion);
    body->addSpacing(10);
    body->addLayout(rows);
    body->addSpacing(14);
    body->addStretch(1);
    LayOutWithButtons(body);
}

CDlgRptSchoolVariables::~CDlgRptSchoolVariables() = default;

// The three lists run in parallel: index i in each belongs to the same variable, so they have to
// grow together. The number of rows shown comes from SetVariableCount and is not raised here.
void CDlgRptSchoolVariables::AddVariable(const QString &name, int column, int typeMask)
{
    m_astrNames.append(name);
    m_anColumns.append(column);
    m_anTypeMasks.append(typeMask);
}

// Without a document, or for a negative column, the answer is -1 as well, which OnInitDialog
// passes on as no chosen variable.
int CDlgRptSchoolVariables::GetUsableColumn(int column) const
{
    if (!m_pDoc || column < 0)
        return -1;
    return m_pDoc->m_dictionary.GetColumnDesc(column).IsUsed() ? column : -1;
}

void CDlgRptSchoolVariables::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    for (int r = 1; r <= kRows; ++r) {
        // Row 1 is in use even with a count of 0; it then gets an empty name, type mask 63 and no
        // column. With a count of 3, rows 1 to 3 show and 4 to 8 are hidden. The loop in accept
        // follows the same rule and has to change with this one.
        const bool inUse = r == 1 || m_nCount >= r;
        RowLabel(r)->setVisible(inUse);
        RowPicker(r)->setVisible(inUse);
        if (!inUse)
            continue;
        const int i = r - 1;
        CComboVariables *picker = RowPicker(r);
        // The mask has to be in place before FillItems builds the list.
        picker->m_nTypeMask = static_cast<unsigned int>(m_anTypeMasks.value(i, 63));
        picker->Init(m_pDoc, GetUsableColumn(m_anColumns.value(i, -1)));
        picker->FillItems();
        RowLabel(r)->setText(m_astrNames.value(i));
    }
    m_pQuestion->setText(m_strQuestion);
    // The size was taken with all eight rows; a short question needs less room.
    layout()->activate();
    // Uses the size hint that activate has just worked out without the hidden rows.
    adjustSize();
}

void CDlgRptSchoolVariables::accept()
{
    // A refused OK leaves the dialog open, so a second try has to start from an empty list.
    // Otherwise two rows would give four entries, and an old -1 would block every later OK.
    m_anChosen.clear();
    for (int r = 1; r <= kRows && (r == 1 || r <= m_nCount); ++r)
        m_anChosen.append(RowPicker(r)->GetSelectedColumn());
    // One row without a selection is enough to refuse; -1 is what its picker reports then.
    if (m_anChosen.contains(-1)) {
        CMessageBox::Show(QStringLiteral("Please select a variable to use for each of the Report Variables here before "
                                         "pressing OK."),
                          CMessageBox::Buttons::Ok, CMessageBox::Icon::None, this);
        return;
    }
    const QString question = m_pQuestion->text();
    if (!CheckTypedTexts({{question, QStringLiteral("question"), kMaxQuestionLength}}, this))
        return;
    // Taken over only after the length check, so a refused text leaves the member as it was.
    m_strQuestion = question;
    CReportOptionsDialog::accept();
}

BOOL RunSchoolEvalSetup(CJOVDoc &doc, SchoolEvalSetup &setup, QWidget *parent)
{
    CDlgRptSchoolEval dialog(parent);
    dialog.m_pDoc = &doc;
    dialog.m_strTitle = setup.strTitle;
    dialog.m_strCaption = setup.strCaption;
    // From the struct's 1 to 8 to the dialog's 0 to 7: 3 becomes 2, and 0 or less becomes -1, no
    // question chosen. The way back adds the 1 again.
    dialog.m_nQuestion = setup.nQuestion >= 1 ? setup.nQuestion - 1 : -1;
    dialog.m_bEditCharts = setup.bEditCharts;
    dialog.Years()->SelectYear(setup.nYear);
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return FALSE;
    setup.strTitle = dialog.m_strTitle;
    setup.strCaption = dialog.m_strCaption;
    setup.nQuestion = dialog.m_nQuestion + 1;
    // The year has no member of its own in the dialog; it is read from the year box, which still
    // exists after the run.
    setup.nYear = dialog.Years()->GetSelectedYear();
    setup.bEditCharts = dialog.m_bEditCharts;
    return TRUE;
}

BOOL RunSchoolVariables(CJOVDoc &doc, SchoolVariablesChoice &choice, QWidget *parent)
{
    CDlgRptSchoolVariables dialog(parent);
    dialog.m_pDoc = &doc;
    dialog.SetVariableCount(static_cast<int>(choice.astrNames.size()));
    // The names decide the number of rows. Shorter column or mask lists are allowed: a missing
    // column counts as -1, a missing mask as 63.
    for (qsizetype i = 0; i < choice.astrNames.size(); ++i)
        dialog.AddVariable(choice.astrNames.at(i), choice.anColumns.value(i, -1), choice.anTypeMasks.value(i, 63));
    dialog.m_strQuestion = choice.strQuestion;
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return FALSE;
    // One column per row in use, in the order of the names.
    choice.anChosen = dialog.m_anChosen;
    choice.strQuestion = dialog.m_strQuestion;
    return TRUE;
}

CSchoolPerformanceDialogs MakeSchoolPerformanceDialogs(std::function<QWidget *()> parent)
{
    // The parent function is called at each run, not here, so a dialog opens over the window that
    // is current at that time. An empty function gives null, a dialog without parent. Both
    // callbacks hold their own copy of this lambda and so outlive the call.
    auto window = [parent = std::move(parent)] { return parent ? parent() : nullptr; };
    CSchoolPerformanceDialogs dialogs;
    dialogs.runSetup = [window](CJOVDoc &doc, SchoolEvalSetup &setup) {
        return RunSchoolEvalSetup(doc, setup, window());
    };
    dialogs.runVariables = [window](CJOVDoc &doc, SchoolVariablesChoice &choice) {
        return RunSchoolVariables(doc, choice, window());
    };
    return dialogs;
}
