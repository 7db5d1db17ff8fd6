#include "app/document/ui/JOVApplication.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ozmark"));
    QApplication::setApplicationName(QStringLiteral("JOV"));

    const QString programFolder = QCoreApplication::applicationDirPath();
    CJOVApplication app;
    CJOVApplication::StartOptions options;
    options.programFolder = programFolder;
    options.helpFolders = {QDir(programFolder).filePath(QStringLiteral("help")),
                           QDir(programFolder).filePath(QStringLiteral("../help")),
#ifdef JOV_HELP_DIR
                           QStringLiteral(JOV_HELP_DIR)
#endif
    };
    if (!app.InitInstance(options))
        return 0;
    return QApplication::exec();
}
