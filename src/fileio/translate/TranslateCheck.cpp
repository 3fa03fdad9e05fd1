#include "fileio/translate/Translate.h"
#include "fileio/translate/TranslateTexts.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/sor/SorVer2.h"
#include "platform/values/MeasurementMath.h"

#include <cstdint>

using translate_texts::FileTimeToModel;
using translate_texts::SamplingIntervalOf;

namespace {

constexpr int32_t kCheckRangeTooLong = 709;
constexpr int32_t kCheckWavelength = 710;
constexpr int32_t kCheckRangeNotPositive = 711;
constexpr int32_t kCheckPulseWidth = 712;
constexpr int32_t kCheckPointCount = 713;
constexpr int32_t kCheckOffsetTooLong = 714;
constexpr int32_t kCheckSamplingInterval = 715;
constexpr int32_t kCheckAverageCount = 716;
constexpr int32_t kCheckSpanTooShort = 722;

constexpr int64_t kMaxRangeTime = 256000000;  // 10-ps units
constexpr int64_t kMaxOffsetTime = 200000000; // 10-ps units
constexpr int32_t kMaxSamplingInterval = 32000;

// Point count, offset, sampling interval and number of averages; 0 when all
// pass, else the code of the first that fails.
int32_t CheckAcquisitionLimits(CSorVer2& fileData)
{
    CSorFixedParametersBlock& fixed = *fileData.GetFixedParametersBlock();
    // A negative count reads as a huge one and fails with the too-large ones.
    const auto pointCount =
        static_cast<uint32_t>(fileData.GetSpecialBlock()->GetSetupParametersBlock()->GetPointCount());
    const auto pointLimit = static_cast<uint32_t>(lumidoc::values::GetTraceSampleCount());
    if (pointCount < 1 || pointCount > pointLimit) {
        return kCheckPointCount;
    }
    if (FileTimeToModel(fixed.GetAcquisitionOffset()) > kMaxOffsetTime) {
        return kCheckOffsetTooLong;
    }
    const int32_t interval = SamplingIntervalOf(fixed);
    if (interval < 1 || interval > kMaxSamplingInterval) {
        return kCheckSamplingInterval;
    }
    if (fixed.GetAverageCount() < 0) {
        return kCheckAverageCount;
    }
    return 0;
}

// Wavelength, range and pulse width, then the acquisition limits, then (unless
// skipped) whether the points reach to within one interval of the range's end.
int32_t CheckAll(CSorVer2& fileData, bool skipSpanTest)
{
    const CSorFixedParametersBlock& fixed = *fileData.GetFixedParametersBlock();
    // Wavelength and pulse width are signed 16-bit values to this check.
    if (static_cast<int16_t>(fileData.GetGeneralParametersBlock()->GetNominalWavelength()) <= 0) {
        return kCheckWavelength;
    }
    const int64_t range = FileTimeToModel(fixed.GetAcquisitionRange());
    if (range > kMaxRangeTime) {
        return kCheckRangeTooLong;
    }
    if (range <= 0) {
        return kCheckRangeNotPositive;
    }
    if (static_cast<int16_t>(fixed.GetPulseWidth()) <= 0) {
        return kCheckPulseWidth;
    }
    if (const int32_t code = CheckAcquisitionLimits(fileData); code != 0) {
        return code;
    }
    if (skipSpanTest) {
        return 0;
    }
    const int64_t interval = SamplingIntervalOf(fixed);
    const int64_t pointCount = fileData.GetSpecialBlock()->GetSetupParametersBlock()->GetPointCount();
    if (FileTimeToModel(fixed.GetAcquisitionOffset()) + pointCount * interval < range - interval) {
        return kCheckSpanTooShort;
    }
    return 0;
}

// True when code is 0; otherwise false with the code.
bool Report(int32_t code, int32_t& errorCode)
{
    if (code != 0) {
        errorCode = code;
        return false;
    }
    return true;
}

} // namespace

bool CTranslate::CheckFileData(CSorVer2* fileData, int32_t& errorCode, uint8_t skipSpanTest)
{
    if (fileData == nullptr) {
        return Report(kFileErrorIrregularFormat, errorCode);
    }
    return Report(CheckAll(*fileData, skipSpanTest == 1), errorCode);
}

// The gram and the flag take no part in the limits.
bool CTranslate::CheckFileDataLimits(CSorVer2* fileData, int32_t& errorCode, CGram*, int32_t)
{
    if (fileData == nullptr) {
        return Report(kFileErrorIrregularFormat, errorCode);
    }
    return Report(CheckAcquisitionLimits(*fileData), errorCode);
}
