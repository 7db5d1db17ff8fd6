/*
 * Starts Qt, builds the program on top of it and enters the event loop only if InitInstance
 * succeeds.
 */
#include "app/program/JOVProgram.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ozmark"));
    QApplication::setApplicationName(QStringLiteral("JOV"));

    // Declared after qtApp and so destroyed before it, while Qt is still there.
    CJOVProgram program;
    if (!program.Application().InitInstance(program.StartOptions(QCoreApplication::applicationDirPath())))
        return 0;
    return QApplication::exec();
}
