#pragma once
// The schedule screen's condition panel: interval, duration, start time and
// drive of the schedule, each row opening its selector on a touch while the
// schedule measurement is off. Holds no state. Display task; its touch runs
// on the menu task.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstddef>
#include <cstdint>

class CScheduleConditionContainer : public cGTContainer, public cGTMouseListener {
public:
    CScheduleConditionContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                ColourScheme* scheme, cGTContainer* parent);

    void Redraw() override;
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

    // "%4d/%02d/%02d %02d:%02d:%02d" of the start (Schedule functions 0-5)
    // while the start-time mode (14) is not 0, else "Immediate".
    static void FormatStartText(char* text, size_t size);

private:
    uint32_t SchemeWord(SchemeEntry entry) const;
    void DrawArrow(int32_t rowTop);

    ColourScheme* scheme_;
};
