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

// True when the edit's number lies in [min, max]; otherwise the user is told the range, the
// edit is focused with its text selected, and false comes back. An edit that must refuse a
// number with a word takes a wider range than this one, so that the number is not simply
// dropped as it is typed.
bool CheckNumberInRange(QSpinBox &edit, int min, int max, QWidget *parent);
