// Memory blocks: zero-filled, released once.
#include <cstdlib>
#include <unordered_set>

#include "platform/pm_dos.h"

namespace {

std::unordered_set<void*>& LiveBlocks()
{
    static std::unordered_set<void*> blocks;
    return blocks;
}

// 0: no failure planned; n: the n-th allocation from now fails.
ULONG g_failCountdown = 0;

}  // namespace

APIRET DosAllocMem(void** block, ULONG size, ULONG)
{
    if (block == nullptr)
        return ERROR_INVALID_PARAMETER;
    *block = nullptr;
    if (g_failCountdown > 0 && --g_failCountdown == 0)
        return ERROR_NOT_ENOUGH_MEMORY;
    // A block of no bytes is still a block of its own.
    void* memory = std::calloc(size == 0 ? 1 : size, 1);
    if (memory == nullptr)
        return ERROR_NOT_ENOUGH_MEMORY;
    LiveBlocks().insert(memory);
    *block = memory;
    return NO_ERROR;
}

APIRET DosFreeMem(void* block)
{
    if (LiveBlocks().erase(block) == 0)
        return ERROR_INVALID_PARAMETER;
    std::free(block);
    return NO_ERROR;
}

ULONG DosLiveMemoryBlocks()
{
    return static_cast<ULONG>(LiveBlocks().size());
}

void DosFailNextAllocation(bool fail)
{
    g_failCountdown = fail ? 1 : 0;
}

void DosFailAllocationAfter(ULONG count)
{
    g_failCountdown = count;
}
