/*
 * Requests that the widgets send reach two hooks, SetupGramHandler for reads and SetupGramPost for
 * sets, and both work on the one store behind Grams(). A test first creates a SetupGramScope, then
 * fills the store, drives the widgets and asks WasSet or AnySetOf what was posted. Anything filled
 * in before the scope exists is lost, because its constructor empties the store. A posted number
 * is also stored, so a later read in the same test returns it.
 */
#pragma once
// A gram store for the setup-screen tests that keeps 16-bit and 32-bit
// values apart: reads answer from a map keyed by area, function and index,
// every set is recorded (area, function, index, value) and stored. Relative
// sets add to the stored value. Texts are kept apart and stored, not
// recorded.

#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "widgets/controls/NumKeyTextBox.h"
#include "widgets/core/UiEvent.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace lumidoc::screens::setup_test {

struct SetupGramSet {
    // WasSet searches with the defaulted comparison, so all four fields must match.
    int32_t area;
    int32_t function;
    int32_t index;
    int32_t value;
    bool operator==(const SetupGramSet&) const = default;
};

struct SetupGrams {
    std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> values;
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::string> texts;
    std::vector<SetupGramSet> sets;
};

inline SetupGrams& Grams()
{
    static SetupGrams grams;
    return grams;
}

inline void SetGram(int32_t area, int32_t function, int32_t value, int32_t index = 0)
{
    // Writes only the readable value and leaves the record of sets alone, so a value prepared by a
    // test never satisfies WasSet.
    Grams().values[{area, function, index}] = value;
}

inline void SetGramTextValue(int32_t area, int32_t function, const std::string& text, int32_t index = 0)
{
    Grams().texts[{area, function, index}] = text;
}

inline int32_t ReadGram(int32_t area, int32_t function, int32_t index = 0)
{
    // Looks up without inserting: a key that was never filled reads as 0 and stays absent.
    const auto found = Grams().values.find({area, function, index});
    return found != Grams().values.end() ? found->second : 0;
}

inline int32_t RequestValue(const GramFunctionRequest& request)
{
    return request.valueType == kValueType32 ? static_cast<int32_t>(request.GetValue32())
                                             : static_cast<int32_t>(request.GetValue16());
}

// The index a request names: its first index word, else its second.
inline int32_t RequestIndex(const GramFunctionRequest& request)
{
    // With words 2 and 3 the index is 2, with 0 and 3 it is 3; two zeros give 0, the default index
    // of the helpers above.
    return static_cast<int32_t>(request.keyWord != 0 ? request.keyWord : request.index);
}

inline int32_t SetupGramHandler(GramFunctionRequest& request)
{
    if (request.valueType == kValueTypeText) {
        const auto found = Grams().texts.find({request.area, request.Function16(), RequestIndex(request)});
        const std::string text = found != Grams().texts.end() ? found->second : std::string();
        char* out = static_cast<char*>(request.GetValuePointer());
        // At most 63 characters and the terminator are written, so the caller's buffer must hold
        // 64 bytes; a missing text arrives as an empty string.
        const size_t length = std::min<size_t>(text.size(), 63);
        std::memcpy(out, text.data(), length);
        out[length] = '\0';
        return 0;
    }
    // Sets are stored under the area without the relative flag, so a read must drop it too or it
    // would miss the entry.
    const int32_t value = ReadGram(request.area & ~kAreaRelativeFlag, request.Function16(), RequestIndex(request));
    if (request.valueType == kValueType32) {
        request.SetValue32(static_cast<uint32_t>(value));
    } else {
        // Only the low 16 bits survive here: a stored 70000 is answered as 4464.
        request.SetValue16(static_cast<uint16_t>(value));
    }
    return 0;
}

inline int32_t SetupGramPost(GramFunctionRequest& request)
{
    if (request.valueType == kValueTypeText) {
        const char* text = static_cast<const char*>(request.GetValuePointer());
        SetGramTextValue(request.area, request.Function16(), text != nullptr ? text : "", RequestIndex(request));
        return 0;
    }
    const bool relative = (request.area & kAreaRelativeFlag) != 0;
    const int32_t area = request.area & ~kAreaRelativeFlag;
    const int32_t index = RequestIndex(request);
    int32_t value = RequestValue(request);
    if (relative) {
        // With 5 stored, a relative set of 3 is recorded and stored as 8, so a test must look for
        // the result and not the step.
        value += ReadGram(area, request.Function16(), index);
    }
    Grams().sets.push_back({area, request.Function16(), index, value});
    SetGram(area, request.Function16(), value, index);
    return 0;
}

inline bool WasSet(int32_t area, int32_t function, int32_t value, int32_t index = 0)
{
    const auto& sets = Grams().sets;
    return std::find(sets.begin(), sets.end(), SetupGramSet{area, function, index, value}) != sets.end();
}

inline bool AnySetOf(int32_t area, int32_t function)
{
    const auto& sets = Grams().sets;
    // Index and value are ignored, which suits a check that a function was not set at all.
    return std::any_of(sets.begin(), sets.end(),
                       [&](const SetupGramSet& set) { return set.area == area && set.function == function; });
}

// Types the keys (touch values, 10 the point) into the editor's typing box
// and confirms them with EXEC.
inline void TypeIntoEditor(TTouchPoppedDeltaRotaryRB& editor, const std::vector<int16_t>& keys)
{
    auto* box = dynamic_cast<TNumKeyTextBox*>(editor.GetRange()->valueList);
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_NE(box, nullptr);
    box->SetParent(&editor);
    box->Open(0);
    for (const int16_t key : keys) {
        box->HandleEvent(UiEvent{1, kUiEventTouch, key});
    }
    box->HandleEvent(UiEvent{1, kUiEventExec, 0});
}
inline void TypeIntoEditor(TTouchPoppedDeltaRotaryRB& editor, std::initializer_list<int16_t> keys)
{
    // The explicit vector selects the overload above; passing the list itself would call this
    // function again without end.
    TypeIntoEditor(editor, std::vector<int16_t>(keys));
}

struct SetupGramScope {
    SetupGramScope()
    {
        // The store is emptied here and not in the destructor, so its contents can still be
        // examined after the scope ends.
        Grams() = {};
        SetGramHandler(SetupGramHandler);
        SetPostHook(SetupGramPost);
    }
    ~SetupGramScope()
    {
        // The hooks are set to null, not to their previous values, so scopes must not be nested:
        // the inner one's end would disconnect the outer.
        SetGramHandler(nullptr);
        SetPostHook(nullptr);
    }
    SetupGramScope(const SetupGramScope&) = delete;
    SetupGramScope& operator=(const SetupGramScope&) = delete;
};

} // namespace lumidoc::screens::setup_test
