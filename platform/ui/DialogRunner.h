#pragma once

#include <QDialog>

#include <functional>

// Shows a dialog modally and gives its result code. Dialogs open their nested dialogs
// through one, so that tests can answer them without an event loop.
using CDialogRunner = std::function<int(QDialog &)>;

// The runner, or the dialog's own modal loop when there is none.
inline int RunDialog(const CDialogRunner &runner, QDialog &dialog)
{
    return runner ? runner(dialog) : dialog.exec();
}
