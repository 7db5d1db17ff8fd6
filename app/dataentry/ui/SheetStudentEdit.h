#pragma once

#include "platform/base/Types.h"

#include <QDialog>
#include <QPushButton>
#include <QStringList>

#include <functional>
#include <vector>

class CDaoDatabase;
class CDatabaseDesc;
class CJOVDoc;
class CPropPageBlank;
class CRecAnnualBackground;
class CRecAnnualOptionalBackground;
class CRecAnnualOutcome;
class CRecStudentBackground;
class CRecTeachers;
class CSheetStudentEdit;
class CStudentRecordSources;
class QTabWidget;

// Next or Previous of the record sheet.
class CSheetNavButton : public QPushButton
{
    Q_OBJECT
public:
    CSheetNavButton(const QString &text, int step, CSheetStudentEdit *pSheet);

private:
    CSheetStudentEdit *m_pSheet;
    int m_nStep;
};

// The modal tabbed window in which a student's records are viewed and edited, one (student,
// year) pair at a time, with Next and Previous stepping through the caller's list. Pages save
// when they are left; once a page has been shown OK reads "Close" and Cancel is disabled.
class CSheetStudentEdit : public QDialog
{
    Q_OBJECT
public:
    explicit CSheetStudentEdit(const QString &caption = QString(), QWidget *parent = nullptr);
    ~CSheetStudentEdit() override;

    BOOL SetRecordSources(CStudentRecordSources *pSources);
    CStudentRecordSources *GetRecordSources() const { return m_pSources; }
    BOOL RequeryStudent();

    // The pages are the sheet's children; tabs in the order added.
    void AddPage(CPropPageBlank *pPage);
    int GetPageCount() const;
    CPropPageBlank *GetPage(int index) const;
    CPropPageBlank *GetActivePage() const;
    int GetActiveIndex() const { return m_nActive; }
    // Moves to the tab as a click on it would: refused when the page left refuses.
    bool SetActivePage(int index);

    // Creates the buttons' states and shows the first page.
    void OnInitDialog();
    // The Next (1) and Previous (-1) buttons; FALSE when the page refused to be left.
    BOOL Navigate(int step);
    // The first fill of a page turns OK into Close and disables Cancel.
    void CancelToClose();

    QPushButton *NextButton() const { return m_pNext; }
    QPushButton *PreviousButton() const { return m_pPrevious; }
    QPushButton *CloseButton() const { return m_pOK; }
    QPushButton *CancelButton() const { return m_pCancel; }

    CRecStudentBackground *StudentBackground() const;
    CRecAnnualOutcome *AnnualOutcome() const;
    CRecAnnualBackground *AnnualBackground() const;
    CRecAnnualOptionalBackground *AnnualOptionalBackground() const;
    CRecTeachers *Teachers() const;
    // The year of the pair shown.
    int CurrentYear() const;

    BOOL m_bChanged = FALSE;
    // The students whose records a page saved, each once.
    QStringList m_aChangedIDs;
    // A page saved the current student's records.
    void MarkChanged();

public slots:
    // Close leaves the active page first; a page that refuses keeps the sheet open.
    void accept() override;
    void reject() override;

private:
    void OnTabChanged(int index);
    void UpdateButtons();

    CStudentRecordSources *m_pSources = nullptr;
    QTabWidget *m_pTabs;
    CSheetNavButton *m_pNext;
    CSheetNavButton *m_pPrevious;
    QPushButton *m_pOK;
    QPushButton *m_pCancel;
    int m_nActive = -1;
    bool m_bSwitching = false;
    bool m_bClosedToCancel = false;
};

// The whole edit of the records (ids[i], years[i]) from index on: builds the recordsets and
// the six pages from the dictionary, runs the sheet through run (exec without one) and
// closes everything. TRUE when a page saved a change (the students changed in *pEdited when
// given); FALSE when nothing could be shown.
BOOL EditStudentRecord(CJOVDoc &doc, const QStringList &ids, const std::vector<int> &years, int index, QWidget *parent,
                       const std::function<int(CSheetStudentEdit &)> &run = {}, QStringList *pEdited = nullptr);
