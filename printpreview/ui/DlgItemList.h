#pragma once

#include "platform/gdi/GdiObject.h"
#include "platform/ui/DialogRunner.h"

#include <QDialog>

#include <functional>
#include <optional>

class CColorButton;
class CNumberEdit;
class CRadioGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// One item of a control's list as the item dialog edits it.
struct CListItem
{
    QString m_strLabel;
    int m_nValue = 0;
    int m_nValue2 = 0;
    COLORREF m_crColor = 0;
};

// What a list dialog shows and how it reaches the control's item operations.
struct CItemListSetup
{
    enum class Colour { None, Button, Codes, Scheme };

    QString m_strCaption;
    QString m_strItemCaption;
    // Shown when the control refuses an added item.
    QString m_strRefusal;
    int m_nValueMin = -1000;
    int m_nValueMax = 1000;
    // The value is refused outside its range (else only a non-number is).
    bool m_bValueRangeChecked = false;
    // A second value with the two column labels (compare items).
    bool m_bValue2 = false;
    QString m_strPriLabel;
    QString m_strCmpLabel;
    Colour m_colour = Colour::None;
    // The colour scheme's two colours (multi-bars in the bi-colour scheme).
    COLORREF m_crPrimary = 0;
    COLORREF m_crComparison = 0;
    // The colour a new item starts with.
    COLORREF m_crNew = 0;
    QString m_strValueFormat = QStringLiteral("%1");
    // Text lists keep the edited item selected by its label; drawn lists select nothing.
    bool m_bKeepSelection = false;

    std::function<int()> count;
    std::function<CListItem(int)> get;
    std::function<bool(const CListItem &)> add;
    std::function<void(int, const CListItem &)> set;
    std::function<void(int, int)> move;
    std::function<void(int)> remove;
    std::function<int(const QString &)> indexOf;
    // Empty: no "&Normalize" button.
    std::function<void()> normalize;
    // The swatch drawn beside a row; none when empty.
    std::function<std::optional<COLORREF>(int)> swatch;
};

// A control's item list: add, remove, move and edit its items at once.
class CDlgItemList : public QDialog
{
    Q_OBJECT

public:
    CDlgItemList(CItemListSetup setup, QWidget *parent = nullptr, CDialogRunner runner = {});

    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnProperties();
    void OnNormalize();

    QListWidget *List() const { return m_list; }

private:
    void Fill();
    void UpdateButtons();
    int Selected() const;

    CItemListSetup m_setup;
    CDialogRunner m_runner;
    QListWidget *m_list;
    QPushButton *m_remove;
    QPushButton *m_up;
    QPushButton *m_down;
    QPushButton *m_properties;
};

// One item: label, value (and a second value), colour as the list has them.
class CDlgListItem : public QDialog
{
    Q_OBJECT

public:
    CDlgListItem(const CItemListSetup &setup, const CListItem &item, QWidget *parent = nullptr);

    bool OnOK();

    CListItem m_item;

private:
    const CItemListSetup &m_setup;
    QLineEdit *m_editLabel;
    CNumberEdit *m_editValue;
    CNumberEdit *m_editValue2 = nullptr;
    CColorButton *m_colour = nullptr;
    CRadioGroup *m_codes = nullptr;
    CRadioGroup *m_scheme = nullptr;
};
