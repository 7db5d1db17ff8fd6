#pragma once

// What every reader target needs once per process: an offscreen GUI application (fonts and
// images for drawing), the application object with an error log that swallows everything,
// and an archive over the input bytes.

#include "app/base/JOVApp.h"
#include "platform/base/Archive.h"

#include <QBuffer>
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

// The input as a read-only device.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_bytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)))
    {
        m_buffer.setData(m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
    }
    QIODevice *Device() { return &m_buffer; }
    bool AtEnd() const { return m_buffer.atEnd(); }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
};

// Stores through body into memory; the bytes.
template <class Body> QByteArray StoreToBytes(Body body)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    body(ar);
    ar.Close();
    return buffer.data();
}
