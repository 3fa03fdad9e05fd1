#pragma once
// The instrument's START/STOP key: on a release it closes the views down to a
// measurement menu, lets its handler choose the action-record pair, sends the
// start record while its running flag is 0 and the stop record while it is 1,
// and keeps the flag: 1 after an accepted start, else 0. An accepted start
// opens the key's menu; an accepted stop marks a start request pending in the
// menu kind's container and beeps when the key sound is on.

#include "widgets/keys/MenuKey.h"

#include <cstddef>

struct ActionRecordPair {
    ActionRecord start;
    ActionRecord stop;
};
static_assert(sizeof(ActionRecordPair) == 40);
static_assert(offsetof(ActionRecordPair, stop) == 20);

class TOtdrStartStopEventKey : public TMenuKey {
public:
    // Chooses the pair by mode (it may clear the running flag first); null
    // keeps the pair in use.
    using PairSelector = const ActionRecordPair* (*)(TOtdrStartStopEventKey& key);
    TOtdrStartStopEventKey(const MenuKeyEntry* entry, const ActionRecordPair* pair, PairSelector handler)
        : TMenuKey(entry), pair_(pair), handler_(handler)
    {
    }

    void OnKey(const UiEvent& event, uint8_t argument) override;
    // The start record while the running flag is 0, the stop record while it
    // is 1; null without a pair.
    virtual const ActionRecord* GetActionRecord();

    // Asks views to close from the active one down until a measurement menu
    // is active or a view refuses.
    static void CloseToMeasurementMenu();

    uint16_t GetRunning() const { return running_; }
    void ClearRunning() { running_ = 0; }

private:
    const ActionRecordPair* pair_;
    PairSelector handler_;
    uint16_t running_ = 0;
};

// The key's beep (frequency Hz, duration ms); null restores the sound driver.
using StartStopBeep = int32_t (*)(int32_t frequency, int32_t duration);
void SetStartStopBeep(StartStopBeep beep);

// The two start/stop keys whose running flag the menu kind clears.
enum class StartStopKeyRole : uint8_t { Otdr, Second, Count };
// Null removes the key.
void RegisterStartStopKey(StartStopKeyRole role, TOtdrStartStopEventKey* key);
// The key in the role; null without one.
TOtdrStartStopEventKey* GetStartStopKey(StartStopKeyRole role);
// Clears the running flag of the key in the role; nothing without one.
void ClearStartStopKeyRunning(StartStopKeyRole role);
