/*
 * Saves a rerouting project as one container of named blocks and loads it back, with the settings
 * file and the measured SOR files embedded. After Attach, a save flushes each record on its own
 * and then copies the SOR files in. A load fills the buffer once, parses records up to the result
 * block, then reopens the container at that point to put the SOR files back. Both directions share
 * the buffer, the position in it and the attached interface, which is dropped when a transfer
 * ends, so Attach must come before each one. The SOR bodies carry no fibre number, so their order
 * alone ties them to their phases.
 */
#include "fileio/project/FileIoDazUrarUvod.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/io/IFileInterface.h"
#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/util/ReplacingFile.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Bounds the letters below as well as the wave and overview indexes of a fibre.
constexpr int32_t kDazPhaseCount = 2;
// Phase 0 is "b" and phase 1 is "a". The letters become part of the SOR file names, so swapping
// them would pair existing files with the wrong phase.
constexpr const char* kDazPhaseLetters[kDazPhaseCount] = {"b", "a"};

} // namespace

void CFileIoDazUrarUvod::Attach(uint8_t* buffer, int32_t capacity, IFileInterface* file, const char* folder,
                                ProgressCallback progress)
{
    buffer_ = buffer;
    // Without a buffer the capacity is forced to 0, so a test of the capacity alone also covers a
    // null buffer.
    capacity_ = buffer != nullptr && capacity > 0 ? capacity : 0;
    file_ = file;
    progress_ = progress;
    // Cleared first, so that a null or overlong folder does not leave the one from an earlier call
    // in place.
    folder_[0] = '\0';
    // A folder cut to fit would be another folder: a longer one is none.
    if (folder != nullptr && std::strlen(folder) < sizeof folder_) {
        lumidoc::values::CopyStringBounded(folder_, folder, sizeof folder_);
    }
}

void CFileIoDazUrarUvod::Report(int32_t done, int32_t total) const
{
    if (progress_ != nullptr) {
        progress_(done, total);
    }
}

bool CFileIoDazUrarUvod::GetSettingsFilePath(char* destination, size_t size) const
{
    if (destination == nullptr || size == 0) {
        return false;
    }
    // Emptied before the first test that can fail, so the caller gets a valid empty text with each
    // false result from here on.
    destination[0] = '\0';
    const char* folder = GetFolder();
    if (folder == nullptr || folder[0] == '\0') {
        return false;
    }
    const int written = std::snprintf(destination, size, "%s\\%s", folder, kSettingsFileName);
    // snprintf returns the length the full text needs, without the terminator. With a size of 260,
    // a result of 259 just fits, while 260 means the last character was cut.
    if (written < 0 || static_cast<size_t>(written) >= size) {
        destination[0] = '\0';
        return false;
    }
    return true;
}

// With cores in use the core index joins the name, because several records can then share a fibre
// number and would otherwise map to one file.
bool CFileIoDazUrarUvod::GetSorFilePath(const CReroutingDazUrarUvodParams& settings,
                                        const CReroutingFiberDataParams& fiber, int32_t phase,
                                        char (&path)[kProjectPathCapacity]) const
{
    path[0] = '\0';
    const char* folder = GetFolder();
    if (folder == nullptr || folder[0] == '\0' || phase < 0 || phase >= kDazPhaseCount) {
        return false;
    }
    const char* letter = kDazPhaseLetters[phase];
    const int written = settings.GetCoresInUse() != 0
                            ? std::snprintf(path, sizeof path, "%s\\%d_%d_%s.SOR", folder, fiber.GetFiberNumber(),
                                            fiber.GetCoreIndex(), letter)
                            : std::snprintf(path, sizeof path, "%s\\%d_%s.SOR", folder, fiber.GetFiberNumber(), letter);
    if (written < 0 || static_cast<size_t>(written) >= sizeof path) {
        path[0] = '\0';
        return false;
    }
    return true;
}

// Counting, writing and extraction all use this walk, so they agree on the order: by fibre record,
// then phase 0 before phase 1. If record 0 has both phases measured and record 1 only its second,
// the visits are (0,0), (0,1), (1,1), and the third embedded file belongs to the last pair.
template <typename Visit>
void CFileIoDazUrarUvod::ForEachMeasuredPhase(const CReroutingDazUrarUvodParams& settings, int32_t fiberCount,
                                              Visit&& visit)
{
    for (int32_t i = 0; i < fiberCount; ++i) {
        const CReroutingFiberDataParams* fiber = settings.GetFiberData(i);
        if (fiber == nullptr) {
            // A missing record ends the whole walk, not just this fibre.
            return;
        }
        for (int32_t phase = 0; phase < kDazPhaseCount; ++phase) {
            if (fiber->GetWave(phase)->GetMeasured() != 0) {
                visit(*fiber, phase);
            }
        }
    }
}

// ---- Writing ----

int32_t CFileIoDazUrarUvod::FlushBuffer()
{
    const int32_t length = position_;
    // Reset before the write, so the buffer counts as empty even when the write fails.
    position_ = 0;
    if (length == 0) {
        return 0;
    }
    if (file_ == nullptr) {
        return kFileErrorWrite;
    }
    const int32_t written = file_->Write(buffer_, static_cast<uint32_t>(length));
    // A short write counts as a failure too: the block would be incomplete in the container.
    return written == length ? 0 : file_->GetWriteErrorCode();
}

// Flushing after each block means the work buffer has to hold only the largest single block, not
// the whole container. A false result from the writer, which means the block did not fit, becomes
// a write error.
template <typename Write>
int32_t CFileIoDazUrarUvod::AppendAndFlush(Write&& write)
{
    if (!write()) {
        return kFileErrorWrite;
    }
    return FlushBuffer();
}

// Needs a capacity above zero, which ComposeContainer checks first: with 0 the copy loop would
// make no progress. The source is opened apart from the attached interface, which stays on the
// container being written.
int32_t CFileIoDazUrarUvod::ComposeEmbeddedFile(const char* path, const char* name, uint16_t revision)
{
    lumidoc::util::FilePtr source = lumidoc::util::OpenFile(path, "rb");
    lumidoc::os::FileInfo info;
    if (!source) {
        return file_->GetOpenErrorCode();
    }
    // The block header stores the body size as a signed 32-bit number, so a larger file cannot be
    // described and is refused before anything of it is written.
    if (lumidoc::os::StatStream(source.get(), info) != 0 || info.size < 0 ||
        info.size > std::numeric_limits<int32_t>::max()) {
        return file_->GetReadErrorCode();
    }
    const int32_t size = static_cast<int32_t>(info.size);
    // The header has to leave the buffer before the copy starts, since the pieces are read in from
    // the buffer's first byte.
    if (const int32_t code = AppendAndFlush([&] { return WriteEmbeddedFileHeader(name, revision, size); });
        code != 0) {
        return code;
    }
    // The file's bytes in pieces of the work buffer.
    for (int32_t left = size; left > 0;) {
        // A file of 150000 bytes with a buffer of 65536 goes out as 65536, 65536 and 18928 bytes.
        const int32_t piece = std::min(left, capacity_);
        // The header already promises the full size, so a source that yields fewer bytes now must
        // stop the save.
        if (std::fread(buffer_, 1, static_cast<size_t>(piece), source.get()) != static_cast<size_t>(piece)) {
            return file_->GetReadErrorCode();
        }
        // Tells FlushBuffer how many bytes of the buffer to write.
        position_ = piece;
        if (const int32_t code = FlushBuffer(); code != 0) {
            return code;
        }
        left -= piece;
    }
    return 0;
}

// The first failing step leaves its code in place and the later steps are passed over, so the code
// returned is that of the first failure.
int32_t CFileIoDazUrarUvod::ComposeContainer(const CReroutingProject& project)
{
    position_ = 0;
    if (buffer_ == nullptr || capacity_ <= 0 || file_ == nullptr) {
        return kFileErrorWrite;
    }
    const CReroutingDazUrarUvodParams& settings = *project.GetSettings();
    const int32_t fiberCount = settings.GetFiberRecordCount();
    int32_t total = 0;
    // Counted ahead of the writing so that the progress callback knows the total from its first
    // call.
    ForEachMeasuredPhase(settings, fiberCount, [&total](const CReroutingFiberDataParams&, int32_t) { ++total; });
    Report(0, total);
    std::memset(buffer_, 0, static_cast<size_t>(capacity_));

    const CReroutingCommonSetupParams& setup = *settings.GetCommonSetup();
    int32_t code = AppendAndFlush([&] { return WriteRootBlock(*project.GetRoot()); });
    if (code == 0) {
        code = AppendAndFlush([&] { return WriteSettingsBlock(settings); });
    }
    if (code == 0) {
        code = AppendAndFlush([&] { return WriteCommonSetupBlock(setup); });
    }
    if (code == 0) {
        // The settings file is required: with no folder, or a file that cannot be opened, the save
        // fails.
        char path[kProjectPathCapacity] = {};
        code = GetSettingsFilePath(path, sizeof path)
                   ? ComposeEmbeddedFile(path, setup.GetSettingsFileBlockName(), setup.GetRevision())
                   : file_->GetOpenErrorCode();
    }
    if (code == 0) {
        code = AppendAndFlush([&] { return WriteCommonViewBlock(*setup.GetViewParams()); });
    }
    if (code == 0) {
        code = AppendAndFlush([&] { return WriteJudgementBlock(*setup.GetJudgementParams()); });
    }
    for (int32_t i = 0; code == 0 && i < fiberCount; ++i) {
        const CReroutingFiberDataParams& fiber = *settings.GetFiberData(i);
        code = AppendAndFlush([&] { return WriteFiberDataBlock(fiber); });
        // A wave block goes out for both phases, measured or not, because the reader assigns waves
        // to phases by counting them. An overview follows only a measured wave, and the reader
        // gives it to the wave just before it.
        for (int32_t phase = 0; code == 0 && phase < kDazPhaseCount; ++phase) {
            code = AppendAndFlush([&] { return WriteWaveBlock(*fiber.GetWave(phase)); });
            if (code == 0 && fiber.GetWave(phase)->GetMeasured() != 0) {
                code = AppendAndFlush([&] { return WriteOverviewBlock(*fiber.GetOverview(phase)); });
            }
        }
    }
    // Must be the last record, as the reader stops parsing there and takes what follows as
    // embedded SOR files.
    if (code == 0) {
        code = AppendAndFlush([&] { return WriteResultParamsBlock(*settings.GetResultParams()); });
    }
    int32_t done = 0;
    const CResultData& resultData = *settings.GetResultParams()->GetResultData();
    ForEachMeasuredPhase(settings, fiberCount, [&](const CReroutingFiberDataParams& fiber, int32_t phase) {
        // The walk cannot be broken off from inside a visit, so after a failure the remaining
        // visits do nothing.
        if (code != 0) {
            return;
        }
        // Reported before the copy, so the number includes the file being started: with three
        // files the calls are (0,3), (1,3), (2,3), (3,3).
        Report(++done, total);
        char path[kProjectPathCapacity] = {};
        // A phase whose file name does not fit is left out.
        if (GetSorFilePath(settings, fiber, phase, path)) {
            code = ComposeEmbeddedFile(path, resultData.GetName(), resultData.GetRevision());
        }
    });
    return code;
}

bool CFileIoDazUrarUvod::WriteProject(const CReroutingProject& project, const char* path, int32_t& result)
{
    // Each way out of this method clears the interface pointer and stores the same code in the
    // object and in result.
    if (file_ == nullptr || path == nullptr) {
        lastError_ = result = kFileErrorOpen;
        file_ = nullptr;
        return false;
    }
    // The container goes to a file created beside the target and replaces
    // it only when whole: a failed save keeps the older container.
    char temporary[kProjectPathCapacity] = {};
    if (const int32_t code = OpenProjectTemporary(*file_, path, temporary); code != 0) {
        lastError_ = result = code;
        file_ = nullptr;
        return false;
    }
    if (ComposeContainer(project) != 0) {
        const int32_t code = file_->GetWriteErrorCode();
        file_->Abandon();
        file_ = nullptr;
        lastError_ = result = code;
        return false;
    }
    const int32_t code = CommitProjectTemporary(*file_, temporary, path);
    file_ = nullptr;
    lastError_ = result = code;
    return code == 0;
}

// ---- Reading ----

bool CFileIoDazUrarUvod::HasProjectSignature(const char* name) const
{
    // Looks only at the bytes that count as loaded, so dataEnd_ must be set before this is called.
    return HasProjectFileSignature(Data(), name);
}

// For failures while the container is open. When Open itself fails there is nothing to close, and
// ReadProject sets the codes directly.
bool CFileIoDazUrarUvod::FailTransfer(int32_t code, int32_t& result)
{
    return FailProjectTransfer(file_, code, lastError_, result);
}

bool CFileIoDazUrarUvod::ReadProject(CReroutingProject& project, const char* path, int32_t& result)
{
    // These belong to one read; values left from an earlier one would shift the seek or the fibre
    // count.
    formatWarning_ = 0;
    dataEnd_ = 0;
    dataOffset_ = 0;
    fibersRead_ = 0;
    if (file_ == nullptr || buffer_ == nullptr || path == nullptr) {
        lastError_ = result = kFileErrorOpen;
        file_ = nullptr;
        return false;
    }
    if (const int32_t code = file_->Open(path, "rb"); code != 0) {
        lastError_ = result = code;
        file_ = nullptr;
        return false;
    }
    // One read of up to the full capacity. It normally takes in some of the SOR data as well,
    // which is why the file is positioned anew after the records.
    const int32_t read = file_->Read(buffer_, static_cast<uint32_t>(capacity_));
    if (read <= 0) {
        return FailTransfer(file_->GetReadErrorCode(), result);
    }
    dataEnd_ = read;
    if (!HasProjectSignature(kSignature)) {
        return FailTransfer(file_->GetFormatErrorCode(), result);
    }
    // Done only after the signature matched, so a file of another kind leaves the caller's project
    // as it was. A later failure can leave it partly filled.
    project.Reset();
    position_ = 0;
    if (!ReadRootBlock(*project.GetRoot())) {
        return FailTransfer(file_->GetFormatErrorCode(), result);
    }
    // The root block names the revision a reader must support: 100 is accepted, 101 is refused as
    // unsupported.
    if (project.GetRoot()->GetRequiredRevision() > kNewestRevision) {
        return FailTransfer(file_->GetUnsupportedErrorCode(), result);
    }
    if (const int32_t code = ReadBlocks(project); code != 0) {
        return FailTransfer(code, result);
    }
    // The embedded SOR files follow the records: read on from there.
    file_->Close();
    if (const int32_t code = file_->Open(path, "rb"); code != 0) {
        lastError_ = result = code;
        file_ = nullptr;
        return false;
    }
    // The sum is the container offset just behind the result block's header. The first part stays
    // 0 unless the settings file ran past the buffer.
    if (file_->Seek(dataOffset_ + position_, SEEK_SET) != 0) {
        return FailTransfer(kFileErrorIrregularFormat, result);
    }
    if (const int32_t code = ExtractResultFiles(project); code != 0) {
        return FailTransfer(code, result);
    }
    file_->Close();
    file_ = nullptr;
    lastError_ = result = 0;
    return true;
}

// Blocks are recognised by name, and unknown ones are skipped. The fibre, wave and overview blocks
// depend on what came before them, tracked in settingsSeen, fiber and nextPhase; out of place they
// are skipped like unknown ones.
int32_t CFileIoDazUrarUvod::ReadBlocks(CReroutingProject& project)
{
    CReroutingDazUrarUvodParams& settings = *project.GetSettings();
    CReroutingCommonSetupParams& setup = *settings.GetCommonSetup();
    bool settingsSeen = false;
    CReroutingFiberDataParams* fiber = nullptr;
    int32_t nextPhase = 0;
    int32_t noted = 0;
    const int32_t formatError = file_->GetFormatErrorCode();

    // The limit ends the loop on a container that keeps supplying blocks without a result block.
    for (int32_t blocks = 0; blocks < kMaxBlocks; ++blocks) {
        // A zero byte must lie within the loaded data, or the string comparisons below would run
        // past its end.
        if (position_ < 0 || position_ >= dataEnd_ ||
            std::memchr(buffer_ + position_, 0, static_cast<size_t>(dataEnd_ - position_)) == nullptr) {
            return formatError;
        }
        const char* name = reinterpret_cast<const char*>(buffer_ + position_);
        const auto is = [name](const char* expected) { return std::strcmp(name, expected) == 0; };
        bool read = true;
        if (is(settings.GetName())) {
            read = ReadSettingsBlock(settings);
            settingsSeen = true;
        } else if (is(setup.GetName())) {
            read = ReadCommonSetupBlock(setup);
        } else if (is(setup.GetSettingsFileBlockName())) {
            // The name points into the buffer, which this call may refill, so it must not be used
            // afterwards.
            if (const int32_t code = ReadSettingsFileBlock(name); code != 0) {
                return code;
            }
        } else if (is(setup.GetViewParams()->GetName())) {
            read = ReadCommonViewBlock(*setup.GetViewParams());
        } else if (is(setup.GetJudgementParams()->GetName())) {
            read = ReadJudgementBlock(*setup.GetJudgementParams());
        } else if (is("FiberDataParams") && settingsSeen) {
            fiber = settings.GetFiberData(fibersRead_);
            // More fibre blocks than the project has records for makes the container invalid.
            if (fiber == nullptr) {
                return formatError;
            }
            ++fibersRead_;
            read = ReadFiberDataBlock(*fiber);
            nextPhase = 0;
        } else if (is("WaveDataPts") && fiber != nullptr) {
            // A fibre has two phases: a third is not of this format.
            if (nextPhase >= kDazPhaseCount) {
                return formatError;
            }
            // Waves fill the phases in order, and the index moves on at once, so an overview
            // belongs to nextPhase - 1. The sequence wave, overview, wave, overview lands on
            // phases 0, 0, 1, 1.
            CReroutingWaveDataPts& wave = *fiber->GetWave(nextPhase++);
            read = ReadWaveBlock(wave);
            if (read && wave.GetMeasured() != 0) {
                // The total is not known yet, so it is reported as it grows, with none done.
                Report(0, ++noted);
            }
        } else if (is("OverviewDataPts") && fiber != nullptr && nextPhase > 0) {
            read = ReadOverviewBlock(*fiber->GetOverview(nextPhase - 1));
        } else if (is(settings.GetResultParams()->GetName())) {
            return ReadResultParamsBlock(*settings.GetResultParams()) ? 0 : formatError;
        } else {
            read = SkipBlock();
        }
        if (!read) {
            return formatError;
        }
    }
    return formatError;
}

int32_t CFileIoDazUrarUvod::ReadSettingsFileBlock(const char* name)
{
    CByteReader in(Data(), static_cast<size_t>(position_));
    in.MoveBy(static_cast<int64_t>(std::strlen(name)) + 1);
    // The revision is stepped over to reach the body size.
    in.U16();
    const int32_t bodySize = in.I32();
    if (in.Failed() || bodySize < 0) {
        return file_->GetFormatErrorCode();
    }
    const int32_t bodyStart = static_cast<int32_t>(in.Position());
    // The part of the body already loaded. With a first buffer of 1000 bytes, a body of 500
    // starting at 800 has 200 here and 300 still in the file, and the next block then starts at
    // container offset 1300.
    const int32_t inBuffer = std::min(bodySize, dataEnd_ - bodyStart);
    char path[kProjectPathCapacity] = {};
    // Without a usable path the body is still passed over, so the following records can be read.
    const bool extract = GetSettingsFilePath(path, sizeof path);
    if (const int32_t code = CopyBodyToFile(extract ? path : nullptr, buffer_ + bodyStart, inBuffer,
                                            static_cast<int64_t>(bodySize) - inBuffer);
        code != 0) {
        return code;
    }
    if (inBuffer == bodySize) {
        position_ = bodyStart + bodySize;
        return 0;
    }
    // The body ran past the buffer: the records go on after it.
    dataOffset_ += static_cast<int64_t>(bodyStart) + bodySize;
    const int32_t read = file_->Read(buffer_, static_cast<uint32_t>(capacity_));
    // A failed or empty read leaves no data, which ReadBlocks then reports as a format error.
    dataEnd_ = read > 0 ? read : 0;
    position_ = 0;
    return 0;
}

// With a null path the rest is still read, because that moves the container on to the next block.
int32_t CFileIoDazUrarUvod::CopyBodyToFile(const char* path, const uint8_t* head, int32_t headSize, int64_t restSize)
{
    lumidoc::util::ReplacingFile target;
    if (path != nullptr &&
        !target.Open(path, lumidoc::util::kReplacedFileMode, lumidoc::util::ReplacedLink::ReplaceLink)) {
        return file_->GetOpenErrorCode();
    }
    // The head may lie in the work buffer itself, so it must be written before the loop overwrites
    // that buffer.
    if (path != nullptr && headSize > 0 && !target.Write(head, static_cast<size_t>(headSize))) {
        return file_->GetWriteErrorCode();
    }
    for (int64_t left = restSize; left > 0;) {
        const int32_t piece = static_cast<int32_t>(std::min<int64_t>(left, capacity_));
        const int32_t read = file_->Read(buffer_, static_cast<uint32_t>(piece));
        // Nothing at all from the very first read, with no head before it, counts as a read error;
        // running short later counts as a damaged container.
        if (read <= 0 && left == restSize && headSize == 0) {
            return file_->GetReadErrorCode();
        }
        // A body cut short: the container is damaged, no file is replaced.
        if (read != piece) {
            return file_->GetFormatErrorCode();
        }
        if (path != nullptr && !target.Write(buffer_, static_cast<size_t>(piece))) {
            return file_->GetWriteErrorCode();
        }
        left -= piece;
    }
    if (path != nullptr && !target.Commit()) {
        return file_->GetWriteErrorCode();
    }
    return 0;
}

// Expects the container to be positioned on the first embedded header; each pass leaves it on the
// next one.
int32_t CFileIoDazUrarUvod::ExtractResultFiles(CReroutingProject& project)
{
    CReroutingDazUrarUvodParams& settings = *project.GetSettings();
    CResultData& resultData = *settings.GetResultParams()->GetResultData();
    int32_t total = 0;
    // Goes by the fibre blocks actually read, not by the count the settings block states.
    ForEachMeasuredPhase(settings, fibersRead_, [&total](const CReroutingFiberDataParams&, int32_t) { ++total; });
    int32_t done = 0;
    int32_t code = 0;
    ForEachMeasuredPhase(settings, fibersRead_, [&](const CReroutingFiberDataParams& fiber, int32_t phase) {
        if (code != 0) {
            return;
        }
        Report(++done, total);
        uint8_t header[kResultHeaderSize] = {};
        const int32_t read = file_->Read(header, sizeof header);
        if (read <= 0) {
            code = file_->GetReadErrorCode();
            return;
        }
        // The terminator is compared too, so a longer name that merely begins the same is refused.
        // For "ResultData" this gives 11, with the revision at bytes 11 and 12 and the body size
        // at 13 to 16.
        const size_t nameSize = std::strlen(resultData.GetName()) + 1;
        if (read != kResultHeaderSize || std::memcmp(header, resultData.GetName(), nameSize) != 0) {
            code = file_->GetFormatErrorCode();
            return;
        }
        CByteReader in(std::span<const uint8_t>(header, sizeof header), nameSize);
        const uint16_t revision = in.U16();
        const int32_t bodySize = in.I32();
        if (bodySize < 0) {
            code = file_->GetFormatErrorCode();
            return;
        }
        resultData.SetName(resultData.GetName());
        resultData.SetRevision(revision);
        // All the embedded files share this one record, so after the loop it describes the last of
        // them.
        resultData.SetBodySize(bodySize);
        char path[kProjectPathCapacity] = {};
        code = CopyBodyToFile(GetSorFilePath(settings, fiber, phase, path) ? path : nullptr, nullptr, 0, bodySize);
    });
    return code;
}
