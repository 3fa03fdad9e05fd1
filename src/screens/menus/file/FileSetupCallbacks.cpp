/*
 * Supplies the file-name and file-setup screens with texts built from the stored settings. Both
 * element-list callbacks run one fill routine, which reads the ten comments and the averaging type
 * afresh on each call and formats the comment captions into shared static storage. The setup
 * screen first hands over its two radios; the caption selector then compares them with the active
 * view to decide between the general title and a caption that depends on automatic saving.
 */
#include "screens/menus/file/FileSetupCallbacks.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/MessageIds.h"
#include "widgets/core/CallbackRecords.h"
#include "widgets/core/LocalTextBytes.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr size_t kFileSetupCommentShown = 10;
constexpr size_t kFileSetupCommentText = 31;
constexpr uint16_t kFileSetupComments = 10;
constexpr uint16_t kFileSetupAverageDuration = 2;
constexpr uint16_t kFileSetupCaptionTitle = 2;

// Codes and captions of the element list; the comments (codes 18 to 27) sit
// after "Wavelength" and the averaging entry (code 17) is decided per call.
struct FileNameElement {
    int16_t code;
    uint32_t caption;
};
constexpr FileNameElement kFileNameLeadingElements[] = {{0, kMsgBlank}, {2, kMsgIdNo}, {1, kMsgWavelength}};
constexpr FileNameElement kFileNameTrailingElements[] = {
    {4, kMsgCompanyName},      {5, kMsgName},           {6, kMsgCableId},
    {7, kMsgFiberId},          {9, kMsgCableCode},      {10, kMsgOriginatingLocA},
    {11, kMsgTerminatingLocB}, {13, kMsgDistanceRange}, {14, kMsgPulseWidth},
    {15, kMsgAttenuation},     {16, kMsgAverageMethod}};
constexpr int16_t kFileNameFirstCommentCode = 18;
constexpr int16_t kFileNameAverageCode = 17;

// Must be static: the list items keep pointers to these captions after the fill has returned.
// Every fill rewrites them, so both element lists show the same text.
struct FileSetupState {
    std::array<std::array<char, kFileCommentCaptionBytes>, kFileSetupComments> captions{};
    std::atomic<const TView*> boxRadio{nullptr};
    std::atomic<const TView*> functionRadio{nullptr};
};

FileSetupState& FileSetup()
{
    static FileSetupState state;
    return state;
}

// Writes 3 + 10 + 11 + 1 = 25 items with the blank entry and 24 without it, so the caller's array
// needs room for that many.
uint8_t FillFileNameElements(RadioItem* items, bool withBlank)
{
    uint8_t count = 0;
    for (const FileNameElement& element : kFileNameLeadingElements) {
        if (element.code != 0 || withBlank) {
            items[count++] = {element.caption, element.code, 1, 0, nullptr};
        }
    }
    FileSetupState& state = FileSetup();
    for (uint16_t comment = 1; comment <= kFileSetupComments; ++comment) {
        char* const caption = state.captions[comment - 1].data();
        FormatFileCommentCaption(comment, caption, kFileCommentCaptionBytes);
        // Caption number 0 goes with a text pointer: comment 3 gets code 18 + 3 - 1 = 20 and its
        // formatted caption.
        items[count++] = {0, static_cast<int16_t>(kFileNameFirstCommentCode + comment - 1), 1, 0, caption};
    }
    for (const FileNameElement& element : kFileNameTrailingElements) {
        items[count++] = {element.caption, element.code, 1, 0, nullptr};
    }
    const bool duration =
            ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AverageType) == kFileSetupAverageDuration;
    // Only the caption follows the averaging type; code 17 stays the same, so a stored choice
    // keeps its meaning.
    items[count++] = {duration ? kMsgDuration : kMsgTimes, kFileNameAverageCode, 1, 0,
                      nullptr};
    return count;
}

} // namespace

void FormatFileCommentCaption(uint16_t comment, char* out, size_t size)
{
    if (out == nullptr || size == 0) {
        return;
    }
    // Emptied before the range test, so a number outside 1 to 10 leaves an empty string, not old
    // contents.
    out[0] = '\0';
    if (comment < 1 || comment > kFileSetupComments) {
        return;
    }
    std::array<char, kFileSetupCommentText + 1> text{};
    GetGramText({kAreaFile, FileFunction::Comment, 0, comment - 1}, text.data(), text.size());
    if (text[0] == '\0') {
        CopyMessageText(static_cast<int32_t>(kMsgComment1 + comment - 1), out, size);
        return;
    }
    // The longest case, "COM10 : " plus ten bytes and the terminator, makes 19 bytes, within the
    // 32 of a caption.
    text[CutLocalTextLength(text.data(), kFileSetupCommentShown)] = '\0';
    std::snprintf(out, size, "COM%u : %s", static_cast<unsigned>(comment), text.data());
}

uint8_t ListFirstFileNameElements(const RadioItem* items)
{
    return FillFileNameElements(WritableItems(items), false);
}

uint8_t ListFileNameElements(const RadioItem* items)
{
    return FillFileNameElements(WritableItems(items), true);
}

int32_t FormatTraceFileInformation(char* buffer)
{
    std::array<char, kCallbackTextBytes> name{};
    GetGramText({kAreaDisplay, DisplayFunction::LoadedFileName, 0, 0}, name.data(), name.size());
    const int written =
        std::snprintf(buffer, kCallbackTextBytes, "FileName       : %s\nMeasured Date  : ", name.data());
    // snprintf returns the untruncated length, so the length is measured in the buffer instead; a
    // failed format gives 0.
    return written < 0 ? 0 : static_cast<int32_t>(std::strlen(buffer));
}

void SetFileSetupRadios(const TView* boxRadio, const TView* functionRadio)
{
    FileSetup().boxRadio.store(boxRadio);
    FileSetup().functionRadio.store(functionRadio);
}

FileSetupRadios GetFileSetupRadios()
{
    return {FileSetup().boxRadio.load(), FileSetup().functionRadio.load()};
}

uint16_t SelectFileSetupCaption()
{
    const TView* const active = GetMenuManager().GetActiveView();
    // The null test comes first because the radios are null until set; without it, having no
    // active view would match them.
    if (active == nullptr ||
        (active != FileSetup().boxRadio.load() && active != FileSetup().functionRadio.load())) {
        return kFileSetupCaptionTitle;
    }
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AutoDataSave) != 0 ? 1 : 0;
}

int32_t IsFileSetupExtraEnabled()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::AutoSaveOn) != 0 &&
                   ReadSettingShort(kAreaAcquisition, AcquisitionFunction::SaveFolderMode) == 1
               ? 1
               : 0;
}
