/*
 * Declares two export pages that exchange data with their caller through public fields, set up
 * before the page runs and read after it is accepted. The accessors expose the widgets themselves,
 * so a page can also be driven from code.
 */
#pragma once

#include <QDialog>

#include <vector>

class CFilterList;
class CGroupChoice;
class CJOVDoc;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The variables page of the export: the used variables to choose from, the chosen ones
// (Student ID and Year first, always), the year, the header and code-book options and the
// group.
class CDlgExportVariables : public QDialog
{
    Q_OBJECT
public:
    // The document and the group list are kept by reference and must outlive the dialog.
    CDlgExportVariables(CJOVDoc &doc, CFilterList &groups, QWidget *parent = nullptr);

    void OnSelect();
    void OnDeselect();
    void OnSelectAll();
    void OnIgnoreRest();

    // Column numbers, in the order of the list rows. Changing them from outside does not redraw
    // the lists, because Refill is private.
    std::vector<int> m_aAvailable;
    std::vector<int> m_aSelected;
    // Starts as the preferred year; accept replaces it with the number in the edit box.
    int m_nYear = 0;
    bool m_bHeader = true;
    bool m_bCodeBook = true;

    void accept() override;
    QListWidget *AvailableList() const { return m_pAvailable; }
    QListWidget *SelectedList() const { return m_pSelected; }
    QListWidget *ItemList() const { return m_pItems; }
    QLineEdit *YearEdit() const { return m_pYear; }
    QPushButton *NextButton() const { return m_pNext; }
    QPushButton *SelectButton() const { return m_pSelect; }
    QPushButton *DeselectButton() const { return m_pDeselect; }
    QPushButton *SelectAllButton() const { return m_pSelectAll; }
    QPushButton *IgnoreRestButton() const { return m_pIgnoreRest; }
    CGroupChoice *Groups() const { return m_pGroups; }

private:
    void Refill();
    void ShowItems(int column);
    void UpdateButtons();

    CJOVDoc &m_doc;
    QListWidget *m_pAvailable;
    QListWidget *m_pSelected;
    QListWidget *m_pItems;
    QLineEdit *m_pYear;
    QCheckBox *m_pHeader;
    QCheckBox *m_pCodeBook;
    CGroupChoice *m_pGroups;
    QPushButton *m_pSelect;
    QPushButton *m_pDeselect;
    QPushButton *m_pSelectAll;
    QPushButton *m_pIgnoreRest;
    QPushButton *m_pNext;
    // Lets Next be pressed while variables are still available. Deselecting a variable clears it.
    bool m_bIgnoredRest = false;
};

// How categories are written, with an example of one category.
class CDlgExportCategories : public QDialog
{
    Q_OBJECT
public:
    // Differs from the Accepted (1) and Rejected (0) results of QDialog, so the caller can tell
    // Back from Cancel.
    static constexpr int kBack = -47;

    explicit CDlgExportCategories(QWidget *parent = nullptr);

    int m_nMode = 0;
    QString m_strName;
    QString m_strStoredValue;
    QString m_strFileValue;

    void ShowExample();
    void accept() override;
    // The mode is not checked and must be 0, 1 or 2.
    QRadioButton *ModeButton(int mode) const { return m_apModes[mode]; }

private:
    QRadioButton *m_apModes[3];
    QLineEdit *m_pName;
    QLineEdit *m_pStored;
    QLineEdit *m_pFile;
};
