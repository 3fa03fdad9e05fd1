#pragma once
// What the project screens share: a text box edited on the full on-screen
// keyboard (its buffer, record and the one-view table of the pop-up that
// opens the keyboard), the dialog buttons, and the build functions of the
// project setup and confirmation screens.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/TextBox.h"
#include "widgets/input/KeyboardCluster.h"
#include "widgets/input/KeyboardScreens.h"
#include "widgets/rotary/RadioButton.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The project name (15 characters) and the project label (36).
inline constexpr size_t kProjectNameBytes = 16;
inline constexpr size_t kProjectLabelLineBytes = 37;

template <size_t Bytes>
struct ProjectKeyboardEntry {
    std::array<char, Bytes> text{};
    TextBoxDescriptor boxRecord{};
    ScreenObject<TTextBox> box;
    // The pop-up that shows the entry opens the keyboard.
    TView* views[1] = {};

    void Build(const TextBoxValueOps* ops, ScreenObject<TKeyboardCluster>& keyboard)
    {
        boxRecord = TextBoxDescriptor{kTypeKeyboardTextBox, 0, kRuntimeRectTopLeft, kRuntimeRectBottomRight,
                                      static_cast<uint32_t>(Bytes), text.data(), {-1, -1, 0, 0}, nullptr, 0,
                                      nullptr, nullptr, nullptr};
        box.Build(&boxRecord, GetScreenOwner(), ops, 0, kTextBoxAlignDefault);
        keyboard.Build(GetKeyboardClusterDescriptor(), GetKeyboardSubViews(), &box.Get(), 0);
        views[0] = &keyboard;
    }
};

// The project name's box (MultiFiber 28): a committed name that file names
// accept goes to the new-project question; the pop-up shows the name.
void ShowProjectNameText(char* text);
extern const TextBoxValueOps kProjectNameTextOps;

// A soft-key wavelength radio stepping through its provider's items.
constexpr RadioButtonDescriptor ProjectWavelengthKey(uint32_t label, int32_t key, RadioItem* items, uint8_t count,
                                                     GramFunctionKey setting, RadioItemCountCallback provider,
                                                     const GramFunctionKey* enableKey = nullptr)
{
    RadioButtonDescriptor record = ScreenStepRadioKey(label, key, items, count, setting);
    record.common.flags = 0x41;
    record.countCallback = provider;
    record.enableKey = enableKey;
    return record;
}

// A dialog button (EXEC only) running its action.
constexpr ButtonDescriptor ProjectDialogButton(uint32_t label, int32_t left, int32_t top, int32_t right,
                                               int32_t bottom, ButtonActionCallback action)
{
    return ButtonDescriptor{{kTypeActionButton, label, 0x100, kScreenButtonFlags, PackPoint(left, top),
                             PackPoint(right, bottom)},
                            {-1, -1, 0, 0, 0}, action, 0, 0, nullptr, nullptr, nullptr, nullptr};
}

// Run by BuildProjectScreens.
void BuildProjectSetupScreens();
void BuildProjectConfirmScreens();
void BuildLossTestProjectScreens();
// Run by BuildProjectSetupScreens.
void BuildProjectAnalysisSetupDialog();
