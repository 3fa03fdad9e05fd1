/*
 * Turns a preset's section bytes into switches, lets PreviewLayout place the page's boxes in the
 * given area, and collects each box with its label through a callback.
 */
#include "shell/ReportPreviewLayout.h"

#include "shell/SettingsPageModel.h"

#include <cstdio>

std::vector<PreviewBox> CReportPreviewLayout::Layout(int32_t format,
                                                     const uint8_t (&sections)[CSettings::kSectionCount],
                                                     const PreviewArea& area)
{
    PreviewLayout::SectionSwitches on{};
    for (int32_t section = 1; section <= PreviewLayout::kSectionCount; ++section) {
        // Sections count from 1 and switches from 0, while the byte's place comes from
        // SettingsSectionByte. A byte other than 1 leaves the section off.
        on[static_cast<size_t>(section - 1)] = sections[SettingsSectionByte(section)] == 1;
    }
    PreviewLayout layout;
    layout.left = area.left;
    layout.top = area.top;
    layout.right = area.right;
    layout.bottom = area.bottom;
    std::vector<PreviewBox> boxes;
    layout.DrawPage(format == 1, on, [&boxes](int32_t section, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        // Section 0 keeps the label "E"; "(11)" needs 5 of the 8 bytes.
        char label[8] = "E";
        if (section != 0) {
            std::snprintf(label, sizeof label, "(%d)", static_cast<int>(section));
        }
        boxes.push_back(PreviewBox{label, left, top, right, bottom});
    });
    return boxes;
}
