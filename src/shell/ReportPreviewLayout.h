#pragma once
// The schematic of one report page that the settings dialog shows beside its
// pages: the numbered boxes "(1)" to "(11)" of the sections a preset turns
// on, laid out by PreviewLayout without any GUI library; the dialog paints
// the boxes.

#include "report/layout/PreviewLayout.h"
#include "shell/Settings.h"

#include <cstdint>
#include <string>
#include <vector>

struct PreviewBox {
    std::string label; // "(1)" to "(11)", or "E"
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const PreviewBox&) const = default;
};

struct PreviewArea {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
};

class CReportPreviewLayout {
public:
    static constexpr int16_t kOneColumnRowHeight = PreviewLayout::kOneColumnRowHeight;
    static constexpr int16_t kTwoColumnRowHeight = PreviewLayout::kTwoColumnRowHeight;
    // Labels sit at a box's top-left corner plus this offset.
    static constexpr int32_t kLabelOffset = 5;

    // The boxes of the page, in drawing order, labelled "(1)" to "(11)". `format`
    // 1 is the two-trace format; a section is on when its byte in `sections` is 1.
    static std::vector<PreviewBox> Layout(int32_t format, const uint8_t (&sections)[CSettings::kSectionCount],
                                          const PreviewArea& area);
};
