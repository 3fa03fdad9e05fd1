#pragma once
// The schematic of one report page that the settings dialog shows beside its
// pages: the numbered boxes "(1)" to "(11)" of the sections a preset turns
// on, in the order and arrangement the report composer uses, in one column
// for the one-trace format and two columns for the two-trace format. The
// layout is computed here without any GUI library; the dialog paints the
// boxes.

#include "shell/PreviewLayout.h"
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
    static constexpr int16_t kOneColumnRowHeight = 40;
    static constexpr int16_t kTwoColumnRowHeight = 35;
    // Labels sit at a box's top-left corner plus this offset.
    static constexpr int32_t kLabelOffset = 5;

    // The boxes of the page, in drawing order. `format` 1 is the two-trace
    // format; a section is on when its byte in `sections` is 1.
    static std::vector<PreviewBox> Layout(int32_t format, const uint8_t (&sections)[CSettings::kSectionCount],
                                          const PreviewArea& area);

private:
    struct Column {
        int32_t left;
        int32_t right;
    };

    CReportPreviewLayout(int32_t format, const uint8_t (&sections)[CSettings::kSectionCount],
                         const PreviewArea& area);

    // Section (n), 1 to 11, by its byte of `sections`.
    bool IsOn(int section) const;
    std::vector<Column> Columns() const;
    void DrawBox(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* label);
    void DrawCodeBox(int32_t left, int32_t top, int32_t right, int32_t bottom, int code);

    void DrawJobInformationRow();
    void DrawLinkRow();
    void DrawMapRow();
    void DrawTwoColumnMiddle();
    void DrawOneColumnMiddle();
    // Codes are section numbers 7 to 10; 0 is none.
    void DrawTraceBlock(const Column& column, int traceCase, int upperCode, int lowerCode);
    void DrawSummaryRow(const Column& column, int firstCode, int secondCode);
    void DrawJudgementRow(int firstCode, int secondCode);
    void DrawEventListBox();

    bool twoColumns_;
    const uint8_t (&sections_)[CSettings::kSectionCount];
    PreviewLayout area_;
    std::vector<PreviewBox> boxes_;
};
