#pragma once
// Shared helpers of the radio-button tests: a setting behind value callbacks,
// a gram store that answers get-short requests and keeps set-short and
// set-text requests, descriptors over item tables, and views that stand for
// the dialogs and soft-key menus on the menu manager's stack.

#include "menus/engine/MenuManager.h"
#include "support/menus/engine/MenuStackTestSupport.h"
#include "platform/kernel/Kernel.h"
#include "support/widgets/WidgetTestSupport.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/rotary/RadioButton.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace lumidoc::widgets::test {

// The setting behind ItemValueAccess: its value and every value set.
struct RadioTestSetting {
    uint16_t value = 0;
    uint16_t initial = 0;
    std::vector<uint16_t> sets;
};

inline RadioTestSetting& RadioSetting()
{
    static RadioTestSetting setting;
    return setting;
}

inline void RadioTestSet(uint16_t value)
{
    RadioSetting().value = value;
    RadioSetting().sets.push_back(value);
}
inline uint16_t RadioTestGet()
{
    return RadioSetting().value;
}
inline uint16_t RadioTestInitial()
{
    return RadioSetting().initial;
}
inline const ItemValueAccess kRadioTestAccess = {RadioTestSet, RadioTestGet, RadioTestInitial};

// The gram store: get-short answers `value`, set-short stores it, set-text
// keeps the text; `enabled` answers the enable key (area kRadioEnableArea).
struct RadioTestGrams {
    uint16_t value = 0;
    uint16_t enabled = 1;
    std::vector<GramFunctionRequest> posted;
    std::string text;
};
inline constexpr int32_t kRadioValueArea = 7;
inline constexpr int32_t kRadioEnableArea = 8;

inline RadioTestGrams& RadioGrams()
{
    static RadioTestGrams grams;
    return grams;
}

inline int32_t RadioTestGramHandler(GramFunctionRequest& request)
{
    request.SetValue16(request.area == kRadioEnableArea ? RadioGrams().enabled : RadioGrams().value);
    return 0;
}

inline int32_t RadioTestGramPost(GramFunctionRequest& request)
{
    RadioGrams().posted.push_back(request);
    if (request.valueType == kValueTypeText) {
        RadioGrams().text = static_cast<const char*>(request.GetValuePointer());
    } else {
        RadioGrams().value = request.GetValue16();
    }
    return 0;
}

// Fresh setting, gram store and menu stack for every test; the screen
// windows exist, since closing a view erases its area.
class RadioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(OsInitKernel(), 0);
        PrepareWidgetScreen();
        RadioSetting() = {};
        RadioGrams() = {};
        SetGramHandler(RadioTestGramHandler);
        SetPostHook(RadioTestGramPost);
        SetNotifyHook(nullptr);
        ClearSetPending();
        EmptyTestMenus();
    }
    void TearDown() override
    {
        EmptyTestMenus();
        SetGramHandler(nullptr);
        SetPostHook(nullptr);
        ClearSetPending();
    }
};

// Items with values 10, 20, 30 ...; label ids from `firstLabel`; all
// selectable.
inline std::vector<RadioItem> MakeRadioItems(int32_t count, uint32_t firstLabel = 0)
{
    std::vector<RadioItem> items;
    for (int32_t index = 0; index < count; ++index) {
        const uint32_t label = firstLabel == 0 ? 0 : firstLabel + static_cast<uint32_t>(index);
        items.push_back({label, static_cast<int16_t>(10 * (index + 1)), 1, 0, nullptr});
    }
    return items;
}

inline RadioButtonDescriptor MakeRadioDescriptor(uint32_t type, uint32_t eventMask, uint32_t flags,
                                                 std::vector<RadioItem>& items, WidgetRect rect = {100, 100, 299, 139})
{
    RadioButtonDescriptor descriptor{};
    descriptor.common.typeCode = type;
    descriptor.common.eventMask = eventMask;
    descriptor.common.flags = flags;
    descriptor.common.topLeft = PackPoint(rect.left, rect.top);
    descriptor.common.bottomRight = PackPoint(rect.right, rect.bottom);
    descriptor.count = static_cast<uint8_t>(items.size());
    descriptor.items = items.data();
    descriptor.key = {kRadioValueArea, 3, 0, 0};
    return descriptor;
}

// A dialog or soft-key menu on the stack: closes itself with TView::Close.
class RadioTestMenuView : public TView {
public:
    explicit RadioTestMenuView(uint8_t type) : type_(type) {}
    void Erase() override {}
    void SetRect(uint32_t, uint32_t) override {}
    uint8_t GetControlType() override { return type_; }
    uint16_t GetEventMask() override { return kUiEventExec; }

private:
    uint8_t type_;
};

} // namespace lumidoc::widgets::test
