#pragma once

#include "app/dataentry/RecordPageTable.h"
#include "platform/base/Types.h"

#include <QString>
#include <QWidget>

#include <map>
#include <vector>

class CDatabaseDesc;
class CRecAnnualBackground;
class CRecAnnualOptionalBackground;
class CRecAnnualOutcome;
class CRecStudentBackground;
class CSheetStudentEdit;
class QComboBox;
class QLabel;

// One tab of the student record sheet. Its template holds, for every column it can show, a
// label, a value edit and a drop-down list at the same place (or three small edits for a
// date); the document binds columns to those controls. The page shows the current student's
// stored values, checks what the user typed and writes it into the sheet's recordsets when
// the tab is left.
class CPropPageBlank : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxControls = 50;

    explicit CPropPageBlank(QWidget *parent = nullptr);
    ~CPropPageBlank() override;

    // Builds the template's controls, all visible, none bound yet.
    void Construct(const CRecordPageTemplate &pageTemplate);
    const QString &GetCaption() const { return m_strCaption; }
    BOOL Initialize(CSheetStudentEdit *pSheet, CDatabaseDesc *pDBDesc);

    BOOL AddControl(int column, int valueID, int listID, int labelID);
    BOOL AddDateControl(int column, int monthID, int dayID, int yearID, int labelID);
    // Hides the template's controls that no binding uses.
    void HideUnboundControls();

    // Fills the controls for the current student once after each move of the sheet.
    virtual BOOL OnSetActive();
    // Checks, and saves what changed; FALSE keeps the user on the tab.
    virtual BOOL OnKillActive();

    BOOL IsValid();
    BOOL HasChanged();
    BOOL SaveInfo();

    int GetControlCount() const { return m_nControlCount; }
    // The control of a template id; null when the template has none.
    QWidget *Control(int id) const;
    QString ControlText(int id) const;
    void SetControlText(int id, const QString &text);
    QComboBox *List(int id) const;

    BOOL m_bFilled = FALSE;

protected:
    using Binding = CRecordBinding;
    // The sheet's four student rows, in the order the dictionary's field calls take them.
    struct Rows
    {
        CRecStudentBackground *studentBackground = nullptr;
        CRecAnnualBackground *annualBackground = nullptr;
        CRecAnnualOutcome *annualOutcome = nullptr;
        CRecAnnualOptionalBackground *annualOptionalBackground = nullptr;
    };
    Rows SheetRows() const;
    CSheetStudentEdit *m_pSheet = nullptr;
    CDatabaseDesc *m_pDBDesc = nullptr;
    int m_nControlCount = 0;
    std::vector<Binding> m_aBindings;
    // Per binding, whether the last HasChanged found it changed.
    std::vector<bool> m_aChanged;
    // What the last HasChanged found to mark as in use once the rows hold the entries.
    struct PendingUse
    {
        int column = -1;
        bool activates = false;
        int enteredValue = 0;
    };
    std::vector<PendingUse> m_aPendingUses;

private:
    BOOL Fail(const QString &message) const;
    // Reads the stored values into the bound controls.
    BOOL FillControls();
    // Marks the column as holding data; an annual Number or Decimal variable that never
    // held data takes the entry as both of its bounds.
    void MarkUsed(int column, bool activates, int enteredValue);
    // The box for entries the file did not take: their fields are named, and they stay on the
    // page.
    void ShowNotSaved();
    // An editable list's typed text that names one of its entries (in any case) selects that
    // entry; otherwise the text to show, naming the variable. Empty when nothing is typed.
    QString TakeTypedCategory(int listID, const QString &name);
    BOOL StoreBindings();

    QString m_strCaption;
    std::map<int, QWidget *> m_controls;
};
