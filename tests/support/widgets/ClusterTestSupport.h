#pragma once
// Controls and views that record what a cluster does with them.

#include "menus/engine/MenuManager.h"
#include "support/menus/engine/MenuStackTestSupport.h"
#include "widgets/core/View.h"

#include <string>

namespace lumidoc::widgets::test {

// Every call, in order: "<tag><what>" with D draw, F focused, S selected,
// W shown selected, E erase, H event, N key notice, X reset.
inline std::string& ClusterLog()
{
    static std::string log;
    return log;
}

class ClusterTestControl : public TControl {
public:
    explicit ClusterTestControl(char tag, int32_t rotary = 0) : name(tag), takesKnob(rotary) {}
    uint32_t HandleEvent(const UiEvent& event) override
    {
        Log('H');
        last = event;
        return answer;
    }
    void NotifyKeyEvent(const UiEvent&) override { Log('N'); }
    void Draw() override { Log('D'); }
    void DrawFocused() override { Log('F'); }
    void DrawSelected() override { Log('S'); }
    void ShowSelected() override { Log('W'); }
    void Erase() override { Log('E'); }
    void ResetState() override { Log('X'); }
    int32_t AcceptsRotary() override { return takesKnob; }
    int32_t GetLocalRect(WidgetRect* first, WidgetRect*) override
    {
        if (!hasRect) {
            return 0;
        }
        *first = rect;
        return 1;
    }
    void SetRect(uint32_t, uint32_t) override {}
    void Log(char what)
    {
        ClusterLog() += name;
        ClusterLog() += what;
    }

    char name;
    int32_t takesKnob;
    uint32_t answer = 0;
    UiEvent last{};
    bool hasRect = false;
    WidgetRect rect{};
};

} // namespace lumidoc::widgets::test
