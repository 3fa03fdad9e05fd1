#pragma once
// The hard-key object base: what the menu manager calls for a key code found
// in its key table (the event and the low byte of the entry's argument,
// 255 = none). The plain TEventKey does nothing and ends the alternate key
// table; the key classes derive from it.

#include "widgets/core/UiEvent.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetRequests.h"

#include <cstddef>
#include <cstdint>

// A key's gram function key with the value it sends (static records).
struct GramKeyRecord {
    GramFunctionKey key;
    int32_t value; // a 16-bit value in a 32-bit word
};
static_assert(sizeof(GramKeyRecord) == 20);
static_assert(offsetof(GramKeyRecord, value) == 16);

// The entry argument that means none.
inline constexpr uint8_t kKeyArgumentNone = 255;

class TEventKey : public TObject {
public:
    TEventKey() = default;
    explicit TEventKey(const GramFunctionKey& key) : key_(key) {}

    // Called while the menu manager's key mode is set.
    virtual void OnKeyInKeyMode(const UiEvent& event, uint8_t argument);
    virtual void OnKey(const UiEvent& event, uint8_t argument);
    // 1 when a release of this key ends the alternate key table.
    virtual int32_t EndsAlternateKeyTable();
    // Sends the value for the key's gram function key: the set's result, 0
    // without sending for a key of (-1, -1).
    int32_t SendGramValue(uint16_t value);

    const GramFunctionKey& GetKey() const { return key_; }

protected:
    // Hands {phase, event bits, value} to the menu manager (PostEvent): the
    // handled bits of the view that took it.
    static uint32_t PostKeyEvent(uint8_t phase, uint16_t bits, int16_t value);

private:
    GramFunctionKey key_{-1, -1, 0, 0};
};
