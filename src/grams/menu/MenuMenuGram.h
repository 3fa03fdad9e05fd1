#pragma once
// The Menu area in the menu task's container: the message display behind
// Menu functions 2 and 3 that every menu gram and the menu task use, and the
// file-list presentation (functions 48 to 55) applied to both file dialogs
// and their accessors. Each reaction runs the area's own handler first and
// returns its refusal without touching the menus.

#include "grams/valid/MenuValidGram.h"
#include "params/areas/MenuMessageRecord.h"
#include "widgets/dialogs/ErrorDialogView.h"

#include <cstddef>
#include <cstdint>

// The instrument's beep: (frequency Hz, duration ms). The sound driver by default.
using MenuKindBeep = int32_t (*)(int32_t frequency, int32_t duration);
// Null restores the sound driver.
void SetMenuKindBeep(MenuKindBeep beep);
// The instrument's beep: 2500 Hz for 300 ms.
void SoundMenuKindBeep();

class CMenuMenuGram : public CMenuValidGram {
public:
    using CMenuValidGram::CMenuValidGram;

    // Entering the multi-fibre loss test (11) restores its results from the
    // text the settings backup kept; the results are cleared when that text
    // cannot be read.
    int32_t SetMenuFunction(uint16_t value) override;
    int32_t RunFunction2(uint16_t messageId) override;
    // A null record shows nothing.
    int32_t RunFunction3(const void* message) override;

    // Back to the top menu: the "System\nSetup" soft keys show their first
    // sub-view again.
    int32_t RunFunction9() override;
    // The "Advanced Analysis" picture dialog shows its picture again.
    int32_t RunFunction37() override;
    // File-list preset: 0 both columns, sort by key 1 order 1, option 3 on;
    // 1 the same with the columns hidden and option 3 off; any other value
    // applies functions 49, 50, the sort of 52 and 53, and 54 as stored.
    int32_t SetFunction48(uint16_t value) override;
    // The size (49) and date (50) columns: shown for 1, hidden otherwise.
    int32_t SetFunction49(uint16_t value) override;
    int32_t SetFunction50(uint16_t value) override;
    // Sort key 1 while 52 reads 0 (else 0), order 1 while 53 is not 0.
    int32_t SetFunction52(uint16_t value) override;
    int32_t SetFunction53(uint16_t value) override;
    // Listing option 3: on for 1, off otherwise.
    int32_t SetFunction54(uint16_t value) override;
    // Listing option 1: on while the area's function 55 reads 1.
    int32_t SetFunction55(uint16_t value) override;

    // Shows the message `code` with the detail line (null: none). 0. With
    // postRemote, messages below 100 and from 500 up also go to the remote
    // system error queue in English, but for "Success" (19).
    int32_t ShowMessage(int32_t code, const char* detail, bool postRemote);

protected:
    // The area's own (Valid) handler of a function with a reaction.
    virtual int32_t RunValidPart(uint16_t function, uint16_t value);

private:
    void SortFileListings();
};
