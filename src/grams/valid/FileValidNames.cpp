// The rules by which the instrument names its saved files: the ten name
// items with their presets, the comments, the ID and sub numbers, and the
// names File function 35 hands to the saves (automatic, timed, project and
// standard names).

#include "grams/valid/FileValidGram.h"

#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/os/Os.h"
#include "platform/status/ScheduleTimerHolder.h"
#include "platform/values/CodeTables.h"
#include "platform/values/FileNameByRule.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ScheduleFileNames.h"
#include "platform/values/ValueTextBuilder.h"
#include "widgets/core/LocalTextBytes.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

using lumidoc::values::CopyStringBounded;
using lumidoc::values::ValueTextBuilder;

namespace {

constexpr uint16_t kNameItemNone = 0;
constexpr uint16_t kNameItemWavelength = 1;
constexpr uint16_t kNameItemId = 2;
constexpr uint16_t kNameItemComment0 = 18;
constexpr uint32_t kIdNumberLimit = 10000;
constexpr uint16_t kSubNumberRangeLimit = 7;
constexpr uint16_t kNamingTypeUnmatched = 9;
constexpr int32_t kNameWavelengthWidth = 6;
constexpr int32_t kNameIdWidth = 4;
// The shares of the text items are handed out while fewer than 61 - used
// rounds have passed and at most 59 characters are used.
constexpr int32_t kNameShareRounds = 61;
constexpr int32_t kNameShareLimit = 59;
constexpr size_t kStandardNameLimit = 37;
constexpr size_t kNameProjectSize = 257;
constexpr uint16_t kNameTypeSor = 1;
constexpr uint16_t kNameTypeCsv = 4;
constexpr uint16_t kNameTypeMpz = 17;
constexpr uint16_t kNameTypeTxt = 22;
constexpr uint16_t kNameTypeFgm = 21;
constexpr uint16_t kNameMultiFiberTraceName = 39;
constexpr uint16_t kNameHsnrOn = 1;
constexpr uint16_t kNameAverageByTime = 2;
constexpr const char* kNameSeparators[] = {"", "_", "~", "^"};

bool FileNameKeepsTypeForAutomaticName(uint16_t type)
{
    switch (type) {
    case 0: case 1: case 4: case 5: case 6: case 7: case 8: case 18: case 19: case 20: return true;
    default: return false;
    }
}

// The catalogue text of a code in the local code of the current language;
// empty for a code without a row.
void CopyFileNameCodeText(const lumidoc::messages::CodeTextRecord* table, uint16_t code, char* buffer, size_t size)
{
    buffer[0] = '\0';
    const int32_t id = lumidoc::messages::FindTextIdByCode(table, code);
    char text[lumidoc::messages::kMessageTextSize];
    if (id != 0 && lumidoc::messages::GetMessageText(id, text, 1) > 0) {
        lumidoc::messages::ConvertUtf8ToLocalText(lumidoc::messages::GetTextCodePageKind(), text, buffer, size);
    }
}

// The extension of a file type: "SOR" for the trace-and-picture types 19 and
// 20, else the type's extension text (empty for a type without one).
void CopyFileNameExtension(uint16_t type, char* buffer, size_t size)
{
    lumidoc::messages::CopyFileTypeText(type == 19 || type == 20 ? kNameTypeSor : type, buffer, size);
}

const char* FileNameSeparatorText(uint16_t separator)
{
    return separator < std::size(kNameSeparators) ? kNameSeparators[separator] : "";
}

} // namespace

const uint16_t CFileValidGram::NamingPresetTable[kNamingPresetCount][kFileSaveItemCount] = {
    {kNameItemId},
    {kNameItemComment0},
    {kNameItemComment0, kNameItemId},
    {kNameItemId, kNameItemComment0},
    {kNameItemComment0, kNameItemWavelength, kNameItemId},
    {kNameItemId, kNameItemComment0, kNameItemWavelength},
    {kNameItemWavelength, kNameItemComment0, kNameItemId},
    {kNameItemWavelength, kNameItemId},
    {kNameItemId, kNameItemWavelength},
};

// ---- Naming type and items ----

uint16_t CFileValidGram::GetNamingType()
{
    const uint16_t menuFunction = MenuFunction();
    if (menuFunction == 1 || menuFunction == 9) {
        uint16_t found = kNamingTypeUnmatched;
        for (uint16_t type = 0; type < kNamingPresetCount; ++type) {
            bool same = true;
            for (uint16_t position = 0; position < kFileSaveItemCount && same; ++position) {
                same = GetSaveItem(position) == NamingPresetTable[type][position];
            }
            if (same) {
                found = type;
            }
        }
        return found;
    }
    return menuFunction == 0 ? GetTopSaveType() : GetOtherSaveType();
}

int32_t CFileValidGram::SetNamingType(uint16_t value)
{
    const uint16_t menuFunction = MenuFunction();
    if (menuFunction == 1 || menuFunction == 9) {
        if (value < kNamingPresetCount) {
            for (uint16_t position = 0; position < kFileSaveItemCount; ++position) {
                SetNameItem(position, NamingPresetTable[value][position]);
            }
        }
        return kGramDone;
    }
    if (menuFunction == 0) {
        SetTopSaveType(value);
    } else {
        SetOtherSaveType(value);
    }
    return kGramDone;
}

int32_t CFileValidGram::SetNameItem(uint16_t position, uint16_t code)
{
    if (position >= kFileSaveItemCount) {
        return CFileBaseGram::SetSaveItem(position, code);
    }
    // "None" may stand at any number of positions (the defaults clear all
    // ten before they set the first three).
    if (code != kNameItemNone) {
        if (position != 0 && code == GetSaveItem(0)) {
            return kGramDone;
        }
        for (uint16_t other = 1; other < kFileSaveItemCount; ++other) {
            if (other != position && GetSaveItem(other) == code) {
                CFileBaseGram::SetSaveItem(other, kNameItemNone);
            }
        }
    }
    return CFileBaseGram::SetSaveItem(position, code);
}

// ---- Comments ----

int32_t CFileValidGram::GetCommentText(uint16_t index, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return kGramDone;
    }
    const char(&field)[kFileCommentSize] = Data().comments[index < kFileCommentCount ? index : 0];
    const size_t length = strnlen(field, kFileCommentSize - 1);
    const size_t copied = length < size ? length : size - 1;
    std::memcpy(buffer, field, copied);
    buffer[copied] = '\0';
    return kGramDone;
}

int32_t CFileValidGram::SetCommentText(uint16_t index, const char* text)
{
    if (index >= kFileCommentCount) {
        return kGramDone;
    }
    char(&field)[kFileCommentSize] = Data().comments[index];
    const char* source = text != nullptr ? text : "";
    const size_t length = CutLocalTextLength(source, kFileCommentSize - 1);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, source, length);
    return kGramDone;
}

// ---- ID and sub numbers ----

uint32_t CFileValidGram::GetIdNumber()
{
    const uint32_t stored = CFileBaseGram::GetSaveId();
    return stored >= kIdNumberLimit ? 0 : stored;
}

int32_t CFileValidGram::SetIdNumber(uint32_t value)
{
    return CFileBaseGram::SetSaveId(value >= kIdNumberLimit ? 0 : value);
}

bool CFileValidGram::SubNumberExceedsRange(uint32_t value, uint16_t range)
{
    return range >= 1 && range <= kSubNumberRangeLimit && value > range;
}

uint32_t CFileValidGram::GetSubNumber()
{
    const uint16_t range = GetSubNumberRange();
    if (range == 0 || range > kSubNumberRangeLimit) {
        return 0;
    }
    const uint32_t stored = CFileBaseGram::GetFunction31();
    return stored > range ? range : stored;
}

int32_t CFileValidGram::SetSubNumber(uint32_t value)
{
    const uint32_t id = GetIdNumber();
    const uint16_t range = GetSubNumberRange();
    bool idInUse = false;
    for (uint16_t position = 0; position < kFileSaveItemCount; ++position) {
        idInUse = idInUse || GetSaveItem(position) == kNameItemId;
    }
    if (SubNumberExceedsRange(value, range)) {
        value = 0;
        if (idInUse) {
            SetIdNumber(id + 1);
        }
    }
    return CFileBaseGram::SetFunction31(value);
}

uint16_t CFileValidGram::GetSubNumberRange()
{
    const CGram* owner = GetOwner();
    if (owner == nullptr || owner->GetMenuGram() == nullptr) {
        return CFileBaseGram::GetSaveSub();
    }
    switch (MenuFunction()) {
    case 1: case 4: case 7: case 9: return CFileBaseGram::GetSaveSub();
    default: return 0;
    }
}

int32_t CFileValidGram::SetSubNumberRange(uint16_t value)
{
    const int32_t result = CFileBaseGram::SetSaveSub(value);
    return result == kGramDone ? SetSubNumber(0) : result;
}

// ---- Item texts ----

int32_t CFileValidGram::GetNameItemText(uint16_t code, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return kGramDone;
    }
    buffer[0] = '\0';
    CGram* owner = GetOwner();
    CLabelBaseGram* label = owner != nullptr ? owner->GetLabelGram() : nullptr;
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    namespace messages = lumidoc::messages;
    switch (code) {
    case 3:
    case 18: return GetCommentText(0, buffer, size);
    case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27:
        return GetCommentText(static_cast<uint16_t>(code - kNameItemComment0), buffer, size);
    case 4: case 5: case 6: case 7: case 9: case 10: case 11:
        if (label != nullptr) {
            switch (code) {
            case 4: label->GetCompany(buffer, size); break;
            case 5: label->GetOperator(buffer, size); break;
            case 6: label->GetCableId(buffer, size); break;
            case 7: label->GetFiberId(buffer, size); break;
            case 9: label->GetCableCode(buffer, size); break;
            case 10: label->GetOriginatingLocation(buffer, size); break;
            default: label->GetTerminatingLocation(buffer, size); break;
            }
        }
        return kGramDone;
    default: break;
    }
    if (acquisition == nullptr) {
        return kGramDone;
    }
    switch (code) {
    case 13: CopyFileNameCodeText(messages::DistanceRangeTexts, acquisition->GetDistanceRange(), buffer, size); break;
    case 14:
        CopyFileNameCodeText(messages::PulseWidthTexts, acquisition->GetPulseWidth(), buffer, size);
        if (acquisition->GetPonState() == kNameHsnrOn) {
            ValueTextBuilder(buffer + std::strlen(buffer), size - std::strlen(buffer)).Append("(HSNR)");
        }
        break;
    case 15: CopyFileNameCodeText(messages::AttenuationTexts, acquisition->GetAttenuation(), buffer, size); break;
    case 16: CopyFileNameCodeText(messages::AverageModeShortTexts, acquisition->GetAverageMode(), buffer, size); break;
    case 17:
        if (acquisition->GetAverageType() == kNameAverageByTime) {
            CopyFileNameCodeText(messages::AverageTimeTexts, acquisition->GetAverageTime(), buffer, size);
        } else {
            CopyFileNameCodeText(messages::AverageIndexTexts, acquisition->GetAverageIndex(), buffer, size);
        }
        break;
    default: break;
    }
    return kGramDone;
}

void CFileValidGram::AutomaticItemText(uint16_t code, char* buffer, size_t size)
{
    buffer[0] = '\0';
    if (code == kNameItemWavelength) {
        CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
        if (acquisition != nullptr) {
            CopyFileNameCodeText(lumidoc::messages::WavelengthTexts, acquisition->GetWavelength(), buffer, size);
        }
    } else if (code == kNameItemId) {
        ValueTextBuilder text(buffer, size);
        text.AppendInt(GetIdNumber(), kNameIdWidth, true);
        if (GetSubNumberRange() != 0) {
            char letter[lumidoc::messages::kMessageTextSize];
            CopyFileNameCodeText(lumidoc::messages::LabelLetterTexts, static_cast<uint16_t>(GetSubNumber()), letter,
                                 sizeof letter);
            text.Append(letter);
        }
    } else {
        GetNameItemText(code, buffer, size);
    }
}

// ---- Names ----

int32_t CFileValidGram::BuildAutomaticFileName(char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return kGramDone;
    }
    uint16_t type = GetFileType();
    if (!FileNameKeepsTypeForAutomaticName(type)) {
        type = kNameTypeSor;
    }
    const uint16_t separator = GetSaveSeparator();
    const bool withSubLetter = GetSubNumberRange() != 0;
    uint16_t codes[kFileSaveItemCount];
    int32_t widths[kFileSaveItemCount] = {};
    size_t textLengths[kFileSaveItemCount] = {};
    int32_t count = 0;
    for (uint16_t p = 0; p < kFileSaveItemCount; ++p) {
        codes[p] = GetSaveItem(p);
        count += codes[p] != kNameItemNone ? 1 : 0;
    }
    int32_t used = separator != 0 ? count - 1 : 0;
    char text[lumidoc::messages::kMessageTextSize];
    for (uint16_t p = 0; p < kFileSaveItemCount; ++p) {
        if (codes[p] == kNameItemWavelength) {
            widths[p] = kNameWavelengthWidth;
        } else if (codes[p] == kNameItemId) {
            widths[p] = kNameIdWidth + (withSubLetter ? 1 : 0);
        } else if (codes[p] != kNameItemNone) {
            GetNameItemText(codes[p], text, sizeof text);
            textLengths[p] = std::strlen(text);
        }
        used += widths[p];
    }
    // Every text item gets the same share, the earlier positions first.
    const int32_t rounds = kNameShareRounds - used;
    bool full = false;
    for (int32_t k = 0; k < rounds && !full; ++k) {
        for (uint16_t p = 0; p < kFileSaveItemCount && !full; ++p) {
            if (textLengths[p] > static_cast<size_t>(k)) {
                ++widths[p];
                ++used;
                full = used > kNameShareLimit;
            }
        }
    }

    char name[kAutomaticFileNameSize];
    ValueTextBuilder builder(name, sizeof name);
    for (uint16_t p = 0; p < kFileSaveItemCount; ++p) {
        if (p != 0 && codes[p] != kNameItemNone) {
            builder.Append(FileNameSeparatorText(separator));
        }
        if (codes[p] == kNameItemNone || widths[p] <= 0) {
            continue;
        }
        AutomaticItemText(codes[p], text, sizeof text);
        builder.Append(std::string_view(text, CutLocalTextLength(text, static_cast<size_t>(widths[p]))));
    }
    char extension[lumidoc::messages::kMessageTextSize];
    CopyFileNameExtension(type, extension, sizeof extension);
    builder.Append('.').Append(extension);
    CopyStringBounded(buffer, name, size < kAutomaticFileNameSize ? size : kAutomaticFileNameSize);
    return kGramDone;
}

int32_t CFileValidGram::BuildTimedFileName(char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return kGramDone;
    }
    // The schedule's trace of the current wavelength and the measurement's
    // minute, as the schedule's readers name it.
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    const int32_t nm = acquisition != nullptr ? lumidoc::values::WavelengthIndexToNm(acquisition->GetWavelength()) : 0;
    const int32_t minute = lumidoc::os::LocalTime(GetScheduleTimerHolder().GetLastStart()).minute;
    char extension[lumidoc::messages::kMessageTextSize];
    CopyFileNameExtension(GetFileType(), extension, sizeof extension);
    lumidoc::values::FormatScheduleTraceName(buffer, size, nm, minute, extension);
    return kGramDone;
}

int32_t CFileValidGram::BuildStandardFileName(char* buffer, size_t size)
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    char comment[kFileCommentSize];
    GetCommentText(0, comment, sizeof comment);
    const uint16_t range = GetSubNumberRange();
    char name[kStandardNameLimit];
    lumidoc::values::ComposeFileNameByRule(GetNamingType(), static_cast<int32_t>(GetIdNumber()), range != 0 ? 1 : 0,
                                           static_cast<uint16_t>(GetSubNumber()),
                                           acquisition != nullptr ? acquisition->GetWavelength() : 0, comment, name,
                                           static_cast<int32_t>(sizeof name), GetFileType(), 1,
                                           FileNameSeparatorText(GetSaveSeparator()));
    CopyStringBounded(buffer, name, size);
    return kGramDone;
}

int32_t CFileValidGram::GetFileName(char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return kGramDone;
    }
    switch (MenuFunction()) {
    case 1:
    case 4:
    case 9: return BuildAutomaticFileName(buffer, size);
    case 13: {
        BuildAutomaticFileName(buffer, size);
        char* dot = std::strrchr(buffer, '.');
        if (GetFileType() == kNameTypeFgm && dot != nullptr) {
            CopyStringBounded(dot + 1, "FGM", size - static_cast<size_t>(dot + 1 - buffer));
        }
        return kGramDone;
    }
    case 14:
        return GetFileType() == kNameTypeCsv ? BuildAutomaticFileName(buffer, size) : BuildTimedFileName(buffer, size);
    case 7: {
        CMultiFiberBaseGram* multiFiber = GetOwner() != nullptr ? GetOwner()->GetMultiFiberGram() : nullptr;
        if (multiFiber == nullptr) {
            return kGramDone;
        }
        const uint16_t type = GetFileType();
        if (type == kNameTypeMpz || type == kNameTypeTxt) {
            char project[kNameProjectSize] = {};
            multiFiber->GetFunction28(project, sizeof project);
            std::snprintf(buffer, size, type == kNameTypeMpz ? "%s.MPZ" : "%s.TXT", project);
            return kGramDone;
        }
        return multiFiber->GetBufferFunction(kNameMultiFiberTraceName, buffer, size);
    }
    case 0: case 2: case 3: case 5: case 6: case 8: case 11: case 12: return BuildStandardFileName(buffer, size);
    default: return kGramDone; // 10 and 15 on leave the buffer as it is
    }
}
