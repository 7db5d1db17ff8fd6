#pragma once

#include "platform/ui/LabelFont.h"

#include <QLabel>

// A heading of the import and export pages, in the bold label font.
inline QLabel *MakeHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(LabelFont());
    return label;
}
