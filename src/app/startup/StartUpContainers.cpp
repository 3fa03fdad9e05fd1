// The settings backup's blocks and the gram containers after the restore.

#include "app/startup/StartFirmware.h"

#include "analysis/record/OtdrFactory.h"
#include "app/startup/StartUpWiring.h"
#include "app/startup/StartUpScreens.h"
#include "app/startup/StaticObjects.h"
#include "app/startup/SupportTasks.h"
#include "app/state/BackupManager.h"
#include "app/state/MeasureDataBackup.h"
#include "app/state/SystemManager.h"
#include "app/state/TraceSlotBackup.h"
#include "app/tasks/TaskOfAcq.h"
#include "app/tasks/TaskOfAnalysis.h"
#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfFiberScope.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfMenu.h"
#include "app/tasks/TaskOfPrint.h"
#include "app/tasks/TaskOfSeq.h"
#include "app/tasks/TaskOfSync.h"
#include "grams/file/FileFileGram.h"
#include "grams/powermeter/CalibrateOpticalPowerMeterAcqGram.h"
#include "measure/OtdrCalibrationBlock.h"
#include "measure/OtdrUnitCapabilities.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMonitorData.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/PowerMeterLog.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/FileFunction.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/NetworkFunction.h"
#include "params/areas/PowerMonitorBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/PowerMonitorFunction.h"
#include "params/areas/ScheduleFunction.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/drivers/EepromDriver.h"
#include "platform/util/DirectoryTable.h"
#include "platform/values/CodeTables.h"
#include "platform/values/UnitTypes.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "widgets/core/WidgetDisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace {

// The Sync container's area blocks in backup order.
constexpr int32_t kBackupAreaOrder[] = {
    kAreaAcquisition, kAreaAnalysis, kAreaPowerMonitor, kAreaMultiFiber, kAreaMenu, kAreaDisplay, kAreaLabel,
    kAreaMisc, kAreaFile, kAreaPrint, kAreaNetwork, kAreaNotify, kAreaOpticalPowerMeterNotify, kAreaLightSource,
    kAreaCalibrateOTDR, kAreaCalibratePowerMeter, kAreaSystem, kAreaPowerMeter, kAreaMultiFiberLossTest,
    kAreaFiberScope, kAreaSchedule,
};

constexpr size_t kStartUpIdentityLength = 10;
constexpr int32_t kBlankEepromWord = 0xFFFF;
constexpr uint16_t kStartUpPowerMeterMode = 5;
constexpr uint16_t kStartUpLossTestMode = 11;

// The program file's last-write time as "%04d/%02d/%02d %02d:%02d:%02d" (UTC).
void FormatProgramTime(char* buffer, size_t size)
{
    struct stat info {};
    std::tm parts{};
    if (stat("/proc/self/exe", &info) == 0) {
        const time_t when = info.st_mtime;
        gmtime_r(&when, &parts);
    }
    std::snprintf(buffer, size, "%04d/%02d/%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

// The plug-check level of every wavelength, thousandths of a dB: the
// simulated fibre returns about 44 dB at the port, an empty port only its
// noise, below 25 dB.
constexpr int32_t kFactoryPlugCheckLevel = 30000;

// The unit's port options: the simulated unit drives its light source and
// reads its power-checker port (the acquisition controller and the power
// monitor), so it has both.
constexpr uint16_t kFactoryOptionFitted = 1;

// Factory calibration values: our own constant table of the documented layout.
OtdrCalibrationBlock MakeFactoryCalibration()
{
    OtdrCalibrationBlock block{};
    for (int32_t i = 0; i < CPowerMonitorData::kRangeCount; ++i) {
        block.opmZeroDa[i] = CPowerMonitorData::kDefaultDac;
        block.opmZeroAd[i] = CPowerMonitorData::kDefaultCoefficient;
    }
    std::fill(std::begin(block.plug), std::end(block.plug), kFactoryPlugCheckLevel);
    block.optionPc = kFactoryOptionFitted;
    block.optionSls = kFactoryOptionFitted;
    return block;
}

// The power-meter module as the factory leaves it: a module whose memory was
// never written (every identification word reads 0xFFFF) is given the
// visible-light option, which its driver simulates; a read of the module
// memory then keeps the option.
void GiveBlankModuleItsOptions()
{
    CCalibrateOpticalPowerMeterAcqGram::IdentificationImage words{};
    const auto count = static_cast<int32_t>(words.size());
    if (OpmDrvReadBank7000(0, count, words.data()) != count ||
        std::any_of(words.begin(), words.end(), [](uint16_t word) { return word != kBlankEepromWord; })) {
        return;
    }
    uint16_t option = CCalibrateOpticalPowerMeterAcqGram::kVisibleLightOption;
    OpmDrvWriteBank7000(static_cast<int32_t>(CCalibrateOpticalPowerMeterAcqGram::kOptionWord), 1, &option);
}

// True when the EEPROM image was never written (every word reads 0xFFFF).
bool EepromImageBlank()
{
    for (int32_t address = 0; address <= kEepromChecksumWord; ++address) {
        if (EepromReadWord(address) != kBlankEepromWord) {
            return false;
        }
    }
    return true;
}

// The PC keeps the unit EEPROM in the user folder's EEPROM.INI. A folder
// without an image gets the factory calibration of the installed unit, so
// that this start and every later one load the same unit and the settings
// backup written at power-off is taken at the next start. A written image
// that fails its check is left alone (a unit fault, not a fresh folder).
bool LoadUnitCalibration(COtdrUnitSpec& unit, OtdrCalibrationBlock* calibration)
{
    if (unit.LoadCalibrationFromEeprom(calibration)) {
        return true;
    }
    if (!EepromImageBlank()) {
        return false;
    }
    OtdrCalibrationBlock image = MakeFactoryCalibration();
    uint16_t type = 0;
    unit.GetUnitType(&type);
    image.moduleType = type;
    // The factory names the unit by its type, as the adjustment screen's unit
    // type does; the unit's memory keeps ten characters of it.
    lumidoc::values::FormatUnitModelName(type, image.modelName, sizeof image.modelName);
    image.modelName[CCalibrateOTDRBaseGram::kModelTextLimit] = '\0';
    if (!unit.SaveCalibrationToEeprom(&image)) {
        return false;
    }
    *calibration = MakeFactoryCalibration();
    return unit.LoadCalibrationFromEeprom(calibration);
}

// The master copy's calibration block, null without the area.
OtdrCalibrationBlock* KeptCalibration(CGramOfSync& sync)
{
    CCalibrateOTDRBaseGram* gram = sync.GetCalibrateOTDRGram();
    if (gram == nullptr || gram->GetDataSize() != static_cast<int32_t>(sizeof(OtdrCalibrationBlock))) {
        return nullptr;
    }
    return static_cast<OtdrCalibrationBlock*>(gram->GetDataBlock());
}

void BindContainers(CGram* const* containers, size_t count, COtdrFactory* record, bool withRecord)
{
    for (size_t i = 0; i < count; ++i) {
        if (containers[i] == nullptr) {
            continue;
        }
        if (withRecord) {
            containers[i]->BindApplicationObjects(record);
        } else {
            containers[i]->SetOtdrUnitSpec(&GetApplicationUnitSpec());
            containers[i]->SetPowerMonitorManager(&GetPowerMonitorData());
        }
    }
}

void TakeConfigValues(CGramOfSync& sync)
{
    CSystemManager& manager = GetSystemManager();
    uint16_t setting = manager.GetAcquisitionSetting();
    WriteStartUpGramValue(sync, kAreaAcquisition, AcquisitionFunction::MeasurementSetting, setting == 5 ? 1 : setting);
    const uint16_t menuValues[] = {manager.GetFileListDispType(), manager.GetFileSizeVisible(),
                                   manager.GetFileDateVisible(),  manager.GetFileDateFormat(),
                                   manager.GetFileSortKind(),     manager.GetFileSortDirection(),
                                   manager.GetFileTreeView()};
    for (uint32_t i = 0; i < 7; ++i) {
        WriteStartUpGramValue(sync, kAreaMenu, MenuFunction::FileListDisplayType + i, menuValues[i]);
    }
}

// The unit-default resets of the master copy's measurement areas; a
// restored backup keeps its own values.
void ResetAreasToUnitDefaults(CGramOfSync& sync)
{
    const auto lock = sync.LockGuard();
    if (CAcquisitionBaseGram* acquisition = sync.GetAcquisitionGram()) {
        acquisition->RestoreFromRomGram(false);
    }
    if (CLightSourceBaseGram* light = sync.GetLightSourceGram()) {
        light->ResetToUnitDefaults();
    }
    if (CPowerMonitorBaseGram* monitor = sync.GetPowerMonitorGram()) {
        monitor->ResetToUnitDefaults();
    }
}

// The freshly linked trace slots get the unit's defaults (per-wavelength
// values included) at every start; the slots' kept settings are applied
// over them afterwards.
void ResetTraceSlotsToUnitDefaults()
{
    // The analysis task takes its container's lock before the master copy's:
    // never the other way round.
    if (CGramOfAnalysis* analysis = GetAnalysisTask().GetContainer()) {
        analysis->ResetTraceData();
        // Misc 0: the analysis kind's set-up reset.
        WriteStartUpGramValue(*analysis, kAreaMisc, MiscFunction::InitializeSetup, 0);
    }
}

// A change of wavelength carries the conditions in use into an empty slot,
// so the slot chosen last is made the trace in use again, without that copy:
// a start on another slot would carry that slot's conditions over the kept
// ones at the next change of wavelength. The wavelength chosen last is the
// first entry of the master copy's wavelength list (the block's own value:
// the menu function is still the one kept).
void SelectKeptWavelengthSlot(CGramOfSync& sync)
{
    CAcquisitionBaseGram* acquisition = sync.GetAcquisitionGram();
    CNormalWaveformManager* normal = sync.GetNormalWaveformManager();
    if (acquisition == nullptr || normal == nullptr) {
        return;
    }
    const int32_t nanometres =
        lumidoc::values::WavelengthIndexToNm(acquisition->CAcquisitionBaseGram::GetWavelengthListEntry(0));
    if (nanometres <= 0) {
        return;
    }
    const int32_t slot = sync.FindTraceSlotById(nanometres);
    const IWaveformViewer* viewer = normal->GetViewer(slot);
    if (viewer != nullptr && viewer->GetWaveform() != nullptr &&
        viewer->GetWaveform()->GetWavelength() == nanometres) {
        normal->SetMasterIndex(slot, false);
    }
}

void TakeConfigNetwork(CGramOfSync& sync)
{
    CSystemManager& manager = GetSystemManager();
    WriteStartUpGramValue(sync, kAreaNetwork, NetworkFunction::NetworkState, manager.GetNetworkState() ? 1 : 0);
    WriteStartUpGramValue(sync, kAreaNetwork, NetworkFunction::Dhcp, manager.GetDhcp() ? 1 : 0);
    uint8_t octets[3][4] = {};
    manager.GetIpAddress(octets[0][0], octets[0][1], octets[0][2], octets[0][3]);
    manager.GetNetMask(octets[1][0], octets[1][1], octets[1][2], octets[1][3]);
    manager.GetGateway(octets[2][0], octets[2][1], octets[2][2], octets[2][3]);
    for (uint32_t which = 0; which < 3; ++which) {
        for (uint32_t index = 0; index < 4; ++index) {
            WriteStartUpGramValue(sync, kAreaNetwork, NetworkFunction::IpAddressOctet + which, octets[which][index],
                                  index);
        }
    }
    WriteStartUpGramValue(sync, kAreaNetwork, NetworkFunction::ControlTimeout,
                          static_cast<uint16_t>(manager.GetControlTimeout()));
    WriteStartUpGramValue(sync, kAreaNetwork, NetworkFunction::UpnpEnabled, 0);
}

} // namespace

const std::array<const char*, kBackupBlockCount> kBackupBlockLabels = {
    "AcqGram", "AnalysisGram", "PowerMonitorGram", "MultFiberGram", "MenuGram", "DisplayGram", "LabelGram",
    "MiscGram", "FileGram", "PrinGram", "NetworkGram", "NotifyGram", "OpmNotifyGram", "LighSourceGram",
    "CalibrateOTDRGram", "CalibrateOPMGram", "SystemGram", "PowerMeterGram", "MultiLossTestGram",
    "FiberScopeGram", "ScheduleGram", "PowerMeterManager", "OpmLoggingManager", "PowerMonitorManager",
    "OtdrFactory", "CFileAccessorBackup", "COpmBackup", "CMultiLossTestBackup",
};

int32_t RegisterBackupBlocks(bool factoryStart)
{
    CBackupManager& backup = GetBackupManager();
    char programTime[80];
    FormatProgramTime(programTime, sizeof programTime);
    backup.SetHeaderText1(GetSystemManager().GetFirmwareVersion());
    backup.SetHeaderText2(programTime);
    CGramOfSync& sync = GetSyncTask().EnsureContainer();
    for (int32_t area : kBackupAreaOrder) {
        if (CAbstractFunctionGram* gram = sync.GetAreaGram(area)) {
            backup.RegisterBlock(gram->GetDataBlock(), static_cast<uint32_t>(gram->GetDataSize()));
        }
    }
    // The measurement objects and the trace slots' settings go as records of
    // their plain values (the application record itself holds pointers); of
    // the file accessor's state the current path is kept.
    static CPowerMeterDataBackup powerMeter(GetPowerMeterData());
    static CPowerMonitorDataBackup powerMonitor(GetPowerMonitorData());
    backup.RegisterObject(&powerMeter);
    backup.RegisterBlock(GetPowerMeterLog().GetDataBlock(), sizeof(PowerMeterLogRecord));
    backup.RegisterObject(&powerMonitor);
    backup.RegisterObject(&GetTraceSlotBackup());
    backup.RegisterBlock(&GetFileAccessorBackup(), sizeof(FileAccessorBackupRecord));
    backup.RegisterBlock(GetPowerMeterCsvTextArea(kStartUpPowerMeterMode), kPowerMeterCsvTextSize);
    backup.RegisterBlock(GetPowerMeterCsvTextArea(kStartUpLossTestMode), kPowerMeterCsvTextSize);
    if (factoryStart) {
        backup.Delete();
        return 0;
    }
    return backup.Restore() == 0 ? 1 : 0;
}

void SetUpGramContainers(bool usable)
{
    CGramOfSync& sync = GetSyncTask().EnsureContainer();
    COtdrFactory& record = GetApplicationRecord();
    GiveBlankModuleItsOptions();
    // The unit's calibration; a restored block of another unit is not used.
    const OtdrCalibrationBlock factory = MakeFactoryCalibration();
    OtdrCalibrationBlock calibration = factory;
    if (!LoadUnitCalibration(GetApplicationUnitSpec(), &calibration)) {
        calibration = factory;
        usable = false;
    } else {
        // The block now holds the unit's calibration: measurements that
        // check it (the multi-fibre project's) may start.
        calibration.calibrationValid = 1;
        const OtdrCalibrationBlock* kept = KeptCalibration(sync);
        if (kept != nullptr &&
            std::strncmp(kept->serialNumber, calibration.serialNumber, kStartUpIdentityLength) != 0) {
            usable = false;
        }
    }
    // Rom defaults with the CONFIG values.
    if (!usable) {
        sync.CopyAreaDataFrom(&GetApplicationRomContainer());
        TakeConfigValues(sync);
        for (const uint16_t mode : {kStartUpPowerMeterMode, kStartUpLossTestMode}) {
            const std::lock_guard held(GetPowerMeterCsvTextLock(mode));
            std::memset(GetPowerMeterCsvTextArea(mode), 0, kPowerMeterCsvTextSize);
        }
    }
    // The application record holds pointers: every start links it afresh;
    // its trace slots' settings come back from their own backup record.
    ConnectTraceModelObjects(record, lumidoc::util::GetProjectFolder());
    // Unit capabilities, measurement data and the application record.
    CGram* const containers[] = {&sync,
                                 GetSeqTask().GetContainer(),
                                 GetDisplayTask().GetContainer(),
                                 GetFileTask().GetContainer(),
                                 GetAcqTask().GetContainer(),
                                 GetAnalysisTask().GetContainer(),
                                 GetPrintTask().GetContainer(),
                                 &GetApplicationRomContainer(),
                                 &GetMenuTask().EnsureContainer()};
    BindContainers(containers, std::size(containers), &record, false);
    for (CGram* container : {static_cast<CGram*>(GetFileTask().GetContainer()),
                             static_cast<CGram*>(GetAnalysisTask().GetContainer()),
                             static_cast<CGram*>(GetPrintTask().GetContainer()),
                             static_cast<CGram*>(&GetApplicationRomContainer()),
                             static_cast<CGram*>(&GetMenuTask().EnsureContainer())}) {
        if (container != nullptr) {
            container->SetPowerMeterManager(&GetPowerMeterData());
        }
    }
    BindContainers(containers, std::size(containers), &record, true);
    ConnectTraceModelObjects(record, lumidoc::util::GetProjectFolder());
    // Monitor state.
    if (GetSystemManager().IsMonitorStateOn()) {
        WriteStartUpGramValue(sync, kAreaMisc, MiscFunction::UsbFunction, 1);
    }
    if (!usable) {
        ResetAreasToUnitDefaults(sync);
    }
    ResetTraceSlotsToUnitDefaults();
    if (usable) {
        GetTraceSlotBackup().ApplyRestored();
        SelectKeptWavelengthSlot(sync);
    }
    // The calibration record into the master copy and the power monitor.
    if (OtdrCalibrationBlock* kept = KeptCalibration(sync)) {
        *kept = calibration;
    }
    CPowerMonitorData& monitor = GetPowerMonitorData();
    monitor.Reset();
    for (uint16_t range = 0; range < CPowerMonitorData::kRangeCount; ++range) {
        monitor.SetCalibrationCoefficient(calibration.opmZeroAd[range], range);
        monitor.SetCalibrationDac(calibration.opmZeroDa[range], range);
    }
    // Values every start begins with.
    WriteStartUpGramValue(sync, kAreaMenu, MenuFunction::RemoteMode, 0);
    WriteStartUpGramValue(sync, kAreaMisc, MiscFunction::Function20, 0);
    if (!usable) {
        WriteStartUpGramValue(sync, kAreaAnalysis, AnalysisFunction::AnalysisMode, 0);
    }
    WriteStartUpGramValue(sync, kAreaAnalysis, AnalysisFunction::ReferenceTrace, 0);
    if (CGramOfAnalysis* analysis = GetAnalysisTask().GetContainer()) {
        WriteStartUpGramValue(*analysis, kAreaAnalysis, AnalysisFunction::ReferenceTrace, 0);
    }
    WriteStartUpGramValue(sync, kAreaPowerMonitor, PowerMonitorFunction::CalibrationAutoRange, 1);
    WriteStartUpGramValue(sync, kAreaMenu, MenuFunction::Function132, 0);
    WriteStartUpGramValue(sync, kAreaSchedule, ScheduleFunction::ScheduleState, 0);
    WriteStartUpGramValue(sync, kAreaFile, FileFunction::Drive, 0);
    // Network values from CONFIG.
    if (!usable) {
        TakeConfigNetwork(sync);
    }
    // The start menu.
    if (CMenuBaseGram* menu = sync.GetMenuGram()) {
        GetMenuTask().SetStartMenuFunction(menu->GetMenuFunction());
        menu->SetMenuFunction(0);
    }
    // Every task's copy of the master settings.
    for (CGram* container : {static_cast<CGram*>(GetFileTask().GetContainer()),
                             static_cast<CGram*>(GetAcqTask().GetContainer()),
                             static_cast<CGram*>(GetAnalysisTask().GetContainer()),
                             static_cast<CGram*>(GetPrintTask().GetContainer()),
                             static_cast<CGram*>(&GetMenuTask().EnsureContainer()),
                             static_cast<CGram*>(GetFiberScopeTask().GetContainer())}) {
        if (container != nullptr) {
            container->CopyAreaDataFrom(&sync);
        }
    }
}

void SelectLanguageAndFonts()
{
    CSystemManager& manager = GetSystemManager();
    const int32_t language = manager.GetLanguage();
    const int32_t group = FontGroupOfRegion(manager.GetLanguageRegion());
    InitWidgetDisplay(group, language);
    manager.SetLanguage(static_cast<uint32_t>(manager.GetLanguage()));
}
