/*
 * Turns the latest end-face analysis and its criteria into the texts of the result dialog. One
 * table ties each row to its limit, its switches and a word of the result record. Limit, count and
 * mark all pass through ShownEndFaceRow first, so a blanked row is blank in all three columns.
 * Nothing is cached: each callback reads the settings and, where needed, the result anew. The only
 * state is the installed reader.
 */
#include "menus/callbacks/EndFaceResultCallbacks.h"

#include "engine/fiberscope/FiberScopeManager.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/EndFaceSetupCallbacks.h"
#include "params/areas/FiberScopeFunction.h"
#include "platform/messages/MessageIds.h"
#include "widgets/core/CallbackRecords.h"

#include <array>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kEndFacePassImage = 60019;
constexpr int32_t kEndFaceFailImage = 60018;
constexpr int32_t kEndFaceNoFunction = 0;
// Row 10 counts the contact-zone scratches: all scratches less the core and
// cladding ones.
constexpr int32_t kEndFaceContactScratches = -1;
constexpr int32_t kEndFaceAllScratchesWord = 7;
constexpr int32_t kEndFaceZoneScratchWords[] = {15, 16, 17, 18};

constexpr size_t kEndFaceResultWords = sizeof(EndFaceResult) / sizeof(int32_t);
// The record is read as plain 32-bit words by index, so its size must be a whole number of words.
// The check does not notice reordered fields; those would need new word numbers in the table
// below.
static_assert(sizeof(EndFaceResult) == kEndFaceResultWords * sizeof(int32_t));

struct EndFaceResultRow {
    int32_t limit;      // the count function of the row's criterion
    int32_t anyLimit;   // the limit while anySwitch is on (0: none)
    int32_t blankedBy;  // the switch that empties the row (0: none)
    int32_t countWord;  // the result word, or kEndFaceContactScratches
};

// Ordered as on the dialog, row 1 at index 0. Rows 1 and 2 work as a pair, as do 3 and 4: with the
// scratch "Any" switch on, row 1 takes the "Any" limit and row 2 goes blank.
constexpr std::array<EndFaceResultRow, kEndFaceResultRows> kEndFaceRows{{
    {FiberScopeFunction::CoreSmallScratchLimit, FiberScopeFunction::CoreAnyScratchLimit, kEndFaceNoFunction, 15},
    {FiberScopeFunction::CoreLargeScratchLimit, kEndFaceNoFunction, FiberScopeFunction::CoreAnyScratchCheck, 16},
    {FiberScopeFunction::CoreSmallDefectLimit, FiberScopeFunction::CoreAnyDefectLimit, kEndFaceNoFunction, 8},
    {FiberScopeFunction::CoreLargeDefectLimit, kEndFaceNoFunction, FiberScopeFunction::CoreAnyDefectCheck, 9},
    {FiberScopeFunction::CladdingSmallScratchLimit, kEndFaceNoFunction, kEndFaceNoFunction, 17},
    {FiberScopeFunction::CladdingLargeScratchLimit, kEndFaceNoFunction, kEndFaceNoFunction, 18},
    {FiberScopeFunction::CladdingSmallDefectLimit, kEndFaceNoFunction, kEndFaceNoFunction, 10},
    {FiberScopeFunction::CladdingMediumDefectLimit, kEndFaceNoFunction, kEndFaceNoFunction, 11},
    {FiberScopeFunction::CladdingLargeDefectLimit, kEndFaceNoFunction, kEndFaceNoFunction, 12},
    {FiberScopeFunction::ContactScratchLimit, kEndFaceNoFunction, kEndFaceNoFunction, kEndFaceContactScratches},
    {FiberScopeFunction::ContactDefectLimit, kEndFaceNoFunction, kEndFaceNoFunction, 14},
}};

EndFaceResult ReadManagerResult()
{
    return GetFiberScopeManager().GetAnalysisResult();
}

// Returned by reference so that SetEndFaceResultReader can replace the reader in place.
EndFaceResultReader& InstalledEndFaceResultReader()
{
    static EndFaceResultReader reader = &ReadManagerResult;
    return reader;
}

std::array<int32_t, kEndFaceResultWords> ReadEndFaceResultWords()
{
    const EndFaceResult result = InstalledEndFaceResultReader()();
    std::array<int32_t, kEndFaceResultWords> words{};
    // Copying the bytes avoids reading the record through a pointer of another type.
    std::memcpy(words.data(), &result, sizeof result);
    return words;
}

// The row, or null outside 1 to 11 and for a row its "Any" switch empties.
const EndFaceResultRow* ShownEndFaceRow(int32_t row)
{
    if (row < 1 || row > kEndFaceResultRows) {
        return nullptr;
    }
    const EndFaceResultRow& entry = kEndFaceRows[static_cast<size_t>(row - 1)];
    if (entry.blankedBy != kEndFaceNoFunction && ReadEndFaceSetting(entry.blankedBy) == 1) {
        return nullptr;
    }
    return &entry;
}

// The limit in force: the "Any" criterion's while its switch is on. A
// refused read counts as 0.
int32_t EndFaceRowLimit(const EndFaceResultRow& row)
{
    // The switch has no field of its own: its function number is the limit's less
    // kEndFaceCountOffset. A new "Any" limit must keep that distance from its switch.
    const bool any = row.anyLimit != kEndFaceNoFunction &&
                     ReadEndFaceSetting(row.anyLimit - kEndFaceCountOffset) == 1;
    return ReadEndFaceCount(any ? row.anyLimit : row.limit);
}

int32_t EndFaceRowCount(const EndFaceResultRow& row)
{
    const std::array<int32_t, kEndFaceResultWords> words = ReadEndFaceResultWords();
    if (row.countWord != kEndFaceContactScratches) {
        return words[static_cast<size_t>(row.countWord)];
    }
    // No word holds the contact-zone scratches, so they are what remains of the total. With 9 in
    // all and 2, 1, 3 and 0 in the four zone words, the count is 3.
    int32_t count = words[kEndFaceAllScratchesWord];
    for (const int32_t word : kEndFaceZoneScratchWords) {
        count -= words[static_cast<size_t>(word)];
    }
    return count;
}

int32_t EndFaceTextLength(const char* buffer)
{
    return static_cast<int32_t>(std::strlen(buffer));
}

int32_t EmptyEndFaceText(char* buffer)
{
    buffer[0] = '\0';
    return 0;
}

int32_t WriteEndFaceNumber(char* buffer, int32_t value)
{
    std::snprintf(buffer, kCallbackTextBytes, "%d", value);
    // Measured from the buffer, so the length matches the text actually stored even if it was cut.
    return EndFaceTextLength(buffer);
}

} // namespace

void SetEndFaceResultReader(EndFaceResultReader reader)
{
    InstalledEndFaceResultReader() = reader != nullptr ? reader : &ReadManagerResult;
}

// Writes the limit in force for the row, or an empty text with length 0 when the row is out of
// range or blanked.
int32_t FormatEndFaceRowLimit(int32_t row, char* buffer)
{
    const EndFaceResultRow* entry = ShownEndFaceRow(row);
    if (entry == nullptr) {
        return EmptyEndFaceText(buffer);
    }
    const int32_t limit = EndFaceRowLimit(*entry);
    if (limit == kEndFaceCountNoLimit) {
        CopyEndFaceNoLimitText(buffer, kCallbackTextBytes);
        return EndFaceTextLength(buffer);
    }
    return WriteEndFaceNumber(buffer, limit);
}

int32_t FormatEndFaceRowCount(int32_t row, char* buffer)
{
    const EndFaceResultRow* entry = ShownEndFaceRow(row);
    return entry != nullptr ? WriteEndFaceNumber(buffer, EndFaceRowCount(*entry)) : EmptyEndFaceText(buffer);
}

int32_t FormatEndFaceRowMark(int32_t row, char* buffer)
{
    const EndFaceResultRow* entry = ShownEndFaceRow(row);
    if (entry == nullptr) {
        return EmptyEndFaceText(buffer);
    }
    const int32_t limit = EndFaceRowLimit(*entry);
    // "No limit" has to be tested first, because its value -1 would fail the comparison with any
    // count from 0 up. A count equal to the limit passes: with limit 3, 3 passes and 4 fails.
    const bool pass = limit == kEndFaceCountNoLimit || limit >= EndFaceRowCount(*entry);
    std::snprintf(buffer, kCallbackTextBytes, "@@%d@@", pass ? kEndFacePassImage : kEndFaceFailImage);
    return EndFaceTextLength(buffer);
}

int32_t GetEndFaceFiberTypeText(char* buffer)
{
    // Every value other than 1, including the 0 of a refused read, is shown as "MM".
    const bool singleMode = ReadEndFaceSetting(FiberScopeFunction::FiberType) == 1;
    CopyMessageText(singleMode ? kMsgSm : kMsgMm, buffer, kCallbackTextBytes);
    return EndFaceTextLength(buffer);
}
