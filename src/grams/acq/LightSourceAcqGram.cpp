/*
 * Drives the light source from the area's settings and runs a level check over up to three
 * wavelengths. Setters store through the parent class first and then restart, start or stop the
 * output, so the getters behind ReadSetting already return the new values. Function 10 with value
 * 1 enters RunLevelCheck, which for each wavelength fetches a code, prepares the power meter,
 * switches the source on, waits and records one sample. The checked codes and levels stay in the
 * object for GetLevelCheckResults. Context codes that mean success are mapped to 0, while some
 * procedures report their own nonzero success codes.
 */
#include "grams/acq/LightSourceAcqGram.h"

#include "engine/acquisition/AcqContext.h"
#include "engine/lightsource/LightSourceSequenceBlock.h"
#include "grams/acq/AcqKindSupport.h"
#include "grams/acq/LossTestWord.h"
#include "measure/OtdrCalibrationBlock.h"
#include "measure/OtdrUnitCapabilities.h"
#include "measure/PowerMeterData.h"
#include "params/AcquisitionRunKind.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/TaskContainers.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/drivers/DriverAccessInbound.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"

#include <algorithm>

namespace {

constexpr int32_t kLightSourceLinkLoopback = 2;
constexpr uint16_t kLightSourceLossTestMenu = 11;
constexpr uint16_t kLightSourceNoPort = 0xFFFF;
constexpr uint16_t kLightSourceLossTestWavelength1 = 5;   // MultiFiberLossTest functions 5 to 7
constexpr int32_t kLightSourceLevelBoundLow = 0;
constexpr int32_t kLightSourceLevelBoundHigh = 4095;
// The light-source level table: word 272 of the calibration block.
constexpr size_t kLightSourceLevelWord = offsetof(OtdrCalibrationBlock, laserCw) / sizeof(int32_t);

// A code past the end of the table reads as level 0 instead of running into the words behind it.
// The assertion ties the structure's layout to word 272, so inserting a field ahead of laserCw
// stops the build.
int32_t LightSourceLevelOf(const OtdrCalibrationBlock& block, uint16_t code)
{
    constexpr size_t count = std::size(OtdrCalibrationBlock{}.laserCw);
    static_assert(kLightSourceLevelWord == 272);
    return code < count ? block.laserCw[code] : 0;
}

} // namespace

LightSourceBlock CLightSourceAcqGram::ReadSetting()
{
    LightSourceBlock setting{};
    setting.wavelength = GetWavelength();
    setting.modulation = GetModulation();
    setting.function11 = GetFunction11();
    setting.function12 = GetFunction12();
    setting.function13 = GetFunction13();
    return setting;
}

int32_t CLightSourceAcqGram::UpdateLightSourceOutput()
{
    CAcqContext* context = AcqContextOf(GetOwner());
    if (context == nullptr) {
        return 0;
    }
    HandOverAcqCalibrationBlock(GetOwner());
    const int32_t code = context->RestartLightSourceOutput(ReadSetting(), ReadAcqTemperature());
    // Both a stopped and a sent answer count as applied; anything else reaches the caller.
    return code == kAcqStoppedCode || code == kAcqSequenceSent ? 0 : code;
}

// The setter call is the argument, so it has finished storing before the output is restarted. A
// refused value leaves the running output untouched.
int32_t CLightSourceAcqGram::ApplyAfter(int32_t validResult)
{
    return validResult != 0 ? validResult : UpdateLightSourceOutput();
}

int32_t CLightSourceAcqGram::SetWavelength(uint16_t value)
{
    return ApplyAfter(CLightSourceValidGram::SetWavelength(value));
}

int32_t CLightSourceAcqGram::SetModulation(uint16_t value)
{
    return ApplyAfter(CLightSourceValidGram::SetModulation(value));
}

int32_t CLightSourceAcqGram::AbortLightSource()
{
    if (const int32_t valid = CLightSourceValidGram::AbortLightSource(); valid != 0) {
        return valid;
    }
    // The repeat flag goes down before the stop, so the measurement is not stopped with the flag
    // still set.
    ClearLightSourceRepeatFlag();
    const int32_t stop = StopAcqMeasurement(GetOwner());
    return stop == kAcqStoppedCode ? 0 : stop;
}

int32_t CLightSourceAcqGram::ResetToUnitDefaults()
{
    if (const int32_t valid = CLightSourceValidGram::ResetToUnitDefaults(); valid != 0) {
        return valid;
    }
    const int32_t stop = StopAcqMeasurement(GetOwner());
    return stop == kAcqStoppedCode ? 0 : stop;
}

int32_t CLightSourceAcqGram::SetFunction10(uint16_t value)
{
    if (const int32_t valid = CLightSourceValidGram::SetFunction10(value); valid != 0) {
        return valid;
    }
    // The check runs inside this call and blocks the task: three wavelengths at 5 waits of 300 ms
    // take about 4.5 seconds. Any other value aborts and clears the busy status, even when the
    // abort answers an error.
    if (value == 1) {
        return RunLevelCheck();
    }
    const int32_t abort = AbortLightSource();
    GetInstrumentStatus().SetLightSourceBusy(false);
    return abort;
}

int32_t CLightSourceAcqGram::SetFunction15(uint16_t value)
{
    if (const int32_t valid = CLightSourceValidGram::SetFunction15(value); valid != 0) {
        return valid;
    }
    return StartLightSource();
}

int32_t CLightSourceAcqGram::StartLightSource()
{
    CAcqContext* context = AcqContextOf(GetOwner());
    if (context == nullptr) {
        return 0;
    }
    HandOverAcqCalibrationBlock(GetOwner());
    const LightSourceBlock setting = ReadSetting();
    const CGram* owner = GetOwner();
    // With the power meter's automatic mode off, or without an owner, the plain output is started;
    // otherwise a sequence with one PMES word per wavelength is sent.
    if (owner == nullptr || ReadAreaWord(*owner, kAreaPowerMeter, PowerMeterFunction::AutoMode) == 0) {
        const int32_t code = context->StartLightSourceOutput(setting, ReadAcqTemperature());
        return code == kAcqSequenceSent ? 0 : code;
    }
    const uint16_t codes[kMaxChecked] = {setting.function11, setting.function12, setting.function13};
    // The first code is mandatory: a sequence with only the second or third code set is refused.
    if (codes[0] == 0) {
        return kNoWavelength;
    }
    // The total is part of every word, so it must be known before the first one is built. Codes 3,
    // 0 and 5 give a count of 2 and the items 1 of 2 and 2 of 2; the gap uses up no item number.
    const int32_t count = static_cast<int32_t>(std::count_if(std::begin(codes), std::end(codes),
                                                             [](uint16_t code) { return code != 0; }));
    LightSourceSequenceBlock block{};
    block.modulation = setting.modulation;
    block.displayFlag = 1;
    int32_t item = 0;
    for (uint16_t code : codes) {
        if (code != 0) {
            AddLightSourceItem(block, code, MakePmesWord(lumidoc::values::WavelengthIndexToNm(code), ++item, count));
        }
    }
    InboundDrvOpenLink(kLightSourceLinkLoopback);
    const int32_t send = SendLightSourceSequence(owner, block);
    if (send == kAcqSequenceSent) {
        // A sequence that was sent answers 48, not 0.
        return kSequenceRepeat;
    }
    // After a failed send the repeat flag, the measurement and the light-source status are all
    // taken back. The caller gets the code of the send, not that of the stop.
    ClearLightSourceRepeatFlag();
    StopAcqMeasurement(owner);
    GetInstrumentStatus().SetOpticalLightSourceOn(false);
    return send;
}

// ---- The level check ----

int32_t CLightSourceAcqGram::RunLevelCheck()
{
    // Only the count is reset. The code and level arrays keep entries of an earlier run, so only
    // the first checkedCount_ of them belong to this one.
    checkedCount_ = 0;
    for (int32_t k = 0; k < kMaxChecked; ++k) {
        const uint16_t code = GetLevelCheckWavelength(k);
        // The first zero code ends the list: at k = 0 there was nothing to check, which answers 9,
        // while later it means the check is complete.
        if (code == 0) {
            return k == 0 ? kNoWavelength : kLevelCheckDone;
        }
        // From the second wavelength on, the source must still be lit from the previous one. If it
        // went off, the check ends with the abort's own answer, normally 0, and not with 53.
        if (k > 0 && !GetInstrumentStatus().IsOpticalLightSourceOn()) {
            return AbortLightSource();
        }
        checkedCodes_[k] = code;
        const int32_t answer = CheckLevelAtWavelength(code);
        if (answer != 1) {
            const int32_t abort = AbortLightSource();
            // An error from the abort outranks the reason for the abort.
            return abort != 0 ? abort : answer;
        }
        checkedLevels_[k] = levelInUse_;
        ++checkedCount_;
    }
    return kLevelCheckDone;
}

uint16_t CLightSourceAcqGram::GetLevelCheckWavelength(int32_t k)
{
    const CGram* owner = GetOwner();
    CMenuBaseGram* menu = owner != nullptr ? owner->GetMenuGram() : nullptr;
    const bool lossTest = menu != nullptr && menu->GetMenuFunction() == kLightSourceLossTestMenu;
    // A loss test implies a non-null owner, because the menu was reached through it; the accesses
    // below rely on that.
    if (!lossTest) {
        switch (k) {
        case 0: return GetFunction11();
        case 1: return GetFunction12();
        case 2: return GetFunction13();
        default: return 0;
        }
    }
    const uint16_t port = GetFunction15();
    if (port != kLightSourceNoPort) {
        const COtdrUnitSpec* unit = owner->GetOtdrUnitSpec();
        WavelengthCodeList list;
        // Both the reported count and the array's capacity bound k, so a count larger than the
        // array cannot lead to a read past its end.
        if (unit == nullptr || !unit->GetWavelengthsOfPort(port, &list) || k < 0 || k >= list.count ||
            k >= static_cast<int32_t>(WavelengthCodeList::kCapacity)) {
            return 0;
        }
        return list.codes[static_cast<size_t>(k)];
    }
    if (k < 0 || k >= kMaxChecked) {
        return 0;
    }
    // Without a port, k = 0, 1 and 2 read functions 5, 6 and 7.
    return ReadAreaWord(*owner, kAreaMultiFiberLossTest, static_cast<uint16_t>(kLightSourceLossTestWavelength1 + k));
}

int32_t CLightSourceAcqGram::PrepareLevelCheck(uint16_t code)
{
    const CGram* owner = GetOwner();
    const COtdrUnitSpec* unit = owner != nullptr ? owner->GetOtdrUnitSpec() : nullptr;
    int32_t target = 0;
    int32_t tolerance = 0;
    // A unit that was found implies a non-null owner, so the code after this test uses owner
    // without checking it again.
    if (unit == nullptr || !unit->GetLightSourceLevel(code, &target, &tolerance)) {
        return kNoWavelength;
    }
    const int32_t nanometres = lumidoc::values::WavelengthIndexToNm(code);
    if (CPowerMeterData* meter = owner->GetPowerMeterManager()) {
        meter->SetSettingWavelength(0, nanometres);
    }
    const CGram* opm = GetTaskContainer(TaskContainer::OpticalPowerMeterAcq);
    if (CPowerMeterBaseGram* powerMeter = opm != nullptr ? opm->GetPowerMeterGram() : nullptr) {
        powerMeter->SetFunction6(0, static_cast<uint16_t>(nanometres));
    }
    windowLow_ = target - tolerance;
    windowHigh_ = target + tolerance;
    // Each wavelength starts again at sample 0, so after a full check the samples are those of the
    // last wavelength only.
    sampleCount_ = 0;
    levelLow_ = kLightSourceLevelBoundLow;
    levelHigh_ = kLightSourceLevelBoundHigh;
    return 0;
}

// The answer 1 is the only one that lets RunLevelCheck continue. A missing context answers 0, the
// same as a light source that went off.
int32_t CLightSourceAcqGram::CheckLevelAtWavelength(uint16_t code)
{
    CAcqContext* context = AcqContextOf(GetOwner());
    if (context == nullptr) {
        return 0;
    }
    HandOverAcqCalibrationBlock(GetOwner());
    if (const int32_t prepared = PrepareLevelCheck(code); prepared != 0) {
        return prepared;
    }
    OtdrCalibrationBlock block{};
    ReadAcqCalibrationBlock(GetOwner(), block);
    // Read from the calibration block for this code, so it is the stored level that is later
    // recorded beside the measured power.
    levelInUse_ = LightSourceLevelOf(block, code);
    LightSourceBlock setting{};
    setting.wavelength = code;
    // The check uses modulation 0 whatever the area's setting is.
    setting.modulation = 0;
    if (const int32_t started = context->StartLightSourceOutput(setting, ReadAcqTemperature());
        started != kAcqSequenceSent) {
        return started;
    }
    CInstrumentStatus& status = GetInstrumentStatus();
    // Gives the output 1.5 seconds before the power is read, looking every 300 ms so that a source
    // that goes off ends the wait early.
    for (int32_t wait = 0; wait < kLevelCheckWaits; ++wait) {
        AcquisitionDelay(kLevelCheckWaitMs);
        if (!status.IsOpticalLightSourceOn()) {
            return 0;
        }
    }
    if (!status.IsOpticalLightSourceOn()) {
        return 0;
    }
    const CPowerMeterData* meter = GetOwner()->GetPowerMeterManager();
    // Channel 0 is the one PrepareLevelCheck set to this wavelength. Without a meter a power of 0
    // is recorded and the check still counts as taken.
    RecordLevelSample(levelInUse_, meter != nullptr ? meter->GetChannelPower(0) : 0);
    return 1;
}

void CLightSourceAcqGram::RecordLevelSample(int32_t level, int32_t power)
{
    // Samples beyond the eighth are dropped without notice.
    if (sampleCount_ >= 0 && sampleCount_ < kMaxSamples) {
        samples_[static_cast<size_t>(sampleCount_++)] = LevelSample{level, power};
    }
}

// All three slots are copied, but a caller may use only the first count of them.
void CLightSourceAcqGram::GetLevelCheckResults(int32_t& count, uint16_t (&codes)[kMaxChecked],
                                               int32_t (&levels)[kMaxChecked]) const
{
    count = std::clamp(checkedCount_, 0, kMaxChecked);
    for (int32_t k = 0; k < kMaxChecked; ++k) {
        codes[k] = checkedCodes_[k];
        levels[k] = checkedLevels_[k];
    }
}
