#include "menus/callbacks/AcquisitionMenuActions.h"

#include "menus/callbacks/OperationLock.h"
#include "menus/engine/MenuManager.h"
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

void ResendPonSplitter(uint16_t mode)
{
    if (mode == kPonMode) {
        PresetSetting(kAreaAcquisition, 82, ReadSettingShort(kAreaAcquisition, 82));
    }
}

void CloseStackedAnalysisViews()
{
    MenuManager& manager = GetMenuManager();
    std::array<TView*, kAnalysisWalkViews> recorded{};
    size_t count = 0;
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
    while (count > 0) {
        recorded[--count]->Close();
    }
}

void RelayoutAnalysisViews()
{
    MenuManager& manager = GetMenuManager();
    for (MenuViewRole role : {MenuViewRole::AnalysisSetupMenu, MenuViewRole::AnalysisScrollDialog}) {
        if (TView* view = GetMenuView(role)) {
            manager.InvalidateView(view);
        }
    }
}

void OpenAdvancedAnalysis(uint16_t kind, MenuViewRole cluster)
{
    PresetSetting(kAreaAnalysis, 56, kind);
    OpenRoleView(cluster);
}

} // namespace

void CloseAnalysisMenus()
{
    if (ReadSettingShort(kAreaMenu, 87) != 0 && ReadSettingShort(kAreaAnalysis, 56) != 4) {
        CloseStackedAnalysisViews();
    }
    if (ReadSettingShort(kAreaMenu, 29) == 1) {
        PresetSetting(kAreaMenu, 29, ReadSettingShort(kAreaMenu, 21) == kAnalysisEventMapMode ? 3 : 2);
        RunSettingFunction(kAreaMenu, 5);
        RunSettingFunction(kAreaMenu, 120);
    }
}

void SetDefaultConditions(uint16_t /*value*/)
{
    SetAcquisitionCondition<kAreaAcquisition, 0>(0);
}

void SetAttenuationSetting(uint16_t value)
{
    SetAcquisitionCondition<kAreaAcquisition, 22>(value);
}

void SetPulseWidthSetting(uint16_t value)
{
    SetAcquisitionCondition<kAreaAcquisition, 21>(value);
}

void SetSamplingInterval(uint16_t value)
{
    SetAcquisitionCondition<kAreaAcquisition, 28>(value);
}

void SetAverageCount(uint16_t value)
{
    SetAcquisitionCondition<kAreaAcquisition, 26>(value);
}

void SetAverageTime(uint16_t value)
{
    SetAcquisitionCondition<kAreaAcquisition, 27>(value);
}

void SetWavelengthEntryOf(int32_t entry, uint16_t value)
{
    CloseAnalysisMenus();
    PresetSetting(kAreaAcquisition, 85, value, 0, entry);
}

void SetPonDistanceRange(uint16_t value)
{
    SetAcquisitionCondition<kAreaAcquisition, 20>(value);
    PauseMenuTask(kRangePauseMs);
    ResendPonSplitter(ReadSettingShort(kAreaAcquisition, 15));
}

void SetSimpleWavelength(uint16_t value)
{
    CloseAnalysisMenus();
    const uint16_t mode = ReadSettingShort(kAreaAcquisition, 15);
    PresetSetting(kAreaAcquisition, 16, value);
    ResendPonSplitter(mode);
}

void SetMeasurementMode(uint16_t mode)
{
    RunSettingLocked(mode, ReadSettingShort(kAreaAcquisition, 15), &ApplyMeasurementMode);
}

void ApplyMeasurementMode(uint16_t mode)
{
    if (mode != 1 || ReadSettingShort(kAreaAcquisition, 15) == 1) {
        CloseAnalysisMenus();
    }
    if (mode == kPonMode) {
        if (ReadSettingShort(kAreaAcquisition, 20) > kPonRangeLimit) {
            PresetSetting(kAreaAcquisition, 20, kPonRangeLimit);
        }
        PresetSetting(kAreaAcquisition, 24, kPonAverageMethod);
    }
    SetGramShort({kAreaAcquisition, 15, 0, 0}, mode);
    RelayoutAnalysisViews();
}

void SetReturnLossValue(int32_t value)
{
    SetAnalysisInt<kAreaAnalysis, 38>(value);
}

void SetEndOfFiberThreshold(int32_t value)
{
    SetAnalysisInt<kAreaAnalysis, 39>(value);
}

void SetSplitterLossValue(int32_t value)
{
    SetAnalysisInt<kAreaAnalysis, 128>(value);
}

void SetSplitterSearchValue(uint16_t value)
{
    PresetAnalysisValue<kAreaAnalysis, 129>(value);
}

int32_t IsAdaptTraceEditable()
{
    return ReadSettingShort(kAreaAcquisition, 33) != kAnalysisAutoSearchUnavailable ? 1 : 0;
}

void ApplyEventFixMode(uint16_t mode)
{
    if (mode == 1 || mode == 2) {
        PresetSetting(kAreaAnalysis, 43, 1);
        PresetSetting(kAreaMenu, 141, mode);
        return;
    }
    PresetSetting(kAreaAnalysis, 43, 0);
}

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

void OpenMultiTraceAnalysis()
{
    OpenAdvancedAnalysis(1, MenuViewRole::MultiTraceMenu);
}

void OpenTwoWayTraceAnalysis()
{
    OpenAdvancedAnalysis(2, MenuViewRole::TwoWayTraceAnalysisMenu);
}

void OpenDifferenceTraceAnalysis()
{
    OpenAdvancedAnalysis(3, MenuViewRole::DifferenceTraceMenu);
}

void OpenSectionAnalysis()
{
    OpenAdvancedAnalysis(4, MenuViewRole::SectionAnalysisMenu);
}
