/*
 * Starts the preview with the command line minus the program name, entering the event loop only if
 * InitInstance returns true.
 */
#include "printpreview/ui/JOVPrintPreviewApp.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("JOVPrintPreview"));
    CJOVPrintPreviewApp app;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments))
        return 0;
    return QApplication::exec();
}
