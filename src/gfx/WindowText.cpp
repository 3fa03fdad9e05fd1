// The text members of cWMWindow: texts with inline images ("@@id@@"), drawn
// segment by segment with the attribute effects.
#include "gfx/DrawingWindow.h"
#include "gfx/FontManager.h"
#include "gfx/TextDrawing.h"
#include "gfx/WindowManager.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The bytes of the segment at text: up to a line feed, an image escape or the
// end, at most 767 bytes, cut between characters.
size_t WindowTextSegmentLength(const char* text)
{
    // A segment can have length 0, when text starts at a line feed; the caller then consumes the
    // line feed itself, so its loop still moves on.
    size_t length = 0;
    while (text[length] != '\0' && text[length] != '\n' && !IsImageEscape(text + length)) {
        uint32_t code = 0;
        const auto step = static_cast<size_t>(DecodeTextCharacter(text + length, &code));
        // The step is tested before it is added, so a multi-byte character that would cross the
        // limit stays whole for the next segment.
        if (length + step > static_cast<size_t>(kTextSegmentBytes)) {
            break;
        }
        length += step;
    }
    return length;
}

} // namespace

// Measures the segment, reports the box it will cover with its effects, then draws it. The size
// goes back through width and height without the width factor, so the caller multiplies the
// advance itself.
int32_t cWMWindow::DrawTextSegment(int32_t x, int32_t y, const char* segment, int32_t colour, int32_t background,
                                   int32_t font, const TextAttributes& attributes, int32_t* width, int32_t* height)
{
    cWMFontManager* const fonts = GetFontManager();
    fonts->MeasureText(segment, font, width, height);
    // An empty segment stands for a blank line: its height comes from the font cell, so the caller
    // still moves down one line.
    if (*segment == '\0') {
        int32_t cellWidth = 0;
        fonts->GetCellSize(font, &cellWidth, height);
    }
    const TextEffects& effects = attributes.effects;
    const int32_t factor = std::max(effects.widthFactor, 1);
    // The box takes in what the effects add on the right. With x 10, width 40, factor 2, shadowDx
    // 3 and 2 italic bands it ends at 10 + 80 - 1 + 3 + 2 = 94.
    const int32_t right = x + *width * factor - 1 + std::max(effects.shadowDx, 0) + effects.italicBands;
    const int32_t bottom = y + *height - 1 + std::max(effects.shadowDy, 0);
    // A negative shadow offset widens the box to the left or upwards instead. A nonzero report
    // ends the call before anything is drawn.
    if (const int32_t report = Report(x + std::min(effects.shadowDx, 0), y + std::min(effects.shadowDy, 0), right,
                                      bottom);
        report != 0) {
        return report;
    }
    return DrawStringWithEffects(surfaceId_, x, y, segment, colour, background, font, effects);
}

// Walks the text piece by piece, moving x after each piece and going back to startX with a lower y
// at a line feed. The return value is that of the last piece drawn.
int32_t cWMWindow::DrawTextWithAttributes(int32_t x, int32_t y, const char* text, int32_t colour,
                                          int32_t background, int32_t font, const TextAttributes& attributes)
{
    // Tested before the null check, so hidden text gives 0 even when text is null.
    if (attributes.hidden != 0) {
        return 0;
    }
    if (text == nullptr) {
        return -1;
    }
    cWMWindowManager* const manager = GetWindowManager();
    cWMFontManager* const fonts = GetFontManager();
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    fonts->GetCellSize(font, &cellWidth, &cellHeight);
    const int32_t factor = std::max(attributes.effects.widthFactor, 1);
    const int32_t startX = x;
    int32_t result = 0;
    const char* at = text;
    std::string segment;
    while (*at != '\0') {
        if (IsImageEscape(at)) {
            int32_t id = -1;
            at = ParseImageEscape(at, &id);
            ImageRect rect{};
            int32_t imageSurface = -1;
            // GetWindow hands the image's window over locked, so the branch that uses it must
            // release it after the blit.
            cWMWindow* const image =
                id >= 0 && manager->FindImage(id, &rect, &imageSurface) == 0 ? manager->GetWindow(imageSurface) : nullptr;
            if (image != nullptr) {
                // Centred on the line, the picture's place.
                const int32_t top = y + (cellHeight - rect.height) / 2;
                const PictureBox whole{x, top, x + rect.width * factor - 1, top + rect.height - 1};
                const PictureBox line{x, y, x + rect.width * factor - 1, y + cellHeight - 1};
                // A copy, so that a shadow colour changed for one image does not carry over to the
                // text after it.
                TextEffects effects = attributes.effects;
                if (image->GetByteFlag() != 0) {
                    effects.shadowColour = 255; // 8-bit images never get a shadow
                }
                result = BlitPictureInBox(id, rect, imageSurface, x, top, whole, line,
                                          attributes.effects.keepBackground, colour, background, effects);
                manager->ReleaseWindow(image);
                x += rect.width * factor;
            } else {
                int32_t width = 0;
                int32_t height = 0;
                // An image that can't be found shows as "?", and x moves on by the fallback
                // glyph's width.
                result = DrawTextSegment(x, y, "?", colour, background, font, attributes, &width, &height);
                x += fonts->GetGlyphWidth(font, kFallbackGlyphCode) * factor;
            }
            if (*at == '\n') {
                y += cellHeight;
                x = startX;
                ++at;
            }
            continue;
        }
        const size_t length = WindowTextSegmentLength(at);
        segment.assign(at, length);
        at += length;
        int32_t width = 0;
        int32_t height = 0;
        result = DrawTextSegment(x, y, segment.c_str(), colour, background, font, attributes, &width, &height);
        if (*at == '\n') {
            y += height;
            x = startX;
            ++at;
        } else {
            // The segment ended at an image escape, the length limit or the end of the text, so
            // the next piece continues on the same line.
            x += width * factor;
        }
    }
    return result;
}

int32_t cWMWindow::DrawText(int32_t x, int32_t y, const char* text, int32_t colour, int32_t background,
                            int32_t font)
{
    return DrawTextWithAttributes(x, y, text, colour, background, font, TextAttributes{});
}

// The message is fetched before the hidden test, so an unknown id gives -1 even for hidden text.
int32_t cWMWindow::DrawMessageTextWithAttributes(int32_t x, int32_t y, int32_t messageId, int32_t colour,
                                                 int32_t background, int32_t font,
                                                 const TextAttributes& attributes)
{
    char text[kMessageTextBytes];
    if (GetWindowManager()->GetMessageText(messageId, text, kMessageTextBytes) < 0) {
        return -1;
    }
    if (attributes.hidden != 0) {
        return 0;
    }
    // Only a text with "@@" needs the walk over segments and images; others are measured and drawn
    // in one call.
    if (std::strstr(text, "@@") != nullptr) {
        return DrawTextWithAttributes(x, y, text, colour, background, font, attributes);
    }
    int32_t width = 0;
    int32_t height = 0;
    GetFontManager()->MeasureText(text, font, &width, &height);
    if (const int32_t report = Report(x, y, x + width, y + height); report != 0) {
        return report;
    }
    return DrawStringWithEffects(surfaceId_, x, y, text, colour, background, font, attributes.effects);
}

int32_t cWMWindow::DrawMessageText(int32_t x, int32_t y, int32_t messageId, int32_t colour, int32_t background,
                                   int32_t font)
{
    return DrawMessageTextWithAttributes(x, y, messageId, colour, background, font, TextAttributes{});
}
