#include "report/layout/PreviewLayout.h"

void PreviewLayout::SetRectInset(uint32_t topLeft, uint32_t bottomRight, int32_t inset)
{
    left = static_cast<int16_t>(static_cast<int16_t>(topLeft & 0xFFFFu) + inset);
    top = static_cast<int16_t>(static_cast<int16_t>(topLeft >> 16) + inset);
    right = static_cast<int16_t>(static_cast<int16_t>(bottomRight & 0xFFFFu) - inset);
    bottom = static_cast<int16_t>(static_cast<int16_t>(bottomRight >> 16) - inset);
}

int32_t PreviewLayout::ReserveLine(int32_t /*boxLeft*/, int32_t boxTop, int32_t /*boxRight*/, int32_t boxBottom)
{
    if (static_cast<int32_t>(bottom) - top < boxBottom - boxTop + kRowGap) {
        return 0;
    }
    top = static_cast<int16_t>(boxBottom + kRowGap);
    return 1;
}

void PreviewLayout::DrawPage(bool twoColumns, const SectionSwitches& on, const BoxPainter& paint)
{
    rowHeight = twoColumns ? kTwoColumnRowHeight : kOneColumnRowHeight;
    const Page page{twoColumns, on, paint};
    DrawJobInfoRow(page);
    DrawSummaryRow(page);
    DrawMapRow(page);
    if (twoColumns) {
        DrawTwoColumnMiddle(page);
    } else {
        DrawOneColumnMiddle(page);
    }
    DrawEventListRow(page);
}

int32_t PreviewLayout::Columns(bool twoColumns, Column* columns) const
{
    if (!twoColumns) {
        columns[0] = {left, right};
        return 1;
    }
    const int32_t half = (right - left) / 2;
    columns[0] = {left, right - half - kRowGap};
    columns[1] = {left + half + kRowGap, right};
    return 2;
}

void PreviewLayout::DrawColumnRow(
    const Page& page, int32_t rows,
    const std::function<void(const Column& column, int32_t rowTop, int32_t rowBottom)>& paint)
{
    const int32_t rowTop = top;
    const int32_t rowBottom = rowTop + rows * rowHeight;
    Column columns[2];
    const int32_t count = Columns(page.twoColumns, columns);
    for (int32_t n = 0; n < count; ++n) {
        paint(columns[n], rowTop, rowBottom);
    }
    ReserveLine(left, rowTop, right, rowBottom);
}

void PreviewLayout::PaintSectionBox(const Page& page, int32_t section, int32_t boxLeft, int32_t boxTop,
                                    int32_t boxRight, int32_t boxBottom)
{
    page.paint(section >= 7 && section <= 10 ? section : 0, boxLeft, boxTop, boxRight, boxBottom);
}

void PreviewLayout::DrawJobInfoRow(const Page& page)
{
    if (!page.IsOn(1)) {
        return;
    }
    const int32_t rowTop = top;
    page.paint(1, left, rowTop, right, rowTop + rowHeight);
    ReserveLine(left, rowTop, right, rowTop + rowHeight);
}

void PreviewLayout::DrawSummaryRow(const Page& page)
{
    const bool link = page.IsOn(2);
    const bool surface = page.IsOn(3);
    if (!link && !surface) {
        return;
    }
    DrawColumnRow(page, 1, [&page, link, surface](const Column& column, int32_t rowTop, int32_t rowBottom) {
        if (link && surface) {
            const int32_t split = column.right - (column.right - column.left) / 3;
            page.paint(2, column.left, rowTop, split, rowBottom);
            page.paint(3, split + kRowGap, rowTop, column.right, rowBottom);
        } else {
            page.paint(link ? 2 : 3, column.left, rowTop, column.right, rowBottom);
        }
    });
}

void PreviewLayout::DrawMapRow(const Page& page)
{
    if (!page.IsOn(4)) {
        return;
    }
    DrawColumnRow(page, 1, [&page](const Column& column, int32_t rowTop, int32_t rowBottom) {
        page.paint(4, column.left, rowTop, column.right, rowBottom);
    });
}

void PreviewLayout::DrawTraceBlock(const Page& page, const Column& column, int32_t upper, int32_t lower)
{
    const int32_t blockTop = top;
    const int32_t traceRight = page.twoColumns ? column.right : right - (right - left) / 3 + kRowGap;
    page.paint(5, column.left, blockTop, traceRight, blockTop + 2 * rowHeight);
    if (page.IsOn(6)) {
        page.paint(6, traceRight - (traceRight - column.left) / 3, blockTop, traceRight,
                   blockTop + rowHeight - kRowGap);
    }
    const int32_t stripLeft = traceRight + kRowGap;
    if (upper != 0) {
        PaintSectionBox(page, upper, stripLeft, blockTop, column.right, blockTop + rowHeight - kRowGap);
    }
    if (lower != 0) {
        PaintSectionBox(page, lower, stripLeft, blockTop + rowHeight, column.right, blockTop + 2 * rowHeight);
    }
}

void PreviewLayout::DrawSectionBoxRow(const Page& page, const Column& column, int32_t first, int32_t second)
{
    const int32_t rowTop = top;
    const int32_t rowBottom = rowTop + rowHeight;
    if (second == 0) {
        PaintSectionBox(page, first, column.left, rowTop, column.right, rowBottom);
        return;
    }
    const int32_t split = column.left + (column.right - column.left) / 2 - 2;
    PaintSectionBox(page, first, column.left, rowTop, split, rowBottom);
    PaintSectionBox(page, second, split + kRowGap, rowTop, column.right, rowBottom);
}

void PreviewLayout::DrawJudgementRow(const Page& page, int32_t first, int32_t second)
{
    const int32_t rowTop = top;
    const int32_t rowBottom = rowTop + rowHeight;
    if (second == 0) {
        PaintSectionBox(page, first, left, rowTop, right, rowBottom);
    } else {
        const int32_t middle = left + (right - left) / 2;
        PaintSectionBox(page, first, left, rowTop, middle - kRowGap, rowBottom);
        PaintSectionBox(page, second, middle, rowTop, right, rowBottom);
    }
    ReserveLine(left, rowTop, right, rowBottom);
}

void PreviewLayout::DrawTwoColumnMiddle(const Page& page)
{
    // Section 8 waits for the first of 7, 9 and 10 to share its row.
    int32_t waiting = 0;
    if (page.IsOn(5)) {
        DrawColumnRow(page, 2, [this, &page](const Column& column, int32_t, int32_t) {
            DrawTraceBlock(page, column, 0, 0);
        });
        if (page.IsOn(8)) {
            waiting = 8;
        }
    }
    const bool conditionFollows = page.IsOn(7) || page.IsOn(9) || page.IsOn(10);
    if (waiting != 0 && !conditionFollows) {
        DrawColumnRow(page, 1, [this, &page](const Column& column, int32_t, int32_t) {
            DrawSectionBoxRow(page, column, 8, 0);
        });
        waiting = 0;
    }
    for (const int32_t section : {7, 9, 10}) {
        if (!page.IsOn(section)) {
            continue;
        }
        DrawColumnRow(page, 1, [this, &page, section, waiting](const Column& column, int32_t, int32_t) {
            DrawSectionBoxRow(page, column, section, waiting);
        });
        waiting = 0;
    }
}

void PreviewLayout::DrawOneColumnMiddle(const Page& page)
{
    Column column{};
    Columns(false, &column);
    const bool allThree = page.IsOn(7) && page.IsOn(9) && page.IsOn(10);
    // The sections 7, 9 and 10 that are on, in this order.
    int32_t conditions[3] = {0, 0, 0};
    int32_t conditionCount = 0;
    for (const int32_t section : {7, 9, 10}) {
        if (page.IsOn(section)) {
            conditions[conditionCount++] = section;
        }
    }
    if (!page.IsOn(5)) {
        if (conditionCount == 0) {
            return;
        }
        const int32_t rowTop = top;
        DrawSectionBoxRow(page, column, allThree ? 7 : conditions[0], allThree ? 0 : conditions[1]);
        ReserveLine(left, rowTop, right, rowTop + rowHeight);
        if (allThree) {
            DrawJudgementRow(page, 9, 10);
        }
        return;
    }
    int32_t upper = conditions[0];
    int32_t lower = conditions[1];
    int32_t judgement[2] = {0, 0};
    if (page.IsOn(8) || allThree) {
        if (page.IsOn(8)) {
            upper = page.IsOn(7) ? 7 : 0;
            lower = 8;
        } else {
            upper = 7;
            lower = 0;
        }
        int32_t judgementCount = 0;
        for (const int32_t section : {9, 10}) {
            if (page.IsOn(section)) {
                judgement[judgementCount++] = section;
            }
        }
    }
    const int32_t blockTop = top;
    DrawTraceBlock(page, column, upper, lower);
    ReserveLine(left, blockTop, right, blockTop + 2 * rowHeight);
    if (judgement[0] != 0) {
        DrawJudgementRow(page, judgement[0], judgement[1]);
    }
}

void PreviewLayout::DrawEventListRow(const Page& page)
{
    if (!page.IsOn(11)) {
        return;
    }
    Column columns[2];
    const int32_t count = Columns(page.twoColumns, columns);
    for (int32_t n = 0; n < count; ++n) {
        page.paint(11, columns[n].left, top, columns[n].right, bottom);
    }
}
