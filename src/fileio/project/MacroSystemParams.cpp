/*
 * Restores an instrument identity record to its defaults, guards the four calibration texts by
 * index and finds the name that belongs to a code-page number. Reset also refills the number table
 * that GetCodePageName searches. The lookup therefore depends on Reset having run, which the
 * constructor sees to.
 */
#include "fileio/project/MacroSystemParams.h"

#include "fileio/sor/SorSupParams.h"

#include <cstring>

namespace {

// Entry i names the code page at entry i of kMacroSystemCodePages, so both lists must keep the
// same order: 932 stands at index 4 there and yields "Shift_JIS" here.
constexpr const char* kMacroSystemCodePageNames[CMacroSystemParams::kCodePageCount] = {
    "Latin-1", "Latin-2", "Latin-3", "Latin-5", "Shift_JIS", "KSC", "GB2312", "Arabic",
};
// The code pages of the system's languages (CodePageConverter's kinds) behind
// each name; Latin-3 has no language of its own and keeps its ISO number.
constexpr std::array<int32_t, CMacroSystemParams::kCodePageCount> kMacroSystemCodePages = {
    1252, 1250, 28593, 1254, 932, 949, 936, 1256,
};

} // namespace

const char* CMacroSystemParams::GetCalibrationText(int32_t n) const
{
    return n >= 0 && n < 4 ? calibrationTexts_[n] : "";
}

bool CMacroSystemParams::SetCalibrationText(int32_t n, const char* text)
{
    // A refused index leaves all four texts as they were.
    if (n < 0 || n >= 4) {
        return false;
    }
    return StoreProjectText(calibrationTexts_[n], text);
}

uint16_t CMacroSystemParams::Reset()
{
    ResetHeader(kDefaultRevision);
    identification_[0] = '\0';
    codePageText_[0] = '\0';
    StoreProjectText(modelName_, kSorMakerModelName);
    serialNumber_[0] = '\0';
    unitIdentification_[0] = '\0';
    unitSerialNumber_[0] = '\0';
    identificationText_[0] = '\0';
    firstVersion_[0] = '\0';
    secondVersion_[0] = '\0';
    for (auto& text : calibrationTexts_) {
        text[0] = '\0';
    }
    optionText_[0] = '\0';
    codePages_ = kMacroSystemCodePages;
    return kDefaultRevision;
}

const char* CMacroSystemParams::GetCodePageName(int32_t codePage) const
{
    for (int32_t i = 0; i < kCodePageCount; ++i) {
        if (codePages_[static_cast<size_t>(i)] == codePage) {
            return kMacroSystemCodePageNames[i];
        }
    }
    return "";
}
