#pragma once
// Reader and writer of the rerouting project container: the project's
// records, the bytes of the project folder's settings file and the bytes of
// every measured phase's SOR file, as one file of named blocks.
//
// Writing goes block by block through the attached (cached) file interface
// into a temporary file beside the target, which replaces the target only
// when complete; the embedded files are copied through the work buffer in
// pieces, so any size fits. Reading needs an interface that can seek: the
// records (everything before the embedded SOR files) must fit the work
// buffer; the settings file and the SOR files are put back into the project
// folder, each written beside its name and renamed over it only when whole.

#include "fileio/project/ProjectBlock.h"
#include "fileio/project/ReroutingProjectRecords.h"

#include <cstdint>
#include <cstdio>
#include <span>

class IFileInterface;

class CFileIoDazUrarUvod {
public:
    // Called with the number of embedded files done and their total.
    using ProgressCallback = void (*)(int32_t done, int32_t total);

    static constexpr const char* kSignature = "QuentaraDazUrarUvodApp";
    static constexpr uint16_t kNewestRevision = 100;
    static constexpr int32_t kMaxBlocks = 10000;
    static constexpr size_t kFolderSize = 260;
    // The settings file of the project folder.
    static constexpr const char* kSettingsFileName = "RRPJ.SET";
    // Bytes of a "ResultData" header: name and terminator, revision, body size.
    static constexpr int32_t kResultHeaderSize = 17;

    CFileIoDazUrarUvod() = default;
    virtual ~CFileIoDazUrarUvod() = default;
    CFileIoDazUrarUvod(const CFileIoDazUrarUvod&) = delete;
    CFileIoDazUrarUvod& operator=(const CFileIoDazUrarUvod&) = delete;

    // The caller's work buffer (capacity bytes), file interface, project
    // folder (an instrument path of at most 259 characters; a longer one is
    // taken as no folder) and progress callback (or none), kept until the
    // end of the next transfer.
    void Attach(uint8_t* buffer, int32_t capacity, IFileInterface* file, const char* folder,
                ProgressCallback progress);

    // Block readers: one block at the position into the record; false when
    // the name at the position is not the record's or the block does not
    // hold together.
    virtual bool ReadRootBlock(CReroutingQuentaraDazUrarUvodApp& record);
    virtual bool ReadSettingsBlock(CReroutingDazUrarUvodParams& record);
    virtual bool ReadCommonSetupBlock(CReroutingCommonSetupParams& record);
    virtual bool ReadJudgementBlock(CReroutingJudgementParams& record);
    virtual bool ReadCommonViewBlock(CReroutingCommonViewParams& record);
    virtual bool ReadFiberDataBlock(CReroutingFiberDataParams& record);
    virtual bool ReadOverviewBlock(CReroutingFiberOverviewDataPts& record);
    virtual bool ReadWaveBlock(CReroutingWaveDataPts& record);
    virtual bool ReadResultParamsBlock(CResultParams& record);

    // Block writers: append one block at the position; false when it does
    // not fit the work buffer.
    virtual bool WriteRootBlock(const CReroutingQuentaraDazUrarUvodApp& record);
    virtual bool WriteSettingsBlock(const CReroutingDazUrarUvodParams& record);
    virtual bool WriteCommonSetupBlock(const CReroutingCommonSetupParams& record);
    virtual bool WriteCommonViewBlock(const CReroutingCommonViewParams& record);
    virtual bool WriteJudgementBlock(const CReroutingJudgementParams& record);
    virtual bool WriteFiberDataBlock(const CReroutingFiberDataParams& record);
    virtual bool WriteWaveBlock(const CReroutingWaveDataPts& record);
    virtual bool WriteOverviewBlock(const CReroutingFiberOverviewDataPts& record);
    // The header only: "ResultParams" has no body.
    virtual bool WriteResultParamsBlock(const CResultParams& record);
    // The header of an embedded file of bodySize bytes, under the name and
    // revision given.
    virtual bool WriteEmbeddedFileHeader(const char* name, uint16_t revision, int32_t bodySize);

    // Writes the whole container through the open file, block by block;
    // 0 or a file-error code.
    virtual int32_t ComposeContainer(const CReroutingProject& project);
    virtual bool HasProjectSignature(const char* name) const;
    // Stores the code here and in result, closes the file and drops the
    // interface; false.
    virtual bool FailTransfer(int32_t code, int32_t& result);
    // Writes the buffer up to the position and starts it again; 0, or the
    // interface's write error code when not every byte was written.
    virtual int32_t FlushBuffer();
    // The settings file's path; false (and the empty text) when there is no
    // folder or the path does not fit.
    virtual bool GetSettingsFilePath(char* destination, size_t size) const;
    virtual const char* GetFolder() const { return folder_; }
    // result: 0 or a file-error code.
    virtual bool ReadProject(CReroutingProject& project, const char* path, int32_t& result);
    virtual bool WriteProject(const CReroutingProject& project, const char* path, int32_t& result);
    // A block of the last read was skipped or had another size than its fields.
    virtual bool HasFormatWarning() const { return formatWarning_ != 0; }

    // The path of a phase's SOR file in the project folder ("12_b.SOR", with
    // cores "12_3_a.SOR"); false when there is no folder or the path does
    // not fit.
    bool GetSorFilePath(const CReroutingDazUrarUvodParams& settings, const CReroutingFiberDataParams& fiber,
                        int32_t phase, char (&path)[kProjectPathCapacity]) const;
    int32_t GetPosition() const { return position_; }
    int32_t GetLastError() const { return lastError_; }

private:
    std::span<const uint8_t> Data() const
    {
        return {buffer_, buffer_ != nullptr ? static_cast<size_t>(dataEnd_) : 0};
    }
    template <typename WriteBody>
    bool WriteBlock(const char* name, uint16_t revision, const uint16_t* requiredRevision, WriteBody&& writeBody);
    // Appends a block through write, then flushes; 0 or a file-error code.
    template <typename Write>
    int32_t AppendAndFlush(Write&& write);
    // An embedded file of the folder as a block: header, then its bytes in
    // pieces; 0 or a file-error code.
    int32_t ComposeEmbeddedFile(const char* path, const char* name, uint16_t revision);
    bool SkipBlock();
    // The blocks up to "ResultParams"; 0 or a file-error code.
    int32_t ReadBlocks(CReroutingProject& project);
    // The settings-file block at the position, its body put back into the
    // folder; a body that runs past the buffer is read on from the file and
    // the buffer starts again after it. 0 or a file-error code.
    int32_t ReadSettingsFileBlock(const char* name);
    // The "ResultData" blocks after the records, one per measured phase.
    int32_t ExtractResultFiles(CReroutingProject& project);
    // A body into the file at path (or nowhere for a null path): headSize
    // bytes at head, then restSize bytes of the open container read through
    // the buffer in pieces. The file is replaced only when whole.
    int32_t CopyBodyToFile(const char* path, const uint8_t* head, int32_t headSize, int64_t restSize);
    // Measured phases among the settings' fibre records, in file order.
    template <typename Visit>
    static void ForEachMeasuredPhase(const CReroutingDazUrarUvodParams& settings, int32_t fiberCount, Visit&& visit);
    void Report(int32_t done, int32_t total) const;

    IFileInterface* file_ = nullptr;
    int32_t position_ = 0;
    uint8_t* buffer_ = nullptr;
    int32_t capacity_ = 0;
    int32_t lastError_ = 0;
    uint8_t formatWarning_ = 0;
    char folder_[kFolderSize] = {};
    ProgressCallback progress_ = nullptr;
    int32_t dataEnd_ = 0;
    int64_t dataOffset_ = 0; // where the buffer's data lies in the container
    int32_t fibersRead_ = 0;
};
