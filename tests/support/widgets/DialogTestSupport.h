/*
 * Gives dialog tests a control that leaves a trace and a dialog descriptor to hang it in. Each
 * drawing, event or placement call adds one letter to the control's log, so a test can compare the
 * order of calls with a string. The fixture wires controls, pages and descriptor together by
 * pointers into its own arrays, and a test can read focus and page state straight from the
 * fixture's fields.
 */
#pragma once
// Controls and records for the dialog, alert and switcher tests: a control
// that records the calls it gets, and a dialog built from up to six pages.

#include "menus/engine/MenuManager.h"
#include "support/menus/engine/MenuStackTestSupport.h"
#include "widgets/core/View.h"
#include "widgets/dialogs/DialogView.h"

#include <array>
#include <string>
#include <vector>

namespace lumidoc::widgets::test {

// The getters answer from public fields and add nothing to the log, so queries don't disturb an
// expected call sequence.
class RecordingControl : public TControl {
public:
    // The default rectangle has its right edge left of its left edge, which GetLocalRect reports
    // as no rectangle.
    explicit RecordingControl(WidgetRect screen = {0, 0, -1, -1}) : rect(screen) {}

    uint32_t HandleEvent(const UiEvent& event) override
    {
        log += 'H';
        lastEvent = event;
        return event.code;
    }
    void Execute() override { log += 'X'; }
    void Draw() override { log += 'D'; }
    void DrawFocused() override { log += 'F'; }
    void DrawSelected() override { log += 'S'; }
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override
    {
        rect = {PointX(topLeft), PointY(topLeft), PointX(bottomRight), PointY(bottomRight)};
        log += 'R';
    }
    int32_t GetLocalRect(WidgetRect* first, WidgetRect*) override
    {
        // On 0 the output is left untouched; a rectangle with equal left and right edges still
        // counts.
        if (rect.right < rect.left) {
            return 0;
        }
        *first = rect;
        return 1;
    }
    int32_t IsEnabled() override { return enabled; }
    uint32_t GetFlags() override { return flags; }
    uint8_t GetControlType() override { return type; }
    uint16_t GetEventMask() override { return mask; }
    int32_t GetGuideTextId() override { return guideId; }
    int32_t GetAltGuideTextId() override { return altGuideId; }

    WidgetRect rect;
    int32_t enabled = 1;
    uint32_t flags = 0;
    uint8_t type = 1;
    uint16_t mask = 0x100;
    int32_t guideId = 0;
    int32_t altGuideId = 0;
    std::string log;
    UiEvent lastEvent{};
};

// A dialog of `pageCount` pages over the same controls; the frame is
// (100, 100)-(500, 400).
struct DialogFixture {
    // Both counts must be at most 8, the size of the arrays, as the indexing is unchecked. The
    // fixture must stay in place: a copy's pointers would still lead into the original.
    explicit DialogFixture(int32_t controlCount, int32_t pageCount = 1, const std::vector<uint32_t>& tabIds = {})
    {
        for (int32_t index = 0; index < controlCount; ++index) {
            // Controls are placed 60 apart: index 0 spans x 120 to 170, index 2 spans 240 to 290.
            controls[static_cast<size_t>(index)].rect = {static_cast<int16_t>(120 + 60 * index), 150,
                                                         static_cast<int16_t>(170 + 60 * index), 180};
            pointers[static_cast<size_t>(index)] = &controls[static_cast<size_t>(index)];
        }
        for (int32_t page = 0; page < pageCount; ++page) {
            DialogPage& record = pages[static_cast<size_t>(page)];
            record.controlCount = static_cast<uint32_t>(controlCount);
            record.controls = pointers.data();
            // Focus is kept per page, while the controls and the sub-view index are shared by all
            // pages.
            record.focusIndex = &focus[static_cast<size_t>(page)];
            record.subViewIndex = &subView;
            // Pages beyond the end of tabIds get tab id 0.
            record.tabId = static_cast<size_t>(page) < tabIds.size() ? tabIds[static_cast<size_t>(page)] : 0;
            // The guide text id tells pages apart: page 2 has 702.
            record.guideTextId = 700 + static_cast<uint32_t>(page);
            record.altGuideTextId = 800;
        }
        descriptor.typeCode = kTypeDialog;
        descriptor.labelId = 9000;
        descriptor.eventMask = 0x4F00;
        descriptor.topLeft = PackPoint(100, 100);
        descriptor.bottomRight = PackPoint(500, 400);
        descriptor.pages = pages.data();
        descriptor.currentPage = &currentPage;
        descriptor.pageWord = static_cast<uint32_t>(pageCount);
    }

    std::array<RecordingControl, 8> controls;
    std::array<TView*, 8> pointers{};
    std::array<DialogPage, 8> pages{};
    std::array<uint8_t, 8> focus{};
    uint8_t subView = 0;
    uint8_t currentPage = 0;
    DialogDescriptor descriptor{};
};

inline UiEvent DialogEvent(uint8_t phase, uint16_t bits, int16_t value = 0)
{
    return {phase, bits, value};
}

} // namespace lumidoc::widgets::test
