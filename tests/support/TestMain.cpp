#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSize>
#include <QString>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

#ifdef JOV_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

// Set to the run's temporary folder for everything the run starts.
constexpr const char *kRunTempVariable = "JOV_TEST_RUN_TEMP";
// The size of the offscreen screen of a GUI run, "<width>x<height>".
[[maybe_unused]] constexpr const char *kScreenVariable = "JOV_TEST_SCREEN";

// A test run (one test under ctest) and every process it starts share a temporary folder of
// its own, removed at its end: what a killed child, a program under test or Qt itself leaves
// there (sockets, scratch folders) goes with it, and nothing meets another run's or another
// user's files in a shared TMPDIR. A child run (this binary started by a test) stays in its
// parent's, so that both reach the same local sockets. Null in a child run.
std::unique_ptr<QTemporaryDir> OwnTemporaryFolder(const char *program)
{
    const QString inherited = qEnvironmentVariable(kRunTempVariable);
    if (!inherited.isEmpty() && QFileInfo(inherited).isDir())
        return nullptr;
    auto folder = std::make_unique<QTemporaryDir>(
        QDir::temp().filePath(QFileInfo(QFile::decodeName(program)).fileName() + QStringLiteral("-XXXXXX")));
    if (!folder->isValid())
        return nullptr;
    const QByteArray path = QFile::encodeName(folder->path());
    // Passable for the users a test hands work to (a scheduler's backends, a run as an ordinary
    // user), not readable.
    chmod(path.constData(), 0711);
    // Qt's runtime folder would otherwise be "runtime-<user>" in the temporary folder.
    const QByteArray runtime = path + "/runtime";
    if (mkdir(runtime.constData(), 0700) == 0)
        qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("TMPDIR", path);
    qputenv(kRunTempVariable, path);
    return folder;
}

} // namespace

int main(int argc, char **argv)
{
    const std::unique_ptr<QTemporaryDir> temporary = OwnTemporaryFolder(argv[0]);
    // Settings and per-user files of the tests go to a scratch home of this run, removed at
    // its end, never the user's own (test mode alone would leave ~/.qttest behind).
    const QTemporaryDir home(QDir::temp().filePath(QStringLiteral("home-XXXXXX")));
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
    // windows are placed as on a user's screen; a run started with JOV_TEST_SCREEN=<w>x<h> gets
    // a screen of that size.
    if (home.isValid() && qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QSize screen(1600, 1000);
        const QList<QByteArray> asked = qgetenv(kScreenVariable).split('x');
        if (asked.size() == 2 && asked[0].toInt() > 0 && asked[1].toInt() > 0)
            screen = QSize(asked[0].toInt(), asked[1].toInt());
        QFile config(home.filePath(QStringLiteral("offscreen.json")));
        if (config.open(QIODevice::WriteOnly) &&
            config.write(QStringLiteral(R"({"screens": [{"name": "JOV", "x": 0, "y": 0, "width": %1, "height": %2,)"
                                        R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                             .arg(screen.width())
                             .arg(screen.height())
                             .toLatin1()) > 0) {
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
        }
    }
#endif
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
