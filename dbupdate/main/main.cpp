// JOVDBUpdate: brings every database of the installation it lies in to the schema of its
// template.

#include "dbupdate/ui/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    // The installation's database password, shared by every program of the system.
    const QString password = QSettings(QStringLiteral("Ozmark"), QStringLiteral("JOV"))
                                 .value(QStringLiteral("Settings/Database Password"))
                                 .toString();
    frmMain window(QCoreApplication::applicationDirPath(), password);
    window.show();
    return app.exec();
}
