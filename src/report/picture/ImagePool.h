#pragma once
// The picture memory pool: a fixed 3 MB area, separate from the general heap,
// that the screen-dump, print and report paths hand to CreateBmpImage as its
// allocator, so that picture work has its own budget and a request beyond it
// fails instead of growing. First fit over a free list kept in address order;
// a freed block merges with free neighbours. Every block is aligned for any
// object. Safe to call from several threads.

#include <cstddef>

constexpr size_t kImagePoolBytes = 3 * 1024 * 1024;

// Null for 0 bytes or when no free block is large enough. The user data is
// ignored (the pair has the shape of the BmpImage callbacks).
void* ImagePoolAlloc(void* userData, size_t size);
// Null is ignored.
void ImagePoolFree(void* userData, void* pointer);
