#pragma once

#include <cstdint>

// Registers the display kind's grams (GramKind::Display) for the 21 display
// slots and installs the screen layer that CGramOfDisplay binds and builds.
// Runs after the base and Valid grams are registered and before any
// container is built.
void RegisterDisplayKindGrams();

// The display manager as the display-kind container's context: the one
// manager, screens built with the container's settings.
class CDisplayManager;
class CGramOfDisplay;
void InitialiseDisplayScreens(CGramOfDisplay& container, CDisplayManager& manager);

// Resets the schedule-measurement screen's series when the schedule
// measurement function is shown and the schedule measurement is switched off.
void ResetScheduleScreenIfIdle(CDisplayManager& manager);

// The schedule menu's shared state record.
struct ScheduleStateRecord {
    uint8_t values[8];
    uint16_t counter;
    uint8_t valid;
};
ScheduleStateRecord& GetScheduleStateRecord();
