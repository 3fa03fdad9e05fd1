/*
 * Keeps the display-item menu and dialog in step with the schedule view, touching them after the
 * Valid handler returned 0.
 */
#include "grams/menu/ScheduleMenuGram.h"

#include "grams/menu/MenuKindSupport.h"

namespace {

constexpr uint16_t kScheduleMenuDisplayItemView = 2;

} // namespace

uint16_t CScheduleMenuGram::RunValidPart(uint16_t function)
{
    return function == 44 ? CScheduleValidGram::RunFunction44() : CScheduleValidGram::RunFunction42();
}

uint16_t CScheduleMenuGram::RunFunction42()
{
    // Read before RunValidPart, since function 42 itself chooses a new view and the old one would
    // be lost.
    const uint16_t before = GetScheduleViewMode();
    if (const uint16_t valid = RunValidPart(42); valid != 0) {
        return valid;
    }
    if (before == kScheduleMenuDisplayItemView) {
        CloseMenuTop();
    }
    return 0;
}

uint16_t CScheduleMenuGram::RunFunction44()
{
    if (const uint16_t valid = RunValidPart(44); valid != 0) {
        return valid;
    }
    OpenMenuView(MenuViewRole::DisplayItemMenu);
    // Opened last to lie on top, where RunFunction42's CloseMenuTop finds it.
    OpenMenuView(MenuViewRole::DisplayItemDialog);
    return 0;
}
