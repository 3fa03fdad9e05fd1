#pragma once
// The schematic of one report page that the settings dialogs show: the boxes
// of the sections 1 to 11 a preset turns on, in the order and arrangement
// the report composer uses, one column for the one-trace format (rows 40
// high) and two columns for the two-trace format (rows 35 high). Rows are
// laid out from the top of the area down, each reserving its height plus a
// 5-pixel gap while the area still has room for it; a row that does not fit
// is drawn over the last one. Each box goes to the caller's painter with its
// section number (0 for a key that names no section).

#include <array>
#include <cstdint>
#include <functional>

struct PreviewLayout {
    static constexpr int16_t kRowGap = 5;
    static constexpr int16_t kOneColumnRowHeight = 40;
    static constexpr int16_t kTwoColumnRowHeight = 35;
    static constexpr int32_t kSectionCount = 11;

    // Section n is on when entry n - 1 is set.
    using SectionSwitches = std::array<bool, kSectionCount>;
    using BoxPainter = std::function<void(int32_t section, int32_t left, int32_t top, int32_t right, int32_t bottom)>;

    int16_t left = 0;
    int16_t top = 0; // the row cursor
    int16_t right = 0;
    int16_t bottom = 0;
    int32_t rowHeight = kOneColumnRowHeight;

    // The area from two packed corners (x in the low, y in the high 16 bits),
    // unchanged or moved 5 or 15 pixels inwards.
    void SetRect(uint32_t topLeft, uint32_t bottomRight) { SetRectInset(topLeft, bottomRight, 0); }
    void SetRectInset5(uint32_t topLeft, uint32_t bottomRight) { SetRectInset(topLeft, bottomRight, 5); }
    void SetRectInset15(uint32_t topLeft, uint32_t bottomRight) { SetRectInset(topLeft, bottomRight, 15); }

    // Given the corners of a drawn box: when the area's remaining height is
    // at least the box's height plus the gap, moves the cursor below the box
    // and the gap and returns 1; otherwise changes nothing and returns 0.
    int32_t ReserveLine(int32_t boxLeft, int32_t boxTop, int32_t boxRight, int32_t boxBottom);

    // Lays the whole page out from the cursor down and hands every box to the
    // painter, in drawing order.
    void DrawPage(bool twoColumns, const SectionSwitches& on, const BoxPainter& paint);

private:
    struct Column {
        int32_t left;
        int32_t right;
    };
    // The page being laid out.
    struct Page {
        bool twoColumns;
        const SectionSwitches& on;
        const BoxPainter& paint;
        bool IsOn(int32_t section) const { return on[static_cast<size_t>(section - 1)]; }
    };

    void SetRectInset(uint32_t topLeft, uint32_t bottomRight, int32_t inset);
    // One column across the area, or the two halves with a gap of 10.
    int32_t Columns(bool twoColumns, Column* columns) const;
    // One row at the cursor, `rows` row heights high, painted per column;
    // then the cursor moves below it when it fits.
    void DrawColumnRow(const Page& page, int32_t rows,
                       const std::function<void(const Column& column, int32_t rowTop, int32_t rowBottom)>& paint);

    // Section 1 across the full width.
    void DrawJobInfoRow(const Page& page);
    // Sections 2 and 3, per column: one across, or both split at two thirds.
    void DrawSummaryRow(const Page& page);
    // Section 4, per column.
    void DrawMapRow(const Page& page);
    // The trace box (5), 2 rows high, with the marker box (6) in its upper
    // right third; beside it in one column an upper and a lower box
    // (sections, 0 for none).
    void DrawTraceBlock(const Page& page, const Column& column, int32_t upper, int32_t lower);
    // One row of a column: one section across, or two half-width boxes.
    void DrawSectionBoxRow(const Page& page, const Column& column, int32_t first, int32_t second);
    // Sections 9 and 10 across the area: one box, or both split at the middle.
    void DrawJudgementRow(const Page& page, int32_t first, int32_t second);
    // Section 11 from the cursor down to the bottom, per column.
    void DrawEventListRow(const Page& page);
    void DrawOneColumnMiddle(const Page& page);
    void DrawTwoColumnMiddle(const Page& page);
    // A box of a condition section: 7 to 10, or 0 for a key that names none.
    static void PaintSectionBox(const Page& page, int32_t section, int32_t boxLeft, int32_t boxTop, int32_t boxRight,
                                int32_t boxBottom);
};
