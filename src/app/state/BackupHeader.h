#pragma once
// The 68-byte header of the settings backup file: its length as a big-endian
// word (68), the magic "BACKUP" with two zero bytes, and two identity texts
// of 28 bytes each (the firmware version and the program's build time),
// zero-filled. A file is accepted only under the texts that wrote it.

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kBackupHeaderSize = 68;
inline constexpr size_t kBackupHeaderTextSize = 28;

struct BackupHeaderImage {
    uint8_t headerLength[4]; // big-endian
    char magic[8];           // "BACKUP\0\0"
    char text1[kBackupHeaderTextSize];
    char text2[kBackupHeaderTextSize];
};
static_assert(sizeof(BackupHeaderImage) == kBackupHeaderSize);
static_assert(offsetof(BackupHeaderImage, magic) == 4);
static_assert(offsetof(BackupHeaderImage, text1) == 12);
static_assert(offsetof(BackupHeaderImage, text2) == 40);

class CBackupHeader {
public:
    CBackupHeader();
    virtual ~CBackupHeader() = default;

    virtual uint32_t GetSize() const { return kBackupHeaderSize; }
    // Takes at most 28 bytes of the text, the rest of the field zero.
    virtual void SetText1(const char* text);
    // The first text's field inside the header image.
    virtual const char* GetText1Field() const { return image_.text1; }
    virtual void SetText2(const char* text);
    virtual const char* GetText2Field() const { return image_.text2; }
    // Copies the first 68 bytes into the image and accepts them when the
    // length reads 68, the magic is "BACKUP" and each identity text begins
    // with the expected one. False for fewer than 68 bytes.
    virtual bool Parse(const uint8_t* bytes, size_t length);
    // Builds the image from the expected values and copies it into the
    // buffer of `capacity` bytes; `length` tells the bytes copied (0 when the
    // buffer is too small).
    virtual void Serialize(uint8_t* buffer, size_t capacity, uint32_t& length);

private:
    BackupHeaderImage image_{};
    char expectedText1_[kBackupHeaderTextSize] = {};
    char expectedText2_[kBackupHeaderTextSize] = {};
};
