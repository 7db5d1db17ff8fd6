#include "PrintManInputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Once per process: an offscreen GUI application (fonts for the pages) and a scratch folder
// whose error logs go nowhere.
struct PrintManProcess
{
    PrintManProcess()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        gui = std::make_unique<QGuiApplication>(argc, argv);
        QFile::link(QStringLiteral("/dev/null"), QDir(dir.path()).filePath(QStringLiteral("errors.txt")));
    }
    int argc = 1;
    char name[8] = "fuzz";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> gui;
    // In memory where the system has a memory file system: each input writes a database.
    QTemporaryDir dir{QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                          ? QStringLiteral("/dev/shm/jov-fuzz-printman-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/jov-fuzz-printman-XXXXXX")};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static PrintManProcess process;
    RunPrintManInput(QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)),
                     process.dir.path(), QStringLiteral(JOV_BIN_DIR "/Reports.MDB"));
    return 0;
}
