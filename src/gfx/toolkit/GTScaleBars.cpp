/*
 * Draws the labels of a trend graph's two axes, working out texts and places anew on each redraw.
 * Where a bar labels divisions it walks indices 0 to divisions_, so 4 divisions give 5 labels. The
 * x bar can instead label sample steps or listed pixel positions, taking texts from a borrowed
 * table first and generating numbers once that runs out. The setters keep divisions_ at 1 or more
 * and pair a null table with a count of 0; the redraw code relies on both without checking again.
 */
#include "gfx/toolkit/GTScaleBars.h"

#include "gfx/toolkit/GTGraph.h"
#include "gfx/toolkit/GTLabel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Label texts of the scale bars.
constexpr size_t kGtScaleLabelBytes = 64;
// Decade exponents are searched this far.
constexpr int32_t kGtScaleDecadeLimit = 300;

// Parses the power from text rather than multiplying tens together, which would gather rounding
// errors. The longest text, 1e-2147483648, has 13 characters and fits the buffer.
double GtScaleDecade(int32_t exponent)
{
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", exponent);
    return std::strtod(text, nullptr);
}

} // namespace

cGTYScaleBar::cGTYScaleBar(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
    : cGTComponent(id, x, y, width, height, parent)
{
}

void cGTYScaleBar::SetDivisions(int32_t divisions)
{
    divisions_ = std::max(divisions, 1);
}

uint32_t cGTYScaleBar::GetTextColour() const
{
    return textColourRef_ != nullptr ? *textColourRef_ : textColour_;
}

void cGTYScaleBar::Redraw()
{
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    const int32_t x = hAlign_ == 2 ? width : (hAlign_ == 1 ? width / 2 : 0);
    // Whole-pixel division drops the remainder: height 103 with 4 divisions steps by 25, so the
    // last label lies 100 pixels from label 0. cGTTrendGraph::DrawGrid spaces its rows by the same
    // division.
    const int32_t step = height / divisions_;
    auto drawLabel = [&](int32_t i, const char* text) {
        const int32_t y = direction_ == 1 ? i * step : height - i * step;
        DrawTextIn(x, y, text, hAlign_, 1, GetTextColour(), kGtColourNone, font_);
    };
    char text[kGtScaleLabelBytes];
    if (labelMode_ == 0) {
        char format[16];
        MakeGtDecimalFormat(decimals_, format, static_cast<int32_t>(sizeof format));
        const double increment = (yMaximum_ - yMinimum_) / divisions_;
        double value = yMinimum_;
        for (int32_t i = 0; i <= divisions_; ++i) {
            std::snprintf(text, sizeof text, format, value);
            drawLabel(i, text);
            value += increment;
        }
    } else if (labelMode_ == 3) {
        int32_t exponent = 0;
        // Below 1 the search ends at the largest decade not above the minimum, so 0.05 gives -2.
        // From 1 up it ends at the smallest decade not below it, so 50 gives 2. A minimum of zero
        // or less runs to the limit, -300.
        if (yMinimum_ < 1.0) {
            while (exponent > -kGtScaleDecadeLimit && GtScaleDecade(exponent) > yMinimum_) {
                --exponent;
            }
        } else {
            while (exponent < kGtScaleDecadeLimit && GtScaleDecade(exponent) < yMinimum_) {
                ++exponent;
            }
        }
        for (int32_t i = 0; i <= divisions_; ++i) {
            const int32_t decade = exponent + i;
            std::snprintf(text, sizeof text, decade >= 0 ? "1.0E+%d" : "1.0E%d", decade);
            drawLabel(i, text);
        }
    }
}

cGTXScaleBar::cGTXScaleBar(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
    : cGTComponent(id, x, y, width, height, parent)
{
}

void cGTXScaleBar::SetDivisions(int32_t divisions)
{
    divisions_ = std::max(divisions, 1);
}

void cGTXScaleBar::SetLabelTexts(const char* const* texts, int32_t count)
{
    // Only the pointer is kept, so the table must outlive its use by Redraw.
    labelTexts_ = texts;
    labelTextCount_ = texts != nullptr ? std::max(count, 0) : 0;
}

void cGTXScaleBar::SetListedPositions(const int32_t* positions, int32_t count)
{
    listedPositions_ = positions;
    listedCount_ = positions != nullptr ? std::max(count, 0) : 0;
}

uint32_t cGTXScaleBar::GetTextColour() const
{
    return textColourRef_ != nullptr ? *textColourRef_ : textColour_;
}

void cGTXScaleBar::DrawLabel(int32_t x, const char* text)
{
    DrawTextInPlain(x, 0, text, 1, GetTextColour(), kGtColourNone, font_);
}

void cGTXScaleBar::Redraw()
{
    const int32_t width = GetWidth();
    char text[kGtScaleLabelBytes];
    switch (labelMode_) {
    case 0: {
        char format[16];
        MakeGtDecimalFormat(decimals_, format, static_cast<int32_t>(sizeof format));
        for (int32_t i = 0; i <= divisions_; ++i) {
            std::snprintf(text, sizeof text, format, xMinimum_ + i * (xMaximum_ - xMinimum_) / divisions_);
            int32_t x = 0;
            if (roundedPositions_ != 0) {
                x = RoundByTenths(static_cast<double>(i) * width / divisions_) - 1;
            } else {
                // The step is cut to whole pixels before multiplying: width 103 with 4 divisions
                // puts the last label at 100. Mirroring by direction_ belongs to this branch
                // alone.
                x = i * (width / divisions_);
                if (direction_ == 1) {
                    x = width - x;
                }
            }
            DrawLabel(x, text);
        }
        break;
    }
    case 1: {
        // A span below 2 would divide by zero below, and a step of 0 would never end the loop.
        if (xSpan_ < 2 || labelStep_ == 0 || width <= 0) {
            break;
        }
        const double perSample = static_cast<double>(width) / (xSpan_ - 1);
        int32_t k = 0;
        // The 64-bit counter cannot wrap before it passes a 32-bit span. With span 101, step 25
        // and width 200, samples 0, 25, 50, 75 and 100 are labelled 50 pixels apart.
        for (uint64_t s = 0; s < xSpan_; s += labelStep_, ++k) {
            const int32_t x = RoundByTenths(static_cast<double>(s) * perSample);
            if (k < labelTextCount_) {
                DrawLabel(x, labelTexts_[k]);
            } else {
                std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(s));
                DrawLabel(x, text);
            }
        }
        break;
    }
    case 2: {
        if (xSpan_ == 0) {
            break;
        }
        for (int32_t k = 0; k < listedCount_; ++k) {
            // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
            const int32_t x = std::clamp(listedPositions_[k], 0, std::max(width - 1, 0));
            if (k < labelTextCount_) {
                DrawLabel(x, labelTexts_[k]);
            } else {
                std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(k) + 1);
                DrawLabel(x, text);
            }
        }
        break;
    }
    default:
        break;
    }
}
