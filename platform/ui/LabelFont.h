#pragma once

#include <QFont>

// The bold label font most dialogs give their labels: "Verdana", 16 pixels, weight 600, in
// the family the program draws "Verdana" in.
QFont LabelFont();

// Gives the label font to each widget given.
template <typename... Widgets> void ApplyLabelFont(Widgets *...widgets)
{
    const QFont font = LabelFont();
    (widgets->setFont(font), ...);
}
