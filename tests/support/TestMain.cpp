#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef JOV_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    // Settings and per-user files of the tests go to a scratch home of this run, removed at
    // its end, never the user's own (test mode alone would leave ~/.qttest behind).
    const QTemporaryDir home;
    if (home.isValid()) {
        qputenv("HOME", QFile::encodeName(home.path()));
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qunsetenv(variable);
    }
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef JOV_TEST_GUI
    // The offscreen screen is the size of a common desktop (its own default is 800x600), so that
    // windows are placed as on a user's screen.
    if (home.isValid() && qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile config(home.filePath(QStringLiteral("offscreen.json")));
        if (config.open(QIODevice::WriteOnly) &&
            config.write(R"({"screens": [{"name": "JOV", "x": 0, "y": 0, "width": 1600, "height": 1000,)"
                         R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") > 0) {
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
        }
    }
#endif
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
