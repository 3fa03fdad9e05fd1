#pragma once
// The display kind's Display gram: the screens follow the scale, division,
// digit, cursor, marker, colour-scheme and waveform-expand settings; the
// status tick blinks or steps the status indicators, and the busy indicator
// shows the busy picture or the event-search progress dialog.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/DisplayValidGram.h"

#include <array>
#include <cstdint>

class CDisplayDisplayGram : public CDisplayKindGram<CDisplayValidGram> {
public:
    // The busy picture: 56 x 56 pixels at (450, 1) of the overlay plane.
    static constexpr int32_t kBusyIconX = 450;
    static constexpr int32_t kBusyIconY = 1;
    static constexpr int32_t kBusyIconSize = 56;
    // "Searching for events": the progress dialog's title.

    explicit CDisplayDisplayGram(CGram* owner) : CDisplayKindGram<CDisplayValidGram>(owner) {}

    // The built-in busy picture, one palette index per pixel, row by row.
    static const std::array<uint8_t, kBusyIconSize * kBusyIconSize>& BusyPicture();

    int32_t RunFunction0() override;                       // 0
    int32_t InitializeScale() override;                    // 2
    int32_t SetFunction4(uint16_t value) override;         // 4 scale mode
    int32_t SetFunction6(uint16_t value) override;         // 6 cursor movement mode
    int32_t ToggleFunction6() override;                    // 7
    int32_t SetFunction8(uint16_t value) override;         // 8
    int32_t SetCursorType(uint16_t value) override;        // 9
    int32_t RunFunction11(int32_t value) override;         // 11 scale step
    int32_t RunFunction12(int32_t value) override;         // 12
    int32_t RunFunction13(int32_t value) override;         // 13
    int32_t SetDivideDistance(int32_t value) override;     // 17
    int32_t SetDivideDecibel(uint16_t value) override;     // 19
    int32_t SetDigitDistance(uint16_t value) override;     // 20
    int32_t SetDigitDecibel(uint16_t value) override;      // 21
    int32_t SetFunction22(uint16_t value) override;        // 22
    int32_t SetAline(uint16_t value) override;             // 24
    int32_t SetSecondCursor(uint16_t value) override;      // 25
    int32_t SetOverviewDisplay(uint16_t value) override;   // 27
    int32_t SetMarkerInformation(uint16_t value) override; // 28
    // 32: the value goes to the system manager ("Color") before the Valid
    // step, refused or not.
    int32_t SetColor(uint16_t value) override;
    int32_t SetCursorDecibelValue(uint16_t value) override; // 34
    int32_t RunFunction35() override;                      // 35 status tick
    int32_t GetFunction36() override;                      // 36, run by a set
    int32_t SetFunction38(uint16_t value) override;        // 38
    int32_t SetFunction39(uint16_t value) override;        // 39
    int32_t SetFunction40(uint16_t value) override;        // 40
    int32_t SetFunction41(uint16_t value) override;        // 41 calibration screen
    int32_t SetScale(uint16_t value) override;             // 42 scale display
    int32_t RunFunction43(uint16_t value) override;        // 43 busy indicator
    int32_t SetWaveExpand(uint16_t value) override;        // 44

private:
    uint16_t MenuFunction() const;
    bool IsTraceView() const;
    // The slot's step, then the root on show's event only in the trace view;
    // in other views no refresh.
    template <typename Next>
    int32_t RunInTraceView(Next next, void (CRedrawingContainer::*event)());
};
