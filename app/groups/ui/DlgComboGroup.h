#pragma once

#include "platform/base/Types.h"

#include <QDialog>

#include <array>

class CFilter;
class CFilterList;
class CJOVDoc;
class CMultiFilter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Names a combo group and chooses its members, one per row; each row's group is chosen in
// a nested groups dialog. The combo group is owned by the document's list; the members go
// into it as the rows change.
class CDlgComboGroup : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kRows = 8;
    enum RowItem { kShownItem = 0, kSetItem = 1, kRemoveItem = 2 };

    explicit CDlgComboGroup(QWidget *parent = nullptr);

    void OnInitDialog();
    // A row's drop-down choice: "Set Group" runs the nested groups dialog, "Remove Group"
    // empties the row.
    void OnRowChosen(int row, int item);
    void OnNameChanged();
    void accept() override;

    CJOVDoc *m_pDoc = nullptr;
    CMultiFilter *m_pCombo = nullptr;
    CFilterList *m_pFilterList = nullptr;
    QString m_strName;
    std::array<CFilter *, kRows> m_apMembers{};

    QComboBox *Row(int row) const { return m_apRows[static_cast<size_t>(row)]; }
    QLineEdit *NameEdit() const { return m_pName; }
    QString ContentsText() const;
    QPushButton *OkButton() const { return m_pOk; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetGroup(int row);
    void FillRow(int row, const QString &text);
    // Rows whose group has left the list hold nothing from then on.
    void DropVanishedMembers();
    void Rebuild();
    void UpdateOK();

    QLabel *m_pNameLabel;
    QLabel *m_pContentsLabel;
    QLabel *m_pGroupsLabel;
    QLineEdit *m_pName;
    QPlainTextEdit *m_pContents;
    std::array<QComboBox *, kRows> m_apRows{};
    QPushButton *m_pOk;
    bool m_bInitialised = false;
};
