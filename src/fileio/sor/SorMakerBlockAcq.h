#pragma once
// The "AcqParams" sub-block of the maker-special block: measurement, speed
// and setting modes, acquisition flags, the averaging unit with its count or
// time code, and the optional groups later revisions added (values A and B,
// value C, short values A and B, an index value, a list of up to 6 values).
// The group flags are not in the file: they tell which groups were read and
// which the writer writes.

#include "fileio/sor/SorArrayField.h"
#include "trace/model/TraceServices.h"

#include <cstdint>

class CByteReader;
class CByteWriter;

class CSorQuentaraSpecialAcquisitionParametersBlock {
public:
    static constexpr int32_t kValueListCapacity = 6;

    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual const char* GetMeasurementMode() const { return measurementMode_; }
    virtual bool SetMeasurementMode(const char* text) { return StoreText(measurementMode_, text); }
    virtual const char* GetSpeedMode() const { return speedMode_; }
    virtual bool SetSpeedMode(const char* text) { return StoreText(speedMode_, text); }
    virtual uint8_t GetAcqFlag1() const { return acqFlag1_; }
    virtual bool SetAcqFlag1(uint8_t value) { acqFlag1_ = value; return true; }
    virtual uint8_t GetAcqFlag2() const { return acqFlag2_; }
    virtual bool SetAcqFlag2(uint8_t value) { acqFlag2_ = value; return true; }
    virtual const char* GetSettingMode() const { return settingMode_; }
    virtual bool SetSettingMode(const char* text) { return StoreText(settingMode_, text); }
    virtual uint8_t GetAcqFlag3() const { return acqFlag3_; }
    virtual bool SetAcqFlag3(uint8_t value) { acqFlag3_ = value; return true; }
    virtual int32_t GetAcqValue1() const { return acqValue1_; }
    virtual bool SetAcqValue1(int32_t value) { acqValue1_ = value; return true; }
    virtual uint8_t GetAcqFlag4() const { return acqFlag4_; }
    virtual bool SetAcqFlag4(uint8_t value) { acqFlag4_ = value; return true; }
    virtual uint8_t GetAcqFlag5() const { return acqFlag5_; }
    virtual bool SetAcqFlag5(uint8_t value) { acqFlag5_ = value; return true; }
    virtual const char* GetAverageUnit() const { return averageUnit_; }
    virtual bool SetAverageUnit(const char* text) { return StoreText(averageUnit_, text); }
    // In the file only when the averaging unit is "Index".
    virtual const char* GetAverageCountCode() const { return averageCountCode_; }
    virtual bool SetAverageCountCode(const char* text) { return StoreText(averageCountCode_, text); }
    // In the file only when the averaging unit is "Time".
    virtual const char* GetAverageTimeCode() const { return averageTimeCode_; }
    virtual bool SetAverageTimeCode(const char* text) { return StoreText(averageTimeCode_, text); }
    virtual uint8_t GetAcqFlag6() const { return acqFlag6_; }
    virtual bool SetAcqFlag6(uint8_t value) { acqFlag6_ = value; return true; }
    virtual uint8_t GetHasExtraValuesAB() const { return hasExtraValuesAB_; }
    virtual bool SetHasExtraValuesAB(uint8_t value) { hasExtraValuesAB_ = value; return true; }
    virtual uint16_t GetExtraValueA() const { return extraValueA_; }
    virtual bool SetExtraValueA(uint16_t value) { extraValueA_ = value; return true; }
    virtual uint16_t GetExtraValueB() const { return extraValueB_; }
    virtual bool SetExtraValueB(uint16_t value) { extraValueB_ = value; return true; }
    virtual uint8_t GetHasExtraValueC() const { return hasExtraValueC_; }
    virtual bool SetHasExtraValueC(uint8_t value) { hasExtraValueC_ = value; return true; }
    virtual int32_t GetExtraValueC() const { return extraValueC_; }
    virtual bool SetExtraValueC(int32_t value) { extraValueC_ = value; return true; }
    virtual uint8_t GetHasShortValueA() const { return hasShortValueA_; }
    virtual bool SetHasShortValueA(uint8_t value) { hasShortValueA_ = value; return true; }
    // 0 or 1.
    virtual uint16_t GetShortValueA() const { return shortValueA_; }
    virtual bool SetShortValueA(uint16_t value) { shortValueA_ = value; return true; }
    virtual uint8_t GetHasShortValueB() const { return hasShortValueB_; }
    virtual bool SetHasShortValueB(uint8_t value) { hasShortValueB_ = value; return true; }
    // 0 or 1.
    virtual uint16_t GetShortValueB() const { return shortValueB_; }
    virtual bool SetShortValueB(uint16_t value) { shortValueB_ = value; return true; }
    virtual uint8_t GetHasIndexValue() const { return hasIndexValue_; }
    virtual bool SetHasIndexValue(uint8_t value) { hasIndexValue_ = value; return true; }
    virtual int32_t GetIndexValue() const { return indexValue_; }
    virtual bool SetIndexValue(int32_t value) { indexValue_ = value; return true; }
    virtual uint8_t GetHasValueList() const { return hasValueList_; }
    virtual bool SetHasValueList(uint8_t value) { hasValueList_ = value; return true; }
    // At most kValueListCapacity for a file to be written.
    virtual uint16_t GetValueListCount() const { return valueListCount_; }
    virtual bool SetValueListCount(uint16_t value) { valueListCount_ = value; return true; }
    // Index 0 to 5.
    virtual uint16_t GetValueListEntry(int32_t index) const { return GetArrayField(valueListEntries_, index); }
    virtual bool SetValueListEntry(int32_t index, uint16_t value)
    {
        return SetArrayField(valueListEntries_, index, value);
    }
    virtual void Initialize();

    // "Unknown" 0, "Average" 1, "RealTime" 2; other 0 / "Unknown".
    static int32_t MeasurementModeToIndex(const char* text);
    static const char* IndexToMeasurementMode(int32_t index);
    // "Unknown" 0, "HighSpeed" 1, "Normal" 2; other 0 / "Unknown".
    static int32_t SpeedModeToIndex(const char* text);
    static const char* IndexToSpeedMode(int32_t index);
    // "Normal" 0, "Auto" 1, "Max" 2; other 0 / "Normal".
    static int32_t SettingModeToIndex(const char* text);
    static const char* IndexToSettingMode(int32_t index);
    // "Unknown" 0, "Index" 1, "Time" 2; other 0 / "Unknown".
    static int32_t AverageUnitToIndex(const char* text);
    static const char* IndexToAverageUnit(int32_t index);
    // "Unknown" 0, "Auto" 1, "6" 2 ... "20" 16; other 0 / "Unknown".
    static int32_t AverageCountCodeToIndex(const char* text);
    static const char* IndexToAverageCountCode(int32_t index);
    // "Unknown" 0, "Auto" 1, "2sec" 2, "5sec" 3, "10sec" 4, "20sec" 5,
    // "30sec" 6, "1min" 7, "3min" 8, "5min" 9, "10min" 10, "20min" 11,
    // "30min" 12; other 0 / "Unknown".
    static int32_t AverageTimeCodeToIndex(const char* text);
    static const char* IndexToAverageTimeCode(int32_t index);

    // Reads the sub-block from its name on. Each group is read when the
    // revision carries it, which sets its flag; a lacking group clears its
    // flag (a lacking index value becomes 0, a lacking list count 0 with
    // entry 0 set to 0). A list of more than 6 values keeps the first 6
    // (count 6) and skips the rest. After the data points (dataPointsRead)
    // flags 1 to 3 are cleared and the setting mode becomes "Normal".
    // False when the list did not fit.
    bool Read(CByteReader& in, uint16_t revision, bool dataPointsRead);
    // The revision that carries the highest group whose flag is set.
    uint16_t GetWrittenRevision() const;
    // Writes the sub-block with the groups whose flag is set.
    void Write(CByteWriter& out) const;
    int32_t GetWrittenSize() const;

private:
    char name_[10] = "AcqParams";
    char measurementMode_[9] = "Unknown";
    char speedMode_[10] = "Unknown";
    uint8_t acqFlag1_ = 0;
    uint8_t acqFlag2_ = 0;
    char settingMode_[7] = "Normal";
    uint8_t acqFlag3_ = 0;
    int32_t acqValue1_ = -1;
    uint8_t acqFlag4_ = 0;
    uint8_t acqFlag5_ = 0;
    char averageUnit_[8] = "Unknown";
    char averageCountCode_[5] = "";
    char averageTimeCode_[8] = "";
    uint8_t acqFlag6_ = 0;
    uint8_t hasExtraValuesAB_ = 0;
    uint16_t extraValueA_ = 0x8000;
    uint16_t extraValueB_ = 0x8000;
    uint8_t hasExtraValueC_ = 0;
    int32_t extraValueC_ = 0;
    uint8_t hasShortValueA_ = 0;
    uint16_t shortValueA_ = 0;
    uint8_t hasShortValueB_ = 0;
    uint16_t shortValueB_ = 0;
    uint8_t hasIndexValue_ = 0;
    int32_t indexValue_ = -1;
    uint8_t hasValueList_ = 0;
    uint16_t valueListCount_ = 0;
    uint16_t valueListEntries_[kValueListCapacity] = {};
};
