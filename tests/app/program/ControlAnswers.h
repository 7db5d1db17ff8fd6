#pragma once

#include "app/dataentry/ui/DlgVariableSelectNew.h"

#include <QComboBox>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

// Picks the variable by its name in the picker's tree, as a click would.
inline bool PickVariable(CDlgVariableSelectNew &picker, const QString &name)
{
    for (QTreeWidgetItemIterator it(picker.Tree()); *it; ++it) {
        if ((*it)->text(0) == name) {
            picker.Tree()->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

inline QStringList Items(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

inline void Choose(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString() << " among " << Items(combo).join(QStringLiteral(", ")).toStdString();
    // As a click on the item does.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
