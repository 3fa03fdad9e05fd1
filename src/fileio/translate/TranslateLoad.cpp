// Loading a trace file into a trace slot: the entry points and the groups of
// the trace, its markers, information records and analysis thresholds. The
// event table and the acquisition settings have files of their own.

#include "fileio/translate/Translate.h"

#include "analysis/search/SearchLevelScale.h"
#include "fileio/sor/SorVer2.h"
#include "fileio/translate/TranslateTexts.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "platform/values/CodeTables.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IIntervalAnalysisMarker.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/model/MiscInformation.h"
#include "trace/model/SystemInformation.h"
#include "trace/model/TraceServices.h"
#include "trace/model/Waveform.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <limits>

using translate_texts::CLanguageText;
using translate_texts::FileTimeToModel;
using translate_texts::SamplingIntervalOf;

namespace {

using Misc = CSorQuentaraSpecialMiscParametersBlock;
using Analysis = CSorQuentaraSpecialAnalysisParametersBlock;
using Acquisition = CSorQuentaraSpecialAcquisitionParametersBlock;

constexpr int32_t kNoExtraValue = -32768;          // extra values A and B
constexpr int32_t kNoExtraIndex = -1;
constexpr int32_t kSplitterLossWithoutFile = 3000; // adapter value of older files
constexpr uint16_t kPointInversion = 65535;        // file points hold 65535 - level
constexpr int32_t kAverageCountUnit = 1;           // averaging by count
constexpr int32_t kAverageCountAuto = 1;           // the "Auto" count code
constexpr int32_t kLastAverageCountCode = 16;
constexpr uint16_t kRevisionWithShiftedCounts = 110;
constexpr char kShiftedCountsSoftware[] = "1.05";
constexpr char kOptionListMarker[] = "/DF";

// The file's points on the model's sampling grid. The model keeps the
// sampling interval in whole 10-ps units; a data spacing that is not a whole
// number of them (spacing / 1000 with a fraction, as some other makers'
// files have) would shift every point after the first by a growing amount,
// so such a trace is laid onto the truncated interval point by point, each
// grid point taking the file point nearest in time: the trace keeps its
// length in time and its points their values (a point is repeated now and
// then, none is averaged).
class FileTraceGrid {
public:
    FileTraceGrid(int32_t dataSpacing, int32_t interval, int32_t fileCount)
        : exactInterval_(dataSpacing / 1000.0), interval_(interval), fileCount_(fileCount)
    {
    }

    bool IsExact() const { return interval_ <= 0 || exactInterval_ <= interval_ || fileCount_ < 2; }

    // The points the trace spans on the model's grid, within the data-point
    // limit.
    int32_t GridCount() const
    {
        const double span = (fileCount_ - 1) * exactInterval_ / interval_;
        return static_cast<int32_t>(std::min<double>(span + 1.0, TraceDataPointLimit()));
    }

    void Load(const uint16_t* points, IWaveform& trace) const
    {
        const auto level = [points](int32_t i) { return static_cast<uint16_t>(kPointInversion - points[i]); };
        if (IsExact()) {
            for (int32_t i = 0; i < fileCount_; ++i) {
                trace.SetDataPoint(i, level(i));
            }
            return;
        }
        const int32_t count = GridCount();
        const double step = interval_ / exactInterval_;
        for (int32_t j = 0; j < count; ++j) {
            const auto i = static_cast<int32_t>(std::min(j * step + 0.5, static_cast<double>(fileCount_ - 1)));
            trace.SetDataPoint(j, level(i));
        }
    }

private:
    double exactInterval_;
    int32_t interval_;
    int32_t fileCount_;
};

// Text-field sizes of the information records.
constexpr size_t kInformationText = 37;
constexpr size_t kLanguageCodeText = 3;
constexpr size_t kSupplierNameText = 50;
constexpr size_t kModuleSerialText = 11;
constexpr size_t kFileNameText = 257;
constexpr size_t kVersionText = 6;
constexpr size_t kIdentificationText = 16;
constexpr size_t kOptionListText = 100;

// Levels of another maker that lie far above the instrument's scale are
// searched lowered onto it; the trace keeps the file's levels.
void LoadSearchLevelShift(const IWaveform* trace, IAutoSearchAdapter* adapter, uint16_t loadPoints)
{
    if (trace == nullptr || adapter == nullptr || loadPoints == 0 || trace->GetDataPoints() == nullptr) {
        return;
    }
    const auto count = static_cast<size_t>(std::clamp(trace->GetDataPointCount(), 0, TraceDataPointLimit()));
    adapter->SetSearchLevelShift(
        search_level_scale::MeasureLevelShift(std::span<const uint16_t>(trace->GetDataPoints(), count)));
}

int32_t SaturateToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The trace's acquisition mode of the measurement-mode text: "Unknown" 0,
// "RealTime" 2, any other text (averaged) 1.
int32_t TraceAcquisitionModeOf(const char* text)
{
    const int32_t mode = Acquisition::MeasurementModeToIndex(text);
    if (mode == 0 && std::strcmp(text, Acquisition::IndexToMeasurementMode(0)) != 0) {
        return 1;
    }
    return mode;
}

// The averaging-count code of the file; files of one software release wrote
// the codes shifted by two.
int32_t AverageCountCodeOf(CSorVer2& fileData)
{
    const Acquisition& acquisition = *fileData.GetSpecialBlock()->GetAcquisitionParametersBlock();
    const int32_t code = Acquisition::AverageCountCodeToIndex(acquisition.GetAverageCountCode());
    const char* software = fileData.GetSupplierParametersBlock()->GetSoftwareRevision();
    const bool shifted = std::strncmp(software, kShiftedCountsSoftware, std::strlen(kShiftedCountsSoftware)) == 0 &&
                         fileData.GetSpecialBlock()->GetMapBlockHeader()->GetRevision() == kRevisionWithShiftedCounts;
    if (!shifted || code == kAverageCountAuto) {
        return code;
    }
    return code == 0 ? kLastAverageCountCode : code - 2;
}

// Threshold values of the file cut to their step of 10.
int32_t CutToTen(int32_t value)
{
    return value / 10 * 10;
}

uint16_t ReadDisplayViewMode(const CGram& gram)
{
    return ReadSetting(gram.GetDisplayGram(), &CDisplayBaseGram::GetFunction38);
}

uint16_t ReadLabelSetting(const CGram& gram)
{
    return ReadSetting(gram.GetLabelGram(), &CLabelBaseGram::GetFunction15);
}

// The label values that a file without label settings leaves as they were.
void RestoreLabelValues(CMiscInformation& misc, const CMiscInformation& kept)
{
    misc.SetMakerCode(kept.GetMakerCode());
    misc.SetMakerNumber(kept.GetMakerNumber());
    misc.SetItemCount(kept.GetItemCount());
    misc.SetItemIndex(kept.GetItemIndex());
    misc.SetMakerText2(kept.GetMakerText2());
}

} // namespace

int32_t CTranslate::RangeCodeAtOrAbove(int32_t rangeTime)
{
    return lumidoc::values::DistanceRangeCodeAbove(rangeTime);
}

bool CTranslate::LoadSettingsFromFile(CSorVer2* fileData, CGram* gram, int32_t traceIndex)
{
    if (fileData == nullptr || gram == nullptr) {
        return false;
    }
    return LoadAcquisitionSettings(fileData, gram, traceIndex) && LoadDisplaySettings(fileData, gram) &&
           LoadAnalysisSettings(fileData, gram);
}

bool CTranslate::LoadDisplaySettings(CSorVer2* fileData, CGram* gram)
{
    return fileData != nullptr && gram != nullptr;
}

bool CTranslate::LoadAnalysisSettings(CSorVer2*, CGram*)
{
    return true;
}

bool CTranslate::LoadTraceFromFile(CSorVer2* fileData, IWaveformViewer* viewer, const char* sourceText,
                                   int32_t language, uint16_t loadPoints, CGram* gram)
{
    if (fileData == nullptr || viewer == nullptr || sourceText == nullptr || gram == nullptr) {
        return false;
    }
    CSorQuentaraSpecialBlock& special = *fileData->GetSpecialBlock();
    Analysis& analysis = *special.GetAnalysisParametersBlock();
    CSorQuentaraSpecialViewParametersBlock& view = *special.GetViewParametersBlock();

    const int32_t fileLanguage =
        lumidoc::values::LanguageAbbreviationToCode(fileData->GetGeneralParametersBlock()->GetLanguageCode());
    const int32_t textLanguage = fileLanguage != -1 ? fileLanguage : language;

    CMiscInformation* misc = viewer->GetMiscInformation();
    const CMiscInformation keptMisc = misc != nullptr ? *misc : CMiscInformation{};
    viewer->Initialise();

    const int32_t setupCount = special.GetSetupParametersBlock()->GetPointCount();
    IWaveform* trace = viewer->GetWaveform();
    IEventList* eventList = viewer->GetEventList();
    IMarker* marker = viewer->GetMarker();

    LoadWaveform(fileData, trace, loadPoints);
    if (!LoadEventList(fileData, eventList, textLanguage) && eventList != nullptr) {
        eventList->Initialise(true);
    }
    if (marker != nullptr) {
        marker->SetApproximationMethod(Analysis::ApproximationToIndex(analysis.GetFreeMarkerApproximation()), true);
        if (analysis.GetHasFreeMarkerPoints() != 0 && !LoadMarker(fileData, marker)) {
            marker->Initialise();
        }
    }
    LoadAcquisitionParameter(fileData, viewer->GetAcquisitionParameter(),
                             trace != nullptr ? trace->GetAcquisitionMode() : 0);
    LoadMiscInformation(fileData, misc, textLanguage, loadPoints, ReadLabelSetting(*gram));
    if (misc != nullptr && special.GetMiscParametersBlock()->GetHasLabelSettings() == 0) {
        RestoreLabelValues(*misc, keptMisc);
    }
    LoadSystemInformation(fileData, viewer->GetSystemInformation(), sourceText, textLanguage);
    LoadAnalysisThresholds(fileData, viewer->GetAutoSearchAdapter());
    LoadSearchLevelShift(trace, viewer->GetAutoSearchAdapter(), loadPoints);
    LoadIntervalMarker(fileData, viewer->GetIntervalMarker());

    const auto isSetupIndex = [setupCount](int32_t index) { return index >= 0 && index < setupCount; };
    if (analysis.GetHasCursor() != 0 && isSetupIndex(analysis.GetCursorPoint())) {
        viewer->SetCursorPoint(analysis.GetCursorPoint());
    }
    viewer->SetZoomSpan(std::max(view.GetZoomSpan(), 0));
    viewer->SetStartPoint(isSetupIndex(view.GetStartPoint()) ? view.GetStartPoint() : 0);

    const CSystemInformation* system = viewer->GetSystemInformation();
    if (system != nullptr && system->GetSystemFlag() == 1) {
        const uint16_t viewMode = ReadDisplayViewMode(*gram);
        const bool referenceMode = eventList != nullptr && eventList->HasReferenceEvent();
        if ((viewMode == 0 && view.GetViewFlag() == 1 && referenceMode) || (viewMode == 1 && view.GetViewFlag() == 0)) {
            viewer->SetZoomSpan(0);
        }
    }
    if (viewer->GetZoomSpan() > 0) {
        viewer->ClampStartIfMaster();
    }
    viewer->SetLevelRange(view.GetLevelRange());
    viewer->SetLevelScale(view.GetLevelScale());
    viewer->SetLevelPosition(view.GetLevelPosition());
    return true;
}

bool CTranslate::LoadWaveform(CSorVer2* fileData, IWaveform* trace, uint16_t loadPoints)
{
    if (fileData == nullptr || trace == nullptr) {
        return false;
    }
    const CSorGeneralParametersBlock& general = *fileData->GetGeneralParametersBlock();
    const CSorFixedParametersBlock& fixed = *fileData->GetFixedParametersBlock();
    CSorQuentaraSpecialBlock& special = *fileData->GetSpecialBlock();
    const Analysis& analysis = *special.GetAnalysisParametersBlock();
    const Acquisition& acquisition = *special.GetAcquisitionParametersBlock();

    trace->SetDateTime(int64_t{fixed.GetDateTimeStamp()});
    trace->SetWavelength(general.GetNominalWavelength());

    // A range time that is not one of the distance ranges becomes the next
    // longer range; past the longest there is none (-1), which the trace
    // refuses, keeping its own.
    int32_t range = SaturateToInt32(FileTimeToModel(fixed.GetAcquisitionRange()));
    trace->SetFileAcquisitionRange(0);
    if (lumidoc::values::DistanceToDistanceRangeCode(range) == 0) {
        trace->SetFileAcquisitionRange(range);
        range = lumidoc::values::DistanceRangeCodeToDistance(RangeCodeAtOrAbove(range));
    }
    trace->SetAcquisitionRange(range);
    trace->SetPulseWidth(fixed.GetPulseWidth());
    trace->SetBackscatterCoefficient(CutToTen(-int32_t{analysis.GetBackscatterCoefficient()}));
    trace->SetFileBackscatterCoefficient(fileData->GetReplacedBackscatter());
    trace->SetGroupIndex(fixed.GetGroupIndex());

    int32_t fiberType = Misc::FiberTypeTextToIndex(special.GetMiscParametersBlock()->GetFiberTypeText());
    if (fiberType == 0) {
        constexpr uint16_t kMultimodeFiber = 651;
        fiberType = general.GetFiberType() == kMultimodeFiber ? 2 : 1;
    }
    trace->SetFiberType(fiberType);

    const int32_t setupCount = special.GetSetupParametersBlock()->GetPointCount();
    const int32_t interval = SamplingIntervalOf(fixed);
    const FileTraceGrid grid(fixed.GetDataSpacing(), interval, std::clamp(setupCount, 0, CSorDataPointsBlock::kPointCapacity));
    trace->SetDataPointCount(grid.IsExact() ? setupCount : grid.GridCount());
    trace->SetSamplingInterval(interval);
    trace->SetAcquisitionOffset(SaturateToInt32(FileTimeToModel(fixed.GetAcquisitionOffset())));
    if (loadPoints != 0) {
        grid.Load(fileData->GetDataPointsBlock()->GetPoints(), *trace);
    }
    trace->SetAverageCount(fixed.GetAverageCount());
    trace->SetAveragingTime(fixed.GetAveragingTime() / 10);
    trace->SetAveragingTimeTenths(static_cast<uint16_t>(fixed.GetAveragingTime()));
    trace->SetLevelLimit(analysis.GetLevelLimit());
    trace->SetAnalysisLevel(analysis.GetAnalysisLevel());
    trace->SetAcquisitionMode(TraceAcquisitionModeOf(acquisition.GetMeasurementMode()));

    const bool hasAB = acquisition.GetHasExtraValuesAB() == 1;
    trace->SetExtraValueA(hasAB ? static_cast<int16_t>(acquisition.GetExtraValueA()) : kNoExtraValue);
    trace->SetExtraValueB(hasAB ? static_cast<int16_t>(acquisition.GetExtraValueB()) : kNoExtraValue);
    trace->SetExtraValueC(acquisition.GetHasExtraValueC() == 1 ? acquisition.GetExtraValueC() : 0);
    trace->SetExtraShortA(acquisition.GetHasShortValueA() == 1 ? acquisition.GetShortValueA() : 0);
    trace->SetExtraShortB(acquisition.GetHasShortValueB() == 1 ? acquisition.GetShortValueB() : 0);
    trace->SetExtraIndex(acquisition.GetHasIndexValue() == 1 ? acquisition.GetIndexValue() : kNoExtraIndex);

    static_assert(CWaveform::kExtraListSize == Acquisition::kValueListCapacity);
    std::array<int32_t, CWaveform::kExtraListSize> list{};
    int32_t listCount = 0;
    if (acquisition.GetHasValueList() == 1) {
        // The list has room for six values: a longer file list gives its first six.
        listCount = std::min<int32_t>(acquisition.GetValueListCount(), CWaveform::kExtraListSize);
        for (int32_t i = 0; i < listCount; ++i) {
            list[static_cast<size_t>(i)] = acquisition.GetValueListEntry(i);
        }
    }
    trace->SetExtraListCount(listCount);
    trace->SetExtraList(list.data());
    return true;
}

bool CTranslate::LoadMarker(CSorVer2* fileData, IMarker* marker)
{
    if (fileData == nullptr || marker == nullptr) {
        return false;
    }
    const Analysis& analysis = *fileData->GetSpecialBlock()->GetAnalysisParametersBlock();
    marker->SetEditChecking(false);
    for (size_t i = 0; i < translate_texts::kFreeMarkerKinds.size(); ++i) {
        if (!marker->SetMarkerPoint(translate_texts::kFreeMarkerKinds[i],
                                    analysis.GetFreeMarkerPoint(static_cast<int32_t>(i)))) {
            return false;
        }
    }
    marker->SetEditChecking(true);
    return true;
}

// The trace mode takes no part in loading: the record holds its own codes.
bool CTranslate::LoadAcquisitionParameter(CSorVer2* fileData, CAcquisitionParameter* parameters, int32_t)
{
    if (fileData == nullptr || parameters == nullptr) {
        return false;
    }
    const Acquisition& acquisition = *fileData->GetSpecialBlock()->GetAcquisitionParametersBlock();
    constexpr int32_t kNormalSpeed = 2;
    if (!parameters->SetFlagA(acquisition.GetAcqFlag1()) || !parameters->SetFlagB(acquisition.GetAcqFlag2()) ||
        !parameters->SetMeasurementMode(Acquisition::SpeedModeToIndex(acquisition.GetSpeedMode())) ||
        !parameters->SetSettingCode(Acquisition::SettingModeToIndex(acquisition.GetSettingMode())) ||
        !parameters->SetSearchValue(acquisition.GetAcqValue1()) ||
        !parameters->SetFlagC(parameters->GetMeasurementMode() == kNormalSpeed ? 1 : acquisition.GetAcqFlag3()) ||
        !parameters->SetFlagD(acquisition.GetAcqFlag4()) || !parameters->SetFlagE(acquisition.GetAcqFlag5()) ||
        !parameters->SetAveragingUnit(Acquisition::AverageUnitToIndex(acquisition.GetAverageUnit()))) {
        return false;
    }
    const bool averagingStored =
        parameters->GetAveragingUnit() == kAverageCountUnit
            ? parameters->SetAverageCountCode(AverageCountCodeOf(*fileData))
            : parameters->SetAveragingTimeCode(Acquisition::AverageTimeCodeToIndex(acquisition.GetAverageTimeCode()));
    return averagingStored && parameters->SetFlagG(acquisition.GetAcqFlag6());
}

bool CTranslate::LoadMiscInformation(CSorVer2* fileData, CMiscInformation* misc, int32_t language,
                                     uint16_t loadPoints, int32_t labelSetting)
{
    if (fileData == nullptr || misc == nullptr) {
        return false;
    }
    const CSorGeneralParametersBlock& general = *fileData->GetGeneralParametersBlock();
    const Misc& block = *fileData->GetSpecialBlock()->GetMiscParametersBlock();
    const auto text = [language](const char* source) {
        return CLanguageText(source, kInformationText, language);
    };

    misc->SetOperator(text(general.GetOperator()).Get());
    misc->SetMakerText(text(block.GetSecondIdText()).Get());
    misc->SetCableId(text(general.GetCableId()).Get());
    misc->SetFiberId(text(general.GetFiberId()).Get());
    misc->SetFiberTypeCode(translate_texts::FiberTypeNumberToCode(general.GetFiberType()));
    misc->SetFiberTypeGiven(translate_texts::IsKnownFiberTypeNumber(general.GetFiberType()));
    misc->SetOriginatingLocation(text(general.GetOriginatingLocation()).Get());
    misc->SetTerminatingLocation(text(general.GetTerminatingLocation()).Get());
    misc->SetCableCode(text(general.GetCableCode()).Get());
    misc->SetCurrentDataCode(CSorGeneralParametersBlock::CurrentDataFlagToIndex(general.GetCurrentDataFlag()));
    misc->SetCurrentDataText(text(general.GetCurrentDataFlag()).Get());
    if (loadPoints != 0 || labelSetting == 0) {
        misc->SetComment(text(general.GetComment()).Get());
    }
    if (!misc->SetMakerCode(Misc::LabelFormatToIndex(block.GetLabelFormat())) ||
        !misc->SetMakerNumber(block.GetLabelNumber())) {
        return false;
    }
    if (block.GetHasLabelSuffix() != 0) {
        if (!misc->SetItemCount(Misc::LabelSuffixRangeToIndex(block.GetLabelSuffixRange())) ||
            !misc->SetItemIndex(block.GetLabelSuffixPosition())) {
            return false;
        }
    } else {
        misc->SetItemCount(0);
    }
    misc->SetMakerText2(text(block.GetLabelText()).Get());
    return true;
}

bool CTranslate::LoadSystemInformation(CSorVer2* fileData, CSystemInformation* system, const char* sourceText,
                                       int32_t language)
{
    if (fileData == nullptr || system == nullptr) {
        return false;
    }
    const CSorSupplierParametersBlock& supplier = *fileData->GetSupplierParametersBlock();
    CSorQuentaraSpecialBlock& special = *fileData->GetSpecialBlock();
    const CSorQuentaraSpecialSystemParametersBlock& block = *special.GetSystemParametersBlock();
    const auto text = [language](const char* source, size_t size) { return CLanguageText(source, size, language); };

    system->SetFileName(text(sourceText, kFileNameText).Get());
    system->SetLanguageCode(text(fileData->GetGeneralParametersBlock()->GetLanguageCode(), kLanguageCodeText).Get());
    system->SetSupplierName(text(supplier.GetSupplierName(), kSupplierNameText).Get());
    system->SetMainframeId(text(supplier.GetMainframeId(), kInformationText).Get());
    system->SetMainframeSerialNumber(text(supplier.GetMainframeSerialNumber(), kInformationText).Get());
    system->SetOpticalModuleId(text(supplier.GetOpticalModuleId(), kInformationText).Get());
    system->SetOpticalModuleSerialNumber(text(supplier.GetOpticalModuleSerialNumber(), kModuleSerialText).Get());
    system->SetSoftwareRevision(text(supplier.GetSoftwareRevision(), kInformationText).Get());
    system->SetSystemCode(Misc::InstrumentVariantToIndex(special.GetMiscParametersBlock()->GetInstrumentVariant()));
    system->SetSystemTextA(text(block.GetSystemIdText1(), kVersionText).Get());
    system->SetSystemTextB(text(block.GetSystemIdText2(), kVersionText).Get());
    system->SetSystemTextC(text(block.GetSystemIdText3(), kIdentificationText).Get());
    system->SetSystemTextD(text(block.GetSystemIdText4(), kIdentificationText).Get());
    system->SetSystemTextE(text(block.GetSystemIdText5(), kIdentificationText).Get());
    system->SetSystemTextF(text(block.GetSystemIdText6(), kIdentificationText).Get());
    system->SetSystemTextG(text(block.GetSystemNote(), kOptionListText).Get());
    system->SetSystemFlag(std::strstr(system->GetSystemTextG(), kOptionListMarker) != nullptr ? 1 : 0);
    return true;
}

bool CTranslate::LoadAnalysisThresholds(CSorVer2* fileData, IAutoSearchAdapter* adapter)
{
    if (fileData == nullptr || adapter == nullptr) {
        return false;
    }
    const CSorFixedParametersBlock& fixed = *fileData->GetFixedParametersBlock();
    const Analysis& analysis = *fileData->GetSpecialBlock()->GetAnalysisParametersBlock();
    adapter->SetSpliceLossThreshold(CutToTen(fixed.GetLossThreshold()));
    adapter->SetReturnLossThreshold(CutToTen(analysis.GetReturnLossThreshold()));
    adapter->SetFirstEndOfFiberThreshold(CutToTen(fixed.GetEndOfFiberThreshold()));
    if (analysis.GetHasAdapterValues() == 1) {
        adapter->SetSplitterLossThreshold(CutToTen(analysis.GetAdapterValue()));
        adapter->SetFixedMaximumFlag(analysis.GetAdapterSwitch());
    } else {
        adapter->SetSplitterLossThreshold(kSplitterLossWithoutFile);
        adapter->SetFixedMaximumFlag(0);
    }
    return true;
}

bool CTranslate::LoadIntervalMarker(CSorVer2* fileData, IIntervalAnalysisMarker* marker)
{
    if (fileData == nullptr || marker == nullptr) {
        return false;
    }
    CSorQuentaraSpecialBlock& special = *fileData->GetSpecialBlock();
    const CSorQuentaraSpecialSectionAnalysisParametersBlock& section = *special.GetSectionAnalysisParametersBlock();
    const int32_t count = special.GetSetupParametersBlock()->GetPointCount();
    const int32_t start = section.GetSectionStart();
    const int32_t end = section.GetSectionEnd();
    if (start < 0 || start >= count || end < 0 || end >= count || end < start) {
        return false;
    }
    marker->SetStart(start);
    marker->SetEnd(end);
    marker->SetApproximationMethod(Analysis::ApproximationToIndex(section.GetSectionApproximation()));
    marker->SetOrigin(section.GetSectionReferencePoint());
    marker->SetAutomatic(false);
    return true;
}
