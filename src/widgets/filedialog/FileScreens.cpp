/*
 * Sets up the two file screens, each a dialog over its own accessor, and applies the user's sort,
 * filter and drive selections to an accessor. One heap-held set owns the descriptors, rows,
 * dialogs and remembered choices, and the dialogs are given pointers into it. InitFileDialogs is
 * the start-up entry: it builds the screens, then connects the accessors, fills the tables and
 * adjusts the dialogs. From then on the permission callbacks compare an accessor's path with the
 * selected drive's root in those tables.
 */
#include "widgets/filedialog/FileScreens.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/os/Os.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/filedialog/FileDialogCallbacks.h"
#include "widgets/filedialog/FileDialogTables.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

// The texts double as identifiers: SetFileSortChoice finds the choice by comparing the whole
// string, image mark included. Their order must match kFileSortChoiceKeys, with the descending
// variant at each odd index.
const char* const kFileSortChoiceTexts[kFileSortChoiceCount] = {
    "By Name[@@10002@@]", "By Name[@@10003@@]", "By Size[@@10002@@]",
    "By Size[@@10003@@]", "By Date[@@10002@@]", "By Date[@@10003@@]",
};
// Accessor sort key of each choice (0 name, 2 size, 1 date); odd choices descend.
constexpr int32_t kFileSortChoiceKeys[kFileSortChoiceCount] = {0, 0, 2, 2, 1, 1};

// One row for each date format. The third weight's share of the row shrinks as the date text gets
// shorter, from 8 of 22 in row 0 to 3 of 22 in row 4.
constexpr uint8_t kFileScreenWeights[5][4] = {
    {10, 3, 8, 1}, {10, 3, 6, 1}, {8, 2, 4, 1}, {12, 3, 5, 1}, {15, 3, 3, 1},
};

// The descriptors point at optionBytes and the dialogs are built on pointers to descriptors and
// rows, so the set must not move or be copied once it is in use.
struct FileScreenSet {
    uint8_t optionBytes[7] = {0, 1, 0, 0, 1, 1, 1};
    FileDialogDescriptor descriptors[kFileScreenCount]{};
    FileDialogRow rows[kFileScreenCount]{};
    TFileDialog* dialogs[kFileScreenCount] = {};
    FileScreenChoices choices[kFileScreenCount]{};
};

FileScreenSet& GetFileScreenSet()
{
    static FileScreenSet* const screens = new FileScreenSet();
    return *screens;
}

void InitFileScreenDescriptor(FileScreenSet& set, int32_t screen, const WidgetRect& rect)
{
    FileDialogDescriptor& descriptor = set.descriptors[screen];
    descriptor.typeCode = kFileDialogTypeCode;
    descriptor.rect = rect;
    for (size_t index = 0; index < 7; ++index) {
        // Both screens point at the same seven bytes, so changing one of them changes the option
        // for both.
        descriptor.options[index] = &set.optionBytes[index];
    }
    std::copy(std::begin(kFileScreenWeights[0]), std::end(kFileScreenWeights[0]), descriptor.weights);
    descriptor.focusSwitch = 1;
    descriptor.pathLine = 1;
    descriptor.listOption3 = 1;
    descriptor.listOption2 = 1;
}

// Ties the first accessor to the drive chosen by FileFunction::Drive; the second callback does the
// same for the other screen's pair.
int32_t FirstFileScreenPermission(uint16_t, int32_t operation)
{
    return CheckFileScreenPermission(*GetFirstFileAccessor(), FileFunction::Drive, operation);
}

int32_t SecondFileScreenPermission(uint16_t, int32_t operation)
{
    return CheckFileScreenPermission(*GetSecondFileAccessor(), FileFunction::SecondDrive, operation);
}

} // namespace

const char* const* GetFileSortChoices()
{
    return kFileSortChoiceTexts;
}

void BuildFileScreens()
{
    FileScreenSet& set = GetFileScreenSet();
    // The first dialog pointer marks the set as built, so a repeated call cannot replace dialogs
    // that are already in use.
    if (set.dialogs[0] != nullptr) {
        return;
    }
    InitFileScreenDescriptor(set, 0, {0, 20, 660, 570});
    InitFileScreenDescriptor(set, 1, {15, 30, 675, 580});
    TFileAccessor* const accessors[kFileScreenCount] = {GetFirstFileAccessor(), GetSecondFileAccessor()};
    for (int32_t screen = 0; screen < kFileScreenCount; ++screen) {
        set.dialogs[screen] = new TFileDialog(&set.descriptors[screen], accessors[screen]->GetListing(),
                                              accessors[screen], &set.rows[screen], nullptr);
        // Choice 5 is date descending, the same order that InitFileDialogs selects with key 1 and
        // direction 1. The two must agree, or the selector would show an order the list does not
        // have.
        CopyWidgetText(set.choices[screen].sort, sizeof set.choices[screen].sort, kFileSortChoiceTexts[5]);
    }
}

TFileDialog* GetFileScreenDialog(int32_t screen)
{
    // An index out of range gives null here, while the choices and row accessors below clamp it to
    // the nearest screen.
    return screen >= 0 && screen < kFileScreenCount ? GetFileScreenSet().dialogs[screen] : nullptr;
}

FileScreenChoices& GetFileScreenChoices(int32_t screen)
{
    return GetFileScreenSet().choices[std::clamp(screen, 0, kFileScreenCount - 1)];
}

void SetFileScreenRow(int32_t screen, const FileDialogRow& row)
{
    // The row is copied into the slot whose address the dialog was given, so no further call is
    // needed to hand it over.
    GetFileScreenSet().rows[std::clamp(screen, 0, kFileScreenCount - 1)] = row;
}

const FileDialogRow& GetFileScreenRow(int32_t screen)
{
    return GetFileScreenSet().rows[std::clamp(screen, 0, kFileScreenCount - 1)];
}

void InitFileDialogs()
{
    // This must come first, because the loop below dereferences both dialogs.
    BuildFileScreens();
    InitFileAccessors(FirstFileScreenPermission, SecondFileScreenPermission, nullptr, FormatFileDialogDate);
    ResetFileDialogTables();
    FillStartUpFileDialogTables();
    for (int32_t screen = 0; screen < kFileScreenCount; ++screen) {
        TFileDialog& dialog = *GetFileScreenSet().dialogs[screen];
        dialog.SetColumn(3, 0);
        dialog.SetListOption1(1);
        dialog.SetFocusSwitch(0);
        dialog.SetListOption2(0);
        if (screen == 1) {
            dialog.SetPathLine(0);
        }
        SelectFileAccessorLocation(1, 1, dialog.GetAccessor());
    }
    const GramFunctionKey key{kAreaMenu, MenuFunction::FileListDisplayType, 0, 0};
    SetGramShortValue(key, GetGramShortValue(key));
}

int32_t CheckFileScreenPermission(TFileAccessor& accessor, int32_t driveFunction, int32_t operation)
{
    if (operation == 0 || operation == 13) {
        return 1;
    }
    const int32_t drive = GetGramShortValue({kAreaFile, driveFunction, 0, 0});
    const FileDialogTables& tables = GetFileDialogTables();
    // Without a valid drive entry there is no root to test, so the operation is allowed. This also
    // holds while the tables are still empty.
    if (drive < 0 || drive >= tables.mediaCount) {
        return 1;
    }
    const char* const root = tables.media[drive].rootPath;
    char current[kAccessorPathSize];
    accessor.CopyCurrentPath(current, sizeof current);
    // Comparing only the shorter length treats the path as on the drive when either text is the
    // start of the other. An empty current path therefore matches any root, and Exists decides.
    const size_t shorter = std::min(std::strlen(root), std::strlen(current));
    // Exists is asked only when the path matches the root, so a missing medium does not block work
    // elsewhere.
    if (std::strncmp(root, current, shorter) != 0 || accessor.Exists(root)) {
        return 1;
    }
    SetGramShortPreset({kAreaMenu, MenuFunction::ShowMessage, kMsgMediumNotRecognized, 0, 0});
    return 0;
}

void SetFileSortChoice(FileScreenChoices& choices, TFileAccessor& accessor, const char* text)
{
    if (text == nullptr || std::strcmp(choices.sort, text) == 0) {
        return;
    }
    // The text is remembered before the lookup, so an unknown one is kept but leaves the sort
    // order alone. "By Size[@@10003@@]" is choice 3 and selects key 2, descending.
    CopyWidgetText(choices.sort, sizeof choices.sort, text);
    for (int32_t choice = 0; choice < kFileSortChoiceCount; ++choice) {
        if (std::strcmp(text, kFileSortChoiceTexts[choice]) == 0) {
            SelectFileAccessorLocation(kFileSortChoiceKeys[choice], choice % 2, &accessor);
            return;
        }
    }
}

void ChangeFileDialogFilter(FileScreenChoices& choices, TFileAccessor& accessor, const char* name)
{
    if (name == nullptr || std::strcmp(choices.filter, name) == 0) {
        return;
    }
    CopyWidgetText(choices.filter, sizeof choices.filter, name);
    const FileDialogTables& tables = GetFileDialogTables();
    // A name that matches no label serves as the pattern itself. With the start-up tables "PDF"
    // gives "*.PDF", while "*.TXT" is used as it stands.
    const char* pattern = name;
    for (int32_t index = 0; index < tables.filterCount; ++index) {
        if (std::strcmp(tables.filters[index].label, name) == 0) {
            pattern = tables.filters[index].pattern;
            break;
        }
    }
    // The filter has to be set before the relisting that applies it.
    accessor.SetNameFilter(pattern);
    accessor.RelistCurrentDirectory();
}

// There is no test for an unchanged text, so choosing the same drive again reopens its mapped
// path. If the name has no mapping, the choice is stored but the folder stays.
void SetFileDriveChoice(FileScreenChoices& choices, TFileAccessor& accessor, const char* text)
{
    if (text == nullptr) {
        return;
    }
    CopyWidgetText(choices.drive, sizeof choices.drive, text);
    char path[kAccessorPathSize];
    if (TFileAccessor::MapMountNameToPath(choices.drive, path, sizeof path) > 0) {
        accessor.OpenDirectory(path);
    }
}

void FormatFileDialogDate(char* text, size_t size, const lumidoc::os::BrokenDownTime& time)
{
    if (text == nullptr || size == 0) {
        return;
    }
    // The year counts from 1900 and the month from 0: year 100 and month 0 become 2000 and 1,
    // which format 2 prints as "00/01".
    const int32_t year = time.year + 1900;
    const int32_t month = time.month + 1;
    switch (GetGramShortValue({kAreaMenu, MenuFunction::FileDateFormat, 0, 0})) {
    case 0:
        std::snprintf(text, size, "%d/%02d/%02d %02d:%02d:%02d", year, month, time.day, time.hour, time.minute,
                      time.second);
        break;
    case 1:
        std::snprintf(text, size, "%d/%02d/%02d %02d:%02d", year, month, time.day, time.hour, time.minute);
        break;
    case 2:
        std::snprintf(text, size, "%02d/%02d/%02d %02d:%02d", year % 100, month, time.day, time.hour, time.minute);
        break;
    case 3:
        std::snprintf(text, size, "%02d/%02d %02d:%02d", month, time.day, time.hour, time.minute);
        break;
    default:
        std::snprintf(text, size, "%02d:%02d", time.hour, time.minute);
        break;
    }
}

void ApplyFileDialogDateWeights(FileDialogDescriptor& descriptor, int32_t format)
{
    // Clamping keeps the row index valid; a format above 4 gets the row for time only, as it does
    // in FormatFileDialogDate's default case.
    const uint8_t* const weights = kFileScreenWeights[std::clamp(format, 0, 4)];
    std::copy(weights, weights + 4, descriptor.weights);
}
