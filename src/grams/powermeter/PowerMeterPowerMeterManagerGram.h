#pragma once
// The PowerMeter area's gram in the power-meter-manager task's container: the
// meter's settings written into the power-meter data object, the power log,
// the loss-test positions and results, and the loss-test words that the far
// end's light source sends (function 88), parsed into the loss test.

#include "grams/valid/PowerMeterValidGram.h"

#include <cstdint>
#include <functional>

class CPowerMeterPowerMeterManagerGram : public CPowerMeterValidGram {
public:
    using CPowerMeterValidGram::CPowerMeterValidGram;

    // Results of a received word that tell the task what to post next.
    static constexpr int32_t kReceivedPmes = 10;
    static constexpr int32_t kReceivedCore = 12;
    static constexpr int32_t kReceivedDendSending = 13;
    static constexpr int32_t kReceivedSkip = 14;
    static constexpr int32_t kReceivedDend = 15;
    static constexpr int32_t kReceivedNoWavelength = 16;
    static constexpr int32_t kReceivedStop = 17;
    // Function 39: the log reached its limit.
    static constexpr int32_t kLogComplete = 100;

    int32_t RunSlot7Default() override; // the settings back to their defaults
    int32_t SetUnit(uint16_t unit) override;
    int32_t SetWavelengthMode(uint16_t mode) override;
    int32_t SetFunction6(uint16_t slot, uint16_t code) override;
    int32_t SetWavelengthDetail(uint16_t slot, int32_t nanometres) override;
    int32_t SetReference(uint16_t slot, int32_t level) override;
    int32_t SetPonOffset(uint16_t slot, int32_t offset) override;
    int32_t SetModulation(uint16_t value) override;
    int32_t SetPonUpperThreshold(uint16_t slot, int32_t level) override;
    int32_t SetPonLowerThreshold(uint16_t slot, int32_t level) override;
    int32_t SetAverageTimes(uint16_t slot, uint16_t count) override;
    int32_t SetCalibrationRange(uint16_t detector, uint16_t value) override;
    int32_t SetCalibrationAutoRange(uint16_t value) override;
    int32_t ExecuteDref(uint16_t channel) override;
    int32_t SetFunction28(uint16_t value) override;
    int32_t SetFunction35(uint16_t channel, int32_t level) override;
    int32_t SetLogging(uint16_t value) override;           // 36
    int32_t SetLoggingInterval(uint16_t code) override;    // 37
    int32_t SetLoggingCount(int32_t count) override;       // 38
    int32_t LogMeasurement(int32_t value) override { return RunFunction39(value); }
    int32_t RunFunction41() override;
    int32_t SetFunction42(int32_t position) override;
    int32_t RunFunction43(int32_t step) override;
    int32_t SetFunction44(int32_t step) override;
    int32_t SetFunction45(int32_t step) override;
    int32_t RunFunction50() override;
    int32_t RunFunction55(uint16_t which) override;
    int32_t SetFunction56(int32_t number) override;
    int32_t SetFunction57(int32_t count) override;
    int32_t SetFunction58(uint16_t tapeType) override;
    int32_t SetFunction59(uint16_t value) override;
    int32_t SetPonDirection(uint16_t direction) override;
    // 88: keeps the word (the Valid part), then ReceiveLinkWord.
    int32_t SetFunction88(const void* bytes, uint32_t count) override;

    // 39: adds channel 0's power to the power log while logging is on; 100
    // when the log reaches its limit (logging then stops), -1 when it is full.
    int32_t RunFunction39(int32_t value);
    // Parses the kept word of `count` bytes; the result tells the task what
    // to post next (0: nothing).
    int32_t ReceiveLinkWord(uint32_t count);
    // The positions one tape step moves: 2 to 8 for tape types 1 to 7, else 10.
    virtual int32_t GetLossTestStepSize();
    // True when index1 and every non-zero further index are wavelength codes
    // of the unit's light source.
    bool AreWavelengthsAvailable(int32_t index1, int32_t index2, int32_t index3);

private:
    CPowerMeterData* Meter() const;
    // A Valid refusal unchanged; else the effect on the power-meter data
    // (none without it) and 0.
    int32_t AfterValid(int32_t valid, const std::function<void(CPowerMeterData&)>& effect);
    uint16_t MenuFunction() const;
    bool IsAutoMode() { return GetFunction30() == 1; }
    bool IsPonMode() { return GetFunction60() == 1; }
    bool IsPonBothWays() { return IsPonMode() && GetPonDirection() == 1; }
    uint16_t LossTestState() const;
    void SetLossTestState(uint16_t state) const;

    int32_t ReceivePmes(const uint8_t* word);
    int32_t ReceiveCore(const uint8_t* word);
    int32_t ReceivePse1(const uint8_t* word);
    int32_t ReceivePse2(const uint8_t* word);
    int32_t ReceiveDsen(const uint8_t* word);
    int32_t ReceiveSkip(const uint8_t* word);
};
