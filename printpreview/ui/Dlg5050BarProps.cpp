/*
 * Edits a two-part bar: one slider sets the split, and each side has its own colour and label.
 * OnInitDialog copies the bar's values into the fields and WriteFields copies them back; in
 * between, moving the slider changes only the two percentage labels, not the bar.
 */
#include "printpreview/ui/Dlg5050BarProps.h"

#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrl5050Bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

CDlg5050BarProps::CDlg5050BarProps(QWidget *parent)
    : CDlgCtrlProps(QStringLiteral("5050Bar Properties"), parent), m_split(new QSlider(Qt::Horizontal, this)),
      m_left(new QLabel(this)), m_right(new QLabel(this))
{
    m_split->setObjectName(QStringLiteral("split"));
    // QSlider clamps to this range, so a split outside 0 to 100 is shown, and later written back,
    // as the nearest end.
    m_split->setRange(0, 100);
    m_split->setTickInterval(10);
    m_split->setTickPosition(QSlider::TicksBelow);
    m_left->setObjectName(QStringLiteral("leftShare"));
    m_right->setObjectName(QStringLiteral("rightShare"));
    m_right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddRow(m_split);
    auto *shares = new QWidget(this);
    auto *sharesLayout = new QHBoxLayout(shares);
    sharesLayout->setContentsMargins(0, 0, 0, 0);
    sharesLayout->addWidget(m_left);
    sharesLayout->addWidget(m_right);
    AddRow(shares);
    m_colour1 = AddColor(QStringLiteral("Left color:"), QStringLiteral("colour1"));
    m_colour2 = AddColor(QStringLiteral("Right color:"), QStringLiteral("colour2"));
    m_editLabel1 = AddEdit(QStringLiteral("Left label:"), QStringLiteral("label1"));
    m_editLabel2 = AddEdit(QStringLiteral("Right label:"), QStringLiteral("label2"));
    m_editLabel2->setAlignment(Qt::AlignRight);
    connect(m_split, &QSlider::valueChanged, this, &CDlg5050BarProps::ShowSplit);
}

void CDlg5050BarProps::OnInitDialog()
{
    // The cast is unchecked and relies on the dialog being created for a CRCtrl5050Bar, as the
    // table in CreatePropsDialog pairs them.
    auto *bar = static_cast<CRCtrl5050Bar *>(m_pCtrl);
    m_split->setValue(bar->GetSplitValue());
    m_colour1->SetColor(bar->m_crColor1);
    m_colour2->SetColor(bar->m_crColor2);
    m_editLabel1->setText(bar->m_strLabel1);
    m_editLabel2->setText(bar->m_strLabel2);
    // Called directly because setValue signals only a change: a split of 0 equals the slider's
    // initial value and would leave both labels blank.
    ShowSplit();
}

void CDlg5050BarProps::ShowSplit()
{
    m_left->setText(QStringLiteral("%1%").arg(m_split->value()));
    // The right share is the remainder, so a slider at 30 shows 30% and 70%.
    m_right->setText(QStringLiteral("%1%").arg(100 - m_split->value()));
}

bool CDlg5050BarProps::WriteFields()
{
    auto *bar = static_cast<CRCtrl5050Bar *>(m_pCtrl);
    bar->m_crColor1 = m_colour1->GetColor();
    bar->m_crColor2 = m_colour2->GetColor();
    bar->m_strLabel1 = m_editLabel1->text();
    bar->m_strLabel2 = m_editLabel2->text();
    bar->SetSplitValue(m_split->value());
    // No field is validated here, so writing never reports failure.
    return true;
}
