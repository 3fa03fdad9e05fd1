#pragma once
// The acquisition settings of a trace, held as codes. No setter checks a
// range; flags keep the low 8 bits. The multicore and rerouting records derive
// from this class and route the pairs to their own settings.

#include <cstdint>

class CAcquisitionParameter {
public:
    virtual ~CAcquisitionParameter() = default;

    // Sets the defaults; the setting code and the measurement mode stay.
    virtual void Initialise();

    virtual bool SetFlagA(int32_t flag);
    virtual uint8_t GetFlagA() const { return flagA_; }
    virtual bool SetFlagB(int32_t flag);
    virtual uint8_t GetFlagB() const { return flagB_; }
    virtual bool SetFlagC(int32_t flag);
    virtual uint8_t GetFlagC() const { return flagC_; }
    // 0 "Normal", 1 "Auto", 2 "Max".
    virtual bool SetSettingCode(int32_t code);
    virtual int32_t GetSettingCode() const { return settingCode_; }
    virtual bool SetSearchValue(int32_t value);
    virtual int32_t GetSearchValue() const { return searchValue_; }
    virtual bool SetFlagD(int32_t flag);
    virtual uint8_t GetFlagD() const { return flagD_; }
    virtual bool SetFlagE(int32_t flag);
    virtual uint8_t GetFlagE() const { return flagE_; }
    // 0 "Unknown", 1 "HighSpeed", 2 "Normal".
    virtual bool SetMeasurementMode(int32_t mode);
    virtual int32_t GetMeasurementMode() const { return measurementMode_; }
    virtual bool SetFlagF(int32_t flag);
    virtual uint8_t GetFlagF() const { return flagF_; }
    // 0 "Unknown", 1 averages counted, 2 averaged for a duration.
    virtual bool SetAveragingUnit(int32_t unit);
    virtual int32_t GetAveragingUnit() const { return averagingUnit_; }
    virtual bool SetAverageCountCode(int32_t code);
    virtual int32_t GetAverageCountCode() const { return averageCountCode_; }
    virtual bool SetAveragingTimeCode(int32_t code);
    virtual int32_t GetAveragingTimeCode() const { return averagingTimeCode_; }
    virtual bool SetFlagG(int32_t flag);
    virtual uint8_t GetFlagG() const { return flagG_; }

private:
    uint8_t flagA_ = 0;
    uint8_t flagB_ = 0;
    uint8_t flagC_ = 0;
    int32_t settingCode_ = 0;
    int32_t searchValue_ = 0;
    uint8_t flagD_ = 0;
    uint8_t flagE_ = 0;
    int32_t measurementMode_ = 0;
    uint8_t flagF_ = 0;
    int32_t averagingUnit_ = 0;
    int32_t averageCountCode_ = 0;
    int32_t averagingTimeCode_ = 0;
    uint8_t flagG_ = 0;
};
