#pragma once
// The executors of the REMote group: the screen image, run-length coded or
// deflated and encrypted, the 256-entry palette that colours its pixel
// bytes, and pointer events posted to the menu task as if the touch screen
// had made them.

#include "remote/core/ExecuteSequence.h"
#include "remote/core/values/LimitRecords.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

inline constexpr int32_t kRemoteScreenWidth = 800;
inline constexpr int32_t kRemoteScreenHeight = 600;
inline constexpr uint32_t kRemoteScreenBytes = kRemoteScreenWidth * kRemoteScreenHeight;
// The run-length code's worst case: two bytes per pixel and the final pair.
// The deflated reply (18 + ZipDeflateRoom (480,000) = 480,189 bytes at
// most) fits as well.
inline constexpr uint32_t kRemoteScreenReplyBytes = 2 * kRemoteScreenBytes + 2;

// The capture and the reply the two screen queries build in turn (one
// command task runs them).
std::array<uint8_t, kRemoteScreenBytes>& RemoteScreenImage();
std::array<uint8_t, kRemoteScreenReplyBytes>& RemoteScreenReply();

// The first bytes of the deflated screen's reply, little-endian.
struct [[gnu::packed]] ScreenImageHeader {
    std::array<char, 4> signature; // "ZIP" and 0
    uint32_t rawSize;
    uint32_t bodySize;             // the encryption header included
    uint32_t crc32;                // of the raw image
    uint16_t flags;                // 1: the body is encrypted
};
static_assert(sizeof(ScreenImageHeader) == 18);
static_assert(offsetof(ScreenImageHeader, rawSize) == 4 && offsetof(ScreenImageHeader, bodySize) == 8);
static_assert(offsetof(ScreenImageHeader, crc32) == 12 && offsetof(ScreenImageHeader, flags) == 16);
static_assert(std::endian::native == std::endian::little, "the header is copied as it lies");
inline constexpr uint16_t kScreenImageEncrypted = 1;

class cCommRemPaletteQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommRemScreenQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
    // The rows coded one after another (no run crosses a row's end), then the
    // pair (0, 0); the bytes written. The destination holds two bytes per
    // pixel and two more.
    static uint32_t EncodeRunLength(uint8_t* destination, const uint8_t* image, int32_t width, int32_t height);

protected:
    // Sets the size and copies the screen into RemoteScreenImage.
    void CaptureScreen();

    int32_t width_ = kRemoteScreenWidth;
    int32_t height_ = kRemoteScreenHeight;
};

class cCommRemZscreenQueryOnly : public cCommRemScreenQueryOnly {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
    // The image deflated and encrypted into the destination (room for
    // ZipDeflateRoom (size) bytes); the body size, 0 on failure.
    static uint32_t CompressImage(uint8_t* destination, const uint8_t* image, uint32_t size, uint32_t& crc32,
                                  uint16_t flags, const char* password);
};

// The pointer buttons (the MOUSe leaf names them too).
inline constexpr ItemEntry kRemoteMouseButtonItems[] = {{1, "LEFT"}, {0, "OTHer"}, {2, "RIGHt"}, {0, nullptr}};

class cCommRemMouseExecOnly : public cQXExecuteSequence {
public:
    static constexpr uint32_t kParameterCount = 4;

    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    // Each of count parameters parsed with its own record and converted into
    // its value: 109 for fewer, 108 for more, else the first error.
    static int ParseMouseParameters(uint32_t count, ParsedUnit& message, const ParameterRecord* records,
                                    int32_t* values);
};

// The 32-byte pointer event to "MenuQ" and bit 0x4 of "MenuTaskEvent"; a full
// mailbox drops it. Always 0.
int32_t PostRemoteMouseEvent(uint16_t button, uint16_t action, int32_t x, int32_t y);

// The menu task's pointer-event message.
struct RemotePointerMessage {
    uint32_t origin;
    uint16_t code;
    std::array<uint8_t, 10> unused1;
    uint32_t button; // 1 left, 2 right, 0 other
    int32_t x;
    int32_t y;
    uint8_t unused2;
    uint8_t action;  // 1 press, 2 release
    std::array<uint8_t, 2> unused3;
};
static_assert(sizeof(RemotePointerMessage) == 32);
static_assert(offsetof(RemotePointerMessage, code) == 4);
static_assert(offsetof(RemotePointerMessage, button) == 16);
static_assert(offsetof(RemotePointerMessage, x) == 20);
static_assert(offsetof(RemotePointerMessage, y) == 24);
static_assert(offsetof(RemotePointerMessage, action) == 29);
inline constexpr uint32_t kRemotePointerOrigin = 0x20000000;
inline constexpr uint16_t kRemotePointerEventCode = 4;
inline constexpr uint32_t kMenuTaskPointerBit = 0x4;
