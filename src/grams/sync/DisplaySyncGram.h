#pragma once
// The Display area (13) on the master copy: accepted display settings go to
// the system manager's configuration; the colour, event auto-zoom and scale
// live in the configuration only; scale changes mark the multi-fibre project
// view for a rebuild. It runs the Display Valid gram's checks first.

#include "grams/valid/DisplayValidGram.h"

#include <cstdint>

using DisplaySyncBase = CDisplayValidGram;

class CDisplaySyncGram : public DisplaySyncBase {
public:
    using DisplaySyncBase::DisplaySyncBase;

    int32_t SetFunction4(uint16_t value) override;
    int32_t SetFunction6(uint16_t value) override;
    int32_t SetDivideDistance(int32_t value) override;
    int32_t SetDivideDecibel(uint16_t value) override;
    int32_t SetDigitDistance(uint16_t value) override;
    int32_t SetDigitDecibel(uint16_t value) override;
    int32_t SetAline(uint16_t value) override;
    int32_t SetSecondCursor(uint16_t value) override;
    int32_t SetMarkerInformation(uint16_t value) override;
    // 32, 37 and 42: the configuration setter's result; the block is unchanged.
    // A value the Valid gram refuses (32, 37) gets its answer (0) and changes
    // no configuration.
    int32_t SetColor(uint16_t value) override;
    int32_t SetCursorDecibelValue(uint16_t value) override;
    int32_t SetEventAutoZoom(uint16_t value) override;
    int32_t SetScale(uint16_t value) override;
    // Valid, then the configuration; the configuration setter's result.
    int32_t SetWaveExpand(uint16_t value) override;

private:
    int32_t MarkProjectViewChanged(int32_t validResult);
};
