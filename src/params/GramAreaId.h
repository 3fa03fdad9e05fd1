#pragma once
// The settings areas. An area number is also the index of a container's area
// slot; each area's data block has a fixed size and, for most areas, a name
// under which the settings backup keeps the master container's block.

#include <cstdint>

enum GramAreaId : int32_t {
    kAreaNone = -1,
    kAreaFile = 1,
    kAreaPrint = 2,
    kAreaMisc = 3,
    kAreaNetwork = 4,
    kAreaSystem = 5,
    kAreaSelfTest = 6,
    kAreaNotify = 7,
    kAreaOpticalPowerMeterNotify = 8,
    kAreaAcquisition = 9,
    kAreaAnalysis = 10,
    kAreaCalibrateOTDR = 11,
    kAreaCalibratePowerMeter = 12,
    kAreaDisplay = 13,
    kAreaFiberScope = 14,
    kAreaMultiFiber = 16,
    kAreaMenu = 17,
    kAreaLabel = 18,
    kAreaLightSource = 19,
    kAreaPowerMeter = 20,
    kAreaPowerMonitor = 21,
    kAreaMultiFiberLossTest = 22,
    kAreaRerouting = 23,
    kAreaSchedule = 24,
};

inline constexpr int32_t kGramAreaCount = 26; // slots 0 to 25; 0, 15 and 25 hold no area

struct GramAreaInfo {
    const char* name;              // null for the numbers that hold no area
    int32_t blockSize;             // bytes of the data block; 0 without a block
    const char* backupName;        // null when the block is not backed up
    int32_t unknownFunctionResult; // a dispatcher's answer to a function it lacks
};

inline constexpr GramAreaInfo kGramAreaTable[kGramAreaCount] = {
    {nullptr, 0, nullptr, 0},
    {"File", 1240, "FileGram", 1},
    {"Print", 14, "PrinGram", 0},
    {"Misc", 0, "MiscGram", 0},
    {"Network", 612, "NetworkGram", 1},
    {"System", 0, "SystemGram", 0},
    {"SelfTest", 2, nullptr, 1},
    {"Notify", 0, "NotifyGram", 1},
    {"OpticalPowerMeterNotify", 0, "OpmNotifyGram", 1},
    {"Acquisition", 84, "AcqGram", 0},
    {"Analysis", 508, "AnalysisGram", 0},
    {"CalibrateOTDR", 2504, "CalibrateOTDRGram", 0},
    {"CalibratePowerMeter", 0, "CalibrateOPMGram", 0},
    {"Display", 36, "DisplayGram", 0},
    {"FiberScope", 116, "FiberScopeGram", 0},
    {nullptr, 0, nullptr, 0},
    {"MultiFiber", 580, "MultFiberGram", 0},
    {"Menu", 60, "MenuGram", 1},
    {"Label", 42, "LabelGram", 0},
    {"LightSource", 14, "LighSourceGram", 0},
    {"PowerMeter", 60, "PowerMeterGram", 0},
    {"PowerMonitor", 32, "PowerMonitorGram", 0},
    {"MultiFiberLossTest", 6, "MultiLossTestGram", -1},
    {"Rerouting", 28, nullptr, 0},
    {"Schedule", 176, "ScheduleGram", 0},
    {nullptr, 0, nullptr, 0},
};

// The order in which the master container's blocks are handed to the
// settings backup.
inline constexpr GramAreaId kSettingsBackupOrder[] = {
    kAreaAcquisition, kAreaAnalysis, kAreaPowerMonitor, kAreaMultiFiber,
    kAreaMenu, kAreaDisplay, kAreaLabel, kAreaMisc,
    kAreaFile, kAreaPrint, kAreaNetwork, kAreaNotify,
    kAreaOpticalPowerMeterNotify, kAreaLightSource, kAreaCalibrateOTDR,
    kAreaCalibratePowerMeter, kAreaSystem, kAreaPowerMeter,
    kAreaMultiFiberLossTest, kAreaFiberScope, kAreaSchedule,
};

constexpr bool IsGramAreaSlot(int32_t area)
{
    return area >= 0 && area < kGramAreaCount;
}

// The entry of an area number; numbers outside 0 to 25 give the empty entry.
constexpr const GramAreaInfo& GetGramAreaInfo(int32_t area)
{
    return kGramAreaTable[IsGramAreaSlot(area) ? area : 0];
}
