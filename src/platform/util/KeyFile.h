#pragma once
// An INI key file held in memory: the document, the path it is loaded from and
// saved to, and an optional memory buffer for its text. Reading a key that is
// missing creates it with the default, so a file saved after use holds every
// key the program asked for. Base of the information blocks and the loss-test
// set file, which add their operations after these.
//
// A file whose load was refused (unreadable, or not INI text: its first byte,
// after a UTF-8 byte-order mark, is not "[") is never saved over: the user's
// file stays as it was. A save replaces the file through a temporary file
// beside it (a failed write leaves the old file whole) and leaves it readable
// and writable by the owner only.

#include "platform/util/IniDocument.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lumidoc::util {

class CKeyFile {
public:
    static constexpr size_t kFilePathSize = 256;

    CKeyFile();
    CKeyFile(const CKeyFile&) = delete;
    CKeyFile& operator=(const CKeyFile&) = delete;
    virtual ~CKeyFile();

    // Loads add to the document: keys absent from the text remain.
    virtual bool LoadFile(const char* path);
    virtual bool Load();
    virtual bool SaveFile(const char* path);
    virtual bool Save();
    // Parses at most length bytes, ending earlier at a NUL or 0xFF byte.
    virtual bool LoadFromText(const char* text, uint32_t length);
    virtual bool LoadFromStoredBuffer();
    // Copies the text without a terminator; false when it is longer than the
    // capacity (the buffer is left alone then).
    virtual bool SaveToBuffer(char* buffer, uint32_t capacity, uint32_t* length);
    virtual bool SaveToStoredBuffer();
    // Copies the text when it has at most capacity - 1 characters and zeroes the
    // rest of the buffer; false (nothing copied) for null or a text too long.
    virtual bool CopyText(const char* text, char* buffer, uint32_t capacity);
    virtual bool CopyInt(int32_t value, int32_t* destination);

    void SetFilePath(const char* path); // at most 255 characters
    const char* GetFilePath() const { return filePath_; }
    void SetBuffer(char* buffer, uint32_t length);

    // The plain value; a missing key is first set to the default. Owned by the
    // document, valid until the key changes. Null for a key without a plain value.
    const char* GetString(const char* section, const char* key, const char* defaultValue);
    int32_t GetInt(const char* section, const char* key, int32_t defaultValue);
    bool SetString(const char* section, const char* key, const char* text);
    bool SetInt(const char* section, const char* key, int32_t value);
    // The key named "%s%d" of the stem and the index ("Wavelength" 2: "Wavelength2").
    int32_t GetIndexedInt(const char* section, const char* stem, int32_t index, int32_t defaultValue);
    bool SetIndexedInt(const char* section, const char* stem, int32_t index, int32_t value);
    bool HasKey(const char* section, const char* key);
    void RemoveKey(const char* section, const char* key);

private:
    bool ParseText(const char* text, size_t length);

    std::unique_ptr<IniDocument> document_;
    char filePath_[kFilePathSize] = {};
    char* storedBuffer_ = nullptr;
    uint32_t storedLength_ = 0;
    uint32_t lastWrittenLength_ = 0;
    std::string refusedHostPath_; // the file that must not be saved over
};

} // namespace lumidoc::util
