/*
 * Runs a set of pages in one dialog, either as a wizard with a stack and Back, Next and Finish, or
 * as tabs with OK. Activate is the one place where a page comes to the front: it creates the
 * page's controls on first showing and then calls OnSetActive. A page that is left through the
 * buttons or a tab click gets OnKillActive first, which is where it takes its controls' values.
 * Pages are borrowed, so they must outlive the sheet or be taken out with RemovePage before they
 * are destroyed.
 */
#include "app/groups/ui/GoalSheet.h"

#include "app/groups/ui/ModalRunner.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

// ---- CGoalSheetPage

CGoalSheetPage::CGoalSheetPage(const QString &caption, QWidget *parent) : QWidget(parent), m_strCaption(caption) {}

void CGoalSheetPage::SetCaption(const QString &caption)
{
    // An unchanged caption emits nothing, so a page may set its caption on every change of its
    // controls.
    if (caption == m_strCaption)
        return;
    m_strCaption = caption;
    emit CaptionChanged();
}

void CGoalSheetPage::EnsureCreated()
{
    if (m_bCreated)
        return;
    // Set before OnInitDialog, so a call that comes back here while the controls are being built
    // returns at once.
    m_bCreated = true;
    OnInitDialog();
}

// ---- CGoalSheet

CGoalSheet::CGoalSheet(bool wizard, QWidget *parent) : QDialog(parent), m_bWizard(wizard)
{
    setObjectName(QStringLiteral("CGoalSheet"));
    // The sheet has no caption of its own.
    setWindowTitle(QStringLiteral("JOV"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (m_bWizard) {
        m_pTitle = new QLabel(this);
        QFont font = m_pTitle->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.2);
        m_pTitle->setFont(font);
        m_pStack = new QStackedWidget(this);
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        layout->addWidget(m_pTitle);
        layout->addWidget(m_pStack, 1);
        layout->addWidget(line);
        m_pBack = new QPushButton(QStringLiteral("< &Back"), this);
        m_pNext = new QPushButton(QStringLiteral("&Next >"), this);
        m_pFinish = new QPushButton(QStringLiteral("Finish"), this);
        buttons->addWidget(m_pBack);
        buttons->addWidget(m_pNext);
        buttons->addWidget(m_pFinish);
        connect(m_pBack, &QPushButton::clicked, this, &CGoalSheet::Back);
        connect(m_pNext, &QPushButton::clicked, this, &CGoalSheet::Next);
        connect(m_pFinish, &QPushButton::clicked, this, &CGoalSheet::Finish);
    } else {
        m_pTabs = new QTabWidget(this);
        layout->addWidget(m_pTabs, 1);
        m_pOk = new QPushButton(QStringLiteral("OK"), this);
        buttons->addWidget(m_pOk);
        connect(m_pOk, &QPushButton::clicked, this, &CGoalSheet::Ok);
        connect(m_pTabs, &QTabWidget::currentChanged, this, &CGoalSheet::OnTabChanged);
    }
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(m_pCancel);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
    // Needs the buttons built above; with tabs it only stores the flags.
    SetWizardButtons(m_nButtons);
}

CGoalSheet::~CGoalSheet()
{
    // The pages belong to whoever made them.
    for (CGoalSheetPage *page : m_aPages) {
        // Ends the caption connection, whose lambda uses this sheet.
        page->disconnect(this);
        page->hide();
        // Must happen before the base destructor runs, because Qt deletes the children a widget
        // still has.
        page->setParent(nullptr);
    }
}

void CGoalSheet::AddPage(CGoalSheetPage *page)
{
    // A null page or one already added is ignored, so each page is in m_aPages once.
    if (!page || GetPageIndex(page) >= 0)
        return;
    m_aPages.push_back(page);
    if (m_bWizard) {
        m_pStack->addWidget(page);
    } else {
        // The first tab added becomes current and would emit currentChanged; blocked, the page is
        // not activated before Start.
        const QSignalBlocker blocker(m_pTabs);
        m_pTabs->addTab(page, page->Caption());
    }
    // The tab is looked up when the signal arrives, since its index moves when pages before it are
    // removed.
    connect(page, &CGoalSheetPage::CaptionChanged, this, [this, page] {
        if (m_pTabs)
            m_pTabs->setTabText(m_pTabs->indexOf(page), page->Caption());
        ShowCaption();
    });
}

void CGoalSheet::RemovePage(CGoalSheetPage *page)
{
    const int index = GetPageIndex(page);
    if (index < 0)
        return;
    m_aPages.erase(m_aPages.begin() + index);
    page->disconnect(this);
    if (m_bWizard) {
        m_pStack->removeWidget(page);
    } else {
        // Removing the current tab makes another one current. With the signal blocked that page is
        // not activated, and the removed one gets no OnKillActive.
        const QSignalBlocker blocker(m_pTabs);
        m_pTabs->removeTab(m_pTabs->indexOf(page));
    }
    page->hide();
    page->setParent(nullptr);
    // Forgets the page, so that no later switch calls into it; Start or the next Activate sets a
    // new one.
    if (m_pActive == page)
        m_pActive = nullptr;
}

CGoalSheetPage *CGoalSheet::GetPage(int index) const
{
    // Null for an index outside the list, so callers can pass index + 1 or a -1 without a test of
    // their own.
    return index >= 0 && index < GetPageCount() ? m_aPages[static_cast<size_t>(index)] : nullptr;
}

int CGoalSheet::GetPageIndex(const CGoalSheetPage *page) const
{
    const auto found = std::find(m_aPages.begin(), m_aPages.end(), page);
    return found == m_aPages.end() ? -1 : static_cast<int>(found - m_aPages.begin());
}

void CGoalSheet::SetWizardButtons(int buttons)
{
    m_nButtons = buttons;
    if (!m_bWizard)
        return;
    m_pBack->setEnabled(buttons & PSWIZB_BACK);
    // Next and Finish take turns, and the one shown is the default button. PSWIZB_BACK |
    // PSWIZB_FINISH, for example, enables Back, hides Next and shows Finish.
    const bool finish = buttons & PSWIZB_FINISH;
    m_pNext->setVisible(!finish);
    m_pNext->setEnabled(buttons & PSWIZB_NEXT);
    m_pFinish->setVisible(finish);
    (finish ? m_pFinish : m_pNext)->setDefault(true);
}

void CGoalSheet::Start()
{
    // A page that is already active is kept, so calling Start before DoModal does not activate the
    // first page twice.
    if (!m_pActive && !m_aPages.empty())
        Activate(m_aPages.front());
}

int CGoalSheet::DoModal()
{
    Start();
    return CModalRunner::Run(*this);
}

void CGoalSheet::Activate(CGoalSheetPage *page)
{
    if (!page)
        return;
    // Set before the page is created, so a caption that changes in OnInitDialog already reaches
    // the title.
    m_pActive = page;
    page->EnsureCreated();
    if (m_bWizard) {
        m_pStack->setCurrentWidget(page);
    } else {
        // Without the block, setCurrentWidget would lead to OnTabChanged and from there back here.
        const QSignalBlocker blocker(m_pTabs);
        m_pTabs->setCurrentWidget(page);
    }
    ShowCaption();
    // Comes last, when the controls exist and the page is in front.
    page->OnSetActive();
}

void CGoalSheet::ShowCaption()
{
    if (m_pTitle && m_pActive)
        m_pTitle->setText(m_pActive->Caption());
}

void CGoalSheet::Next()
{
    CGoalSheetPage *page = m_pActive;
    // The order matters: the texts are checked before OnWizardNext may act on them, and either one
    // can keep the page in front. OnKillActive follows only when both agree.
    if (!m_bWizard || !page || !(m_nButtons & PSWIZB_NEXT) || !page->CheckTexts() || !page->OnWizardNext())
        return;
    page->OnKillActive();
    // The page may have changed the pages that follow it.
    if (CGoalSheetPage *next = GetPage(GetPageIndex(page) + 1))
        Activate(next);
}

void CGoalSheet::Back()
{
    CGoalSheetPage *page = m_pActive;
    // No CheckTexts here, so the user can go back from a page that is only partly filled in.
    if (!m_bWizard || !page || !(m_nButtons & PSWIZB_BACK))
        return;
    const int index = GetPageIndex(page);
    if (index <= 0)
        return;
    page->OnKillActive();
    Activate(GetPage(index - 1));
}

void CGoalSheet::Finish()
{
    if (!m_bWizard || !(m_nButtons & PSWIZB_FINISH))
        return;
    // Checks the active page only; Next has checked the pages it left.
    if (m_pActive && !m_pActive->CheckTexts())
        return;
    if (m_pActive)
        m_pActive->OnKillActive();
    accept();
}

void CGoalSheet::Ok()
{
    if (m_bWizard)
        return;
    // Pages never shown have no controls to check. The first page that fails is brought to the
    // front and the sheet stays open; accept is reached only when all shown pages pass.
    for (CGoalSheetPage *page : m_aPages) {
        if (page->IsCreated() && !page->CheckTexts()) {
            SetActivePage(GetPageIndex(page));
            return;
        }
    }
    // Every page that was shown takes its controls' values; the others keep their fields.
    for (CGoalSheetPage *page : m_aPages)
        if (page->IsCreated())
            page->OnKillActive();
    accept();
}

void CGoalSheet::SetActivePage(int index)
{
    if (m_bWizard) {
        // In a wizard this jumps straight to the page, with no check and no OnKillActive for the
        // page being left.
        Activate(GetPage(index));
        return;
    }
    if (index >= 0 && index < GetPageCount())
        m_pTabs->setCurrentIndex(m_pTabs->indexOf(GetPage(index)));
}

void CGoalSheet::OnTabChanged(int index)
{
    // Keeps a page that changes the tab from within OnKillActive or OnSetActive from starting a
    // second switch inside the first.
    if (m_bSwitching)
        return;
    m_bSwitching = true;
    if (m_pActive)
        m_pActive->OnKillActive();
    // An index without a page gives null here, which Activate ignores.
    Activate(qobject_cast<CGoalSheetPage *>(m_pTabs->widget(index)));
    m_bSwitching = false;
}
