#pragma once
// The menu task's key filter: asked, while a view is active, whether a key
// may act in the current state of the instrument and the menus. 0 lets the
// key through (a check may rewrite its code first); else a refusal code:
// 1 to 1000 is shown as a catalogue message, a larger one refuses quietly
// through the timed message holder.
//
// The checks run in a fixed order; the first that refuses decides. Most
// checks pair their refusals: a check that refuses a key's press also
// refuses its release (code 253), so a refused key is refused on its press
// and its release. Only a press arms a pairing, and each press clears what
// the key before it left armed, so a refusal never falls on the next key.

#include "menus/engine/UIEventHandler.h"

#include <cstdint>

// The refusal that shows nothing: its catalogue entry is a blank, so it has
// no name among the message ids.
inline constexpr uint32_t kKeyRefusedSilently = 1030;

uint32_t FilterMenuKey(KeyMessage& message);
// Every pairing flag back to 0, as at start (tests and a restarted menu task).
void ResetMenuKeyFilter();

// What the filter asks beyond the status bits and the parameter store; the
// application installs it at start-up. Without it every answer is 0.
class IMenuKeyFilterQueries {
public:
    virtual ~IMenuKeyFilterQueries() = default;
    // The system manager's test that lets key 26 refuse on the project's
    // power-meter and inspection menus only while it answers 0.
    virtual int32_t GetProjectKeyTest() = 0;
    // The system manager's test that refuses key 40 while the optical power
    // meter logs.
    virtual int32_t GetLoggingKeyTest() = 0;
    // The power-meter module's capability flag (its identification block).
    virtual int32_t GetPowerMeterCapability() = 0;
    // The Misc area's lockout word (1 = every key but 19 locked).
    virtual int32_t GetLockoutWord() = 0;
};
void SetMenuKeyFilterQueries(IMenuKeyFilterQueries* queries);

// Key 26 on the report screens: the report screens install the check that
// opens the report setup and turns the key into 13 (1 when it did).
using ReportSetupKeyHook = int32_t (*)(uint16_t* code);
void SetReportSetupKeyHook(ReportSetupKeyHook hook);
