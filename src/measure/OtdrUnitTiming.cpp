// COtdrUnitSpec's calibration parameters, receiver profiles, acquisition
// timing and auto-range and fault-locator steps.

#include "measure/OtdrUnitCapabilities.h"

#include "measure/OtdrUnitLookup.h"

namespace otdr {
namespace {

// The first value GetCalibrationTableEntry reports for an existing column. It is the same for each
// row, and EstimateMeasurementTime adds it up as a cycle count.
constexpr int32_t kCalibrationFirstValue = 1024;
constexpr int32_t kAutoRangeSteps = 3;
// Fault-locator keys run from 0 up to, but not including, this value.
constexpr int32_t kFaultLocatorKeys = 5;
constexpr int32_t kLongAverageSetting = 5;
constexpr int32_t kLongAverageCountLimit = 16;
// Indexed by the step key being replaced: 0 becomes 15 and 1 becomes 16.
constexpr int32_t kLongAverageStepKeys[2] = {15, 16};
// Added to points times multiplier in ComputeShotCount, so a cycle has this fixed cost even when
// few points are taken. With table values that are not negative, it also keeps the divisor there
// above zero.
constexpr int64_t kShotOverhead = 84480;
// The least and most shots must both be powers of two: ComputeShotCount doubles up from the least
// and returns either bound as it stands.
constexpr int32_t kLeastShots = 32;
constexpr int32_t kMostShots = 4096;

// The calibration-parameter row of a pulse width's entry; -1 when none.
int32_t CalibrationRowOf(uint16_t code, uint16_t pulseWidth, uint16_t entry)
{
    const PulseWidthEntry* found = PulseWidthEntryOf(code, pulseWidth, entry);
    return found != nullptr ? CalibrationParameterTable::Instance().FindRow(found->calibrationKey) : -1;
}

// Must pass before a column index reaches the table, whose rows hold exactly kColumns columns.
bool IsCalibrationColumn(int32_t column)
{
    return column >= 0 && column < CalibrationParameterTable::kColumns;
}

// The row and an existing column of a pulse width's calibration parameters.
bool FindCalibrationColumn(uint16_t code, uint16_t pulseWidth, int32_t column, uint16_t entry, int32_t* row)
{
    if (!IsCalibrationColumn(column)) {
        return false;
    }
    const int32_t found = CalibrationRowOf(code, pulseWidth, entry);
    if (found < 0 || !CalibrationParameterTable::Instance().HasColumn(found, column)) {
        return false;
    }
    *row = found;
    return true;
}

// Unlike the getters, this asks only for a row and a column index in range, not for an existing
// column. That lets a missing column be filled part by part: it starts to exist once none of its
// three parts is -1. Writing -1 to any part makes the column disappear for the getters again.
bool SetCalibrationPart(uint16_t code, uint16_t pulseWidth, int32_t column, uint16_t entry, int32_t part,
                        int32_t value)
{
    const int32_t row = CalibrationRowOf(code, pulseWidth, entry);
    if (row < 0 || !IsCalibrationColumn(column)) {
        return false;
    }
    CalibrationParameterTable::Instance().SetValue(row, column, part, value);
    return true;
}

// Two look-ups in a chain: the pulse width's entry gives a profileKey, and the profile's records
// are then searched by attenuation. A miss at any stage gives null.
const ReceiverProfileRecord* ReceiverRecordOf(uint16_t code, uint16_t pulseWidth, uint16_t attenuation,
                                              uint16_t entry)
{
    const PulseWidthEntry* found = PulseWidthEntryOf(code, pulseWidth, entry);
    const ReceiverProfile* profile =
        found != nullptr ? RowWithKey(ReceiverProfiles(), found->profileKey, &ReceiverProfile::key) : nullptr;
    if (profile == nullptr) {
        return nullptr;
    }
    // Word 0 of a record is its attenuation, which serves as the search key and, being the first
    // field, also carries the end mark of the list.
    const auto attenuationOf = [](const ReceiverProfileRecord& record) { return record.words[0]; };
    return ListRecord<ReceiverProfileRecord>(profile->records, attenuation, attenuationOf);
}

const PointCounts* PointCountsOf(uint16_t range) { return RowWithKey(PointCountTable(), range, &PointCounts::range); }

const SamplingEntry* SamplingEntryOf(uint16_t sampling)
{
    const auto entries = SamplingEntries();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [sampling](const SamplingEntry& e) { return e.sampling == sampling; });
    return it != entries.end() ? &*it : nullptr;
}

const StepRecord* StepWithKey(std::span<const StepRecord> table, int32_t key)
{
    return RowWithKey(table, key, &StepRecord::key);
}

// The laser kind's step key, -1 when the step has none.
int32_t AutoRangeKey(const LaserKindRow& kind, int32_t step)
{
    return step >= 0 && step < kAutoRangeSteps ? kind.stepKeys[step] : kOtdrTableEnd;
}

// Picks the step record in two stages: the laser kind gives a key for the step, then the state
// decides which table that key is looked up in and whether it is replaced first. Null when the
// code has no laser kind, the step has no key or the table has no such row.
const StepRecord* AutoRangeStep(uint16_t code, int32_t step, const AutoRangeTableState& state, bool* hasNext)
{
    const LaserKindRow* kind = LaserKindOf(code);
    int32_t key = kind != nullptr ? AutoRangeKey(*kind, step) : kOtdrTableEnd;
    // An unknown laser kind also ends here, so kind can be dereferenced below.
    if (key == kOtdrTableEnd) {
        return nullptr;
    }
    const bool longAverage = state.setting == kLongAverageSetting && state.function80 != 0;
    // Only keys 0 and 1 have a replacement, and only above the limit: with an effective count of
    // 17 key 0 becomes 15, while with 16 it stays 0. Key 2 is kept in either case. The test on key
    // also keeps the array index within bounds.
    if (longAverage && state.effectiveCount > kLongAverageCountLimit && (key == 0 || key == 1)) {
        key = kLongAverageStepKeys[key];
    }
    // Taken from the laser kind's own list, so a replaced key does not affect it. For step 2 the
    // next step is 3, which has no key, so the result is false. It is set before the table
    // look-up, which can still return null.
    if (hasNext != nullptr) {
        *hasNext = AutoRangeKey(*kind, step + 1) != kOtdrTableEnd;
    }
    return StepWithKey(longAverage ? LongAverageAutoRangeSteps() : NormalAutoRangeSteps(), key);
}

// The fault-locator keys 0 to 4 all take the step keys 0, 1 and 2.
const StepRecord* FaultLocatorStep(uint16_t key, int32_t step)
{
    // The key is only checked for range. The step itself is the key of the row, so fault-locator
    // keys 0 to 4 share the same three records.
    if (key >= kFaultLocatorKeys || step < 0 || step >= kAutoRangeSteps) {
        return nullptr;
    }
    return StepWithKey(FaultLocatorSteps(), step);
}

} // namespace
} // namespace otdr

// ---- Calibration parameters and receiver profiles ----

bool COtdrUnitSpec::GetCalibrationTableEntry(uint16_t wavelength, uint16_t pulseWidth, int32_t column, uint16_t entry,
                                             int32_t* value1, int32_t* value2) const
{
    int32_t row = 0;
    if (!otdr::FindCalibrationColumn(wavelength, pulseWidth, column, entry, &row)) {
        return false;
    }
    *value1 = otdr::kCalibrationFirstValue;
    *value2 = otdr::CalibrationParameterTable::Instance().Value(row, column, 2);
    return true;
}

bool COtdrUnitSpec::GetCalibrationColumnA(uint16_t wavelength, uint16_t pulseWidth, int32_t column, uint16_t entry,
                                          int32_t* threshold) const
{
    int32_t row = 0;
    if (!otdr::FindCalibrationColumn(wavelength, pulseWidth, column, entry, &row)) {
        return false;
    }
    *threshold = otdr::CalibrationParameterTable::Instance().Value(row, column, 0);
    return true;
}

// Answers only when asked from column 1, and then tests index 2, the third column counting from 0.
// For any other column the result is false, whatever the row holds.
bool COtdrUnitSpec::HasThirdCalibrationColumn(uint16_t wavelength, uint16_t pulseWidth, int32_t column,
                                              uint16_t entry) const
{
    const int32_t row = otdr::CalibrationRowOf(wavelength, pulseWidth, entry);
    return column == 1 && row >= 0 && otdr::CalibrationParameterTable::Instance().HasColumn(row, 2);
}

// The three setters differ only in the part they write. The change goes into the shared
// calibration table rather than this object, so it reaches each pulse width whose entry uses the
// same row.
bool COtdrUnitSpec::SetCalibrationColumnA(uint16_t wavelength, uint16_t pulseWidth, int32_t column, uint16_t entry,
                                          int32_t value)
{
    return otdr::SetCalibrationPart(wavelength, pulseWidth, column, entry, 0, value);
}

bool COtdrUnitSpec::SetCalibrationColumnB(uint16_t wavelength, uint16_t pulseWidth, int32_t column, uint16_t entry,
                                          int32_t value)
{
    return otdr::SetCalibrationPart(wavelength, pulseWidth, column, entry, 1, value);
}

bool COtdrUnitSpec::SetCalibrationColumnC(uint16_t wavelength, uint16_t pulseWidth, int32_t column, uint16_t entry,
                                          int32_t value)
{
    return otdr::SetCalibrationPart(wavelength, pulseWidth, column, entry, 2, value);
}

// Hands out a pointer to the record in the profile table, not a copy, so the caller must not free
// it.
bool COtdrUnitSpec::FindReceiverProfile(uint16_t wavelength, uint16_t pulseWidth, uint16_t attenuation,
                                        uint16_t entry, const ReceiverProfileRecord** record) const
{
    const ReceiverProfileRecord* found = otdr::ReceiverRecordOf(wavelength, pulseWidth, attenuation, entry);
    if (found == nullptr) {
        return false;
    }
    *record = found;
    return true;
}

bool COtdrUnitSpec::GetReceiverProfileWord20(uint16_t wavelength, uint16_t pulseWidth, uint16_t attenuation,
                                             uint16_t entry, int32_t* value) const
{
    const ReceiverProfileRecord* found = otdr::ReceiverRecordOf(wavelength, pulseWidth, attenuation, entry);
    if (found == nullptr) {
        return false;
    }
    *value = found->words[20];
    return true;
}

// ---- Acquisition timing ----

bool COtdrUnitSpec::GetAveragePointCount(uint16_t range, int32_t* count) const
{
    const otdr::PointCounts* counts = otdr::PointCountsOf(range);
    if (counts == nullptr) {
        return false;
    }
    *count = counts->averageCount;
    return true;
}

// The sampling code does not influence the count; it only has to be 2 or more, as does the range.
// Codes 0 and 1 fail even if the table has a row for the range.
bool COtdrUnitSpec::GetRealtimePointCount(uint16_t range, uint16_t sampling, int32_t* count) const
{
    const otdr::PointCounts* counts = range >= 2 && sampling >= 2 ? otdr::PointCountsOf(range) : nullptr;
    if (counts == nullptr) {
        return false;
    }
    *count = counts->realtimeCount;
    return true;
}

bool COtdrUnitSpec::GetSamplingMultiplier(uint16_t sampling, int32_t* multiplier) const
{
    const otdr::SamplingMultiplier* found = otdr::RowWithKey(otdr::SamplingMultipliers(), sampling, &otdr::SamplingMultiplier::sampling);
    if (found == nullptr) {
        return false;
    }
    *multiplier = found->multiplier;
    return true;
}

// Divides a budget by the cost of one cycle to get the number of shots. Mode 0 has no shot count;
// mode 2 uses the measure time when one is set and a smaller fixed budget when not; any other mode
// uses the large budget.
bool COtdrUnitSpec::ComputeShotCount(uint16_t range, uint16_t sampling, int32_t mode, int32_t* count) const
{
    if (mode == 0) {
        return false;
    }
    // Loaded once, so the choice of point count and the choice of formula below rest on the same
    // value even if it changes meanwhile.
    const int32_t measureTime = measureTime_.load();
    int32_t points = 0;
    // The realtime count applies only to mode 2 without a measure time; with one set, mode 2 takes
    // the average count like the other modes.
    const bool realtimePoints = mode == 2 && measureTime <= 0;
    if (!(realtimePoints ? GetRealtimePointCount(range, sampling, &points) : GetAveragePointCount(range, &points))) {
        return false;
    }
    int32_t multiplier = 0;
    if (!GetSamplingMultiplier(sampling, &multiplier)) {
        return false;
    }
    // Widened before multiplying, so a large point count does not overflow 32 bits.
    const int64_t cycle = int64_t{points} * multiplier + otdr::kShotOverhead;
    // With a measure time the result is only clamped to 1 to 4096, not rounded to a power of two,
    // and may fall below 32. For a cycle of 1084480 and a measure time of 5, 5000000 / 1084480
    // gives 4 shots.
    if (mode == 2 && measureTime > 0) {
        *count = static_cast<int32_t>(std::clamp<int64_t>(int64_t{measureTime} * 1000000 / cycle, 1, otdr::kMostShots));
        return true;
    }
    const int64_t budget = mode == 2 ? 400000000 : 3000000000;
    const int64_t shots = budget / cycle;
    if (shots <= otdr::kLeastShots) {
        *count = otdr::kLeastShots;
    } else if (shots > otdr::kMostShots) {
        *count = otdr::kMostShots;
    } else {
        // Rounds down to a power of two. With points times multiplier at 1000000 the cycle is
        // 1084480: the large budget allows 2766 shots and gives 2048, while the mode 2 budget
        // allows 368 and gives 256.
        int32_t power = otdr::kLeastShots;
        while (power * 2 <= shots) {
            power *= 2;
        }
        *count = power;
    }
    return true;
}

// Multiplies the realtime points, the sampling multiplier and a number of cycles, then scales down
// by 1000000000. Returns 0 when a look-up fails, but a very short measurement also rounds to 0.
int32_t COtdrUnitSpec::EstimateMeasurementTime(uint16_t wavelength, uint16_t range, uint16_t pulseWidth,
                                               uint16_t sampling, int32_t averageMode, uint16_t entry) const
{
    int32_t multiplier = 0;
    int32_t points = 0;
    int32_t shots = 0;
    // Mode 1 is passed whatever averageMode is, so the shots come from the large budget and a set
    // measure time has no effect on the estimate.
    if (!GetSamplingMultiplier(sampling, &multiplier) || !GetRealtimePointCount(range, sampling, &points) ||
        !ComputeShotCount(range, sampling, 1, &shots)) {
        return 0;
    }
    int64_t cycles = shots;
    if (averageMode != 1) {
        // Outside average mode 1 the cycles come from the calibration columns. At most 4096 shots
        // divided by 4 is 1024, so the maximum with the first value of column 0 yields 1024.
        cycles /= 4;
        int32_t first = 0;
        int32_t level = 0;
        if (!GetCalibrationTableEntry(wavelength, pulseWidth, 0, entry, &first, &level)) {
            return 0;
        }
        cycles = std::max<int64_t>(cycles, first);
        // Each further column adds 1024 cycles, and the first missing one ends the sum, so columns
        // after a gap do not count. With columns 0, 1 and 2 present the total is 3072.
        for (int32_t column = 1; column < kCalibrationColumns; ++column) {
            if (!GetCalibrationTableEntry(wavelength, pulseWidth, column, entry, &first, &level)) {
                break;
            }
            cycles += first;
        }
    }
    // Half the divisor is added first to round to the nearest whole number: 1000000 for points
    // times multiplier and 3072 cycles make 3072000000, which gives 3.
    return static_cast<int32_t>((int64_t{points} * multiplier * cycles + 500000000) / 1000000000);
}

bool COtdrUnitSpec::GetSamplingEntryLong(uint16_t sampling, int32_t* second, int32_t* third) const
{
    const otdr::SamplingEntry* entry = otdr::SamplingEntryOf(sampling);
    if (entry == nullptr) {
        return false;
    }
    *second = entry->second;
    *third = entry->third;
    return true;
}

bool COtdrUnitSpec::GetSamplingEntryShort(uint16_t sampling, int32_t* second, int32_t* third) const
{
    return GetSamplingEntryLong(sampling, second, third);
}

// The range chooses between the long-range and the short-range table, which
// hold the same rows.
bool COtdrUnitSpec::GetSamplingFactor(uint16_t /*range*/, uint16_t sampling, int32_t* value) const
{
    const otdr::SamplingEntry* entry = otdr::SamplingEntryOf(sampling);
    if (entry == nullptr) {
        return false;
    }
    *value = entry->first;
    return true;
}

// Never fails: any code other than 1 and 2, including 0 or an unknown one, gets 100.
int32_t COtdrUnitSpec::GetTypeLimit(uint16_t wavelength) const
{
    return wavelength == 1 ? 500 : wavelength == 2 ? 200 : 100;
}

// ---- Auto-range and fault-locator steps ----

bool COtdrUnitSpec::GetAutoRangeStepKey(uint16_t wavelength, int32_t step, int32_t* key) const
{
    const otdr::LaserKindRow* kind = otdr::LaserKindOf(wavelength);
    const int32_t found = kind != nullptr ? otdr::AutoRangeKey(*kind, step) : otdr::kOtdrTableEnd;
    if (found == otdr::kOtdrTableEnd) {
        return false;
    }
    *key = found;
    return true;
}

bool COtdrUnitSpec::GetAutoRangeStepSpan(uint16_t wavelength, int32_t step, const AutoRangeTableState& state,
                                         uint16_t* g, uint16_t* h, bool* hasNext) const
{
    // A local takes the flag because AutoRangeStep may set it and still find no record; the
    // caller's hasNext then stays unchanged.
    bool next = false;
    const otdr::StepRecord* record = otdr::AutoRangeStep(wavelength, step, state, &next);
    if (record == nullptr) {
        return false;
    }
    *g = record->g;
    *h = record->h;
    *hasNext = next;
    return true;
}

bool COtdrUnitSpec::GetAutoRangeStepTiming(uint16_t wavelength, int32_t step, const AutoRangeTableState& state,
                                           uint16_t* a, int32_t* d, uint16_t* f, int32_t* e) const
{
    const otdr::StepRecord* record = otdr::AutoRangeStep(wavelength, step, state, nullptr);
    if (record == nullptr) {
        return false;
    }
    *a = record->a;
    *d = record->d;
    *f = record->f;
    *e = record->e;
    return true;
}

bool COtdrUnitSpec::GetAutoRangeStepLimits(uint16_t wavelength, int32_t step, const AutoRangeTableState& state,
                                           uint16_t* b, uint16_t* c) const
{
    const otdr::StepRecord* record = otdr::AutoRangeStep(wavelength, step, state, nullptr);
    if (record == nullptr) {
        return false;
    }
    *b = record->b;
    *c = record->c;
    return true;
}

// Because the keys all have three steps, hasNext follows from the step number alone: true for 0
// and 1, false for 2.
bool COtdrUnitSpec::GetFaultLocatorStepSpan(uint16_t key, int32_t step, uint16_t* g, uint16_t* h,
                                            bool* hasNext) const
{
    const otdr::StepRecord* record = otdr::FaultLocatorStep(key, step);
    if (record == nullptr) {
        return false;
    }
    *g = record->g;
    *h = record->h;
    *hasNext = step + 1 < otdr::kAutoRangeSteps;
    return true;
}

bool COtdrUnitSpec::GetFaultLocatorStepTiming(uint16_t key, int32_t step, uint16_t* a, int32_t* d, uint16_t* f,
                                              int32_t* e) const
{
    const otdr::StepRecord* record = otdr::FaultLocatorStep(key, step);
    if (record == nullptr) {
        return false;
    }
    *a = record->a;
    *d = record->d;
    *f = record->f;
    *e = record->e;
    return true;
}

bool COtdrUnitSpec::GetFaultLocatorStepLimits(uint16_t key, int32_t step, uint16_t* b, uint16_t* c) const
{
    const otdr::StepRecord* record = otdr::FaultLocatorStep(key, step);
    if (record == nullptr) {
        return false;
    }
    *b = record->b;
    *c = record->c;
    return true;
}
