#pragma once
// A gram store for the tool screens' tests: reads answer 32-bit values from
// a map keyed by area, function and the request's index word; sets are
// recorded with their index and 32-bit value. Status bits set by a test are
// cleared again.

#include "menus/engine/MenuManager.h"
#include "platform/status/InstrumentStatus.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/Switcher.h"
#include "widgets/core/ValueText.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/rotary/RadioButton.h"

#include <map>
#include <tuple>
#include <vector>

namespace lumidoc::screens::test {

struct ToolGramSet {
    int32_t area;
    int32_t function;
    uint32_t index;
    int32_t value;
};

struct ToolGrams {
    std::map<std::tuple<int32_t, int32_t, uint32_t>, int32_t> values;
    std::vector<ToolGramSet> sets;
};

inline ToolGrams& ToolGramStore()
{
    static ToolGrams grams;
    return grams;
}

inline void SetToolGram(int32_t area, int32_t function, int32_t value, uint32_t index = 0)
{
    ToolGramStore().values[{area, function, index}] = value;
}

inline int32_t ToolGramHandler(GramFunctionRequest& request)
{
    const auto found = ToolGramStore().values.find({request.area, request.Function16(), request.index});
    request.SetValue32(static_cast<uint32_t>(found != ToolGramStore().values.end() ? found->second : 0));
    return 0;
}

inline int32_t ToolGramPost(GramFunctionRequest& request)
{
    const int32_t value = request.valueType == kValueType32 ? static_cast<int32_t>(request.GetValue32())
                                                             : static_cast<int32_t>(request.GetValue16());
    ToolGramStore().sets.push_back({request.area, request.Function16(), request.index, value});
    return 0;
}

// Installs the store for one test; clears the status bits it names and
// empties the menu stack afterwards.
struct ToolGramScope {
    ToolGramScope()
    {
        ToolGramStore() = {};
        SetGramHandler(ToolGramHandler);
        SetPostHook(ToolGramPost);
    }
    ~ToolGramScope()
    {
        while (GetMenuManager().GetTopView() != nullptr) {
            GetMenuManager().CloseTop();
        }
        for (uint32_t bit : {39u, 43u, 44u, 45u}) {
            GetInstrumentStatus().ClearBit(bit);
        }
        SetGramHandler(nullptr);
        SetPostHook(nullptr);
    }
    ToolGramScope(const ToolGramScope&) = delete;
    ToolGramScope& operator=(const ToolGramScope&) = delete;
};

// The control a cluster serves at a key (1 to 5), switchers resolved: the
// control of the key's rank among the keys of the cluster's mask, as a
// pressed key finds it; null for a key outside the mask.
inline TControl* ShownKey(TCluster2& cluster, int32_t key)
{
    cluster.RunListSelector();
    const ClusterControlList* list = cluster.GetControlList();
    const uint32_t bit = 1u << (key - 1);
    if ((list->keyMask & bit) == 0) {
        return nullptr;
    }
    const auto rank = static_cast<int32_t>(KeyIndexInMask(list->keyMask & kClusterSoftKeyBits, bit, 0) & 0xFFu);
    TControl* control = rank < list->controlCount ? list->controls[rank] : nullptr;
    while (auto* switcher = dynamic_cast<TSwitcher*>(control)) {
        switcher->UpdateSelection();
        control = switcher->GetActiveChild();
    }
    return control;
}

// The label of a key: a button's, a pop-up's or a radio button's.
inline uint32_t ToolKeyLabel(TControl* control)
{
    if (auto* button = dynamic_cast<TButton*>(control)) {
        return button->GetLabelId();
    }
    if (auto* popUp = dynamic_cast<TPopUp*>(control)) {
        return popUp->GetDescriptor()->common.labelId;
    }
    if (auto* radio = dynamic_cast<TRadioButton*>(control)) {
        return radio->GetLabelText();
    }
    return 0;
}

} // namespace lumidoc::screens::test
