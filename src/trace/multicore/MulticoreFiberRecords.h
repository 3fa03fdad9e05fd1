#pragma once
// The further records of a multicore fibre entry: the end-face inspection
// with its thumbnail, a power-meter reading and the label.

#include "trace/multicore/MulticoreFiberTrace.h"

#include <array>
#include <cstddef>
#include <cstdint>

class CMulticoreFiberInspecProbe;

class CMulticoreFiberInspecProbeOverview {
public:
    static constexpr int32_t kMaxLength = 6912;

    void Initialise();
    int32_t GetLength() const { return length_; }
    bool SetLength(int32_t length); // 0 .. 6912
    // The own bytes while the inspection has data, else shared zero bytes.
    const uint8_t* GetData() const;
    // Null or a count outside 1 .. 6912 refused.
    bool SetData(const uint8_t* bytes, int32_t count);
    void SetOwner(const CMulticoreFiberInspecProbe* probe) { owner_ = probe; }

private:
    const CMulticoreFiberInspecProbe* owner_ = nullptr;
    int32_t length_ = kMaxLength;
    std::array<uint8_t, kMaxLength> data_{};
};

class CMulticoreFiberInspecProbe {
public:
    void Initialise();
    bool SetFileName(const char* name);
    const char* GetFileName() const { return fileName_; }
    bool SetDataFlag(int32_t flag) { dataFlag_ = static_cast<uint8_t>(flag); return true; }
    uint8_t GetDataFlag() const { return dataFlag_; }
    bool SetDateTime(uint32_t low, uint32_t high) { dateTime_ = JoinDateTime(low, high); return true; }
    uint64_t GetDateTime() const { return dateTime_; }
    bool SetJudgement(int32_t judgement) { judgement_ = ClampJudgement(judgement); return true; }
    int32_t GetJudgement() const { return judgement_; }
    CMulticoreFiberInspecProbeOverview* GetThumbnail() { return &thumbnail_; }

private:
    char fileName_[CMulticoreFiberTrace::kFileNameSize] = {};
    uint8_t dataFlag_ = 0;
    int32_t judgement_ = 0;
    uint64_t dateTime_ = 0;
    CMulticoreFiberInspecProbeOverview thumbnail_;
};

// One power-meter reading of an entry: the power and the reference in
// thousandths of a dBm, the display unit and the modulation codes, the
// setting wavelength in nm and the calibration offset in thousandths of a dB,
// as the meter held them when the reading was stored.
class CMulticorePowerMeterData {
public:
    void Initialise() { *this = CMulticorePowerMeterData{}; }
    bool SetDataFlag(int32_t flag) { dataFlag_ = static_cast<uint8_t>(flag); return true; }
    uint8_t GetDataFlag() const { return dataFlag_; }
    bool SetPower(int32_t milliDbm) { power_ = milliDbm; return true; }
    int32_t GetPower() const { return power_; }
    bool SetUnit(int32_t unit) { unit_ = unit; return true; }
    int32_t GetUnit() const { return unit_; }
    bool SetWavelength(int32_t nm) { wavelength_ = nm; return true; }
    int32_t GetWavelength() const { return wavelength_; }
    bool SetModulation(int32_t modulation) { modulation_ = modulation; return true; }
    int32_t GetModulation() const { return modulation_; }
    bool SetReference(int32_t milliDbm) { reference_ = milliDbm; return true; }
    int32_t GetReference() const { return reference_; }
    bool SetCalibrationOffset(int32_t milliDb) { calibrationOffset_ = milliDb; return true; }
    int32_t GetCalibrationOffset() const { return calibrationOffset_; }
    bool SetJudgement(int32_t judgement) { judgement_ = ClampJudgement(judgement); return true; }
    int32_t GetJudgement() const { return judgement_; }
    bool SetDateTime(uint32_t low, uint32_t high) { dateTime_ = JoinDateTime(low, high); return true; }
    uint64_t GetDateTime() const { return dateTime_; }

private:
    uint8_t dataFlag_ = 0;
    int32_t power_ = 0;
    int32_t unit_ = 1;
    int32_t wavelength_ = 1310;
    int32_t modulation_ = 0;
    int32_t reference_ = -3000;
    int32_t calibrationOffset_ = 0;
    int32_t judgement_ = 0;
    uint64_t dateTime_ = 0;
};

class CMulticoreLabelData {
public:
    static constexpr size_t kTextSize = 37;

    void Initialise() { text_[0] = '\0'; }
    void CopyFrom(const CMulticoreLabelData& other)
    {
        if (&other != this) {
            SetText(other.text_);
        }
    }
    bool SetText(const char* text);
    const char* GetText() const { return text_; }

private:
    char text_[kTextSize] = {};
};
