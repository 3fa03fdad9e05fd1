#pragma once
// The shared colour scheme of the screen layer: 103 colour words loaded from
// one of four built-in schemes. Panels keep pointers to the words (never the
// values), so loading another scheme recolours every screen at its next
// redraw. Words below 0x10000 are palette indices, 0x10000 to 0x10014 named
// colours that the graph toolkit resolves.

#include "gfx/toolkit/GTComponent.h"

#include <array>
#include <atomic>
#include <cstdint>

inline constexpr int32_t kColourSchemeWords = 103;
inline constexpr int32_t kColourSchemeCount = 4;

// Word numbers with a fixed role.
inline constexpr int32_t kSchemeTextWord = 0;
inline constexpr int32_t kSchemeRootFillWord = 2;
inline constexpr int32_t kSchemeAccentWord = 5;
inline constexpr int32_t kSchemeTopFillWord = 6;
inline constexpr int32_t kSchemeStatusFillWord = 11;
inline constexpr int32_t kSchemeStatusOutlineWord = 12;

using ColourSchemeWords = std::array<uint32_t, kColourSchemeWords>;
static_assert(sizeof(ColourSchemeWords) == 412);

// The built-in scheme n (0 to 3).
const ColourSchemeWords& GetBuiltInColourScheme(int32_t n);

class ColourScheme {
public:
    ColourScheme();

    // Loads built-in scheme n (3 for anything above 3, 0 below 0) and stores
    // its index.
    void Load(int32_t n);
    // The address of word n; word 0 for n outside 0 to 102.
    GtColourRef GetColourRef(int32_t n) const;
    // Word 2 takes the loaded built-in scheme's accent (word 5) for type 4,
    // its own word 2 for any other type.
    void SelectAccentColour(int32_t type);
    int16_t GetLoadedIndex() const { return loaded_.load(); }
    uint32_t GetWord(int32_t n) const { return *GetColourRef(n); }

private:
    // Written by the display task, read by panels drawing in other tasks:
    // each word is one aligned 32-bit store.
    ColourSchemeWords words_{};
    std::atomic<int16_t> loaded_{0};
};

// The one colour scheme of the screen layer (never destroyed).
ColourScheme& GetScreenColourScheme();
