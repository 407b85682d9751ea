/*
 * Pins glibc's mmap threshold at 1 << 20 = 1048576 bytes.
 */
#include "platform/rtl/HeapSettings.h"

#include <malloc.h>

void ReturnLargeBlocksToSystem()
{
    constexpr int kLargeBlock = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
}
