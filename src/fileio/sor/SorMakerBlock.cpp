#include "fileio/sor/SorMakerBlock.h"

#include "fileio/io/ByteCursor.h"
#include "fileio/io/FileErrorCode.h"

#include <cstring>

namespace {

constexpr uint16_t kWrittenMapRevision = 110;
constexpr uint16_t kFileMapRevision = 200;
// The special map's size counts its entries and 2 bytes more.
constexpr int32_t kMapSizeExtra = 2;
// An entry's shortest form: an empty name's zero byte, revision and size.
constexpr size_t kSmallestEntrySize = 7;

constexpr uint16_t kMiscRevision = 100;
constexpr uint16_t kMiscLabelRevision = 101;
constexpr uint16_t kAnalysisRevision = 104;
constexpr uint16_t kEventRevision = 101;
constexpr uint16_t kSectionRevision = 100;
constexpr uint16_t kViewRevision = 100;
constexpr uint16_t kViewFlagRevision = CSorQuentaraSpecialViewParametersBlock::kFlagRevision;
constexpr uint16_t kMultiAcqRevision = 101;
constexpr uint16_t kPlainRevision = 100;

} // namespace

CSorQuentaraSpecialMapBlock* CSorQuentaraSpecialBlock::GetMapBlock(uint32_t index)
{
    return index < kMapBlockCapacity ? &mapBlocks_[index] : nullptr;
}

void CSorQuentaraSpecialBlock::Initialize()
{
    mapHeader_.Initialize();
    for (CSorQuentaraSpecialMapBlock& entry : mapBlocks_) {
        entry.Initialize();
    }
    misc_.Initialize();
    analysis_.Initialize();
    event_.Initialize();
    section_.Initialize();
    acq_.Initialize();
    view_.Initialize();
    multiAcq_.Initialize();
    system_.Initialize();
    setup_.Initialize();
    distAdj_.Initialize();
}

CSorQuentaraSpecialBlock::SubBlock CSorQuentaraSpecialBlock::FindSubBlock(const char* name) const
{
    const char* names[] = {misc_.GetName(), analysis_.GetName(), event_.GetName(),    section_.GetName(),
                           acq_.GetName(),  view_.GetName(),     multiAcq_.GetName(), system_.GetName(),
                           setup_.GetName(), distAdj_.GetName()};
    for (size_t i = 0; i < std::size(names); ++i) {
        if (std::strcmp(name, names[i]) == 0) {
            return static_cast<SubBlock>(i);
        }
    }
    return SubBlock::Unknown;
}

int32_t CSorQuentaraSpecialBlock::GetMapEntryCount() const
{
    const int32_t count = mapHeader_.GetBlockCount() - 1;
    return count < 0 ? 0 : (count > kMapBlockCapacity ? kMapBlockCapacity : count);
}

bool CSorQuentaraSpecialBlock::Read(CByteReader& in, bool dataPointsRead, bool& sizeMismatch)
{
    in.MoveBy(sizeof kSorSpecialBlockName);
    mapHeader_.Read(in);
    const uint16_t blockCount = mapHeader_.GetBlockCount();
    const size_t entryCount = blockCount > 0 ? blockCount - 1u : 0;
    if (!in.HasRoomFor(entryCount, kSmallestEntrySize)) {
        return false;
    }
    // Entries past the map's room are read for their sizes only.
    int64_t droppedSize = 0;
    for (size_t i = 0; i < entryCount; ++i) {
        if (i < kMapBlockCapacity) {
            mapBlocks_[i].Read(in);
        } else {
            CSorQuentaraSpecialMapBlock dropped;
            dropped.Read(in);
            droppedSize += dropped.GetSize();
            sizeMismatch = true;
        }
    }
    mapHeader_.SetBlockCount(entryCount > kMapBlockCapacity ? kMapBlockCapacity + 1 : blockCount);

    for (int32_t i = 0; i < GetMapEntryCount() && !in.Failed(); ++i) {
        const CSorQuentaraSpecialMapBlock& entry = mapBlocks_[i];
        const uint16_t revision = entry.GetRevision();
        const size_t start = in.Position();
        CByteReader sub = in;
        bool fits = true;
        switch (FindSubBlock(entry.GetName())) {
        case SubBlock::Misc: misc_.Read(sub, revision); break;
        case SubBlock::Analysis: analysis_.Read(sub, revision); break;
        case SubBlock::Event: event_.Read(sub, revision); break;
        case SubBlock::Section: section_.Read(sub); break;
        case SubBlock::Acq: fits = acq_.Read(sub, revision, dataPointsRead); break;
        case SubBlock::View: view_.Read(sub, revision); break;
        case SubBlock::MultiAcq: multiAcq_.Read(sub, revision); break;
        case SubBlock::System: system_.Read(sub); break;
        case SubBlock::Setup: setup_.Read(sub); break;
        case SubBlock::DistAdj: distAdj_.Read(sub); break;
        case SubBlock::Unknown: fits = false; break;
        }
        if (!fits || !sub.ConsumedExactly(start, entry.GetSize())) {
            sizeMismatch = true;
        }
        in.MoveBy(entry.GetSize());
    }
    in.MoveBy(droppedSize);
    return !in.Failed();
}

int32_t CSorQuentaraSpecialBlock::LayOut(bool labelSettings, bool viewFlag, CSorMapBlock& fileMapEntry)
{
    if (acq_.GetHasValueList() != 0 &&
        acq_.GetValueListCount() > CSorQuentaraSpecialAcquisitionParametersBlock::kValueListCapacity) {
        return kFileErrorFormat;
    }
    struct Planned {
        bool written;
        const char* name;
        uint16_t revision;
        int32_t size;
    };
    const uint16_t miscRevision = labelSettings ? kMiscLabelRevision : kMiscRevision;
    const uint16_t viewRevision = !labelSettings && viewFlag ? kViewRevision : kViewFlagRevision;
    const Planned plan[] = {
        {true, misc_.GetName(), miscRevision, misc_.GetWrittenSize(miscRevision)},
        {true, analysis_.GetName(), kAnalysisRevision, analysis_.GetWrittenSize(kAnalysisRevision)},
        {event_.GetEventCount() >= 1, event_.GetName(), kEventRevision, event_.GetWrittenSize(kEventRevision)},
        {section_.GetSectionStart() != -1 && section_.GetSectionEnd() != -1, section_.GetName(), kSectionRevision,
         section_.GetWrittenSize()},
        {true, acq_.GetName(), acq_.GetWrittenRevision(), acq_.GetWrittenSize()},
        {true, view_.GetName(), viewRevision, view_.GetWrittenSize(viewRevision)},
        {multiAcq_.GetWavelengthCount() >= 1, multiAcq_.GetName(), kMultiAcqRevision,
         multiAcq_.GetWrittenSize(kMultiAcqRevision)},
        {true, system_.GetName(), kPlainRevision, system_.GetWrittenSize()},
        {true, setup_.GetName(), kPlainRevision, setup_.GetWrittenSize()},
        {distAdj_.GetAdjustmentMode() != 0, distAdj_.GetName(), kPlainRevision, distAdj_.GetWrittenSize()},
    };

    mapHeader_.Initialize();
    for (CSorQuentaraSpecialMapBlock& entry : mapBlocks_) {
        entry.Initialize();
    }
    int32_t count = 0;
    int32_t entryLengths = 0;
    int32_t subBlockSizes = 0;
    for (const Planned& planned : plan) {
        if (!planned.written) {
            continue;
        }
        CSorQuentaraSpecialMapBlock& entry = mapBlocks_[count++];
        entry.SetName(planned.name);
        entry.SetRevision(planned.revision);
        entry.SetSize(planned.size);
        entryLengths += entry.GetWrittenSize();
        subBlockSizes += planned.size;
    }
    mapHeader_.SetRevision(kWrittenMapRevision);
    mapHeader_.SetSize(entryLengths + kMapSizeExtra);
    mapHeader_.SetBlockCount(static_cast<uint16_t>(count + 1));

    fileMapEntry.SetName(GetBlockName());
    fileMapEntry.SetRevision(kFileMapRevision);
    const int32_t headerSize = MeasureWrite([this](CByteWriter& out) { mapHeader_.Write(out); });
    fileMapEntry.SetSize(headerSize + entryLengths + subBlockSizes);
    return 0;
}

void CSorQuentaraSpecialBlock::Write(CByteWriter& out) const
{
    mapHeader_.Write(out);
    const int32_t count = GetMapEntryCount();
    for (int32_t i = 0; i < count; ++i) {
        mapBlocks_[i].Write(out);
    }
    for (int32_t i = 0; i < count; ++i) {
        const uint16_t revision = mapBlocks_[i].GetRevision();
        switch (FindSubBlock(mapBlocks_[i].GetName())) {
        case SubBlock::Misc: misc_.Write(out, revision); break;
        case SubBlock::Analysis: analysis_.Write(out, revision); break;
        case SubBlock::Event: event_.Write(out, revision); break;
        case SubBlock::Section: section_.Write(out); break;
        case SubBlock::Acq: acq_.Write(out); break;
        case SubBlock::View: view_.Write(out, revision); break;
        case SubBlock::MultiAcq: multiAcq_.Write(out, revision); break;
        case SubBlock::System: system_.Write(out); break;
        case SubBlock::Setup: setup_.Write(out); break;
        case SubBlock::DistAdj: distAdj_.Write(out); break;
        case SubBlock::Unknown: break;
        }
    }
}
