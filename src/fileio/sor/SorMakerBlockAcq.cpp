#include "fileio/sor/SorMakerBlockAcq.h"

#include "fileio/io/ByteCursor.h"
#include "fileio/sor/SorCodeTable.h"

#include <cstring>

namespace {

constexpr uint16_t kBaseRevision = 100;
constexpr uint16_t kExtraValuesRevision = 101;
constexpr uint16_t kShortValuesRevision = 102;
constexpr uint16_t kIndexValueRevision = 103;
constexpr uint16_t kValueListRevision = 104;
constexpr size_t kValueSize = 2;

constexpr SorCode kMeasurementModes[] = {{0, "Unknown"}, {1, "Average"}, {2, "RealTime"}};
constexpr SorCode kSpeedModes[] = {{0, "Unknown"}, {1, "HighSpeed"}, {2, "Normal"}};
constexpr SorCode kSettingModes[] = {{0, "Normal"}, {1, "Auto"}, {2, "Max"}};
constexpr SorCode kAverageUnits[] = {{0, "Unknown"}, {1, "Index"}, {2, "Time"}};
constexpr SorCode kAverageCountCodes[] = {
    {0, "Unknown"}, {1, "Auto"}, {2, "6"},   {3, "7"},   {4, "8"},   {5, "9"},
    {6, "10"},      {7, "11"},   {8, "12"},  {9, "13"},  {10, "14"}, {11, "15"},
    {12, "16"},     {13, "17"},  {14, "18"}, {15, "19"}, {16, "20"},
};
constexpr SorCode kAverageTimeCodes[] = {
    {0, "Unknown"}, {1, "Auto"}, {2, "2sec"},  {3, "5sec"},   {4, "10sec"},  {5, "20sec"}, {6, "30sec"},
    {7, "1min"},    {8, "3min"}, {9, "5min"},  {10, "10min"}, {11, "20min"}, {12, "30min"},
};

bool IsUnit(const char* unit, const char* name)
{
    return std::strcmp(unit, name) == 0;
}

} // namespace

void CSorQuentaraSpecialAcquisitionParametersBlock::Initialize()
{
    *this = CSorQuentaraSpecialAcquisitionParametersBlock();
}

int32_t CSorQuentaraSpecialAcquisitionParametersBlock::MeasurementModeToIndex(const char* text)
{
    return SorTextToIndex(kMeasurementModes, text, 0);
}

const char* CSorQuentaraSpecialAcquisitionParametersBlock::IndexToMeasurementMode(int32_t index)
{
    return SorIndexToText(kMeasurementModes, index, "Unknown");
}

int32_t CSorQuentaraSpecialAcquisitionParametersBlock::SpeedModeToIndex(const char* text)
{
    return SorTextToIndex(kSpeedModes, text, 0);
}

const char* CSorQuentaraSpecialAcquisitionParametersBlock::IndexToSpeedMode(int32_t index)
{
    return SorIndexToText(kSpeedModes, index, "Unknown");
}

int32_t CSorQuentaraSpecialAcquisitionParametersBlock::SettingModeToIndex(const char* text)
{
    return SorTextToIndex(kSettingModes, text, 0);
}

const char* CSorQuentaraSpecialAcquisitionParametersBlock::IndexToSettingMode(int32_t index)
{
    return SorIndexToText(kSettingModes, index, "Normal");
}

int32_t CSorQuentaraSpecialAcquisitionParametersBlock::AverageUnitToIndex(const char* text)
{
    return SorTextToIndex(kAverageUnits, text, 0);
}

const char* CSorQuentaraSpecialAcquisitionParametersBlock::IndexToAverageUnit(int32_t index)
{
    return SorIndexToText(kAverageUnits, index, "Unknown");
}

int32_t CSorQuentaraSpecialAcquisitionParametersBlock::AverageCountCodeToIndex(const char* text)
{
    return SorTextToIndex(kAverageCountCodes, text, 0);
}

const char* CSorQuentaraSpecialAcquisitionParametersBlock::IndexToAverageCountCode(int32_t index)
{
    return SorIndexToText(kAverageCountCodes, index, "Unknown");
}

int32_t CSorQuentaraSpecialAcquisitionParametersBlock::AverageTimeCodeToIndex(const char* text)
{
    return SorTextToIndex(kAverageTimeCodes, text, 0);
}

const char* CSorQuentaraSpecialAcquisitionParametersBlock::IndexToAverageTimeCode(int32_t index)
{
    return SorIndexToText(kAverageTimeCodes, index, "Unknown");
}

bool CSorQuentaraSpecialAcquisitionParametersBlock::Read(CByteReader& in, uint16_t revision, bool dataPointsRead)
{
    in.SkipText();
    in.Text(measurementMode_);
    in.Text(speedMode_);
    acqFlag1_ = in.Flag();
    acqFlag2_ = in.Flag();
    in.Text(settingMode_);
    acqFlag3_ = in.Flag();
    acqValue1_ = in.I32();
    acqFlag4_ = in.Flag();
    acqFlag5_ = in.Flag();
    in.Text(averageUnit_);
    if (IsUnit(averageUnit_, "Index")) {
        in.Text(averageCountCode_);
    } else if (IsUnit(averageUnit_, "Time")) {
        in.Text(averageTimeCode_);
    }
    acqFlag6_ = in.Flag();

    hasExtraValuesAB_ = revision >= kExtraValuesRevision ? 1 : 0;
    if (hasExtraValuesAB_ != 0) {
        extraValueA_ = in.U16();
        extraValueB_ = in.U16();
    }
    hasExtraValueC_ = revision >= kExtraValuesRevision ? 1 : 0;
    if (hasExtraValueC_ != 0) {
        extraValueC_ = in.I32();
    }
    hasShortValueA_ = revision >= kShortValuesRevision ? 1 : 0;
    if (hasShortValueA_ != 0) {
        shortValueA_ = in.Flag();
    }
    hasShortValueB_ = revision >= kShortValuesRevision ? 1 : 0;
    if (hasShortValueB_ != 0) {
        shortValueB_ = in.Flag();
    }
    hasIndexValue_ = revision >= kIndexValueRevision ? 1 : 0;
    indexValue_ = hasIndexValue_ != 0 ? in.I32() : 0;

    bool listFits = true;
    hasValueList_ = revision >= kValueListRevision ? 1 : 0;
    if (hasValueList_ == 0) {
        valueListCount_ = 0;
        valueListEntries_[0] = 0;
    } else {
        const uint16_t count = in.U16();
        if (in.HasRoomFor(count, kValueSize)) {
            listFits = count <= kValueListCapacity;
            valueListCount_ = listFits ? count : kValueListCapacity;
            for (int32_t i = 0; i < count; ++i) {
                SetArrayField(valueListEntries_, i, in.U16());
            }
        }
    }

    if (dataPointsRead) {
        acqFlag1_ = 0;
        acqFlag2_ = 0;
        acqFlag3_ = 0;
        SetSettingMode("Normal");
    }
    return listFits;
}

uint16_t CSorQuentaraSpecialAcquisitionParametersBlock::GetWrittenRevision() const
{
    if (hasValueList_ != 0) {
        return kValueListRevision;
    }
    if (hasIndexValue_ != 0) {
        return kIndexValueRevision;
    }
    if (hasShortValueA_ != 0 || hasShortValueB_ != 0) {
        return kShortValuesRevision;
    }
    if (hasExtraValuesAB_ != 0 || hasExtraValueC_ != 0) {
        return kExtraValuesRevision;
    }
    return kBaseRevision;
}

void CSorQuentaraSpecialAcquisitionParametersBlock::Write(CByteWriter& out) const
{
    out.Text(name_);
    out.Text(measurementMode_);
    out.Text(speedMode_);
    out.Flag(acqFlag1_);
    out.Flag(acqFlag2_);
    out.Text(settingMode_);
    out.Flag(acqFlag3_);
    out.I32(acqValue1_);
    out.Flag(acqFlag4_);
    out.Flag(acqFlag5_);
    out.Text(averageUnit_);
    if (IsUnit(averageUnit_, "Index")) {
        out.Text(averageCountCode_);
    } else if (IsUnit(averageUnit_, "Time")) {
        out.Text(averageTimeCode_);
    }
    out.Flag(acqFlag6_);
    if (hasExtraValuesAB_ != 0) {
        out.U16(extraValueA_);
        out.U16(extraValueB_);
    }
    if (hasExtraValueC_ != 0) {
        out.I32(extraValueC_);
    }
    if (hasShortValueA_ != 0) {
        out.Flag(shortValueA_ != 0 ? 1 : 0);
    }
    if (hasShortValueB_ != 0) {
        out.Flag(shortValueB_ != 0 ? 1 : 0);
    }
    if (hasIndexValue_ != 0) {
        out.I32(indexValue_);
    }
    if (hasValueList_ != 0) {
        out.U16(valueListCount_);
        for (int32_t i = 0; i < valueListCount_; ++i) {
            out.U16(GetArrayField(valueListEntries_, i));
        }
    }
}

int32_t CSorQuentaraSpecialAcquisitionParametersBlock::GetWrittenSize() const
{
    return MeasureWrite([this](CByteWriter& out) { Write(out); });
}
