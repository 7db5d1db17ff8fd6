/*
 * Shows the question asked before the sheets are printed and turns the button pressed into
 * m_nChoice plus the dialog result. Print and Save both go through End and finish as Accepted, so
 * only m_nChoice tells them apart; every other way out goes through reject and sets kCancel. The
 * caller's count text is read when the dialog is shown, so it has to be set before the dialog
 * runs.
 */
#include "app/studentreports/ui/DlgRptPrintConfirm.h"

#include "platform/ui/LabelFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A stack of sheets with a printer's tray: the dialog's picture.
QPixmap SheetsPicture()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    // Back sheet first: i = 2 lies at (20, 12) in grey, and the white front sheet with i = 0 at
    // (10, 4) is drawn last, so that it covers the others.
    for (int i = 2; i >= 0; --i) {
        painter.setBrush(i == 0 ? Qt::white : QColor(225, 225, 225));
        painter.drawRect(QRectF(10 + 5 * i, 4 + 4 * i, 34, 44));
    }
    painter.setPen(QPen(QColor(40, 70, 120), 2));
    for (int y = 14; y < 40; y += 6)
        painter.drawLine(QPointF(15, y), QPointF(38, y));
    painter.setBrush(QColor(40, 70, 120));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(4, 48, 56, 12), 3, 3);
    return pixmap;
}

} // namespace

CDlgRptPrintConfirm::CDlgRptPrintConfirm(QWidget *parent)
    : QDialog(parent),
      m_pCount(new QLabel(QStringLiteral("The report will print ???\nIndividual Student Report Sheets. "), this)),
      m_pPrint(new QPushButton(QStringLiteral("&Print"), this)),
      m_pSave(new QPushButton(QStringLiteral("&Save"), this)),
      m_pCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setWindowTitle(QString());
    m_pCount->setAlignment(Qt::AlignCenter);
    m_pCount->setWordWrap(true);
    m_pCount->setFont(LabelFont());
    auto *question = new QLabel(QStringLiteral("Are you sure you want to print?"), this);
    question->setAlignment(Qt::AlignCenter);
    question->setFont(LabelFont());
    auto *picture = new QLabel(this);
    picture->setPixmap(SheetsPicture());

    m_pPrint->setDefault(true);
    // Without auto-default, Save and Cancel do not take over the default role when they get the
    // focus; Print keeps it.
    m_pSave->setAutoDefault(false);
    m_pCancel->setAutoDefault(false);
    connect(m_pPrint, &QPushButton::clicked, this, [this] { End(kPrint); });
    connect(m_pSave, &QPushButton::clicked, this, [this] { End(kSave); });
    connect(m_pCancel, &QPushButton::clicked, this, &CDlgRptPrintConfirm::reject);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_pCount);
    texts->addWidget(question);
    auto *top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pPrint);
    buttons->addWidget(m_pSave);
    buttons->addWidget(m_pCancel);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setMinimumWidth(380);
}

void CDlgRptPrintConfirm::showEvent(QShowEvent *event)
{
    // With an empty text the label keeps the wording from the constructor.
    if (!m_strCountText.isEmpty())
        m_pCount->setText(m_strCountText);
    QDialog::showEvent(event);
}

void CDlgRptPrintConfirm::End(int choice)
{
    // Set before accept, which ends the dialog and lets the caller read it.
    m_nChoice = choice;
    accept();
}

void CDlgRptPrintConfirm::reject()
{
    // Cancel, Escape and the close box alike.
    m_nChoice = kCancel;
    QDialog::reject();
}
