/*
 * Turns the instrument function and a few other settings into what the file menus offer: the page
 * for an action, the action and file type lists, and the menu variant. The choices are worked out
 * from the current settings on each call, so a list follows a change only when it is built again.
 * It also checks names typed by the user, holds the shared rename buffer and forms the name shown
 * by the overwrite question. The state kept between calls is the last action, the installed name
 * check and the rename text.
 */
#include "screens/menus/file/FileMenuRules.h"

#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kFileMenuFilePrint = 10;

// Indexed by the action value, which differs from the page number for most actions: action 6
// (Format) opens page 12 and action 13 (Report) page 1. A new action needs its entry at its own
// index.
constexpr int32_t kFileMenuPageOfAction[kFileMenuPages] = {0, 2, 3, 4, 5, 6, 12, 9, 7, 8, 10, 13, 14, 1, 11};

// Starts at -1, which is no action, so that a first call with File Print already selected still
// counts as entering it.
std::atomic<int32_t> fileMenuLastAction{-1};
std::atomic<FileNameCheck> fileMenuNameCheck{nullptr};
char fileMenuRenameText[kRenameTextSize];

struct FileMenuItem {
    const char* text;
    int16_t value;
};

int32_t FileMenuGet(int32_t area, int32_t function)
{
    return GetGramShortValue({area, function, 0, 0});
}

// Entries with a null text are skipped without using up a slot, which lets a caller drop an item
// by condition. The list is cut silently at the capacity, and the return value is the number of
// items written, so slots beyond it are left untouched.
int32_t FileMenuFill(RadioItem* items, int32_t capacity, const FileMenuItem* list, size_t count)
{
    int32_t written = 0;
    for (size_t index = 0; index < count && written < capacity; ++index) {
        if (list[index].text == nullptr) {
            continue;
        }
        items[written] = RadioItem{0, list[index].value, 1, 0, list[index].text};
        ++written;
    }
    return written;
}

template <size_t N>
int32_t FileMenuFill(RadioItem* items, int32_t capacity, const FileMenuItem (&list)[N])
{
    return FileMenuFill(items, capacity, list, N);
}

// Handing the message number back lets a check report the refusal and return its nonzero result in
// one step.
int32_t FileMenuSendMessage(int32_t message)
{
    SetGramShortPreset({kAreaMenu, MenuFunction::ShowMessage, message, 0, 0});
    return message;
}

} // namespace

int32_t FileMenuPageOfAction(int32_t action)
{
    // An action outside the table falls back to page 0, the same page as Save.
    return action >= 0 && action < kFileMenuPages ? kFileMenuPageOfAction[action] : 0;
}

int32_t SelectFileMenuPage()
{
    const int32_t action = FileMenuGet(kAreaFile, FileFunction::FileOperation);
    // The exchange stores the new action and yields the previous one in a single step. Type and
    // second drive are therefore reset only on entering File Print: going from 3 to 10 resets
    // them, while a repeated call with 10 leaves the user's later choices alone.
    const int32_t last = fileMenuLastAction.exchange(action);
    if (action == kFileMenuFilePrint && last != kFileMenuFilePrint) {
        SetGramShortValue({kAreaFile, FileFunction::FileType, 0, 0}, 1);
        SetGramShortValue({kAreaFile, FileFunction::SecondDrive, 0, 0}, 0);
    }
    return FileMenuPageOfAction(action);
}

int32_t IsFileBusy()
{
    return GetInstrumentStatus().IsFileAccessOrOperationPending() ? 1 : 0;
}

int32_t BuildFileActionItems(RadioItem* items, int32_t capacity)
{
    const int32_t function = FileMenuGet(kAreaMenu, MenuFunction::InstrumentFunction);
    // Only function 13 with view 2 loses "Load"; its null text makes FileMenuFill skip the entry,
    // so 12 of the 13 items remain.
    const bool withoutLoad = function == 13 && FileMenuGet(kAreaMenu, MenuFunction::OtdrView) == 2;
    switch (function) {
    case 0: {
        const FileMenuItem list[] = {{"Save", 0}, {"Load", 1}, {"Delete", 2}, {"Copy", 3}, {"Rename", 4},
                                     {"Make Folder", 5}, {"Delete Folder", 8}, {"Copy Folder", 9}, {"Format", 6}};
        return FileMenuFill(items, capacity, list);
    }
    case 1:
    case 13: {
        const FileMenuItem list[] = {{"Save", 0}, {"Report", 13}, {withoutLoad ? nullptr : "Load", 1},
                                     {"Delete", 2}, {"Copy", 3}, {"Rename", 4}, {"Make Folder", 5},
                                     {"Delete Folder", 8}, {"Copy Folder", 9}, {"Print", 7}, {"File Print", 10},
                                     {"File Report", 14}, {"Format", 6}};
        return FileMenuFill(items, capacity, list);
    }
    case 5:
    case 8: {
        const FileMenuItem list[] = {{"Save", 0}, {"Load", 1}, {"Delete", 2}, {"Copy", 3}, {"Rename", 4},
                                     {"Make Folder", 5}, {"Delete Folder", 8}, {"Copy Folder", 9}, {"Print", 7},
                                     {"Format", 6}};
        return FileMenuFill(items, capacity, list);
    }
    case 7: {
        // Save and Load carry 11 and 12 here instead of 0 and 1, which leads FileMenuPageOfAction
        // to pages 13 and 14 rather than 0 and 2.
        const FileMenuItem list[] = {{"Save", 11}, {"Load", 12}, {"Delete", 2}, {"Copy", 3}, {"Rename", 4},
                                     {"Make Folder", 5}, {"Delete Folder", 8}, {"Copy Folder", 9}, {"Format", 6}};
        return FileMenuFill(items, capacity, list);
    }
    case 9: {
        const FileMenuItem list[] = {{"Save", 0}, {"Delete", 2}, {"Copy", 3}, {"Rename", 4}, {"Make Folder", 5},
                                     {"Delete Folder", 8}, {"Copy Folder", 9}, {"Format", 6}};
        return FileMenuFill(items, capacity, list);
    }
    case 14: {
        const FileMenuItem list[] = {{"Load", 1}, {"Delete", 2}, {"Copy", 3}, {"Rename", 4}, {"Make Folder", 5},
                                     {"Delete Folder", 8}, {"Copy Folder", 9}, {"Format", 6}};
        return FileMenuFill(items, capacity, list);
    }
    default:
        return 0;
    }
}

int32_t BuildSaveFileTypeItems(RadioItem* items, int32_t capacity)
{
    static const FileMenuItem kTraceTypes[] = {{"*.SOR", 1},        {"*.SOR | *.BMP", 19}, {"*.SOR | *.JPG", 20},
                                               {"*.SET", 0},        {"*.CSV(Trace)", 4},   {"*.CSV(Event)", 5},
                                               {"*.BMP", 6},        {"*.JPG", 8}};
    switch (FileMenuGet(kAreaMenu, MenuFunction::InstrumentFunction)) {
    case 0: {
        const FileMenuItem list[] = {{"*.CFG", 10}};
        return FileMenuFill(items, capacity, list);
    }
    case 1:
    case 9:
        return FileMenuFill(items, capacity, kTraceTypes);
    case 5:
    case 14: {
        const FileMenuItem list[] = {{"*.CSV", 4}};
        return FileMenuFill(items, capacity, list);
    }
    case 7: {
        const FileMenuItem list[] = {{"*.MPZ", 17}};
        return FileMenuFill(items, capacity, list);
    }
    case 8: {
        const FileMenuItem list[] = {{"*.BMP", 6}, {"*.JPG", 8}};
        return FileMenuFill(items, capacity, list);
    }
    case 13: {
        // While this setting is 1 the list shrinks to one type; otherwise it is the trace list
        // without "*.SET".
        if (FileMenuGet(kAreaAcquisition, AcquisitionFunction::StepRun) == 1) {
            const FileMenuItem list[] = {{"*.FGM", 21}};
            return FileMenuFill(items, capacity, list);
        }
        const FileMenuItem list[] = {{"*.SOR", 1},        {"*.SOR | *.BMP", 19}, {"*.SOR | *.JPG", 20},
                                     {"*.CSV(Trace)", 4}, {"*.CSV(Event)", 5},   {"*.BMP", 6},
                                     {"*.JPG", 8}};
        return FileMenuFill(items, capacity, list);
    }
    default:
        return 0;
    }
}

int32_t BuildLoadFileTypeItems(RadioItem* items, int32_t capacity)
{
    switch (FileMenuGet(kAreaMenu, MenuFunction::InstrumentFunction)) {
    case 0: {
        const FileMenuItem list[] = {{"*.CFG", 10}};
        return FileMenuFill(items, capacity, list);
    }
    case 1: {
        const FileMenuItem list[] = {{"*.SOR", 1}, {"*.SET", 0}};
        return FileMenuFill(items, capacity, list);
    }
    case 5:
    case 14: {
        const FileMenuItem list[] = {{"*.CSV", 4}};
        return FileMenuFill(items, capacity, list);
    }
    case 7: {
        const FileMenuItem list[] = {{"*.MPJ", 12}};
        return FileMenuFill(items, capacity, list);
    }
    case 13: {
        const FileMenuItem list[] = {{"*.SOR", 1}, {"*.FGM", 21}};
        return FileMenuFill(items, capacity, list);
    }
    default:
        return 0;
    }
}

int32_t IsSaveTypeSelectable()
{
    const int32_t function = FileMenuGet(kAreaMenu, MenuFunction::InstrumentFunction);
    // These are the functions whose save list can hold more than one type. Function 13 stays
    // selectable even while its list is down to "*.FGM".
    return function == 1 || function == 8 || function == 9 || function == 13 ? 1 : 0;
}

void SetFileNameCheck(FileNameCheck check)
{
    fileMenuNameCheck.store(check);
}

// 0 means accepted and any other result is the message already posted. An empty part passes, since
// only a whole new name must have text; ValidateNewFileName refuses that case before calling here.
int32_t ValidateNamePart(const char* text)
{
    if (text == nullptr || text[0] == '\0') {
        return 0;
    }
    // Loaded once, so the null test and the call use the same pointer even if another check is
    // installed in between. With no check installed, any text passes.
    const FileNameCheck check = fileMenuNameCheck.load();
    if (check != nullptr && check(text) == 0) {
        return FileMenuSendMessage(kMsgInvalidCharactersNote);
    }
    return 0;
}

int32_t ValidateNewFileName(const char* text)
{
    if (text == nullptr || text[0] == '\0') {
        return FileMenuSendMessage(kMsgInvalidFileName);
    }
    return ValidateNamePart(text);
}

char* GetRenameText()
{
    // Hands out the shared buffer itself, not a copy: the text changes with the next
    // LoadRenameText, and writers must stay within kRenameTextSize.
    return fileMenuRenameText;
}

void LoadRenameText(const char* name)
{
    // Cleared first so that a null name leaves an empty text. For the same reason the name must
    // not point into this buffer, or it would be lost before the copy.
    fileMenuRenameText[0] = '\0';
    if (name != nullptr) {
        CopyWidgetText(fileMenuRenameText, sizeof fileMenuRenameText, name);
    }
}

void FormatOverwriteFileName(const OverwriteNameInputs& inputs, char* text, size_t size)
{
    if (text == nullptr || size == 0) {
        return;
    }
    text[0] = '\0';
    // The order of the tests matters: state 14 gives an empty name whatever the instrument
    // function, and the picture cases return before the file type can add a second extension.
    if (inputs.fileState == 14) {
        return;
    }
    if (inputs.instrumentFunction == 8) {
        CopyWidgetText(text, size, inputs.fiberScopeName != nullptr ? inputs.fiberScopeName : "");
        return;
    }
    if (inputs.instrumentFunction == 7 && inputs.multiFiberState == 3) {
        // Tape letters 1 to 8 become a to h: fibre 12 with letter 3 gives "0012c.BMP". Any other
        // letter value is left out, giving "0012.BMP".
        if (inputs.tapeLetter >= 1 && inputs.tapeLetter <= 8) {
            std::snprintf(text, size, "%04d%c.BMP", inputs.fibreNumber, 'a' + inputs.tapeLetter - 1);
        } else {
            std::snprintf(text, size, "%04d.BMP", inputs.fibreNumber);
        }
        return;
    }
    // Types 19 and 20 save two files, so the second extension is added to the name: "A.SOR" with
    // type 19 shows as "A.SOR | .BMP". If the caller's buffer is too small, the end of this text
    // is cut first.
    const char* const tail = inputs.fileType == 19 ? " | .BMP" : inputs.fileType == 20 ? " | .JPG" : "";
    char name[512];
    CopyWidgetText(name, sizeof name, inputs.fileName != nullptr ? inputs.fileName : "");
    std::snprintf(text, size, "%s%s", name, tail);
}

int32_t SelectFileMenu()
{
    const int32_t function = FileMenuGet(kAreaMenu, MenuFunction::InstrumentFunction);
    // The project state counts only in function 7; in its other states that function gets menu 0
    // like the rest.
    if (function == 7 && FileMenuGet(kAreaMultiFiber, MultiFiberFunction::ProjectState) == 1) {
        return 1;
    }
    return function == 8 ? 2 : 0;
}

int32_t SelectTopMenu()
{
    return FileMenuGet(kAreaSystem, SystemFunction::TopMenuVariant) == 1 ? 1 : 0;
}
