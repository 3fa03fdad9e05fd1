#pragma once
// The hard-key object base: what the menu manager calls for a key code found
// in its key table. The plain TEventKey does nothing; the key classes derive
// from it.

#include "menus/engine/WidgetRequests.h"
#include "widgets/UiEvent.h"
#include "widgets/View.h"

#include <cstdint>

class TEventKey : public TObject {
public:
    TEventKey() = default;
    explicit TEventKey(const GramFunctionKey& key) : key_(key) {}

    // The key acts; the argument is the table entry's (its low byte).
    virtual void OnKey(const UiEvent& event, uint8_t argument);
    virtual void OnKeyInKeyMode(const UiEvent& event, uint8_t argument);
    // 1 when a release of this key ends the alternate key table.
    virtual int32_t EndsAlternateKeyTable();
    // Sends the value for the key's gram function key; nothing for no key.
    void SendGramValue(uint16_t value);

    const GramFunctionKey& GetKey() const { return key_; }

private:
    GramFunctionKey key_{-1, -1, 0, 0};
};
