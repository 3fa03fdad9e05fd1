#pragma once
// The screen as the window task presented it last, with the display's
// palette, as a picture the screen tests read.

#include "support/remote/ScreenPicture.h"

#include "gfx/DisplaySurfaces.h"
#include "platform/drivers/DriverAccessDisplay.h"

#include <cstddef>
#include <cstdint>

namespace lumidoc::test {

inline remote_test::ScreenPicture PresentedScreenPicture()
{
    constexpr int32_t kPaletteEntries = 256;
    remote_test::ScreenPicture picture;
    picture.pixels.resize(static_cast<size_t>(remote_test::kScreenPictureWidth) * remote_test::kScreenPictureHeight);
    CopyScreenPixels(picture.pixels.data());
    picture.palette.resize(3 * kPaletteEntries);
    for (int32_t index = 0; index < kPaletteEntries; ++index) {
        auto* rgb = reinterpret_cast<uint8_t*>(picture.palette.data()) + 3 * index;
        LcdGetPaletteEntry(index, rgb, rgb + 1, rgb + 2);
    }
    return picture;
}

} // namespace lumidoc::test
