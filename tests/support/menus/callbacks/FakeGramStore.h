/*
 * Stands in for the parameter system behind the widget requests by answering reads from maps and
 * keeping a log of posts. Tests fill the maps with the setters, a callback's request reaches the
 * static Handle or Post, and these find the store through one shared pointer. A post changes the
 * maps as well as the log, so a later read of the same key returns the posted value. Construction
 * installs the hooks and destruction removes them, so the store must live as long as callbacks can
 * run.
 */
#pragma once
// The settings behind the menu callbacks in tests: reads are answered from a
// map by area, function and the two indexes (a missing key reads 0, a
// refused key is refused), posted sets are recorded (and applied to the map),
// and the messages shown through Menu function 2 are listed. One store is
// installed at a time as the widget requests' handler and post hook.

#include "params/GramAreaId.h"
#include "widgets/core/WidgetRequests.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace callback_test {

using FakeGramKey = std::tuple<int32_t, int32_t, int32_t, int32_t>;

// A numeric post leaves text empty and a text post leaves value at 0. The two indexes are the
// request's keyWord and index, in that order.
struct PostedSet {
    int32_t area;
    int32_t function;
    int32_t first;
    int32_t second;
    int32_t value;
    std::string text;
};

// Constructing a second store takes over the hooks, and destroying either one then clears them for
// both, so the lifetimes must not overlap.
class FakeGramStore {
public:
    FakeGramStore()
    {
        // Set before the hooks, so that a request arriving through them finds its store.
        Current() = this;
        SetGramHandler(&FakeGramStore::Handle);
        SetPostHook(&FakeGramStore::Post);
    }
    ~FakeGramStore()
    {
        SetGramHandler(nullptr);
        SetPostHook(nullptr);
        // Drops the pending-set state of the widget requests, which would otherwise carry over
        // into the next test.
        ClearSetPending();
        Current() = nullptr;
    }
    FakeGramStore(const FakeGramStore&) = delete;
    FakeGramStore& operator=(const FakeGramStore&) = delete;

    // Changes the map without adding to sets, so prepared values never show up among the posts.
    void Set(int32_t area, int32_t function, int32_t value, int32_t first = 0, int32_t second = 0)
    {
        values[{area, function, first, second}] = value;
    }
    void SetText(int32_t area, int32_t function, const std::string& text, int32_t first = 0, int32_t second = 0)
    {
        texts[{area, function, first, second}] = text;
    }
    // Affects reads only: a post to a refused key is still recorded and applied.
    void Refuse(int32_t area, int32_t function, int32_t first = 0, int32_t second = 0)
    {
        refused.insert({area, function, first, second});
    }
    // Looks straight into the numeric map, so it also shows the value of a refused key.
    int32_t Get(int32_t area, int32_t function, int32_t first = 0, int32_t second = 0) const
    {
        const auto found = values.find({area, function, first, second});
        return found != values.end() ? found->second : 0;
    }
    // The wavelength slots (Acquisition 85, second index 0 to 3).
    void SetSlots(int32_t slot0, int32_t slot1, int32_t slot2, int32_t slot3)
    {
        const int32_t slots[] = {slot0, slot1, slot2, slot3};
        for (int32_t k = 0; k < 4; ++k) {
            Set(kAreaAcquisition, 85, slots[k], 0, k);
        }
    }
    // The values posted to Menu function 2.
    std::vector<int32_t> Messages() const
    {
        std::vector<int32_t> shown;
        for (const PostedSet& set : sets) {
            if (set.area == kAreaMenu && set.function == 2) {
                shown.push_back(set.value);
            }
        }
        return shown;
    }

    // The (function, value) pairs posted to the area, in order.
    std::vector<std::pair<int32_t, int32_t>> PostedTo(int32_t area) const
    {
        std::vector<std::pair<int32_t, int32_t>> posted;
        for (const PostedSet& set : sets) {
            if (set.area == area) {
                posted.emplace_back(set.function, set.value);
            }
        }
        return posted;
    }

    std::map<FakeGramKey, int32_t> values;
    std::map<FakeGramKey, std::string> texts;
    std::set<FakeGramKey> refused;
    std::vector<PostedSet> sets;

private:
    // The hooks are plain function pointers and carry no object, so this static holds the store
    // they work on.
    static FakeGramStore*& Current()
    {
        static FakeGramStore* store = nullptr;
        return store;
    }
    static FakeGramKey KeyOf(const GramFunctionRequest& request)
    {
        return {request.area, static_cast<int32_t>(request.function), static_cast<int32_t>(request.keyWord),
                static_cast<int32_t>(request.index)};
    }
    // Returns 1 for a refusal and 0 for success. The output is not written on a refusal, while a
    // missing key succeeds with 0 or an empty text.
    static int32_t Handle(GramFunctionRequest& request)
    {
        FakeGramStore* store = Current();
        if (store == nullptr || store->refused.count(KeyOf(request)) != 0) {
            return 1;
        }
        if (request.valueType == kValueTypeText) {
            const auto found = store->texts.find(KeyOf(request));
            char* out = static_cast<char*>(request.GetValuePointer());
            const std::string text = found != store->texts.end() ? found->second : std::string();
            // At most 767 characters are copied, so with the terminator no more than 768 bytes are
            // written to the caller's buffer.
            const size_t length = std::min<size_t>(text.size(), 767);
            std::memcpy(out, text.data(), length);
            out[length] = '\0';
            return 0;
        }
        const auto found = store->values.find(KeyOf(request));
        request.SetValue32(static_cast<uint32_t>(found != store->values.end() ? found->second : 0));
        return 0;
    }
    // Without a store the post is accepted and forgotten; otherwise the answer is also 0, so
    // posting never fails here.
    static int32_t Post(GramFunctionRequest& request)
    {
        FakeGramStore* store = Current();
        if (store == nullptr) {
            return 0;
        }
        PostedSet set{request.area, static_cast<int32_t>(request.function), static_cast<int32_t>(request.keyWord),
                      static_cast<int32_t>(request.index), 0, {}};
        if (request.valueType == kValueTypeText) {
            const char* text = static_cast<const char*>(request.GetValuePointer());
            set.text = text != nullptr ? text : "";
            store->texts[KeyOf(request)] = set.text;
        } else {
            // A 16-bit value is sign-extended, so a posted 0xFFFF is recorded and read back as -1.
            set.value = request.valueType == kValueType16 ? static_cast<int16_t>(request.GetValue16())
                                                          : static_cast<int32_t>(request.GetValue32());
            store->values[KeyOf(request)] = set.value;
        }
        store->sets.push_back(set);
        return 0;
    }
};

} // namespace callback_test
