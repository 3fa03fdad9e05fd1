#pragma once
// The trace-file objects: one reader/writer per file kind behind one
// interface. A caller takes the object of a kind, attaches its work buffer
// and a file interface it constructed, and calls one operation, which opens,
// uses and closes the file and forgets the interface (every operation needs
// a fresh Attach). Results: true with error 0, or false with a file-error
// code (io/FileErrorCode.h).

#include <cstddef>
#include <cstdint>

class CSorVer2;
class IFileInterface;

class IOtdrFileIo {
public:
    // Copies a short identifying text of the file (for SOR: the start of the
    // general comment), cut to destinationSize - 1 and terminated.
    virtual bool ReadHeader(char* destination, size_t destinationSize, const char* path, int32_t& error) = 0;
    // Fills the object completely; on failure the object is left as it was.
    virtual bool Read(CSorVer2& fileData, const char* path, int32_t& error) = 0;
    // Writes the object as a new file; an existing path is refused (605).
    virtual bool Write(const CSorVer2& fileData, const char* path, int32_t& error) = 0;
    // The caller keeps owning the buffer and the interface.
    virtual void Attach(uint8_t* buffer, int32_t length, IFileInterface* file) = 0;
    virtual ~IOtdrFileIo() = default;
};

// The state every trace-file object shares. Its own operations support
// nothing: they return false and leave everything as it is.
class COtdrFileIoBase : public IOtdrFileIo {
public:
    bool ReadHeader(char* destination, size_t destinationSize, const char* path, int32_t& error) override;
    bool Read(CSorVer2& fileData, const char* path, int32_t& error) override;
    bool Write(const CSorVer2& fileData, const char* path, int32_t& error) override;
    void Attach(uint8_t* buffer, int32_t length, IFileInterface* file) override;

protected:
    // Opens the path with the attached interface; false with the open code
    // (700 without an interface or a work buffer).
    bool Open(const char* path, const char* mode, int32_t& error);
    // Loads up to maxLength bytes (the whole file for a negative maxLength)
    // of the open file, sized through the open file, into the work buffer.
    // 0; the read error when the size is unknown or nothing was read; the
    // format error for a file not smaller than the buffer or a short read.
    int32_t LoadFile(int32_t maxLength, size_t& bytesRead);
    // Stores the code, closes the file and returns false.
    bool Fail(int32_t code, int32_t& error);
    // After the file was closed: forgets the interface, clears the codes and
    // returns true.
    bool Succeed(int32_t& error);

    IFileInterface* fileInterface_ = nullptr; // null when none is attached
    uint8_t* buffer_ = nullptr;
    int32_t bufferLength_ = 0;
    int32_t lastError_ = 0; // 0 after a successful operation
};

// The object of a file kind: 0 and 1 the SOR reader/writer (one object for
// both), 2 the TRD reader, 3 the TRB reader, none (null) for any other
// kind. The objects live for the whole run.
IOtdrFileIo* GetOtdrFileIo(int16_t kind);
