/*
 * Measures texts with the installed metrics object, or with fixed cells while none is installed.
 * The free functions fetch the current metrics through Metrics() at each use, so a newly installed
 * object takes effect at the next call. They also handle null arguments, so an ITextMetrics
 * receives a real text and valid output pointers.
 */
#include "platform/messages/TextMetrics.h"

#include "platform/messages/TextBytes.h"

#include <algorithm>
#include <atomic>

namespace lumidoc::messages {
namespace {

// Every character (UTF-8 sequence) takes one cell; lines end at "\n".
class FixedCellMetrics final : public ITextMetrics {
public:
    void GetFontCellSize(int32_t, int32_t* width, int32_t* height) override
    {
        *width = kFixedCellWidth;
        *height = kFixedCellHeight;
    }

    void MeasureText(const char* text, int32_t, int32_t* width, int32_t* height) override
    {
        int32_t longest = 0;
        int32_t current = 0;
        int32_t lines = 1;
        for (const char* p = text; *p != '\0'; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (c == '\n') {
                ++lines;
                current = 0;
            } else if (!IsUtf8ContinuationByte(c)) {
                // The maximum is updated at each character, so a last line without "\n" counts as
                // well. "ab\ncde" gives 3 cells and 2 lines, 24 x 32 pixels; the empty text is 0
                // wide but still one line high.
                longest = std::max(longest, ++current);
            }
        }
        *width = longest * kFixedCellWidth;
        *height = lines * kFixedCellHeight;
    }
};

FixedCellMetrics fixedCellMetrics;
std::atomic<ITextMetrics*> installedMetrics{nullptr};

ITextMetrics& Metrics()
{
    // The pointer is loaded once, so the null test and the use see the same object even if another
    // thread installs a new one in between.
    ITextMetrics* metrics = installedMetrics.load();
    return metrics != nullptr ? *metrics : fixedCellMetrics;
}

} // namespace

void SetTextMetrics(ITextMetrics* metrics)
{
    installedMetrics.store(metrics);
}

void MeasureText(const char* text, int32_t* width, int32_t* height, int32_t fontId)
{
    int32_t w = 0;
    int32_t h = 0;
    // A null text measures 0 x 0 without reaching the metrics.
    if (text != nullptr) {
        Metrics().MeasureText(text, fontId, &w, &h);
    }
    if (width != nullptr) {
        *width = w;
    }
    if (height != nullptr) {
        *height = h;
    }
}

int32_t GetTextWidthInChars(const char* text, int32_t fontId)
{
    int32_t width = 0;
    MeasureText(text, &width, nullptr, fontId);
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    Metrics().GetFontCellSize(fontId, &cellWidth, &cellHeight);
    if (width <= 0 || cellWidth <= 0) {
        return 0;
    }
    // A partly filled cell is dropped: 20 pixels with a cell width of 8 give 2.
    return width / cellWidth;
}

} // namespace lumidoc::messages
