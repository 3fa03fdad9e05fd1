#pragma once
// The process's menu manager emptied around each test, views that keep every
// event they are given, and a parameter store whose reads answer from a table
// and whose sets are recorded (with a settable answer).

#include "support/menus/engine/MenuEngineTestSupport.h"
#include "support/menus/engine/MenuStackTestSupport.h"

#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "menus/engine/OtdrMenuManager.h"
#include "params/GramFunctionRequest.h"
#include "widgets/core/WidgetRequests.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace hard_key_test {

struct SentValue {
    int32_t area;
    uint32_t function;
    uint16_t value;
    bool operator==(const SentValue&) const = default;
};

struct KeyStore {
    std::map<std::pair<int32_t, uint32_t>, uint16_t> values;
    std::vector<SentValue> sent;
    int32_t setAnswer = 0;
};

inline KeyStore& Store()
{
    static KeyStore store;
    return store;
}

inline int32_t AnswerKeyRead(GramFunctionRequest& request)
{
    const auto found = Store().values.find({request.area, request.function});
    request.SetValue32(found != Store().values.end() ? found->second : 0);
    return 0;
}

inline int32_t RecordKeySet(GramFunctionRequest& request)
{
    Store().sent.push_back({request.area, request.function, request.GetValue16()});
    return Store().setAnswer;
}

// A view that keeps the events it handles.
class EventView : public menu_engine_test::FakeView {
public:
    explicit EventView(uint8_t typeCode = 1, uint16_t eventMask = 0) : FakeView(typeCode)
    {
        mask = eventMask;
    }
    uint32_t HandleEvent(const UiEvent& event) override
    {
        events.push_back(event);
        return event.code;
    }
    void Open(uint32_t argument) override
    {
        opened.push_back(argument);
        GetMenuManager().OpenView(this);
    }
    void Cancel() override { ++cancels; }
    void RefreshValue() override { ++refreshes; }
    std::vector<UiEvent> events;
    std::vector<uint32_t> opened;
    int cancels = 0;
    int refreshes = 0;
};

class HardKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Store() = {};
        SetGramHandler(&AnswerKeyRead);
        SetPostHook(&RecordKeySet);
        ClearMenuViews();
        ClearMenuViewSets();
        EmptyTestMenus();
        GetMenuManager().UseNormalKeyTable();
    }
    void TearDown() override
    {
        EmptyTestMenus();
        GetMenuManager().UseNormalKeyTable();
        ClearMenuViews();
        ClearMenuViewSets();
        SetPostHook(nullptr);
        SetGramHandler(nullptr);
        ClearSetPending();
    }
    static void Open(TView* view) { GetMenuManager().OpenView(view); }
    static UiEvent Press(uint16_t code, int16_t value = 0) { return UiEvent{0, code, value}; }
    static UiEvent Release(uint16_t code, int16_t value = 0) { return UiEvent{1, code, value}; }

    // The views of a test (members, so they outlive the manager's redraw list).
    EventView first{1};
    EventView second{1};
    EventView third{1};
};

} // namespace hard_key_test
