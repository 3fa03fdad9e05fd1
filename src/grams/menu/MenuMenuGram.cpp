/*
 * Shows instrument messages and applies the file-list settings to the two file dialogs. A set or
 * run first goes to the inherited handler, and a non-zero result ends it before a view or listing
 * changes; the list functions then work through one loop over the dialogs. ShowMessage picks a
 * question dialog, an error dialog or silence from the code, may post an English copy to the
 * remote error queue, and sounds the beep last. The beep goes through a process-wide hook that
 * other menu code uses as well.
 */
#include "grams/menu/MenuMenuGram.h"

#include "grams/file/FileFileGram.h"
#include "grams/file/FileTaskServices.h"
#include "grams/menu/MenuKindSupport.h"
#include "measure/PowerMeterData.h"
#include "params/Gram.h"
#include "params/areas/MiscFunction.h"
#include "platform/drivers/DriverAccessSound.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/RemoteErrorHook.h"
#include "params/GramAreaId.h"
#include "widgets/dialogs/BitmapImageDialogView.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/core/WidgetDisplay.h"

#include <atomic>
#include <cstring>
#include <memory>

namespace {

// Codes 9 and 7 open a question dialog of their own and take no part in the catalogue text, the
// remote queue or the beep.
constexpr int32_t kMenuGramYesNoQuestion = 9;
constexpr int32_t kMenuGramOverwriteQuestion = 7;
constexpr int32_t kMenuGramShuttingDown = 38;
constexpr int32_t kMenuGramFirmwareUpdate = 41;
constexpr int32_t kMenuGramStopKeys = 47;
constexpr int32_t kMenuGramSecondDialogCode = 69;
constexpr uint32_t kMenuGramEnglish = 1;
constexpr int32_t kMenuGramBeepHz = 2500;
constexpr int32_t kMenuGramBeepMs = 300;

// Null stands for SoundBeep, so the beep works before a hook is set. As an atomic it can be
// replaced by one thread while another sounds it.
std::atomic<MenuKindBeep> gMenuKindBeep{nullptr};

// These two codes open no dialog and make no sound.
bool IsMenuGramSilentCode(int32_t code)
{
    return code == 109 || code == 115;
}

// "Success" confirms a command that has already answered without an error:
// it is no error for the remote queue.
bool IsMenuGramRemoteCode(int32_t code)
{
    // 99 and 500 pass the range test, 100 and 499 do not; 19 lies in the range but is taken out as
    // "Success".
    return (code < 100 || code >= 500) && code != static_cast<int32_t>(lumidoc::message_ids::kMsgSuccess);
}

// File-list presets of function 48 and the sort they share.
constexpr uint16_t kMenuGramListAllColumns = 0;
constexpr uint16_t kMenuGramListNameOnly = 1;
constexpr int32_t kMenuGramPresetSortKey = 1;
constexpr int32_t kMenuGramPresetSortOrder = 1;
constexpr int32_t kMenuGramSizeColumn = 1;
constexpr int32_t kMenuGramDateColumn = 2;
constexpr int32_t kMenuGramFileDialogs = 2;

// Runs the step on each file dialog (0 and 1) with its accessor.
template <typename Step>
void ForEachMenuGramListing(Step step)
{
    // Without listings the step does not run at all, and the callers still report success.
    if (IMenuFileListings* listings = GetMenuFileListings()) {
        for (int32_t dialog = 0; dialog < kMenuGramFileDialogs; ++dialog) {
            step(*listings, dialog);
        }
    }
}

void ShowMenuGramColumn(int32_t column, bool shown)
{
    ForEachMenuGramListing([&](IMenuFileListings& listings, int32_t dialog) {
        listings.ShowListingColumn(dialog, column, shown);
    });
}

void SortMenuGramListings(int32_t key, int32_t order)
{
    ForEachMenuGramListing(
        [&](IMenuFileListings& listings, int32_t dialog) { listings.SortListing(dialog, key, order); });
}

void SetMenuGramListOption3(bool on)
{
    ForEachMenuGramListing(
        [&](IMenuFileListings& listings, int32_t dialog) { listings.SetListingOption3(dialog, on); });
}

// The buffer must hold kCatalogMessageBufferSize characters. The first byte is cleared so that a
// lookup that writes nothing leaves a valid string, and the last one so that a text filling the
// buffer is still terminated.
void ReadMenuGramCatalogText(int32_t code, uint32_t language, char* text)
{
    text[0] = '\0';
    lumidoc::messages::GetCatalogMessage(code, text, language, 0, 0);
    text[lumidoc::messages::kCatalogMessageBufferSize - 1] = '\0';
}

} // namespace

void SetMenuKindBeep(MenuKindBeep beep)
{
    gMenuKindBeep.store(beep);
}

void SoundMenuKindBeep()
{
    // Loaded once, so the null test and the call use the same pointer even if the hook is changed
    // in between.
    const MenuKindBeep beep = gMenuKindBeep.load();
    (beep != nullptr ? beep : &SoundBeep)(kMenuGramBeepHz, kMenuGramBeepMs);
}

int32_t CMenuMenuGram::SetMenuFunction(uint16_t value)
{
    constexpr uint16_t kMenuKindLossTest = 11;
    // Read before the inherited setter can change it. Going from 1 to 11 restores the results;
    // setting 11 again while it is already 11 does not, and so keeps newer results from being
    // overwritten.
    const uint16_t before = GetMenuFunction();
    const int32_t result = CMenuValidGram::SetMenuFunction(value);
    if (result != 0 || value != kMenuKindLossTest || before == kMenuKindLossTest) {
        return result;
    }
    CGram* files = GetFileTaskServices().GetFileContainer();
    auto* file = files != nullptr ? dynamic_cast<CFileFileGram*>(files->GetFileGram()) : nullptr;
    // A failed restore clears the results but does not become a refusal: the function switch has
    // been accepted by now and 0 is returned.
    if (file != nullptr && file->RestorePowerMeterCsvText(kMenuKindLossTest) != 0) {
        if (CPowerMeterData* data = files->GetPowerMeterManager()) {
            data->ClearLossTestResults();
        }
    }
    return result;
}

int32_t CMenuMenuGram::RunFunction2(uint16_t messageId)
{
    return ShowMessage(messageId, nullptr, true);
}

int32_t CMenuMenuGram::RunFunction3(const void* message)
{
    if (message == nullptr) {
        return 0;
    }
    const MenuMessageRecord record = ReadMenuMessageRecord(message);
    // A remote error shown here came from the remote queue: not posted back.
    return ShowMessage(record.messageId, record.detail, false);
}

// The one virtual point through which the reactions below reach their inherited handlers, so a
// subclass can replace that step alone. An unlisted number returns 0, which reads as accepted; a
// new reaction therefore needs its own case here, or its inherited handler is skipped.
int32_t CMenuMenuGram::RunValidPart(uint16_t function, uint16_t value)
{
    switch (function) {
    case 9: return CMenuValidGram::RunFunction9();
    case 37: return CMenuValidGram::RunFunction37();
    case 48: return CMenuValidGram::SetFunction48(value);
    case 49: return CMenuValidGram::SetFunction49(value);
    case 50: return CMenuValidGram::SetFunction50(value);
    case 52: return CMenuValidGram::SetFunction52(value);
    case 53: return CMenuValidGram::SetFunction53(value);
    case 54: return CMenuValidGram::SetFunction54(value);
    case 55: return CMenuValidGram::SetFunction55(value);
    default: return 0;
    }
}

int32_t CMenuMenuGram::RunFunction9()
{
    if (const int32_t valid = RunValidPart(9, 0); valid != 0) {
        return valid;
    }
    // A missing view, or one of another type, gives null here; the function still succeeds.
    if (auto* setup = dynamic_cast<TCluster1*>(GetMenuView(MenuViewRole::SystemSetupMenu))) {
        setup->SetSubViewIndex(0);
    }
    return 0;
}

int32_t CMenuMenuGram::RunFunction37()
{
    if (const int32_t valid = RunValidPart(37, 0); valid != 0) {
        return valid;
    }
    if (auto* dialog = dynamic_cast<CBitmapImageDialogView*>(GetMenuView(MenuViewRole::AdvancedAnalysisDialog))) {
        dialog->SetImageShown(1);
    }
    return 0;
}

int32_t CMenuMenuGram::SetFunction48(uint16_t value)
{
    if (const int32_t valid = RunValidPart(48, value); valid != 0) {
        return valid;
    }
    // The two presets act on the listings directly and do not write functions 49 to 54 here, so
    // the branch below can apply the values those functions hold.
    if (value == kMenuGramListAllColumns || value == kMenuGramListNameOnly) {
        const bool shown = value == kMenuGramListAllColumns;
        ShowMenuGramColumn(kMenuGramSizeColumn, shown);
        ShowMenuGramColumn(kMenuGramDateColumn, shown);
        SortMenuGramListings(kMenuGramPresetSortKey, kMenuGramPresetSortOrder);
        SetMenuGramListOption3(shown);
        return 0;
    }
    // Each setter gets the value its own function already holds: nothing new is chosen, but the
    // column is shown or hidden again. The results are dropped, so a refusal leaves that column as
    // it was without stopping the steps that follow.
    SetFunction49(GetFunction49());
    SetFunction50(GetFunction50());
    SortFileListings();
    SetMenuGramListOption3(GetFunction54() == 1);
    return 0;
}

int32_t CMenuMenuGram::SetFunction49(uint16_t value)
{
    if (const int32_t valid = RunValidPart(49, value); valid != 0) {
        return valid;
    }
    ShowMenuGramColumn(kMenuGramSizeColumn, value == 1);
    return 0;
}

int32_t CMenuMenuGram::SetFunction50(uint16_t value)
{
    if (const int32_t valid = RunValidPart(50, value); valid != 0) {
        return valid;
    }
    ShowMenuGramColumn(kMenuGramDateColumn, value == 1);
    return 0;
}

int32_t CMenuMenuGram::SetFunction52(uint16_t value)
{
    if (const int32_t valid = RunValidPart(52, value); valid != 0) {
        return valid;
    }
    // The sort reads functions 52 and 53 back instead of using the argument, so it has to follow
    // the inherited handler.
    SortFileListings();
    return 0;
}

int32_t CMenuMenuGram::SetFunction53(uint16_t value)
{
    if (const int32_t valid = RunValidPart(53, value); valid != 0) {
        return valid;
    }
    SortFileListings();
    return 0;
}

int32_t CMenuMenuGram::SetFunction54(uint16_t value)
{
    if (const int32_t valid = RunValidPart(54, value); valid != 0) {
        return valid;
    }
    SetMenuGramListOption3(value == 1);
    return 0;
}

int32_t CMenuMenuGram::SetFunction55(uint16_t value)
{
    if (const int32_t valid = RunValidPart(55, value); valid != 0) {
        return valid;
    }
    // Read back after the inherited handler, so the listings follow what the area now holds and
    // not the raw argument.
    const bool on = GetFunction55() == 1;
    ForEachMenuGramListing(
        [on](IMenuFileListings& listings, int32_t dialog) { listings.SetListingOption1(dialog, on); });
    return 0;
}

void CMenuMenuGram::SortFileListings()
{
    // The key is turned round and the order is reduced to 0 or 1: with 52 at 0 and 53 at 2 the
    // listings are sorted by key 1, order 1; with 52 at 1 and 53 at 0 by key 0, order 0.
    SortMenuGramListings(GetFunction52() == 0 ? 1 : 0, GetFunction53() != 0 ? 1 : 0);
}

int32_t CMenuMenuGram::ShowMessage(int32_t code, const char* detail, bool postRemote)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    // The detail text is not used for the questions.
    if (code == kMenuGramYesNoQuestion || code == kMenuGramOverwriteQuestion) {
        OpenMenuView(code == kMenuGramYesNoQuestion ? MenuViewRole::YesNoDialog : MenuViewRole::OverwriteDialog);
        status.SetBit53(false);
        return 0;
    }
    constexpr size_t kTextSize = lumidoc::messages::kCatalogMessageBufferSize;
    const auto text = std::make_unique<char[]>(kTextSize);
    ReadMenuGramCatalogText(code, ReadMenuKindValue(GetOwner(), kAreaMisc, MiscFunction::Language), text.get());
    // The remote queue gets the English text whatever language the dialog uses, so the catalogue
    // is read a second time into its own buffer.
    if (postRemote && IsMenuGramRemoteCode(code)) {
        const auto english = std::make_unique<char[]>(kTextSize);
        ReadMenuGramCatalogText(code, kMenuGramEnglish, english.get());
        PostRemoteSystemError(code, english.get());
    }
    auto* errorDialog = dynamic_cast<TErrorDialogView*>(GetMenuView(MenuViewRole::ErrorDialog));
    // SetNoControl has to come before the dialog is opened further down.
    if (code == kMenuGramShuttingDown || code == kMenuGramFirmwareUpdate) {
        if (errorDialog != nullptr) {
            errorDialog->SetNoControl();
        }
    } else if (code == kMenuGramStopKeys) {
        ResetStartStopKeys();
    }
    // Leaves before the dialog, the beep and the clearing of bit 53; the steps above have already
    // run.
    if (IsMenuGramSilentCode(code)) {
        return 0;
    }
    // Code 69 has a dialog of its own, so an error dialog that is already open keeps its code and
    // text. It is also shown without a beep.
    auto* dialog = code == kMenuGramSecondDialogCode
                       ? dynamic_cast<TErrorDialogView*>(GetMenuView(MenuViewRole::SecondErrorDialog))
                       : errorDialog;
    if (dialog != nullptr) {
        dialog->SetErrorCode(static_cast<uint32_t>(code));
        dialog->SetMessageText(text.get());
        // The dialog object is reused, so the detail is set at each showing; otherwise the line of
        // an earlier message would remain.
        dialog->SetDetailText(detail != nullptr ? detail : "");
        dialog->Open(0);
        // Drawn within this call, between the begin and the end of widget drawing, so the message
        // does not wait for a later redraw.
        BeginWidgetDrawing();
        dialog->Draw();
        EndWidgetDrawing();
    }
    if (code != kMenuGramSecondDialogCode && ReadMenuKindValue(GetOwner(), kAreaMisc, MiscFunction::AlarmSound) == 1) {
        SoundMenuKindBeep();
    }
    status.SetBit53(false);
    return 0;
}
