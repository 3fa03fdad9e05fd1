/*
 * Keeps the settings for saving end-face pictures and judging them, and answers numbered requests
 * for them. Dispatch decodes the function number and calls virtual getters and setters, so a
 * derived gram's overrides are reached by the same path. Values live in the block behind Data(),
 * except the state word held by the gram itself and the drive, which belongs to the owner's File
 * gram. Criteria setters end in MarkCriteriaEdited, which sets the preset to 4 and runs function
 * 14; loading a preset uses those setters too and therefore writes its own number last.
 */
#include "params/areas/FiberScopeBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/FiberScopeRomGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/GramText.h"
#include "platform/kernel/Kernel.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/util/FileNameCheck.h"
#include "platform/values/DoubleByteText.h"

#include <cstdio>

namespace {

using FiberScopeGram = CFiberScopeBaseGram;
using namespace gram_rows;

constexpr int32_t kFiberScopeUnknownFunction = GetGramAreaInfo(kAreaFiberScope).unknownFunctionResult;
constexpr int32_t kCriterionOff = -1;

// The stored limit (0-based) of criterion k: 3 shares 1's limit, 6 shares 4's.
constexpr int kLimitOfCriterion[kFiberScopeCriterionCount] = {0, 1, 0, 2, 3, 2, 4, 5, 6, 7, 8, 9, 10};
// The criteria that a preset row sets, in order of the row's limits.
constexpr int kPresetCriteria[kFiberScopeLimitCount] = {1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13};
// Columns follow kPresetCriteria; -1 switches a criterion off, while 0 keeps it on and allows
// none. The second row thus gives criterion 1 a limit of 2, turns 7 off and gives 8 a limit of 3.
constexpr int32_t kPresetRows[4][kFiberScopeLimitCount] = {
    {0, 0, 0, 0, -1, 0, -1, 5, 0, -1, 0},
    {2, 0, 2, 0, -1, 3, -1, 5, 0, -1, 0},
    {4, 0, 0, 0, -1, -1, -1, 5, 0, -1, 0},
    {-1, 0, 4, 0, -1, 0, -1, 5, 0, -1, 0},
};

constexpr bool IsCriterion(int k) { return k >= 1 && k <= kFiberScopeCriterionCount; }

} // namespace

CFiberScopeBaseGram* CGram::GetFiberScopeGram() const
{
    return static_cast<CFiberScopeBaseGram*>(GetAreaGram(kAreaFiberScope));
}

void RegisterFiberScopeBaseGram()
{
    RegisterGramForEveryKind(kAreaFiberScope, &MakeGram<CFiberScopeBaseGram>);
    // The blanket registration above covers the ROM kind too, so this more specific one has to
    // come after it.
    RegisterGramKind(kAreaFiberScope, GramKind::Rom, &MakeGram<CFiberScopeRomGram>);
}

FiberScopeGram::CFiberScopeBaseGram(CGram* owner) : CAreaBlockGram(owner)
{
    // Virtual calls made during construction stop at this class, so the base setters run here; a
    // later ResetDefaults reaches the overrides.
    CFiberScopeBaseGram::SetDefaults();
}

void FiberScopeGram::SetDefaults()
{
    fiberScopeState_ = 0;
    SetFileNamingMode(2);
    SetFileNumber(0);
    SetFunction10(0);
    SetFileComment("");
}

int32_t FiberScopeGram::ResetDefaults()
{
    SetDefaults();
    return kGramDone;
}

int32_t FiberScopeGram::SetFunction0(uint16_t value) { return Store(fiberScopeState_, value); }
uint16_t FiberScopeGram::GetFunction0() { return fiberScopeState_; }
int32_t FiberScopeGram::SetImageFileType(uint16_t value) { return Store(Data().ImageFileType, value); }
uint16_t FiberScopeGram::GetImageFileType() { return Data().ImageFileType; }
int32_t FiberScopeGram::SetFileNamingMode(uint16_t value) { return Store(Data().FileNamingMode, value); }
uint16_t FiberScopeGram::GetFileNamingMode() { return Data().FileNamingMode; }
int32_t FiberScopeGram::SetFileNumber(int32_t value) { return Store(Data().FileNumber, value); }
int32_t FiberScopeGram::GetFileNumber() { return Data().FileNumber; }
uint16_t FiberScopeGram::GetFunction15() { return static_cast<uint16_t>(Data().FiberScopeValue15); }
uint16_t FiberScopeGram::GetCriteriaPreset() { return Data().CriteriaPreset; }

int32_t FiberScopeGram::SetDrive(uint16_t value)
{
    // Without an owner or a File gram the value is dropped and the call still reports kGramDone.
    CFileBaseGram* file = GetOwner() != nullptr ? GetOwner()->GetFileGram() : nullptr;
    return file != nullptr ? file->SetDrive(value) : kGramDone;
}

uint16_t FiberScopeGram::GetDrive()
{
    CFileBaseGram* file = GetOwner() != nullptr ? GetOwner()->GetFileGram() : nullptr;
    return file != nullptr ? file->GetDrive() : 0;
}

int32_t FiberScopeGram::SetFileComment(const char* text)
{
    // The cut works on a copy of at most one byte past the field, which is
    // all the code-page walk needs to see a straddling character.
    char comment[sizeof Data().FileComment + 1] = {};
    CopyGramText(comment, sizeof comment, text, sizeof Data().FileComment);
    // If byte 30 would be the first half of a two-byte character, the whole character goes and 29
    // bytes remain.
    lumidoc::values::TruncateTextForCodePage(comment, sizeof Data().FileComment, GetSystemCodePage());
    StoreGramText(Data().FileComment, comment);
    return kGramDone;
}

int32_t FiberScopeGram::GetFileComment(char* buffer, size_t size)
{
    LoadGramText(Data().FileComment, buffer, size);
    return kGramDone;
}

int32_t FiberScopeGram::BuildImageFileName(char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return kGramDone;
    }
    const uint16_t type = GetImageFileType();
    const uint16_t mode = GetFileNamingMode();
    const int32_t number = GetFileNumber();
    char comment[sizeof Data().FileComment] = {};
    GetFileComment(comment, sizeof comment);
    // Checked before any formatting because the comment becomes part of the file name. The caller
    // sees a refusal only as an empty string, since the result is still kGramDone.
    if (!lumidoc::util::IsPlainFileName(comment)) {
        buffer[0] = '\0';
        return kGramDone;
    }
    char extension[lumidoc::messages::kMessageTextSize] = {};
    lumidoc::messages::CopyFileTypeText(type, extension, sizeof extension);

    const bool noComment = comment[0] == '\0';
    // With comment "LINK" and number 7, mode 2 gives LINK0007 and mode 3 gives 0007LINK, each
    // followed by a dot and the extension. The padding is a minimum: 12345 keeps its five digits.
    switch (mode) {
    case 0: std::snprintf(buffer, size, "%04d.%s", number, extension); break;
    case 1: std::snprintf(buffer, size, "%s.%s", comment, extension); break;
    case 2:
        if (noComment) {
            std::snprintf(buffer, size, "%04d.%s", number, extension);
        } else {
            std::snprintf(buffer, size, "%s%04d.%s", comment, number, extension);
        }
        break;
    case 3:
        if (noComment) {
            std::snprintf(buffer, size, "%04d.%s", number, extension);
        } else {
            std::snprintf(buffer, size, "%04d%s.%s", number, comment, extension);
        }
        break;
    default: break;
    }
    return kGramDone;
}

void FiberScopeGram::MarkCriteriaEdited()
{
    Data().CriteriaPreset = kCriteriaEdited;
    RunFunction14();
}

int32_t FiberScopeGram::SetFunction15(uint16_t value)
{
    // This counts as a criteria edit, so setting it after a preset turns the preset into 4; set it
    // first to keep the preset number.
    Data().FiberScopeValue15 = value;
    MarkCriteriaEdited();
    return kGramDone;
}

int32_t FiberScopeGram::SetCriterionEnable(int k, uint16_t value)
{
    if (!IsCriterion(k)) {
        return kGramDone;
    }
    uint16_t* enable = Data().CriterionEnable;
    enable[k - 1] = value;
    // Rival flags are cleared directly in the array, not through this setter, so one change marks
    // the criteria and runs function 14 only once. Switching a criterion off does not bring its
    // rivals back.
    if (value == 1) {
        switch (k) {
        case 1: case 2: enable[2] = 0; break;
        case 3: enable[0] = enable[1] = 0; break;
        case 4: case 5: enable[5] = 0; break;
        case 6: enable[3] = enable[4] = 0; break;
        default: break;
        }
    }
    MarkCriteriaEdited();
    return kGramDone;
}

uint16_t FiberScopeGram::GetCriterionEnable(int k)
{
    return IsCriterion(k) ? Data().CriterionEnable[k - 1] : 0;
}

int32_t FiberScopeGram::SetCriterionLimit(int k, int32_t value)
{
    if (!IsCriterion(k)) {
        return kGramDone;
    }
    Data().CriterionLimit[kLimitOfCriterion[k - 1]] = value;
    MarkCriteriaEdited();
    return kGramDone;
}

int32_t FiberScopeGram::GetCriterionLimit(int k)
{
    // The stored limit survives while its criterion is off and shows again once the flag is
    // exactly 1. Because slots are shared, a limit set for criterion 1 is also what 3 reads when
    // enabled.
    return IsCriterion(k) && GetCriterionEnable(k) == 1 ? Data().CriterionLimit[kLimitOfCriterion[k - 1]]
                                                        : kCriterionOff;
}

void FiberScopeGram::SetAllCriteria(const int32_t (&limits)[kFiberScopeLimitCount])
{
    for (int i = 0; i < kFiberScopeLimitCount; ++i) {
        // Criteria 3 and 6 are not in the list, but enabling 1 or 2 here clears 3, and enabling 4
        // or 5 clears 6.
        SetCriterionEnable(kPresetCriteria[i], limits[i] != kCriterionOff ? 1 : 0);
        SetCriterionLimit(kPresetCriteria[i], limits[i]);
    }
}

int32_t FiberScopeGram::SetCriteriaPreset(uint16_t value)
{
    SetAllCriteria(kPresetRows[value <= 2 ? value : 3]);
    // These presets judge by the combined criteria: enabling 3 clears 1 and 2, enabling 6 clears 4
    // and 5. The limits come from the shared slots, so preset 2 leaves criterion 3 with limit 4
    // and criterion 6 with limit 0. This must follow SetAllCriteria, which would clear both again.
    if (value == 0 || value == 2) {
        SetCriterionEnable(3, 1);
        SetCriterionEnable(6, 1);
    }
    // Written last, since each setter call above has put 4 here.
    Data().CriteriaPreset = value;
    return kGramDone;
}

int32_t FiberScopeGram::Dispatch(GramFunctionRequest* request)
{
    GramFunctionRequest& r = *request;
    FiberScopeGram& g = *this;
    const uint16_t function = r.Function16();
    // Flags and limits are two parallel runs of thirteen numbers: function 19 and function 32 both
    // address criterion 3. They are handled before the switch because their accessors take k as an
    // extra argument.
    if (function >= 17 && function <= 29) {
        const int k = function - 16;
        if (IsSetOrRun(r)) {
            return SetCriterionEnable(k, r.GetValue16());
        }
        r.SetValue16(GetCriterionEnable(k));
        return kGramDone;
    }
    if (function >= 30 && function <= 42) {
        const int k = function - 29;
        if (IsSetOrRun(r)) {
            return SetCriterionLimit(k, static_cast<int32_t>(r.GetValue32()));
        }
        r.SetValue32(static_cast<uint32_t>(GetCriterionLimit(k)));
        return kGramDone;
    }
    switch (function) {
    case 0: return SetGet16(r, g, &FiberScopeGram::SetFunction0, &FiberScopeGram::GetFunction0);
    case 1: return SetGet16(r, g, &FiberScopeGram::SetFunction1, &FiberScopeGram::GetFunction1);
    case 2: case 3: case 4: case 12: case 13:
        return IsSetOrRun(r) ? RunFunction(function) : kGramDone;
    case 5: return SetGet16(r, g, &FiberScopeGram::SetImageFileType, &FiberScopeGram::GetImageFileType);
    case 6: return SetGet16(r, g, &FiberScopeGram::SetDrive, &FiberScopeGram::GetDrive);
    case 7: return SetGet16(r, g, &FiberScopeGram::SetFileNamingMode, &FiberScopeGram::GetFileNamingMode);
    case 8: return SetGet32(r, g, &FiberScopeGram::SetFileNumber, &FiberScopeGram::GetFileNumber);
    case 9:
        return SetGetText(r, g, &FiberScopeGram::SetFileComment, &FiberScopeGram::GetFileComment,
                          sizeof Data().FileComment);
    // The two directions differ in type: a set passes a 32-bit number to SetFunction10, while a
    // get builds the file name as text.
    case 10:
        if (IsSetOrRun(r)) {
            return SetFunction10(static_cast<int32_t>(r.GetValue32()));
        }
        return GetText(r, g, &FiberScopeGram::BuildImageFileName, kImageFileNameSize);
    case 11: return Set16(r, g, &FiberScopeGram::RunFunction11);
    case 14: return Run(r, g, &FiberScopeGram::RunFunction14);
    case 15: return SetGet16(r, g, &FiberScopeGram::SetFunction15, &FiberScopeGram::GetFunction15);
    case 16: return SetGet16(r, g, &FiberScopeGram::SetCriteriaPreset, &FiberScopeGram::GetCriteriaPreset);
    default: return kFiberScopeUnknownFunction;
    }
}
