#pragma once

#include <QSpinBox>

// An edit for a whole number in a range, typed without arrows, as the variable dialogs
// show their bounds and decimal places. Owned by the parent.
inline QSpinBox *NewNumberEdit(QWidget *parent, int min, int max)
{
    auto *edit = new QSpinBox(parent);
    edit->setRange(min, max);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return edit;
}
