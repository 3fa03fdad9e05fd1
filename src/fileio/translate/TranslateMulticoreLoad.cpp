// The load direction of the multicore project copies: a freshly read project
// file into the container's project database, one group per record.

#include "fileio/translate/Translate.h"

#include "fileio/sor/SorGenParams.h"
#include "fileio/sor/SorMakerBlockAcq.h"
#include "fileio/sor/SorMakerBlockMisc.h"
#include "fileio/project/MulticoreProjectRecords.h"
#include "fileio/translate/TranslateTexts.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "platform/util/DirectoryTable.h"
#include "platform/values/CodeTables.h"
#include "trace/model/MiscInformation.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <cstring>

namespace {

using McAcqBlock = CSorQuentaraSpecialAcquisitionParametersBlock;

// The averaging count code of an early writer's file: its codes lie two
// above today's, with 0 meaning the longest.
constexpr char kMcEarlyWriterVersion[] = "1.05";
// This code means the same in both numberings, so the early-writer correction passes it through
// unchanged.
constexpr int32_t kMcAutoCountCode = 1;
constexpr int32_t kMcLongestCountCode = 16;
constexpr size_t kMcLabelTextSize = 37;

bool McIsEarlyWriter(const CMulticoreFiberSystemParams* system)
{
    // The terminator is left out of the length, so four characters are compared and this is a
    // prefix test: "1.05" matches, and so does any text that goes on after it, such as "1.05b".
    // Either of the two texts is enough, and a null system block counts as not early.
    const size_t length = sizeof kMcEarlyWriterVersion - 1;
    return system != nullptr && (std::strncmp(system->GetShortText(), kMcEarlyWriterVersion, length) == 0 ||
                                 std::strncmp(system->GetWriterVersion(), kMcEarlyWriterVersion, length) == 0);
}

int32_t McCorrectedCountCode(int32_t code, bool earlyWriter)
{
    // For an early writer 5 becomes 3 and 18 becomes 16, while 0 becomes 16 and 1 stays 1. The 0
    // has to be caught before the subtraction, which would turn it into -2.
    if (!earlyWriter || code == kMcAutoCountCode) {
        return code;
    }
    return code == 0 ? kMcLongestCountCode : code - 2;
}

// 0 for "TPA", 1 for any other text.
int32_t McApproximationMethod(const char* text)
{
    // The match is exact and case-sensitive, so "tpa" or a text with a trailing blank gives 1.
    return std::strcmp(text, "TPA") == 0 ? 0 : 1;
}

// The trace's acquisition condition as the installed unit would take it;
// false when the unit cannot offer one of its values.
bool McUnitOffersCondition(const COtdrUnitSpec& unit, const CMacroAcqParams& record)
{
    using namespace lumidoc::values;
    AcquisitionCondition condition;
    condition.wavelength = static_cast<uint16_t>(WavelengthToIndex(record.GetWavelength()));
    // The flags nest. Flag A puts 1 in range, pulse width and attenuation and the record's own
    // values and other flags are not looked at; flag B does so for pulse width and attenuation;
    // flag C for the attenuation alone. The wavelength is taken from the record in every case.
    if (record.GetFlagA() != 0) {
        condition.range = condition.pulseWidth = condition.attenuation = 1;
    } else {
        condition.range = static_cast<uint16_t>(DistanceToDistanceRangeCode(record.GetRange()));
        if (record.GetFlagB() != 0) {
            condition.pulseWidth = condition.attenuation = 1;
        } else {
            condition.pulseWidth = static_cast<uint16_t>(CheckPulseWidth(record.GetPulseWidth()));
            condition.attenuation =
                static_cast<uint16_t>(record.GetFlagC() != 0 ? 1 : EncodeAttenuationStep(record.GetSearchValue()));
        }
    }
    AcquisitionCondition corrected;
    unit.CorrectAcquisitionCondition(condition, corrected);
    // A 0 in the corrected condition marks a value the unit does not offer, so a single 0 among
    // the four rejects the whole condition.
    return corrected.wavelength != 0 && corrected.range != 0 && corrected.pulseWidth != 0 &&
           corrected.attenuation != 0;
}

} // namespace

// Copies the project settings first, then each fibre record with its traces, power meter readings,
// inspection and label. The database is initialised early on, so a false return after that leaves
// it partly filled and without the data-present mark; callers must not take it for the previous
// project.
bool CTranslate::LoadMulticoreProject(CMulticoreFiberProject* projectFile, CGram* gram)
{
    if (projectFile == nullptr || gram == nullptr) {
        return false;
    }
    CMulticoreFiberProjectDataBase* database = gram->GetMulticoreProjectDataBase();
    const COtdrUnitSpec* unit = gram->GetOtdrUnitSpec();
    // The unit is not tested here because only the trace loop needs it: a project without fibre
    // records or wavelengths loads with no unit present.
    if (database == nullptr || !LoadMulticoreProjectSettings(projectFile, database)) {
        return false;
    }
    CMulticoreFiberProjectParams& settings = *projectFile->GetProjectParams();
    CMulticoreFiberSystemParams* system = projectFile->GetSystemParams();
    const int32_t language = ReadSetting(gram->GetMiscGram(), &CMiscBaseGram::GetLanguage);
    for (int32_t i = 0; i < settings.GetFiberRecordCount(); ++i) {
        CMulticoreFiberFiberDataParams* record = settings.GetFiberData(i);
        if (record == nullptr) {
            return false;
        }
        // The target entry is found by the record's fibre number and core index, not by its
        // position i in the file, so records may come in any order. LoadMulticoreFiber initialises
        // the entry and therefore has to run before its traces, readings and label are filled.
        CMulticoreFiber* fiber = database->GetFiberEntry(record->GetFiberNumber(), record->GetCoreIndex());
        if (fiber == nullptr || !LoadMulticoreFiber(record, fiber)) {
            return false;
        }
        // File and database traces are paired by the same index j, up to the wavelength count that
        // was also handed to the database with the settings.
        for (int32_t j = 0; j < settings.GetWavelengthCount(); ++j) {
            CMulticoreFiberTrace* trace = fiber->GetTrace(j);
            CMulticoreFiberTraceParams* traceRecord = record->GetTrace(j);
            // The status goes first because its loader initialises the trace; the acquisition,
            // analysis and overview parts are filled after that.
            if (trace == nullptr || traceRecord == nullptr ||
                !LoadMulticoreTraceStatus(traceRecord->GetTraceStatus(), trace)) {
                return false;
            }
            // One trace whose condition the installed unit cannot take ends the load of the whole
            // project, not just of that trace.
            if (unit == nullptr || !McUnitOffersCondition(*unit, *traceRecord->GetAcqParams())) {
                return false;
            }
            // The system block goes along because the writer version in it decides how the
            // averaging count code is read.
            if (!LoadMulticoreAcquisition(traceRecord->GetAcqParams(), trace->GetAcquisitionParameter(), system) ||
                !LoadMulticoreAnalysis(traceRecord->GetAnalysisParams(), traceRecord->GetEventParams(),
                                       trace->GetAnalysisParameter())) {
                return false;
            }
            // An unmeasured trace, or a measured one with no overview points, skips this step and
            // is no failure.
            if (traceRecord->GetTraceStatus()->GetMeasured() != 0 &&
                traceRecord->GetOverviewDataPts()->GetCount() > 0 &&
                !LoadMulticoreOverview(traceRecord->GetOverviewDataPts(), trace->GetOverviewDataPoints())) {
                return false;
            }
        }
        for (int32_t k = 0; k < record->GetPowerMeterCount(); ++k) {
            if (!LoadMulticorePowerMeterData(record->GetPowerMeter(k), fiber->GetPowerMeterData(k))) {
                return false;
            }
        }
        // Only the value 1 brings inspection data; any other value leaves the probe part alone.
        // The order of the two calls matters: the first returns false on a null probe record or a
        // null target, which keeps the second from reaching through either pointer.
        if (record->GetInspection() == 1) {
            CMulticoreFiberFiberInspecProbeStatus* probe = record->GetProbeStatus();
            if (!LoadMulticoreInspection(probe, fiber->GetInspecProbe()) ||
                !LoadMulticoreInspectionOverview(probe->GetOverview(), fiber->GetInspecProbe()->GetThumbnail())) {
                return false;
            }
        }
        // The result is not looked at, so a label that cannot be stored does not end the load.
        LoadMulticoreLabel(gram, record->GetLabel(), language, fiber->GetLabelData());
    }
    // Reached only when every record was stored, so the mark stands for a complete load.
    database->MarkDataPresent();
    return true;
}

bool CTranslate::LoadMulticoreProjectSettings(CMulticoreFiberProject* projectFile,
                                              CMulticoreFiberProjectDataBase* database)
{
    if (projectFile == nullptr || database == nullptr) {
        return false;
    }
    // A folder path too long for the project leaves its root path empty;
    // the project is initialised all the same.
    database->Initialise(lumidoc::util::GetProjectFolder());
    const CMulticoreFiberSystemParams& system = *projectFile->GetSystemParams();
    const CMulticoreFiberProjectParams& settings = *projectFile->GetProjectParams();
    // The setters run from left to right and the first one to refuse its value ends the chain,
    // leaving the later settings as Initialise set them. The file name rule and the core range are
    // converted to indexes on the way; the other values are handed on as read.
    if (!database->SetDateTime(static_cast<uint32_t>(system.GetDateTime()), 0) ||
        !database->SetShortText(system.GetShortText()) || !database->SetProjectName(settings.GetProjectName()) ||
        !database->SetFileNameRule(GetLabelFormatIndex(settings.GetFileNameRule())) ||
        !database->SetFirstFiberNumber(settings.GetFirstFiberNumber()) ||
        !database->SetFiberCount(settings.GetFiberCount()) ||
        !database->SetWavelengthCount(settings.GetWavelengthCount()) ||
        !database->SetAutoSearchOn(settings.GetAutoSearch()) || !database->SetPlugCheckOn(settings.GetPlugCheck()) ||
        !database->SetFiberInUseAlarmOn(settings.GetFiberInUseAlarm()) || !database->SetFlagD(settings.GetFlagD()) ||
        !database->SetFlagE(settings.GetFlagE()) ||
        !database->SetMaxCoreIndex(
            CSorQuentaraSpecialMiscParametersBlock::LabelSuffixRangeToIndex(settings.GetCoreRange())) ||
        !database->SetGroupSize(settings.GetGroupSize())) {
        return false;
    }
    CMulticoreFiberGroups& groups = *database->GetFiberGroups();
    // Cleared first so that groups from an earlier project do not remain beside the loaded ones.
    groups.Clear();
    const CMulticoreFiberFiberGroupParams& records = *settings.GetFiberGroups();
    // Groups are numbered from 1 in both the file and the database: a count of 3 copies groups 1,
    // 2 and 3, and a count of 0 leaves the list cleared.
    for (int32_t g = 1; g <= records.GetGroupCount(); ++g) {
        const CMulticoreFiberGroupItemParams& item = *records.GetItem(g);
        if (!groups.SetGroupFlag(g, item.GetFlag()) || !groups.SetGroupName(g, item.GetGroupName())) {
            return false;
        }
    }
    return true;
}

bool CTranslate::LoadMulticoreFiber(CMulticoreFiberFiberDataParams* record, CMulticoreFiber* fiber)
{
    if (record == nullptr || fiber == nullptr) {
        return false;
    }
    fiber->Initialise();
    // A record with a 0 here has its trace data cleared before the measured flag and group number
    // are set. The caller fills the traces afterwards, so this must not move behind that step.
    if (record->GetAllMeasured() == 0) {
        fiber->ClearTraceData();
    }
    return fiber->SetMeasured(record->GetMeasured()) && fiber->SetGroupNumber(record->GetGroupNumber());
}

bool CTranslate::LoadMulticoreTraceStatus(CMulticoreFiberTraceStatus* record, CMulticoreFiberTrace* trace)
{
    if (record == nullptr || trace == nullptr) {
        return false;
    }
    trace->Initialise();
    // The trace's data flag is the file's measured value, unlike the power meter and inspection
    // loaders, which set theirs to a fixed 1.
    return trace->SetFileName(record->GetFileName()) && trace->SetDataFlag(record->GetMeasured()) &&
           trace->SetDateTime(static_cast<uint32_t>(record->GetDateTime()), 0) &&
           trace->SetJudgement(record->GetJudgement());
}

// Takes over one trace's acquisition values, replacing those that match no known code, then stores
// either an averaging count or an averaging time depending on the unit.
bool CTranslate::LoadMulticoreAcquisition(CMacroAcqParams* record, CMulticoreFiberAcquisitionParameter* parameters,
                                          CMulticoreFiberSystemParams* system)
{
    if (record == nullptr || parameters == nullptr) {
        return false;
    }
    using namespace lumidoc::values;
    parameters->Initialise();
    int32_t range = record->GetRange();
    // Code 0 means the file's distance is not one of the listed ranges. It is replaced by the
    // distance of the range code at or above it; a listed distance is kept as it is.
    if (DistanceToDistanceRangeCode(range) == 0) {
        range = DistanceRangeCodeToDistance(RangeCodeAtOrAbove(range));
    }
    int32_t speed = McAcqBlock::SpeedModeToIndex(record->GetSpeedMode());
    int32_t unit = McAcqBlock::AverageUnitToIndex(record->GetAverageUnit());
    // An index of 0 for either text is replaced by 2. For the unit this also picks the branch
    // below, so a file with such a unit text is read as averaging by time.
    speed = speed == 0 ? 2 : speed;
    unit = unit == 0 ? 2 : unit;
    bool stored = parameters->SetWavelength(record->GetWavelength()) &&
                  parameters->SetFiberType(CSorQuentaraSpecialMiscParametersBlock::FiberTypeTextToIndex(
                      record->GetFiberType())) &&
                  parameters->SetFlagA(record->GetFlagA()) && parameters->SetAcquisitionRange(range) &&
                  parameters->SetSettingCode(McAcqBlock::SettingModeToIndex(record->GetRangeMode())) &&
                  parameters->SetSamplingInterval(record->GetSamplingInterval()) &&
                  parameters->SetDataPointCount(record->GetDataPointCount()) &&
                  parameters->SetFlagB(record->GetFlagB()) && parameters->SetPulseWidth(record->GetPulseWidth()) &&
                  parameters->SetFlagC(record->GetFlagC()) && parameters->SetSearchValue(record->GetSearchValue()) &&
                  // The offset is fitted against the range, interval and count just set.
                  parameters->SetAcquisitionOffset(record->GetOffset()) && parameters->SetMeasurementMode(speed) &&
                  parameters->SetAveragingUnit(unit);
    if (!stored) {
        return false;
    }
    // Only unit 1 reads the count field, and only there does the early-writer correction apply.
    if (unit == 1) {
        const int32_t code = McAcqBlock::AverageCountCodeToIndex(record->GetAverageCount());
        return parameters->SetAverageCountCode(McCorrectedCountCode(code, McIsEarlyWriter(system)));
    }
    const int32_t code = McAcqBlock::AverageTimeCodeToIndex(record->GetAverageTime());
    // A time code of 0 is stored as 1, so the setter is not given a 0.
    return parameters->SetAveragingTimeCode(code == 0 ? 1 : code);
}

bool CTranslate::LoadMulticoreAnalysis(CMacroAnalysisParams* record, CMacroEventParams* eventRecord,
                                       CMulticoreFiberAnalysisParameter* parameters)
{
    if (record == nullptr || eventRecord == nullptr || parameters == nullptr) {
        return false;
    }
    parameters->Initialise();
    // The index -1 stands for no analysis point. With the point in use and index 1200, 1200 is
    // stored together with the file's flag; with it not in use, -1 and flag 0 are stored whatever
    // index the file holds. A point in use whose own index is -1 also ends up with flag 0, so flag
    // and index agree.
    const int32_t index = record->GetPointInUse() != 0 ? record->GetPointIndex() : -1;
    const CMacroEventParams& e = *eventRecord;
    // The two approximation methods are independent: the marker method comes from the analysis
    // record, the event table method from the event record. So do the search thresholds and the
    // pass thresholds, which are separate sets and must not be crossed.
    return parameters->SetGroupIndex(record->GetGroupIndex()) &&
           parameters->SetBackscatterCoefficient(record->GetBackscatter()) &&
           parameters->SetAnalysisPointIndex(index) &&
           parameters->SetAnalysisPointFlag(index == -1 ? 0 : record->GetPointInUse()) &&
           parameters->SetApproximationMethod(McApproximationMethod(record->GetMarkerMethod())) &&
           parameters->SetEventTableMethod(McApproximationMethod(e.GetMethod())) &&
           parameters->SetSearchSpliceLossThreshold(e.GetSearchSplice()) &&
           parameters->SetSearchReturnLossThreshold(e.GetSearchReturnLoss()) &&
           parameters->SetSearchEndOfFiberThreshold(e.GetSearchEndOfFiber()) &&
           parameters->SetOptionFlag(e.GetOptionFlag()) && parameters->SetSpliceLossThreshold(e.GetPassSplice()) &&
           parameters->SetReturnLossThreshold(e.GetPassReturnLoss()) &&
           parameters->SetSplitterLossThreshold(e.GetPassSplitter()) &&
           parameters->SetSearchSplitterLossThreshold(e.GetSearchSplitter()) &&
           parameters->SetFixedMaximumFlag(e.GetFixedMaximum()) &&
           parameters->SetSectionLossThreshold(e.GetPassSection()) &&
           parameters->SetTotalLossThreshold(e.GetPassTotal()) &&
           parameters->SetReflectiveLossThreshold(e.GetPassReflective());
}

bool CTranslate::LoadMulticoreOverview(CMulticoreFiberOverviewDataPts* record,
                                       CMulticoreFiberOverviewDataPoints* overview)
{
    if (record == nullptr || overview == nullptr) {
        return false;
    }
    overview->Initialise();
    // The count is set before the levels, and the same count is passed with them so that both
    // describe the same number of points.
    return overview->SetLevelCount(record->GetCount()) && overview->SetLevels(record->GetValues(), record->GetCount());
}

bool CTranslate::LoadMulticorePowerMeterData(CMulticoreFiberPowerMeterDataParams* record,
                                             CMulticorePowerMeterData* reading)
{
    if (record == nullptr || reading == nullptr) {
        return false;
    }
    // Initialise comes before the setters so that nothing from an earlier reading survives. The
    // file's numbered settings do not follow the order of the setters below: the first is the
    // power, the second the unit, the third the modulation and the fourth the calibration offset.
    reading->Initialise();
    // The fourth setting is restored as well, so that a project reads back as
    // it was saved.
    return reading->SetPower(record->GetFirstSetting()) && reading->SetWavelength(record->GetWavelength()) &&
           reading->SetUnit(record->GetSecondSetting()) && reading->SetReference(record->GetLevel()) &&
           reading->SetCalibrationOffset(record->GetFourthSetting()) && reading->SetModulation(record->GetThirdSetting()) &&
           reading->SetDateTime(static_cast<uint32_t>(record->GetDateTime()), 0) && reading->SetDataFlag(1);
}

bool CTranslate::LoadMulticoreInspection(CMulticoreFiberFiberInspecProbeStatus* record,
                                         CMulticoreFiberInspecProbe* inspection)
{
    if (record == nullptr || inspection == nullptr) {
        return false;
    }
    inspection->Initialise();
    // The data flag comes last in the chain, so it is set only once the name, judgement and date
    // have been accepted.
    return inspection->SetFileName(record->GetFileName()) && inspection->SetJudgement(record->GetJudgement()) &&
           inspection->SetDateTime(static_cast<uint32_t>(record->GetDateTime()), 0) && inspection->SetDataFlag(1);
}

bool CTranslate::LoadMulticoreInspectionOverview(CMulticoreFiberFiberInspecOverviewDataPts* record,
                                                 CMulticoreFiberInspecProbeOverview* thumbnail)
{
    if (record == nullptr || thumbnail == nullptr) {
        return false;
    }
    thumbnail->Initialise();
    const int32_t count = record->GetCount();
    // A picture of no bytes has no data to copy.
    return thumbnail->SetLength(count) && (count == 0 || thumbnail->SetData(record->GetBytes(), count));
}

// Text 1 of the record becomes the fibre's label and the label setting; texts 2 to 8 go to the
// trace information reached through the settings container. That information is shared, not kept
// per fibre, so each record's call sets it anew.
bool CTranslate::LoadMulticoreLabel(CGram* gram, CMulticoreFiberLabelParams* record, int32_t language,
                                    CMulticoreLabelData* label)
{
    if (gram == nullptr || record == nullptr || label == nullptr) {
        return false;
    }
    using translate_texts::CLanguageText;
    const CLanguageText text(record->GetText(1), kMcLabelTextSize, language);
    if (!label->SetText(text.Get())) {
        return false;
    }
    // The label area is optional and skipped when absent, whereas absent trace information below
    // makes the call return false, with the fibre's label already stored.
    if (CLabelBaseGram* labelGram = gram->GetLabelGram(); labelGram != nullptr) {
        labelGram->SetLabel(text.Get());
    }
    CMulticoreWaveformViewer* traceRecord = gram->GetMulticoreTraceRecord();
    CMiscInformation* misc = traceRecord != nullptr ? traceRecord->GetMiscInformation() : nullptr;
    if (misc == nullptr) {
        return false;
    }
    const auto cut = [&](int32_t n) { return CLanguageText(record->GetText(n), kMcLabelTextSize, language); };
    // Each cut text is a temporary that lives until the end of this return statement, so its
    // pointer is valid while its setter runs.
    return misc->SetMakerText(cut(2).Get()) && misc->SetOperator(cut(3).Get()) && misc->SetCableId(cut(4).Get()) &&
           misc->SetFiberId(cut(5).Get()) && misc->SetCableCode(cut(6).Get()) &&
           misc->SetOriginatingLocation(cut(7).Get()) && misc->SetTerminatingLocation(cut(8).Get()) &&
           misc->SetFiberTypeCode(translate_texts::FiberTypeNumberToCode(record->GetFiberType())) &&
           misc->SetCurrentDataCode(CSorGeneralParametersBlock::CurrentDataFlagToIndex(record->GetCurrentData()));
}
