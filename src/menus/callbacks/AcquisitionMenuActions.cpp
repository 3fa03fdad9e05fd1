/*
 * Carries out the choices made on the acquisition and analysis setup screens by writing settings
 * in the parameter store. Acquisition setters first call CloseAnalysisMenus, which closes stacked
 * analysis views and leaves the OTDR view setting 1, and then write their value. A measurement
 * mode change goes through RunSettingLocked to ApplyMeasurementMode, which adjusts dependent
 * settings before it writes the mode. The analysis thresholds and the event fix choices are
 * written without closing those menus.
 */
#include "menus/callbacks/AcquisitionMenuActions.h"

#include "menus/callbacks/OperationLock.h"
#include "menus/engine/MenuManager.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/MenuFunction.h"
#include "widgets/core/View.h"

#include <array>
#include <mutex>

namespace {

constexpr uint16_t kPonMode = 5;
constexpr uint16_t kAnalysisEventMapMode = 13;
constexpr uint16_t kPonRangeLimit = 1000;
constexpr uint16_t kPonAverageMethod = 2;
constexpr uint16_t kAnalysisAutoSearchUnavailable = 0xFFFE; // -2
constexpr int32_t kRangePauseMs = 100;
// The walk never records more views than the stack can hold in practice.
constexpr size_t kAnalysisWalkViews = 16;

// Writes the first split ratio back with the value it already has, so the point is the write
// itself and not a change of value. In modes other than 5 nothing happens.
void ResendPonSplitter(uint16_t mode)
{
    if (mode == kPonMode) {
        PresetSetting(kAreaAcquisition, AcquisitionFunction::FirstSplitRatio,
                      ReadSettingShort(kAreaAcquisition, AcquisitionFunction::FirstSplitRatio));
    }
}

// Works in two passes, recording and then closing, so that the next links are all read before the
// first Close.
void CloseStackedAnalysisViews()
{
    MenuManager& manager = GetMenuManager();
    std::array<TView*, kAnalysisWalkViews> recorded{};
    size_t count = 0;
    // The menus and a view with a stop mark end the walk before they are recorded and stay open.
    // The box radio is recorded first and then ends it, so it is closed as well. With neither
    // found, the walk goes on to the end of the list or to 16 views.
    for (TView* view = manager.GetActiveView(); view != nullptr && count < recorded.size(); view = view->GetNext()) {
        if (IsMenuView(view, MenuViewRole::FibrographMenu) || IsMenuView(view, MenuViewRole::OtdrMenu) ||
            view->GetStopMark() != 0) {
            break;
        }
        recorded[count++] = view;
        if (IsMenuView(view, MenuViewRole::AnalysisBoxRadio)) {
            break;
        }
    }
    // Runs backwards over the record: for A on top of B on top of the box radio, the radio closes
    // first, then B, then A.
    while (count > 0) {
        recorded[--count]->Close();
    }
}

void RelayoutAnalysisViews()
{
    MenuManager& manager = GetMenuManager();
    for (MenuViewRole role : {MenuViewRole::AnalysisSetupMenu, MenuViewRole::AnalysisScrollDialog}) {
        // A role without a view at present is skipped.
        if (TView* view = GetMenuView(role)) {
            manager.InvalidateView(view);
        }
    }
}

} // namespace

// The two parts have separate conditions, so the OTDR view setting is handled even when no views
// were closed.
void CloseAnalysisMenus()
{
    if (ReadSettingShort(kAreaMenu, MenuFunction::EventAnalysisAvailable) != 0 &&
        ReadSettingShort(kAreaAnalysis, AnalysisFunction::AnalysisMode) != 4) {
        CloseStackedAnalysisViews();
    }
    // View 1 is replaced by 3 when the instrument function is 13 and by 2 otherwise, and this is
    // written before the step back and the exit run.
    if (ReadSettingShort(kAreaMenu, MenuFunction::OtdrView) == 1) {
        PresetSetting(kAreaMenu, MenuFunction::OtdrView,
                      ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction) == kAnalysisEventMapMode ? 3 : 2);
        RunSettingFunction(kAreaMenu, MenuFunction::StepBack);
        RunSettingFunction(kAreaMenu, MenuFunction::ExitEventAnalysis);
    }
}

// The argument is ignored and 0 is written whatever the menu passes.
void SetDefaultConditions(uint16_t /*value*/)
{
    SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::RestoreDefaultConditions>(0);
}

void SetAttenuationSetting(uint16_t value)
{
    SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::Attenuation>(value);
}

void SetPulseWidthSetting(uint16_t value)
{
    SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::PulseWidth>(value);
}

void SetSamplingInterval(uint16_t value)
{
    SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::SamplingInterval>(value);
}

void SetAverageCount(uint16_t value)
{
    SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::AverageIndex>(value);
}

void SetAverageTime(uint16_t value)
{
    SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::AverageTime>(value);
}

void SetWavelengthEntryOf(int32_t entry, uint16_t value)
{
    CloseAnalysisMenus();
    PresetSetting(kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, value, 0, entry);
}

// The order matters: the range is written, the menu task pauses, and only then is the mode read
// and the splitter value sent again.
void SetPonDistanceRange(uint16_t value)
{
    SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::DistanceRange>(value);
    PauseMenuTask(kRangePauseMs);
    ResendPonSplitter(ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting));
}

void SetSimpleWavelength(uint16_t value)
{
    CloseAnalysisMenus();
    // The mode is taken before the wavelength is written, so the decision to send the splitter
    // value again rests on the mode in force at the time of the choice.
    const uint16_t mode = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting);
    PresetSetting(kAreaAcquisition, AcquisitionFunction::Wavelength, value);
    ResendPonSplitter(mode);
}

// Hands over the wanted mode, the present mode and the function that applies it.
// ApplyMeasurementMode takes no lock itself, so a direct call goes around it.
void SetMeasurementMode(uint16_t mode)
{
    RunSettingLocked(mode, ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting),
                     &ApplyMeasurementMode);
}

void ApplyMeasurementMode(uint16_t mode)
{
    // Compares with the mode still stored, so it must come before the write below. Going from 5 to
    // 1 leaves the menus open, while 1 to 1 and 1 to 5 close them.
    if (mode != 1 || ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting) == 1) {
        CloseAnalysisMenus();
    }
    if (mode == kPonMode) {
        // Only a larger range is changed: 2000 becomes 1000, and 500 stays.
        if (ReadSettingShort(kAreaAcquisition, AcquisitionFunction::DistanceRange) > kPonRangeLimit) {
            PresetSetting(kAreaAcquisition, AcquisitionFunction::DistanceRange, kPonRangeLimit);
        }
        PresetSetting(kAreaAcquisition, AcquisitionFunction::AverageMode, kPonAverageMethod);
    }
    SetGramShort({kAreaAcquisition, AcquisitionFunction::MeasurementSetting, 0, 0}, mode);
    // Comes after the mode is written, so the views are not invalidated while the old mode is
    // still the last one sent.
    RelayoutAnalysisViews();
}

void SetReturnLossValue(int32_t value)
{
    SetAnalysisInt<kAreaAnalysis, AnalysisFunction::ReturnLossThreshold>(value);
}

void SetEndOfFiberThreshold(int32_t value)
{
    SetAnalysisInt<kAreaAnalysis, AnalysisFunction::EndOfFiberThreshold>(value);
}

void SetSplitterLossValue(int32_t value)
{
    SetAnalysisInt<kAreaAnalysis, AnalysisFunction::SplitterLossThreshold>(value);
}

void SetSplitterSearchValue(uint16_t value)
{
    PresetAnalysisValue<kAreaAnalysis, AnalysisFunction::SplitterState>(value);
}

// The marker is compared as the unsigned 16-bit value 65534; a plain -2 would not equal an
// unsigned reading.
int32_t IsAdaptTraceEditable()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AutoEventSearch) != kAnalysisAutoSearchUnavailable
                   ? 1
                   : 0;
}

// Modes 1 and 2 switch the fix state on and then store which one is meant. Any other value only
// switches the state off and does not touch the stored mode.
void ApplyEventFixMode(uint16_t mode)
{
    if (mode == 1 || mode == 2) {
        PresetSetting(kAreaAnalysis, AnalysisFunction::EventFixState, 1);
        PresetSetting(kAreaMenu, MenuFunction::EventFixMode, mode);
        return;
    }
    PresetSetting(kAreaAnalysis, AnalysisFunction::EventFixState, 0);
}

// As in the two handlers below, the argument is unused, and the setting is written before the top
// view closes.
void SelectEventFixOff(uint16_t /*value*/)
{
    ApplyEventFixMode(0);
    CloseTopView();
}

void SelectEventFixAppend(uint16_t /*value*/)
{
    ApplyEventFixMode(1);
    CloseTopView();
}

void SelectEventFixMaster(uint16_t /*value*/)
{
    ApplyEventFixMode(2);
    CloseTopView();
}
