#pragma once
// A gram store for the widget tests that read several settings: get-short
// requests are answered by (area, function, index), 0 for any other; sets
// are kept in order and stored.

#include "params/GramFunctionRequest.h"
#include "widgets/core/WidgetRequests.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

namespace lumidoc::widgets::test {

struct KeyedGramSet {
    int32_t area;
    uint32_t function;
    uint16_t value;
    bool operator==(const KeyedGramSet&) const = default;
};

struct KeyedGramStore {
    std::map<std::tuple<int32_t, uint32_t, uint32_t>, uint16_t> values;
    std::vector<KeyedGramSet> sets;

    void Put(int32_t area, uint32_t function, uint16_t value, uint32_t index = 0)
    {
        values[{area, function, index}] = value;
    }
};

inline KeyedGramStore& KeyedGrams()
{
    static KeyedGramStore store;
    return store;
}

inline int32_t KeyedGramRead(GramFunctionRequest& request)
{
    const auto found = KeyedGrams().values.find({request.area, request.function, request.index});
    request.SetValue16(found != KeyedGrams().values.end() ? found->second : 0);
    return 0;
}

inline int32_t KeyedGramPost(GramFunctionRequest& request)
{
    KeyedGrams().sets.push_back({request.area, request.function, request.GetValue16()});
    KeyedGrams().Put(request.area, request.function, request.GetValue16(), request.index);
    return 0;
}

// Installs the store (emptied) for the life of the object.
struct KeyedGramScope {
    KeyedGramScope()
    {
        KeyedGrams() = {};
        SetGramHandler(KeyedGramRead);
        SetPostHook(KeyedGramPost);
        SetNotifyHook(nullptr);
        ClearSetPending();
    }
    KeyedGramScope(const KeyedGramScope&) = delete;
    KeyedGramScope& operator=(const KeyedGramScope&) = delete;
    ~KeyedGramScope()
    {
        ClearSetPending();
        SetGramHandler(nullptr);
        SetPostHook(nullptr);
    }
};

} // namespace lumidoc::widgets::test
