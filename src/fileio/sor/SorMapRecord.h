#pragma once
// The records of a block map: the header (name, revision, size, number of
// blocks) and one entry per block (name, revision, size of the whole block
// with its name). The file's map and the maker-special block's own map use
// them, each with its name size and defaults.

#include "fileio/io/ByteCursor.h"
#include "trace/model/TraceServices.h"

#include <cstddef>
#include <cstdint>

// The header's name occupies exactly NameSize bytes in the file.
template <size_t NameSize, const char* DefaultName, uint16_t DefaultRevision, uint16_t DefaultBlockCount>
class TSorMapHeader {
public:
    TSorMapHeader() { StoreText(name_, DefaultName); }

    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual uint16_t GetRevision() const { return revision_; }
    virtual bool SetRevision(uint16_t value) { revision_ = value; return true; }
    virtual int32_t GetSize() const { return size_; }
    virtual bool SetSize(int32_t value) { size_ = value; return true; }
    virtual uint16_t GetBlockCount() const { return blockCount_; }
    virtual bool SetBlockCount(uint16_t value) { blockCount_ = value; return true; }
    virtual void Initialize() { *this = TSorMapHeader(); }

    // Revision, size and block count at the cursor (the name is behind it);
    // the name becomes the default one.
    void Read(CByteReader& in)
    {
        StoreText(name_, DefaultName);
        revision_ = in.U16();
        size_ = in.I32();
        blockCount_ = in.U16();
    }
    void Write(CByteWriter& out) const
    {
        out.FixedText(name_, NameSize);
        out.U16(revision_);
        out.I32(size_);
        out.U16(blockCount_);
    }

private:
    char name_[NameSize] = {};
    uint16_t revision_ = DefaultRevision;
    int32_t size_ = 0;
    uint16_t blockCount_ = DefaultBlockCount;
};

template <size_t NameSize, uint16_t DefaultRevision>
class TSorMapEntry {
public:
    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual uint16_t GetRevision() const { return revision_; }
    virtual bool SetRevision(uint16_t value) { revision_ = value; return true; }
    virtual int32_t GetSize() const { return size_; }
    virtual bool SetSize(int32_t value) { size_ = value; return true; }
    // Empty name, the default revision, size 0.
    virtual void Initialize() { *this = TSorMapEntry(); }

    // Name (kept to NameSize - 1 characters), revision, size.
    void Read(CByteReader& in)
    {
        in.Text(name_);
        revision_ = in.U16();
        size_ = in.I32();
    }
    void Write(CByteWriter& out) const
    {
        out.Text(name_);
        out.U16(revision_);
        out.I32(size_);
    }
    // Bytes the entry takes in the file: name, zero byte, revision and size.
    int32_t GetWrittenSize() const
    {
        return MeasureWrite([this](CByteWriter& out) { Write(out); });
    }

private:
    char name_[NameSize] = {};
    uint16_t revision_ = DefaultRevision;
    int32_t size_ = 0;
};
