#pragma once
// CPowerMeterData: the optical power meter's state, one object that start-up
// binds into every gram container. It holds the settings (three slots of
// wavelength, reference, calibration offset and judgement limits, the
// modulation, display units, averaging counts and ranges), the readings
// (three averaged channels, max/min hold, raw detector values), the module's
// identification and calibration as read from its memory (tables A to D per
// detector and range, the module words, a wavelength correction table per
// detector) and the multi-fibre loss test (positions, 100 x 8 result records,
// the channel set the far-end light source announces).
//
// Powers and levels are 0.001 dBm (or dB); -99990 is no value. Indexes out
// of their tables are refused: getters answer 0, setters store nothing. Every
// operation takes the object's lock, so the tasks that share it may call it.

#include "measure/ChannelAverager.h"
#include "measure/LossTestResultRecord.h"
#include "measure/WavelengthCorrectionTable.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

inline constexpr int32_t kPowerMeterDetectors = 2;
inline constexpr int32_t kPowerMeterRanges = 15;
inline constexpr int32_t kPowerMeterModulations = 4;
inline constexpr int32_t kPowerMeterChannels = 3; // setting slots and averaged channels
inline constexpr size_t kPowerMeterModelSize = 10;
inline constexpr size_t kPowerMeterIdSize = 12;
inline constexpr size_t kPowerMeterShortIdSize = 6;
inline constexpr size_t kPowerMeterModuleTextSize = 10;
inline constexpr size_t kPowerMeterModuleText2Size = 12;
inline constexpr int32_t kLossTestFibres = 100;
inline constexpr int32_t kLossTestCores = 8;

// The module's identification and calibration as the object holds it and the
// settings backup stores it. Tables are indexed detector x 15 + range (table
// D: (detector x 15 + range) x 4 + modulation).
struct PowerMeterCalibration {
    int64_t calibrationTime;
    int32_t detectorCalibrationWord[kPowerMeterDetectors]; // the detector's hardware version
    char modelText[kPowerMeterDetectors][kPowerMeterModelSize];
    char idText[kPowerMeterDetectors][kPowerMeterIdSize];         // serial number
    char shortIdText[kPowerMeterDetectors][kPowerMeterShortIdSize]; // connector
    char moduleText[kPowerMeterModuleTextSize];                   // firmware version
    char moduleText2[kPowerMeterModuleText2Size];
    uint8_t reserved[2];
    int32_t detectorCalibrationWord2[kPowerMeterDetectors]; // absolute level correction, 0.001 dB
    std::array<int32_t, kPowerMeterDetectors * kPowerMeterRanges> tableA; // dark reading, raw counts
    std::array<int32_t, kPowerMeterDetectors * kPowerMeterRanges> tableB; // offset-DAC value
    std::array<int32_t, kPowerMeterDetectors * kPowerMeterRanges> tableC; // level correction, 0.001 dB
    std::array<int32_t, kPowerMeterDetectors * kPowerMeterRanges * kPowerMeterModulations> tableD;
    uint16_t calibrationWordA; // high-power adjustment
    uint16_t calibrationWordE;
    uint16_t calibrationWordB; // visible light source's DA value
    uint16_t calibrationWordC; // visible light source's modulation
    uint8_t moduleOptionFlag;  // 1 = the module carries a visible light source
    uint8_t reserved2[7];
};
static_assert(sizeof(PowerMeterCalibration) == 960);
static_assert(offsetof(PowerMeterCalibration, detectorCalibrationWord) == 8);
static_assert(offsetof(PowerMeterCalibration, modelText) == 16);
static_assert(offsetof(PowerMeterCalibration, idText) == 36);
static_assert(offsetof(PowerMeterCalibration, shortIdText) == 60);
static_assert(offsetof(PowerMeterCalibration, moduleText) == 72);
static_assert(offsetof(PowerMeterCalibration, moduleText2) == 82);
static_assert(offsetof(PowerMeterCalibration, detectorCalibrationWord2) == 96);
static_assert(offsetof(PowerMeterCalibration, tableA) == 104);
static_assert(offsetof(PowerMeterCalibration, tableB) == 224);
static_assert(offsetof(PowerMeterCalibration, tableC) == 344);
static_assert(offsetof(PowerMeterCalibration, tableD) == 464);
static_assert(offsetof(PowerMeterCalibration, calibrationWordA) == 944);
static_assert(offsetof(PowerMeterCalibration, calibrationWordE) == 946);
static_assert(offsetof(PowerMeterCalibration, calibrationWordB) == 948);
static_assert(offsetof(PowerMeterCalibration, calibrationWordC) == 950);
static_assert(offsetof(PowerMeterCalibration, moduleOptionFlag) == 952);

// The settings backup's record of the object: the module calibration and both
// wavelength correction tables.
struct PowerMeterDataRecord {
    PowerMeterCalibration calibration;
    WavelengthCorrectionTable corrections[kPowerMeterDetectors];
};
static_assert(sizeof(PowerMeterDataRecord) == 3368);
static_assert(offsetof(PowerMeterDataRecord, corrections) == 960);

class CPowerMeterData {
public:
    CPowerMeterData();

    // ---- Settings backup ----
    void SaveRecord(PowerMeterDataRecord& record) const;
    // True when both correction tables are ones LoadCorrectionTable accepts.
    static bool IsValidRecord(const PowerMeterDataRecord& record);
    // Takes every value of a valid record (texts cut to their fields);
    // false, nothing changed, otherwise.
    bool RestoreRecord(const PowerMeterDataRecord& record);

    // ---- Settings ----
    uint16_t GetHeaderWord() const;
    int32_t GetSettingWavelength(uint16_t slot) const;
    // A changed wavelength restarts the slot's channel averaging.
    bool SetSettingWavelength(uint16_t slot, int32_t nm);
    uint16_t GetModulation() const;
    // A changed modulation restarts all three channels; returns 1.
    int32_t SetModulation(uint16_t value);
    // The reference and the judgement limits of a slot; the setters refuse a
    // value outside the measurable range.
    int32_t GetReference(uint16_t slot) const;
    bool SetReference(uint16_t slot, int32_t value);
    int32_t GetUpperThreshold(uint16_t slot) const;
    bool SetUpperThreshold(uint16_t slot, int32_t value);
    int32_t GetLowerThreshold(uint16_t slot) const;
    bool SetLowerThreshold(uint16_t slot, int32_t value);
    int32_t GetCalibrationOffset(uint16_t slot) const;
    // Moves the slot's channel readings and the held minimum and maximum by
    // the change of the offset.
    bool SetCalibrationOffset(uint16_t slot, int32_t value);
    uint16_t GetUnit() const;
    void SetUnit(uint16_t unit);
    uint16_t GetUnitForAuto() const;
    void SetUnitForAuto(uint16_t unit);
    uint16_t GetAutoRange() const;
    void SetAutoRange(uint16_t value);
    uint16_t GetDetectorRange(uint16_t detector) const;
    bool SetDetectorRange(uint16_t detector, uint16_t range);
    int32_t GetMinimumLevel() const;
    int32_t GetMaximumLevel() const;

    // ---- Channels ----
    int32_t GetAverageTimes(uint16_t channel) const;
    // Refuses n outside 1..256; restarts the channel's max/min hold.
    bool SetAverageTimes(uint16_t channel, int32_t n);
    void ReapplyAverageTimes();
    bool AddChannelReading(uint16_t channel, int32_t value);
    int32_t GetChannelPower(uint16_t channel) const;
    // Raw values 0, every channel empty with window 1.
    void ResetChannelAveraging();
    // 0 for no value, 1 above the maximum level, 2 above the minimum level, else 0.
    int32_t JudgeChannelPower(uint16_t channel) const;
    int32_t GetDetectorRawValue(uint16_t detector) const;
    int32_t SetDetectorRawValue(uint16_t detector, int32_t value); // 1; 0 when refused

    // ---- Max/min hold ----
    bool IsMaxMinModeOn() const;
    void SetMaxMinMode(uint16_t mode);
    void SetMaxMinPaused(int32_t flag);
    int32_t GetHeldMinimum() const;
    int32_t GetHeldMaximum() const;
    int32_t GetChannelHeldMinimum(uint16_t index) const; // index 0..1: channels 1..2
    int32_t GetChannelHeldMaximum(uint16_t index) const;

    // ---- Wavelength correction ----
    bool LoadCorrectionTable(uint16_t detector, int32_t n, const int32_t* x, const int32_t* y);
    bool GetCorrectionTable(uint16_t detector, int32_t& n, int32_t (&x)[WavelengthCorrectionTable::kCapacity],
                            int32_t (&y)[WavelengthCorrectionTable::kCapacity]) const;
    int32_t GetWavelengthCorrection(uint16_t detector, int32_t nm) const;
    bool SetCorrectionPoint(uint16_t detector, int32_t nm, int32_t value);
    void ResetCorrectionTables();

    // ---- Module calibration ----
    int64_t GetCalibrationTime() const;
    void SetCalibrationTime(uint32_t low, uint32_t high);
    int32_t GetDetectorCalibrationWord(uint16_t detector) const;
    bool SetDetectorCalibrationWord(uint16_t detector, int32_t value);
    int32_t GetDetectorCalibrationWord2(uint16_t detector) const;
    bool SetDetectorCalibrationWord2(uint16_t detector, int32_t value);
    int32_t GetCalibrationTableAAt(uint16_t detector, uint16_t range) const;
    bool SetCalibrationTableA(uint16_t detector, int32_t value, uint16_t range);
    int32_t GetCalibrationTableBAt(uint16_t detector, uint16_t range) const;
    bool SetCalibrationTableB(uint16_t detector, int32_t value, uint16_t range);
    int32_t GetCalibrationTableCAt(uint16_t detector, uint16_t range) const;
    bool SetCalibrationTableC(uint16_t detector, uint16_t range, int32_t value);
    int32_t GetCalibrationTableDAt(uint16_t detector, uint16_t range, uint16_t modulation) const;
    bool SetCalibrationTableD(uint16_t detector, uint16_t range, uint16_t modulation, int32_t value);
    uint16_t GetCalibrationWordA() const;
    int32_t SetCalibrationWordA(uint16_t value);
    uint16_t GetCalibrationWordE() const;
    int32_t SetCalibrationWordE(uint16_t value);
    uint16_t GetCalibrationWordB() const;
    int32_t SetCalibrationWordB(uint16_t value);
    uint16_t GetCalibrationWordC() const;
    int32_t SetCalibrationWordC(uint16_t value);

    // Module texts. A setter keeps at most the field width less one
    // character (a null text empties the field); a getter copies up to the
    // terminator, at most size - 1 characters, and terminates. All return 0.
    int32_t GetModuleModel(uint16_t index, char* buffer, size_t size) const;
    int32_t SetModuleModel(uint16_t index, const char* text);
    int32_t GetModuleIdText(uint16_t index, char* buffer, size_t size) const;
    int32_t SetModuleIdText(uint16_t index, const char* text);
    int32_t GetModuleShortIdText(uint16_t index, char* buffer, size_t size) const;
    int32_t SetModuleShortIdText(uint16_t index, const char* text);
    int32_t GetModuleText(char* buffer, size_t size) const;
    int32_t SetModuleText(const char* text);
    int32_t GetModuleText2(char* buffer, size_t size) const;
    int32_t SetModuleText2(const char* text);
    uint8_t GetModuleOptionFlag() const;
    void SetModuleOptionFlag(uint8_t flag);
    uint8_t IsModulePresent() const;
    void SetModulePresent(uint8_t flag);
    // 1 while the module's reading is held (the loss test takes a held
    // reading once every channel has one).
    uint8_t GetHoldFlag() const;
    void SetHoldFlag(uint8_t flag);

    // The process-wide 0/1 flag of PowerMeter function 59; values above 1 are refused.
    static uint8_t GetFunction59Flag();
    static bool SetFunction59Flag(uint8_t flag);

    // ---- Conversions ----
    // Unit codes: 0 "dB", 1 "dBm", 2 "w", 3 "mw", 4 "uw", 5 "nw", 6 "pw",
    // 7 "fw". False, nothing written, for another code.
    static bool GetUnitText(uint16_t code, char* buffer, size_t size);
    // 850, 1300, 1310, 1490, 1550, 1625, 1650 nm <-> codes 1..7 (0 and -1 otherwise).
    static uint16_t WavelengthToCode(int32_t nm);
    static int32_t CodeToWavelength(uint16_t code);
    // Unit 0: value - reference; unit 2: watts scaled down to the first unit
    // (2 to 7) that shows at least 1, in thousandths of it, the unit updated;
    // other units and -99990: the value unchanged.
    static int32_t GetPowerInUnit(int32_t value, uint16_t& unit, int32_t reference);
    // The averaging choices 1, 10, 50, 100: n itself, else 0xFFFF (signed form: -1).
    static uint16_t CheckAverageTimes(uint16_t n);
    static int32_t CheckSignedAverageTimes(int32_t n);

    // ---- Resets ----
    void ResetSettings();
    void ResetMeasurementState();
    void ResetCalibrationData();

    // ---- Multi-fibre loss test: positions ----
    // Start 1, single fibres, 100 fibres, every record cleared, position 1.
    void ResetLossTest();
    bool SetLossTestStartNumber(int32_t n);  // 1..9999; clears the results
    bool SetLossTestTapeType(int32_t type);  // 0..7 (tapes of type + 1 cores); clears the results
    bool SetLossTestFiberCount(int32_t n);   // 1..100, rounded and limited by the tape type
    void MoveLossTestPosition(int32_t step); // wraps within the test's positions
    // A fibre of the test and a core (1..type + 1 with tapes, ignored without).
    bool SelectLossTestFiber(int32_t fibre, int32_t core);
    void GetLossTestCurrentFiber(int32_t& fibre, int32_t& core) const;
    int32_t GetLossTestStartNumber() const;
    int32_t GetLossTestTapeType() const;
    int32_t GetLossTestFiberCount() const;
    int32_t GetLossTestCoreCount() const;
    int32_t GetLossTestCurrentPosition() const;
    // Refuses a position outside the test's positions.
    bool SetLossTestCurrentPosition(int32_t position);

    // ---- Multi-fibre loss test: the far-end light source's channel set ----
    uint16_t GetChannelCount() const;
    bool SetChannelCount(uint16_t count); // at most 3
    uint16_t GetCurrentChannel() const;
    bool SetCurrentChannel(uint16_t channel); // 0..2
    int32_t GetChannelWavelength(uint16_t channel) const;
    bool SetChannelWavelength(uint16_t channel, int32_t nm);
    int32_t GetChannelReference(uint16_t channel) const;
    bool SetChannelReference(uint16_t channel, int32_t value);
    // Each channel's reference becomes its present average.
    void TakeChannelReferences();
    bool IsLossTestCaptureArmed() const;
    void SetLossTestCaptureArmed(bool armed);
    bool IsLossTestRunning() const;
    void SetLossTestRunFlag(bool running);

    // ---- Multi-fibre loss test: results ----
    // Fibre numbers are absolute (start number onwards), core indexes 0-based;
    // anything outside the 100 x 8 records is refused.
    bool GetLossTestResult(int32_t fibre, int32_t coreIndex, LossTestResultRecord& out) const;
    bool GetCurrentLossTestResult(LossTestResultRecord& out) const;
    bool IsFiberSkipped(int32_t fibre, int32_t coreIndex) const;
    bool SetFiberSkipped(int32_t fibre, int32_t coreIndex, uint8_t flag);
    bool IsCurrentFiberSkipped() const;
    bool SetCurrentFiberSkipped(uint8_t flag);
    bool HasMeasurement(int32_t fibre, int32_t coreIndex) const;
    bool HasCurrentMeasurement() const;
    // False when the current record is skipped; otherwise whether its free
    // slots number at least the channel count (or n).
    bool HasRoomForReadings() const;
    bool HasRoomForCount(int32_t n) const;
    bool ClearCurrentFiberResult(int32_t slot);
    // Stores every announced channel into the next free slot of the current
    // record; false once no slot is free.
    bool StoreLossTestReading();
    // Stores setting slot and channel `channel` into the next free slot.
    bool StoreReadingAtCurrent(uint16_t channel);
    // Copies slot k of the reading into its record (core 0-based).
    bool PutReading(const LossTestReadingRecord& reading);
    // The same with a 1-based core with tapes, and the skip byte as well.
    bool PutReadingFromLink(const LossTestReadingRecord& reading);
    void ClearLossTestResults();

private:
    struct SettingSlot {
        int32_t wavelength = 0;
        int32_t reference = 0;
        int32_t calibrationOffset = 0;
        int32_t upperThreshold = 0;
        int32_t lowerThreshold = 0;
    };

    void RestartHoldLocked(uint16_t channel);
    void ResetLossTestLocked();
    bool SetLossTestFiberCountLocked(int32_t n);
    LossTestResultRecord* RecordAtLocked(int32_t fibre, int32_t coreIndex);
    const LossTestResultRecord* RecordAtLocked(int32_t fibre, int32_t coreIndex) const;
    LossTestResultRecord* CurrentRecordLocked();
    const LossTestResultRecord* CurrentRecordLocked() const;
    int32_t LastLossTestPositionLocked() const;
    bool PutReadingLocked(const LossTestReadingRecord& reading, int32_t coreIndex, bool withSkip);

    mutable std::mutex mutex_;
    uint16_t headerWord_ = 0;
    std::array<SettingSlot, kPowerMeterChannels> slots_{};
    uint16_t modulation_ = 0;
    uint16_t unit_ = 1;
    uint16_t unitForAuto_ = 1;
    uint16_t autoRange_ = 1;
    std::array<uint16_t, kPowerMeterDetectors> detectorRange_{};
    int32_t minimumLevel_ = 0;
    int32_t maximumLevel_ = 0;
    std::array<ChannelAverager, kPowerMeterChannels> channels_{};
    std::array<int32_t, kPowerMeterChannels> averageTimes_{};
    std::array<int32_t, kPowerMeterDetectors> detectorRaw_{};
    uint16_t maxMinMode_ = 0;
    int32_t heldMinimum_ = 0;
    int32_t heldMaximum_ = 0;
    std::array<int32_t, kPowerMeterChannels - 1> channelHeldMinimum_{};
    std::array<int32_t, kPowerMeterChannels - 1> channelHeldMaximum_{};
    int32_t maxMinPaused_ = 1;
    std::array<WavelengthCorrectionTable, kPowerMeterDetectors> corrections_{};

    int32_t lossTestStartNumber_ = 1;
    int32_t lossTestTapeType_ = 0;
    int32_t lossTestFiberCount_ = 100;
    int32_t lossTestCurrentPosition_ = 1;
    LossTestResultRecord lossTestResults_[kLossTestFibres][kLossTestCores]{};
    uint16_t channelCount_ = 0;
    uint16_t currentChannel_ = 0;
    std::array<int32_t, kPowerMeterChannels> channelWavelength_{};
    std::array<int32_t, kPowerMeterChannels> channelReference_{};
    uint8_t lossTestCaptureArmed_ = 0;
    uint8_t lossTestRunning_ = 0;

    PowerMeterCalibration calibration_{};
    uint8_t modulePresent_ = 0;
    uint8_t holdFlag_ = 0;

    static std::atomic<uint8_t> function59Flag_;
};
