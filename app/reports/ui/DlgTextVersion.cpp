/*
 * Splits a report's text into lines once for the list on screen and once for the printer, through
 * the same function, so that both show the same lines. Printing goes from OnPrint to the chooser,
 * which sets up the printer, and then to PrintTextVersion, which does its own paging.
 */
#include "app/reports/ui/DlgTextVersion.h"

#include "platform/gdi/DC.h"
#include "platform/ui/LabelFont.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

QStringList SplitTextVersion(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            lines.append(line);
            line.clear();
            // Skips one character whatever it is. "A\r\nB\r\n" gives "A", "B" and an empty last
            // line; a line feed without a carriage return before it stays in the line.
            ++i; // the line feed
        } else if (c != QLatin1Char('\t')) {
            line += c;
        }
    }
    lines.append(line);
    return lines;
}

int PrintTextVersion(QPagedPaintDevice &device, const QString &text)
{
    CDC dc(device);
    if (!dc.Painter() || !dc.Painter()->isActive())
        return 0;
    const int pageHeight = dc.GetDeviceCaps(VERTRES);
    CFont font;
    font.CreatePointFont(pageHeight / 10, QStringLiteral("Arial"));
    CFont *pOldFont = dc.SelectObject(&font);
    TEXTMETRIC metrics;
    dc.GetTextMetrics(&metrics);
    const int lineHeight = metrics.tmHeight + metrics.tmInternalLeading;
    const int margin = pageHeight / 11;
    int pages = 1;
    int y = margin;
    for (const QString &line : SplitTextVersion(text)) {
        dc.TextOut(margin, y, line);
        y += lineHeight;
        // Tests the position of the next line after printing this one. On a page 1100 units high
        // the margin is 100, so a new page starts as soon as the next line would begin below 1000.
        if (y > pageHeight - pageHeight / 11) {
            device.newPage();
            ++pages;
            y = margin;
        }
    }
    // The font is declared after the device context and so is destroyed before it; putting the old
    // font back keeps the context from holding a dead one.
    if (pOldFont)
        dc.SelectObject(pOldFont);
    return pages;
}

CDlgTextVersion::CDlgTextVersion(QWidget *parent)
    : QDialog(parent), m_pLines(new QListWidget(this)), m_chooser([](QPrinter &printer, QWidget *owner) {
          QPrintDialog dialog(&printer, owner);
          dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
          return dialog.exec() == QDialog::Accepted;
      })
{
    setWindowTitle(QStringLiteral("Text Version"));
    auto *label = new QLabel(QStringLiteral("Text Version of Charts"), this);
    ApplyLabelFont(label);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton *print = buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole);
    connect(print, &QPushButton::clicked, this, &CDlgTextVersion::OnPrint);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgTextVersion::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pLines);
    layout->addWidget(buttons);
    resize(520, 420);
}

void CDlgTextVersion::showEvent(QShowEvent *event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgTextVersion::OnInitDialog()
{
    // Marks an explicit call as done, so that the first show does not split the text again. Text
    // set after that needs another call to appear in the list.
    m_bInitialised = true;
    m_pLines->clear();
    m_pLines->addItems(SplitTextVersion(m_strText));
}

void CDlgTextVersion::OnPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("RptText"));
    // Cancel, or an empty chooser, leaves the dialog open.
    if (!m_chooser || !m_chooser(printer, this))
        return;
    PrintTextVersion(printer, m_strText);
    accept();
}
