#include "fileio/sor/FileIoSor.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/io/IFileInterface.h"
#include "fileio/NoiseStep.h"
#include "fileio/sor/ForeignTracePlacement.h"
#include "fileio/sor/TavoBlock.h"
#include "platform/values/MeasurementMath.h"
#include "trace/view/LevelWindowFit.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

namespace {

constexpr uint16_t kWrittenRevision = 200;
constexpr int32_t kMapHeaderSize = 12;
constexpr std::string_view kGenParamsName = "GenParams";
constexpr size_t kGenParamsSearchOffsets = 100;

// Points of a foreign trace on their way through the noise step, one 32-bit
// level per point.
std::array<int32_t, kTraceCapacity> noiseWork;

bool HasGenParamsNear(std::span<const uint8_t> bytes)
{
    // The name must start at one of the first offsets and lie inside the bytes.
    const size_t searched = std::min(bytes.size(), kGenParamsSearchOffsets - 1 + kGenParamsName.size());
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), searched);
    return text.find(kGenParamsName) != std::string_view::npos;
}

// The event types of a plain SOR file of another maker, in the maker's event
// block: each key event's type from its event code (reflective "1" or "2",
// or with a reflectance given; else a loss or, with a negative loss, a gain).
void CompleteForeignEventTypes(CSorVer2& sor)
{
    constexpr int32_t kReflective = 1;
    constexpr int32_t kLoss = 2;
    constexpr int32_t kGain = 3;
    CSorQuentaraSpecialEventParametersBlock& events = *sor.GetSpecialBlock()->GetEventParametersBlock();
    const int32_t count =
        std::min<int32_t>(sor.GetKeyEventBlockHeader()->GetKeyEventCount(), CSorVer2::kKeyEventCapacity);
    for (int32_t k = 0; k < count; ++k) {
        const CSorKeyEventBlock& key = *sor.GetKeyEventBlock(static_cast<uint32_t>(k));
        const int32_t type = IsReflectiveKeyEvent(key)                     ? kReflective
                             : static_cast<int16_t>(key.GetEventLoss()) < 0 ? kGain
                                                                            : kLoss;
        events.SetEventExtraValue(k, type);
    }
    events.SetHasEventExtraValue(1);
}

// One data point's time in the key events' 100-ps unit (at least 1).
int64_t DataPointTime(CSorVer2& sor)
{
    return std::max<int64_t>(sor.GetFixedParametersBlock()->GetDataSpacing() / 10000, 1);
}

// Moves every key event's propagation time (not below 0) and each of its
// marker locations that is set by delta (100-ps units).
void MoveForeignKeyEventTimes(CSorVer2& sor, int64_t delta)
{
    const int32_t count =
        std::min<int32_t>(sor.GetKeyEventBlockHeader()->GetKeyEventCount(), CSorVer2::kKeyEventCapacity);
    for (int32_t k = 0; k < count; ++k) {
        CSorKeyEventBlock& key = *sor.GetKeyEventBlock(static_cast<uint32_t>(k));
        key.SetPropagationTime(static_cast<int32_t>(std::max<int64_t>(int64_t{key.GetPropagationTime()} + delta, 0)));
        for (int32_t i = 0; i < CSorKeyEventBlock::kMarkerLocationCount; ++i) {
            if (key.GetMarkerLocation(i) != 0) {
                key.SetMarkerLocation(i, static_cast<int32_t>(int64_t{key.GetMarkerLocation(i)} + delta));
            }
        }
    }
}

// The front-panel offset of a plain SOR file of another maker. The format
// counts a trace's times (the acquisition offset, the key events'
// propagation times and marker locations, the user offset of the launch
// lead) from the instrument's front-panel connector; the front-panel offset
// is the time from the instrument's own time 0 (its transceiver, where it
// starts acquiring) to that connector. An instrument that records from its
// transceiver therefore gives its first point the acquisition offset minus
// the front-panel offset, the points before the connector lying inside it.
// One whose acquisition offset is anything else (0: its first point at its
// time 0) counts its acquisition offset and key-event times from its time 0,
// so its connector lies at the front-panel offset: those times are counted
// again from the connector, as the user offset already is. Left as they
// were, every event and searched distance of a file with a 44 m front-panel
// offset would lie 44 m off. A first key event at the front-panel offset
// itself (within a point) is the launch counted from the transceiver
// whatever the acquisition offset says: the key-event times are counted
// again from the connector. Where the points lie is then left to the trace
// (PlaceForeignPointsUnderMarks).
void CountForeignTimesFromFrontPanel(CSorVer2& sor, bool keyEvents)
{
    CSorFixedParametersBlock& fixed = *sor.GetFixedParametersBlock();
    const int64_t panel = fixed.GetFrontPanelOffset();
    const int64_t offset = fixed.GetAcquisitionOffset();
    if (panel <= 0 || offset - panel < INT32_MIN) {
        return;
    }
    const bool fromTransceiver = std::abs(offset + panel) > DataPointTime(sor);
    const bool launchAtPanel =
        keyEvents && std::abs(sor.GetKeyEventBlock(0)->GetPropagationTime() - panel) <= DataPointTime(sor);
    if (fromTransceiver) {
        fixed.SetAcquisitionOffset(static_cast<int32_t>(offset - panel));
    }
    if (fromTransceiver || launchAtPanel) {
        MoveForeignKeyEventTimes(sor, -panel);
    }
}

// The key events of a plain SOR file of another maker that counts their
// times from the front panel while giving a user offset: its first key event
// (the launch) lies at the user offset itself, within a data point. Their
// times and marker locations are counted again from the user offset, as the
// key events of every other file are, so that each event keeps its sample
// (a file whose launch lies 44 m from the front panel would otherwise have
// every event placed 44 m further on).
void CountForeignEventsFromUserOffset(CSorVer2& sor)
{
    const int32_t userOffset = sor.GetGeneralParametersBlock()->GetUserOffset();
    const int32_t count =
        std::min<int32_t>(sor.GetKeyEventBlockHeader()->GetKeyEventCount(), CSorVer2::kKeyEventCapacity);
    if (userOffset <= 0 || count <= 0) {
        return;
    }
    const int64_t first = sor.GetKeyEventBlock(0)->GetPropagationTime();
    if (first == 0 || std::abs(first - userOffset) > DataPointTime(sor)) {
        return;
    }
    MoveForeignKeyEventTimes(sor, -int64_t{userOffset});
}

// The level window of a plain SOR file of another maker, which has no view
// settings of its own: the levels from the first point to a little past the
// last key event (the whole trace without key events) fill the eight
// divisions of a fitted level window.
void FitForeignLevelWindow(CSorVer2& sor)
{
    constexpr int32_t kNoLevel = 65535;
    constexpr int32_t kDivisions = 8;
    const CSorDataPointsBlock& data = *sor.GetDataPointsBlock();
    const int32_t count = std::clamp(data.GetDataPointCount(), 0, CSorDataPointsBlock::kPointCapacity);
    if (count < 2) {
        return;
    }
    int32_t last = count - 1;
    const int32_t keyEvents =
        std::min<int32_t>(sor.GetKeyEventBlockHeader()->GetKeyEventCount(), CSorVer2::kKeyEventCapacity);
    const double spacing = sor.GetFixedParametersBlock()->GetDataSpacing() / 10000.0; // 100 ps per point
    if (keyEvents > 0 && spacing > 0) {
        // Key-event times count from the user offset; the points from the
        // acquisition offset.
        const double end = static_cast<double>(sor.GetKeyEventBlock(static_cast<uint32_t>(keyEvents - 1))->GetPropagationTime()) +
                           sor.GetGeneralParametersBlock()->GetUserOffset() -
                           sor.GetFixedParametersBlock()->GetAcquisitionOffset();
        const double margin = std::max(count / 20, 10);
        last = static_cast<int32_t>(std::clamp(end / spacing + margin, 1.0, static_cast<double>(count - 1)));
    }
    int32_t highest = -1;
    int32_t lowest = kNoLevel;
    for (int32_t i = 0; i <= last; ++i) {
        const int32_t point = data.GetPoints()[i];
        if (point == 0) {
            continue; // no level
        }
        const int32_t level = kNoLevel - point;
        highest = std::max(highest, level);
        lowest = std::min(lowest, level);
    }
    if (highest < lowest) {
        return;
    }
    const LevelWindow window = FitLevelWindow(lowest, highest);
    CSorQuentaraSpecialViewParametersBlock& view = *sor.GetSpecialBlock()->GetViewParametersBlock();
    view.SetLevelScale(window.perDivision);
    view.SetLevelPosition(window.top);
    view.SetLevelRange(window.perDivision * kDivisions);
}

// The level limit of a plain SOR file of another maker, which does not give
// the limit of its receiver: a peak is saturated only where the trace shows
// it clipped, its highest level held over several points in a row; a trace
// without such a plateau saturates nowhere (the limit lies above its highest
// level).
void SetForeignLevelLimit(CSorVer2& sor)
{
    constexpr int32_t kNoLevel = 65535;
    constexpr int32_t kClippedRun = 3;
    const CSorDataPointsBlock& data = *sor.GetDataPointsBlock();
    const int32_t count = std::clamp(data.GetDataPointCount(), 0, CSorDataPointsBlock::kPointCapacity);
    int32_t highest = -1;
    int32_t run = 0;
    int32_t longest = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t point = data.GetPoints()[i];
        const int32_t level = point == 0 ? -1 : kNoLevel - point; // 0: no level
        if (level > highest) {
            highest = level;
            run = 1;
            longest = 1;
        } else if (level == highest) {
            run = i > 0 && kNoLevel - data.GetPoints()[i - 1] == highest ? run + 1 : 1;
            longest = std::max(longest, run);
        }
    }
    if (highest < 0) {
        return;
    }
    CSorQuentaraSpecialAnalysisParametersBlock& analysis = *sor.GetSpecialBlock()->GetAnalysisParametersBlock();
    analysis.SetLevelLimit(longest >= kClippedRun ? highest : std::min(highest + 1, kNoLevel));
}

// A plain SOR file of another maker whose first key event does not lie at
// time 0, within a data point (the launch event was left out): a launch event without values is
// put there, so the events count from time 0 as they do with the launch
// event (a trace may start acquiring before time 0). When the image is full,
// the event before the end makes room.
void AddForeignLaunchEvent(CSorVer2& sor)
{
    constexpr int32_t kCapacity = static_cast<int32_t>(CSorVer2::kKeyEventCapacity);
    CSorKeyEventBlockHeader& header = *sor.GetKeyEventBlockHeader();
    const int32_t fileCount = header.GetKeyEventCount();
    const int32_t count = std::min(fileCount, kCapacity);
    if (count < 1 || sor.GetKeyEventBlock(0)->GetPropagationTime() <= DataPointTime(sor) || fileCount >= UINT16_MAX) {
        return;
    }
    const int32_t moved = std::min(count, kCapacity - 1);
    const int32_t keptEnd = count == kCapacity ? 1 : 0; // the end stays in the last slot
    for (int32_t k = moved - keptEnd; k > 0; --k) {
        *sor.GetKeyEventBlock(static_cast<uint32_t>(k)) = *sor.GetKeyEventBlock(static_cast<uint32_t>(k - 1));
    }
    CSorKeyEventBlock& launch = *sor.GetKeyEventBlock(0);
    launch = CSorKeyEventBlock();
    launch.SetEventCode("0F9999");
    launch.SetLossMeasurementTechnique(sor.GetKeyEventBlock(1)->GetLossMeasurementTechnique());
    header.SetKeyEventCount(static_cast<uint16_t>(fileCount + 1));
    for (int32_t k = 0; k < std::min(fileCount + 1, kCapacity); ++k) {
        sor.GetKeyEventBlock(static_cast<uint32_t>(k))->SetEventNumber(static_cast<uint16_t>(k + 1));
    }
}

bool IsNamed(const CSorMapBlock& entry, const char* name)
{
    return std::strcmp(entry.GetName(), name) == 0;
}

const char* TableApproximation(CSorVer2& sor)
{
    return std::strcmp(sor.GetKeyEventBlock(0)->GetLossMeasurementTechnique(), "LS") == 0 ? "LSA" : "TPA";
}

// Runs the noise step over the points the object holds, placed by the times
// the TAVO reader took.
void SmoothForeignPoints(CSorVer2& sor, const CTavoModelTimes& times)
{
    CSorDataPointsBlock* points = sor.GetDataPointsBlock();
    const CSorFixedParametersBlock* fixed = sor.GetFixedParametersBlock();
    const int32_t count = std::clamp(points->GetDataPointCount(), 0, CSorDataPointsBlock::kPointCapacity);
    for (int32_t i = 0; i < count; ++i) {
        noiseWork[static_cast<size_t>(i)] = 65535 - points->GetPoints()[i];
    }
    const int32_t start = lumidoc::values::PositionToSampleIndex(times.acquisitionOffset, fixed->GetDataSpacing() / 10,
                                                                 times.userOffset);
    SmoothTraceNoise(fixed->GetPulseWidth(), times.acquisitionRange, times.acquisitionOffset,
                     fixed->GetDataSpacing() / 100, start, count, 1, noiseWork.data());
    for (int32_t i = 0; i < count; ++i) {
        points->SetPoint(i, static_cast<uint16_t>(65535 - static_cast<uint16_t>(noiseWork[static_cast<size_t>(i)])));
    }
}

} // namespace

int32_t LayOutSorMap(CSorVer2& sor, bool labelSettings, bool viewFlag)
{
    for (uint32_t i = 0; i < CSorVer2::kMapBlockCount; ++i) {
        sor.GetMapBlock(i)->Initialize();
    }
    uint32_t count = 0;
    const auto add = [&sor, &count](const char* name, int32_t size) {
        CSorMapBlock* entry = sor.GetMapBlock(count++);
        entry->SetName(name);
        entry->SetRevision(kWrittenRevision);
        entry->SetSize(size);
    };
    add(sor.GetGeneralParametersBlock()->GetName(), sor.GetGeneralParametersBlock()->GetWrittenSize());
    add(sor.GetSupplierParametersBlock()->GetName(), sor.GetSupplierParametersBlock()->GetWrittenSize());
    add(sor.GetFixedParametersBlock()->GetName(), sor.GetFixedParametersBlock()->GetWrittenSize());
    if (GetSorKeyEventsWrittenCount(*sor.GetKeyEventBlockHeader(), sor.GetKeyEventBlocks()) > 0) {
        add(sor.GetKeyEventBlockHeader()->GetName(),
            GetSorKeyEventsWrittenSize(*sor.GetKeyEventBlockHeader(), sor.GetKeyEventBlocks()));
    }
    if (sor.GetDataPointsBlock()->GetWrittenPointCount() > 0) {
        add(sor.GetDataPointsBlock()->GetName(), sor.GetDataPointsBlock()->GetWrittenSize());
    }
    const int32_t laidOut = sor.GetSpecialBlock()->LayOut(labelSettings, viewFlag, *sor.GetMapBlock(count++));
    if (laidOut != 0) {
        return laidOut;
    }
    sor.GetMapBlock(count - 1)->SetRevision(kWrittenRevision);
    add(sor.GetChecksumBlock()->GetName(), sor.GetChecksumBlock()->GetWrittenSize());

    int32_t entryLengths = 0;
    for (uint32_t i = 0; i < count; ++i) {
        entryLengths += sor.GetMapBlock(i)->GetWrittenSize();
    }
    CSorMapBlockHeader* header = sor.GetMapBlockHeader();
    header->Initialize();
    header->SetRevision(kWrittenRevision);
    header->SetSize(kMapHeaderSize + entryLengths);
    header->SetBlockCount(static_cast<uint16_t>(count + 1));
    return 0;
}

void WriteSorImage(CSorVer2& sor, CByteWriter& out)
{
    const CSorMapBlockHeader* header = sor.GetMapBlockHeader();
    header->Write(out);
    for (uint32_t i = 0; i + 1 < header->GetBlockCount(); ++i) {
        sor.GetMapBlock(i)->Write(out);
    }
    sor.GetGeneralParametersBlock()->Write(out);
    sor.GetSupplierParametersBlock()->Write(out);
    sor.GetFixedParametersBlock()->Write(out);
    if (GetSorKeyEventsWrittenCount(*sor.GetKeyEventBlockHeader(), sor.GetKeyEventBlocks()) > 0) {
        WriteSorKeyEvents(out, *sor.GetKeyEventBlockHeader(), sor.GetKeyEventBlocks(), *sor.GetKeyEventBlockFooter());
    }
    if (sor.GetDataPointsBlock()->GetWrittenPointCount() > 0) {
        sor.GetDataPointsBlock()->Write(out);
    }
    sor.GetSpecialBlock()->Write(out);
    sor.GetChecksumBlock()->Write(out);
}

int32_t CFileIoSor::Load(int32_t maxLength, size_t& bytesRead)
{
    const int32_t loaded = LoadFile(maxLength, bytesRead);
    if (loaded != 0) {
        return loaded;
    }
    if (!HasGenParamsNear(std::span<const uint8_t>(buffer_, bytesRead))) {
        return fileInterface_->GetFormatErrorCode();
    }
    issue2_ = IsSorIssue2(std::span<const uint8_t>(buffer_, bytesRead)) ? 1 : 0;
    return 0;
}

bool CFileIoSor::ReadMap(CByteReader& in)
{
    readingHeader_.Initialize();
    for (CSorMapBlock& entry : readingMap_) {
        entry.Initialize();
    }
    work_.Initialize();
    return ReadSorMap(in, issue2_ != 0, readingHeader_, readingMap_);
}

bool CFileIoSor::ReadHeader(char* destination, size_t destinationSize, const char* path, int32_t& error)
{
    if (destination == nullptr || destinationSize == 0) {
        lastError_ = error = kFileErrorOpen;
        return false;
    }
    if (!Open(path, "rb", error)) {
        return false;
    }
    size_t bytesRead = 0;
    const int32_t loaded = Load(kHeaderReadLength, bytesRead);
    if (loaded != 0) {
        return Fail(loaded, error);
    }
    CByteReader in(std::span<const uint8_t>(buffer_, bytesRead));
    if (!ReadMap(in)) {
        return Fail(fileInterface_->GetFormatErrorCode(), error);
    }
    CSorGeneralParametersBlock* general = work_.GetGeneralParametersBlock();
    for (int32_t i = 0; i + 1 < readingHeader_.GetBlockCount(); ++i) {
        const CSorMapBlock& entry = readingMap_[i];
        if (IsNamed(entry, general->GetName())) {
            if (!general->Read(in, issue2_ != 0, entry.GetSize())) {
                return Fail(fileInterface_->GetFormatErrorCode(), error);
            }
            break;
        }
        // A negative size would move back into bytes already taken.
        if (entry.GetSize() < 0) {
            return Fail(fileInterface_->GetFormatErrorCode(), error);
        }
        in.MoveBy(entry.GetSize());
        if (in.Failed()) {
            return Fail(fileInterface_->GetFormatErrorCode(), error);
        }
    }
    lumidoc::values::CopyStringBounded(destination, general->GetComment(), std::min(destinationSize, kHeaderTextLength + 1));
    fileInterface_->Close();
    return Succeed(error);
}

int32_t CFileIoSor::ParseFile(CByteReader& in, size_t bytesRead)
{
    const int32_t formatError = fileInterface_->GetFormatErrorCode();
    if (!ReadMap(in)) {
        return formatError;
    }
    const bool issue2 = issue2_ != 0;
    bool general = false;
    bool supplier = false;
    bool fixed = false;
    bool keyEvents = false;
    bool dataPoints = false;
    bool checksum = false;
    bool special = false;
    bool tavo = false;
    bool mismatch = false;
    for (int32_t i = 0; i + 1 < readingHeader_.GetBlockCount(); ++i) {
        const CSorMapBlock& entry = readingMap_[i];
        const int32_t size = entry.GetSize();
        if (size <= 0) {
            continue;
        }
        bool parsed = true;
        if (IsNamed(entry, "GenParams")) {
            parsed = general = work_.GetGeneralParametersBlock()->Read(in, issue2, size);
        } else if (IsNamed(entry, "SupParams")) {
            parsed = supplier = work_.GetSupplierParametersBlock()->Read(in, issue2, size);
        } else if (IsNamed(entry, "FxdParams")) {
            parsed = fixed = work_.GetFixedParametersBlock()->Read(in, issue2, size);
        } else if (IsNamed(entry, "KeyEvents") && issue2) {
            parsed = keyEvents = ReadSorKeyEvents(in, size, *work_.GetKeyEventBlockHeader(),
                                                  work_.GetKeyEventBlocks(), *work_.GetKeyEventBlockFooter());
        } else if (IsNamed(entry, "DataPts")) {
            parsed = dataPoints = work_.GetDataPointsBlock()->Read(in, issue2, size);
            dataPointsRead_ = dataPoints ? 1 : 0;
        } else if (IsNamed(entry, "Cksum")) {
            in.MoveBy(size);
            checksum = true;
        } else if (IsNamed(entry, CSorQuentaraSpecialBlock::GetBlockName())) {
            parsed = special = work_.GetSpecialBlock()->Read(in, dataPointsRead_ != 0, mismatch);
        } else if (IsNamed(entry, "TAVO_Special")) {
            CTavoSpecial reader;
            parsed = tavo = reader.Read(in, work_, entry.GetRevision(), issue2);
            if (tavo && reader.NeedsNoiseStep()) {
                SmoothForeignPoints(work_, reader.ModelTimes());
            }
        } else {
            in.MoveBy(size);
        }
        if (!parsed || in.Failed()) {
            return formatError;
        }
    }
    blockSizeMismatch_ = mismatch ? 1 : 0;
    if (in.Position() != bytesRead || !general || !supplier || !fixed || !checksum || !(dataPoints || special)) {
        return formatError;
    }

    CSorQuentaraSpecialBlock* specialBlock = work_.GetSpecialBlock();
    CSorQuentaraSpecialAnalysisParametersBlock* analysis = specialBlock->GetAnalysisParametersBlock();
    const CSorFixedParametersBlock* fixedBlock = work_.GetFixedParametersBlock();
    // A key-events block that holds no event gives no key event 0 to take
    // the table's approximation from: the file is read as one without.
    keyEvents = keyEvents && work_.GetKeyEventBlockHeader()->GetKeyEventCount() > 0;
    if (dataPoints && !special && !tavo) {
        analysis->SetBackscatterCoefficient(ForeignBackscatterCoefficient(work_));
        analysis->SetReturnLossThreshold(fixedBlock->GetReflectanceThreshold());
        if (keyEvents) {
            analysis->SetEventTableApproximation(TableApproximation(work_));
        }
        // Times counted from the instrument's time 0 are counted from its
        // front panel first; events counted from the front panel are then
        // counted from the user offset, so only a file that really left its
        // launch out gets one. The trace's reflections then say where its
        // points lie under the events.
        const int32_t fileAcquisitionOffset = work_.GetFixedParametersBlock()->GetAcquisitionOffset();
        CountForeignTimesFromFrontPanel(work_, keyEvents);
        if (keyEvents) {
            CountForeignEventsFromUserOffset(work_);
            AddForeignLaunchEvent(work_);
        }
        PlaceForeignPointsUnderMarks(work_, fileAcquisitionOffset);
        if (const char* reference = ForeignDistanceReference(work_)) {
            analysis->SetDistanceReference(reference);
        }
        if (keyEvents) {
            CompleteForeignEventTypes(work_);
        }
        FitForeignLevelWindow(work_);
        SetForeignLevelLimit(work_);
        specialBlock->GetSetupParametersBlock()->SetPointCount(work_.GetDataPointsBlock()->GetDataPointCount());
    } else if (tavo && keyEvents) {
        analysis->SetEventTableApproximation(TableApproximation(work_));
    }
    if (!special) {
        CSorQuentaraSpecialMultiAcquisitionParametersBlock* multiAcq = specialBlock->GetMultiAcquisitionParametersBlock();
        multiAcq->SetWavelength(0, work_.GetGeneralParametersBlock()->GetNominalWavelength());
        multiAcq->SetGroupIndex(0, fixedBlock->GetGroupIndex());
        multiAcq->SetBackscatterCoefficient(0, analysis->GetBackscatterCoefficient());
        multiAcq->SetWavelengthCount(1);
    }
    if (!dataPoints) {
        work_.GetDataPointsBlock()->SetDataPointCount(0);
    }
    return LayOutSorMap(work_, false, true) == 0 ? 0 : formatError;
}

bool CFileIoSor::Read(CSorVer2& fileData, const char* path, int32_t& error)
{
    dataPointsRead_ = 0;
    blockSizeMismatch_ = 0;
    if (!Open(path, "rb", error)) {
        return false;
    }
    size_t bytesRead = 0;
    int32_t result = Load(-1, bytesRead);
    if (result == 0) {
        CByteReader in(std::span<const uint8_t>(buffer_, bytesRead));
        result = ParseFile(in, bytesRead);
    }
    if (result != 0) {
        return Fail(result, error);
    }
    fileData = work_;
    fileInterface_->Close();
    return Succeed(error);
}

bool CFileIoSor::Write(const CSorVer2& fileData, const char* path, int32_t& error)
{
    if (fileInterface_ == nullptr || buffer_ == nullptr || bufferLength_ <= 0) {
        lastError_ = error = kFileErrorOpen;
        return false;
    }
    work_ = fileData;
    CSorQuentaraSpecialBlock* special = work_.GetSpecialBlock();
    const int32_t laidOut = LayOutSorMap(work_, special->GetMiscParametersBlock()->GetHasLabelSettings() != 0,
                                         special->GetViewParametersBlock()->GetViewFlag() != 0);
    if (laidOut != 0) {
        lastError_ = error = laidOut;
        return false;
    }
    // The image must fit into the work buffer; a larger one is a write error.
    CByteWriter out(std::span<uint8_t>(buffer_, static_cast<size_t>(bufferLength_)));
    WriteSorImage(work_, out);
    if (out.Failed()) {
        lastError_ = error = kFileErrorWrite;
        return false;
    }
    if (!Open(path, "wb", error)) {
        return false;
    }
    const int32_t written = fileInterface_->Write(buffer_, static_cast<uint32_t>(out.Position()));
    const bool whole = written > 0 && static_cast<size_t>(written) >= out.Position();
    if (!whole || fileInterface_->Close() != 0) {
        // The file was created by this call: a cut one must not stay behind.
        lastError_ = error = fileInterface_->GetWriteErrorCode();
        fileInterface_->Abandon();
        return false;
    }
    return Succeed(error);
}
