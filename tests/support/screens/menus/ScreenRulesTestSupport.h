#pragma once
// A gram store for the screen-rule tests: reads answer from a map keyed by
// area, function and first index; sets are recorded in order.

#include "menus/engine/MenuManager.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"
#include "widgets/core/WidgetRequests.h"

#include <map>
#include <tuple>
#include <vector>

namespace lumidoc::screens::test {

struct ScreenRulesGrams {
    std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> values;
    std::vector<std::tuple<int32_t, int32_t, int32_t>> sets; // area, function, value
};

inline ScreenRulesGrams& ScreenGrams()
{
    static ScreenRulesGrams grams;
    return grams;
}

inline void SetScreenGram(int32_t area, int32_t function, int32_t value, int32_t index = 0)
{
    ScreenGrams().values[{area, function, index}] = value;
}

inline int32_t ScreenGramHandler(GramFunctionRequest& request)
{
    const auto found = ScreenGrams().values.find(
        {request.area, request.Function16(), static_cast<int32_t>(request.keyWord)});
    request.SetValue16(static_cast<uint16_t>(found != ScreenGrams().values.end() ? found->second : 0));
    return 0;
}

inline int32_t ScreenGramPost(GramFunctionRequest& request)
{
    ScreenGrams().sets.emplace_back(request.area, request.Function16(), request.GetValue16());
    return 0;
}

// Installs the store for one test and removes it afterwards.
struct ScreenGramScope {
    ScreenGramScope()
    {
        ScreenGrams() = {};
        SetGramHandler(ScreenGramHandler);
        SetPostHook(ScreenGramPost);
    }
    ~ScreenGramScope()
    {
        SetGramHandler(nullptr);
        SetPostHook(nullptr);
    }
    ScreenGramScope(const ScreenGramScope&) = delete;
    ScreenGramScope& operator=(const ScreenGramScope&) = delete;
};

// Declared after the views a test opens: empties the menu stack before they go.
struct ScreenStackEmptier {
    ScreenStackEmptier() = default;
    ScreenStackEmptier(const ScreenStackEmptier&) = delete;
    ScreenStackEmptier& operator=(const ScreenStackEmptier&) = delete;
    ~ScreenStackEmptier()
    {
        while (GetMenuManager().GetTopView() != nullptr) {
            GetMenuManager().CloseTop();
        }
    }
};

// The English screen texts registered for one test.
struct ScreenTextScope {
    ScreenTextScope()
    {
        messages::GetMessageTextRegistry().SetRange(0, messages::kScreenTextFirstId, messages::kScreenTextCount,
                                                    messages::GetScreenTextTable(1));
    }
    ~ScreenTextScope() { messages::GetMessageTextRegistry().SetRange(0, 0, 0, nullptr); }
    ScreenTextScope(const ScreenTextScope&) = delete;
    ScreenTextScope& operator=(const ScreenTextScope&) = delete;
};

} // namespace lumidoc::screens::test
