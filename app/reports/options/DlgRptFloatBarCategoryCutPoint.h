#pragma once

#include "app/reports/SlicedVariable.h"
#include "app/reports/options/ReportOptionsDialog.h"
#include "platform/base/Types.h"

class CJOVDoc;
class QComboBox;
class QListWidget;
class QPushButton;

// Slices a Category variable: every category (stored value above 0) becomes one slice; the
// user orders them from the top slice down and picks the standard slice. The caller's
// variable takes the slices on OK only; the caller copies m_nStandard into it.
class CDlgRptFloatBarCategoryCutPoint : public CReportOptionsDialog
{
    Q_OBJECT
public:
    explicit CDlgRptFloatBarCategoryCutPoint(QWidget *parent = nullptr);
    ~CDlgRptFloatBarCategoryCutPoint() override;

    CJOVDoc *m_pDoc = nullptr;
    CSlicedVariable *m_pVariable = nullptr;
    BOOL m_bFirstSlicing = TRUE;
    // In: the standard slice (0 = lowest); out: the chosen one, -1 for none.
    int m_nStandard = 0;

    void OnInitDialog() override;
    // Moves the selected line one place up (or down); the standard follows its item.
    void OnChangeOrder(BOOL up);
    void accept() override;

    QListWidget *CategoryList() const { return m_pList; }
    QComboBox *StandardCombo() const { return m_pStandard; }
    QPushButton *UpButton() const { return m_pUp; }
    QPushButton *DownButton() const { return m_pDown; }
    QPushButton *BackButton() const { return m_pCancel; }

private:
    QComboBox *m_pName;
    QListWidget *m_pList;
    QPushButton *m_pUp;
    QPushButton *m_pDown;
    QComboBox *m_pStandard;
    bool m_bReady = false;
};
