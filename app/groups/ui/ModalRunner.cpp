#include "app/groups/ui/ModalRunner.h"

#include <QDialog>

namespace {
CModalRunner::Runner &Current()
{
    static CModalRunner::Runner runner;
    return runner;
}
} // namespace

CModalRunner::Runner CModalRunner::Install(Runner runner)
{
    Runner previous = std::move(Current());
    Current() = std::move(runner);
    return previous;
}

int CModalRunner::Run(QDialog &dialog)
{
    if (Current()) {
        // Copy first: a runner may run nested dialogs, which may install runners of their own.
        const Runner runner = Current();
        return runner(dialog);
    }
    return dialog.exec();
}
