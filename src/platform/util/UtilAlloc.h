#pragma once
// The utility library's allocator. Every text or list that a utility function
// returns comes from here: texts are handed out as UtilText (freed with UtilFree
// when the holder goes), text lists as TextList (freed with FreeTextList). A
// pointer taken out of a holder with release() must be given to UtilFree.

#include <cstddef>
#include <memory>

namespace lumidoc::util {

// Null for a size of 0 or when memory is exhausted.
void* UtilAlloc(size_t size);
// As UtilAlloc, with every byte set to zero.
void* UtilAllocZero(size_t size);
// Releases memory from UtilAlloc or UtilAllocZero; null is ignored.
void UtilFree(void* pointer);

struct UtilDeleter {
    void operator()(void* pointer) const noexcept { UtilFree(pointer); }
};

template <typename T>
using UtilPtr = std::unique_ptr<T, UtilDeleter>;
using UtilText = UtilPtr<char>;

} // namespace lumidoc::util
