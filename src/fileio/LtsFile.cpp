/*
 * Maps each loss-test-set setting to a fixed section and key name, so callers need not know the
 * INI layout. Every call ends in an inherited key-file method: plain getters use GetInt with 0 as
 * the fallback, indexed pairs use GetIndexedInt and SetIndexedInt, and plain integer setters go
 * through SetShortValue or SetLongValue, which decide whether the upper bits survive. The getter
 * and setter of a setting are linked only by the key text they both spell out, so a key must be
 * changed in both places. LoadChecked ties loading to the company test, while SaveTo writes
 * without one.
 */
#include "fileio/LtsFile.h"

#include "fileio/sor/SorSupParams.h"

#include <cstring>

namespace {

// Keys such as Modulation and AutoModeWavelength1 occur under both LightSource and PowerMeter, so
// the section constant is all that keeps the two values apart.
constexpr char kLtsHeaderSection[] = "Header";
constexpr char kLtsLightSourceSection[] = "LightSource";
constexpr char kLtsPowerMeterSection[] = "PowerMeter";
// Takes the place of an absent Company, so IsOwnFile compares this text with the maker's name just
// as it would a stored one.
constexpr char kLtsUnknownCompany[] = "UNKNOWN_COMPANY";

} // namespace

// The cast keeps the low 16 bits: 1550 is written as 1550, but 70000 as 4464 (70000 - 65536). The
// getters do not convert back, so a negative argument reads back as a large positive number.
bool CLtsFile::SetShortValue(const char* section, const char* key, int32_t value)
{
    return SetInt(section, key, static_cast<uint16_t>(value));
}

// Keeps all 32 bits and the sign, so 70000 stays 70000. Moving a key between this method and
// SetShortValue changes what is stored for negatives and for values above 65535.
bool CLtsFile::SetLongValue(const char* section, const char* key, int32_t value)
{
    return SetInt(section, key, value);
}

// The only header key that is read back here; IsOwnFile depends on it.
const char* CLtsFile::GetHeaderCompany()
{
    return GetString(kLtsHeaderSection, "Company", kLtsUnknownCompany);
}

// This text decides whether a later LoadChecked accepts the file, so it must begin with
// kSorMakerName in a file that is meant to be loaded again.
bool CLtsFile::SetHeaderCompany(const char* text)
{
    return SetString(kLtsHeaderSection, "Company", text != nullptr ? text : "");
}

// Null is written as an empty text, here and in the other header text setters, so SetString is not
// handed a null pointer.
bool CLtsFile::SetHeaderModel(const char* text)
{
    return SetString(kLtsHeaderSection, "Model", text != nullptr ? text : "");
}

// Special is the one integer among the header keys and takes the 32-bit path, so a negative value
// keeps its sign.
bool CLtsFile::SetHeaderSpecial(int32_t value)
{
    return SetLongValue(kLtsHeaderSection, "Special", value);
}

bool CLtsFile::SetHeaderSerialNumber(const char* text)
{
    return SetString(kLtsHeaderSection, "SerialNumber", text != nullptr ? text : "");
}

bool CLtsFile::SetHeaderVersion(const char* text)
{
    return SetString(kLtsHeaderSection, "Version", text != nullptr ? text : "");
}

bool CLtsFile::SetHeaderBuildDate(const char* text)
{
    return SetString(kLtsHeaderSection, "buildDate", text != nullptr ? text : "");
}

// A result of 0 can mean a stored 0 or an absent key; these integer getters give the caller no way
// to tell the two apart.
int32_t CLtsFile::GetLightSourceWavelength()
{
    return GetInt(kLtsLightSourceSection, "Wavelength", 0);
}

// The light source has a single wavelength under a plain key, whereas the power meter keeps a
// numbered set under the same stem in its own section.
bool CLtsFile::SetLightSourceWavelength(int32_t value)
{
    return SetShortValue(kLtsLightSourceSection, "Wavelength", value);
}

int32_t CLtsFile::GetLightSourceModulation()
{
    return GetInt(kLtsLightSourceSection, "Modulation", 0);
}

// Independent of the power meter's Modulation: a caller that wants both sides equal must set both.
bool CLtsFile::SetLightSourceModulation(int32_t value)
{
    return SetShortValue(kLtsLightSourceSection, "Modulation", value);
}

bool CLtsFile::SetLightSourceMode(int32_t value)
{
    return SetShortValue(kLtsLightSourceSection, "Mode", value);
}

int32_t CLtsFile::GetLightSourceMode()
{
    return GetInt(kLtsLightSourceSection, "Mode", 0);
}

// The three auto-mode wavelengths are separate keys with the digit as part of the name, not one
// indexed key, so they are cut to 16 bits while the indexed power-meter values are not.
bool CLtsFile::SetLightSourceAutoModeWavelength1(int32_t value)
{
    return SetShortValue(kLtsLightSourceSection, "AutoModeWavelength1", value);
}

int32_t CLtsFile::GetLightSourceAutoModeWavelength1()
{
    return GetInt(kLtsLightSourceSection, "AutoModeWavelength1", 0);
}

bool CLtsFile::SetLightSourceAutoModeWavelength2(int32_t value)
{
    return SetShortValue(kLtsLightSourceSection, "AutoModeWavelength2", value);
}

int32_t CLtsFile::GetLightSourceAutoModeWavelength2()
{
    return GetInt(kLtsLightSourceSection, "AutoModeWavelength2", 0);
}

bool CLtsFile::SetLightSourceAutoModeWavelength3(int32_t value)
{
    return SetShortValue(kLtsLightSourceSection, "AutoModeWavelength3", value);
}

int32_t CLtsFile::GetLightSourceAutoModeWavelength3()
{
    return GetInt(kLtsLightSourceSection, "AutoModeWavelength3", 0);
}

bool CLtsFile::SetPowerMeterLossTestFunction(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "LossTestFunction", value);
}

int32_t CLtsFile::GetPowerMeterLossTestFunction()
{
    return GetInt(kLtsPowerMeterSection, "LossTestFunction", 0);
}

int32_t CLtsFile::GetPowerMeterSettingItem()
{
    return GetInt(kLtsPowerMeterSection, "SettingItem", 0);
}

bool CLtsFile::SetPowerMeterSettingItem(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "SettingItem", value);
}

// A negative status does not survive the round trip: -2 is stored as 65534, and
// GetPowerMeterStatus returns 65534.
bool CLtsFile::SetPowerMeterStatus(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "Status", value);
}

int32_t CLtsFile::GetPowerMeterStatus()
{
    return GetInt(kLtsPowerMeterSection, "Status", 0);
}

// A plain key although it begins with the stem of the indexed Wavelength; the two cannot collide,
// because an indexed key ends in its number.
int32_t CLtsFile::GetPowerMeterWavelengthMode()
{
    return GetInt(kLtsPowerMeterSection, "WavelengthMode", 0);
}

bool CLtsFile::SetPowerMeterWavelengthMode(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "WavelengthMode", value);
}

// The index becomes part of the key, so index 1 reads "Wavelength1", and an index that was never
// written gives 0.
int32_t CLtsFile::GetPowerMeterWavelength(uint16_t index)
{
    return GetIndexedInt(kLtsPowerMeterSection, "Wavelength", index, 0);
}

// Does not pass through SetShortValue, so nothing is cut off; the same holds for the other indexed
// setters below.
bool CLtsFile::SetPowerMeterWavelength(uint16_t index, int32_t value)
{
    return SetIndexedInt(kLtsPowerMeterSection, "Wavelength", index, value);
}

// Stored beside Wavelength under the same index, but as its own key: writing "Wavelength2" leaves
// "WavelengthValue2" as it was, so a caller must update both when they belong together.
int32_t CLtsFile::GetPowerMeterWavelengthValue(uint16_t index)
{
    return GetIndexedInt(kLtsPowerMeterSection, "WavelengthValue", index, 0);
}

bool CLtsFile::SetPowerMeterWavelengthValue(uint16_t index, int32_t value)
{
    return SetIndexedInt(kLtsPowerMeterSection, "WavelengthValue", index, value);
}

int32_t CLtsFile::GetPowerMeterModulation()
{
    return GetInt(kLtsPowerMeterSection, "Modulation", 0);
}

bool CLtsFile::SetPowerMeterModulation(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "Modulation", value);
}

int32_t CLtsFile::GetPowerMeterReference(uint16_t index)
{
    return GetIndexedInt(kLtsPowerMeterSection, "Reference", index, 0);
}

// A negative such as -350 is kept here; through SetShortValue it would become 65186.
bool CLtsFile::SetPowerMeterReference(uint16_t index, int32_t value)
{
    return SetIndexedInt(kLtsPowerMeterSection, "Reference", index, value);
}

int32_t CLtsFile::GetPowerMeterCalibrate(uint16_t index)
{
    return GetIndexedInt(kLtsPowerMeterSection, "Calibrate", index, 0);
}

bool CLtsFile::SetPowerMeterCalibrate(uint16_t index, int32_t value)
{
    return SetIndexedInt(kLtsPowerMeterSection, "Calibrate", index, value);
}

int32_t CLtsFile::GetPowerMeterThresholdUpper(uint16_t index)
{
    return GetIndexedInt(kLtsPowerMeterSection, "ThresholdUpper", index, 0);
}

// The upper and lower thresholds of an index are stored one by one, so keeping them in order is up
// to the caller.
bool CLtsFile::SetPowerMeterThresholdUpper(uint16_t index, int32_t value)
{
    return SetIndexedInt(kLtsPowerMeterSection, "ThresholdUpper", index, value);
}

int32_t CLtsFile::GetPowerMeterThresholdLower(uint16_t index)
{
    return GetIndexedInt(kLtsPowerMeterSection, "ThresholdLower", index, 0);
}

bool CLtsFile::SetPowerMeterThresholdLower(uint16_t index, int32_t value)
{
    return SetIndexedInt(kLtsPowerMeterSection, "ThresholdLower", index, value);
}

int32_t CLtsFile::GetPowerMeterAverageTimes(uint16_t index)
{
    return GetIndexedInt(kLtsPowerMeterSection, "AverageTimes", index, 0);
}

bool CLtsFile::SetPowerMeterAverageTimes(uint16_t index, int32_t value)
{
    return SetIndexedInt(kLtsPowerMeterSection, "AverageTimes", index, value);
}

int32_t CLtsFile::GetPowerMeterRange(uint16_t index)
{
    return GetIndexedInt(kLtsPowerMeterSection, "Range", index, 0);
}

bool CLtsFile::SetPowerMeterRange(uint16_t index, int32_t value)
{
    return SetIndexedInt(kLtsPowerMeterSection, "Range", index, value);
}

// One value for the whole meter, while Range is held per index; changing it leaves the stored
// ranges as they are.
int32_t CLtsFile::GetPowerMeterRangeAutoOn()
{
    return GetInt(kLtsPowerMeterSection, "RangeAutoOn", 0);
}

bool CLtsFile::SetPowerMeterRangeAutoOn(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "RangeAutoOn", value);
}

bool CLtsFile::SetPowerMeterUnit(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "Unit", value);
}

int32_t CLtsFile::GetPowerMeterUnit()
{
    return GetInt(kLtsPowerMeterSection, "Unit", 0);
}

// Kept apart from Unit, so setting either one does not change the other.
bool CLtsFile::SetPowerMeterUnitForAuto(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "UnitForAuto", value);
}

int32_t CLtsFile::GetPowerMeterUnitForAuto()
{
    return GetInt(kLtsPowerMeterSection, "UnitForAuto", 0);
}

int32_t CLtsFile::GetPowerMeterMaxMinMode()
{
    return GetInt(kLtsPowerMeterSection, "MaxMinMode", 0);
}

bool CLtsFile::SetPowerMeterMaxMinMode(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "MaxMinMode", value);
}

int32_t CLtsFile::GetPowerMeterMaxMinDisplay()
{
    return GetInt(kLtsPowerMeterSection, "MaxMinDisplay", 0);
}

bool CLtsFile::SetPowerMeterMaxMinDisplay(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "MaxMinDisplay", value);
}

int32_t CLtsFile::GetPowerMeterAutoMode()
{
    return GetInt(kLtsPowerMeterSection, "AutoMode", 0);
}

bool CLtsFile::SetPowerMeterAutoMode(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "AutoMode", value);
}

int32_t CLtsFile::GetPowerMeterLsOpmSettingSame()
{
    return GetInt(kLtsPowerMeterSection, "LsOpmSettingSame", 0);
}

// Only the value itself is stored: nothing is copied between the LightSource and PowerMeter
// sections, so code that acts on this setting has to carry the values over itself.
bool CLtsFile::SetPowerMeterLsOpmSettingSame(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "LsOpmSettingSame", value);
}

int32_t CLtsFile::GetPowerMeterAutoModeWavelength1()
{
    return GetInt(kLtsPowerMeterSection, "AutoModeWavelength1", 0);
}

// Shares its key name with the light source. Passing the other section constant would still
// compile and would overwrite the light source's wavelength.
bool CLtsFile::SetPowerMeterAutoModeWavelength1(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "AutoModeWavelength1", value);
}

int32_t CLtsFile::GetPowerMeterAutoModeWavelength2()
{
    return GetInt(kLtsPowerMeterSection, "AutoModeWavelength2", 0);
}

bool CLtsFile::SetPowerMeterAutoModeWavelength2(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "AutoModeWavelength2", value);
}

int32_t CLtsFile::GetPowerMeterAutoModeWavelength3()
{
    return GetInt(kLtsPowerMeterSection, "AutoModeWavelength3", 0);
}

bool CLtsFile::SetPowerMeterAutoModeWavelength3(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "AutoModeWavelength3", value);
}

// The longer stem keeps these apart from the ordinary references: index 2 gives
// "AutoModeReference2" here and "Reference2" there.
int32_t CLtsFile::GetPowerMeterAutoModeReference(uint16_t index)
{
    return GetIndexedInt(kLtsPowerMeterSection, "AutoModeReference", index, 0);
}

bool CLtsFile::SetPowerMeterAutoModeReference(uint16_t index, int32_t value)
{
    return SetIndexedInt(kLtsPowerMeterSection, "AutoModeReference", index, value);
}

bool CLtsFile::SetPowerMeterMemoryMode(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "MemoryMode", value);
}

int32_t CLtsFile::GetPowerMeterMemoryMode()
{
    return GetInt(kLtsPowerMeterSection, "MemoryMode", 0);
}

// The key must be spelled the same here and in the getter; a respelled name would find nothing in
// files already written and read as 0.
bool CLtsFile::SetPowerMeterMemoryCurrentNumber(int32_t value)
{
    return SetLongValue(kLtsPowerMeterSection, "MemoryCurrnetNumber", value);
}

int32_t CLtsFile::GetPowerMeterMemoryCurrentNumber()
{
    return GetInt(kLtsPowerMeterSection, "MemoryCurrnetNumber", 0);
}

// The start number and the current number both keep 32 bits, so numbering can pass 65535 without
// falling back to 0.
bool CLtsFile::SetPowerMeterMeterMemoryStartNo(int32_t value)
{
    return SetLongValue(kLtsPowerMeterSection, "MeterMemoryStartNo", value);
}

int32_t CLtsFile::GetPowerMeterMeterMemoryStartNo()
{
    return GetInt(kLtsPowerMeterSection, "MeterMemoryStartNo", 0);
}

bool CLtsFile::SetPowerMeterMemoryNumberOfCoreFibers(int32_t value)
{
    return SetLongValue(kLtsPowerMeterSection, "MemoryNumberOfCoreFibers", value);
}

int32_t CLtsFile::GetPowerMeterMemoryNumberOfCoreFibers()
{
    return GetInt(kLtsPowerMeterSection, "MemoryNumberOfCoreFibers", 0);
}

bool CLtsFile::SetPowerMeterMemoryTapeNoType(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "MemoryTapeNoType", value);
}

int32_t CLtsFile::GetPowerMeterMemoryTapeNoType()
{
    return GetInt(kLtsPowerMeterSection, "MemoryTapeNoType", 0);
}

// Among the memory settings the two type values are cut to 16 bits and the numbers are not: 65536
// becomes 0 here but stays 65536 in MemoryNumberOfCoreFibers.
bool CLtsFile::SetPowerMeterMemoryCoreNumberOrListType(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "MemoryCoreNumberOrListType", value);
}

int32_t CLtsFile::GetPowerMeterMemoryCoreNumberOrListType()
{
    return GetInt(kLtsPowerMeterSection, "MemoryCoreNumberOrListType", 0);
}

// Element rows and columns and display rows and columns are four independent keys. No total or
// limit is derived from them here, so a caller that changes one must adjust the others itself.
bool CLtsFile::SetPowerMeterNumberOfElementRow(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "NumberOfElementRow", value);
}

int32_t CLtsFile::GetPowerMeterNumberOfElementRow()
{
    return GetInt(kLtsPowerMeterSection, "NumberOfElementRow", 0);
}

bool CLtsFile::SetPowerMeterNumberOfElementColumn(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "NumberOfElementColumn", value);
}

int32_t CLtsFile::GetPowerMeterNumberOfElementColumn()
{
    return GetInt(kLtsPowerMeterSection, "NumberOfElementColumn", 0);
}

bool CLtsFile::SetPowerMeterNumberOfDisplayRow(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "NumberOfDisplayRow", value);
}

int32_t CLtsFile::GetPowerMeterNumberOfDisplayRow()
{
    return GetInt(kLtsPowerMeterSection, "NumberOfDisplayRow", 0);
}

bool CLtsFile::SetPowerMeterNumberOfDisplayColumn(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "NumberOfDisplayColumn", value);
}

int32_t CLtsFile::GetPowerMeterNumberOfDisplayColumn()
{
    return GetInt(kLtsPowerMeterSection, "NumberOfDisplayColumn", 0);
}

// The interval is cut to 16 bits but LoggingTimes is not: 100000 given to both is stored as 34464
// here and as 100000 there.
bool CLtsFile::SetPowerMeterLoggingInterval(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "LoggingInterval", value);
}

int32_t CLtsFile::GetPowerMeterLoggingInterval()
{
    return GetInt(kLtsPowerMeterSection, "LoggingInterval", 0);
}

bool CLtsFile::SetPowerMeterLoggingTimes(int32_t value)
{
    return SetLongValue(kLtsPowerMeterSection, "LoggingTimes", value);
}

int32_t CLtsFile::GetPowerMeterLoggingTimes()
{
    return GetInt(kLtsPowerMeterSection, "LoggingTimes", 0);
}

bool CLtsFile::SetPowerMeterUpOrDownSidePON(int32_t value)
{
    return SetShortValue(kLtsPowerMeterSection, "UpOrDownSidePON", value);
}

int32_t CLtsFile::GetPowerMeterUpOrDownSidePON()
{
    return GetInt(kLtsPowerMeterSection, "UpOrDownSidePON", 0);
}

// Comparing over the length of kSorMakerName makes this a prefix test: further text after the name
// is accepted, while a shorter text fails at its terminator.
bool CLtsFile::IsOwnFile()
{
    const char* company = GetHeaderCompany();
    return company != nullptr && std::strncmp(company, kSorMakerName, std::strlen(kSorMakerName)) == 0;
}

// The company is read from the document, so loading must come first, and the test is skipped when
// loading fails. False does not tell a failed load from another maker's file; the settings should
// be used in neither case.
bool CLtsFile::LoadChecked(const char* path)
{
    return LoadFile(path) && IsOwnFile();
}

// Writes what the document holds at this moment, whatever its Company says, so the header should
// be filled in before this call.
bool CLtsFile::SaveTo(const char* path)
{
    return SaveFile(path);
}
