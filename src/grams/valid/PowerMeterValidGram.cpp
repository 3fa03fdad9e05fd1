/*
 * Answers the optical power meter's queries by reading the owner's power-meter data object, with a
 * fallback value for when that object is missing. Most getters pass through one helper that does
 * the null test, while those that depend on the menu, function 30 or the PON direction decide
 * first which value applies. Interval, count and logged values come from the shared power-meter
 * log instead. The cursor methods combine that log's count with the step index and cursor
 * positions kept by the base gram, so a cursor move or step choice depends on how many points are
 * logged at that moment.
 */
#include "grams/valid/PowerMeterValidGram.h"

#include "grams/valid/ValidGramSupport.h"
#include "measure/PowerMeterData.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/PowerMeterLog.h"
#include "params/PowerMeterSteps.h"
#include "params/areas/MultiFiberLossTestBaseGram.h"
#include "params/areas/MultiFiberLossTestFunction.h"
#include "params/areas/PowerMeterRomGram.h"
#include "platform/values/CodeTables.h"
#include "platform/values/ValueTexts.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace {

constexpr uint16_t kPowerMeterMenuFunction = 5;
constexpr uint16_t kLossTestMenuFunction = 11;
// The test against this is strictly greater, so 101 points is the smallest log with accelerated
// moves.
constexpr int32_t kPowerMeterAcceleratedLog = 100; // logged points from which moves accelerate
constexpr int32_t kPowerMeterFewestSteps = 10;

// The logging intervals in ms and the codes function 37 reads them as.
struct LogIntervalCode {
    uint32_t milliseconds;
    uint16_t code;
};
constexpr LogIntervalCode kLogIntervalCodes[] = {{1000, 1}, {2000, 2}, {5000, 3}, {10000, 4}};

// The step of an accelerated cursor move for the distance d to the requested
// position: a twentieth, fiftieth, hundredth or five-hundredth of the steps
// in the log, each at least 1.
int32_t AcceleratedCursorStep(int32_t distance, int32_t steps)
{
    // Integer division gives 0 for a short log, and a step of 0 would leave the cursor stuck. With
    // 300 steps, 300 / 500 is 0 and becomes 1.
    const auto part = [steps](int32_t divisor) { return std::max(steps / divisor, 1); };
    if (distance >= 9) {
        return part(20);
    }
    if (distance >= 5) {
        return part(50);
    }
    if (distance >= 3) {
        return part(100);
    }
    if (distance >= 1) {
        return part(500);
    }
    if (distance >= -2) {
        return -part(500);
    }
    if (distance >= -4) {
        return -part(100);
    }
    return distance >= -8 ? -part(50) : -part(20);
}

// The step index a log of `count` points is viewed with when the asked one
// leaves fewer than 10 steps.
uint16_t StepIndexForLogCount(int32_t count)
{
    // This is the largest step that still leaves ten steps in the log, and the tests below look
    // for the highest band it reaches. A log of 250 points gives 25, which is below 50 but at
    // least 20, so the index is 4. Fewer than 20 points, an empty log included, give index 0.
    const int32_t tens = count / 10;
    if (tens >= 50) {
        return 5;
    }
    if (tens >= 20) {
        return 4;
    }
    if (tens >= 10) {
        return 3;
    }
    if (tens >= 5) {
        return 2;
    }
    return tens >= 2 ? 1 : 0;
}

// A value of the power-meter data through its own locked getter; `missing`
// without the data object.
template <typename Result, typename... Params, typename... Args>
Result ReadMeter(const CPowerMeterData* data, Result (CPowerMeterData::*get)(Params...) const,
                 std::type_identity_t<Result> missing, Args... args)
{
    // Result is deduced from the getter alone, because the type_identity_t parameter takes no part
    // in deduction. A plain 0 can therefore be the fallback for a uint16_t getter as well as for
    // an int32_t one.
    return data != nullptr ? (data->*get)(args...) : missing;
}

} // namespace

// The ROM kind has its own registration with a different class, made after the general one for
// every kind.
void RegisterPowerMeterValidGram()
{
    RegisterGramForEveryKind(kAreaPowerMeter, &MakeGram<CPowerMeterValidGram>);
    RegisterGramKind(kAreaPowerMeter, GramKind::Rom, &MakeGram<CPowerMeterRomGram>);
}

// The pointer is looked up again on each call and is null without an owner or when the owner has
// no data object, so callers test it before use.
CPowerMeterData* CPowerMeterValidGram::MeterData() const
{
    return GetOwner() != nullptr ? GetOwner()->GetPowerMeterManager() : nullptr;
}

// ---- Readings of the power-meter data ----

uint16_t CPowerMeterValidGram::GetUnit()
{
    const CPowerMeterData* data = MeterData();
    if (data == nullptr) {
        return 0;
    }
    // While function 30 reads 1 the unit comes from the separate auto unit, not from the one
    // GetUnit of the data object holds.
    return GetFunction30() == 1 ? data->GetUnitForAuto() : data->GetUnit();
}

uint16_t CPowerMeterValidGram::GetWavelengthCode(uint16_t slot)
{
    return static_cast<uint16_t>(lumidoc::values::NanometresToWavelengthCode(GetWavelengthDetail(slot)));
}

int32_t CPowerMeterValidGram::GetWavelengthDetail(uint16_t slot)
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetSettingWavelength, 0, slot);
}

int32_t CPowerMeterValidGram::GetReference(uint16_t slot)
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetReference, 0, slot);
}

uint16_t CPowerMeterValidGram::GetModulation()
{
    const CPowerMeterData* data = MeterData();
    const uint16_t menu = GetOwner() != nullptr ? MenuFunctionOf(*GetOwner()) : 0;
    // Modulation reads as 0 throughout the loss-test menu, but in the power-meter menu only while
    // function 30 reads 1. Elsewhere the stored setting is returned.
    if (data == nullptr || menu == kLossTestMenuFunction || (menu == kPowerMeterMenuFunction && GetFunction30() == 1)) {
        return 0;
    }
    return data->GetModulation();
}

int32_t CPowerMeterValidGram::GetPonOffset(uint16_t slot)
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetCalibrationOffset, 0, slot);
}

int32_t CPowerMeterValidGram::GetPonUpperThreshold(uint16_t slot)
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetUpperThreshold, 0, slot);
}

int32_t CPowerMeterValidGram::GetPonLowerThreshold(uint16_t slot)
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetLowerThreshold, 0, slot);
}

uint16_t CPowerMeterValidGram::GetAverageTimes(uint16_t channel)
{
    const CPowerMeterData* data = MeterData();
    // The fallback 0 passes through the same check as a stored value, so the caller receives a
    // checked number in both cases.
    return CPowerMeterData::CheckAverageTimes(
        static_cast<uint16_t>(data != nullptr ? data->GetAverageTimes(channel) : 0));
}

uint16_t CPowerMeterValidGram::GetAdjustValue(uint16_t detector)
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetDetectorRange, 0, detector);
}

uint16_t CPowerMeterValidGram::GetCalibrationAutoRange()
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetAutoRange, 0);
}

int32_t CPowerMeterValidGram::GetChannelPower(uint16_t channel)
{
    // The fallback is the no-power value and not 0, since 0 could be taken for a real reading.
    return ReadMeter(MeterData(), &CPowerMeterData::GetChannelPower, lumidoc::values::kNoPowerValue, channel);
}

int32_t CPowerMeterValidGram::GetLogValue(uint16_t n)
{
    const PowerMeterLogRecord& log = GetPowerMeterLog().Record();
    // The count is capped at the capacity before the comparison, so a count larger than the array
    // cannot lead to a read past its end.
    return n < std::min(log.count, kPowerMeterLogCapacity) ? log.values[n] : 0;
}

int32_t CPowerMeterValidGram::JudgeChannel(uint16_t channel)
{
    return ReadMeter(MeterData(), &CPowerMeterData::JudgeChannelPower, 0, channel);
}

int32_t CPowerMeterValidGram::GetUpperLimit(uint16_t slot)
{
    const CPowerMeterData* data = MeterData();
    // The limit moves with the slot's calibration offset: a maximum of 1000 with an offset of -50
    // gives 950. GetLowerLimit shifts the minimum in the same way.
    return data != nullptr ? data->GetMaximumLevel() + data->GetCalibrationOffset(slot) : 0;
}

int32_t CPowerMeterValidGram::GetLowerLimit(uint16_t slot)
{
    const CPowerMeterData* data = MeterData();
    return data != nullptr ? data->GetMinimumLevel() + data->GetCalibrationOffset(slot) : 0;
}

int32_t CPowerMeterValidGram::GetLoggedMaximum()
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetHeldMaximum, 0);
}

int32_t CPowerMeterValidGram::GetLoggedMinimum()
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetHeldMinimum, 0);
}

uint16_t CPowerMeterValidGram::GetMaxMinMode()
{
    const CPowerMeterData* data = MeterData();
    // Function 30 must read exactly 0 here; any other value reports the mode as off even when the
    // data object has it on.
    return data != nullptr && GetFunction30() == 0 && data->IsMaxMinModeOn() ? 1 : 0;
}

int32_t CPowerMeterValidGram::GetFunction35(uint16_t channel)
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetChannelReference, 0, channel);
}

uint16_t CPowerMeterValidGram::GetLogIntervalCode()
{
    const uint32_t interval = GetPowerMeterLog().GetPowerMeterLogInterval();
    for (const LogIntervalCode& row : kLogIntervalCodes) {
        if (row.milliseconds == interval) {
            return row.code;
        }
    }
    // An interval that is not in the table has no code and reads as 0.
    return 0;
}

int32_t CPowerMeterValidGram::GetLogCount()
{
    return static_cast<int32_t>(GetPowerMeterLog().GetPowerMeterLogCount());
}

int32_t CPowerMeterValidGram::GetFunction42()
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetLossTestCurrentPosition, 0);
}

int32_t CPowerMeterValidGram::GetFunction56()
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetLossTestStartNumber, 0);
}

int32_t CPowerMeterValidGram::GetFunction57()
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetLossTestFiberCount, 0);
}

uint16_t CPowerMeterValidGram::GetFunction58()
{
    const CPowerMeterData* data = MeterData();
    return static_cast<uint16_t>(data != nullptr ? data->GetLossTestTapeType() : 0);
}

uint16_t CPowerMeterValidGram::GetFunction59() { return CPowerMeterData::GetFunction59Flag(); }

uint16_t CPowerMeterValidGram::GetFunction63()
{
    return ReadMeter(MeterData(), &CPowerMeterData::GetHeaderWord, 0);
}

uint16_t CPowerMeterValidGram::IsLossTestIdle()
{
    return GetFunction30() == 1 || GetFunction27() == 1 ? 0 : 1;
}

uint16_t CPowerMeterValidGram::CanMoveLossTestPosition()
{
    const CPowerMeterData* data = MeterData();
    if (data == nullptr) {
        return 0;
    }
    // Function 60 is tested before function 30 and wins when both read 1. In that case direction 1
    // needs room for two counts and any other direction for one.
    if (GetFunction60() == 1) {
        return data->HasRoomForCount(GetPonDirection() == 1 ? 2 : 1) ? 1 : 0;
    }
    if (GetFunction30() != 1) {
        return data->HasRoomForCount(1) ? 1 : 0;
    }
    return data->HasRoomForReadings() ? 1 : 0;
}

uint16_t CPowerMeterValidGram::IsCurrentFiberMeasurable()
{
    const CPowerMeterData* data = MeterData();
    // Without a data object the fibre counts as measurable; only a fibre the data reports as
    // skipped gives 0.
    return data != nullptr && data->IsCurrentFiberSkipped() ? 0 : 1;
}

uint16_t CPowerMeterValidGram::CanStoreLossTestReading()
{
    CMultiFiberLossTestBaseGram* lossTest = GetOwner() != nullptr ? GetOwner()->GetMultiFiberLossTestGram() : nullptr;
    // A missing loss-test gram counts as state 0, which does not block storing; states 2 and 5 do.
    const uint16_t state = lossTest != nullptr ? lossTest->GetValue(MultiFiberLossTestFunction::LossTestState) : 0;
    const CPowerMeterData* data = MeterData();
    if (state == 2 || state == 5 || data == nullptr) {
        return 0;
    }
    // The answer is the inverse of HasRoomForReadings, the test CanMoveLossTestPosition returns
    // directly when function 30 reads 1 and function 60 does not. In that situation the two
    // answers are therefore never both 1.
    return data->HasRoomForReadings() ? 0 : 1;
}

uint16_t CPowerMeterValidGram::JudgePonWavelength(int32_t nanometres)
{
    const CPowerMeterData* data = MeterData();
    if (data == nullptr) {
        return 0;
    }
    const uint16_t direction = GetPonDirection();
    const uint16_t slots = direction == 1 ? 2 : 1;
    for (uint16_t slot = 0; slot < slots; ++slot) {
        if (data->GetSettingWavelength(slot) != nanometres) {
            continue;
        }
        // Wavelengths are looked up by slot, but power and thresholds by channel, which is one
        // higher with direction 1. If slot 1 holds 1550 there, channel 2 is judged. The first slot
        // that matches decides, and later slots are not looked at.
        const auto channel = static_cast<uint16_t>(slot + (direction == 1 ? 1 : 0));
        const int32_t power = data->GetChannelPower(channel);
        return data->GetLowerThreshold(channel) <= power && power <= data->GetUpperThreshold(channel) ? 1 : 0;
    }
    return 0;
}

// ---- Settings ----

int32_t CPowerMeterValidGram::SetLinkState(uint16_t value)
{
    return GetFunction30() == 1 ? 1 : CPowerMeterBaseGram::SetLinkState(value);
}

int32_t CPowerMeterValidGram::SetFunction88(const void* bytes, uint32_t count)
{
    return CPowerMeterBaseGram::SetFunction88(bytes, std::min(count, kMeterTextLimit));
}

// ---- Logging cursor ----

int32_t CPowerMeterValidGram::RunFunction36(uint16_t value)
{
    if (value == 1) {
        // The positions are written directly, so CursorMoved is not set as it would be by
        // MoveLogCursor. Values other than 1 change nothing and also return 0.
        std::fill(std::begin(Data().CursorPosition), std::end(Data().CursorPosition), 0);
    }
    return 0;
}

int32_t CPowerMeterValidGram::ResetLogCursor()
{
    SetFunction104(0);
    SetFunction105(0);
    for (int32_t cursor = 0; cursor < kPowerMeterCursorCount; ++cursor) {
        // The qualified call skips this class's override, which would mark the cursor as moved.
        // RunFunction106 follows once both positions are 0, and its result is the one returned.
        CPowerMeterBaseGram::SetFunction103(cursor, 0, 0);
    }
    return RunFunction106();
}

int32_t CPowerMeterValidGram::RunFunction99()
{
    // This call is virtual and reaches SetStepIndex, so the index 0 is still checked against the
    // log count. Its result is dropped in favour of that of function 104.
    SetFunction105(0);
    return SetFunction104(0);
}

int32_t CPowerMeterValidGram::MoveLogCursor(int32_t cursor, int32_t value, int32_t flag)
{
    // The index is checked before its position is read.
    if (cursor < 0 || cursor >= kPowerMeterCursorCount) {
        return kCursorRefused;
    }
    // The mark is set for any valid cursor index, even when the limits below leave the position
    // where it was.
    Data().CursorMoved = 1;
    const int32_t count = GetLogCount();
    int64_t position = value;
    if (flag == 1 && count > kPowerMeterAcceleratedLog) {
        const int32_t current = GetCursorAt(cursor);
        // The subtraction is done in 64 bits because two distant int32_t values could overflow it.
        const int64_t distance = static_cast<int64_t>(value) - current;
        // The step value must not be 0 here. With 1000 points, step value 1, the cursor at 400 and
        // 407 requested, the distance 7 selects a fiftieth of 1000, so the cursor lands on 420 and
        // not on 407.
        const int32_t steps = count / GetStepValue();
        // Clamping to -9..9 loses nothing, as larger distances fall in the same outer bands, and
        // it makes the narrowing cast exact.
        position = static_cast<int64_t>(current) +
                   AcceleratedCursorStep(static_cast<int32_t>(std::clamp<int64_t>(distance, -9, 9)), steps);
    }
    // The lower limit is applied last: an empty log makes the upper limit -1, which is then raised
    // to 0.
    position = std::max<int64_t>(std::min<int64_t>(position, static_cast<int64_t>(count) - 1), 0);
    return CPowerMeterBaseGram::SetFunction103(cursor, static_cast<int32_t>(position), flag);
}

int32_t CPowerMeterValidGram::SetStepIndex(uint16_t index)
{
    const int32_t count = GetLogCount();
    // With 300 points, an index whose step is 50 leaves 6 steps and is replaced by 4, since 300 /
    // 10 is 30. A log under 10 points cannot reach ten steps and ends with index 0.
    if (count / MapStepIndexToValue(index) < kPowerMeterFewestSteps) {
        index = StepIndexForLogCount(count);
    }
    return CPowerMeterBaseGram::SetFunction105(index);
}
