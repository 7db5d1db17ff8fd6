/*
 * Checks a number edit's value against limits narrower than the edit's own range.
 */
#include "app/dataentry/ui/NumberEdit.h"

#include "platform/ui/MessageBox.h"

bool CheckNumberInRange(QSpinBox &edit, int min, int max, QWidget *parent)
{
    const int value = edit.value();
    // Both ends belong to the range: for 0 to 5, 5 passes and 6 does not.
    if (value >= min && value <= max)
        return true;
    CMessageBox::Show(QStringLiteral("Please enter an integer between %1 and %2.").arg(min).arg(max),
                      CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, parent);
    edit.setFocus();
    edit.selectAll();
    return false;
}
