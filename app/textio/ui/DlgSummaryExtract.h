#pragma once

#include "app/document/CommandPrompts.h"
#include "app/document/ui/ListVariables.h"

#include <QDialog>

#include <vector>

class CComboYears;
class CFilterList;
class CGroupChoice;
class CJOVDoc;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The Summary Extract dialog: up to eight Number, Category or Decimal variables, the main
// group, one year or a range of years, the operator for numeric variables and the file.
class CDlgSummaryExtract : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxVariables = 8;

    CDlgSummaryExtract(CJOVDoc &doc, CFilterList &groups, QWidget *parent = nullptr);

    void OnMultipleYears();
    void OnSingleYear();
    void OnBrowse();
    void accept() override;
    // The choice, after OK.
    CSummaryExtractChoice Choice() const;

    // Lets tests stand in for the save dialog.
    std::function<QString()> m_browse;

    int m_bMultipleYears = 1;
    int m_bAverage = 1;
    int m_nStartYear = 0;
    int m_nEndYear = 0;
    int m_nSingleYear = 0;
    QString m_strFileName;
    std::vector<CListVariables::Triple> m_aItems;

    CListVariables *Variables() const { return m_pVariables; }
    CGroupChoice *Groups() const { return m_pGroups; }
    CComboYears *StartYear() const { return m_pStart; }
    CComboYears *EndYear() const { return m_pEnd; }
    CComboYears *SingleYear() const { return m_pSingle; }
    QRadioButton *MultipleButton() const { return m_pMultiple; }
    QRadioButton *SingleButton() const { return m_pSingleButton; }
    QRadioButton *AverageButton() const { return m_pAverage; }
    QRadioButton *MiddleButton() const { return m_pMiddle; }
    QLabel *FileLabel() const { return m_pFile; }

private:
    CJOVDoc &m_doc;
    CListVariables *m_pVariables;
    CGroupChoice *m_pGroups;
    CComboYears *m_pStart;
    CComboYears *m_pEnd;
    CComboYears *m_pSingle;
    QRadioButton *m_pMultiple;
    QRadioButton *m_pSingleButton;
    QRadioButton *m_pAverage;
    QRadioButton *m_pMiddle;
    QLabel *m_pFile;
};
