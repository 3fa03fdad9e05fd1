#pragma once
// The block encoding the project files share: a name and its terminator, a
// 2-byte revision (the root block has a second one, the revision a reader
// needs), a 4-byte body size and the body, little-endian. Reading checks
// every header against the data and reads each body through a reader over
// that body alone, so no field and no text can reach past its block. A save
// goes to a temporary file beside the target that replaces it only when
// complete.

#include "fileio/io/ByteCursor.h"

#include <cstddef>
#include <cstdint>
#include <span>

class IFileInterface;

struct ProjectBlockHeader {
    uint16_t revision = 0;
    uint16_t requiredRevision = 0;
    int32_t bodySize = 0;
    int32_t bodyStart = 0;
};

// The header of the block at position: name (the expected one unless null)
// terminated inside the data, revision, the root's second revision when
// asked, and a body size that lies inside the data.
bool ReadProjectBlockHeader(std::span<const uint8_t> data, int32_t position, const char* expectedName,
                            bool rootHeader, ProjectBlockHeader& header);

// Reads the block at position into the record: its header, its body through
// readBody (a reader over the body alone, and the block's revision), and
// moves position past the block by its stored size. A body longer than the
// fields read sets warning; one shorter than its fields fails.
template <typename Record, typename ReadBody>
bool ReadProjectRecordBlock(std::span<const uint8_t> data, int32_t& position, Record& record, uint8_t& warning,
                      ReadBody&& readBody)
{
    ProjectBlockHeader header;
    if (!ReadProjectBlockHeader(data, position, record.GetName(), false, header)) {
        return false;
    }
    record.SetName(record.GetName());
    record.SetRevision(header.revision);
    record.SetBodySize(header.bodySize);
    CByteReader body(data.subspan(static_cast<size_t>(header.bodyStart), static_cast<size_t>(header.bodySize)));
    readBody(body, header.revision);
    if (body.Failed()) {
        return false;
    }
    if (body.Remaining() != 0) {
        warning = 1;
    }
    position = header.bodyStart + header.bodySize;
    return true;
}

// Reads the root block at position into the record: name, revision, the
// revision a reader needs and body size; a body (the root has none) is
// passed over with a warning.
template <typename Record>
bool ReadProjectRootBlock(std::span<const uint8_t> data, int32_t& position, Record& record, uint8_t& warning)
{
    ProjectBlockHeader header;
    if (!ReadProjectBlockHeader(data, position, record.GetName(), true, header)) {
        return false;
    }
    record.SetName(record.GetName());
    record.SetRevision(header.revision);
    record.SetRequiredRevision(header.requiredRevision);
    record.SetBodySize(header.bodySize);
    if (header.bodySize != 0) {
        warning = 1;
    }
    position = header.bodyStart + header.bodySize;
    return true;
}

// Moves position past the block there (any name) and sets warning; false
// when its header does not hold together.
bool SkipProjectBlock(std::span<const uint8_t> data, int32_t& position, uint8_t& warning);

// A 1-byte flag of a body: set when not 0.
inline bool ReadProjectFlag(CByteReader& in)
{
    return in.U8() != 0;
}

// True when the bytes begin with the characters of name.
bool HasProjectFileSignature(std::span<const uint8_t> bytes, const char* name);
// A failed transfer: the code goes to lastError and result, the open file
// is closed and the interface dropped. Always false.
bool FailProjectTransfer(IFileInterface*& file, int32_t code, int32_t& lastError, int32_t& result);

// Appends name, revision(s), the measured body size and the body at position
// in buffer (capacity bytes) and moves position past them; false, with
// nothing counted, when the block does not fit.
template <typename WriteBody>
bool AppendProjectBlock(uint8_t* buffer, int32_t capacity, int32_t& position, const char* name, uint16_t revision,
                        const uint16_t* requiredRevision, WriteBody&& writeBody)
{
    if (buffer == nullptr || position < 0 || position > capacity) {
        return false;
    }
    const int32_t bodySize = MeasureWrite(writeBody);
    CByteWriter out(std::span<uint8_t>(buffer + position, static_cast<size_t>(capacity - position)));
    out.Text(name);
    out.U16(revision);
    if (requiredRevision != nullptr) {
        out.U16(*requiredRevision);
    }
    out.I32(bodySize);
    writeBody(out);
    if (out.Failed()) {
        return false;
    }
    position += static_cast<int32_t>(out.Position());
    return true;
}

// The longest instrument path of a project file or of a file beside it,
// terminator included.
inline constexpr size_t kProjectPathCapacity = 512;

// Creates a new temporary file beside path through the interface (never an
// existing one) and names it in temporary; 0 or the open's file-error code.
int32_t OpenProjectTemporary(IFileInterface& file, const char* path, char (&temporary)[kProjectPathCapacity]);
// Closes the temporary file and renames it over path; 0, or a file-error
// code with the temporary file removed and path unchanged.
int32_t CommitProjectTemporary(IFileInterface& file, const char* temporary, const char* path);
