#pragma once
// The instrument's knob and arrow keys. A view that takes the key's kind of
// input gets it as the toolkit key posts it; otherwise the key steers one of
// the knob value controls of the current screen itself ({phase, 0x200,
// step}), on the press for the arrows (every repeat of a held key is a
// press). An arrow release that no rule claims skips the next redraw.

#include "menus/engine/MenuViewSets.h"
#include "widgets/keys/FuncKey.h"

class TOtdrRotaryKey : public TRotaryKey {
public:
    void OnKey(const UiEvent& event, uint8_t argument) override;
};

class TOtdrUpDownKey : public TUpDownKey {
public:
    // Step +3 for up (code 5), -3 for down (code 6); the key's gram key
    // (Display function 4) picks the control a free press steers.
    TOtdrUpDownKey(int16_t step, const GramFunctionKey& key) : TUpDownKey(step), key_(key) {}

    void OnKey(const UiEvent& event, uint8_t argument) override;
    virtual const GramFunctionKey& GetGramKey();

private:
    GramFunctionKey key_;
};

class TOtdrRightLeftKey : public TRightLeftKey {
public:
    explicit TOtdrRightLeftKey(const GramFunctionKey& key) : key_(key) {}

    void OnKey(const UiEvent& event, uint8_t argument) override;
    virtual const GramFunctionKey& GetGramKey();

private:
    GramFunctionKey key_;
};

// The knob value control each rule steers.
inline constexpr KnobControl kKnobMainSelector = KnobControl::TraceCursor;
inline constexpr KnobControl kKnobDefaultSelector = KnobControl::TraceCursor;
inline constexpr KnobControl kKnobTwoWaySelector = KnobControl::Knob7;
inline constexpr KnobControl kKnobLossTestSelector = KnobControl::PowerMeter4;
inline constexpr KnobControl kKnobProjectSelector = KnobControl::MultiFiber1;
inline constexpr KnobControl kKnobMarkerSelector = KnobControl::CurrentEvent;
inline constexpr KnobControl kKnobPowerMeterSelector = KnobControl::PowerMeter1;
inline constexpr KnobControl kKnobPowerMeterPopUp = KnobControl::PowerMeterList1;
inline constexpr KnobControl kKnobScheduleSelector = KnobControl::Schedule1;
// Up/down by the key's gram key: 0 the main rotary selector, else the second.
inline constexpr KnobControl kKnobUpDownMain = KnobControl::LevelScale;
inline constexpr KnobControl kKnobUpDownSecond = KnobControl::Knob3;
// Right/left by the key's gram key: 0 the main selector, else the second.
inline constexpr KnobControl kKnobRightLeftMain = KnobControl::TraceCursor;
inline constexpr KnobControl kKnobRightLeftSecond = KnobControl::DivideDistance;
