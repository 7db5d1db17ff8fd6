#include "setupcheck/SetupCheck.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <memory>

namespace {

// The text is read into a buffer of this many characters, its terminator included.
constexpr int kBufferSize = 500;

// An installer is not a Qt program: the box then needs an application of its own, and one can
// only be made where a display can be reached (making it elsewhere ends the process).
bool CanShowWindows()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

QString SetupCheckMessage()
{
    return QStringLiteral("MDAC 2.7 cannot be installed on this machine. MDAC 2.7 requires any one of the following "
                          "configurations:\n"
                          "\n"
                          "Microsoft Windows 98 with the Y2K Update 2 and Internet Explorer 4.01 SP2 or later\n"
                          "Microsoft Windows 98 Second Edition \n"
                          "Microsoft Windows Millennium \n"
                          "Microsoft NT\u00AE 4 SP5 (or greater) and IE 4.01 SP2 or later \n"
                          "Microsoft Windows 2000\n"
                          "\n"
                          "Setup will exit now. Please restart the Setup after installing the necessary updates to "
                          "this machine.");
}

unsigned int DisplayError(unsigned long /*hInstall*/)
{
    try {
        const QString text = SetupCheckMessage().left(kBufferSize - 1);
        std::unique_ptr<QApplication> ownApp;
        if (!QCoreApplication::instance()) {
            if (!CanShowWindows()) {
                std::fprintf(stderr, "MDAC 2.7\n%s\n", text.toLocal8Bit().constData());
                return kInstallActionFailed;
            }
            static int argc = 1;
            static char name[] = "SetupCheck";
            static char *argv[] = {name, nullptr};
            ownApp = std::make_unique<QApplication>(argc, argv);
        }
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("MDAC 2.7"), text, QMessageBox::Ok);
        box.exec();
    } catch (...) {
        // The installer only needs the code; nothing may escape into it.
    }
    return kInstallActionFailed;
}
