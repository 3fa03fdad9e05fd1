#pragma once
// The Valid gram of the Display area (13): range checks of the display
// switches and digit settings before the base stores them or the kinds pass
// them on (values are unsigned 16-bit words; a refused value returns 0 and
// stores nothing), the display settings that the system manager keeps, the
// visible window of the trace viewer in use as distances and levels, its
// caption, and the restore from the factory defaults.

#include "params/areas/DisplayBaseGram.h"

#include <cstddef>
#include <cstdint>

class CDisplayValidGram : public CDisplayBaseGram {
public:
    using CDisplayBaseGram::CDisplayBaseGram;

    // The caption buffer a function-33 request hands over holds at least this.
    static constexpr size_t kCaptionBufferSize = 52;

    // The values the range-checked setters accept: a colour scheme (32) and
    // a display switch (0 or 1).
    static bool IsColorAccepted(uint16_t value);
    static bool IsSwitchAccepted(uint16_t value);

    // The distance of the window's left edge from position 0; -1 without one.
    int32_t GetLeftEdgeAbsoluteDistance();
    // The caption of the viewer in use into buffer (size bytes, terminated):
    // above 50 characters its first 48 bytes, never splitting a two-byte
    // character of the system code page, and "...".
    void GetCaptionText(char* buffer, size_t size);

    int32_t RestoreFromRomGram() override;
    uint16_t GetFunction4() override;
    int32_t SetFunction4(uint16_t value) override;
    uint16_t GetFunction6() override;
    int32_t SetFunction6(uint16_t value) override;
    int32_t SetFunction8(uint16_t value) override;
    int32_t SetCursorType(uint16_t value) override;
    int32_t GetDistanceLeft() override;
    int32_t GetFunction16() override;
    int32_t GetDivideDistance() override;
    int32_t GetDecibelUpper() override;
    uint16_t GetDivideDecibel() override;
    uint16_t GetDigitDistance() override;
    int32_t SetDigitDistance(uint16_t value) override;
    uint16_t GetDigitDecibel() override;
    int32_t SetDigitDecibel(uint16_t value) override;
    int32_t SetFunction22(uint16_t value) override;
    uint16_t GetAline() override;
    int32_t SetAline(uint16_t value) override;
    uint16_t GetSecondCursor() override;
    int32_t SetSecondCursor(uint16_t value) override;
    int32_t SetOverviewDisplay(uint16_t value) override;
    uint16_t GetMarkerInformation() override;
    int32_t SetMarkerInformation(uint16_t value) override;
    uint16_t GetColor() override;
    int32_t SetColor(uint16_t value) override;
    void QueryFunction33(void* result) override;
    uint16_t GetCursorDecibelValue() override;
    int32_t SetCursorDecibelValue(uint16_t value) override;
    uint16_t GetEventAutoZoom() override;
    int32_t SetEventAutoZoom(uint16_t value) override;
    uint16_t GetScale() override;
    uint16_t GetWaveExpand() override;

private:
    // The left edge's distance from the distance reference (else from 0).
    int32_t LeftEdgeDistance(bool fromReference);
};

// Registers the Valid gram of the Display area.
void RegisterDisplayValidGram();
