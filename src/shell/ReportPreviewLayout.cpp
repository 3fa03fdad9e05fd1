#include "shell/ReportPreviewLayout.h"

#include "shell/SettingsPageModel.h"

#include <cstdio>

std::vector<PreviewBox> CReportPreviewLayout::Layout(int32_t format,
                                                     const uint8_t (&sections)[CSettings::kSectionCount],
                                                     const PreviewArea& area)
{
    CReportPreviewLayout layout(format, sections, area);
    layout.DrawJobInformationRow();
    layout.DrawLinkRow();
    layout.DrawMapRow();
    if (layout.twoColumns_) {
        layout.DrawTwoColumnMiddle();
    } else {
        layout.DrawOneColumnMiddle();
    }
    layout.DrawEventListBox();
    return std::move(layout.boxes_);
}

CReportPreviewLayout::CReportPreviewLayout(int32_t format, const uint8_t (&sections)[CSettings::kSectionCount],
                                           const PreviewArea& area)
    : twoColumns_(format == 1), sections_(sections)
{
    area_.left = area.left;
    area_.top = area.top;
    area_.right = area.right;
    area_.bottom = area.bottom;
    area_.rowHeight = twoColumns_ ? kTwoColumnRowHeight : kOneColumnRowHeight;
}

bool CReportPreviewLayout::IsOn(int section) const
{
    return sections_[SettingsSectionByte(section)] == 1;
}

std::vector<CReportPreviewLayout::Column> CReportPreviewLayout::Columns() const
{
    if (!twoColumns_) {
        return {{area_.left, area_.right}};
    }
    const int32_t half = (area_.right - area_.left) / 2;
    return {{area_.left, area_.right - half - PreviewLayout::kRowGap},
            {area_.left + half + PreviewLayout::kRowGap, area_.right}};
}

void CReportPreviewLayout::DrawBox(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* label)
{
    boxes_.push_back(PreviewBox{label, left, top, right, bottom});
}

void CReportPreviewLayout::DrawCodeBox(int32_t left, int32_t top, int32_t right, int32_t bottom, int code)
{
    char label[8] = "E";
    if (code >= 7 && code <= 10) {
        std::snprintf(label, sizeof label, "(%d)", code);
    }
    DrawBox(left, top, right, bottom, label);
}

void CReportPreviewLayout::DrawJobInformationRow()
{
    if (!IsOn(1)) {
        return;
    }
    const int32_t top = area_.top;
    DrawBox(area_.left, top, area_.right, top + area_.rowHeight, "(1)");
    area_.ReserveLine(area_.left, top, area_.right, top + area_.rowHeight);
}

void CReportPreviewLayout::DrawLinkRow()
{
    const bool link = IsOn(2);
    const bool surface = IsOn(3);
    if (!link && !surface) {
        return;
    }
    const int32_t top = area_.top;
    const int32_t bottom = top + area_.rowHeight;
    for (const Column& column : Columns()) {
        if (link && surface) {
            const int32_t split = column.right - (column.right - column.left) / 3;
            DrawBox(column.left, top, split, bottom, "(2)");
            DrawBox(split + PreviewLayout::kRowGap, top, column.right, bottom, "(3)");
        } else {
            DrawBox(column.left, top, column.right, bottom, link ? "(2)" : "(3)");
        }
    }
    area_.ReserveLine(area_.left, top, area_.right, bottom);
}

void CReportPreviewLayout::DrawMapRow()
{
    if (!IsOn(4)) {
        return;
    }
    const int32_t top = area_.top;
    const int32_t bottom = top + area_.rowHeight;
    for (const Column& column : Columns()) {
        DrawBox(column.left, top, column.right, bottom, "(4)");
    }
    area_.ReserveLine(area_.left, top, area_.right, bottom);
}

void CReportPreviewLayout::DrawTraceBlock(const Column& column, int traceCase, int upperCode, int lowerCode)
{
    const int32_t top = area_.top;
    const int32_t rowHeight = area_.rowHeight;
    const int32_t traceRight =
        twoColumns_ ? column.right : area_.right - (area_.right - area_.left) / 3 + PreviewLayout::kRowGap;
    DrawBox(column.left, top, traceRight, top + 2 * rowHeight, "(5)");
    if (IsOn(6)) {
        DrawBox(traceRight - (traceRight - column.left) / 3, top, traceRight, top + rowHeight - PreviewLayout::kRowGap,
                "(6)");
    }
    const int32_t stripLeft = traceRight + PreviewLayout::kRowGap;
    if (traceCase == 2 || traceCase == 3) {
        DrawCodeBox(stripLeft, top, column.right, top + rowHeight - PreviewLayout::kRowGap, upperCode);
    }
    if (traceCase == 3) {
        DrawCodeBox(stripLeft, top + rowHeight, column.right, top + 2 * rowHeight, lowerCode);
    } else if (traceCase == 4) {
        DrawCodeBox(stripLeft, top + rowHeight, column.right, top + 2 * rowHeight, 8);
    }
}

void CReportPreviewLayout::DrawSummaryRow(const Column& column, int firstCode, int secondCode)
{
    const int32_t top = area_.top;
    const int32_t bottom = top + area_.rowHeight;
    if (secondCode == 0) {
        DrawCodeBox(column.left, top, column.right, bottom, firstCode);
        return;
    }
    const int32_t split = column.left + (column.right - column.left) / 2 - 2;
    DrawCodeBox(column.left, top, split, bottom, firstCode);
    DrawCodeBox(split + PreviewLayout::kRowGap, top, column.right, bottom, secondCode);
}

void CReportPreviewLayout::DrawJudgementRow(int firstCode, int secondCode)
{
    const int32_t top = area_.top;
    const int32_t bottom = top + area_.rowHeight;
    if (secondCode == 0) {
        DrawCodeBox(area_.left, top, area_.right, bottom, firstCode);
    } else {
        const int32_t middle = area_.left + (area_.right - area_.left) / 2;
        DrawCodeBox(area_.left, top, middle - PreviewLayout::kRowGap, bottom, 9);
        DrawCodeBox(middle, top, area_.right, bottom, 10);
    }
    area_.ReserveLine(area_.left, top, area_.right, bottom);
}

void CReportPreviewLayout::DrawTwoColumnMiddle()
{
    int pending = 0;
    if (IsOn(5)) {
        const int32_t top = area_.top;
        for (const Column& column : Columns()) {
            DrawTraceBlock(column, 1, 0, 0);
        }
        area_.ReserveLine(area_.left, top, area_.right, top + 2 * area_.rowHeight);
        if (IsOn(8)) {
            if (IsOn(7) || IsOn(9) || IsOn(10)) {
                pending = 8;
            } else {
                const int32_t rowTop = area_.top;
                for (const Column& column : Columns()) {
                    DrawSummaryRow(column, 8, 0);
                }
                area_.ReserveLine(area_.left, rowTop, area_.right, rowTop + area_.rowHeight);
            }
        }
    }
    for (const int code : {7, 9, 10}) {
        if (!IsOn(code)) {
            continue;
        }
        const int32_t rowTop = area_.top;
        for (const Column& column : Columns()) {
            DrawSummaryRow(column, code, pending);
        }
        area_.ReserveLine(area_.left, rowTop, area_.right, rowTop + area_.rowHeight);
        pending = 0;
    }
}

void CReportPreviewLayout::DrawOneColumnMiddle()
{
    const Column column = Columns().front();
    const bool allThree = IsOn(7) && IsOn(9) && IsOn(10);
    int codes[3] = {0, 0, 0};
    int codeCount = 0;
    for (const int code : {7, 9, 10}) {
        if (IsOn(code)) {
            codes[codeCount++] = code;
        }
    }
    if (IsOn(5)) {
        int traceCase = 1;
        int upper = 0;
        int lower = 0;
        int judgement[2] = {0, 0};
        int judgementCount = 0;
        if (IsOn(8) || allThree) {
            if (IsOn(8)) {
                traceCase = IsOn(7) ? 3 : 4;
                upper = IsOn(7) ? 7 : 0;
                lower = IsOn(7) ? 8 : 0;
            } else {
                traceCase = 2;
                upper = 7;
            }
            for (const int code : {9, 10}) {
                if (IsOn(code)) {
                    judgement[judgementCount++] = code;
                }
            }
        } else {
            traceCase = 1 + codeCount;
            upper = codes[0];
            lower = codes[1];
        }
        const int32_t top = area_.top;
        DrawTraceBlock(column, traceCase, upper, lower);
        area_.ReserveLine(area_.left, top, area_.right, top + 2 * area_.rowHeight);
        if (judgementCount > 0) {
            DrawJudgementRow(judgement[0], judgement[1]);
        }
        return;
    }
    if (codeCount == 0) {
        return;
    }
    const int32_t top = area_.top;
    DrawSummaryRow(column, allThree ? 7 : codes[0], allThree ? 0 : codes[1]);
    area_.ReserveLine(area_.left, top, area_.right, top + area_.rowHeight);
    if (allThree) {
        DrawJudgementRow(9, 10);
    }
}

void CReportPreviewLayout::DrawEventListBox()
{
    if (!IsOn(11)) {
        return;
    }
    for (const Column& column : Columns()) {
        DrawBox(column.left, area_.top, column.right, area_.bottom, "(11)");
    }
}
