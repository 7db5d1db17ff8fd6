#pragma once

#include "app/database/ColumnDesc.h"
#include "app/reports/CutPoints.h"
#include "app/reports/SlicedVariable.h"
#include "app/reports/options/ReportOptionsDialog.h"
#include "platform/base/Types.h"

#include <array>

class CJOVDoc;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QFrame;

// Cuts a Number or Decimal sliced variable into 3 to 6 slices with labels, bounds and a
// standard slice. The dialog works on its own copy of the variable: the caller's variable
// takes the result on OK only, so "<Back" leaves it as it was. Rows are numbered from the
// bottom; row k holds slice k-1.
class CDlgRptFloatBarCutPoint : public CReportOptionsDialog
{
    Q_OBJECT
public:
    explicit CDlgRptFloatBarCutPoint(QWidget *parent = nullptr);
    ~CDlgRptFloatBarCutPoint() override;

    // In: set before the dialog runs.
    CJOVDoc *m_pDoc = nullptr;
    CSlicedVariable *m_pVariable = nullptr;
    BOOL m_bNewSlicing = FALSE;
    BOOL m_bFollower = FALSE;
    BOOL m_bWiden = FALSE;
    BOOL m_bCountDiffers = FALSE;
    int m_nStandardIn = 0;
    int m_nCountIn = 4;
    BOOL m_bHideStandard = FALSE;

    void OnInitDialog() override;
    void OnCountChanged();
    void OnStandardClicked(int slice);
    void OnHighEdited(int row);
    void accept() override;

    // The working rows and state, for the owner's tests.
    const CSlicedVariable &Working() const { return m_variable; }
    int GetCount() const { return m_nCount; }
    int GetStandard() const { return m_nStandard; }
    QComboBox *CountCombo() const { return m_pCount; }
    QLineEdit *LowEdit(int row) const { return m_aLow[static_cast<size_t>(row - 1)]; }
    QLineEdit *HighEdit(int row) const { return m_aHigh[static_cast<size_t>(row - 1)]; }
    QLineEdit *LabelEdit(int row) const { return m_aLabel[static_cast<size_t>(row - 1)]; }
    QRadioButton *StandardButton(int slice) const { return m_aStandard[static_cast<size_t>(slice)]; }
    QFrame *StandardLine(int slice) const { return m_aLine[static_cast<size_t>(slice)]; }
    QPushButton *BackButton() const { return m_pCancel; }

private:
    void SetDefaultCutPoints(int low, int high, int n);
    void EnableRows();
    void ShowStandardLine();
    void ReadRows();
    void WriteRows();
    QString FormatBound(int stored) const;
    BOOL ParseBound(QLineEdit &edit, int *pStored);
    void ShowError(const QString &log, const QString &text);

    CSlicedVariable m_variable;
    CColumnDesc m_desc;
    std::vector<CutPoints::Row> m_rows;
    int m_nCount = 4;
    int m_nStandard = -1;
    bool m_bReady = false;
    QLineEdit *m_pName;
    QComboBox *m_pCount;
    std::array<QLineEdit *, CutPoints::kMaxSlices> m_aLow{};
    std::array<QLineEdit *, CutPoints::kMaxSlices> m_aLabel{};
    std::array<QLineEdit *, CutPoints::kMaxSlices> m_aHigh{};
    std::array<QRadioButton *, CutPoints::kMaxSlices> m_aStandard{};
    std::array<QFrame *, CutPoints::kMaxSlices> m_aLine{};
};
