/*
 * Wraps the C heap so that memory from UtilAlloc and UtilAllocZero is released in one place,
 * UtilFree.
 */
#include "platform/util/UtilAlloc.h"

#include <cstdlib>

namespace lumidoc::util {

void* UtilAlloc(size_t size)
{
    return size == 0 ? nullptr : std::malloc(size);
}

void* UtilAllocZero(size_t size)
{
    return size == 0 ? nullptr : std::calloc(1, size);
}

void UtilFree(void* pointer)
{
    std::free(pointer);
}

} // namespace lumidoc::util
