/*
 * Shows and edits student records in a modal tabbed sheet. EditStudentRecord builds the record
 * sources, the sheet and its pages, binds the controls and then runs the sheet. A page is left
 * through OnKillActive, whether by a tab click, Next, Previous or OK, and a refusal stops the
 * move; a page is entered through OnSetActive. m_nActive names the page in use, and m_bSwitching
 * mutes OnTabChanged while the sheet itself changes the tabs. The sources are borrowed and must be
 * set before OnInitDialog, which derives the button states from them.
 */
#include "app/dataentry/ui/SheetStudentEdit.h"

#include "app/dataentry/RecordPageTable.h"
#include "app/dataentry/StudentRecordSources.h"
#include "app/dataentry/ui/PropPageBlank.h"
#include "app/document/JOVDoc.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/gdi/FaceFont.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

CSheetNavButton::CSheetNavButton(const QString &text, int step, CSheetStudentEdit *pSheet)
    : QPushButton(text, pSheet), m_pSheet(pSheet), m_nStep(step)
{
    QFont font = FaceFont(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);
    // Push buttons in a dialog are auto-default: with the focus here, Enter would step to another
    // record instead of pressing OK.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { m_pSheet->Navigate(m_nStep); });
}

CSheetStudentEdit::CSheetStudentEdit(const QString &caption, QWidget *parent)
    : QDialog(parent), m_pTabs(new QTabWidget(this)), m_pNext(new CSheetNavButton(QStringLiteral("Next "), 1, this)),
      m_pPrevious(new CSheetNavButton(QStringLiteral("Previous "), -1, this)),
      m_pOK(new QPushButton(QStringLiteral("OK"), this)), m_pCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("CSheetStudentEdit"));
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs, 1);
    auto *buttons = new QHBoxLayout;
    m_pPrevious->setFixedWidth(80);
    m_pNext->setFixedWidth(80);
    buttons->addWidget(m_pPrevious);
    buttons->addWidget(m_pNext);
    buttons->addStretch(1);
    buttons->addWidget(m_pOK);
    buttons->addWidget(m_pCancel);
    layout->addLayout(buttons);
    m_pOK->setDefault(true);
    connect(m_pOK, &QPushButton::clicked, this, &CSheetStudentEdit::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CSheetStudentEdit::reject);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CSheetStudentEdit::OnTabChanged);
}

CSheetStudentEdit::~CSheetStudentEdit() = default;

// Keeps the pointer without owning it, so the sources must outlive the sheet's use of them. The
// record of changes starts afresh.
BOOL CSheetStudentEdit::SetRecordSources(CStudentRecordSources *pSources)
{
    m_pSources = pSources;
    m_bChanged = FALSE;
    m_aChangedIDs.clear();
    return TRUE;
}

void CSheetStudentEdit::MarkChanged()
{
    m_bChanged = TRUE;
    // The list is by student, not by pair: saving the same student for two years leaves one entry.
    const QString id = m_pSources ? m_pSources->GetCurrentID() : QString();
    if (!m_aChangedIDs.contains(id))
        m_aChangedIDs.append(id);
}

BOOL CSheetStudentEdit::RequeryStudent()
{
    return m_pSources && m_pSources->RequeryStudent();
}

void CSheetStudentEdit::AddPage(CPropPageBlank *pPage)
{
    // QTabWidget makes the first page added current and emits currentChanged. Muted here, that
    // signal cannot activate a page before OnInitDialog, when later pages are still to be added.
    m_bSwitching = true;
    m_pTabs->addTab(pPage, pPage->GetCaption());
    m_bSwitching = false;
}

int CSheetStudentEdit::GetPageCount() const
{
    return m_pTabs->count();
}

CPropPageBlank *CSheetStudentEdit::GetPage(int index) const
{
    // An index out of range gives null, as does a widget of another class. GetActivePage relies on
    // this while m_nActive is still -1.
    return qobject_cast<CPropPageBlank *>(m_pTabs->widget(index));
}

CPropPageBlank *CSheetStudentEdit::GetActivePage() const
{
    return GetPage(m_nActive);
}

bool CSheetStudentEdit::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    // The signal runs OnTabChanged before this call returns, so m_nActive then tells whether the
    // page left has agreed.
    m_pTabs->setCurrentIndex(index);
    return m_nActive == index;
}

void CSheetStudentEdit::OnTabChanged(int index)
{
    if (m_bSwitching)
        return;
    // The tab widget has already switched when its signal arrives, so m_nActive still names the
    // page being left. Putting the tab back emits the signal again, and m_bSwitching keeps that
    // from asking the page a second time.
    if (CPropPageBlank *leaving = GetActivePage(); leaving && !leaving->OnKillActive()) {
        // The page keeps the user until its entries pass.
        m_bSwitching = true;
        m_pTabs->setCurrentIndex(m_nActive);
        m_bSwitching = false;
        return;
    }
    m_nActive = index;
    if (CPropPageBlank *page = GetActivePage())
        page->OnSetActive();
}

void CSheetStudentEdit::OnInitDialog()
{
    m_bChanged = FALSE;
    m_aChangedIDs.clear();
    UpdateButtons();
    // The tabs were added with OnTabChanged muted, so the active index is taken from the widget
    // here.
    m_nActive = m_pTabs->currentIndex();
    if (CPropPageBlank *page = GetActivePage())
        page->OnSetActive();
}

void CSheetStudentEdit::UpdateButtons()
{
    const int current = m_pSources ? m_pSources->GetCurrent() : 0;
    const int count = m_pSources ? m_pSources->GetCount() : 0;
    // With three pairs, at 0 only Next is enabled (1 < 3), and at 2 only Previous (3 < 3 fails).
    // Without sources both are disabled.
    m_pNext->setEnabled(current + 1 < count);
    m_pPrevious->setEnabled(current > 0);
}

BOOL CSheetStudentEdit::Navigate(int step)
{
    if (!m_pSources)
        return FALSE;
    // An entry that does not pass stays on screen with its message instead of being dropped.
    if (CPropPageBlank *page = GetActivePage(); page && !page->OnKillActive())
        return FALSE;
    m_pSources->SetCurrent(m_pSources->GetCurrent() + step);
    UpdateButtons();
    // Every page still holds the former pair, not just the one on show, so all are marked before
    // the active one is entered again. The others get their turn when their tab is chosen.
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->m_bFilled = FALSE;
    RequeryStudent();
    CPropPageBlank *page = GetActivePage();
    return page ? page->OnSetActive() : FALSE;
}

void CSheetStudentEdit::CancelToClose()
{
    // Only the first call has an effect. The flag also changes what reject does.
    if (m_bClosedToCancel)
        return;
    m_bClosedToCancel = true;
    m_pOK->setText(QStringLiteral("Close"));
    m_pCancel->setEnabled(false);
}

void CSheetStudentEdit::accept()
{
    // Only the active page needs asking: the others were already left through OnTabChanged.
    if (CPropPageBlank *page = GetActivePage(); page && !page->OnKillActive())
        return;
    QDialog::accept();
}

// Disabling Cancel is not enough, because QDialog also sends Escape here.
void CSheetStudentEdit::reject()
{
    // Once a page has been shown there is nothing to cancel: closing saves like Close.
    if (m_bClosedToCancel) {
        accept();
        return;
    }
    QDialog::reject();
}

// This and the accessors below point into the borrowed sources: null without them, and not to be
// kept beyond their lifetime.
CRecStudentBackground *CSheetStudentEdit::StudentBackground() const
{
    return m_pSources ? &m_pSources->m_studentBackground : nullptr;
}

CRecAnnualOutcome *CSheetStudentEdit::AnnualOutcome() const
{
    return m_pSources ? &m_pSources->m_annualOutcome : nullptr;
}

CRecAnnualBackground *CSheetStudentEdit::AnnualBackground() const
{
    return m_pSources ? &m_pSources->m_annualBackground : nullptr;
}

CRecAnnualOptionalBackground *CSheetStudentEdit::AnnualOptionalBackground() const
{
    return m_pSources ? &m_pSources->m_annualOptionalBackground : nullptr;
}

CRecTeachers *CSheetStudentEdit::Teachers() const
{
    return m_pSources ? &m_pSources->m_teachers : nullptr;
}

int CSheetStudentEdit::CurrentYear() const
{
    return m_pSources ? m_pSources->GetCurrentYear() : 0;
}

BOOL EditStudentRecord(CJOVDoc &doc, const QStringList &ids, const std::vector<int> &years, int index, QWidget *parent,
                       const std::function<int(CSheetStudentEdit &)> &run, QStringList *pEdited)
{
    if (!doc.GetDatabase() || !doc.GetDatabase()->IsOpen())
        return FALSE;
    // Declared before the sheet so that it is destroyed after it; the sheet holds a pointer to it.
    CStudentRecordSources sources(doc.GetDatabase(), ids, years, index);
    if (!sources.SetCurrent(index))
        return FALSE;
    CSheetStudentEdit sheet(QString(), parent);
    sheet.SetRecordSources(&sources);
    std::vector<CPropPageBlank *> pages;
    for (const CRecordPageTemplate &pageTemplate : CRecordPageTable::Pages()) {
        // The sheet is the parent, so the pages are freed with it even on the early return below,
        // before they have become tabs.
        auto *page = new CPropPageBlank(&sheet);
        page->Construct(pageTemplate);
        page->Initialize(&sheet, &doc.m_dictionary);
        pages.push_back(page);
    }
    if (!sheet.RequeryStudent())
        return FALSE;
    const auto &templates = CRecordPageTable::Pages();
    // Both loops walk the same table in the same order, so pages[p] was constructed from
    // templates[p].
    for (size_t p = 0; p < templates.size(); ++p) {
        for (const CRecordBinding &b : templates[p].bindings) {
            if (b.IsDate())
                pages[p]->AddDateControl(b.column, b.month, b.day, b.year, b.label);
            else
                pages[p]->AddControl(b.column, b.value, b.list, b.label);
        }
        // Must follow the page's whole binding loop, or controls still waiting for their binding
        // would count as unbound.
        pages[p]->HideUnboundControls();
        sheet.AddPage(pages[p]);
    }
    sheet.OnInitDialog();
    if (run)
        run(sheet);
    else
        sheet.exec();
    // Reached only when the sheet was run; the early returns leave *pEdited as the caller had it.
    if (pEdited)
        *pEdited = sheet.m_aChangedIDs;
    return sheet.m_bChanged;
}
