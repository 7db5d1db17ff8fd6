#pragma once

#include <functional>

class QDialog;

// Runs the modal dialogs of the groups subsystem. Tests install a runner that fills a dialog
// through its own functions and answers for the user, so that no dialog waits for input.
class CModalRunner
{
public:
    using Runner = std::function<int(QDialog &dialog)>;

    // Installs the runner (an empty one restores exec) and gives back the previous.
    static Runner Install(Runner runner);
    // QDialog::Accepted or QDialog::Rejected.
    static int Run(QDialog &dialog);
};
