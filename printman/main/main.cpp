/*
 * Names the application and its organization, then runs the print manager with the arguments after
 * the program's name.
 */
#include "printman/ui/PrintManApp.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("JOVPrintMan"));
    QApplication::setOrganizationName(QStringLiteral("Ozmark"));
    CPrintManApp printMan;
    return printMan.Run(QApplication::arguments().mid(1));
}
