/*
 * Moves the key events block between the file and a header, a caller's span of records and a
 * footer. ReadSorKeyEvents and WriteSorKeyEvents run the sequence and call the Read and Write of
 * each part. The header may hold a larger count than the span, so code that writes or measures
 * goes through GetSorKeyEventsWrittenCount, which limits it.
 */
#include "fileio/sor/SorKeyEvents.h"

#include "fileio/io/ByteCursor.h"
#include "fileio/sor/SorCodeTable.h"

#include <algorithm>

namespace {

constexpr SorCode kEventCodeLetters[] = {{0, "A"}, {1, "M"}, {2, "E"}, {3, "F"}, {4, "O"}, {5, "D"}};
constexpr size_t kEventCodeWidth = 6;
constexpr size_t kTechniqueWidth = 2;
// The fixed fields of a record (number, time, attenuation, loss, reflectance,
// event code, technique, the five marker locations) and a comment's zero byte.
constexpr size_t kSmallestRecordSize = 43;

} // namespace

void CSorKeyEventBlockHeader::Initialize()
{
    *this = CSorKeyEventBlockHeader();
}

void CSorKeyEventBlock::Initialize()
{
    *this = CSorKeyEventBlock();
}

const char* CSorKeyEventBlock::EventCodeLetter(int32_t index)
{
    // The fallback "F" is also the letter of index 3.
    return SorIndexToText(kEventCodeLetters, index, "F");
}

// Returns no result: ReadSorKeyEvents judges success once, at the end, from the cursor.
void CSorKeyEventBlock::Read(CByteReader& in)
{
    eventNumber_ = in.U16();
    propagationTime_ = in.I32();
    attenuationCoefficient_ = in.U16();
    eventLoss_ = in.U16();
    reflectance_ = in.I32();
    in.FixedText(eventCode_, kEventCodeWidth);
    in.FixedText(lossMeasurementTechnique_, kTechniqueWidth);
    for (int32_t& location : markerLocations_) {
        location = in.I32();
    }
    in.Text(comment_);
}

void CSorKeyEventBlock::Write(CByteWriter& out) const
{
    out.U16(eventNumber_);
    out.I32(propagationTime_);
    out.U16(attenuationCoefficient_);
    out.U16(eventLoss_);
    out.I32(reflectance_);
    out.FixedText(eventCode_, kEventCodeWidth);
    out.FixedText(lossMeasurementTechnique_, kTechniqueWidth);
    for (int32_t location : markerLocations_) {
        out.I32(location);
    }
    out.Text(comment_);
}

int32_t CSorKeyEventBlock::GetWrittenSize() const
{
    return MeasureWrite([this](CByteWriter& out) { Write(out); });
}

void CSorKeyEventBlockFooter::Initialize()
{
    *this = CSorKeyEventBlockFooter();
}

void CSorKeyEventBlockFooter::Read(CByteReader& in)
{
    endToEndLoss_ = in.I32();
    for (int32_t& position : endToEndMarkerPositions_) {
        position = in.I32();
    }
    opticalReturnLoss_ = in.U16();
    for (int32_t& position : orlMarkerPositions_) {
        position = in.I32();
    }
}

void CSorKeyEventBlockFooter::Write(CByteWriter& out) const
{
    out.I32(endToEndLoss_);
    for (int32_t position : endToEndMarkerPositions_) {
        out.I32(position);
    }
    out.U16(opticalReturnLoss_);
    for (int32_t position : orlMarkerPositions_) {
        out.I32(position);
    }
}

bool ReadSorKeyEvents(CByteReader& in, int32_t blockSize, CSorKeyEventBlockHeader& header,
                      std::span<CSorKeyEventBlock> events, CSorKeyEventBlockFooter& footer)
{
    const size_t start = in.Position();
    in.SkipText();
    const uint16_t count = in.U16();
    // A record takes at least 43 bytes, with an empty comment, so a count that the remaining bytes
    // cannot hold is refused before the header or any record changes.
    if (!in.HasRoomFor(count, kSmallestRecordSize)) {
        return false;
    }
    header.SetKeyEventCount(count);
    // More events than the image holds: the last slot keeps the fibre's end,
    // the first event beyond the others that the file marks as the end, else
    // its last event. The header keeps the file's count.
    CSorKeyEventBlock dropped;
    bool endKept = false;
    for (size_t i = 0; i < count; ++i) {
        // With 5 events in the file and 3 slots, events 0 and 1 are read in place, and events 2 to
        // 4 compete for the last slot. When everything fits, each record goes straight to its own
        // slot.
        if (i + 1 < events.size() || count <= events.size()) {
            events[i].Read(in);
            continue;
        }
        // Even a record that will not be kept has to be parsed, since its comment's length varies
        // and the footer starts only after the last record.
        dropped.Read(in);
        const char* code = dropped.GetEventCode();
        // The second character marks the end. The first is tested so that an empty code is not
        // judged by what lies after its zero byte. The file's last event serves when no earlier
        // one has the mark.
        const bool end = (code[0] != '\0' && code[1] == 'E') || i + 1 == count;
        // Only the first candidate is stored, and an empty span has no last slot to store it in.
        if (!endKept && end && !events.empty()) {
            events.back() = dropped;
            endKept = true;
        }
    }
    footer.Read(in);
    return in.ConsumedExactly(start, blockSize);
}

uint16_t GetSorKeyEventsWrittenCount(const CSorKeyEventBlockHeader& header,
                                     std::span<const CSorKeyEventBlock> events)
{
    // The cast loses nothing, as the smaller value cannot exceed the header's 16-bit count. A file
    // count of 5 with 3 slots gives 3.
    return static_cast<uint16_t>(std::min<size_t>(header.GetKeyEventCount(), events.size()));
}

void WriteSorKeyEvents(CByteWriter& out, const CSorKeyEventBlockHeader& header,
                       std::span<const CSorKeyEventBlock> events, const CSorKeyEventBlockFooter& footer)
{
    const uint16_t count = GetSorKeyEventsWrittenCount(header, events);
    out.Text(header.GetName());
    out.U16(count);
    // first needs a count no larger than the span, which the limited count ensures.
    for (const CSorKeyEventBlock& event : events.first(count)) {
        event.Write(out);
    }
    footer.Write(out);
}

int32_t GetSorKeyEventsWrittenSize(const CSorKeyEventBlockHeader& header,
                                   std::span<const CSorKeyEventBlock> events)
{
    // A default footer will do, because a footer takes 22 bytes whatever its values. One default
    // record gives 12 + 44 + 22 = 78 bytes.
    const CSorKeyEventBlockFooter footer;
    return MeasureWrite([&](CByteWriter& out) { WriteSorKeyEvents(out, header, events, footer); });
}
