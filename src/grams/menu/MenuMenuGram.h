#pragma once
// The Menu area in the menu task's container: the message display behind
// Menu functions 2 and 3 that every menu gram and the menu task use.

#include "grams/sync/MenuValidGram.h"
#include "widgets/ErrorDialogView.h"

#include <cstddef>
#include <cstdint>

// The record of Menu function 3: a message id and its detail line. Texts
// longer than the error dialog's detail line are cut.
struct MenuMessageRecord {
    int32_t messageId;
    char detail[kErrorDetailTextBytes];
};
static_assert(sizeof(MenuMessageRecord) == 4 + kErrorDetailTextBytes);
static_assert(offsetof(MenuMessageRecord, detail) == 4);

// The instrument's beep: (frequency Hz, duration ms). The sound driver by default.
using MenuKindBeep = int32_t (*)(int32_t frequency, int32_t duration);
// Null restores the sound driver.
void SetMenuKindBeep(MenuKindBeep beep);
// The instrument's beep: 2500 Hz for 300 ms.
void SoundMenuKindBeep();

class CMenuMenuGram : public CMenuValidGram {
public:
    using CMenuValidGram::CMenuValidGram;

    int32_t RunFunction2(uint16_t messageId) override;
    // A null record shows nothing.
    int32_t RunFunction3(const void* message) override;

    // Shows the message `code` with the detail line (null: none). 0.
    int32_t ShowMessage(int32_t code, const char* detail);
};
