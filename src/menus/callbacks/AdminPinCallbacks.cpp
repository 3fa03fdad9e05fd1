/*
 * Keeps the numbers typed into the code dialogs in one array, checks them against the texts the
 * menu host stores, and replaces those texts when a change is accepted. The rotaries write through
 * per-entry access records and read back just a marker, which FormatPinEntry turns into stars or
 * blanks. An opener empties the entries of its dialog; the SET handlers then compare, store and
 * post a message. Both code changes share ChangeStoredCode and differ in the entries, host reader
 * and host writer they pass to it.
 */
#include "menus/callbacks/AdminPinCallbacks.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "platform/messages/MessageIds.h"

#include <array>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kLargestCode = 9999;
constexpr size_t kCodeDigits = 4;
// The system manager keeps up to 49 characters.
constexpr size_t kStoredCodeBytes = 50;

// Needs one initialiser per entry: an element left out would start at 0, which counts as the typed
// code 0000 and not as empty.
std::array<int32_t, static_cast<size_t>(PinEntry::Count)> gPinEntries{
    kPinEntryEmpty, kPinEntryEmpty, kPinEntryEmpty, kPinEntryEmpty, kPinEntryEmpty, kPinEntryEmpty, kPinEntryEmpty};

int32_t& PinEntryValue(PinEntry entry)
{
    return gPinEntries[static_cast<size_t>(entry)];
}

void EmptyPinEntries(std::initializer_list<PinEntry> entries)
{
    for (PinEntry entry : entries) {
        PinEntryValue(entry) = kPinEntryEmpty;
    }
}

template <PinEntry Entry>
void SetPinEntryValue(int32_t value)
{
    PinEntryValue(Entry) = value;
}

template <PinEntry Entry>
int32_t GetPinEntryMarker()
{
    // A stored 1234 reads back as 10000 and an untouched 20000 as itself, so the control learns
    // that something was typed but not what.
    return PinEntryValue(Entry) == kPinEntryEmpty ? kPinEntryEmpty : kPinEntryHidden;
}

template <size_t... I>
constexpr std::array<NumericValueAccess, sizeof...(I)> MakePinEntryRecords(std::index_sequence<I...>)
{
    // The record's function pointers carry no entry argument, so each PinEntry gets its own
    // template instance. The index sequence produces them in enum order, which GetPinEntryAccess
    // relies on when it indexes.
    return {NumericValueAccess{&SetPinEntryValue<static_cast<PinEntry>(I)>,
                               &GetPinEntryMarker<static_cast<PinEntry>(I)>, nullptr}...};
}

constexpr std::array<NumericValueAccess, static_cast<size_t>(PinEntry::Count)> kPinEntryRecords =
    MakePinEntryRecords(std::make_index_sequence<static_cast<size_t>(PinEntry::Count)>{});

// The four digits of a typed number; false outside 0 to 9999.
bool FormatCodeDigits(int32_t entered, std::array<char, 8>& text)
{
    // Both markers lie above 9999, so an empty or hidden entry is refused here as well.
    if (entered < 0 || entered > kLargestCode) {
        return false;
    }
    // Leading zeros matter because codes are compared and stored as text: 42 becomes "0042".
    std::snprintf(text.data(), text.size(), "%04d", static_cast<int>(entered));
    return true;
}

using StoredCodeReader = void (IMenuCallbackHost::*)(char*, size_t);
using StoredCodeWriter = void (IMenuCallbackHost::*)(const char*);

bool MatchesHostCode(int32_t entered, StoredCodeReader reader)
{
    std::array<char, kStoredCodeBytes> stored{};
    (GetMenuCallbackHost().*reader)(stored.data(), stored.size());
    // Ends the text even if the reader filled all 50 bytes, since MatchesStoredCode reads it as a
    // C string.
    stored.back() = '\0';
    const bool match = MatchesStoredCode(entered, stored.data());
    stored.fill('\0');
    return match;
}

// The three steps of a code change: the current code, the new code with its
// confirmation, then the store. False after a refusal (its message shown).
bool CheckAndStoreCode(PinEntry current, PinEntry fresh, PinEntry confirmation, StoredCodeReader reader,
                       StoredCodeWriter writer, uint16_t wrongCurrentMessage)
{
    // The current code is checked first, so a wrong one is reported before the new code is looked
    // at, and nothing is stored.
    if (!MatchesHostCode(PinEntryValue(current), reader)) {
        PostMenuMessage(wrongCurrentMessage);
        return false;
    }
    std::array<char, 8> digits{};
    const int32_t code = PinEntryValue(fresh);
    // Two empty entries would equal each other, so equality alone is not enough. Once all tests
    // pass, digits already holds the text for the writer, for example "0507" for 507.
    if (code == kPinEntryEmpty || code != PinEntryValue(confirmation) || !FormatCodeDigits(code, digits)) {
        PostMenuMessage(kMsgWeakPinNote);
        return false;
    }
    (GetMenuCallbackHost().*writer)(digits.data());
    digits.fill('\0');
    return true;
}

// A typed code is kept no longer than its check: every entry of the change
// is empty again afterwards, whatever the outcome.
bool ChangeStoredCode(PinEntry current, PinEntry fresh, PinEntry confirmation, StoredCodeReader reader,
                      StoredCodeWriter writer, uint16_t wrongCurrentMessage)
{
    const bool changed = CheckAndStoreCode(current, fresh, confirmation, reader, writer, wrongCurrentMessage);
    EmptyPinEntries({current, fresh, confirmation});
    return changed;
}

} // namespace

bool MatchesStoredCode(int32_t entered, const char* stored)
{
    std::array<char, 8> digits{};
    if (stored == nullptr || !FormatCodeDigits(entered, digits)) {
        return false;
    }
    // A stored code counts by its first four characters only.
    const bool match = std::strncmp(digits.data(), stored, kCodeDigits) == 0;
    digits.fill('\0');
    return match;
}

const NumericValueAccess& GetPinEntryAccess(PinEntry entry)
{
    // The modulo keeps the index inside the table: Count, which is 7, gives record 0.
    return kPinEntryRecords[static_cast<size_t>(entry) % kPinEntryRecords.size()];
}

int32_t GetBlankPinEntry()
{
    return kPinEntryEmpty;
}

void FormatPinEntry(const int32_t* value, char* out, size_t size, const ValueFormatRecord& /*record*/,
                    int32_t /*valuePrefix*/, int32_t /*displayPrefix*/)
{
    if (out == nullptr || size == 0) {
        return;
    }
    const int32_t shown = value != nullptr ? *value : kPinEntryEmpty;
    // A null value is treated as empty. A typed 0 is no marker, so it is shown as 0000 and not as
    // blanks.
    if (shown == kPinEntryHidden || shown == kPinEntryEmpty) {
        CopyCallbackText(out, size, shown == kPinEntryHidden ? "****" : "    ");
        // The control hands its own copy of the shown value: digit entry
        // starts from 0000.
        if (value != nullptr) {
            *const_cast<int32_t*>(value) = 0;
        }
        return;
    }
    std::snprintf(out, size, "%04u", static_cast<unsigned>(shown));
}

void OpenOperationLockSetup()
{
    EmptyPinEntries({PinEntry::CurrentLockCode, PinEntry::NewLockCode, PinEntry::LockConfirmation,
                     PinEntry::AdminCheck});
}

void OpenAdminPinChange()
{
    EmptyPinEntries({PinEntry::CurrentPin, PinEntry::NewPin, PinEntry::PinConfirmation});
}

void ConfirmAdminCheck()
{
    const bool match = MatchesHostCode(PinEntryValue(PinEntry::AdminCheck), &IMenuCallbackHost::GetStoredAdminPin);
    // Emptied before the result is acted on, so the typed PIN is dropped on a match and a mismatch
    // alike.
    EmptyPinEntries({PinEntry::AdminCheck});
    if (!match) {
        PostMenuMessage(kMsgCurrentPinIncorrect);
        return;
    }
    EmptyPinEntries({PinEntry::CurrentLockCode, PinEntry::NewLockCode, PinEntry::LockConfirmation});
    OpenRoleView(MenuViewRole::OperationLockSettingsDialog);
}

void ChangeOperationLockCode()
{
    // A refusal has already posted its message inside ChangeStoredCode, so only success is
    // reported here.
    if (ChangeStoredCode(PinEntry::CurrentLockCode, PinEntry::NewLockCode, PinEntry::LockConfirmation,
                         &IMenuCallbackHost::GetStoredLockCode, &IMenuCallbackHost::SetStoredLockCode,
                         kMsgPreviousPinIncorrect)) {
        PostMenuMessage(kMsgSuccess);
    }
}

void ChangeAdminPin()
{
    if (ChangeStoredCode(PinEntry::CurrentPin, PinEntry::NewPin, PinEntry::PinConfirmation,
                         &IMenuCallbackHost::GetStoredAdminPin, &IMenuCallbackHost::SetStoredAdminPin,
                         kMsgPreviousPinIncorrect)) {
        CloseTopView();
        PostMenuMessage(kMsgSuccess);
    }
}

int32_t CheckOperationLockCode(int32_t entered)
{
    if (!MatchesHostCode(entered, &IMenuCallbackHost::GetStoredAdminPin)) {
        PostMenuMessage(kMsgCurrentPinIncorrect);
        return 0;
    }
    return 1;
}
