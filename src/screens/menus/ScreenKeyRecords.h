#pragma once
// Records of the soft-key column shared by the screen groups: an action
// key, a pop-up key, an empty key and a five-key page.

#include "screens/menus/ScreenDeclaration.h"
#include "widgets/Button.h"
#include "widgets/ControlCluster.h"
#include "widgets/PlaceholderControls.h"
#include "widgets/PopUp.h"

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

// A soft-key pop-up opening one view.
constexpr PopUpDescriptor ScreenPopUpKey(uint32_t label, int32_t key, TView* const* views)
{
    return PopUpDescriptor{{kTypeSoftKeyPopUp, label, SoftKeyBit(key), kSoftKeyPopUpFlags, SoftKeyTopLeft(key),
                            SoftKeyBottomRight(key)},
                           1, views, &gScreenSharedZeroByte, 0, nullptr, nullptr, nullptr, nullptr};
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
