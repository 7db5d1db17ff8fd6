/*
 * Lets the user type a rectangle as left, top, width and height and hands it back through m_rect.
 * The constructor fills the four edits from the given rectangle, and OnOK reads them in turn and
 * rebuilds the rectangle once all four have passed. A caller reads m_rect after an accepted run; a
 * cancelled one leaves it as it was passed in.
 */
#include "printpreview/ui/DlgChildPosition.h"

#include "printpreview/ui/PropsFields.h"

#include <QDialogButtonBox>
#include <QFormLayout>

CDlgChildPosition::CDlgChildPosition(const CRect &rect, QWidget *parent)
    : QDialog(parent), m_rect(rect), m_editLeft(new CNumberEdit(false, 0, 0, this)),
      m_editTop(new CNumberEdit(false, 0, 0, this)), m_editWidth(new CNumberEdit(false, 0, 0, this)),
      m_editHeight(new CNumberEdit(false, 0, 0, this))
{
    setWindowTitle(QStringLiteral("Child Position"));
    auto *form = new QFormLayout(this);
    const std::pair<QLineEdit *, const char *> fields[] = {
        {m_editLeft, "left"}, {m_editTop, "top"}, {m_editWidth, "width"}, {m_editHeight, "height"}};
    for (const auto &[edit, name] : fields)
        edit->setObjectName(QString::fromLatin1(name));
    form->addRow(QStringLiteral("&Left:"), m_editLeft);
    form->addRow(QStringLiteral("&Top:"), m_editTop);
    form->addRow(QStringLiteral("&Width:"), m_editWidth);
    form->addRow(QStringLiteral("&Height:"), m_editHeight);
    m_editLeft->setText(QString::number(rect.left));
    m_editTop->setText(QString::number(rect.top));
    // The rectangle holds right and bottom, the fields hold sizes: left 100 and right 350 show as
    // left 100 and width 250.
    m_editWidth->setText(QString::number(rect.Width()));
    m_editHeight->setText(QString::number(rect.Height()));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgChildPosition::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool CDlgChildPosition::OnOK()
{
    // Unsigned fields; their sums must still fit a rectangle's signed sides.
    const auto left = ExchangeInt(m_editLeft, 0, INT_MAX / 2);
    if (!left)
        return false;
    const auto top = ExchangeInt(m_editTop, 0, INT_MAX / 2);
    if (!top)
        return false;
    const auto width = ExchangeInt(m_editWidth, 0, INT_MAX / 2);
    if (!width)
        return false;
    const auto height = ExchangeInt(m_editHeight, 0, INT_MAX / 2);
    if (!height)
        return false;
    // With a 32-bit int, INT_MAX / 2 is 1073741823, so the largest possible sum, 2147483646, still
    // fits.
    m_rect = CRect(*left, *top, *left + *width, *top + *height);
    accept();
    return true;
}
