#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

#include <vector>

class CGoalSheet;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;

// One page of the goal sheet. Its controls exist from construction; the page sets them up
// from its fields the first time it is shown.
class CGoalSheetPage : public QWidget
{
    Q_OBJECT
public:
    explicit CGoalSheetPage(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const { return m_strCaption; }
    void SetCaption(const QString &caption);
    bool IsCreated() const { return m_bCreated; }
    // Runs OnInitDialog once.
    void EnsureCreated();

    // The first showing of the page.
    virtual void OnInitDialog() {}
    // The page becomes the shown one.
    virtual void OnSetActive() {}
    // The sheet leaves the page (another page is shown, or the sheet closes with OK or
    // Finish).
    virtual void OnKillActive() {}
    // Next in the wizard; FALSE keeps the wizard on the page.
    virtual bool OnWizardNext() { return true; }
    // False, after telling the user, when a text typed on the page cannot be kept; the
    // sheet then stays on the page.
    virtual bool CheckTexts() { return true; }

signals:
    void CaptionChanged();

private:
    QString m_strCaption;
    bool m_bCreated = false;
};

// The goal sheet: a wizard (Back, Next, Finish, Cancel) or a tabbed sheet (OK, Cancel) of
// goal sheet pages. The sheet shows the pages but never owns them; whoever made a page
// deletes it, and the sheet hands its pages back when it goes.
class CGoalSheet : public QDialog
{
    Q_OBJECT
public:
    enum WizardButton { PSWIZB_BACK = 1, PSWIZB_NEXT = 2, PSWIZB_FINISH = 4 };

    explicit CGoalSheet(bool wizard, QWidget *parent = nullptr);
    ~CGoalSheet() override;
    CGoalSheet(const CGoalSheet &) = delete;
    CGoalSheet &operator=(const CGoalSheet &) = delete;

    bool IsWizardMode() const { return m_bWizard; }
    void AddPage(CGoalSheetPage *page);
    void RemovePage(CGoalSheetPage *page);
    int GetPageCount() const { return static_cast<int>(m_aPages.size()); }
    CGoalSheetPage *GetPage(int index) const;
    int GetPageIndex(const CGoalSheetPage *page) const;
    CGoalSheetPage *GetActivePage() const { return m_pActive; }
    int GetActiveIndex() const { return GetPageIndex(m_pActive); }
    void SetWizardButtons(int buttons);
    int GetWizardButtons() const { return m_nButtons; }

    // Shows the first page and runs the sheet modally: QDialog::Accepted after Finish or OK.
    int DoModal();
    // Shows the first page without running the sheet (DoModal does it first).
    void Start();

    // The buttons, also for tests.
    void Next();
    void Back();
    void Finish();
    void Ok();
    // Tabbed sheet: shows the page at index as a click on its tab does.
    void SetActivePage(int index);

    QPushButton *BackButton() const { return m_pBack; }
    QPushButton *NextButton() const { return m_pNext; }
    QPushButton *FinishButton() const { return m_pFinish; }
    QPushButton *OkButton() const { return m_pOk; }
    QPushButton *CancelButton() const { return m_pCancel; }

private:
    void Activate(CGoalSheetPage *page);
    void OnTabChanged(int index);
    void ShowCaption();

    bool m_bWizard;
    std::vector<CGoalSheetPage *> m_aPages;
    CGoalSheetPage *m_pActive = nullptr;
    int m_nButtons = PSWIZB_BACK | PSWIZB_NEXT;
    bool m_bSwitching = false;

    QLabel *m_pTitle = nullptr;
    QStackedWidget *m_pStack = nullptr;
    QTabWidget *m_pTabs = nullptr;
    QPushButton *m_pBack = nullptr;
    QPushButton *m_pNext = nullptr;
    QPushButton *m_pFinish = nullptr;
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
};
