/*
 * Runs the loss test's steps in CMultiFiberLossTestValidGram and pairs those that matter on screen
 * with a display reaction. RunFunction turns the function number into a LossTestStoredReadings
 * level, and ShowLossTestStep carries that level out; SetValue and SetFunction1 name their own
 * reactions. Function numbers not picked out here go straight to the Valid part. No state is kept:
 * the screens are reached through the display context.
 */
#include "grams/display/MultiFiberLossTestDisplayGram.h"

#include "screens/tools/PowerMeterMemoryRootContainer.h"

namespace {

// What a loss-test step tells the stored-readings screen before the root on
// show redraws.
enum class LossTestStoredReadings { None, Refresh, RefreshAndScroll, RefreshScrollAndState };

void ShowLossTestStep(CDisplayManager& manager, LossTestStoredReadings readings)
{
    CPowerMeterMemoryRootContainer* memory = manager.GetPowerMeterMemoryRoot();
    if (readings != LossTestStoredReadings::None) {
        TellRoot(memory, &CPowerMeterMemoryRootContainer::Refresh);
    }
    // The levels build on each other: function 2 refreshes the list alone, 10 also updates the
    // scroll bar, and 11 adds the status message.
    if (readings == LossTestStoredReadings::RefreshAndScroll ||
        readings == LossTestStoredReadings::RefreshScrollAndState) {
        TellRoot(memory, &CPowerMeterMemoryRootContainer::UpdateScrollBar);
    }
    if (readings == LossTestStoredReadings::RefreshScrollAndState) {
        TellRoot(memory, &CPowerMeterMemoryRootContainer::OnStatusMessage);
    }
    // Runs at each level, None included, so functions 15 to 19 still redraw the root on show.
    RedrawCurrentRoot(manager);
}

} // namespace

int32_t CMultiFiberLossTestDisplayGram::RunFunction(uint16_t function)
{
    LossTestStoredReadings readings = LossTestStoredReadings::None;
    switch (function) {
    case 2: readings = LossTestStoredReadings::Refresh; break;
    case 10:
    case 20: readings = LossTestStoredReadings::RefreshAndScroll; break;
    case 11:
    case 14: readings = LossTestStoredReadings::RefreshScrollAndState; break;
    case 15:
    case 16:
    case 17:
    case 18:
    case 19: break;
    default: return CMultiFiberLossTestValidGram::RunFunction(function);
    }
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CMultiFiberLossTestValidGram::RunFunction(function); },
                             [readings](CDisplayManager& manager) { ShowLossTestStep(manager, readings); });
}

int32_t CMultiFiberLossTestDisplayGram::SetFunction1(const char* text)
{
    const int32_t result = CMultiFiberLossTestValidGram::SetFunction1(text);
    // Reacts by hand instead of through RunDisplayRefresh, because the title needs no refresh; a
    // nonzero result leaves it as it was.
    if (result == 0 && GetDisplayContext() != nullptr) {
        TellRoot(GetDisplayContext()->GetPowerMeterMemoryRoot(), &CPowerMeterMemoryRootContainer::ShowProjectTitle);
    }
    return result;
}

int32_t CMultiFiberLossTestDisplayGram::SetValue(uint16_t function, uint16_t value)
{
    // Function 3 updates only the stored-readings root, while function 8 also redraws the root on
    // show.
    if (function == 3) {
        return RunDisplayRefresh(
            GetDisplayContext(), [&] { return CMultiFiberLossTestValidGram::SetValue(function, value); },
            [](CDisplayManager& manager) {
                TellRoot(manager.GetPowerMeterMemoryRoot(), &CPowerMeterMemoryRootContainer::Refresh);
            });
    }
    if (function == 8) {
        return RunDisplayRefresh(
            GetDisplayContext(), [&] { return CMultiFiberLossTestValidGram::SetValue(function, value); },
            [value](CDisplayManager& manager) {
                // 0 on the master side.
                TellRoot(manager.GetPowerMeterMemoryRoot(), &CPowerMeterMemoryRootContainer::SetMasterSide,
                         static_cast<uint8_t>(value == 0 ? 1 : 0));
                RedrawCurrentRoot(manager);
            });
    }
    return CMultiFiberLossTestValidGram::SetValue(function, value);
}
