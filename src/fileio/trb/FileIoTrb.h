#pragma once
// The reader of the maker's older TRB trace files (file kind 3), and the base
// of the TRD reader. A file is a row of eleven sections, each behind a 14-byte
// section header, at fixed places except for the point section (2 bytes a
// point) and the comment section (its length from its header); the file ends
// exactly after section 11. Read parses every section into the reader's own
// fields, then builds a complete SOR image from them (standard blocks and the
// maker-special sub-blocks), so the translator and the report see a SOR file.
// Nothing is ever written: Write answers false.
//
// Large (the point array and the noise step's work array): keep it in a
// static or heap object.

#include "fileio/OtdrFileIo.h"

#include <climits>
#include <cstddef>
#include <cstdint>

class CByteReader;
class CSorVer2;

class CFileIoTrb : public COtdrFileIoBase {
public:
    static constexpr int32_t kPointCapacity = 60000;
    // The largest sampling interval (0.5-ps units) whose SOR data spacing
    // (interval x 50, 100-ps units per 10,000 points) fits its 32-bit field.
    static constexpr int32_t kIntervalLimit = INT32_MAX / 50;
    static constexpr int32_t kEventCapacity = 101;
    static constexpr size_t kCommentSize = 111;
    // The identification record ReadHeader hands out, little-endian: the
    // 66-byte comment, mainframe ID (12), optical module ID (12), software
    // revision (8), the two unused u16 of the identification section, two
    // zero bytes, the mainframe serial number (u32) and the low 16 bits of
    // the module serial number.
    static constexpr size_t kIdentificationRecordSize = 110;
    // Bytes ReadHeader loads at most: the first section header and section 1.
    static constexpr int32_t kHeaderReadLength = 322;

    CFileIoTrb() = default;
    ~CFileIoTrb() override = default;

    // Copies the identification record into the destination: at most
    // destinationSize - 1 bytes of it, then a zero byte (a destination of
    // 111 bytes takes the whole record).
    bool ReadHeader(char* destination, size_t destinationSize, const char* path, int32_t& error) override;
    // On failure the caller's object is left as it was.
    bool Read(CSorVer2& fileData, const char* path, int32_t& error) override;
    // These files are never written: false, 723.
    bool Write(const CSorVer2& fileData, const char* path, int32_t& error) override;

protected:
    struct SectionHeader {
        uint16_t number = 0;
        uint16_t word = 0;
        uint32_t length = 0;
        uint32_t value = 0;
        uint16_t word2 = 0;
    };
    struct IdentSection {
        char comment[67] = {};
        char mainframeId[13] = {};
        char opticalModuleId[13] = {};
        char softwareRevision[9] = {};
        uint16_t unused[2] = {};
        uint32_t mainframeSerialNumber = 0;
        uint32_t opticalModuleSerialNumber = 0;
        char cableId[39] = {};
        char fiberId[39] = {};
        char originatingLocation[39] = {};
        char terminatingLocation[39] = {};
        char cableCode[39] = {};
        char currentDataFlag[5] = {};
    };
    // Times and positions in 5-ps units, the sampling interval in 0.5-ps units.
    struct AcquisitionSection {
        char speedText[5] = {};
        uint16_t wavelength = 0; // 0.1 nm
        uint16_t pulseWidth = 0;
        uint16_t powerOffset = 0;
        uint16_t pointCount = 0;
        int32_t range = 0;
        int32_t levelPosition = 0;
        uint32_t zoomRowSelector = 0;
        int32_t offset = 0;
        int32_t interval = 0;
        uint16_t averagingCount = 0;
        int32_t cursor = -1;
        int32_t freeMarkers[6] = {-1, -1, -1, -1, -1, -1};
        int32_t reference = -1;
        char approximation[5] = {};
        uint16_t lossThreshold = 0;
        uint32_t returnLossThreshold = 0;
        uint16_t backscatter[4] = {};
        uint16_t endOfFiberThreshold = 0;
    };
    struct AnalysisSection {
        static constexpr int32_t kLevelTableSize = 6;
        uint16_t modelCode = 0;
        uint32_t groupIndexes[3] = {};
        int32_t viewStart = 0;
        uint16_t zoomStep = 0;
        uint16_t zoomStepLimit = 0;
        uint16_t levelScaleIndex = 0;
        uint32_t averages = 0;
        uint16_t levelTableCount = 0;
        uint16_t levelTable[kLevelTableSize] = {};
        uint32_t averagingTime = 0;
        uint16_t averagingTimeIndex = 0;
        uint16_t averagingUnit = 0;
        uint16_t zoomStepAddend = 0;
        uint16_t bandIndex = 0;
        char languageCode[5] = {};
        uint32_t dateTime = 0;
        uint32_t pointOffset = 0;
    };
    struct SetupSection {
        uint16_t noiseStepFlag = 0;
        uint16_t acquisitionFlag4 = 0;
        uint16_t distanceUnit = 0;
        char operatorText[21] = {};
        uint16_t fiberTypeCode = 0;     // TRD only
        uint32_t band3GroupIndex = 0;   // TRD only
    };
    struct EventRecord {
        uint16_t marker0 = 0;
        uint16_t eventPoint = 0; // also marker point 1
        uint16_t marker2 = 0;
        uint16_t marker3 = 0;
    };

    // The section readers: each gets a cursor over exactly its section's
    // body and answers false for a value the reader cannot hold (the file is
    // then refused with the format error); running out of bytes fails the
    // cursor.
    virtual void ReadSectionHeader(CByteReader& in, SectionHeader& header);
    virtual void ReadIdentSection(CByteReader& in);
    // Refuses a data-point count above 60,000 and a sampling interval
    // outside 0 to kIntervalLimit.
    virtual bool ReadAcquisitionSection(CByteReader& in);
    // Refuses a level-table count above the table's six entries.
    virtual bool ReadAnalysisSection(CByteReader& in);
    virtual bool ReadSetupSection(CByteReader& in);
    // With a level-table count of 0 every non-zero point is raised by 12041.
    virtual void ReadPointSection(CByteReader& in);
    // Refuses an event count above 101 other than 65535 (no events), and
    // one whose key events would not fit into the image.
    virtual bool ReadEventSection(CByteReader& in);
    virtual void ReadEventValueSection(CByteReader& in);
    virtual void ReadCommentSection(CByteReader& in);
    virtual void ReadShortRecord(CByteReader& in);
    virtual void ReadGroupIndexSection(CByteReader& in);

    // Builds the whole image into an initialised object.
    virtual void BuildSorImage(CSorVer2& sor);
    virtual void BuildGeneralBlock(CSorVer2& sor);
    virtual void BuildSupplierBlock(CSorVer2& sor);
    virtual void BuildFixedBlock(CSorVer2& sor);
    virtual void BuildKeyEventBlocks(CSorVer2& sor);
    virtual void BuildDataPointsBlock(CSorVer2& sor);
    virtual void BuildMiscBlock(CSorVer2& sor);
    virtual void BuildAnalysisBlock(CSorVer2& sor);
    virtual void BuildEventBlock(CSorVer2& sor);
    virtual void BuildAcquisitionBlock(CSorVer2& sor);
    virtual void BuildViewBlock(CSorVer2& sor);
    virtual void BuildSetupBlock(CSorVer2& sor);
    virtual void BuildSpecialBlocks(CSorVer2& sor);
    // The noise step's mode: 0 for TRB.
    virtual int32_t GetNoiseStepMode() const { return 0; }
    // The reference position becomes key event 0 (TRB files with one).
    virtual bool UsesReferenceEvent() const { return HasReference(); }

    // Moves the cursor to a byte offset of the section it reads.
    static void SeekTo(CByteReader& in, size_t offset);
    // Every non-zero point raised by the amount, at most to 65535.
    void RaisePoints(uint32_t amount);
    bool HasReference() const { return acquisition_.reference != -1; }
    // The file has an event section worth key events: an event count, or a
    // start or end point.
    bool HasEventBlock() const;
    // The number of event records in use (0 without events).
    int32_t GetEventRecordCount() const { return eventCount_ > 0 ? eventCount_ : 0; }
    // Data point index to a time in 10-ps units, and a time in 5-ps units to
    // a data point index (-1 when either does not lie on the trace).
    int32_t PointToPosition(int32_t index) const;
    int32_t PositionToPoint(int32_t position) const;
    // The reference position in SOR time units (100 ps), 0 without one.
    int32_t GetReferenceTime() const { return HasReference() ? acquisition_.reference / 20 : 0; }
    // The largest of the level table's entries in use, 0 without any.
    int32_t GetLevelTableMaximum() const;

    IdentSection ident_;
    AcquisitionSection acquisition_;
    AnalysisSection analysis_;
    SetupSection setup_;
    uint16_t points_[kPointCapacity] = {};
    int32_t eventCount_ = -1; // -1: no events
    uint16_t startPoint_ = 0;
    uint16_t endPoint_ = 0;
    EventRecord events_[kEventCapacity];
    char comments_[kEventCapacity][kCommentSize] = {};
    uint32_t eventGroupIndexes_[kEventCapacity] = {};

private:
    // Parses all eleven sections; true when the file ends right after the last.
    bool ParseSections(const uint8_t* bytes, size_t length);
    // Clears every section field.
    void ClearSections();
    // The group index and backscatter coefficient the TRB band rule picks.
    uint32_t PickBandGroupIndex() const;
    uint16_t PickBandBackscatter() const;

    // The points on their way through the noise step.
    int32_t noiseWork_[kPointCapacity] = {};
};
