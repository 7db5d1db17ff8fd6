/*
 * Supplies input widgets and helpers for property dialogs: numbers, radio choices, colours and
 * fonts. Numbers are filtered while typed, but their range is checked when ExchangeInt reads them
 * back, where a refusal shows a message and returns to the edit. Colours are kept as COLORREF and
 * become QColor where Qt paints or asks for them. SetIndex and SetColor raise none of these
 * classes' own signals; a user's click or choice does.
 */
#include "printpreview/ui/PropsFields.h"

#include "platform/ui/MessageBox.h"
#include "rctrllib/RCtrl.h"

#include <QColorDialog>
#include <QFontDialog>

#include "platform/gdi/Font.h"
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyleOptionButton>

CNumberEdit::CNumberEdit(bool allowNegative, int spinMin, int spinMax, QWidget *parent)
    : QLineEdit(parent), m_nSpinMin(spinMin), m_nSpinMax(spinMax)
{
    // Empty text and a lone minus sign match these patterns too; ExchangeInt refuses both.
    const QRegularExpression digits(allowNegative ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*"));
    setValidator(new QRegularExpressionValidator(digits, this));
}

void CNumberEdit::keyPressEvent(QKeyEvent *event)
{
    const int step = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
    // A spin range that is empty or a single value turns stepping off, and the arrow key goes to
    // the base class.
    if (step == 0 || m_nSpinMin >= m_nSpinMax) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Text that does not read as an int counts as 0. With a spin of 0 to 100, either arrow takes a
    // typed 250 to 100.
    SetValue(std::clamp(text().toInt() + step, m_nSpinMin, m_nSpinMax));
}

std::optional<int> ExchangeInt(QLineEdit *edit, qint64 min, qint64 max)
{
    bool ok = false;
    // Parsed in 64 bits so that 3000000000 is compared with the bounds before the narrowing to
    // int; min and max must themselves lie within int.
    const qint64 value = edit->text().trimmed().toLongLong(&ok);
    const bool bounded = min != INT_MIN || max != INT_MAX;
    if (ok && value >= min && value <= max)
        return int(value);
    // The range is named only to a caller that set one, and only when the text was a number.
    const QString text = bounded && ok ? QStringLiteral("Please enter an integer between %1 and %2.").arg(min).arg(max)
                                       : QStringLiteral("Please enter an integer.");
    CMessageBox::Show(text, CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, edit->window());
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}

bool ExchangeInts(std::initializer_list<std::pair<QLineEdit *, int *>> fields)
{
    for (const auto &[edit, value] : fields) {
        // Numbers read before a refused edit keep their new values, so false can leave the set
        // partly updated.
        const std::optional<int> read = ExchangeInt(edit);
        if (!read)
            return false;
        *value = *read;
    }
    return true;
}

CRadioGroup::CRadioGroup(QObject *parent) : QObject(parent)
{
    m_group.setExclusive(true);
    connect(&m_group, &QButtonGroup::idClicked, this, &CRadioGroup::clicked);
}

void CRadioGroup::Add(QAbstractButton *button)
{
    // The id is the count of buttons already added: 0 for the first, 1 for the second. Index and
    // SetIndex rely on this numbering.
    m_group.addButton(button, int(m_group.buttons().size()));
}

int CRadioGroup::Index() const
{
    return m_group.checkedId();
}

void CRadioGroup::SetIndex(int index)
{
    if (QAbstractButton *button = m_group.button(index)) {
        button->setChecked(true);
        return;
    }
    // No button for the value: none stays checked.
    m_group.setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off for
    // this loop and restored after it.
    for (QAbstractButton *button : m_group.buttons())
        button->setChecked(false);
    m_group.setExclusive(true);
}

QAbstractButton *CRadioGroup::Button(int index) const
{
    return m_group.button(index);
}

COLORREF FromQColor(const QColor &colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

CColorButton::CColorButton(QWidget *parent) : QPushButton(parent)
{
    setMinimumSize(48, 24);
    connect(this, &QPushButton::clicked, this, &CColorButton::Choose);
}

void CColorButton::SetColor(COLORREF colour)
{
    m_crColor = colour;
    update();
}

void CColorButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // Filled after the base class has drawn, or the button face would cover it. At the minimum
    // size of 48 by 24 the rectangle is 38 by 14.
    painter.fillRect(rect().adjusted(5, 5, -5, -5), ToQColor(m_crColor));
}

void CColorButton::Choose()
{
    // A cancelled chooser gives an invalid colour; the old one then stays and nothing is emitted.
    const QColor chosen = QColorDialog::getColor(ToQColor(m_crColor), this);
    if (!chosen.isValid())
        return;
    // Stored before the signal, so a slot that calls GetColor sees the new colour.
    SetColor(FromQColor(chosen));
    emit colorChanged(m_crColor);
}

void PaintStatusRadio(QAbstractButton *button, unsigned colourCode)
{
    static constexpr COLORREF colours[] = {CRCtrl::m_crRed, CRCtrl::m_crYellow, CRCtrl::m_crGreen, CRCtrl::m_crGrey};
    // A code above 3 has no entry in the table and leaves the button as it was.
    if (colourCode > 3)
        return;
    QPalette palette = button->palette();
    palette.setColor(QPalette::Window, ToQColor(colours[colourCode]));
    palette.setColor(QPalette::Button, ToQColor(colours[colourCode]));
    button->setPalette(palette);
    button->setAutoFillBackground(true);
}

bool ChooseFont(LOGFONT &lf, QWidget *parent, COLORREF *colour)
{
    QFont initial(lf.lfFaceName);
    initial.setPixelSize(std::max(1, std::abs(lf.lfHeight)));
    // A LOGFONT weight of 0 means no preference and starts the chooser at normal, 400.
    initial.setWeight(QFont::Weight(std::clamp(lf.lfWeight == 0 ? 400 : lf.lfWeight, 1, 1000)));
    initial.setItalic(lf.lfItalic != 0);
    initial.setUnderline(lf.lfUnderline != 0);
    initial.setStrikeOut(lf.lfStrikeOut != 0);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return false;
    // A LOGFONT face name holds 32 characters with its terminator.
    lf.lfFaceName = chosen.family().left(31);
    // The chooser speaks points; the control's logical units are hundredths of an inch.
    const int height = chosen.pixelSize() > 0 ? chosen.pixelSize() : qRound(chosen.pointSizeF() * 100 / 72);
    // The sign tells character height from cell height, so it is kept: from -20, choosing 12
    // points gives 1200 / 72, rounded to 17, stored as -17.
    lf.lfHeight = lf.lfHeight < 0 ? -height : height;
    lf.lfWeight = chosen.weight();
    lf.lfItalic = chosen.italic() ? 1 : 0;
    // Without colour, underline and strikeout stay as they were in lf, whatever the chooser
    // returned.
    if (colour) {
        lf.lfUnderline = chosen.underline() ? 1 : 0;
        lf.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
        // Cancelling here keeps the old colour but not the old font: lf is already written and the
        // result is still true.
        const QColor picked = QColorDialog::getColor(ToQColor(*colour), parent);
        if (picked.isValid())
            *colour = FromQColor(picked);
    }
    return true;
}
