#pragma once
// The PowerMeter area (20): the optical power meter's settings and commands
// (unit, wavelength, modulation, reference, offsets and thresholds per
// channel, averaging, calibration range, max/min hold, zero set, readings),
// the PON meter (channels 0, 1, 2 at 1310, 1490 and 1550 nm), the logging
// graph with its two cursors, and the switches between the meter's modes.
// Most values live in the power meter manager's channel records: their base
// bodies return 0 and store nothing, and the kinds give the behaviour. The
// block holds the mode words, the logging settings and the cursors.

#include "params/AreaGram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/PowerMeterFunction.h"

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kPowerMeterCursorCount = 2;
// The bytes of the meter text that function 88 fills; the text the caller
// passes to function 53 holds as many.
inline constexpr size_t kPowerMeterTextSize = 33;

// 60 bytes, little-endian, persisted raw by the settings backup.
struct PowerMeterBlock {
    uint16_t HoldState;            // 27: 1 holds the reading
    uint16_t MeterWord2;           // 64
    uint16_t WavelengthMode;       // 5: 0 list, 1 free, 2 20 nm grid from 1270 to 1610 nm
    uint16_t MaxMinState;          // 29
    uint16_t SourceMode;           // 30: 1 in the mode SelectSourceMode chooses
    uint16_t MeterWord10;          // 40
    uint16_t LinkState;            // 87
    uint16_t MeterWord14;          // 32
    uint16_t MeterWord16;          // 33
    uint16_t MeterWord18;          // 34
    uint16_t PonMode;              // 60: 1 while working as the PON meter
    uint16_t PonDirection;         // 61: 0 "ONU2OLT", 1 "OLT2ONU"
    uint16_t MeterWord24;          // 90
    uint16_t LoggingIntervalIndex; // 37: 0 500 ms, 1 1 s, 2 2 s, 3 5 s, 4 10 s
    int32_t LoggingCount;          // 38: points of the logging graph
    uint16_t MeterWord32;          // 46
    uint16_t MeterWord34;          // 47
    uint16_t MeterWord36;          // 48
    uint16_t MeterWord38;          // 49
    uint16_t MeterWord40;          // 89
    uint16_t SelectedCursor;       // 101: the cursor functions 102 and 103 move
    int32_t CursorPosition[kPowerMeterCursorCount]; // point index of cursors 0 and 1
    uint16_t LogVerticalZoom;      // 104 and 109
    uint16_t LogHorizontalZoom;    // 105: 1 to 5 for the factors 2, 5, 10, 20, 50
    uint16_t CursorMoved;          // set by 101 and cursor moves, cleared by 106
    uint16_t MeterWord58;          // 107
};

static_assert(sizeof(PowerMeterBlock) == 60);
static_assert(offsetof(PowerMeterBlock, HoldState) == 0);
static_assert(offsetof(PowerMeterBlock, MeterWord2) == 2);
static_assert(offsetof(PowerMeterBlock, WavelengthMode) == 4);
static_assert(offsetof(PowerMeterBlock, MaxMinState) == 6);
static_assert(offsetof(PowerMeterBlock, SourceMode) == 8);
static_assert(offsetof(PowerMeterBlock, MeterWord10) == 10);
static_assert(offsetof(PowerMeterBlock, LinkState) == 12);
static_assert(offsetof(PowerMeterBlock, MeterWord14) == 14);
static_assert(offsetof(PowerMeterBlock, MeterWord16) == 16);
static_assert(offsetof(PowerMeterBlock, MeterWord18) == 18);
static_assert(offsetof(PowerMeterBlock, PonMode) == 20);
static_assert(offsetof(PowerMeterBlock, PonDirection) == 22);
static_assert(offsetof(PowerMeterBlock, MeterWord24) == 24);
static_assert(offsetof(PowerMeterBlock, LoggingIntervalIndex) == 26);
static_assert(offsetof(PowerMeterBlock, LoggingCount) == 28);
static_assert(offsetof(PowerMeterBlock, MeterWord32) == 32);
static_assert(offsetof(PowerMeterBlock, MeterWord34) == 34);
static_assert(offsetof(PowerMeterBlock, MeterWord36) == 36);
static_assert(offsetof(PowerMeterBlock, MeterWord38) == 38);
static_assert(offsetof(PowerMeterBlock, MeterWord40) == 40);
static_assert(offsetof(PowerMeterBlock, SelectedCursor) == 42);
static_assert(offsetof(PowerMeterBlock, CursorPosition) == 44);
static_assert(offsetof(PowerMeterBlock, LogVerticalZoom) == 52);
static_assert(offsetof(PowerMeterBlock, LogHorizontalZoom) == 54);
static_assert(offsetof(PowerMeterBlock, CursorMoved) == 56);
static_assert(offsetof(PowerMeterBlock, MeterWord58) == 58);

class CPowerMeterBaseGram : public CAreaBlockGram<kAreaPowerMeter, PowerMeterBlock> {
public:
    explicit CPowerMeterBaseGram(CGram* owner) : CAreaBlockGram(owner) {}

    // Runs RunSlot7Default.
    void SetDefaults() override;
    // Function ids 0 to 109 (69 is not handled); any other id does nothing
    // and answers 0.
    int32_t Dispatch(GramFunctionRequest* request) override;

    // The horizontal zoom factor: 2, 5, 10, 20, 50 for LogHorizontalZoom 1
    // to 5, else 1.
    int32_t GetStepValue();

    // The operations. Values are 16-bit (uint16_t) or 32-bit (int32_t);
    // indexed operations take the channel (the request's index or a fixed
    // channel) first; sets and runs return a dispatch result.
    virtual int32_t RunSlot7Default() { return 0; }
    virtual int32_t SetFunction89(uint16_t value);
    virtual uint16_t GetFunction89();
    virtual int32_t SetFunction90(uint16_t value);
    virtual uint16_t GetFunction90();
    virtual uint16_t GetFunction64();
    virtual int32_t SetFunction64(uint16_t value);
    virtual int32_t SetFunction63(uint16_t) { return 0; }
    virtual uint16_t GetFunction63() { return 0; }
    virtual uint16_t GetWavelengthMode();
    virtual int32_t SetWavelengthMode(uint16_t value);
    virtual uint16_t GetFunction6(uint16_t) { return 0; }
    virtual int32_t SetFunction6(uint16_t, uint16_t) { return 0; }
    virtual int32_t GetWavelengthDetail(uint16_t) { return 0; }
    virtual int32_t SetWavelengthDetail(uint16_t, int32_t) { return 0; }
    virtual uint16_t GetModulation() { return 0; }
    virtual int32_t SetModulation(uint16_t) { return 0; }
    virtual int32_t GetReference(uint16_t) { return 0; }
    virtual int32_t SetReference(uint16_t, int32_t) { return 0; }
    virtual int32_t GetPonOffset(uint16_t) { return 0; }
    virtual int32_t SetPonOffset(uint16_t, int32_t) { return 0; }
    virtual int32_t GetPonUpperThreshold(uint16_t) { return 0; }
    virtual int32_t SetPonUpperThreshold(uint16_t, int32_t) { return 0; }
    virtual int32_t GetPonLowerThreshold(uint16_t) { return 0; }
    virtual int32_t SetPonLowerThreshold(uint16_t, int32_t) { return 0; }
    virtual uint16_t GetAverageTimes(uint16_t) { return 0; }
    virtual int32_t SetAverageTimes(uint16_t, uint16_t) { return 0; }
    virtual uint16_t GetCalibrationRange(uint16_t) { return 0; }
    virtual int32_t SetCalibrationRange(uint16_t, uint16_t) { return 0; }
    virtual uint16_t GetCalibrationAutoRange() { return 0; }
    virtual int32_t SetCalibrationAutoRange(uint16_t) { return 0; }
    virtual uint16_t GetUnit() { return 0; }
    virtual int32_t SetUnit(uint16_t) { return 0; }
    virtual int32_t RunFunction0() { return 0; }
    virtual int32_t SetFunction31(int32_t) { return 0; }
    virtual int32_t RunFunction1() { return 0; }
    virtual int32_t RunFunction2() { return 0; }
    virtual int32_t StartZeroSet() { return 0; }
    virtual int32_t SetMeasurementData(uint16_t, int32_t) { return 0; }
    virtual int32_t GetMeasurementData(uint16_t) { return 0; }
    virtual int32_t GetLinearity(uint16_t) { return 0; }
    virtual int32_t GetRangeState(uint16_t) { return 0; }
    virtual int32_t GetUpperRangeLimit(uint16_t) { return 0; }
    virtual int32_t GetLowerRangeLimit(uint16_t) { return 0; }
    virtual int32_t GetMaxValue() { return 0; }
    virtual int32_t GetMinValue() { return 0; }
    virtual int32_t ExecuteDref(uint16_t) { return 0; }
    virtual int32_t SetFunction27(uint16_t value);
    virtual uint16_t GetFunction27();
    virtual int32_t SetFunction28(uint16_t) { return 0; }
    virtual uint16_t GetFunction28() { return 0; }
    virtual int32_t SetMaxMinState(uint16_t value);
    virtual uint16_t GetMaxMinState();
    virtual int32_t SetFunction30(uint16_t value);
    virtual uint16_t GetFunction30();
    virtual int32_t SetLinkState(uint16_t value);
    virtual uint16_t GetLinkState();
    virtual int32_t SetFunction32(uint16_t value);
    virtual uint16_t GetFunction32();
    virtual int32_t SetFunction33(uint16_t value);
    virtual uint16_t GetFunction33();
    virtual int32_t SetFunction34(uint16_t value);
    virtual uint16_t GetFunction34();
    virtual int32_t SetFunction35(uint16_t, int32_t) { return 0; }
    virtual int32_t GetFunction35(uint16_t) { return 0; }
    virtual int32_t SetFunction40(uint16_t value);
    virtual uint16_t GetFunction40();
    virtual int32_t SetFunction42(int32_t) { return 0; }
    virtual int32_t GetFunction42() { return 0; }
    virtual int32_t SetFunction56(int32_t) { return 0; }
    virtual int32_t GetFunction56() { return 0; }
    virtual int32_t SetFunction57(int32_t) { return 0; }
    virtual int32_t GetFunction57() { return 0; }
    virtual int32_t SetFunction58(uint16_t) { return 0; }
    virtual uint16_t GetFunction58() { return 0; }
    virtual int32_t SetFunction59(uint16_t) { return 0; }
    virtual uint16_t GetFunction59() { return 0; }
    virtual int32_t RunFunction43(int32_t) { return 0; }
    virtual int32_t SetFunction44(int32_t) { return 0; }
    virtual int32_t SetFunction45(int32_t) { return 0; }
    virtual int32_t RunFunction94() { return 0; }
    virtual int32_t SetFunction46(uint16_t value);
    virtual uint16_t GetFunction46();
    virtual int32_t SetFunction47(uint16_t value);
    virtual uint16_t GetFunction47();
    virtual int32_t SetFunction48(uint16_t value);
    virtual uint16_t GetFunction48();
    virtual int32_t SetFunction49(uint16_t value);
    virtual uint16_t GetFunction49();
    virtual int32_t RunFunction41() { return 0; }
    virtual int32_t RunFunction50() { return 0; }
    virtual int32_t SetFunction52() { return 0; }
    // Fills at most size bytes of the caller's buffer.
    virtual int32_t GetFunction53(char*, size_t) { return 0; }
    virtual int32_t SetFunction54(uint16_t) { return 0; }
    virtual int32_t RunFunction55(uint16_t) { return 0; }
    virtual uint16_t GetFunction51() { return 0; }
    virtual int32_t SetLogging(uint16_t) { return 0; }
    virtual int32_t SetLoggingInterval(uint16_t value);
    virtual uint16_t GetLoggingInterval();
    virtual int32_t SetLoggingCount(int32_t value);
    virtual int32_t GetLoggingCount();
    virtual uint16_t GetFunction62() { return 1; }
    virtual int32_t LogMeasurement(int32_t) { return 0; }
    virtual int32_t SetPonDirection(uint16_t value);
    virtual uint16_t GetPonDirection();
    virtual int32_t SetFunction60(uint16_t value);
    virtual uint16_t GetFunction60();
    virtual uint16_t GetFunction65() { return 1; }
    virtual uint16_t GetFunction67() { return 1; }
    virtual uint16_t GetFunction66() { return 1; }
    // Clears the meter text, then copies `count` bytes from `bytes` into it
    // when count is at most its size; the last byte always stays 0.
    virtual int32_t SetFunction88(const void* bytes, uint32_t count);
    virtual uint16_t GetPonJudge1310() { return 0; }
    virtual uint16_t GetPonJudge1490() { return 0; }
    virtual uint16_t GetPonJudge1550() { return 0; }
    // The mode switches (function 95, 96, 97); each returns 0.
    virtual int32_t SelectNormalMode();
    virtual int32_t SelectPonMode();
    virtual int32_t SelectSourceMode();
    virtual uint16_t GetFunction98();
    virtual int32_t SetFunction98(uint16_t value);
    virtual uint16_t GetSelectedCursor();
    // Selects cursor 0 or 1 and marks the cursors moved; any other cursor
    // number is refused (answer 0, nothing stored).
    virtual int32_t SetFunction101(uint16_t cursor);
    virtual int32_t ResetLogZoom() { return 0; }
    virtual int32_t RunFunction100() { return 0; }
    // The selected cursor's position; StepCursor moves it relatively
    // through SetFunction103.
    virtual int32_t GetCursorPosition();
    virtual int32_t StepCursor(int32_t value);
    // Cursor 0 or 1; GetCursorAt answers 0 and SetFunction103 stores nothing
    // (answer 0) for any other cursor number.
    virtual int32_t GetCursorAt(int32_t cursor);
    virtual int32_t SetFunction103(int32_t cursor, int32_t value, int32_t relative);
    virtual uint16_t GetFunction104();
    virtual int32_t SetFunction104(uint16_t value);
    virtual uint16_t GetFunction105();
    virtual int32_t SetFunction105(uint16_t value);
    virtual int32_t RunFunction106();
    virtual uint16_t IsCursorMoved();
    virtual uint16_t GetFunction107();
    virtual int32_t SetFunction107(uint16_t value);
    virtual uint16_t GetFunction109();
    virtual int32_t SetFunction109(uint16_t value);
    virtual int32_t FitLogVerticalZoom() { return 0; }

protected:
    const char* GetMeterText() const { return meterText_; }

private:
    char meterText_[kPowerMeterTextSize] = {};
    uint16_t meterValue98_ = 0;
};

// Registers the base gram for every kind of the PowerMeter area and the
// factory-defaults gram for the ROM kind.
void RegisterPowerMeterBaseGram();
