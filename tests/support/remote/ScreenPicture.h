#pragma once
// The screen picture a controller reads with REMote:SCReen? (run-length
// code in a "#<n><length>" block) and REMote:PALette? (768 bytes of RGB),
// decoded as a controller decodes them, with the looks the screen tests ask
// about: a pixel's palette index, the colours inside a box.

#include "support/remote/RemoteFramedClient.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace remote_test {

inline constexpr int32_t kScreenPictureWidth = 800;
inline constexpr int32_t kScreenPictureHeight = 600;

// The controller's decoding rule: (n, v) is n bytes v; (0, l) is l bytes
// as they follow; (0, 0) ends. Empty when the code is malformed.
inline std::vector<uint8_t> DecodeRunLength(const uint8_t* code, size_t length)
{
    std::vector<uint8_t> image;
    for (size_t i = 0; i + 1 < length; i += 2) {
        const uint8_t n = code[i];
        const uint8_t v = code[i + 1];
        if (n != 0) {
            image.insert(image.end(), n, v);
        } else if (v == 0) {
            return i + 2 == length ? image : std::vector<uint8_t>{};
        } else {
            if (i + 2 + v > length) {
                return {};
            }
            image.insert(image.end(), code + i + 2, code + i + 2 + v);
            i += v;
        }
    }
    return {};
}

// The data of a "#<n><length>" block reply (its final line feed left off);
// empty when the reply is no such block.
inline std::string DefiniteBlockData(const std::string& reply)
{
    if (reply.size() < 2 || reply[0] != '#' || reply[1] < '1' || reply[1] > '9') {
        return {};
    }
    const auto digits = static_cast<size_t>(reply[1] - '0');
    if (reply.size() < 2 + digits) {
        return {};
    }
    const size_t length = std::strtoul(reply.substr(2, digits).c_str(), nullptr, 10);
    if (reply.size() < 2 + digits + length) {
        return {};
    }
    return reply.substr(2 + digits, length);
}

struct ScreenPicture {
    std::vector<uint8_t> pixels; // palette indexes, row by row
    std::string palette;         // RGB triplets

    bool IsWhole() const
    {
        return pixels.size() == static_cast<size_t>(kScreenPictureWidth) * kScreenPictureHeight &&
               palette.size() == 768;
    }
    uint8_t At(int32_t x, int32_t y) const
    {
        return pixels[static_cast<size_t>(y) * kScreenPictureWidth + static_cast<size_t>(x)];
    }
    // The palette indexes inside the box (edges included).
    std::set<uint8_t> ColoursIn(int32_t left, int32_t top, int32_t right, int32_t bottom) const
    {
        std::set<uint8_t> colours;
        for (int32_t y = top; y <= bottom; ++y) {
            for (int32_t x = left; x <= right; ++x) {
                colours.insert(At(x, y));
            }
        }
        return colours;
    }
    // How many pixels of the box have the index.
    int32_t CountIn(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t index) const
    {
        int32_t count = 0;
        for (int32_t y = top; y <= bottom; ++y) {
            for (int32_t x = left; x <= right; ++x) {
                count += At(x, y) == index ? 1 : 0;
            }
        }
        return count;
    }
    // How many pixels of the box differ from the colour at a blank point.
    int32_t InkIn(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t blankX, int32_t blankY) const
    {
        const int32_t area = (right - left + 1) * (bottom - top + 1);
        return area - CountIn(left, top, right, bottom, At(blankX, blankY));
    }
    // True when both pictures hold the same pixels inside the box.
    bool SameIn(const ScreenPicture& other, int32_t left, int32_t top, int32_t right, int32_t bottom) const
    {
        for (int32_t y = top; y <= bottom; ++y) {
            for (int32_t x = left; x <= right; ++x) {
                if (At(x, y) != other.At(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }
    // Writes the picture as a binary PPM named NAME.ppm into the folder that
    // LUMIDOC_SCREEN_PICTURES names, for a look at it; nothing without it.
    void SaveForALook(const std::string& name) const
    {
        const char* const folder = std::getenv("LUMIDOC_SCREEN_PICTURES");
        if (folder == nullptr || !IsWhole()) {
            return;
        }
        std::string out = "P6\n800 600\n255\n";
        for (const uint8_t index : pixels) {
            out.append(palette, static_cast<size_t>(index) * 3, 3);
        }
        std::ofstream(std::string(folder) + "/" + name + ".ppm", std::ios::binary) << out;
    }
};

// The screen as the controller reads it now; not whole when a reply failed.
inline ScreenPicture TakeScreenPicture(RemoteFramedClient& client)
{
    ScreenPicture picture;
    picture.palette = DefiniteBlockData(client.Query("REM:PAL?"));
    const std::string code = DefiniteBlockData(client.Query("REM:SCR?"));
    picture.pixels = DecodeRunLength(reinterpret_cast<const uint8_t*>(code.data()), code.size());
    return picture;
}

// Reads the screen until the condition holds of it (every 50 ms, for at
// most the seconds given): that picture, else the last one read.
template <typename Condition>
ScreenPicture AwaitScreenPicture(RemoteFramedClient& client, int seconds, Condition condition)
{
    ScreenPicture picture;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        picture = TakeScreenPicture(client);
        if (picture.IsWhole() && condition(picture)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return picture;
}

} // namespace remote_test
