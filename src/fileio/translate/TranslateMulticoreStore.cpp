// The store direction of the multicore project copies: the container's
// project database into a reset project file, one group per record.

#include "fileio/translate/Translate.h"

#include "fileio/sor/SorGenParams.h"
#include "fileio/sor/SorMakerBlockAcq.h"
#include "fileio/project/MulticoreProjectRecords.h"
#include "fileio/translate/TranslateIdentity.h"
#include "fileio/translate/TranslateTexts.h"
#include "params/Gram.h"
#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"
#include "trace/model/MiscInformation.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

namespace {

using McStoreAcqBlock = CSorQuentaraSpecialAcquisitionParametersBlock;

// StoreMulticoreAcquisition writes "SM" for this fibre type and "GI" for every other value.
constexpr int32_t kMcStoreSingleMode = 1;
// In this measurement mode StoreMulticoreAcquisition stores flag C as 1, whatever the parameters
// hold.
constexpr int32_t kMcStoreNormalSpeed = 2;
// With this averaging unit the average count is stored; with any other unit the average time is
// stored instead.
constexpr int32_t kMcStoreByCount = 1;

// Keeps the low 32 bits and drops the rest, so 0x100000005 becomes 5. The bit pattern survives the
// signed type: 3000000000 comes out as -1294967296, and a cast back to uint32_t gives 3000000000
// again.
int32_t McLow32(uint64_t dateTime)
{
    return static_cast<int32_t>(static_cast<uint32_t>(dateTime));
}

// Only 1 gives "LSA"; every other value, 0 included, falls through to "TPA". Used for both the
// analysis markers and the event table, so the two fields share one spelling.
const char* McMethodText(int32_t method)
{
    return method == 1 ? "LSA" : "TPA";
}

} // namespace

// Fills the file from the outside in: system record, project settings, groups, then each fibre
// core with its traces, power meter readings, inspection and label. The settings must come before
// the fibre loop, because they fill the summary that gives the loop its counts, first fibre number
// and project-wide flags. The first failure ends the store with false and undoes nothing, so the
// caller then holds a partly filled project file.
bool CTranslate::StoreMulticoreProject(CGram* gram, CMulticoreFiberProject* projectFile)
{
    if (gram == nullptr || projectFile == nullptr) {
        return false;
    }
    CMulticoreFiberProjectDataBase* database = gram->GetMulticoreProjectDataBase();
    CMulticoreFiberProjectParams& settings = *projectFile->GetProjectParams();
    MulticoreProjectSummary summary;
    // The order of the tests matters: the database is checked before StoreMulticoreProjectSettings
    // uses it, and the summary is filled only when that call succeeds.
    if (database == nullptr || !StoreMulticoreSystem(gram, projectFile->GetSystemParams()) ||
        !StoreMulticoreProjectSettings(database, &settings, summary)) {
        return false;
    }
    // Group numbers start at 1 and include kGroupCount. The same number selects the group in the
    // database and the item in the file, so both sides must keep counting from 1.
    for (int32_t g = 1; g <= CMulticoreFiberGroups::kGroupCount; ++g) {
        if (!StoreMulticoreGroup(database->GetFiberGroups(), g, settings.GetFiberGroups()->GetItem(g))) {
            return false;
        }
    }
    // The highest core index is zero-based, so 0 means one core per fibre. It must not be
    // negative, as the core count is the divisor in the loop below.
    const int32_t cores = database->GetMaxCoreIndex() + 1;
    // Records lie in one flat row, with all cores of a fibre next to each other. With first fibre
    // 10 and 4 cores, record 5 is fibre 10 + 5 / 4 = 11, core 5 % 4 = 1. A count of 0 skips the
    // loop and the store still succeeds.
    for (int32_t i = 0; i < summary.fiberRecordCount; ++i) {
        const int32_t fiberNumber = summary.firstFiberNumber + i / cores;
        const int32_t coreIndex = i % cores;
        CMulticoreFiberFiberDataParams* record = settings.GetFiberData(i);
        CMulticoreFiber* fiber = database->GetFiberEntry(fiberNumber, coreIndex);
        if (record == nullptr || fiber == nullptr ||
            !StoreMulticoreFiber(fiber, fiberNumber, summary.wavelengthCount, coreIndex, record)) {
            return false;
        }
        // Each fibre is expected to have one trace per project wavelength; a missing trace or
        // trace record fails the whole store.
        for (int32_t j = 0; j < summary.wavelengthCount; ++j) {
            CMulticoreFiberTrace* trace = fiber->GetTrace(j);
            CMulticoreFiberTraceParams* traceRecord = record->GetTrace(j);
            // Null trace pointers are ruled out first, since the later operands call through them.
            // The analysis and event records are two views of the same analysis parameter object,
            // while the three project-wide flags come from the summary and are repeated in every
            // trace record.
            if (trace == nullptr || traceRecord == nullptr ||
                !StoreMulticoreTraceStatus(trace, traceRecord->GetTraceStatus()) ||
                !StoreMulticoreAcquisition(trace->GetAcquisitionParameter(), summary.autoSearch, summary.plugCheck,
                                           summary.fiberInUseAlarm, traceRecord->GetAcqParams()) ||
                !StoreMulticoreAnalysis(trace->GetAnalysisParameter(), traceRecord->GetAnalysisParams()) ||
                !StoreMulticoreEventSettings(trace->GetAnalysisParameter(), traceRecord->GetEventParams())) {
                return false;
            }
            // The flag is read back from the status record written just above, so the overview
            // follows what the file says. An unmeasured trace gets its status and settings but no
            // overview points.
            if (traceRecord->GetTraceStatus()->GetMeasured() != 0 &&
                !StoreMulticoreOverview(trace->GetOverviewDataPoints(), traceRecord->GetOverviewDataPts())) {
                return false;
            }
        }
        // The readings that hold data fill the records from the first on, so
        // that every one of them is among the counted records.
        int32_t stored = 0;
        for (int32_t k = 0; k < CMulticoreFiber::kPowerMeterCount; ++k) {
            CMulticorePowerMeterData* reading = fiber->GetPowerMeterData(k);
            // The short circuit keeps stored from advancing on an empty reading. If reading 0 is
            // empty and reading 1 holds data, reading 1 goes to record 0.
            if (reading->GetDataFlag() == 1 && !StoreMulticorePowerMeterData(reading, record->GetPowerMeter(stored++))) {
                return false;
            }
        }
        CMulticoreFiberInspecProbe* inspection = fiber->GetInspecProbe();
        // Status and thumbnail are written only for a probe that holds data. A probe without data
        // is no failure; its flag is already in the fibre record through StoreMulticoreFiber.
        if (inspection->GetDataFlag() == 1 &&
            (!StoreMulticoreInspection(inspection, record->GetProbeStatus()) ||
             !StoreMulticoreInspectionOverview(inspection->GetThumbnail(), record->GetProbeStatus()->GetOverview()))) {
            return false;
        }
        // The label is stored for every fibre core, measured or not, so a label that can't be
        // built fails the project even when all its traces are empty.
        if (!StoreMulticoreLabel(gram, record->GetLabel(), fiber->GetLabelData())) {
            return false;
        }
    }
    return true;
}

// Identifies the instrument and dates the file. It copes with a missing project database by using
// fallbacks, although StoreMulticoreProject checks for one before calling it. The setters run in
// order and stop at the first refusal, leaving later fields as they were.
bool CTranslate::StoreMulticoreSystem(CGram* gram, CMulticoreFiberSystemParams* record)
{
    if (gram == nullptr || record == nullptr) {
        return false;
    }
    translate_identity::InstrumentIdentity identity;
    translate_identity::ReadInstrumentIdentity(*gram, identity);
    const CMulticoreFiberProjectDataBase* database = gram->GetMulticoreProjectDataBase();
    // The clock is read once, so that a project without a time of its own gets exactly the same
    // date and save time.
    const auto now = static_cast<uint64_t>(lumidoc::os::WallClockSeconds());
    // Zero stands for "no time": a missing database and a database with no time set both lead to
    // the current time below.
    const uint64_t projectTime = database != nullptr ? database->GetDateTime() : 0;
    const char* shortText = database != nullptr ? database->GetShortText() : "";
    // Two fields have fallbacks: the date takes the current time when the project has none, and
    // the short text takes the firmware version when it is empty. The save time is the current
    // time in either case.
    return record->SetDateTime(McLow32(projectTime != 0 ? projectTime : now)) &&
           record->SetShortText(shortText[0] != '\0' ? shortText : identity.firmwareVersion) &&
           record->SetSaveTime(McLow32(now)) && record->SetWriterVersion(identity.firmwareVersion) &&
           record->SetCodePageText(record->GetCodePageName(GetSystemCodePage())) &&
           record->SetModelName(identity.modelName) && record->SetSerialNumber(identity.serialNumber) &&
           record->SetUnitIdentification(identity.unitName) && record->SetUnitSerialNumber("0") &&
           record->SetFirstVersion(identity.firstVersion) && record->SetSecondVersion(identity.secondVersion) &&
           record->SetCalibrationText(0, identity.parts[0]) && record->SetCalibrationText(1, identity.parts[1]) &&
           record->SetCalibrationText(2, identity.parts[2]) && record->SetCalibrationText(3, identity.parts[3]) &&
           record->SetOptionText(identity.optionText);
}

// Copies the project-wide values into the record and then fills the summary that steers the rest
// of StoreMulticoreProject. On failure the summary is left untouched, so it may be used only after
// a true result.
bool CTranslate::StoreMulticoreProjectSettings(CMulticoreFiberProjectDataBase* database,
                                               CMulticoreFiberProjectParams* record, MulticoreProjectSummary& summary)
{
    if (database == nullptr || record == nullptr) {
        return false;
    }
    // One value feeds both core fields, which keeps them in step: 0 stores the cores-in-use flag
    // as 0, while 3 stores it as 1 together with the range text for 3.
    const int32_t maxCore = database->GetMaxCoreIndex();
    const bool stored =
        record->SetProjectName(database->GetProjectName()) &&
        record->SetFileNameRule(GetLabelFormatText(database->GetFileNameRule())) &&
        record->SetFirstFiberNumber(database->GetFirstFiberNumber()) &&
        record->SetFiberCount(database->GetFiberCount()) &&
        record->SetWavelengthCount(database->GetWavelengthCount()) &&
        record->SetAutoSearch(database->GetAutoSearchOn()) && record->SetPlugCheck(database->GetPlugCheckOn()) &&
        record->SetFiberInUseAlarm(database->GetFiberInUseAlarmOn()) && record->SetFlagD(database->GetFlagD()) &&
        record->SetFlagE(database->GetFlagE()) && record->SetCoresInUse(maxCore != 0 ? 1 : 0) &&
        record->SetCoreRange(GetCoreRangeText(maxCore)) &&
        record->SetGroupSize(static_cast<uint16_t>(database->GetEffectiveGroupSize())) &&
        record->SetFiberRecordCount(database->GetTotalEntryCount());
    if (!stored) {
        return false;
    }
    // These are read from the record and not from the database, so the fibre loop works with the
    // counts and flags exactly as the file now holds them, in whatever width the record keeps.
    summary.wavelengthCount = record->GetWavelengthCount();
    summary.autoSearch = record->GetAutoSearch();
    summary.plugCheck = record->GetPlugCheck();
    summary.fiberInUseAlarm = record->GetFiberInUseAlarm();
    summary.fiberRecordCount = record->GetFiberRecordCount();
    summary.firstFiberNumber = record->GetFirstFiberNumber();
    return true;
}

// Stores one group under its 1-based number. The name is looked up before anything is written, so
// a number without a name fails with the record still unchanged.
bool CTranslate::StoreMulticoreGroup(CMulticoreFiberGroups* groups, int32_t number,
                                     CMulticoreFiberGroupItemParams* record)
{
    if (groups == nullptr || record == nullptr) {
        return false;
    }
    const char* name = groups->GetGroupName(number);
    return name != nullptr && record->SetFlag(groups->GetGroupFlag(number)) && record->SetGroupName(name);
}

// Writes the head of a fibre record. Fibre number and core index are the ones the caller worked
// out from the record position, and the trace count is the wavelength count, which is also how
// many trace records the caller fills next. The power meter count matches the caller's packing of
// filled readings from record 0 on.
bool CTranslate::StoreMulticoreFiber(CMulticoreFiber* fiber, int32_t fiberNumber, int32_t traceCount,
                                     int32_t coreIndex, CMulticoreFiberFiberDataParams* record)
{
    if (fiber == nullptr || record == nullptr) {
        return false;
    }
    return record->SetFiberNumber(fiberNumber) && record->SetCoreIndex(coreIndex) &&
           record->SetTraceCount(traceCount) && record->SetAllMeasured(fiber->IsFullyMeasured() ? 1 : 0) &&
           record->SetMeasured(fiber->GetMeasured()) && record->SetGroupNumber(fiber->GetGroupNumber()) &&
           record->SetPowerMeterCount(fiber->CountPowerMeterReadings()) &&
           record->SetInspection(fiber->GetInspecProbe()->GetDataFlag());
}

// Must run before the overview step, because the caller reads the measured flag back from this
// record to decide whether the trace has points to store.
bool CTranslate::StoreMulticoreTraceStatus(CMulticoreFiberTrace* trace, CMulticoreFiberTraceStatus* record)
{
    if (trace == nullptr || record == nullptr) {
        return false;
    }
    return record->SetFileName(trace->GetFileName()) && record->SetMeasured(trace->GetDataFlag()) &&
           record->SetDateTime(McLow32(trace->GetDateTime())) &&
           record->SetJudgement(static_cast<uint16_t>(trace->GetJudgement()));
}

// Stores the settings of one trace. The last three flags belong to the project, not to the trace,
// and so arrive as arguments from the summary. Setting mode, speed mode and averaging are held as
// indexes here and turned into file codes by the SOR acquisition block's helpers.
bool CTranslate::StoreMulticoreAcquisition(CMulticoreFiberAcquisitionParameter* parameters, uint8_t autoSearch,
                                           uint8_t plugCheck, uint8_t fiberInUseAlarm, CMacroAcqParams* record)
{
    if (parameters == nullptr || record == nullptr) {
        return false;
    }
    const CMulticoreFiberAcquisitionParameter& p = *parameters;
    // Decides which averaging field is written. The other one is not touched and keeps what the
    // record held before.
    const bool byCount = p.GetAveragingUnit() == kMcStoreByCount;
    // The parentheses around the average choice are needed: && binds tighter than ?:, so without
    // them the condition would take in all the setters before it and the last branch would take in
    // all those after it.
    return record->SetWavelength(static_cast<uint16_t>(p.GetWavelength())) &&
           record->SetFiberType(p.GetFiberType() == kMcStoreSingleMode ? "SM" : "GI") &&
           record->SetOffset(p.GetAcquisitionOffset()) && record->SetFlagA(p.GetFlagA()) &&
           record->SetRange(p.GetAcquisitionRange()) &&
           record->SetRangeMode(McStoreAcqBlock::IndexToSettingMode(p.GetSettingCode())) &&
           record->SetSamplingInterval(p.GetSamplingInterval()) && record->SetDataPointCount(p.GetDataPointCount()) &&
           record->SetFlagB(p.GetFlagB()) && record->SetPulseWidth(p.GetPulseWidth()) &&
           record->SetFlagC(p.GetMeasurementMode() == kMcStoreNormalSpeed ? 1 : p.GetFlagC()) &&
           record->SetSearchValue(p.GetSearchValue()) &&
           record->SetSpeedMode(McStoreAcqBlock::IndexToSpeedMode(p.GetMeasurementMode())) &&
           record->SetAverageUnit(McStoreAcqBlock::IndexToAverageUnit(p.GetAveragingUnit())) &&
           (byCount ? record->SetAverageCount(McStoreAcqBlock::IndexToAverageCountCode(p.GetAverageCountCode()))
                    : record->SetAverageTime(McStoreAcqBlock::IndexToAverageTimeCode(p.GetAveragingTimeCode()))) &&
           record->SetAutoSearch(autoSearch) && record->SetPlugCheck(plugCheck) &&
           record->SetFiberInUseAlarm(fiberInUseAlarm);
}

// Stores the marker side of the analysis parameters; StoreMulticoreEventSettings takes the
// thresholds from the same object.
bool CTranslate::StoreMulticoreAnalysis(CMulticoreFiberAnalysisParameter* parameters, CMacroAnalysisParams* record)
{
    if (parameters == nullptr || record == nullptr) {
        return false;
    }
    // An analysis point index counts only while this flag is set. With flag 0 and index 120 the
    // file gets -1, so a leftover index can't pass for a real one; with flag 1 it gets 120.
    const int32_t flag = parameters->GetAnalysisPointFlag();
    return record->SetGroupIndex(parameters->GetGroupIndex()) &&
           record->SetBackscatter(parameters->GetBackscatterCoefficient()) && record->SetPointInUse(flag) &&
           record->SetPointIndex(flag != 0 ? parameters->GetAnalysisPointIndex() : -1) &&
           record->SetMarkerMethod(McMethodText(parameters->GetApproximationMethod()));
}

// The event table has its own method, separate from the approximation method in
// StoreMulticoreAnalysis, so the two texts in a file may differ. The Search fields are the
// thresholds for finding events and the Pass fields those for judging them; mixing up a pair would
// still compile.
bool CTranslate::StoreMulticoreEventSettings(CMulticoreFiberAnalysisParameter* parameters, CMacroEventParams* record)
{
    if (parameters == nullptr || record == nullptr) {
        return false;
    }
    const CMulticoreFiberAnalysisParameter& p = *parameters;
    return record->SetMethod(McMethodText(p.GetEventTableMethod())) &&
           record->SetSearchSplice(static_cast<uint16_t>(p.GetSearchSpliceLossThreshold())) &&
           record->SetSearchReturnLoss(p.GetSearchReturnLossThreshold()) &&
           record->SetSearchEndOfFiber(static_cast<uint16_t>(p.GetSearchEndOfFiberThreshold())) &&
           record->SetOptionFlag(p.GetOptionFlag()) && record->SetPassSplice(p.GetSpliceLossThreshold()) &&
           record->SetPassReturnLoss(p.GetReturnLossThreshold()) &&
           record->SetPassSplitter(p.GetSplitterLossThreshold()) &&
           record->SetSearchSplitter(p.GetSearchSplitterLossThreshold()) &&
           record->SetFixedMaximum(p.GetFixedMaximumFlag()) && record->SetPassSection(p.GetSectionLossThreshold()) &&
           record->SetPassTotal(p.GetTotalLossThreshold()) &&
           record->SetPassReflective(p.GetReflectiveLossThreshold());
}

bool CTranslate::StoreMulticoreOverview(CMulticoreFiberOverviewDataPoints* overview,
                                        CMulticoreFiberOverviewDataPts* record)
{
    if (overview == nullptr || record == nullptr) {
        return false;
    }
    const int32_t count = overview->GetLevelCount();
    // The count goes in first and the levels follow with the same count. For an empty overview the
    // level copy is skipped and the result is still true.
    return record->SetCount(count) && (count == 0 || record->SetValues(overview->GetLevels(), count));
}

// Called only for readings that hold data. The record's names don't match the reading's: power
// goes to the first setting, unit to the second, modulation to the third, calibration offset to
// the fourth and the reference to the level. Code reading these records back has to use the same
// pairs.
bool CTranslate::StoreMulticorePowerMeterData(CMulticorePowerMeterData* reading,
                                              CMulticoreFiberPowerMeterDataParams* record)
{
    if (reading == nullptr || record == nullptr) {
        return false;
    }
    return record->SetFirstSetting(reading->GetPower()) && record->SetWavelength(reading->GetWavelength()) &&
           record->SetSecondSetting(static_cast<uint16_t>(reading->GetUnit())) &&
           record->SetLevel(reading->GetReference()) && record->SetFourthSetting(reading->GetCalibrationOffset()) &&
           record->SetThirdSetting(static_cast<uint16_t>(reading->GetModulation())) &&
           record->SetDateTime(McLow32(reading->GetDateTime()));
}

// Stores only the name, judgement and date of the inspection; the image goes separately through
// StoreMulticoreInspectionOverview into a record nested in this one.
bool CTranslate::StoreMulticoreInspection(CMulticoreFiberInspecProbe* inspection,
                                          CMulticoreFiberFiberInspecProbeStatus* record)
{
    if (inspection == nullptr || record == nullptr) {
        return false;
    }
    return record->SetFileName(inspection->GetFileName()) &&
           record->SetJudgement(static_cast<uint16_t>(inspection->GetJudgement())) &&
           record->SetDateTime(McLow32(inspection->GetDateTime()));
}

bool CTranslate::StoreMulticoreInspectionOverview(CMulticoreFiberInspecProbeOverview* thumbnail,
                                                  CMulticoreFiberFiberInspecOverviewDataPts* record)
{
    if (thumbnail == nullptr || record == nullptr) {
        return false;
    }
    const int32_t length = thumbnail->GetLength();
    // Works as in StoreMulticoreOverview, but with bytes: a thumbnail of length 0 stores its count
    // alone and succeeds.
    return record->SetCount(length) && (length == 0 || record->SetBytes(thumbnail->GetData(), length));
}

// Mixes two sources: text 1 and nothing else comes from the fibre's own label, while the other
// texts, the fibre type and the current data flag come from the container's trace record and are
// therefore the same for every fibre of the project.
bool CTranslate::StoreMulticoreLabel(CGram* gram, CMulticoreFiberLabelParams* record, CMulticoreLabelData* label)
{
    if (gram == nullptr || record == nullptr || label == nullptr) {
        return false;
    }
    CMulticoreWaveformViewer* traceRecord = gram->GetMulticoreTraceRecord();
    const CMiscInformation* misc = traceRecord != nullptr ? traceRecord->GetMiscInformation() : nullptr;
    // Without a trace record, or without its information block, there is nothing to fill the
    // shared texts from, so the label fails and with it the project store.
    if (misc == nullptr) {
        return false;
    }
    // The text slots are numbered from 1 and their order is part of the file layout, so a new text
    // must not shift the existing ones.
    return record->SetText(1, label->GetText()) && record->SetText(2, misc->GetMakerText()) &&
           record->SetText(3, misc->GetOperator()) && record->SetText(4, misc->GetCableId()) &&
           record->SetText(5, misc->GetFiberId()) && record->SetText(6, misc->GetCableCode()) &&
           record->SetText(7, misc->GetOriginatingLocation()) && record->SetText(8, misc->GetTerminatingLocation()) &&
           record->SetFiberType(
               static_cast<uint16_t>(translate_texts::FiberTypeCodeToNumber(misc->GetFiberTypeCode()))) &&
           record->SetCurrentData(CSorGeneralParametersBlock::IndexToCurrentDataFlag(misc->GetCurrentDataCode()));
}
