/*
 * Holds the small question pages of the text import, one of which also serves the export. They
 * follow one pattern: the constructor builds the widgets, accept copies the answer into fields of
 * the dialog and then closes it, and the caller reads the fields. Pages whose starting choice
 * comes from the caller load it in showEvent. OkCancel ends most pages with the same button row,
 * wired so that OK reaches the page's own accept.
 */
#include "app/textio/ui/ImportDialogs.h"

#include "app/textio/DateParser.h"
#include "app/textio/TextParser.h"
#include "app/textio/ui/Heading.h"
#include "platform/base/Text.h"
#include "platform/ui/LabelFont.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// An empty cancel text leaves that button out. Because accept is virtual, connecting to the base
// method still runs the override that stores the page's answer.
QDialogButtonBox *OkCancel(QDialog *dialog, const QString &ok = QStringLiteral("&OK"),
                           const QString &cancel = QStringLiteral("&Cancel"))
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *okButton = buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    okButton->setDefault(true);
    if (!cancel.isEmpty())
        buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Radio buttons that clear each other.
void Exclusive(QDialog *dialog, std::initializer_list<QRadioButton *> buttons)
{
    // The dialog owns the group, so it goes on working after this function returns.
    auto *group = new QButtonGroup(dialog);
    for (QRadioButton *button : buttons)
        group->addButton(button);
}

} // namespace

CDlgImportSeparators::CDlgImportSeparators(QWidget *parent, bool withTab, bool exportButtons) : QDialog(parent)
{
    setWindowTitle(exportButtons ? QStringLiteral("Export") : QStringLiteral("Import"));
    m_pItems = new QComboBox(this);
    m_pStudents = new QComboBox(this);
    // Without the tab the last separator is left out. The others keep their indexes, so a stored
    // index means the same in both forms: with five separators, the short list still runs from 0
    // to 3.
    const int count = withTab ? TextParser::kSeparatorCount : TextParser::kSeparatorCount - 1;
    for (int i = 0; i < count; ++i) {
        m_pItems->addItem(TextParser::SeparatorText(i));
        m_pStudents->addItem(TextParser::SeparatorText(i));
    }
    auto *form = new QFormLayout;
    auto *items = new QLabel(QStringLiteral("Items"), this);
    auto *students = new QLabel(QStringLiteral("Students"), this);
    ApplyLabelFont(items, students);
    form->addRow(items, m_pItems);
    form->addRow(students, m_pStudents);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Select separators for"), this));
    layout->addLayout(form);
    QDialogButtonBox *buttons =
        exportButtons ? OkCancel(this, QStringLiteral("Next >"), QStringLiteral("Cancel")) : OkCancel(this);
    if (exportButtons) {
        // The reset role emits neither accepted nor rejected, so Back can end the dialog with a
        // result of its own and leave the stored separators untouched.
        QPushButton *back = buttons->addButton(QStringLiteral("< Back"), QDialogButtonBox::ResetRole);
        connect(back, &QPushButton::clicked, this, [this] { done(kBack); });
    }
    layout->addWidget(buttons);
}

// The indexes are applied when the page is shown, not when it is built, so the caller can set
// m_nItems and m_nStudents after construction. Showing the page again also discards choices that
// were not accepted.
void CDlgImportSeparators::showEvent(QShowEvent *event)
{
    m_pItems->setCurrentIndex(m_nItems);
    m_pStudents->setCurrentIndex(m_nStudents);
    QDialog::showEvent(event);
}

void CDlgImportSeparators::accept()
{
    m_nItems = m_pItems->currentIndex();
    m_nStudents = m_pStudents->currentIndex();
    QDialog::accept();
}

CDlgImportHeaderRow::CDlgImportHeaderRow(const QStringList &firstRow, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Import"));
    m_pYes = new QRadioButton(QStringLiteral("Yes"), this);
    m_pNo = new QRadioButton(QStringLiteral("No"), this);
    Exclusive(this, {m_pYes, m_pNo});
    m_pYes->setChecked(true);
    m_pItems = new QListWidget(this);
    // The items of the row are listed so that the user can see whether they are names or data.
    m_pItems->addItems(firstRow);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Is the first row a header?"), this));
    auto *answers = new QHBoxLayout;
    answers->addWidget(m_pYes);
    answers->addWidget(m_pNo);
    answers->addStretch();
    layout->addLayout(answers);
    layout->addWidget(MakeHeading(QStringLiteral("Row Items"), this));
    layout->addWidget(m_pItems);
    layout->addWidget(OkCancel(this));
}

void CDlgImportHeaderRow::accept()
{
    // Stored as 1 when the first row is a header and 0 when it is data.
    m_bHeader = m_pYes->isChecked() ? 1 : 0;
    QDialog::accept();
}

CDlgImportVariableNames::CDlgImportVariableNames(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Import"));
    m_pCurrent = new QRadioButton(QStringLiteral("&Current JOV Variable names"), this);
    m_pFile = new QRadioButton(QStringLiteral("&Imported file Variable names"), this);
    Exclusive(this, {m_pCurrent, m_pFile});
    m_pFile->setChecked(true);
    m_pShow = new QCheckBox(QStringLiteral("Show Newly Added Variables in the Database View"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Do you want to use..."), this));
    layout->addWidget(m_pCurrent);
    layout->addWidget(m_pFile);
    layout->addWidget(m_pShow);
    // The empty cancel text gives this page a single OK button.
    layout->addWidget(OkCancel(this, QStringLiteral("&OK"), QString()));
}

void CDlgImportVariableNames::accept()
{
    // 1 stands for the names in the imported file, which is the choice on opening, and 0 for the
    // current names.
    m_nChoice = m_pFile->isChecked() ? 1 : 0;
    m_bShowNew = m_pShow->isChecked();
    QDialog::accept();
}

CDlgImportExport::CDlgImportExport(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("JOV"));
    m_pImport = new QRadioButton(QStringLiteral("&Import new data"), this);
    m_pExport = new QRadioButton(QStringLiteral("&Export current data"), this);
    Exclusive(this, {m_pImport, m_pExport});
    m_pImport->setChecked(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Do you want to..."), this));
    layout->addWidget(m_pImport);
    layout->addWidget(m_pExport);
    layout->addWidget(OkCancel(this));
}

void CDlgImportExport::accept()
{
    // 1 means export and 0 means import; import is checked when the page opens.
    m_nChoice = m_pExport->isChecked() ? 1 : 0;
    QDialog::accept();
}

CDlgDateFormat::CDlgDateFormat(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Date Format"));
    m_pColumn = new QLabel(this);
    m_pColumn->setWordWrap(true);
    // The column line and the notice below stay hidden until their setters receive something to
    // show, so the page can be used with the list of formats alone.
    m_pColumn->hide();
    m_pFormats = new QComboBox(this);
    // The entries follow the order of kListTexts, so the index stored by accept is also a position
    // in that table.
    for (const char *text : CDateParser::kListTexts)
        m_pFormats->addItem(QString::fromLatin1(text));
    // The file's dates are shown as they are written, never read as markup.
    m_pNotice = new QLabel(this);
    m_pNotice->setTextFormat(Qt::PlainText);
    m_pNotice->setWordWrap(true);
    m_pNotice->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Date Format"), this));
    layout->addWidget(m_pColumn);
    layout->addWidget(m_pFormats);
    layout->addWidget(m_pNotice);
    layout->addWidget(OkCancel(this, QStringLiteral("OK"), QStringLiteral("Cancel")));
}

void CDlgDateFormat::SetColumn(const QString &column)
{
    m_pColumn->setText(QStringLiteral("The dates of the column \"%1\" are written as:").arg(column));
    // An empty name hides the line again, which allows one dialog to be used for several columns
    // in turn.
    m_pColumn->setVisible(!column.isEmpty());
}

// Shows the dates that no format could read, each shortened by MessageExcerpt and put in quotes.
// Two dates 1/2 and 3/4 would appear as ("1/2", "3/4"). An empty list hides the notice, clearing
// what an earlier call showed.
void CDlgDateFormat::SetUnreadDates(const QStringList &dates)
{
    QStringList quoted;
    for (const QString &date : dates)
        quoted << QLatin1Char('"') + MessageExcerpt(date) + QLatin1Char('"');
    // The dates are joined first and inserted in one step, so a percent sign inside a date is not
    // taken for another placeholder.
    m_pNotice->setText(QStringLiteral("None of these formats reads the first dates of this column (%1). Convert "
                                      "the column to one of them in the file before importing it.")
                           .arg(quoted.join(QStringLiteral(", "))));
    m_pNotice->setVisible(!dates.isEmpty());
}

void CDlgDateFormat::showEvent(QShowEvent *event)
{
    // Applied on showing, so m_nIndex can be set at any time before the dialog opens.
    m_pFormats->setCurrentIndex(m_nIndex);
    QDialog::showEvent(event);
}

void CDlgDateFormat::accept()
{
    m_nIndex = m_pFormats->currentIndex();
    QDialog::accept();
}

// Has no buttons and no progress of its own; the code that opens it also has to close it when the
// work is done.
CDlgImportWait::CDlgImportWait(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dialog"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Please wait. Import is loading...."), this));
}
