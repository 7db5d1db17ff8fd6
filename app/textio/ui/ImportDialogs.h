#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QCheckBox;

// The small pages of the import and export wizards. Each is shown modally; the caller fills
// its fields before and reads them after.

// The two separators as indexes into TextParser's separator table; the export wizard offers
// the first six entries only (no tab).
class CDlgImportSeparators : public QDialog
{
    Q_OBJECT
public:
    // The end code of "< Back" (export wizard only).
    static constexpr int kBack = -47;

    explicit CDlgImportSeparators(QWidget *parent = nullptr, bool withTab = true, bool exportButtons = false);

    int m_nItems = -1;
    int m_nStudents = -1;

    QComboBox *ItemsBox() const { return m_pItems; }
    QComboBox *StudentsBox() const { return m_pStudents; }
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QComboBox *m_pItems;
    QComboBox *m_pStudents;
};

// "Is the first row a header?" with the first row's items.
class CDlgImportHeaderRow : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgImportHeaderRow(const QStringList &firstRow, QWidget *parent = nullptr);

    int m_bHeader = 1;
    QRadioButton *YesButton() const { return m_pYes; }
    QRadioButton *NoButton() const { return m_pNo; }
    QListWidget *RowItems() const { return m_pItems; }
    void accept() override;

private:
    QRadioButton *m_pYes;
    QRadioButton *m_pNo;
    QListWidget *m_pItems;
};

// Which names the imported variables get, and whether they join the database view.
class CDlgImportVariableNames : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgImportVariableNames(QWidget *parent = nullptr);

    int m_nChoice = 1; // 0 current JOV names, 1 the file's names
    bool m_bShowNew = false;
    QRadioButton *CurrentNames() const { return m_pCurrent; }
    QRadioButton *FileNames() const { return m_pFile; }
    QCheckBox *ShowNew() const { return m_pShow; }
    void accept() override;

private:
    QRadioButton *m_pCurrent;
    QRadioButton *m_pFile;
    QCheckBox *m_pShow;
};

// Import new data or export the current data.
class CDlgImportExport : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgImportExport(QWidget *parent = nullptr);

    int m_nChoice = -1;
    QRadioButton *ImportButton() const { return m_pImport; }
    QRadioButton *ExportButton() const { return m_pExport; }
    void accept() override;

private:
    QRadioButton *m_pImport;
    QRadioButton *m_pExport;
};

// The format of a Date column's items, as an index of its list.
class CDlgDateFormat : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgDateFormat(QWidget *parent = nullptr);

    int m_nIndex = 0;
    // Names the file's column whose dates the dialog asks about.
    void SetColumn(const QString &column);
    // Some of the column's first dates, which no format of the list reads all of: the dialog
    // says so and shows them. Empty: nothing is said.
    void SetUnreadDates(const QStringList &dates);
    QComboBox *Formats() const { return m_pFormats; }
    QLabel *ColumnLabel() const { return m_pColumn; }
    QLabel *NoticeLabel() const { return m_pNotice; }
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_pColumn;
    QComboBox *m_pFormats;
    QLabel *m_pNotice;
};

// The notice shown while the review page reads the file.
class CDlgImportWait : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgImportWait(QWidget *parent = nullptr);
};
