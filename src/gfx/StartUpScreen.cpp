#include "gfx/StartUpScreen.h"

#include "gfx/WindowManager.h"
#include "platform/drivers/LcdDriver.h"

#include <array>

namespace {

struct PlaneSize {
    int32_t width;
    int32_t height;
};

// Display planes 1 to 8.
constexpr std::array<PlaneSize, kDisplayPlaneCount> kDisplayPlaneSizes = {{
    {kLcdWidth, kLcdHeight},
    {kLcdWidth, kLcdHeight},
    {16, kLcdHeight},
    {kLcdWidth, 8},
    {kLcdWidth, kLcdHeight},
    {kLcdWidth, kLcdHeight},
    {kLcdWidth, kLcdHeight},
    {kLcdWidth, kLcdHeight},
}};

std::array<std::atomic<int32_t>, kDisplayPlaneCount>& DisplayPlaneIds()
{
    static std::array<std::atomic<int32_t>, kDisplayPlaneCount> ids{};
    return ids;
}

std::array<std::atomic<int32_t>, kOffScreenWindowCount>& OffScreenPlaneIds()
{
    static std::array<std::atomic<int32_t>, kOffScreenWindowCount> ids{};
    return ids;
}

} // namespace

std::atomic<int32_t>& DisplayPlaneIdWord(int32_t plane)
{
    return DisplayPlaneIds()[static_cast<size_t>(plane - 1)];
}

std::atomic<int32_t>& OffScreenPlaneIdWord(int32_t index)
{
    return OffScreenPlaneIds()[static_cast<size_t>(index)];
}

int32_t GetPrintPlaneId()
{
    return OffScreenPlaneIdWord(kOffScreenWindowCount - 1).load();
}

void StartUpScreen()
{
    // The display start-up's colour depth word for 8-bit windows.
    constexpr int32_t kStartUpByteFlag = 2;
    cWMWindowManager* const manager = GetWindowManager();
    static cOtdrAreaManager areaManager;
    manager->SetSemaphoreFactory(new COtdrSemaphoreFactory);
    manager->SetAreaManager(&areaManager);
    for (int32_t plane = 1; plane <= kDisplayPlaneCount; ++plane) {
        const PlaneSize size = kDisplayPlaneSizes[static_cast<size_t>(plane - 1)];
        DisplayPlaneIdWord(plane).store(
            manager->CreateWindow(0, 0, size.width, size.height, kStartUpByteFlag, plane, 0, 0));
    }
    for (int32_t index = 0; index < kOffScreenWindowCount; ++index) {
        OffScreenPlaneIdWord(index).store(
            manager->CreateWindow(0, 0, kLcdWidth, kLcdHeight, kStartUpByteFlag, 0, 0, 0));
    }
}
