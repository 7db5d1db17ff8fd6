#pragma once

#include "platform/gdi/GdiObject.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>
#include <optional>
#include <utility>

class QWidget;

// A number edit: typed digits only (a minus sign too when signed), and the arrow keys step the
// value within the range of its spin, which typing is not held to.
class CNumberEdit : public QLineEdit
{
    Q_OBJECT

public:
    CNumberEdit(bool allowNegative, int spinMin, int spinMax, QWidget *parent = nullptr);

    void SetValue(int value) { setText(QString::number(value)); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_nSpinMin;
    int m_nSpinMax;
};

// Reads a whole number back from an edit: outside [min, max] or not a number, the user is told
// with the standard message, the edit gets the focus and nothing comes back.
std::optional<int> ExchangeInt(QLineEdit *edit, qint64 min = INT_MIN, qint64 max = INT_MAX);
// Reads each edit into its number in order; false at the first refused one, before any later
// number is touched.
bool ExchangeInts(std::initializer_list<std::pair<QLineEdit *, int *>> fields);

// A radio group whose value is the index of the checked button in the order of adding; -1
// when none is checked.
class CRadioGroup : public QObject
{
    Q_OBJECT

public:
    explicit CRadioGroup(QObject *parent = nullptr);

    void Add(QAbstractButton *button);
    int Index() const;
    void SetIndex(int index);
    QAbstractButton *Button(int index) const;

signals:
    void clicked(int index);

private:
    QButtonGroup m_group;
};

// A push button showing a colour in a rectangle inset 5 pixels; clicking it opens the colour
// chooser, started from the colour.
class CColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CColorButton(QWidget *parent = nullptr);

    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF colour);

signals:
    void colorChanged(COLORREF colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Choose();

    COLORREF m_crColor = RGB(255, 255, 255);
};

// The four status-colour radios of a dialog, painted red, yellow, green and grey.
void PaintStatusRadio(QAbstractButton *button, unsigned colourCode);

COLORREF FromQColor(const QColor &colour);

struct LOGFONT;

// The font chooser started from lf, writing the chosen font back; with colour, the colour
// chooser follows for the text colour. False when cancelled.
bool ChooseFont(LOGFONT &lf, QWidget *parent, COLORREF *colour = nullptr);
