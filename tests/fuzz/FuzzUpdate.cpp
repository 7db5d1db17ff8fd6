/*
 * Runs the updater check on each fuzzer input, reusing one temporary folder that lives as long as
 * the process.
 */
#include "UpdateReaders.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir scratch;
    UpdateDamagedDatabases(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)),
                           scratch.path());
    return 0;
}
