#include "DatabaseReaders.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// An offscreen GUI application (fonts for drawing) and a scratch folder whose error log goes
// nowhere.
struct Process
{
    Process()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        gui = std::make_unique<QGuiApplication>(argc, argv);
        QFile::link(QStringLiteral("/dev/null"), QDir(dir.path()).filePath(QStringLiteral("errors.txt")));
    }
    int argc = 1;
    char name[8] = "fuzz";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> gui;
    QTemporaryDir dir;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Process process;
    ReadReportDatabase(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)),
                       process.dir.path());
    return 0;
}
