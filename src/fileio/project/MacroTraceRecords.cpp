/*
 * Fills the settings records of a trace with their defaults and holds the accessors that need more
 * than a plain store. Each Reset renews the header, assigns the fields and returns the revision it
 * gave to the header. The constructors call these functions, so the values here are what a new
 * record starts with. Indexed setters refuse a bad index, while the matching getters answer it
 * with a fixed number.
 */
#include "fileio/project/MacroTraceRecords.h"

uint16_t CMacroFileSettingParams::Reset()
{
    ResetHeader(kDefaultRevision);
    StoreProjectText(fileType_, "Sor");
    StoreProjectText(fileNameRule_, "WL+Comment+No");
    comment_[0] = '\0';
    number_ = 0;
    flag_ = 0;
    coreRange_[0] = '\0';
    return kDefaultRevision;
}

bool CMacroAcqParams::SetFiberType(const char* text)
{
    // Null is handled as the empty text: the loop copies just the terminator and the fiber type
    // then reads as empty.
    if (text == nullptr) {
        text = "";
    }
    for (size_t i = 0; i < 3; ++i) {
        fiberType_[i] = text[i];
        if (text[i] == '\0') {
            break;
        }
    }
    // The three copied bytes may hold no terminator, so the last byte (index 7) is set to zero to
    // keep the buffer a terminated string.
    fiberType_[kFiberTypeSize - 1] = '\0';
    return true;
}

uint16_t CMacroAcqParams::Reset()
{
    ResetHeader(kDefaultRevision);
    wavelength_ = 1310;
    StoreProjectText(fiberType_, "Unknown");
    offset_ = 0;
    flagA_ = 1;
    range_ = -1;
    StoreProjectText(rangeMode_, "Normal");
    interval_ = -1;
    pointCount_ = -1;
    flagB_ = 1;
    pulseWidth_ = -1;
    flagC_ = 1;
    searchValue_ = -1;
    StoreProjectText(speedMode_, "Unknown");
    StoreProjectText(averageUnit_, "Unknown");
    averageCount_[0] = '\0';
    averageTime_[0] = '\0';
    autoSearch_ = 0;
    plugCheck_ = 0;
    fiberInUseAlarm_ = 0;
    return kDefaultRevision;
}

int32_t CMacroAnalysisParams::GetExtraValue(int32_t n) const
{
    // Reset fills the values with -1 too, so this result alone does not tell a bad index from a
    // value that was never set.
    return n >= 0 && n < kExtraValueCount ? extraValues_[static_cast<size_t>(n)] : -1;
}

bool CMacroAnalysisParams::SetExtraValue(int32_t n, int32_t value)
{
    if (n < 0 || n >= kExtraValueCount) {
        return false;
    }
    extraValues_[static_cast<size_t>(n)] = value;
    return true;
}

uint16_t CMacroAnalysisParams::Reset()
{
    ResetHeader(kDefaultRevision);
    groupIndex_ = 148000;
    backscatter_ = -50000;
    pointInUse_ = 0;
    pointIndex_ = -1;
    flag_ = 0;
    value_ = -1;
    StoreProjectText(markerMethod_, "TPA");
    extraValues_.fill(-1);
    return kDefaultRevision;
}

uint16_t CMacroEventParams::Reset()
{
    ResetHeader(kDefaultRevision);
    StoreProjectText(method_, "LSA");
    // In thousandths of a dB, 100 is 0.1 dB and the 70000 below is 70 dB.
    searchSplice_ = 100;
    searchReturnLoss_ = 70000;
    searchEndOfFiber_ = 3000;
    optionFlag_ = 0;
    passSplice_ = 1000;
    passReturnLoss_ = 40000;
    passSplitter_ = 20000;
    passSection_ = 1000;
    passTotal_ = 10000;
    passReflective_ = 1000;
    searchSplitter_ = 3000;
    fixedMaximum_ = 0;
    return kDefaultRevision;
}

int32_t CMacroViewParams::GetValue(int32_t n) const
{
    return n >= 0 && n < kValueCount ? values_[static_cast<size_t>(n)] : 0;
}

bool CMacroViewParams::SetValue(int32_t n, int32_t value)
{
    if (n < 0 || n >= kValueCount) {
        return false;
    }
    values_[static_cast<size_t>(n)] = value;
    return true;
}

uint16_t CMacroViewParams::Reset()
{
    ResetHeader(kDefaultRevision);
    values_ = {0, 0, 40000, 5000};
    flag_ = 1;
    return kDefaultRevision;
}
