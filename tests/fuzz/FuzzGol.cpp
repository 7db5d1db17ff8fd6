/*
 * Runs each input through the goal reader, after the process-wide setup.
 */
#include "ArchiveReaders.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzProcess::Get();
    ReadGoalsArchive(FuzzBytes(data, size));
    return 0;
}
