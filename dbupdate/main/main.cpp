// JOVDBUpdate: brings every database of the installation it lies in to the schema of its
// template.

#include "dbupdate/ui/frmMain.h"
#include "platform/dao/DatabasePassword.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    frmMain window(QCoreApplication::applicationDirPath(), CDatabasePassword::Get());
    window.show();
    return app.exec();
}
