/*
 * Runs each input through the group reader, after the process-wide setup.
 */
#include "ArchiveReaders.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzProcess::Get();
    ReadGroupsArchive(FuzzBytes(data, size));
    return 0;
}
