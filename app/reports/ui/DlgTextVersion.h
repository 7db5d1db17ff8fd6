#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QListWidget;
class QPagedPaintDevice;
class QPrinter;

// The lines of a text version as the dialog shows and prints them: a line ends at a carriage
// return, the character after it is skipped, tabs are dropped, and what follows the last
// carriage return (possibly nothing) is the last line.
QStringList SplitTextVersion(const QString &text);

// Prints the lines on the device in "Arial", a new page whenever one is full; the number of
// pages, 0 when the device would not print.
int PrintTextVersion(QPagedPaintDevice &device, const QString &text);

// Shows a report's text version line by line; "Print" prints it and closes the dialog.
class CDlgTextVersion : public QDialog
{
    Q_OBJECT
public:
    // Asks for the printer; false for Cancel. The default shows the print dialog.
    using PrinterChooser = std::function<bool(QPrinter &printer, QWidget *parent)>;

    explicit CDlgTextVersion(QWidget *parent = nullptr);

    QString m_strText;

    void OnInitDialog();
    void OnPrint();
    void SetPrinterChooser(PrinterChooser chooser) { m_chooser = std::move(chooser); }

    QListWidget *Lines() const { return m_pLines; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QListWidget *m_pLines;
    PrinterChooser m_chooser;
    bool m_bInitialised = false;
};
