#pragma once
// Records of the soft-key column shared by the screen groups: an action
// key, a pop-up key, an empty key, a five-key page and a cluster's pages.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/PopUp.h"
#include "widgets/rotary/RadioButton.h"

#include <array>
#include <cstddef>
#include <initializer_list>

// A soft-key action button at a key position running a menu action.
template <void (*Action)()>
void RunScreenKeyAction(ButtonDescriptor*)
{
    Action();
}

constexpr ButtonDescriptor ScreenActionKey(uint32_t label, int32_t key, ButtonActionCallback action)
{
    return ButtonDescriptor{{kTypeSoftKeyActionButton, label, SoftKeyBit(key), kScreenButtonFlags,
                             SoftKeyTopLeft(key), SoftKeyBottomRight(key)},
                            {-1, -1, 0, 0, 0}, action, 0, 0, nullptr, nullptr, nullptr, nullptr};
}

// A soft-key pop-up opening one view; enabled while the key (when given)
// reads non-zero.
constexpr PopUpDescriptor ScreenPopUpKey(uint32_t label, int32_t key, TView* const* views,
                                         const GramFunctionKey* enableKey = nullptr)
{
    return PopUpDescriptor{{kTypeSoftKeyPopUp, label, SoftKeyBit(key), kSoftKeyPopUpFlags, SoftKeyTopLeft(key),
                            SoftKeyBottomRight(key)},
                           1, views, &gScreenSharedZeroByte, 0, enableKey, nullptr, nullptr, nullptr};
}

// A soft-key button that sends one request (area, function, value).
constexpr ButtonDescriptor ScreenRequestKey(uint32_t label, int32_t key, int32_t area, int32_t function,
                                            int32_t value)
{
    return ButtonDescriptor{{kTypeSoftKeyActionButton, label, SoftKeyBit(key), kScreenButtonFlags,
                             SoftKeyTopLeft(key), SoftKeyBottomRight(key)},
                            {area, function, value, 0, 0}, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr};
}

// A soft-key step radio over its items.
constexpr RadioButtonDescriptor ScreenStepRadioKey(uint32_t label, int32_t key, RadioItem* items, uint8_t count,
                                                   GramFunctionKey setting, RadioEnableCallback enable = nullptr)
{
    return RadioButtonDescriptor{{kTypeSoftKeyStepRadio, label, SoftKeyBit(key), 0, SoftKeyTopLeft(key),
                                  SoftKeyBottomRight(key)},
                                 count, {0, 0, 0}, items, setting, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, enable};
}

// The list a pop-up opens at its place (rectangle set at run time), its
// items rebuilt by the count callback when there is one.
inline constexpr uint32_t kScreenPoppedListMask = 0x1F00;
inline constexpr uint32_t kScreenPoppedListFlags = 0x2108;
constexpr RadioButtonDescriptor ScreenPoppedList(RadioItem* items, uint8_t count, GramFunctionKey setting,
                                                 RadioItemCountCallback countCallback = nullptr,
                                                 uint32_t flags = kScreenPoppedListFlags)
{
    return RadioButtonDescriptor{{kTypeTouchPoppedRotary, 0, kScreenPoppedListMask, flags, kRuntimeRectTopLeft,
                                  kRuntimeRectBottomRight},
                                 count, {0, 0, 0}, items, setting, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                 countCallback, nullptr};
}

constexpr PlaceholderDescriptor ScreenEmptyKey(int32_t key)
{
    return PlaceholderDescriptor{kTypeNothingControl, 0, SoftKeyTopLeft(key), SoftKeyBottomRight(key), nullptr};
}

constexpr ClusterControlList ScreenKeyPage(uint32_t caption, TControl* const* keys, uint32_t flags,
                                           uint32_t guide = 0)
{
    return ClusterControlList{0, caption, kClusterFiveKeyMask, flags, kSoftKeyColumnTopLeft,
                              kSoftKeyColumnBottomRight, 5, keys, {0, 0}, 0, guide, &gScreenSharedZeroByte,
                              nullptr, nullptr, nullptr, 0};
}

// A cluster's pages of five keys (or a run of them) and its record.
template <size_t Pages>
struct ScreenKeyCluster {
    std::array<std::array<TControl*, 5>, Pages> keys{};
    std::array<ClusterControlList, Pages> pages{};
    ClusterControlList* groups[1] = {};
    uint8_t page = 0;
    uint8_t count = Pages;
    ClusterDescriptor record{};

    void Page(size_t index, uint32_t caption, std::initializer_list<TControl*> controls, uint32_t flags,
              uint32_t guide = 0)
    {
        size_t at = 0;
        for (TControl* control : controls) {
            keys[index][at++] = control;
        }
        pages[index] = ScreenKeyPage(caption, keys[index].data(), flags, guide);
        pages[index].controlCount = static_cast<int32_t>(at);
    }
    // Keys `first` to `last` only: their mask and rectangle.
    void Partial(size_t index, int32_t first, int32_t last = 5)
    {
        uint32_t mask = 0x100;
        for (int32_t key = first; key <= last; ++key) {
            mask |= SoftKeyBit(key);
        }
        pages[index].keyMask = mask;
        pages[index].topLeft = SoftKeyTopLeft(first);
        pages[index].bottomRight = SoftKeyBottomRight(last);
    }
    ClusterDescriptor* Record(uint8_t (*selector)() = nullptr)
    {
        groups[0] = pages.data();
        record = ClusterDescriptor{&page, &gScreenSharedZeroByte, groups, selector, 1, &count};
        return &record;
    }
};

// Copies of a record with an enable key or callback, or another event mask.
constexpr PopUpDescriptor WithEnable(PopUpDescriptor record, ControlEnableCallback enable)
{
    record.enableCallback = enable;
    return record;
}
constexpr ButtonDescriptor WithEnable(ButtonDescriptor record, ControlEnableCallback enable)
{
    record.enableCallback = enable;
    return record;
}
constexpr ButtonDescriptor WithEnableKey(ButtonDescriptor record, const GramFunctionKey* enableKey)
{
    record.enableKey = enableKey;
    return record;
}
constexpr RadioButtonDescriptor WithRadioEnableKey(RadioButtonDescriptor record, const GramFunctionKey* enableKey)
{
    record.enableKey = enableKey;
    return record;
}
constexpr ButtonDescriptor WithMask(ButtonDescriptor record, uint32_t mask)
{
    record.common.eventMask = mask;
    return record;
}
constexpr ClusterControlList WithKeyMask(ClusterControlList page, uint32_t mask)
{
    page.keyMask = mask;
    return page;
}
constexpr ClusterControlList WithCaptionSource(ClusterControlList page, const CaptionSource* source)
{
    page.captionSource = source;
    return page;
}
