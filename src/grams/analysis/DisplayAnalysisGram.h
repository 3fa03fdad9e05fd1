#pragma once
// The Display area's gram in the analysis task's container: the display
// scale settings (zoom, vertical scale, top level, left edge) applied to the
// trace viewers. A change reaches every measurement entry's viewer in the
// multi-trace view, else the viewer in use. Every other area function
// behaves as the Valid gram's.

#include "grams/valid/DisplayValidGram.h"

#include <cstdint>

class IMarker;

class CDisplayAnalysisGram : public CDisplayValidGram {
public:
    explicit CDisplayAnalysisGram(CGram* owner) : CDisplayValidGram(owner) {}

    // The highest top level (thousandths of a dB).
    static constexpr int32_t kTopLevelLimit = 70000;

    // The first selectable vertical scale (thousandths of a dB per division,
    // 200 to 7500) not below the value; 7500 from 7500 on.
    static int32_t NextVerticalScale(int32_t value);
    // [36] The vertical scale that shows the level span of the analysis
    // range around the marker (the cursor without one), with 5 % margin on
    // either side over eight divisions; 0.
    int32_t FitVerticalScale(const IMarker* marker);
    // [12] Moves the top level by whole divisions (by 8/310 of one while
    // Display function 6 reads non-zero), keeping it within eight divisions
    // and kTopLevelLimit; 0.
    int32_t ShiftLevel(int32_t steps);

    // ---- Handlers (Display function in brackets) ----
    int32_t InitializeScale() override;                 // [2]
    int32_t RunFunction11(int32_t columns) override;    // [11] scroll
    int32_t RunFunction12(int32_t steps) override;      // [12]
    int32_t RunFunction13(int32_t direction) override;  // [13] zoom in (<= 0) or out
    int32_t SetDistanceLeft(int32_t distance) override; // [14]
    int32_t SetDivideDistance(int32_t span) override;   // [17] zoom span
    int32_t SetDecibelUpper(int32_t level) override;    // [18] top level
    int32_t SetDivideDecibel(uint16_t scale) override;  // [19] vertical scale, then the top level
    int32_t GetFunction36() override;                   // [36]
    int32_t SetFunction38(uint16_t value) override;     // [38] display flag of every trace record
};
