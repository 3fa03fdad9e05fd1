#pragma once
// Text measuring shared by the catalogue and the screens. The window manager
// installs the metrics of its fonts; until it does, every font is a fixed cell
// of kFixedCellWidth x kFixedCellHeight pixels per character.

#include <cstdint>

namespace lumidoc::messages {

inline constexpr int32_t kFixedCellWidth = 8;
inline constexpr int32_t kFixedCellHeight = 16;

class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    // Character-cell width and height of the font (measured on the digit 0).
    virtual void GetFontCellSize(int32_t fontId, int32_t* width, int32_t* height) = 0;
    // Pixel width of the longest line and total height of the text in the font.
    virtual void MeasureText(const char* text, int32_t fontId, int32_t* width, int32_t* height) = 0;
};

// Installs the font metrics; null goes back to the fixed cells. The metrics
// object must outlive its installation.
void SetTextMetrics(ITextMetrics* metrics);

// Pixel width of the longest line and total height of the text.
void MeasureText(const char* text, int32_t* width, int32_t* height, int32_t fontId);

// The text's pixel width divided (whole-number division) by the font's cell
// width; 0 when either is 0 or less.
int32_t GetTextWidthInChars(const char* text, int32_t fontId);

} // namespace lumidoc::messages
