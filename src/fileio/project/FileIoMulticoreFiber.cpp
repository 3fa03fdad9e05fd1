/*
 * Saves and loads a whole project through one borrowed work buffer. Saving lays all blocks out in
 * memory first and turns to the file only when that worked; loading pulls the whole file into the
 * buffer, checks it and then walks the blocks. position_ is the cursor of both directions, and
 * dataEnd_ bounds the walk when loading. ReadBlocks relies on the block order that ComposeProject
 * produces to attach each block to its fibre and trace. Attach has to come before each transfer,
 * because a finished one drops the file interface.
 */
#include "fileio/project/FileIoMulticoreFiber.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/io/IFileInterface.h"
#include "fileio/project/ProjectBlock.h"

#include <cstring>

void CFileIoMulticoreFiber::Attach(uint8_t* buffer, int32_t capacity, IFileInterface* file)
{
    buffer_ = buffer;
    // A missing buffer or a capacity of zero or less becomes capacity 0, so the later size tests
    // need no case for negative numbers.
    capacity_ = buffer != nullptr && capacity > 0 ? capacity : 0;
    file_ = file;
}

bool CFileIoMulticoreFiber::ComposeProject(const CMulticoreFiberProject& project)
{
    position_ = 0;
    composeFailed_ = 0;
    if (buffer_ == nullptr || capacity_ <= 0) {
        composeFailed_ = 1;
        return false;
    }
    // Clears the whole buffer, so nothing of an earlier read or save remains behind the new image.
    std::memset(buffer_, 0, static_cast<size_t>(capacity_));
    const CMulticoreFiberProjectParams& settings = *project.GetProjectParams();
    WriteRootBlock(*project.GetRoot());
    WriteSystemBlock(*project.GetSystemParams());
    WriteProjectBlock(settings);
    const CMulticoreFiberFiberGroupParams& groups = *settings.GetFiberGroups();
    WriteFiberGroupBlock(groups);
    // Group items count from 1 up to and including the group count: 3 groups give items 1, 2 and
    // 3. Fibres, traces and power meter readings below count from 0.
    for (int32_t g = 1; g <= groups.GetGroupCount(); ++g) {
        WriteGroupItemBlock(*groups.GetItem(g));
    }
    for (int32_t i = 0; i < settings.GetFiberRecordCount(); ++i) {
        const CMulticoreFiberFiberDataParams& fiber = *settings.GetFiberData(i);
        WriteFiberDataBlock(fiber);
        for (int32_t t = 0; t < fiber.GetTraceCount(); ++t) {
            const CMulticoreFiberTraceParams& trace = *fiber.GetTrace(t);
            // The trace block must lead, as ReadBlocks moves to the next trace on it and attaches
            // the status and parameter blocks that follow to that trace.
            WriteTraceBlock(trace);
            WriteTraceStatusBlock(*trace.GetTraceStatus());
            WriteAcqBlock(*trace.GetAcqParams());
            WriteAnalysisBlock(*trace.GetAnalysisParams());
            WriteEventBlock(*trace.GetEventParams());
            WriteViewBlock(*trace.GetViewParams());
            // An unmeasured trace, or one without points, gets no overview block; ReadBlocks does
            // not demand one.
            if (trace.GetTraceStatus()->GetMeasured() != 0 && trace.GetOverviewDataPts()->GetCount() > 0) {
                WriteOverviewBlock(*trace.GetOverviewDataPts());
            }
        }
        for (int32_t k = 0; k < fiber.GetPowerMeterCount(); ++k) {
            WritePowerMeterBlock(*fiber.GetPowerMeter(k));
        }
        if (fiber.GetInspection() == 1) {
            // The status goes before the picture, since ReadBlocks skips a picture when no status
            // of the same fibre came before it.
            const CMulticoreFiberFiberInspecProbeStatus& probe = *fiber.GetProbeStatus();
            WriteProbeStatusBlock(probe);
            if (probe.GetOverview()->GetCount() > 0) {
                WriteProbeOverviewBlock(*probe.GetOverview());
            }
        }
        if (fiber.GetLabel()->IsInUse()) {
            WriteLabelBlock(*fiber.GetLabel());
        }
    }
    // The block writers return nothing, so a block that failed anywhere above shows only in this
    // flag.
    return composeFailed_ == 0;
}

bool CFileIoMulticoreFiber::HasProjectSignature(const char* name) const
{
    // Without a buffer the span is empty, so the null pointer is never paired with a length.
    const size_t size = buffer_ != nullptr ? static_cast<size_t>(capacity_) : 0;
    return HasProjectFileSignature(std::span<const uint8_t>(buffer_, size), name);
}

bool CFileIoMulticoreFiber::FailTransfer(int32_t code, int32_t& result)
{
    return FailProjectTransfer(file_, code, lastError_, result);
}

bool CFileIoMulticoreFiber::Finish(int32_t& result)
{
    if (file_ != nullptr) {
        file_->Close();
        file_ = nullptr;
    }
    lastError_ = 0;
    result = 0;
    return true;
}

bool CFileIoMulticoreFiber::WriteProject(const CMulticoreFiberProject& project, const char* path, int32_t& result)
{
    // The buffer is not tested here: ComposeProject refuses a missing one, which then comes back
    // as kFileErrorFormat, not kFileErrorOpen.
    if (file_ == nullptr || path == nullptr) {
        lastError_ = result = kFileErrorOpen;
        return false;
    }
    if (!ComposeProject(project)) {
        // Nothing was opened: the project does not fit the work buffer.
        lastError_ = result = kFileErrorFormat;
        file_ = nullptr;
        return false;
    }
    // The new project goes to a file created beside the target and replaces
    // it only when whole.
    char temporary[kProjectPathCapacity] = {};
    if (const int32_t code = OpenProjectTemporary(*file_, path, temporary); code != 0) {
        lastError_ = result = code;
        file_ = nullptr;
        return false;
    }
    const int32_t written = file_->Write(buffer_, static_cast<uint32_t>(position_));
    // A short write counts as a failure too: 900 bytes written of an image of 1000 abandons the
    // temporary file before the target is touched.
    if (written <= 0 || written < position_) {
        const int32_t writeCode = file_->GetWriteErrorCode();
        file_->Abandon();
        return FailTransfer(writeCode, result);
    }
    if (const int32_t code = CommitProjectTemporary(*file_, temporary, path); code != 0) {
        file_ = nullptr;
        lastError_ = result = code;
        return false;
    }
    file_ = nullptr;
    lastError_ = result = 0;
    return true;
}

bool CFileIoMulticoreFiber::ReadProject(CMulticoreFiberProject& project, const char* path, int32_t& result)
{
    formatWarning_ = 0;
    dataEnd_ = 0;
    if (file_ == nullptr || buffer_ == nullptr || path == nullptr) {
        lastError_ = result = kFileErrorOpen;
        return false;
    }
    if (const int32_t code = file_->Open(path, "rb"); code != 0) {
        lastError_ = result = code;
        file_ = nullptr;
        return false;
    }
    const int64_t size = file_->GetOpenFileSize();
    // A file as large as the buffer is refused as well: with a capacity of 1441792 the largest
    // accepted file has 1441791 bytes.
    if (size < 0 || size >= capacity_) {
        return FailTransfer(file_->GetFormatErrorCode(), result);
    }
    // Asks for the full capacity and not just for size, so a file that gives more bytes than its
    // reported size is caught by the comparison below, as is one that gives fewer.
    const int32_t read = file_->Read(buffer_, static_cast<uint32_t>(capacity_));
    if (read <= 0) {
        return FailTransfer(file_->GetReadErrorCode(), result);
    }
    if (read != size) {
        return FailTransfer(file_->GetFormatErrorCode(), result);
    }
    dataEnd_ = read;
    // HasProjectSignature looks at the whole buffer, not only at the bytes read, so the length is
    // tested first. The signature has 25 characters, so a file needs at least 26 bytes to get
    // further.
    if (static_cast<size_t>(dataEnd_) <= std::strlen(kSignature) || !HasProjectSignature(kSignature)) {
        return FailTransfer(file_->GetFormatErrorCode(), result);
    }
    position_ = 0;
    // Up to here the caller's project is untouched. From here on a failure leaves it reset or
    // partly filled, so its content counts only when true is returned.
    project.Reset();
    // The root block must come first, and its stored required revision decides: 104 is accepted,
    // 105 is the format error. The order of the tests matters, as the revision is known only after
    // the root block has been read.
    if (!ReadRootBlock(*project.GetRoot()) || project.GetRoot()->GetStoredRequiredRevision() > kNewestRevision ||
        !ReadBlocks(project)) {
        return FailTransfer(file_->GetFormatErrorCode(), result);
    }
    return Finish(result);
}

bool CFileIoMulticoreFiber::ReadBlocks(CMulticoreFiberProject& project)
{
    CMulticoreFiberProjectParams& settings = *project.GetProjectParams();
    bool projectSeen = false;
    bool groupsSeen = false;
    bool traceSeen = false;
    bool probeSeen = false;
    // Starts at 1 to match the numbering of the group items in ComposeProject; the other counters
    // start at 0.
    int32_t nextItem = 1;
    int32_t nextFiber = 0;
    int32_t nextTrace = 0;
    int32_t nextPowerMeter = 0;
    CMulticoreFiberFiberDataParams* fiber = nullptr;
    CMulticoreFiberTraceParams* trace = nullptr;

    for (int32_t blocks = 0; position_ != dataEnd_; ++blocks) {
        // Exactly kMaxBlocks blocks are accepted if the data ends with the last one. The position
        // test keeps the length passed to memchr below from going negative.
        if (blocks == kMaxBlocks || position_ > dataEnd_) {
            return false;
        }
        // The name must end inside the file data; otherwise the string comparisons below would run
        // past it.
        const void* zero = std::memchr(buffer_ + position_, 0, static_cast<size_t>(dataEnd_ - position_));
        if (zero == nullptr) {
            return false;
        }
        const char* name = reinterpret_cast<const char*>(buffer_ + position_);
        const auto is = [name](const char* expected) { return std::strcmp(name, expected) == 0; };
        // Both states are taken before the block is read, so a block is judged only by those that
        // came before it. A block whose predecessor is missing falls through to SkipBlock.
        const bool fiberReady = projectSeen && fiber != nullptr;
        const bool traceReady = fiberReady && traceSeen && trace != nullptr;
        bool read = true;
        if (is("SystemParams")) {
            read = ReadSystemBlock(*project.GetSystemParams());
        } else if (is("ProjectParams")) {
            read = ReadProjectBlock(settings);
            projectSeen = true;
        } else if (is("FiberGroupParams") && projectSeen) {
            read = ReadFiberGroupBlock(*settings.GetFiberGroups());
            groupsSeen = true;
        } else if (is("GroupItemParams") && projectSeen && groupsSeen) {
            CMulticoreFiberGroupItemParams* item = settings.GetFiberGroups()->GetItem(nextItem++);
            read = item != nullptr && ReadGroupItemBlock(*item);
        } else if (is("FiberDataParams") && projectSeen) {
            fiber = settings.GetFiberData(nextFiber++);
            read = fiber != nullptr && ReadFiberDataBlock(*fiber);
            // Each fibre starts its traces and readings at 0 again. Clearing the trace and the two
            // flags keeps a stray status or picture block from landing in the previous fibre's
            // records.
            nextTrace = 0;
            nextPowerMeter = 0;
            trace = nullptr;
            traceSeen = false;
            probeSeen = false;
        } else if (is("TraceParams") && fiberReady) {
            trace = fiber->GetTrace(nextTrace++);
            read = trace != nullptr && ReadTraceBlock(*trace);
            traceSeen = true;
        } else if (is("TraceStatus") && traceReady) {
            read = ReadTraceStatusBlock(*trace->GetTraceStatus());
        } else if (is("AcqParams") && traceReady) {
            read = ReadAcqBlock(*trace->GetAcqParams());
        } else if (is("AnalysisParams") && traceReady) {
            read = ReadAnalysisBlock(*trace->GetAnalysisParams());
        } else if (is("EventParams") && traceReady) {
            read = ReadEventBlock(*trace->GetEventParams());
        } else if (is("ViewParams") && traceReady) {
            read = ReadViewBlock(*trace->GetViewParams());
        } else if (is("OverviewDataPts") && traceReady) {
            read = ReadOverviewBlock(*trace->GetOverviewDataPts());
        } else if (is("PowerMeterDataPts") && fiberReady) {
            CMulticoreFiberPowerMeterDataParams* reading = fiber->GetPowerMeter(nextPowerMeter++);
            read = reading != nullptr && ReadPowerMeterBlock(*reading);
        } else if (is("FiberInspecProbeStatus") && fiberReady) {
            read = ReadProbeStatusBlock(*fiber->GetProbeStatus());
            probeSeen = true;
        } else if (is("FiberInspecProbeOverview") && fiberReady && probeSeen) {
            read = ReadProbeOverviewBlock(*fiber->GetProbeStatus()->GetOverview());
        } else if (is("LabelDataParams") && fiberReady) {
            read = ReadLabelBlock(*fiber->GetLabel());
        } else {
            // Unknown names and known blocks out of place are passed over, so loading goes on with
            // the next block.
            read = SkipBlock();
        }
        if (!read) {
            return false;
        }
    }
    return true;
}
