// JOVDBUpdate: brings every database of the installation it lies in to the schema of its
// template: the projects where the main program's settings keep them.

#include "dbupdate/ui/frmMain.h"
#include "platform/dao/DatabasePassword.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    frmMain window(CInstallation::FromSettings(QCoreApplication::applicationDirPath()), CDatabasePassword::Get());
    window.show();
    return app.exec();
}
