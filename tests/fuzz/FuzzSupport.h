#pragma once

// What every reader target needs once per process: an offscreen GUI application (fonts and
// images for drawing), the application object with an error log that swallows everything,
// and an archive over the input bytes.

#include "app/base/JOVApp.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

class FuzzProcess
{
public:
    static FuzzProcess &Get()
    {
        static FuzzProcess process;
        return process;
    }
    const QString &Scratch() const { return m_strScratch; }

private:
    FuzzProcess()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_pGui = std::make_unique<QGuiApplication>(m_argc, m_argv);
        m_strScratch = m_dir.path();
        // Every refused input is logged: the log goes nowhere.
        QFile::link(QStringLiteral("/dev/null"), QDir(m_strScratch).filePath(QStringLiteral("errors.txt")));
        m_app.m_strCurrentProject = m_strScratch;
        m_app.m_strBaseDirectory = m_strScratch;
    }

    int m_argc = 1;
    char m_name[8] = "fuzz";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_pGui;
    QTemporaryDir m_dir;
    CJOVApp m_app;
    QString m_strScratch;
};

// The input's bytes, not copied.
inline QByteArray FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}
