/*
 * Loads a trace file into memory, parses its sections in their fixed order into member fields and
 * has the SOR image built from those fields. Read runs the whole path, while ReadHeader stops
 * after the first section and packs it into a flat record. Later sections rely on earlier ones:
 * the acquisition section sizes the point section and the analysis section decides whether points
 * are raised. The section readers are virtual, so a derived reader can replace single sections and
 * keep the sequence.
 */
#include "fileio/trb/FileIoTrb.h"

#include "fileio/io/ByteCursor.h"
#include "fileio/io/FileErrorCode.h"
#include "fileio/io/IFileInterface.h"
#include "fileio/sor/SorVer2.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

// The section lengths below count body bytes only; this header comes on top of each, so section 1
// ends at 14 + 308 = 322, which is kHeaderReadLength.
constexpr size_t kTrbSectionHeaderLength = 14;
constexpr size_t kTrbIdentLength = 308;
constexpr size_t kTrbAcquisitionLength = 200;
constexpr size_t kTrbAnalysisLength = 160;
constexpr size_t kTrbSetupLength = 460;
constexpr size_t kTrbEventLength = 1018;
constexpr size_t kTrbEventValueLength = 2256;
constexpr size_t kTrbShortRecordLength = 7;
constexpr size_t kTrbGroupIndexLength = 404;
constexpr size_t kTrbTextWidth = 38;
// The comment section's body length is the one its header gives.
constexpr size_t kTrbLengthFromHeader = SIZE_MAX;
constexpr uint16_t kTrbNoEvents = 65535;
constexpr uint32_t kTrbLevelRaise = 12041;

} // namespace

void CFileIoTrb::SeekTo(CByteReader& in, size_t offset)
{
    // Both offsets become signed before the subtraction, so a target behind the cursor gives a
    // negative move instead of a wrapped size_t.
    in.MoveBy(static_cast<int64_t>(offset) - static_cast<int64_t>(in.Position()));
}

bool CFileIoTrb::ReadHeader(char* destination, size_t destinationSize, const char* path, int32_t& error)
{
    // Tested before the file is opened, so there is nothing to close; a size of 0 would also wrap
    // the destinationSize - 1 further down.
    if (destination == nullptr || destinationSize == 0) {
        lastError_ = error = kFileErrorOpen;
        return false;
    }
    if (!Open(path, "rb", error)) {
        return false;
    }
    size_t bytesRead = 0;
    const int32_t loaded = LoadFile(kHeaderReadLength, bytesRead);
    if (loaded != 0) {
        return Fail(loaded, error);
    }
    CByteReader in(std::span<const uint8_t>(buffer_, bytesRead));
    SectionHeader header;
    ReadSectionHeader(in, header);
    // Reset first, since the object may still hold the identification of a file read earlier.
    ident_ = IdentSection{};
    if (in.HasRoomFor(kTrbIdentLength, 1)) {
        // The body gets its own cursor, starting where the header reader stopped, so the section
        // reader cannot run past the 308 bytes.
        CByteReader body(std::span<const uint8_t>(buffer_ + in.Position(), kTrbIdentLength));
        ReadIdentSection(body);
    }
    if (in.Failed()) {
        return Fail(fileInterface_->GetFormatErrorCode(), error);
    }

    // Zeroed because the fields written below take 66 + 12 + 12 + 8 + 6 + 4 + 2 = 100 of the 110
    // bytes; the rest stay zero.
    uint8_t record[kIdentificationRecordSize] = {};
    CByteWriter out{std::span<uint8_t>(record)};
    out.FixedText(ident_.comment, sizeof ident_.comment - 1);
    out.FixedText(ident_.mainframeId, sizeof ident_.mainframeId - 1);
    out.FixedText(ident_.opticalModuleId, sizeof ident_.opticalModuleId - 1);
    out.FixedText(ident_.softwareRevision, sizeof ident_.softwareRevision - 1);
    out.U16(ident_.unused[0]);
    out.U16(ident_.unused[1]);
    out.U16(0);
    out.U32(ident_.mainframeSerialNumber);
    out.U16(static_cast<uint16_t>(ident_.opticalModuleSerialNumber));
    // A destination of 50 bytes gets 49 record bytes and the final zero. The record is binary and
    // can contain zero bytes itself, so its length cannot be found with strlen.
    const size_t copied = std::min(destinationSize - 1, sizeof record);
    std::memcpy(destination, record, copied);
    destination[copied] = '\0';
    fileInterface_->Close();
    return Succeed(error);
}

bool CFileIoTrb::Read(CSorVer2& fileData, const char* path, int32_t& error)
{
    if (!Open(path, "rb", error)) {
        return false;
    }
    size_t bytesRead = 0;
    const int32_t loaded = LoadFile(-1, bytesRead);
    if (loaded != 0) {
        return Fail(loaded, error);
    }
    if (!ParseSections(buffer_, bytesRead)) {
        return Fail(fileInterface_->GetFormatErrorCode(), error);
    }
    // The caller's object is first touched here, after parsing has succeeded; moving this up would
    // wipe it for a file that is then refused.
    fileData.Initialize();
    BuildSorImage(fileData);
    fileInterface_->Close();
    return Succeed(error);
}

bool CFileIoTrb::Write(const CSorVer2&, const char*, int32_t& error)
{
    lastError_ = error = kFileErrorUnsupported;
    return false;
}

void CFileIoTrb::ClearSections()
{
    // Assigning fresh structs also restores the non-zero defaults, such as -1 for the cursor, the
    // free markers and the reference.
    ident_ = IdentSection{};
    acquisition_ = AcquisitionSection{};
    analysis_ = AnalysisSection{};
    setup_ = SetupSection{};
    std::fill(std::begin(points_), std::end(points_), uint16_t{0});
    eventCount_ = -1;
    startPoint_ = 0;
    endPoint_ = 0;
    std::fill(std::begin(events_), std::end(events_), EventRecord{});
    // Emptying the first byte is enough for a text; the bytes behind it may remain from an earlier
    // file.
    for (char* comment : comments_) {
        comment[0] = '\0';
    }
    std::fill(std::begin(eventGroupIndexes_), std::end(eventGroupIndexes_), 0u);
}

bool CFileIoTrb::ParseSections(const uint8_t* bytes, size_t length)
{
    // One reader object can serve several files, so no field of the previous one may survive into
    // this parse.
    ClearSections();
    const std::span<const uint8_t> file(bytes, length);
    CByteReader in(file);
    // One section: its header, then its body through a cursor of its own
    // over exactly the body's bytes, so no section reader leaves its section.
    const auto readSection = [this, &in, file](size_t bodyLength, auto&& readBody) -> bool {
        SectionHeader header;
        ReadSectionHeader(in, header);
        // Fixed sections ignore the length in their header; only the comment section takes it from
        // there.
        const uint64_t taken = bodyLength == kTrbLengthFromHeader ? header.length : bodyLength;
        // Must precede the subspan call, which has undefined behaviour when the range exceeds the
        // file.
        if (in.Failed() || taken > in.Remaining()) {
            return false;
        }
        CByteReader body(file.subspan(in.Position(), static_cast<size_t>(taken)));
        const bool accepted = readBody(body);
        // The file cursor advances by the full section length, however little the reader consumed.
        // Readers may therefore stop early, as ReadSetupSection does at byte 418 of 460.
        in.MoveBy(static_cast<int64_t>(taken));
        return accepted && !body.Failed();
    };
    // Adapts the readers that return nothing to the bool that readSection expects; such a section
    // can still fail through its cursor.
    const auto always = [](auto&& read) {
        return [read](CByteReader& body) {
            read(body);
            return true;
        };
    };
    // The && chain runs strictly left to right and stops at the first refusal. The point section's
    // length is thus computed only after the acquisition section was accepted: 1000 points give
    // 2000 bytes. The closing position test refuses a file with bytes left over after the last
    // section.
    return readSection(kTrbIdentLength, always([this](CByteReader& body) { ReadIdentSection(body); })) &&
           readSection(kTrbAcquisitionLength, [this](CByteReader& body) { return ReadAcquisitionSection(body); }) &&
           readSection(kTrbAnalysisLength, [this](CByteReader& body) { return ReadAnalysisSection(body); }) &&
           readSection(kTrbSetupLength, [this](CByteReader& body) { return ReadSetupSection(body); }) &&
           readSection(size_t{2} * acquisition_.pointCount,
                       always([this](CByteReader& body) { ReadPointSection(body); })) &&
           readSection(kTrbEventLength, [this](CByteReader& body) { return ReadEventSection(body); }) &&
           readSection(kTrbEventValueLength, always([this](CByteReader& body) { ReadEventValueSection(body); })) &&
           readSection(kTrbLengthFromHeader, always([this](CByteReader& body) { ReadCommentSection(body); })) &&
           readSection(kTrbShortRecordLength, always([this](CByteReader& body) { ReadShortRecord(body); })) &&
           readSection(kTrbGroupIndexLength, always([this](CByteReader& body) { ReadGroupIndexSection(body); })) &&
           readSection(kTrbShortRecordLength, always([this](CByteReader& body) { ReadShortRecord(body); })) &&
           in.Position() == length;
}

void CFileIoTrb::ReadSectionHeader(CByteReader& in, SectionHeader& header)
{
    // The fields add up to 2 + 2 + 4 + 4 + 2 = 14 bytes. ParseSections goes by a section's place
    // and does not look at its number.
    header.number = in.U16();
    header.word = in.U16();
    header.length = in.U32();
    header.value = in.U32();
    header.word2 = in.U16();
}

void CFileIoTrb::ReadIdentSection(CByteReader& in)
{
    // Each text field is one byte larger than its width in the file, leaving room for a
    // terminating zero; hence the sizeof - 1.
    in.FixedText(ident_.comment, sizeof ident_.comment - 1);
    in.FixedText(ident_.mainframeId, sizeof ident_.mainframeId - 1);
    in.FixedText(ident_.opticalModuleId, sizeof ident_.opticalModuleId - 1);
    in.FixedText(ident_.softwareRevision, sizeof ident_.softwareRevision - 1);
    ident_.unused[0] = in.U16();
    ident_.unused[1] = in.U16();
    ident_.mainframeSerialNumber = in.U32();
    ident_.opticalModuleSerialNumber = in.U32();
    in.MoveBy(4);
    in.FixedText(ident_.cableId, kTrbTextWidth);
    in.FixedText(ident_.fiberId, kTrbTextWidth);
    in.FixedText(ident_.originatingLocation, kTrbTextWidth);
    in.FixedText(ident_.terminatingLocation, kTrbTextWidth);
    in.FixedText(ident_.cableCode, kTrbTextWidth);
    in.FixedText(ident_.currentDataFlag, sizeof ident_.currentDataFlag - 1);
}

bool CFileIoTrb::ReadAcquisitionSection(CByteReader& in)
{
    AcquisitionSection& a = acquisition_;
    in.MoveBy(8);
    in.FixedText(a.speedText, sizeof a.speedText - 1);
    a.wavelength = in.U16();
    a.pulseWidth = in.U16();
    a.powerOffset = in.U16();
    a.pointCount = in.U16();
    a.range = in.I32();
    a.levelPosition = in.I32();
    a.zoomRowSelector = in.U32();
    a.offset = in.I32();
    a.interval = in.I32();
    in.MoveBy(4);
    a.averagingCount = in.U16();
    in.MoveBy(6);
    a.cursor = in.I32();
    for (int32_t& marker : a.freeMarkers) {
        marker = in.I32();
    }
    in.MoveBy(80 + 4);
    a.reference = in.I32();
    in.MoveBy(8);
    in.FixedText(a.approximation, sizeof a.approximation - 1);
    in.MoveBy(2);
    a.lossThreshold = in.U16();
    a.returnLossThreshold = in.U32();
    in.U16Array(a.backscatter, 4);
    a.endOfFiberThreshold = in.U16();
    // The point limit keeps ReadPointSection inside points_. The interval limit is 42949672, and
    // 42949672 x 50 = 2147483600 still fits int32_t.
    return a.pointCount <= kPointCapacity && a.interval >= 0 && a.interval <= kIntervalLimit;
}

bool CFileIoTrb::ReadAnalysisSection(CByteReader& in)
{
    AnalysisSection& a = analysis_;
    in.MoveBy(2);
    a.modelCode = in.U16();
    for (uint32_t& groupIndex : a.groupIndexes) {
        groupIndex = in.U32();
    }
    a.viewStart = in.I32();
    in.MoveBy(6);
    a.zoomStep = in.U16();
    a.zoomStepLimit = in.U16();
    in.MoveBy(2 + 28);
    a.levelScaleIndex = in.U16();
    in.MoveBy(8);
    a.averages = in.U32();
    a.levelTableCount = in.U16();
    in.MoveBy(30);
    // All six entries are read whatever the count says, so the fields behind the table keep their
    // fixed places.
    in.U16Array(a.levelTable, AnalysisSection::kLevelTableSize);
    in.MoveBy(2 + 4);
    a.averagingTime = in.U32();
    a.averagingTimeIndex = in.U16();
    a.averagingUnit = in.U16();
    a.zoomStepAddend = in.U16();
    a.bandIndex = in.U16();
    in.FixedText(a.languageCode, sizeof a.languageCode - 1);
    a.dateTime = in.U32();
    in.MoveBy(12);
    a.pointOffset = in.U32();
    return a.levelTableCount <= AnalysisSection::kLevelTableSize;
}

bool CFileIoTrb::ReadSetupSection(CByteReader& in)
{
    // Offsets count from the start of the body, not of the file, because the cursor covers this
    // section alone.
    SeekTo(in, 2);
    setup_.noiseStepFlag = in.U16();
    SeekTo(in, 8);
    setup_.acquisitionFlag4 = in.U16();
    SeekTo(in, 20);
    setup_.distanceUnit = in.U16();
    SeekTo(in, 398);
    in.FixedText(setup_.operatorText, sizeof setup_.operatorText - 1);
    return true;
}

void CFileIoTrb::ReadPointSection(CByteReader& in)
{
    in.U16Array(points_, acquisition_.pointCount);
    // Relies on the analysis section having been parsed already.
    if (analysis_.levelTableCount == 0) {
        RaisePoints(kTrbLevelRaise);
    }
}

void CFileIoTrb::RaisePoints(uint32_t amount)
{
    for (int32_t i = 0; i < acquisition_.pointCount; ++i) {
        // Zero points stay zero and are not lifted with the rest.
        if (points_[i] != 0) {
            // Summed in 64 bits and capped before narrowing: 1000 becomes 13041, while 60000 would
            // reach 72041 and is held at 65535 instead of wrapping.
            points_[i] = static_cast<uint16_t>(std::min<uint64_t>(uint64_t{points_[i]} + amount, 65535));
        }
    }
}

bool CFileIoTrb::ReadEventSection(CByteReader& in)
{
    const uint16_t count = in.U16();
    // Mapped before the capacity test below, which would otherwise refuse 65535 as too many
    // events.
    eventCount_ = count == kTrbNoEvents ? -1 : count;
    startPoint_ = in.U16();
    endPoint_ = in.U16();
    in.MoveBy(2);
    // The file stores all 101 records of 10 bytes regardless of the count: 8 + 101 x 10 = 1018,
    // the section length.
    for (EventRecord& record : events_) {
        record.marker0 = in.U16();
        record.eventPoint = in.U16();
        record.marker2 = in.U16();
        record.marker3 = in.U16();
        in.MoveBy(2);
    }
    // One key event is added to the records, and another when the reference position becomes an
    // event: 20 records with a reference need 22. The reference comes from the acquisition
    // section, parsed earlier.
    const int32_t keyEvents = GetEventRecordCount() + 1 + (UsesReferenceEvent() ? 1 : 0);
    return eventCount_ <= kEventCapacity && keyEvents <= static_cast<int32_t>(CSorVer2::kKeyEventCapacity);
}

void CFileIoTrb::ReadEventValueSection(CByteReader& in)
{
    // Nothing of it takes part in the conversion.
    in.MoveBy(static_cast<int64_t>(kTrbEventValueLength));
}

void CFileIoTrb::ReadCommentSection(CByteReader& in)
{
    // Every slot is read, not just those of counted events; a body too short for them fails the
    // cursor and the file is refused.
    for (char* comment : comments_) {
        in.Text(comment, kCommentSize);
    }
}

void CFileIoTrb::ReadShortRecord(CByteReader& in)
{
    // Both values are read only to be dropped. They cover 6 of the 7 bytes, and readSection steps
    // over the last one.
    in.U16();
    in.U32();
}

void CFileIoTrb::ReadGroupIndexSection(CByteReader& in)
{
    // 101 entries of 4 bytes fill the 404-byte body exactly, independent of the event count.
    for (uint32_t& groupIndex : eventGroupIndexes_) {
        groupIndex = in.U32();
    }
}
