#pragma once
// The "Operation Lock Setup" and "Change Administrator PIN" dialogs: four-digit
// entries typed in delta rotaries, kept here as numbers 0 to 9999 or one of
// two markers (kPinEntryEmpty, kPinEntryHidden), checked against the codes
// the system manager stores as texts. A typed code is never handed back to a
// control, shown, logged or written into a message: the controls read only
// the markers; each check empties the entries it read. Menu task only.

#include "widgets/core/CallbackRecords.h"
#include "widgets/rotary/RotaryRadioButton.h"

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kPinEntryEmpty = 20000;  // nothing typed
inline constexpr int32_t kPinEntryHidden = 10000; // typed, shown as "****"

enum class PinEntry : uint8_t {
    AdminCheck,       // the administrator PIN that opens the lock settings
    CurrentLockCode,  // the operation-lock code in force
    NewLockCode,
    LockConfirmation,
    CurrentPin,       // the administrator PIN in force
    NewPin,
    PinConfirmation,
    Count,
};

// set stores the typed value; get answers kPinEntryEmpty or kPinEntryHidden.
const NumericValueAccess& GetPinEntryAccess(PinEntry entry);
// The get of a rotary that always reads empty.
int32_t GetBlankPinEntry();

// The format of every entry rotary: "****" for the hidden marker, four blanks
// for the empty one (both reset the shown value to 0, so typing starts from
// 0000), else "%04u".
void FormatPinEntry(const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                    int32_t valuePrefix, int32_t displayPrefix);

// The openers: every entry of the dialog back to empty.
void OpenOperationLockSetup();
void OpenAdminPinChange();

// "SET" beside the admin check: a match empties the three lock-code entries
// and opens the lock settings; a mismatch shows 931.
void ConfirmAdminCheck();
// "SET" of the lock settings: 929 for a wrong current code, 930 for an empty
// or unconfirmed new one, else the new code is stored and 19 shown.
void ChangeOperationLockCode();
// "SET" of "Change Administrator PIN": 931, 930, else the new PIN is stored,
// the top view closed and 19 shown.
void ChangeAdminPin();

// The PIN test of the operation lock: 1 when the number matches the stored
// administrator PIN, else 931 is shown and 0 returned.
int32_t CheckOperationLockCode(int32_t entered);

// Whether a typed number (0 to 9999, compared as four digits) equals the
// whole stored text; a marker, a number outside 0 to 9999 or a stored text
// that is not four characters never matches.
bool MatchesStoredCode(int32_t entered, const char* stored);
