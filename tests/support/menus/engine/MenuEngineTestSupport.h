#pragma once
// Views and keys that record what the menu engine does with them.

#include "menus/engine/MenuManager.h"
#include "widgets/core/View.h"
#include "widgets/keys/EventKey.h"

#include <string>
#include <vector>

namespace menu_engine_test {

// Every call the engine makes on a view, in order ("F" focused, "S" selected,
// "R" redraw, "D" draw, "E" erase, "H" event, "N" key-mode event, "X" reset).
inline std::string& DrawLog()
{
    // One string serves the whole process, and nothing here empties it, so entries from earlier
    // tests stay until a test clears it.
    static std::string log;
    return log;
}

class FakeView : public TView {
public:
    explicit FakeView(uint8_t typeCode = 1, char tag = 'v') : type(typeCode), name(tag) {}
    void Erase() override { Log('E'); }
    void SetRect(uint32_t, uint32_t) override {}
    uint8_t GetControlType() override { return type; }
    uint32_t GetFlags() override { return flags; }
    uint16_t GetEventMask() override { return mask; }
    void DrawFocused() override { Log('F'); }
    void DrawSelected() override { Log('S'); }
    void Redraw() override { Log('R'); }
    void Draw() override { Log('D'); }
    void ResetState() override { Log('X'); }
    void NotifyKeyEvent(const UiEvent& event) override
    {
        Log('N');
        last = event;
    }
    uint32_t HandleEvent(const UiEvent& event) override
    {
        Log('H');
        last = event;
        return event.code;
    }
    // A refused close leaves no trace in the log; only an accepted one adds 'C'.
    bool RequestClose() override
    {
        if (refuseClose) {
            return false;
        }
        Log('C');
        return true;
    }
    int32_t GetStopMark() override { return stopMark; }
    TView* GetSoftKeyCluster() override { return cluster; }
    int32_t GetRedrawMode(uint8_t, uint16_t) override { return redrawMode; }
    int32_t GetScreenRect(WidgetRect* first, WidgetRect*) override
    {
        if (!hasRect) {
            return 0;
        }
        *first = rect;
        return 1;
    }
    // All four edges count as inside: with left 0 and right 10, x = 10 still hits. On a miss the
    // result is left unwritten.
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override
    {
        if (!hasRect || x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) {
            return nullptr;
        }
        *result = hit;
        return this;
    }

    // Each entry is two characters, tag then call, so a view tagged 'a' that is drawn and then
    // erased gives "aDaE". Distinct tags tell views apart.
    void Log(char what)
    {
        DrawLog() += name;
        DrawLog() += what;
    }

    uint8_t type;
    char name;
    uint32_t flags = 0;
    uint16_t mask = 0;
    bool refuseClose = false;
    int32_t stopMark = 0;
    TView* cluster = nullptr;
    int32_t redrawMode = kRedrawNone;
    bool hasRect = false;
    WidgetRect rect{};
    HitResult hit{0, 8, 0};
    UiEvent last{0, 0, 0};
};

class FakeKey : public TEventKey {
public:
    void OnKey(const UiEvent& event, uint8_t argument) override
    {
        events.push_back(event);
        lastArgument = argument;
    }
    // The argument is dropped here, so lastArgument still holds the one from the latest OnKey.
    void OnKeyInKeyMode(const UiEvent& event, uint8_t) override { keyModeEvents.push_back(event); }
    int32_t EndsAlternateKeyTable() override { return endsAlternate; }
    std::vector<UiEvent> events;
    std::vector<UiEvent> keyModeEvents;
    uint8_t lastArgument = 0;
    int32_t endsAlternate = 0;
};

// A table whose every entry is one key object.
inline KeyTable MakeKeyTable(const KeyTableEntry& entry)
{
    KeyTable table{};
    // Each slot holds the entry's address, so the entry must outlive the table; a temporary would
    // leave it dangling.
    table.fill(&entry);
    return table;
}

} // namespace menu_engine_test
