#pragma once
// Reader and writer of multicore project files (".MPJ"): a sequence of
// named blocks (name, revision, body size, body), composed in or read into
// the caller's work buffer in one piece. Every read stays inside the file
// data and inside each block's body; a file that does not hold together is
// the format error. A write goes to a temporary file beside the target,
// which replaces the target only once it is complete, so a failed save
// leaves the old project as it was.

#include "fileio/project/MulticoreProjectRecords.h"

#include <cstdint>
#include <span>

class IFileInterface;
class CByteReader;
class CByteWriter;

class CFileIoMulticoreFiber {
public:
    // The signature and the newest revision this reader understands.
    static constexpr const char* kSignature = "QuentaraMulticoreFiberApp";
    static constexpr uint16_t kNewestRevision = 104;
    static constexpr int32_t kMaxBlocks = 10000;
    // A work buffer that holds the largest project (100 fibre records, four
    // traces each with full overviews, three readings, a full inspection
    // picture and every text at its longest: 1,404,776 bytes) with room to
    // spare; a file must be smaller than the buffer it is read into.
    static constexpr int32_t kWorkBufferSize = 1441792;

    CFileIoMulticoreFiber() = default;
    virtual ~CFileIoMulticoreFiber() = default;
    CFileIoMulticoreFiber(const CFileIoMulticoreFiber&) = delete;
    CFileIoMulticoreFiber& operator=(const CFileIoMulticoreFiber&) = delete;

    // The caller's work buffer (capacity bytes) and file interface, kept
    // until the end of the next transfer.
    void Attach(uint8_t* buffer, int32_t capacity, IFileInterface* file);

    // Block readers: one block at the position into the record; false when
    // the name at the position is not the record's or the block does not
    // hold together.
    virtual bool ReadRootBlock(CMulticoreFiberQuentaraMulticoreFiberApp& record);
    virtual bool ReadSystemBlock(CMulticoreFiberSystemParams& record);
    virtual bool ReadProjectBlock(CMulticoreFiberProjectParams& record);
    virtual bool ReadFiberGroupBlock(CMulticoreFiberFiberGroupParams& record);
    virtual bool ReadGroupItemBlock(CMulticoreFiberGroupItemParams& record);
    virtual bool ReadFiberDataBlock(CMulticoreFiberFiberDataParams& record);
    virtual bool ReadTraceBlock(CMulticoreFiberTraceParams& record);
    virtual bool ReadTraceStatusBlock(CMulticoreFiberTraceStatus& record);
    virtual bool ReadAcqBlock(CMacroAcqParams& record);
    virtual bool ReadAnalysisBlock(CMacroAnalysisParams& record);
    virtual bool ReadEventBlock(CMacroEventParams& record);
    virtual bool ReadViewBlock(CMacroViewParams& record);
    virtual bool ReadOverviewBlock(CMulticoreFiberOverviewDataPts& record);
    virtual bool ReadPowerMeterBlock(CMulticoreFiberPowerMeterDataParams& record);
    virtual bool ReadProbeStatusBlock(CMulticoreFiberFiberInspecProbeStatus& record);
    virtual bool ReadProbeOverviewBlock(CMulticoreFiberFiberInspecOverviewDataPts& record);
    virtual bool ReadLabelBlock(CMulticoreFiberLabelParams& record);

    // Block writers: append one block at the position. A block that does not
    // fit the buffer fails the composition.
    virtual void WriteRootBlock(const CMulticoreFiberQuentaraMulticoreFiberApp& record);
    virtual void WriteSystemBlock(const CMulticoreFiberSystemParams& record);
    virtual void WriteProjectBlock(const CMulticoreFiberProjectParams& record);
    virtual void WriteFiberGroupBlock(const CMulticoreFiberFiberGroupParams& record);
    virtual void WriteGroupItemBlock(const CMulticoreFiberGroupItemParams& record);
    virtual void WriteFiberDataBlock(const CMulticoreFiberFiberDataParams& record);
    virtual void WriteTraceBlock(const CMulticoreFiberTraceParams& record);
    virtual void WriteTraceStatusBlock(const CMulticoreFiberTraceStatus& record);
    virtual void WriteAcqBlock(const CMacroAcqParams& record);
    virtual void WriteAnalysisBlock(const CMacroAnalysisParams& record);
    virtual void WriteEventBlock(const CMacroEventParams& record);
    virtual void WriteViewBlock(const CMacroViewParams& record);
    virtual void WriteOverviewBlock(const CMulticoreFiberOverviewDataPts& record);
    virtual void WritePowerMeterBlock(const CMulticoreFiberPowerMeterDataParams& record);
    virtual void WriteProbeStatusBlock(const CMulticoreFiberFiberInspecProbeStatus& record);
    virtual void WriteProbeOverviewBlock(const CMulticoreFiberFiberInspecOverviewDataPts& record);
    virtual void WriteLabelBlock(const CMulticoreFiberLabelParams& record);

    // The whole file image in the work buffer, up to the position; false
    // (nothing beyond the buffer written) when it does not fit.
    virtual bool ComposeProject(const CMulticoreFiberProject& project);
    virtual bool HasProjectSignature(const char* name) const;
    // Stores the code here and in result, closes the file and drops the
    // interface; false.
    virtual bool FailTransfer(int32_t code, int32_t& result);
    // result: 0 or a file-error code.
    virtual bool ReadProject(CMulticoreFiberProject& project, const char* path, int32_t& result);
    virtual bool WriteProject(const CMulticoreFiberProject& project, const char* path, int32_t& result);
    // A block of the last read was skipped or had another size than its fields.
    virtual bool HasFormatWarning() const { return formatWarning_ != 0; }

    int32_t GetPosition() const { return position_; }
    int32_t GetLastError() const { return lastError_; }

private:
    // The bytes read so far.
    std::span<const uint8_t> Data() const
    {
        return {buffer_, buffer_ != nullptr ? static_cast<size_t>(dataEnd_) : 0};
    }
    // Reads a block's header into the record, its body through readBody
    // (given a reader over the body alone and the block's revision), and
    // moves past the block by its stored size.
    template <typename Record, typename ReadBody>
    bool ReadBlock(Record& record, ReadBody&& readBody);
    // Appends name, revision(s), the measured body size and the body.
    template <typename WriteBody>
    void WriteBlock(const char* name, uint16_t revision, const uint16_t* requiredRevision, WriteBody&& writeBody);
    // Moves past the block at the position (any name); false when its header
    // does not hold together.
    bool SkipBlock();
    bool ReadBlocks(CMulticoreFiberProject& project);
    bool Finish(int32_t& result);

    IFileInterface* file_ = nullptr;
    int32_t position_ = 0;
    uint8_t* buffer_ = nullptr;
    int32_t capacity_ = 0;
    int32_t lastError_ = 0;
    uint8_t formatWarning_ = 0;
    int32_t dataEnd_ = 0;
    uint8_t composeFailed_ = 0;
};
