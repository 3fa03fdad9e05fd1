#pragma once
// The request flags of the sequence task as the sequence-kind container and
// its grams see them. The block that holds them (with the sequences that act
// on them) lives in the application library, which installs its factory here
// before the containers are built; CGramOfSeq creates it through that factory.

#include <cstdint>
#include <memory>

class CGram;

// Table numbers; 0 addresses all five tables.
inline constexpr int32_t kAllSequenceTables = 0;
inline constexpr int32_t kSequenceTableOtdr = 1;              // 50 entries
inline constexpr int32_t kSequenceTableOpm = 2;               // 24: power monitor
inline constexpr int32_t kSequenceTableOpticalPowerMeter = 3; // 24
inline constexpr int32_t kSequenceTableOls = 4;               // 21: light source
inline constexpr int32_t kSequenceTableVls = 5;               // 20: visible light source

// Request entries. 2 to 17 are common to all tables (raised and cleared with
// table 0); the others are read from the table named beside them.
enum SequenceRequestEntry : int32_t {
    kRequestNoSequence = 1, // raised by handlers that need no sequence
    kGramSequenceRequest = 2, // carry the executed request to the workers
    kRequestMenuDisplayRedraw = 3,
    kRequestDraw = 4,
    kRequestCalibrate = 5,
    kRequestOpticalPowerMeterCalibrate = 6, // read from table 3
    kRequestError = 7,
    kRequestAcqErrorEnd = 8,
    kRequestPrint = 9,
    kRequestRemoteControlRelease = 10,
    kRequestKm5500Function = 11,
    kRequestOpticalPowerMeterError = 12, // read from table 3
    kRequestNetwork = 13,
    kRequestSelfTest = 14,
    kRequestFile = 15,
    kRequestFiberScope = 16,
    kRequestFiberScopeCapture = 17,
    // Table 1 only
    kRequestAcqRealTime = 18,
    kRequestAcqAverage = 19,
    kRequestAcqAverageRepeat = 20,
    kRequestAcqAverageEnd = 21,
    kRequestFiberInUseCheck = 22,
    kRequestFiberInUseCheckEnd = 23,
    kRequestPlugCheck = 24,
    kRequestPlugCheckEnd = 25,
    kRequestAutoRange = 26,
    kRequestAutoRangeEnd = 27,
    kRequestAutoEventSearch = 28,
    kRequestAutoEventSearchEnd = 29,
    kRequestFileAutoSave = 30,
    kRequestFileAutoSaveEnd = 31,
    kRequestFilePrint = 32,
    kRequestAnalysis = 33,
    kRequestMarker = 34,
    kRequestEventSearch = 35,
    kRequestWarmUpStart = 40,
    kRequestWarmUpStop = 41,
    kRequestMultiFiberAverageEnd = 43,
    kRequestMpjFileAutoSave = 44,
    kRequestOperationFinAlarm = 45,
    kRequestReroutingFileAutoSave = 46,
    kRequestMultiWavelengthAverage = 47,
    kRequestMultiPulseWidthPreparation = 48,
    kRequestMultiPulseWidthPreparationEnd = 49,
    // Tables 2 to 5
    kRequestToolStart = 18,
    kRequestToolStop = 19,
    kRequestOpmRepeat = 20,     // table 2
    kRequestOlsCalibrateEnd = 20, // table 4
    kRequestToolZeroSet = 21,   // tables 2 and 3
    kRequestOpticalPowerMeterLogging = 22, // table 3
    kRequestOpticalPowerMeterInbound = 23, // table 3
};

class ISequenceRequestFlags {
public:
    virtual ~ISequenceRequestFlags() = default;
    // Table 1 to 5 addresses one table, 0 all five (then only indexes up to
    // 17); index 0 is the whole table, a negative index k every entry but
    // entry -k-1. Set stores 1, clear 0.
    virtual void RaiseSequenceRequest(int32_t index, int32_t table) = 0;
    virtual void ClearSequenceRequest(int32_t index, int32_t table) = 0;
    // Table first: 2 to 5 read that table, every other number table 1. An
    // index outside the table reads 0.
    virtual uint8_t IsSequenceRequestRaised(int32_t table, int32_t index) const = 0;
};

// Builds the block for the sequence-kind container that owns it.
using SequenceRequestBlockFactory = std::unique_ptr<ISequenceRequestFlags> (*)(CGram* owner);

// Installs (or, with null, removes) the factory; a container built without
// one has no block.
void SetSequenceRequestBlockFactory(SequenceRequestBlockFactory factory);
SequenceRequestBlockFactory GetSequenceRequestBlockFactory();
