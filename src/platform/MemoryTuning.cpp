#include "platform/MemoryTuning.h"

#include <malloc.h>

namespace platform {

void KeepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

}  // namespace platform
