/*
 * Serialises a plain description struct into the bytes of one file, so that a test changes just
 * the fields it is about and hands the struct to the build function. A short-lived writer holds
 * the description by reference and appends eleven sections, in ascending order, to one byte
 * buffer. Each section is a 14-byte header with its number and length, then a body that fills the
 * fields in file order and puts zeros in the gaps between them. The gaps are what keeps every
 * later field at its offset, so a field added to a body has to take its bytes out of a
 * neighbouring gap.
 */
#pragma once
// A small writer of TRB and TRD files for the reader tests: every field the
// reader takes, at its place in the eleven sections, from a description with
// plausible defaults (1310 nm, 100 ns, 5000 points 10 ns apart from offset 0,
// no events, no reference, a level table in use).

#include "support/fileio/SorTestSupport.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace trbtest {

// Written to the file as four bytes of 0xFF wherever a cursor, marker or reference is unset. In
// pointCountField it is never written; there it selects pointCount instead.
inline constexpr int32_t kNone = -1;

// The members stand in file order, two bytes each; the writer adds two zero bytes, so one event
// takes 10 bytes.
struct TrbEvent {
    uint16_t marker0;
    uint16_t eventPoint;
    uint16_t marker2;
    uint16_t marker3;
};

// Values are stored as the file holds them, without conversion or range checks, so a test can also
// describe a file that contradicts itself.
struct TrbDescription {
    bool trd = false;
    // Section 1
    std::string comment = "TRB TRACE";
    std::string mainframeId = "KM3000";
    std::string opticalModuleId = "MU-1";
    std::string softwareRevision = "2.10";
    uint16_t unused[2] = {0x1234, 0x5678};
    uint32_t mainframeSerial = 1234;
    uint32_t moduleSerial = 0x00015678;
    std::string cableId = "CABLE-7";
    std::string fiberId = "F12";
    std::string originatingLocation = "HALL A";
    std::string terminatingLocation = "HALL B";
    std::string cableCode = "CC9";
    std::string currentDataFlag = "BC";
    // Section 2 (times in 5-ps units, the interval in 0.5-ps units)
    std::string speedText = "ON";
    // In 0.1 nm, so 13100 is 1310 nm.
    uint16_t wavelength = 13100;
    uint16_t pulseWidth = 100;
    uint16_t powerOffset = 250;
    int32_t pointCount = 5000; // the points written; pointCountField overrides the field
    // Lets the header field disagree with the points that follow. Since -1 means unset, a field of
    // all ones has to be given as 65535.
    int32_t pointCountField = kNone;
    // Matches the defaults around it: 10000000 units of 5 ps are 50 us, which is 5000 points at
    // 20000 units of 0.5 ps, or 10 ns, each. A test that changes one of the three has to adapt the
    // others if they are to agree.
    int32_t range = 10000000;
    int32_t levelPosition = 12000;
    uint32_t zoomRowSelector = 6000000;
    int32_t offset = 0;
    int32_t interval = 20000;
    uint16_t averagingCount = 1024;
    int32_t cursor = kNone;
    std::array<int32_t, 6> freeMarkers = {kNone, kNone, kNone, kNone, kNone, kNone};
    int32_t reference = kNone;
    std::string approximation = "LSA";
    uint16_t lossThreshold = 200;
    uint32_t returnLossThreshold = 60000;
    std::array<uint16_t, 4> backscatter = {7900, 8100, 8200, 8300};
    uint16_t endOfFiberThreshold = 3000;
    // Section 3
    uint16_t modelCode = 1;
    std::array<uint32_t, 3> groupIndexes = {1467000, 1468000, 1469000};
    int32_t viewStart = 0;
    uint16_t zoomStep = 0;
    uint16_t zoomStepLimit = 9;
    uint16_t levelScaleIndex = 1;
    uint32_t averages = 4096;
    uint16_t levelTableCount = 2;
    // All six slots are written whatever levelTableCount says.
    std::array<uint16_t, 6> levelTable = {5000, 7000, 0, 0, 0, 0};
    uint32_t averagingTime = 0x10003;
    uint16_t averagingTimeIndex = 2;
    uint16_t averagingUnit = 0;
    uint16_t zoomStepAddend = 0;
    uint16_t bandIndex = 0;
    std::string languageCode = "EN";
    uint32_t dateTime = 1700000000;
    uint32_t pointOffset = 0;
    // Section 4
    uint16_t noiseStepFlag = 0;
    uint16_t acquisitionFlag4 = 0;
    uint16_t distanceUnit = 0;
    std::string operatorText = "OPERATOR";
    uint16_t fiberTypeCode = 0;
    uint32_t band3GroupIndex = 1470000;
    // Section 5: pointCount points, all at this level unless given.
    std::vector<uint16_t> points;
    uint16_t level = 30000;
    // Section 6
    uint16_t eventCount = 65535;
    uint16_t startPoint = 0;
    uint16_t endPoint = 0;
    // Not tied to eventCount, which is written as it stands, so a test that adds events sets both.
    // Entries past the 101st are left out.
    std::vector<TrbEvent> events;
    // Section 8: the comments (the rest empty), and a change of the length
    // its header gives.
    std::vector<std::string> comments;
    int32_t commentLengthChange = 0;
    // Section 10
    std::array<uint32_t, 101> eventGroupIndexes = {};
    // Bytes after section 11.
    size_t trailingBytes = 0;
};

// Good for one Build: the buffer is never emptied, so a second call would append a second file to
// the first. The description is not copied and has to outlive the writer.
class TrbWriter {
public:
    explicit TrbWriter(const TrbDescription& d) : d_(d) {}

    std::vector<uint8_t> Build()
    {
        Section(1, 308, [this] { Ident(); });
        Section(2, 200, [this] { Acquisition(); });
        Section(3, 160, [this] { Analysis(); });
        Section(4, 460, [this] { Setup(); });
        Section(5, static_cast<uint32_t>(2 * d_.pointCount), [this] { Points(); });
        Section(6, 1018, [this] { Events(); });
        Section(7, 2256, [this] { Zeros(2256); });
        const std::vector<uint8_t> comments = Comments();
        // Written without Section because the length may be wrong on purpose: commentLengthChange
        // alters just the number in the header, and Section would report the mismatch with the
        // body. The comments are composed beforehand since their size is known only then.
        Header(8, static_cast<uint32_t>(static_cast<int64_t>(comments.size()) + d_.commentLengthChange));
        out_.Append(comments);
        Section(9, 7, [this] { Zeros(7); });
        Section(10, 404, [this] {
            for (uint32_t value : d_.eventGroupIndexes) {
                U32(value);
            }
        });
        Section(11, 7, [this] { Zeros(7); });
        Zeros(d_.trailingBytes);
        return out_.Get();
    }

private:
    void Header(uint16_t number, uint32_t length)
    {
        out_.U16(number).U16(0).I32(static_cast<int32_t>(length)).I32(0).U16(0);
    }
    // The length is stated up front and checked against what the body wrote. A mismatch fails the
    // test but does not stop the writing, so the message names the first section whose layout
    // slipped.
    template <typename Body>
    void Section(uint16_t number, uint32_t length, Body&& body)
    {
        Header(number, length);
        const int32_t start = out_.Size();
        body();
        EXPECT_EQ(out_.Size() - start, static_cast<int32_t>(length)) << "section " << number;
    }
    // The cast keeps the bits: 0xFFFFFFFF goes out as -1, the same four bytes.
    void U32(uint32_t value) { out_.I32(static_cast<int32_t>(value)); }
    // A fixed-width field: longer text is cut, shorter text is padded with zeros. Text that fills
    // the width leaves no terminating zero; a 12-character mainframeId takes up its whole field.
    void Text(const std::string& text, size_t width)
    {
        const std::string cut = text.substr(0, width);
        out_.Raw(cut);
        Zeros(width - cut.size());
    }
    void Zeros(size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            // Built from a count and a character because a string made from the literal "\0" would
            // be empty and write nothing.
            out_.Raw(std::string(1, '\0'));
        }
    }
    void Ident()
    {
        Text(d_.comment, 66);
        Text(d_.mainframeId, 12);
        Text(d_.opticalModuleId, 12);
        Text(d_.softwareRevision, 8);
        out_.U16(d_.unused[0]).U16(d_.unused[1]);
        U32(d_.mainframeSerial);
        U32(d_.moduleSerial);
        U32(0);
        for (const std::string* text : {&d_.cableId, &d_.fiberId, &d_.originatingLocation, &d_.terminatingLocation,
                                        &d_.cableCode}) {
            Text(*text, 38);
        }
        Text(d_.currentDataFlag, 4);
    }
    void Acquisition()
    {
        Zeros(8);
        Text(d_.speedText, 4);
        out_.U16(d_.wavelength).U16(d_.pulseWidth).U16(d_.powerOffset);
        // The field has 16 bits while the header of section 5 has 32: with 70000 points this field
        // holds 4464 and the section still carries all 140000 bytes.
        out_.U16(static_cast<uint16_t>(d_.pointCountField != kNone ? d_.pointCountField : d_.pointCount));
        out_.I32(d_.range).I32(d_.levelPosition);
        U32(d_.zoomRowSelector);
        out_.I32(d_.offset).I32(d_.interval);
        Zeros(4);
        out_.U16(d_.averagingCount);
        Zeros(6);
        out_.I32(d_.cursor);
        for (int32_t marker : d_.freeMarkers) {
            out_.I32(marker);
        }
        Zeros(80 + 4);
        out_.I32(d_.reference);
        Zeros(8);
        Text(d_.approximation, 4);
        Zeros(2);
        out_.U16(d_.lossThreshold);
        U32(d_.returnLossThreshold);
        for (uint16_t b : d_.backscatter) {
            out_.U16(b);
        }
        out_.U16(d_.endOfFiberThreshold);
        Zeros(2);
    }
    void Analysis()
    {
        Zeros(2);
        out_.U16(d_.modelCode);
        for (uint32_t g : d_.groupIndexes) {
            U32(g);
        }
        out_.I32(d_.viewStart);
        Zeros(6);
        out_.U16(d_.zoomStep).U16(d_.zoomStepLimit);
        Zeros(2 + 28);
        out_.U16(d_.levelScaleIndex);
        Zeros(8);
        U32(d_.averages);
        out_.U16(d_.levelTableCount);
        Zeros(30);
        for (uint16_t level : d_.levelTable) {
            out_.U16(level);
        }
        Zeros(2 + 4);
        U32(d_.averagingTime);
        out_.U16(d_.averagingTimeIndex).U16(d_.averagingUnit).U16(d_.zoomStepAddend).U16(d_.bandIndex);
        Text(d_.languageCode, 4);
        U32(d_.dateTime);
        Zeros(12);
        U32(d_.pointOffset);
    }
    void Setup()
    {
        Zeros(2);
        out_.U16(d_.noiseStepFlag);
        Zeros(4);
        out_.U16(d_.acquisitionFlag4);
        Zeros(10);
        out_.U16(d_.distanceUnit);
        // The one place where the two formats differ. The first 22 bytes are common; a TRD file
        // then has the fiber type code at byte 48 and the band 3 group index at byte 58, where a
        // TRB file has zeros. Both branches end at byte 398, so the operator text lies at the same
        // place in either.
        if (d_.trd) {
            Zeros(26);
            out_.U16(d_.fiberTypeCode);
            Zeros(8);
            U32(d_.band3GroupIndex);
            Zeros(398 - 62);
        } else {
            Zeros(398 - 22);
        }
        Text(d_.operatorText, 20);
        Zeros(460 - 418);
    }
    void Points()
    {
        for (int32_t i = 0; i < d_.pointCount; ++i) {
            // Missing points take the common level, and given points beyond pointCount are
            // dropped, so the section length depends on pointCount alone.
            out_.U16(i < static_cast<int32_t>(d_.points.size()) ? d_.points[static_cast<size_t>(i)] : d_.level);
        }
    }
    void Events()
    {
        out_.U16(d_.eventCount).U16(d_.startPoint).U16(d_.endPoint);
        Zeros(2);
        // The table has a fixed 101 slots: 8 bytes in front and 101 times 10 make the 1018 bytes
        // of the section. Unused slots are zero.
        for (size_t j = 0; j < 101; ++j) {
            const TrbEvent e = j < d_.events.size() ? d_.events[j] : TrbEvent{0, 0, 0, 0};
            out_.U16(e.marker0).U16(e.eventPoint).U16(e.marker2).U16(e.marker3);
            Zeros(2);
        }
    }
    std::vector<uint8_t> Comments() const
    {
        sortest::Bytes bytes;
        // Always 101 texts, so the comment with index j belongs to event slot j even when earlier
        // ones are empty.
        for (size_t j = 0; j < 101; ++j) {
            bytes.Text(j < d_.comments.size() ? d_.comments[j] : std::string());
        }
        return bytes.Get();
    }

    const TrbDescription& d_;
    sortest::Bytes out_;
};

inline std::vector<uint8_t> BuildTrbFile(const TrbDescription& description)
{
    return TrbWriter(description).Build();
}

} // namespace trbtest
