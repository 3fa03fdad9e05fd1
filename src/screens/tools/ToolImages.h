#pragma once
// The pictures of the launcher, its tool panels and the action bars, drawn by
// code once per process as 8-bit images of the screen palette with index 255
// transparent: frames, marks and icons at the sizes the panels lay out.

#include <cstdint>

enum class ToolImageId : int32_t {
    ButtonFrame,        // 40 x 40
    ButtonFrameLight,   // 40 x 40, for the light colour scheme
    SelectionFrame,     // 40 x 40
    LayoutCompact,      // 24 x 16: four tiles
    LayoutFull,         // 24 x 16: one window
    Close,              // 16 x 16
    LaserWarning,       // 56 x 23
    Modulation0,        // 80 x 24, one per modulation code 0-3
    Modulation1,
    Modulation2,
    Modulation3,
    VisibleLight,       // 112 x 48
    ToolBarIcon0,       // 24 x 16, cells 0-8 of the tool bar
    ToolBarRunning = ToolBarIcon0 + 9, // 24 x 17, cells 2 and 3 while their measurement runs
    CursorBarIcon0,     // 16 x 16, cursor bar icons 0-5
    MenuKey = CursorBarIcon0 + 6, // 32 x 20: the tool screens' menu touch key
    FunctionKey,        // 40 x 20: their function touch key
    Emission,           // 184 x 73: the visible light's beam
    EmissionScheme3,    // 184 x 73: the same for colour scheme 3
    Digit0,             // 32 x 48: the light source's wavelength digits 0-9
    UnitN = Digit0 + 10, // 16 x 24: "n" of the unit
    UnitM,              // 16 x 24: "m" of the unit
    CheckMark,          // 32 x 32: an end face that passed
    Cross,              // 32 x 32: an end face that failed
    Count,
};

struct ToolImage {
    int32_t width;
    int32_t height;
    const uint8_t* pixels;
};

const ToolImage& GetToolImage(ToolImageId id);
// Id + offset (for the numbered families).
const ToolImage& GetToolImage(ToolImageId first, int32_t offset);
