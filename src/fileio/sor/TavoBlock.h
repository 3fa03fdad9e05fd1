#pragma once
// The reader of the foreign "TAVO_Special" block that SOR files of another
// maker carry: parses its seven records (acquisition, analysis, reference,
// event values, group indexes, settings, closing) and fills the
// maker-special sub-blocks of a CSorVer2 from them and from the standard
// blocks already read. Every record is checked against its length and the
// bytes left; lists longer than the room kept are read and their excess
// dropped.

#include <cstdint>

class CByteReader;
class CSorVer2;

// The maker-special backscatter coefficient (thousandths of a dB at a 1 us
// pulse, positive) of a file that gives only the standard one. The standard
// coefficient is in 0.1 dB at a 1 ns pulse (800: -80.0 dB, 50000 here). A
// value more than 6 dB from the instrument's factory coefficient for the
// file's nominal wavelength is none a fibre has: the factory coefficient is
// taken, and the image keeps the file's value
// (CSorVer2::GetReplacedBackscatter). A file that gives none (0) takes the
// factory coefficient.
uint16_t ForeignBackscatterCoefficient(CSorVer2& sor);

// The distance reference of a file of another maker whose general block sets
// a user offset: its key events count from that origin, the first of them
// placed on it ("RefEvent"), or without key events the origin alone
// ("RefPoint"). Null when the file sets no user offset.
const char* ForeignUserOffsetReference(CSorVer2& sor);
// The same for a plain SOR file of another maker; without a user offset its
// first key event, when it stands on the origin of the event times (the
// launch connector at time 0), is the reference event as well. Null when
// neither holds.
const char* ForeignDistanceReference(CSorVer2& sor);

// The times a TAVO file's trace is placed with, in the model's 10-ps units:
// the fixed block's acquisition offset and range and the general block's user
// offset, each the file's 100-ps value x 10.
struct CTavoModelTimes {
    int32_t acquisitionOffset = 0;
    int32_t acquisitionRange = 0;
    int32_t userOffset = 0;
};

class CTavoSpecial {
public:
    static constexpr int32_t kEventCapacity = 102;
    static constexpr int32_t kLevelTableSize = 11;

    CTavoSpecial() = default;
    virtual ~CTavoSpecial() = default;

    // Parses the block at the cursor (its 13-byte name first in an issue-2
    // file) and builds the special sub-blocks; false when a record's length
    // does not fit its layout, the bytes run out, or a time or view position
    // does not fit the model (nothing is built then).
    bool Read(CByteReader& in, CSorVer2& sor, uint16_t revision, bool issue2);
    // The settings record asks for the noise step on the points.
    bool NeedsNoiseStep() const { return noiseFlag_ == 1; }
    // The trace's times as the last successful Read took them.
    const CTavoModelTimes& ModelTimes() const { return times_; }

    // Zoom table entry of a row (chosen by the range class) and column (the
    // zoom step index); fine ladder for an odd revision. Both clamp to their
    // table.
    static int32_t ZoomSpanEntry(bool fine, bool shortClasses, uint32_t range, int32_t column);

private:
    // The body length of the next record header.
    uint32_t ReadRecordHeader(CByteReader& in);
    bool ReadAcquisition(CByteReader& in);
    bool ReadAnalysis(CByteReader& in);
    bool ReadReference(CByteReader& in);
    bool ReadEventValues(CByteReader& in);
    bool ReadGroupIndexes(CByteReader& in);
    bool ReadSettings(CByteReader& in);
    bool ReadClosing(CByteReader& in);
    // The analysis record gives a view (a start offset or a view value).
    bool ViewGiven() const;
    // The view's start position and level position fit the model's 32 bits.
    bool ViewFitsModel(CSorVer2& sor) const;
    void BuildSpecialBlocks(CSorVer2& sor) const;
    int32_t LargestLevel() const;

    uint16_t revision_ = 0;
    uint8_t issue2_ = 0;
    CTavoModelTimes times_;

    // Acquisition record.
    char speedText_[5] = {};
    uint16_t acquisitionValue_ = 0;
    uint32_t rangeValue_ = 0;
    uint16_t averageCount_ = 0;
    int32_t cursorPosition_ = 0;
    int32_t freeMarkerPositions_[6] = {};
    uint16_t backscatterCoefficients_[4] = {};
    // Analysis record.
    uint32_t viewStartOffset_ = 0;
    uint16_t viewValues_[6] = {};
    int16_t levelCount_ = 0;
    uint16_t levelTable_[kLevelTableSize] = {};
    int16_t averageTimeIndex_ = 0;
    uint16_t averageUnit_ = 0;
    // Reference record.
    uint16_t startReference_ = 0;
    // Event values and group indexes.
    uint32_t eventValues_[kEventCapacity] = {};
    int32_t groupIndexCount_ = 0;
    uint32_t groupIndexes_[kEventCapacity] = {};
    // Settings record.
    uint16_t referenceFlag_ = 0;
    int32_t referenceValue_ = 0;
    char freeMarkerApproximation_[5] = {};
    uint32_t eventTableSwitch_ = 0;
    int32_t eventTableThreshold1_ = 0;
    int32_t eventTableThreshold2_ = 0;
    uint32_t fiberKind_ = 0;
    char secondIdText_[41] = {};
    uint16_t noiseFlag_ = 0;
    uint16_t acquisitionFlag_ = 0;
    int32_t returnLossThreshold_ = 0;
    uint8_t hasBackscatterIndex_ = 0;
    int16_t backscatterIndex_ = 0;
};
