/*
 * Turns stored settings into the small numbers that dialogs use to enable controls, pick switcher
 * rows and choose pages. Many predicates pass their own test through EditableAnd, which adds the
 * open-fibre lock of AnalysisSettingsEditable. Page selectors combine the unit model group with an
 * analysis kind, taken either from the menu setting or from the one piece of state kept here,
 * analysisKindCopy.
 */
#include "menus/callbacks/AnalysisSetupSelectors.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberFunction.h"

#include <atomic>

namespace {

constexpr uint16_t kSetupMultiFiberFunction = 7;
constexpr uint16_t kSetupUnitWithoutSplitter = 9;
constexpr uint16_t kSetupAutomaticRange = 1;

// Starts at 0, so the project page is the first one of its model group until SetAnalysisKindCopy
// is called. That call leaves the menu's own SetupPage setting as it was.
std::atomic<uint16_t> analysisKindCopy{0};

uint16_t SetupMenuValue(int32_t function)
{
    return ReadSettingShort(kAreaMenu, function);
}

uint16_t SetupAnalysisValue(int32_t function)
{
    return ReadSettingShort(kAreaAnalysis, function);
}

uint16_t SetupAcquisitionValue(int32_t function)
{
    return ReadSettingShort(kAreaAcquisition, function);
}

int32_t EditableAnd(bool test)
{
    // The lock and the test are joined before the conditional applies. The test arrives as an
    // argument, so the caller has read its setting even when the lock decides the answer.
    return AnalysisSettingsEditable() != 0 && test ? 1 : 0;
}

int32_t EditableWithMenuFlag(int32_t function)
{
    return EditableAnd(SetupMenuValue(function) == 1);
}

uint8_t PageOfKind(uint16_t kind)
{
    // Any other kind falls back to page 0, which is also the page of group 0 with kind 0. Kinds 0
    // and 1 give pages 0 to 5: group 2 with kind 1 is 2 * 2 + 1 = 5.
    if (kind > 1) {
        return 0;
    }
    return static_cast<uint8_t>(2 * GetUnitModelGroup() + kind);
}

} // namespace

int32_t AnalysisSettingsEditable()
{
    if (SetupMenuValue(MenuFunction::InstrumentFunction) != kSetupMultiFiberFunction) {
        return 1;
    }
    // The host is asked only in the multi-fibre mode; in other modes the settings stay editable
    // whatever the open fibre is called.
    return GetMenuCallbackHost().HasFiberNumberSuffix() ? 0 : 1;
}

int32_t IsProjectUnitCountEditable()
{
    return EditableAnd(ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::TapeType) == 0);
}

int32_t IsProjectTapeNoEditable()
{
    return EditableAnd(ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::OverHundredFibers) != 1);
}

int32_t IsEventSearchEditable()
{
    return EditableWithMenuFlag(143);
}

int32_t IsFiberInUseAlarmEditable()
{
    return EditableWithMenuFlag(75);
}

int32_t IsProjectWavelength2Editable()
{
    return EditableWithMenuFlag(63);
}

int32_t IsProjectWavelength3Editable()
{
    return EditableWithMenuFlag(64);
}

int32_t IsProjectWavelength4Editable()
{
    return EditableWithMenuFlag(65);
}

int32_t IsProjectRangeEditable()
{
    return EditableWithMenuFlag(69);
}

int32_t IsProjectPulseWidthEditable()
{
    return EditableWithMenuFlag(70);
}

int32_t IsProjectAttenuationEditable()
{
    return EditableWithMenuFlag(71);
}

int32_t IsProjectPonCheckEditable()
{
    return EditableWithMenuFlag(72);
}

int32_t IsProjectEndPointEditable()
{
    return EditableAnd(IsEndOfFiberEditable() != 0);
}

int32_t IsProjectSecondEndPointEditable()
{
    return EditableAnd(IsSplitterLossEditable() != 0);
}

int32_t IsEndOfFiberEditable()
{
    // Pairs with IsSplitterLossEditable: state 0 enables the end alone, 1 the splitter loss alone,
    // and any other value both.
    return SetupAnalysisValue(AnalysisFunction::SplitterState) != 1 ? 1 : 0;
}

int32_t IsSplitterLossEditable()
{
    return SetupAnalysisValue(AnalysisFunction::SplitterState) != 0 ? 1 : 0;
}

int32_t IsPassFailEndPointEditable()
{
    return IsSplitterLossEditable() != 0 && SetupMenuValue(MenuFunction::JudgementEditable) != 0 ? 1 : 0;
}

int32_t IsPonPulseWidthEditable()
{
    return SetupMenuValue(MenuFunction::PulseWidthEditable) != 0 &&
                           SetupAcquisitionValue(AcquisitionFunction::StepRun) != 1
                   ? 1
                   : 0;
}

int32_t HasSplitterStage()
{
    return SetupAcquisitionValue(AcquisitionFunction::SplitterStages) != 0 ? 1 : 0;
}

int32_t IsSplitterStageEditable()
{
    return ReadSettingShort(kAreaCalibrateOTDR, CalibrateOTDRFunction::ModuleType) != kSetupUnitWithoutSplitter ? 1 : 0;
}

int32_t IsLaunchFiberDistanceEditable()
{
    // A setting other than 0 or 1 disables both the distance and the event control.
    return SetupAnalysisValue(AnalysisFunction::LaunchFiberByLength) == 1 ? 1 : 0;
}

int32_t IsLaunchFiberEventEditable()
{
    return SetupAnalysisValue(AnalysisFunction::LaunchFiberByLength) == 0 ? 1 : 0;
}

int32_t IsPonAveragingEditable()
{
    // Read in its own statement so that it happens on every call: placed after a failing test in
    // the && below, it would be skipped, and the refill of the range lists with it.
    const bool automaticRange = GetDistanceRangeForList() == kSetupAutomaticRange;
    const bool setOrSplitter =
        SetupAcquisitionValue(AcquisitionFunction::StepRun) == 1 || HasSplitterStage() != 0;
    return automaticRange && setOrSplitter ? 0 : 1;
}

uint8_t SelectTwoStageRatio()
{
    // With one stage this returns 1 and SelectSingleStageRatio 0; with two stages it is the
    // reverse; with none, both return 1.
    return SetupAcquisitionValue(AcquisitionFunction::SplitterStages) != 2 ? 1 : 0;
}

uint8_t SelectSingleStageRatio()
{
    return SetupAcquisitionValue(AcquisitionFunction::SplitterStages) != 1 ? 1 : 0;
}

uint8_t SelectSplitterOrEndRow()
{
    return SetupAnalysisValue(AnalysisFunction::SplitterState) == 0 ? 1 : 0;
}

uint16_t SelectPassFailTitle()
{
    // The active view is tested first, so in the dialog itself the caption does not depend on the
    // setting.
    if (IsMenuView(GetMenuManager().GetActiveView(), MenuViewRole::PassFailJudgementDialog)) {
        return 2;
    }
    return SetupAnalysisValue(AnalysisFunction::FailEventDetection) != 0 ? 1 : 0;
}

uint8_t GetUnitModelGroup()
{
    switch (ReadSettingShort(kAreaCalibrateOTDR, CalibrateOTDRFunction::ModuleType)) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
    case 9:
    case 13:
        return 0;
    case 5:
    case 6:
    case 12:
        return 1;
    default:
        return 2;
    }
}

uint8_t SelectDetailSetupPage()
{
    return PageOfKind(SetupMenuValue(MenuFunction::SetupPage));
}

uint8_t SelectProjectAnalysisPage()
{
    return PageOfKind(analysisKindCopy.load());
}

uint16_t GetAnalysisKindCopy()
{
    return analysisKindCopy.load();
}

void SetAnalysisKindCopy(uint16_t kind)
{
    // Kept unfiltered: a kind of 2 is returned as 2 by GetAnalysisKindCopy, while
    // SelectProjectAnalysisPage answers page 0 for it.
    analysisKindCopy.store(kind);
}

uint8_t SelectPassFailPage()
{
    return GetUnitModelGroup();
}
