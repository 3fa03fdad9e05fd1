/*
 * Takes one short measurement with fixed range, pulse width, sampling and counts, and judges the
 * plug by the strongest of five early samples. Start writes the fixed values into the current
 * record, then either configures the run at once or goes through RestartRun when a setting has
 * changed. Process carries the run from step to step until Judge compares the level with the
 * shared plug-check reference, the same value that chose the attenuation.
 */
#include "engine/acquisition/states/PlugCheckStatus.h"

#include "engine/acquisition/AcqDataBuffer.h"
#include "platform/values/CodeTables.h"

#include <algorithm>

namespace {

constexpr int32_t kPlugCheckLevelFloor = 31500;
constexpr int32_t kPlugCheckMargin = 1000;
constexpr int32_t kPlugCheckStep = 2500;
constexpr int32_t kPlugCheckVariantOffset = 25;
constexpr int32_t kPlugCheckSamples = 5;

} // namespace

uint16_t CPlugCheckStatus::AttenuationFor(int32_t reference)
{
    // A reference of exactly 30500 gives 31500, which is not below the limit, so it already gets
    // one step of 2500.
    if (reference + kPlugCheckMargin < kPlugCheckLevelFloor) {
        return static_cast<uint16_t>(lumidoc::values::EncodeAttenuationStep(0));
    }
    // For 33000 the first step leaves 33000 - 2500 + 1000 - 31500 = 0 and the loop ends at 2500;
    // 33001 leaves 1 and goes on to 5000.
    int32_t b = kPlugCheckStep;
    while (reference - b + kPlugCheckMargin - kPlugCheckLevelFloor > 0) {
        b += kPlugCheckStep;
    }
    return static_cast<uint16_t>(lumidoc::values::EncodeAttenuationStep(b));
}

int32_t CPlugCheckStatus::Start()
{
    Opening();
    RunParameters& p = Current();
    p.range = kRange;
    p.pulseWidth = kPulseWidth;
    p.offset = 0;
    p.samplingCode = kSampling;
    p.pointCount = kPoints;
    p.attenuation = AttenuationFor(shared_.plugCheckReference);
    stepCount_ = kShots;
    shared_.averagingTimeCheck = 0;
    int32_t code = 0;
    if (!Prepare(p.pulseWidth, p.attenuation, code)) {
        return code;
    }
    ApplyBufferParameters();
    if (shared_.controller->IsSettingChanged()) {
        return RestartRun();
    }
    return Configure();
}

int32_t CPlugCheckStatus::Configure()
{
    // Set here as well as in Start, because Process also comes here straight from the reference
    // step.
    stepCount_ = kShots;
    pointCount_ = kPoints;
    int32_t code = 0;
    return SetupConfiguredRun(code) ? kStarted : code;
}

int32_t CPlugCheckStatus::Process()
{
    if (Current().wavelength != shared_.requested.wavelength) {
        return Start();
    }
    switch (shared_.step) {
    case kStepOffsetSearch: {
        int32_t code = 0;
        return ReferenceStep(true, code) ? Configure() : code;
    }
    case kStepFullRunning:
        shared_.buffer->LoadBlock(pointCount_, std::span<const uint32_t>(TakeData(), CAcqController::kDataWords),
                                  false, stepCount_, shared_.opticalCorrection);
        return StartFullStep();
    case kStepFullPending:
    case kStepConfigured:
        return Judge();
    default:
        return kNothingToDo;
    }
}

int32_t CPlugCheckStatus::Judge()
{
    const int32_t failed = AccumulateTotalStep(false, false, true, false);
    if (failed != 0) {
        return failed;
    }
    CAcqDataBuffer& buffer = *shared_.buffer;
    int32_t count = 0;
    const uint16_t* trace = nullptr;
    const int32_t first = shared_.plugCheckVariant != 0 ? kPlugCheckVariantOffset : 0;
    // The count check keeps the peak search inside the trace: with the variant set it reads
    // samples 25 to 29, so at least 30 must exist.
    if (!buffer.BuildTotalTrace(false, false) || !buffer.GetTrace(count, trace) || count < first + kPlugCheckSamples) {
        SelectState(kStateStop);
        return kTraceBuildFailed;
    }
    const int32_t peak = *std::max_element(trace + first, trace + first + kPlugCheckSamples);
    // The attenuation is added back so that the level can be compared with the unattenuated
    // reference; a level equal to the reference still counts as loose.
    const int32_t level = peak + lumidoc::values::DecodeAttenuationStep(Current().attenuation);
    return level > shared_.plugCheckReference ? kPlugConnected : kPlugMayBeLoose;
}
