#pragma once
// The display surfaces: rectangular pixel memories addressed by a small id.
//   0        the screen (the LCD driver's main frame buffer)
//   1 to 8   the fixed planes (the LCD driver's plane memory, fetched on first use)
//   9        the compose surface (a buffer of its own)
//   20 to 32 off-screen 8-bit surfaces (480,000 bytes each)
//   100-104  bit surfaces of 12,800 x 600 one-bit pixels (rows of 1,600 bytes,
//            most significant bit leftmost)
// Any other id is refused. Colour index 255 is the transparent key.

#include <cstdint>
#include <mutex>

inline constexpr int32_t kScreenSurfaceId = 0;
inline constexpr int32_t kComposeSurfaceId = 9;
inline constexpr int32_t kFirstOffScreenSurfaceId = 20;
inline constexpr int32_t kLastOffScreenSurfaceId = 32;
inline constexpr int32_t kFirstBitSurfaceId = 100;
inline constexpr int32_t kLastBitSurfaceId = 104;
inline constexpr int32_t kNoSurface = 255;
inline constexpr int32_t kScreenWidth = 800;
inline constexpr int32_t kScreenHeight = 600;
inline constexpr int32_t kBitSurfaceWidth = 12800;
inline constexpr int32_t kBitSurfaceHeight = 600;
inline constexpr int32_t kBitSurfaceStride = kBitSurfaceWidth / 8;
inline constexpr int32_t kSurfaceBufferBytes = kScreenWidth * kScreenHeight;
inline constexpr uint8_t kTransparentColour = 255;
// The grey steps of the default palette's 6 x 6 x 6 colour cube (equal red,
// green and blue levels), the same in every colour scheme.
inline constexpr uint8_t kPaletteBlack = 0;
inline constexpr uint8_t kPaletteDarkGrey = 86;
inline constexpr uint8_t kPaletteGrey = 129;
inline constexpr uint8_t kPaletteLightGrey = 172;
inline constexpr uint8_t kPaletteWhite = 215;
// Allocation types of AllocateSurface.
inline constexpr int32_t kBitSurfaceType = 1;
inline constexpr int32_t kByteSurfaceType = 8;

struct SurfaceClip {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// What the primitives need of one surface: its memory, size, row length in
// bytes, clip (the whole surface for bit surfaces) and kind.
struct SurfaceView {
    uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    SurfaceClip clip{0, 0, -1, -1};
    bool bits = false;
};

bool IsValidSurfaceId(int32_t id);
bool IsBitSurfaceId(int32_t id);
// False for an invalid id or a surface without memory or size.
bool GetSurfaceView(int32_t id, SurfaceView* view);

// Opens the LCD driver, loads the default palette and resets every surface.
void InitDisplaySurfaces();
// Builds the display once (the window manager's first construction).
void OpenDisplay();
void ResetAllSurfaces();
void ResetSurface(int32_t id);
// Type 1 hands out the next bit surface, any other the next off-screen
// surface of width x height; 255 when none is left or the size does not fit
// a surface buffer.
int32_t AllocateSurface(int32_t width, int32_t height, int32_t type);
// Sets a fixed surface's (0 to 9) size and clip; 255 for other ids or a size
// beyond the plane memory.
int32_t DefineFixedSurface(int32_t width, int32_t height, int32_t id);
int32_t CreateSurface(int32_t width, int32_t height, int32_t byteFlag, int32_t fixedId);
uint8_t* GetSurfacePixels(int32_t id);
// True for an off-screen or bit surface whose buffer is not made yet: it
// reads cleared throughout (transparent, every bit set), as it will be made.
bool IsSurfaceUnmadeClear(int32_t id);
// 1 for an invalid id, else 0.
int32_t GetSurfaceSize(int32_t id, int32_t* width, int32_t* height);
uint8_t* GetSurfaceImage(int32_t id, int32_t* width, int32_t* height);
// The screen surface's lock, the display driver's frame-buffer lock: held by
// the copy that presents composed pixels on the screen, by every copy of the
// whole screen out of it, so a screen picture is never half of two frames,
// and by the compositor while it reads a plane, which the driver clears
// when the display goes off. Inside it only the surfaces' and the driver's
// own locks are taken (a buffer's first use).
std::mutex& GetScreenSurfaceLock();
// Copy width x height bytes of the screen or a surface; 0, or 1 when refused.
// The screen is copied under GetScreenSurfaceLock.
int32_t CopyScreenPixels(uint8_t* buffer);
int32_t CopySurfacePixels(int32_t id, uint8_t* buffer);
// Flag 0 resets the clip to the whole surface; else stores the four edges.
int32_t SetSurfaceClip(int32_t id, int32_t flag, int32_t left, int32_t top, int32_t right,
                       int32_t bottom);
int32_t SurfaceSetClip(int32_t id, int32_t flag, int32_t left, int32_t top, int32_t right,
                       int32_t bottom);
// Tells the LCD driver where a plane lies on the screen.
int32_t SetSurfaceOrigin(int32_t id, int32_t x, int32_t y);
int32_t SurfaceSetOrigin(int32_t id, int32_t x, int32_t y);
// 256 red, green, blue triplets through the LCD driver.
void LoadPalette(const uint8_t* triplets);
void LoadDefaultPalette();
// The built-in palette entry (entries 240 to 255 are black).
void GetDefaultPaletteEntry(int32_t index, uint8_t* red, uint8_t* green, uint8_t* blue);
void GetScreenSize(int32_t* width, int32_t* height);
int32_t GetComposeSurfaceId();
