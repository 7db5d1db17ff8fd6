#pragma once

#include <QDialog>

class CCategoryArray;
class QComboBox;
class QLabel;

// Picks two categories: the one to merge (a category proper) and the one it goes into (any
// category, the reserved ones included). The caller presets m_pCategories and m_nMergeValue,
// calls UpdateControls, and reads both values after OK.
class CDlgCategoryMerge : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgCategoryMerge(QWidget *parent = nullptr);

    int m_nMergeValue = -1;
    int m_nIntoValue = -1;
    // Not owned.
    const CCategoryArray *m_pCategories = nullptr;

    // Fills both lists from the categories with the preset values selected; "Into" leaves out
    // the category chosen in "Merge", and follows that choice.
    void UpdateControls();
    // OK: the stored values of both selections, then closes; with either list empty, closes
    // as Cancel.
    void accept() override;

    QComboBox *MergeCombo() const { return m_pMerge; }
    QComboBox *IntoCombo() const { return m_pInto; }

private:
    void FillInto();

    QLabel *m_pMergeLabel;
    QLabel *m_pIntoLabel;
    QComboBox *m_pMerge;
    QComboBox *m_pInto;
};
