#pragma once
// Records of the dialog lines shared by the screen groups: a static text, the
// empty text that stands for a popped control's place, a popped list, the
// value field of a line and a check line.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/CheckButton.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/StaticText.h"
#include "widgets/controls/TextBox.h"
#include "widgets/core/CallbackRecords.h"
#include "widgets/dialogs/DialogRecords.h"
#include "widgets/paint/WidgetDrawingSupport.h"
#include "widgets/rotary/RadioButton.h"

#include <array>
#include <cstddef>

// Alignment 2 is left, 1 centred, 0 right.
constexpr StaticTextDescriptor ScreenText(int16_t left, int16_t top, int16_t right, int16_t bottom, uint32_t id,
                                          uint32_t alignment = 2)
{
    return {kTypeText, left, top, right, bottom, 0, id, alignment};
}

// The empty text that stands for a popped control's place in a dialog.
constexpr StaticTextDescriptor ScreenPoppedPlace()
{
    return ScreenText(0, 0, 10, 10, 0);
}

// A popped list (laid out at its value field when it opens).
constexpr RadioButtonDescriptor ScreenLineList(uint8_t count, RadioItem* items, GramFunctionKey key)
{
    RadioButtonDescriptor descriptor{};
    descriptor.common = {kTypeTouchPoppedRotary, 0, 0x1F00, 0x2108, kRuntimeRectTopLeft, kRuntimeRectBottomRight};
    descriptor.count = count;
    descriptor.items = items;
    descriptor.key = key;
    return descriptor;
}

// A dialog line's value field over one popped view.
constexpr PopUpDescriptor ScreenLinePopUp(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                          TView* const* views, ControlEnableCallback enable = nullptr,
                                          uint32_t label = 0, uint32_t flags = kDialogLinePopUpFlags,
                                          const GramFunctionKey* enableKey = nullptr)
{
    return {{kTypePopUp, label, 0xF00, flags, PackPoint(left, top), PackPoint(right, bottom)},
            1, views, &gScreenSharedZeroByte, 0, enableKey, nullptr, nullptr, enable};
}

// A check line bound to its gram key (or to value ops when the key is -1).
constexpr CheckButtonDescriptor ScreenLineCheck(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                                GramFunctionKey key, const GramFunctionKey* enableKey = nullptr,
                                                ControlEnableCallback enable = nullptr,
                                                const ControlCallbackRecord* callbacks = nullptr)
{
    CheckButtonDescriptor descriptor{};
    descriptor.common = {kTypeLineCheckButton, 0, 0x300, 0, PackPoint(left, top), PackPoint(right, bottom)};
    descriptor.key = key;
    descriptor.enableKey = enableKey;
    descriptor.callbacks = callbacks;
    descriptor.enableCallback = enable;
    return descriptor;
}

// A one-page dialog over its window's rectangle, with a title selector or none.
constexpr DialogDescriptor ScreenOnePageDialog(uint32_t title, int32_t left, int32_t top, int32_t right,
                                               int32_t bottom, const DialogPage* page, uint8_t* currentPage,
                                               const DialogTitleSelector* titleSelector = nullptr)
{
    return {{kTypeDialog, title, kDialogEventMask, 0, PackPoint(left, top), PackPoint(right, bottom)},
            0, 0, page, currentPage, nullptr, kDialogOnePage, nullptr, 0, nullptr, nullptr, 0, titleSelector};
}

// A text callback's text (kCallbackTextBytes bytes) as a text box's value
// and as a text pop-up's value (kTextPopUpBytes).
template <int32_t (*Text)(char*)>
void ScreenCallbackText(char* buffer, size_t size)
{
    std::array<char, kCallbackTextBytes> text{};
    Text(text.data());
    text.back() = '\0';
    CopyWidgetText(buffer, size, text.data());
}
template <int32_t (*Text)(char*)>
void ScreenCallbackPopUpText(char* text)
{
    ScreenCallbackText<Text>(text, kTextPopUpBytes);
}
// A display box filled by a text callback.
template <int32_t (*Text)(char*)>
inline constexpr TextBoxValueOps kScreenCallbackTextOps{nullptr, ScreenCallbackText<Text>, nullptr};
