#pragma once
// The flash memory driver "FLASHROM" over the driver's own 1 MiB image. Every
// address the caller gives for the flash (the base of ioctl 17, the start of an
// erase, the destination of a program run) is an offset into that image and is
// checked against it; the source of a program run is the caller's memory.

#include <cstdint>

inline constexpr int32_t kFlashImageBytes = 1 << 20;
inline constexpr int32_t kFlashBlockBytes = 131072;
// The program image area: from the second block to the end of the image. A
// system-file container's load address is replaced by this offset, so an
// update's header goes into the first block and its body starts here.
inline constexpr int32_t kFlashProgramImageOffset = kFlashBlockBytes;

// Program and erase results (and the status word of ioctl 16).
inline constexpr int32_t kFlashEraseFailed = 201;
inline constexpr int32_t kFlashCopyFailed = 202;
inline constexpr int32_t kFlashCompareFailed = 204;

// Called with the bytes done so far and the whole length.
using FlashProgressRoutine = void (*)(int32_t done, int32_t length);

int32_t RegisterFlashRomDriver();
int32_t FlashRomDriverIoctl(int32_t code, void* block);

// Erases the 128 KiB blocks from start up to start + length (rounded down to an
// even number); 201 for a length of 0 or a range outside the image, else 0.
int32_t FlashRomEraseRegion(int32_t start, int32_t length, FlashProgressRoutine progress);
// Programs length bytes of source at the destination offset in blocks of
// 128 KiB: 0, or 201 (erase or range), 202 (no source) or 204 (compare).
int32_t FlashRomProgramRegion(const void* source, int32_t destination, int32_t length,
                              FlashProgressRoutine progress);
