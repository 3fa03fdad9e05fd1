#pragma once
// The loss-test-set settings file ("*.LTS"): the light-source and power-meter
// settings as an INI key file with the sections "Header", "LightSource" and
// "PowerMeter". One getter and one setter per key; integers are decimal, a
// missing key reads as 0 ("UNKNOWN_COMPANY" for Company) and is created in
// the document. The "16-bit" setters write their argument as an unsigned
// 16-bit value (-1 becomes 65535), the others write it unchanged; indexed
// keys are the stem followed by the index ("Range2"). The key names are the
// file's, "MemoryCurrnetNumber" and "buildDate" included.
//
// A load is taken over only when the file is the maker's: its Company text
// begins with the maker's name in capitals.

#include "platform/util/KeyFile.h"

#include <cstdint>

class CLtsFile : public lumidoc::util::CKeyFile {
public:
    CLtsFile() = default;
    ~CLtsFile() override = default;

    // [Header]; Special is written unchanged.
    virtual const char* GetHeaderCompany();
    virtual bool SetHeaderCompany(const char* text);
    virtual bool SetHeaderModel(const char* text);
    virtual bool SetHeaderSpecial(int32_t value);
    virtual bool SetHeaderSerialNumber(const char* text);
    virtual bool SetHeaderVersion(const char* text);
    virtual bool SetHeaderBuildDate(const char* text);
    // [LightSource], every value 16-bit.
    virtual int32_t GetLightSourceWavelength();
    virtual bool SetLightSourceWavelength(int32_t value);
    virtual int32_t GetLightSourceModulation();
    virtual bool SetLightSourceModulation(int32_t value);
    virtual bool SetLightSourceMode(int32_t value);
    virtual int32_t GetLightSourceMode();
    virtual bool SetLightSourceAutoModeWavelength1(int32_t value);
    virtual int32_t GetLightSourceAutoModeWavelength1();
    virtual bool SetLightSourceAutoModeWavelength2(int32_t value);
    virtual int32_t GetLightSourceAutoModeWavelength2();
    virtual bool SetLightSourceAutoModeWavelength3(int32_t value);
    virtual int32_t GetLightSourceAutoModeWavelength3();
    // [PowerMeter]: the indexed keys and MemoryCurrnetNumber,
    // MeterMemoryStartNo, MemoryNumberOfCoreFibers and LoggingTimes are
    // written unchanged, every other value 16-bit.
    virtual bool SetPowerMeterLossTestFunction(int32_t value);
    virtual int32_t GetPowerMeterLossTestFunction();
    virtual int32_t GetPowerMeterSettingItem();
    virtual bool SetPowerMeterSettingItem(int32_t value);
    virtual bool SetPowerMeterStatus(int32_t value);
    virtual int32_t GetPowerMeterStatus();
    virtual int32_t GetPowerMeterWavelengthMode();
    virtual bool SetPowerMeterWavelengthMode(int32_t value);
    virtual int32_t GetPowerMeterWavelength(uint16_t index);
    virtual bool SetPowerMeterWavelength(uint16_t index, int32_t value);
    virtual int32_t GetPowerMeterWavelengthValue(uint16_t index);
    virtual bool SetPowerMeterWavelengthValue(uint16_t index, int32_t value);
    virtual int32_t GetPowerMeterModulation();
    virtual bool SetPowerMeterModulation(int32_t value);
    virtual int32_t GetPowerMeterReference(uint16_t index);
    virtual bool SetPowerMeterReference(uint16_t index, int32_t value);
    virtual int32_t GetPowerMeterCalibrate(uint16_t index);
    virtual bool SetPowerMeterCalibrate(uint16_t index, int32_t value);
    virtual int32_t GetPowerMeterThresholdUpper(uint16_t index);
    virtual bool SetPowerMeterThresholdUpper(uint16_t index, int32_t value);
    virtual int32_t GetPowerMeterThresholdLower(uint16_t index);
    virtual bool SetPowerMeterThresholdLower(uint16_t index, int32_t value);
    virtual int32_t GetPowerMeterAverageTimes(uint16_t index);
    virtual bool SetPowerMeterAverageTimes(uint16_t index, int32_t value);
    virtual int32_t GetPowerMeterRange(uint16_t index);
    virtual bool SetPowerMeterRange(uint16_t index, int32_t value);
    virtual int32_t GetPowerMeterRangeAutoOn();
    virtual bool SetPowerMeterRangeAutoOn(int32_t value);
    virtual bool SetPowerMeterUnit(int32_t value);
    virtual int32_t GetPowerMeterUnit();
    virtual bool SetPowerMeterUnitForAuto(int32_t value);
    virtual int32_t GetPowerMeterUnitForAuto();
    virtual int32_t GetPowerMeterMaxMinMode();
    virtual bool SetPowerMeterMaxMinMode(int32_t value);
    virtual int32_t GetPowerMeterMaxMinDisplay();
    virtual bool SetPowerMeterMaxMinDisplay(int32_t value);
    virtual int32_t GetPowerMeterAutoMode();
    virtual bool SetPowerMeterAutoMode(int32_t value);
    virtual int32_t GetPowerMeterLsOpmSettingSame();
    virtual bool SetPowerMeterLsOpmSettingSame(int32_t value);
    virtual int32_t GetPowerMeterAutoModeWavelength1();
    virtual bool SetPowerMeterAutoModeWavelength1(int32_t value);
    virtual int32_t GetPowerMeterAutoModeWavelength2();
    virtual bool SetPowerMeterAutoModeWavelength2(int32_t value);
    virtual int32_t GetPowerMeterAutoModeWavelength3();
    virtual bool SetPowerMeterAutoModeWavelength3(int32_t value);
    virtual int32_t GetPowerMeterAutoModeReference(uint16_t index);
    virtual bool SetPowerMeterAutoModeReference(uint16_t index, int32_t value);
    virtual bool SetPowerMeterMemoryMode(int32_t value);
    virtual int32_t GetPowerMeterMemoryMode();
    virtual bool SetPowerMeterMemoryCurrentNumber(int32_t value);
    virtual int32_t GetPowerMeterMemoryCurrentNumber();
    virtual bool SetPowerMeterMeterMemoryStartNo(int32_t value);
    virtual int32_t GetPowerMeterMeterMemoryStartNo();
    virtual bool SetPowerMeterMemoryNumberOfCoreFibers(int32_t value);
    virtual int32_t GetPowerMeterMemoryNumberOfCoreFibers();
    virtual bool SetPowerMeterMemoryTapeNoType(int32_t value);
    virtual int32_t GetPowerMeterMemoryTapeNoType();
    virtual bool SetPowerMeterMemoryCoreNumberOrListType(int32_t value);
    virtual int32_t GetPowerMeterMemoryCoreNumberOrListType();
    virtual bool SetPowerMeterNumberOfElementRow(int32_t value);
    virtual int32_t GetPowerMeterNumberOfElementRow();
    virtual bool SetPowerMeterNumberOfElementColumn(int32_t value);
    virtual int32_t GetPowerMeterNumberOfElementColumn();
    virtual bool SetPowerMeterNumberOfDisplayRow(int32_t value);
    virtual int32_t GetPowerMeterNumberOfDisplayRow();
    virtual bool SetPowerMeterNumberOfDisplayColumn(int32_t value);
    virtual int32_t GetPowerMeterNumberOfDisplayColumn();
    virtual bool SetPowerMeterLoggingInterval(int32_t value);
    virtual int32_t GetPowerMeterLoggingInterval();
    virtual bool SetPowerMeterLoggingTimes(int32_t value);
    virtual int32_t GetPowerMeterLoggingTimes();
    virtual bool SetPowerMeterUpOrDownSidePON(int32_t value);
    virtual int32_t GetPowerMeterUpOrDownSidePON();
    // The Company text begins with the maker's name (case-sensitive); false
    // when it cannot be read.
    virtual bool IsOwnFile();

    // Loads the file; true only when it loaded and is the maker's.
    bool LoadChecked(const char* path);
    bool SaveTo(const char* path);

private:
    bool SetShortValue(const char* section, const char* key, int32_t value);
    bool SetLongValue(const char* section, const char* key, int32_t value);
};
