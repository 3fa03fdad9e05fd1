/*
 * Answers the paint code's questions about planes, colours and styles. Plane ids are loaded anew
 * on each call and never cached here, and a window lookup checks its id against them before asking
 * the window manager. Colours and styles come from constant tables behind range checks, with 0 or
 * null as the answer outside them.
 */
#include "widgets/WidgetDisplay.h"

#include "gfx/StartUpScreen.h"
#include "gfx/WindowManager.h"

#include <array>

namespace {

constexpr int32_t kWidgetPlaneLayer = 7;

// Scheme 0's colours of indexes 0 to 25 and 100 to 104.
constexpr std::array<uint32_t, 26> kDisplaySchemeLowColours = {94,  5,  0,   2,   225, 86,  88,  129, 229,
                                                               0,   180, 198, 89,  180, 229, 95,  0,   229,
                                                               15,  226, 229, 129, 172, 86,  172, 86};
constexpr std::array<uint32_t, 5> kDisplaySchemeHighColours = {225, 198, 70, 86, 212};
constexpr int32_t kDisplaySchemeHighFirst = 100;

// The parameter order is not the slot order: focused goes to slot 1, active to 2 and selected to
// 3. The second record below thus stores {215, 95} in states[1] and {35, 255} in states[2].
constexpr WidgetStyle MakeDisplayStyle(WidgetColorPair normal, WidgetColorPair active, WidgetColorPair selected,
                                       WidgetColorPair focused, WidgetColorPair disabled)
{
    WidgetStyle style{};
    style.states[0].pair = normal;
    style.states[1].pair = focused;
    style.states[2].pair = active;
    style.states[3].pair = selected;
    style.states[4].pair = disabled;
    return style;
}

// Scheme 0's records, shared by the type codes as listed in kDisplayStyleOfType.
constexpr WidgetStyle kDisplayStyles[] = {
    MakeDisplayStyle({215, 89}, {215, 88}, {172, 0}, {215, 88}, {0, 0}),
    MakeDisplayStyle({215, 0}, {35, 255}, {129, 0}, {215, 95}, {129, 88}),
    MakeDisplayStyle({215, 88}, {215, 88}, {129, 0}, {215, 88}, {129, 88}),
    MakeDisplayStyle({215, 129}, {215, 88}, {129, 255}, {215, 173}, {172, 86}),
    MakeDisplayStyle({35, 229}, {35, 0}, {129, 255}, {35, 229}, {129, 255}),
    MakeDisplayStyle({215, 255}, {35, 0}, {172, 255}, {215, 5}, {215, 255}),
    MakeDisplayStyle({215, 255}, {35, 0}, {172, 255}, {215, 5}, {129, 255}),
    MakeDisplayStyle({215, 255}, {215, 255}, {215, 255}, {0, 255}, {215, 255}),
    MakeDisplayStyle({215, 88}, {215, 88}, {173, 88}, {215, 88}, {215, 88}),
    MakeDisplayStyle({215, 173}, {215, 0}, {172, 0}, {215, 0}, {215, 129}),
};

constexpr int8_t kDisplayNoStyle = -1;
// The record of each type code 0 to 43, -1 for none.
constexpr std::array<int8_t, 44> kDisplayStyleOfType = {
    0,  1,  1,  2,  -1, -1, 1,  1,  2,  1,  -1, -1, 1,  1,  3,  0,  4,  4,  -1, -1, 5,  -1,
    4,  4,  -1, -1, -1, 6,  -1, 4,  3,  -1, -1, 7,  -1, 1,  -1, 1,  8,  -1, -1, 3,  9,  -1};

} // namespace

int32_t GetWidgetPlaneId()
{
    return DisplayPlaneIdWord(kWidgetPlaneLayer).load();
}

int32_t GetWidgetPlaneSecondId()
{
    return DisplayPlaneIdWord(kWidgetPlaneLayer).load();
}

int32_t GetBackgroundPlaneId()
{
    return OffScreenPlaneIdWord(0).load();
}

cWMWindow* GetWidgetPlaneWindow(int32_t planeId)
{
    // The sign test comes first because the plane ids read -1 before the screen start-up: a
    // planeId of -1 would otherwise match them and reach FindWindow.
    if (planeId <= 0 || (planeId != GetWidgetPlaneId() && planeId != GetBackgroundPlaneId())) {
        return nullptr;
    }
    cWMWindowManager* const manager = GetWindowManager();
    return manager != nullptr ? manager->FindWindow(planeId) : nullptr;
}

uint32_t GetSchemeColor(int32_t index)
{
    if (index >= 0 && index < static_cast<int32_t>(kDisplaySchemeLowColours.size())) {
        return kDisplaySchemeLowColours[static_cast<size_t>(index)];
    }
    // Index 102 gives 2 and so colour 70; index 50 gives -50, fails the range test and ends at 0.
    const int32_t high = index - kDisplaySchemeHighFirst;
    if (high >= 0 && high < static_cast<int32_t>(kDisplaySchemeHighColours.size())) {
        return kDisplaySchemeHighColours[static_cast<size_t>(high)];
    }
    return 0;
}

const WidgetStyle* GetWidgetStyle(uint32_t typeCode)
{
    const uint32_t type = typeCode & 0xFFu;
    // The size test must stay first, as it guards the table read after it. The -1 entries have to
    // be caught here too, since they would index in front of kDisplayStyles.
    if (type >= kDisplayStyleOfType.size() || kDisplayStyleOfType[type] == kDisplayNoStyle) {
        return nullptr;
    }
    // Points into constant storage that several types share, so it stays valid for the whole run.
    // Type code 0x10E is masked to 14, whose entry 3 selects the record with the normal pair {215,
    // 129}.
    return &kDisplayStyles[kDisplayStyleOfType[type]];
}
