#pragma once
// How a menu screen is declared. Every widget object of a screen lives in
// static storage (ScreenObject) that holds no object until the screen
// group's build function constructs it in place, in the order children,
// then the screen's TWindow, then its view. The records the objects are
// bound to are typed, writable, constant-initialised (`constinit`) statics:
// they may point to objects declared later in the same or another file,
// because an object's address is fixed before it is built. Nothing runs
// before BuildScreenDeclarations (no dynamic initialiser), and nothing is
// destroyed at exit: task threads may still use the screens then.
//
// Floating objects (dialog views, soft keys, clusters, switchers, key-pad
// boxes) are owned by GetBaseWindow(); their rectangles are screen
// coordinates. Every group adds its build function to
// BuildScreenDeclarations (ScreenDeclarations.h), which also registers the
// views the menu kind reaches by role.

#include "widgets/core/BaseWindow.h"
#include "widgets/core/WidgetRect.h" // PackPoint: x | y << 16

#include <cstdint>
#include <new>
#include <utility>

// The static storage of one screen object.
template <typename T>
struct ScreenObject {
    constexpr ScreenObject() : unbuilt(0) {}
    // Empty on purpose: the object is never destroyed.
    constexpr ~ScreenObject() {}
    ScreenObject(const ScreenObject&) = delete;
    ScreenObject& operator=(const ScreenObject&) = delete;

    // Constructs the object in place with its argument list.
    template <typename... Args>
    T& Build(Args&&... args)
    {
        return *::new (static_cast<void*>(&object)) T(std::forward<Args>(args)...);
    }
    // The object's address: usable in constant-initialised records.
    constexpr T* operator&() { return &object; }
    T& Get() { return object; }
    T* operator->() { return &object; }

    union {
        char unbuilt;
        T object;
    };
};

// The soft-key column at the right edge: keys 1-5 (a sixth in six-key
// clusters), one 80-pixel row each.
inline constexpr int32_t kSoftKeyColumnLeft = 680;
inline constexpr int32_t kSoftKeyColumnRight = 799;
inline constexpr int32_t kSoftKeyColumnTop = 62;
inline constexpr int32_t kSoftKeyFiveKeysBottom = 462;
inline constexpr int32_t kSoftKeySixKeysBottom = 542;

constexpr int32_t SoftKeyTop(int32_t key)
{
    return key <= 1 ? kSoftKeyColumnTop : 63 + 80 * (key - 1);
}
constexpr int32_t SoftKeyBottom(int32_t key)
{
    return 62 + 80 * key;
}
constexpr uint32_t SoftKeyTopLeft(int32_t key)
{
    return PackPoint(kSoftKeyColumnLeft, SoftKeyTop(key));
}
constexpr uint32_t SoftKeyBottomRight(int32_t key)
{
    return PackPoint(kSoftKeyColumnRight, SoftKeyBottom(key));
}
// The event-mask bit of the key at a position (0x1 for key 1 ... 0x20).
constexpr uint32_t SoftKeyBit(int32_t key)
{
    return 1u << (key - 1);
}

// The key column's rectangle.
inline constexpr uint32_t kSoftKeyColumnTopLeft = PackPoint(kSoftKeyColumnLeft, kSoftKeyColumnTop);
inline constexpr uint32_t kSoftKeyColumnBottomRight = PackPoint(kSoftKeyColumnRight, kSoftKeyFiveKeysBottom);
inline constexpr uint32_t kSoftKeySixColumnBottomRight = PackPoint(kSoftKeyColumnRight, kSoftKeySixKeysBottom);
// Cluster event masks: five keys; with rotary and arrows; six keys.
inline constexpr uint32_t kClusterFiveKeyMask = 0x11F;
inline constexpr uint32_t kClusterArrowKeyMask = 0xF1F;
inline constexpr uint32_t kClusterSixKeyMask = 0xF3F;
// Cluster option flags.
inline constexpr uint32_t kClusterOptions = 0x1;
inline constexpr uint32_t kClusterFlaggedOptions = 0x80000001u;
// Soft-key pop-up flags and the dialog-line ones (0x40: no arrow).
inline constexpr uint32_t kSoftKeyPopUpFlags = 0x25;
inline constexpr uint32_t kDialogLinePopUpFlags = 0x5;
// Button flags.
inline constexpr uint32_t kScreenButtonFlags = 0x8;
// Dialog event mask (ESC, arrows, rotary, EXEC) and a one-page page word.
inline constexpr uint32_t kDialogEventMask = 0x4F00;
inline constexpr uint32_t kDialogOnePage = 0x10001;

// The one zero byte that pages and clusters without a variable of their own
// point to (sub-view and focus bytes).
extern uint8_t gScreenSharedZeroByte;

// The owner of every floating object.
inline TWindow* GetScreenOwner()
{
    return &GetBaseWindow();
}
