#include "app/textio/ui/DlgImportColumnItems.h"

#include "app/textio/ImportMatch.h"
#include "app/textio/TextParser.h"
#include "app/textio/ui/ImportDialogs.h"
#include "app/textio/ui/Heading.h"
#include "platform/ui/LabelFont.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace {

QIcon CheckIcon(bool passed)
{
    return QApplication::style()->standardIcon(passed ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton);
}

QString BoundText(float bound)
{
    return QString::number(static_cast<double>(bound), 'g', 12);
}

// Why the review marks an item that fails its column's check: the value does not read as the
// variable's type, or it lies outside the variable's bounds.
enum class Mark { None, Type, Bounds };

Mark MarkOf(TextParser &parser, const QString &item, const CImportColumn &record)
{
    if (parser.CheckItem(item, record))
        return Mark::None;
    int value = 0;
    QString reason;
    switch (record.m_nType) {
    case CT_NUMBER: return TextParser::ParseNumber(item, value, reason) ? Mark::Bounds : Mark::Type;
    case CT_DECIMAL: return TextParser::ParseDecimal(item, value, reason) ? Mark::Bounds : Mark::Type;
    default: return Mark::Type;
    }
}

QString TypeWant(int type)
{
    switch (type) {
    case CT_NUMBER: return QStringLiteral("a whole number");
    case CT_DECIMAL: return QStringLiteral("a number with at most %1 decimal places").arg(kStoredDecimalPlaces);
    case CT_YESNO: return QStringLiteral("0 or 1");
    default: return QStringLiteral("a value of its type");
    }
}

} // namespace

CDlgImportColumnItems::CDlgImportColumnItems(TextParser &parser, CImportColumnArray &columns,
                                             CImportMatchPrompts &prompts, QWidget *parent)
    : QDialog(parent), m_parser(parser), m_columns(columns), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("Import"));
    // The notice stays up while the file is read for the checks.
    CDlgImportWait wait(this);
    wait.show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    m_pPairs = new QTreeWidget(this);
    m_pPairs->setHeaderLabels({QStringLiteral("Text File"), QStringLiteral("JOV Variables")});
    m_pPairs->setColumnWidth(0, 135);
    m_pPairs->setColumnWidth(1, 110);
    m_pPairs->setRootIsDecorated(false);
    m_pItems = new QTreeWidget(this);
    m_pItems->setHeaderHidden(true);
    m_pItems->setRootIsDecorated(false);
    m_pItems->setColumnCount(2);
    m_pItems->setColumnWidth(0, 80);
    m_pNote = new QLabel(this);
    m_pNote->setWordWrap(true);
    m_pNote->setTextFormat(Qt::PlainText);
    m_pNote->hide();
    m_pEdit = new QPushButton(QStringLiteral("&Edit Variable"), this);
    m_pEdit->setEnabled(false);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_pBack = new QPushButton(QStringLiteral("< &Back"), this);
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(MakeHeading(QStringLiteral("Column/Variable Pairs"), this), 0, 0);
    grid->addWidget(MakeHeading(QStringLiteral("Column Items"), this), 0, 1);
    grid->addWidget(m_pPairs, 1, 0);
    grid->addWidget(m_pItems, 1, 1);
    grid->addWidget(m_pNote, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pEdit);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_pBack);
    buttons->addWidget(ok);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(m_pPairs, &QTreeWidget::itemSelectionChanged, this, &CDlgImportColumnItems::OnPairChosen);
    connect(m_pEdit, &QPushButton::clicked, this, &CDlgImportColumnItems::OnEditVariable);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pBack, &QPushButton::clicked, this, [this] { done(kBack); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    FillPairs();
    resize(600, 400);
}

void CDlgImportColumnItems::FillPairs()
{
    const QSignalBlocker blocker(m_pPairs);
    m_pPairs->clear();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const CImportColumn &record = m_columns[i];
        auto *item = new QTreeWidgetItem(
            m_pPairs, {record.m_strName, record.IsIgnored() ? QStringLiteral("IGNORED!") : record.m_strVarName});
        item->setIcon(0, CheckIcon(m_parser.CheckColumn(static_cast<int>(i), record)));
    }
    m_pItems->clear();
    m_pNote->hide();
    m_pEdit->setEnabled(false);
}

void CDlgImportColumnItems::OnPairChosen()
{
    const int row = m_pPairs->indexOfTopLevelItem(m_pPairs->currentItem());
    m_pItems->clear();
    m_pNote->hide();
    if (row < 0)
        return;
    const CImportColumn &record = m_columns[static_cast<size_t>(row)];
    const QString bounds = QStringLiteral("outside the bounds %1 - %2")
                               .arg(BoundText(record.m_fLowerBound), BoundText(record.m_fUpperBound));
    const QString want = QStringLiteral("not ") + TypeWant(record.m_nType);
    int outside = 0;
    int unreadable = 0;
    for (const QString &text : m_parser.ColumnItems(row)) {
        const Mark mark = MarkOf(m_parser, text, record);
        auto *item = new QTreeWidgetItem(m_pItems, {text});
        item->setIcon(0, CheckIcon(mark == Mark::None));
        if (mark == Mark::Bounds) {
            item->setText(1, bounds);
            ++outside;
        } else if (mark == Mark::Type) {
            item->setText(1, want);
            ++unreadable;
        }
    }
    m_pEdit->setEnabled(!record.IsIgnored());
    if (outside == 0 && unreadable == 0)
        return;
    // Says why the red marks are there and what changes them.
    QStringList note;
    if (outside > 0)
        note << QStringLiteral("%1 marked value(s) lie %2 of %3.").arg(outside).arg(bounds, record.m_strVarName);
    if (unreadable > 0)
        note
            << QStringLiteral("%1 marked value(s) are %2, as %3 needs.").arg(unreadable).arg(want, record.m_strVarName);
    note << QStringLiteral("To change the variable's bounds or type, press \"Edit Variable\".");
    m_pNote->setText(note.join(QLatin1Char(' ')));
    m_pNote->show();
}

void CDlgImportColumnItems::OnEditVariable()
{
    const int row = m_pPairs->indexOfTopLevelItem(m_pPairs->currentItem());
    if (row < 0)
        return;
    CImportMatchState state;
    state.columns = m_columns;
    for (size_t i = 0; i < m_columns.size(); ++i)
        state.pairs.push_back(static_cast<int>(i));
    CImportMatch match(m_parser, *m_parser.GetDictionary(), state, m_prompts);
    if (match.EditVariable(row, -1)) {
        m_columns = state.columns;
        FillPairs();
    }
}
