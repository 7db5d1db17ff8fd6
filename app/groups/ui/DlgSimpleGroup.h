#pragma once

#include "app/database/ColumnDesc.h"
#include "app/groups/ui/SimpleGroupForm.h"
#include "platform/base/Types.h"

#include <QDialog>

class CJOVDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Defines a custom group: a variable, a comparison and a value, two values or a category,
// and a name. The caller sets m_pDoc (and for an edit m_bEditing and the presets), runs it,
// and after OK reads the members (Values() gives them together).
class CDlgSimpleGroup : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSimpleGroup(QWidget *parent = nullptr);

    void OnInitDialog();
    // The user's choices, as the controls' handlers see them.
    void OnVariableChanged();
    void OnOperatorChanged();
    void OnValueChanged();
    void OnCategoryChanged();
    void OnNameChanged();
    void accept() override;

    // Chooses the variable of the column as the user would; FALSE when it is not offered.
    BOOL ChooseColumn(int column);
    CSimpleGroupValues Values() const;
    void SetPresets(const CSimpleGroupValues &values);

    BOOL m_bEditing = FALSE;
    CJOVDoc *m_pDoc = nullptr;
    int m_nColumn = -1;
    int m_nOperator = -1;
    int m_nCategory = -1;
    QString m_strValue;
    QString m_strName;
    QString m_strValue2;
    CColumnDesc m_colDesc;

    QComboBox *VariableCombo() const { return m_pVariable; }
    QComboBox *OperatorCombo() const { return m_pOperator; }
    QComboBox *CategoryCombo() const { return m_pCategory; }
    QLineEdit *ValueEdit() const { return m_pValue; }
    QLineEdit *Value2Edit() const { return m_pValue2; }
    QLineEdit *NameEdit() const { return m_pName; }
    QPushButton *OkButton() const { return m_pOk; }
    bool IsRangeShown() const;
    QString RangeText() const;
    bool IsSecondValueShown() const;
    bool IsCategoryShown() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillVariables();
    int SelectedColumn() const;
    void FillComparisons();
    void ShowValueControls();
    void ShowSecondValue();
    void ShowRange(bool show);
    void UpdateOK();
    void ComposeName();
    void FitName();
    void ReadControls();

    QLabel *m_pVariableLabel;
    QLabel *m_pValueLabel;
    QLabel *m_pNameLabel;
    QLabel *m_pAndLabel;
    QLabel *m_pRangeIcon;
    QLabel *m_pRangeLabel;
    QLabel *m_pRangeText;
    QComboBox *m_pVariable;
    QComboBox *m_pOperator;
    QComboBox *m_pCategory;
    QLineEdit *m_pValue;
    QLineEdit *m_pValue2;
    QLineEdit *m_pName;
    QPushButton *m_pOk;
    bool m_bInitialised = false;
};
