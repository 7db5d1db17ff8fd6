#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

// Renames the six optional labels: the combo shows them, the edit renames the selected one as
// it is typed. The caller copies the texts in before and takes them back only after OK.
class CDlgRenameLabel : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kLabelCount = 6;
    static constexpr int kMaxNameLength = 16;

    explicit CDlgRenameLabel(QWidget *parent = nullptr);

    // Label 1 first.
    std::array<QString, kLabelCount> m_strLabels;
    int m_nSelected = -1;
    QString m_strNewName;

    QComboBox *LabelCombo() const { return m_pCombo; }
    QLineEdit *NameEdit() const { return m_pEdit; }

    // Fills the combo from the labels and selects label 1; done again when shown.
    void UpdateControls();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OnSelectionChanged(int index);
    void OnNameEdited(const QString &text);

    QLabel *m_pNewNameLabel;
    QLabel *m_pCurrentNameLabel;
    QLineEdit *m_pEdit;
    QComboBox *m_pCombo;
    bool m_bShown = false;
};
