// The multi-fibre loss test's side of the power-meter data: positions over
// fibres and tape cores, the result records and the far-end channel set.
//
// With tape type t each fibre (tape) has t + 1 cores; positions run from the
// start number over fibreCount x (t + 1) places, and position p is record
// [(p - start) / (t + 1)][(p - start) % (t + 1)].

#include "measure/PowerMeterData.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace {

// The highest start number also keeps position arithmetic small: the last position of any test is
// at most 9999 + 100 - 1 = 10098, so 32-bit sums of start, count and cores cannot overflow.
constexpr int32_t kLossTestHighestStartNumber = 9999;
constexpr int32_t kLossTestHighestTapeType = 7;
constexpr int32_t kLossTestFibreRounding = 10;

// Whole seconds from the system clock, widened to 64 bits whatever the width of time_t.
int64_t LossTestNow()
{
    return static_cast<int64_t>(std::time(nullptr));
}

// Slot numbers from callers index fixed arrays inside a record, so they must pass this test before
// LossTestClearSlot or LossTestCopySlot is called, as neither checks for itself.
bool LossTestIsSlot(int32_t slot)
{
    return slot >= 0 && slot < kLossTestSlots;
}

// The first slot not yet measured, or -1.
int32_t LossTestFreeSlot(const LossTestResultRecord& record)
{
    // The search runs from slot 0, so a slot emptied in the middle of a record is refilled before
    // later ones. Slot order is therefore not necessarily the order in which readings were taken.
    const auto* free = std::find(std::begin(record.measured), std::end(record.measured), 0);
    return free == std::end(record.measured) ? -1 : static_cast<int32_t>(free - std::begin(record.measured));
}

// The skip mark plays no part here: a skipped record that still holds readings counts as measured.
bool LossTestAnyMeasured(const LossTestResultRecord& record)
{
    return std::any_of(std::begin(record.measured), std::end(record.measured), [](uint8_t m) { return m != 0; });
}

int32_t LossTestFreeSlotCount(const LossTestResultRecord& record)
{
    return static_cast<int32_t>(std::count(std::begin(record.measured), std::end(record.measured), 0));
}

// Overwrites whole records, so the skip marks go together with the readings, unlike
// LossTestClearSlot, which leaves the mark alone.
void LossTestClearAll(LossTestResultRecord (&results)[kLossTestFibres][kLossTestCores])
{
    for (auto& row : results) {
        std::fill(std::begin(row), std::end(row), LossTestResultRecord{});
    }
}

// Clearing measured is what frees the slot for the next store. The caller must have checked the
// slot number.
void LossTestClearSlot(LossTestResultRecord& record, int32_t slot)
{
    record.measured[slot] = 0;
    record.wavelength[slot] = 0;
    record.power[slot] = 0;
    record.unit[slot] = 0;
    record.modulation[slot] = 0;
    record.reference[slot] = 0;
    record.offset[slot] = 0;
    record.time[slot] = 0;
}

// The measured byte is copied like the rest, so a source slot that is not measured empties the
// destination slot. The skip byte belongs to the whole record and is left to the caller.
void LossTestCopySlot(LossTestResultRecord& to, const LossTestResultRecord& from, int32_t slot)
{
    to.measured[slot] = from.measured[slot];
    to.wavelength[slot] = from.wavelength[slot];
    to.power[slot] = from.power[slot];
    to.unit[slot] = from.unit[slot];
    to.modulation[slot] = from.modulation[slot];
    to.reference[slot] = from.reference[slot];
    to.offset[slot] = from.offset[slot];
    to.time[slot] = from.time[slot];
}

} // namespace

// ---- Positions ----

void CPowerMeterData::ResetLossTestLocked()
{
    lossTestStartNumber_ = 1;
    lossTestTapeType_ = 0;
    lossTestFiberCount_ = kLossTestFibres;
    LossTestClearAll(lossTestResults_);
    lossTestCurrentPosition_ = 1;
}

void CPowerMeterData::ResetLossTest()
{
    std::lock_guard lock(mutex_);
    ResetLossTestLocked();
}

bool CPowerMeterData::SetLossTestStartNumber(int32_t n)
{
    if (n < 1 || n > kLossTestHighestStartNumber) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // The reset also puts the tape type back to single fibres and the count back to 100, so a
    // caller setting up a test gives the start number first, then the tape type, then the fibre
    // count.
    ResetLossTestLocked();
    lossTestStartNumber_ = lossTestCurrentPosition_ = n;
    return true;
}

bool CPowerMeterData::SetLossTestTapeType(int32_t type)
{
    if (type < 0 || type > kLossTestHighestTapeType) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // The start number and the count are saved because the reset below overwrites both with their
    // defaults.
    const int32_t start = lossTestStartNumber_;
    const int32_t count = lossTestFiberCount_;
    ResetLossTestLocked();
    lossTestStartNumber_ = lossTestCurrentPosition_ = start;
    lossTestTapeType_ = type;
    // This must follow the assignment of the new type, since the type decides how the count is
    // rounded or limited. A count of 100 becomes 25 on changing to type 3, and 25 becomes 30 on
    // going back to type 0.
    SetLossTestFiberCountLocked(count);
    return true;
}

// Expects the lock to be held and the tape type to be set already. Results and current position
// stay as they are.
bool CPowerMeterData::SetLossTestFiberCountLocked(int32_t n)
{
    if (n < 1 || n > kLossTestFibres) {
        return false;
    }
    if (lossTestTapeType_ == 0) {
        // Single fibres are counted in whole tens, rounded up: 41 gives (41 + 9) / 10 * 10 = 50,
        // while 40 stays 40.
        const int32_t rounded = (n + kLossTestFibreRounding - 1) / kLossTestFibreRounding * kLossTestFibreRounding;
        lossTestFiberCount_ = std::min(rounded, kLossTestFibres);
    } else {
        // Limits the tapes so that all their cores together number at most 100. Type 3 has 4 cores
        // and allows 25 tapes; type 7 has 8 cores and allows 100 / 8 = 12 tapes, which is 96
        // cores. The quotient is at least 12, so the count never falls to 0.
        lossTestFiberCount_ = std::min(n, kLossTestFibres / (lossTestTapeType_ + 1));
    }
    return true;
}

bool CPowerMeterData::SetLossTestFiberCount(int32_t n)
{
    std::lock_guard lock(mutex_);
    return SetLossTestFiberCountLocked(n);
}

// The last position is inclusive. Start 101 with 25 tapes of 4 cores gives 101 + 25 * 4 - 1 = 200.
int32_t CPowerMeterData::LastLossTestPositionLocked() const
{
    return lossTestStartNumber_ + lossTestFiberCount_ * (lossTestTapeType_ + 1) - 1;
}

void CPowerMeterData::MoveLossTestPosition(int32_t step)
{
    std::lock_guard lock(mutex_);
    // The span is the number of positions in the test. Fibre count and cores per fibre are both at
    // least 1, so the remainder below never divides by zero.
    const int64_t span = LastLossTestPositionLocked() - lossTestStartNumber_ + 1;
    // The sum is made in 64 bits so that even an extreme step cannot overflow. C++ gives a
    // negative remainder for a negative offset, hence the added span: with start 1 and 100
    // positions, stepping -1 from position 1 gives offset -1, then 99, which is position 100.
    // Stepping +1 from position 100 gives offset 0 and returns to position 1.
    const int64_t offset = (static_cast<int64_t>(lossTestCurrentPosition_) + step - lossTestStartNumber_) % span;
    lossTestCurrentPosition_ = lossTestStartNumber_ + static_cast<int32_t>(offset < 0 ? offset + span : offset);
}

bool CPowerMeterData::SelectLossTestFiber(int32_t fibre, int32_t core)
{
    std::lock_guard lock(mutex_);
    const int32_t cores = lossTestTapeType_ + 1;
    // With tapes cores count from 1: core 0 would name the previous tape's last core.
    if (fibre < lossTestStartNumber_ || fibre >= lossTestStartNumber_ + lossTestFiberCount_ || core > cores ||
        (lossTestTapeType_ != 0 && core < 1)) {
        return false;
    }
    // The inverse of GetLossTestCurrentFiber. With start 101 and 4 cores, fibre 102 and core 3
    // give (102 - 101) * 4 + 3 + 101 - 1 = 107. Without tapes the position is simply the fibre
    // number.
    lossTestCurrentPosition_ =
        lossTestTapeType_ != 0 ? (fibre - lossTestStartNumber_) * cores + core + lossTestStartNumber_ - 1 : fibre;
    return true;
}

// Splits the position's offset into tape and core. With start 101 and 4 cores, position 107 has
// offset 6, so it is fibre 101 + 6 / 4 = 102 and core 6 % 4 + 1 = 3. Core 0 tells the caller that
// the test uses single fibres; the record functions take 0-based core indexes instead.
void CPowerMeterData::GetLossTestCurrentFiber(int32_t& fibre, int32_t& core) const
{
    std::lock_guard lock(mutex_);
    const int32_t cores = lossTestTapeType_ + 1;
    const int32_t offset = lossTestCurrentPosition_ - lossTestStartNumber_;
    fibre = lossTestStartNumber_ + offset / cores;
    core = lossTestTapeType_ != 0 ? offset % cores + 1 : 0;
}

int32_t CPowerMeterData::GetLossTestStartNumber() const
{
    std::lock_guard lock(mutex_);
    return lossTestStartNumber_;
}

int32_t CPowerMeterData::GetLossTestTapeType() const
{
    std::lock_guard lock(mutex_);
    return lossTestTapeType_;
}

int32_t CPowerMeterData::GetLossTestFiberCount() const
{
    std::lock_guard lock(mutex_);
    return lossTestFiberCount_;
}

// The result depends on the tape type in force, so the count read back can differ from n. Callers
// that show or use it should read it with GetLossTestFiberCount.
int32_t CPowerMeterData::GetLossTestCoreCount() const
{
    std::lock_guard lock(mutex_);
    // For single fibres this equals the fibre count; 12 tapes of 8 cores give 96.
    return lossTestFiberCount_ * (lossTestTapeType_ + 1);
}

int32_t CPowerMeterData::GetLossTestCurrentPosition() const
{
    std::lock_guard lock(mutex_);
    return lossTestCurrentPosition_;
}

bool CPowerMeterData::SetLossTestCurrentPosition(int32_t position)
{
    std::lock_guard lock(mutex_);
    if (position < lossTestStartNumber_ || position > LastLossTestPositionLocked()) {
        return false;
    }
    lossTestCurrentPosition_ = position;
    return true;
}

// ---- Channel set ----

uint16_t CPowerMeterData::GetChannelCount() const
{
    std::lock_guard lock(mutex_);
    return channelCount_;
}

bool CPowerMeterData::SetChannelCount(uint16_t count)
{
    // StoreLossTestReading uses this count as its loop bound over three-element arrays, so the
    // limit here is what keeps its indexes in range. A count of 0 is accepted and makes that
    // function store nothing and return true.
    if (count > kPowerMeterChannels) {
        return false;
    }
    std::lock_guard lock(mutex_);
    channelCount_ = count;
    return true;
}

uint16_t CPowerMeterData::GetCurrentChannel() const
{
    std::lock_guard lock(mutex_);
    return currentChannel_;
}

bool CPowerMeterData::SetCurrentChannel(uint16_t channel)
{
    if (channel >= kPowerMeterChannels) {
        return false;
    }
    std::lock_guard lock(mutex_);
    currentChannel_ = channel;
    return true;
}

int32_t CPowerMeterData::GetChannelWavelength(uint16_t channel) const
{
    std::lock_guard lock(mutex_);
    return channel < kPowerMeterChannels ? channelWavelength_[channel] : 0;
}

bool CPowerMeterData::SetChannelWavelength(uint16_t channel, int32_t nm)
{
    if (channel >= kPowerMeterChannels) {
        return false;
    }
    std::lock_guard lock(mutex_);
    channelWavelength_[channel] = nm;
    return true;
}

int32_t CPowerMeterData::GetChannelReference(uint16_t channel) const
{
    std::lock_guard lock(mutex_);
    return channel < kPowerMeterChannels ? channelReference_[channel] : 0;
}

bool CPowerMeterData::SetChannelReference(uint16_t channel, int32_t value)
{
    if (channel >= kPowerMeterChannels) {
        return false;
    }
    std::lock_guard lock(mutex_);
    channelReference_[channel] = value;
    return true;
}

void CPowerMeterData::TakeChannelReferences()
{
    std::lock_guard lock(mutex_);
    // All three channels are taken, whatever the announced channel count, and under one lock, so
    // the references belong to the same moment.
    for (int32_t channel = 0; channel < kPowerMeterChannels; ++channel) {
        channelReference_[channel] = channels_[channel].Average();
    }
}

bool CPowerMeterData::IsLossTestCaptureArmed() const
{
    std::lock_guard lock(mutex_);
    return lossTestCaptureArmed_ != 0;
}

void CPowerMeterData::SetLossTestCaptureArmed(bool armed)
{
    std::lock_guard lock(mutex_);
    lossTestCaptureArmed_ = armed ? 1 : 0;
}

bool CPowerMeterData::IsLossTestRunning() const
{
    std::lock_guard lock(mutex_);
    return lossTestRunning_ != 0;
}

void CPowerMeterData::SetLossTestRunFlag(bool running)
{
    std::lock_guard lock(mutex_);
    lossTestRunning_ = running ? 1 : 0;
}

// ---- Results ----

const LossTestResultRecord* CPowerMeterData::RecordAtLocked(int32_t fibre, int32_t coreIndex) const
{
    // Fibre numbers can come straight from a caller, so the subtraction is done in 64 bits, where
    // even the lowest int32_t value cannot overflow.
    const int64_t row = static_cast<int64_t>(fibre) - lossTestStartNumber_;
    if (row < 0 || row >= kLossTestFibres || coreIndex < 0 || coreIndex >= kLossTestCores) {
        return nullptr;
    }
    return &lossTestResults_[row][coreIndex];
}

LossTestResultRecord* CPowerMeterData::RecordAtLocked(int32_t fibre, int32_t coreIndex)
{
    // Casting const away is allowed because this overload runs only on a non-const object; it
    // keeps the bounds check in a single body.
    return const_cast<LossTestResultRecord*>(std::as_const(*this).RecordAtLocked(fibre, coreIndex));
}

// Finds the record of the current position by the same division as GetLossTestCurrentFiber, but
// with a 0-based core. With start 1 and 4 cores, position 7 has offset 6 and gives fibre 2, core
// index 2, which is row 1, column 2. Callers must handle a null result.
const LossTestResultRecord* CPowerMeterData::CurrentRecordLocked() const
{
    const int32_t cores = lossTestTapeType_ + 1;
    const int32_t offset = lossTestCurrentPosition_ - lossTestStartNumber_;
    if (offset < 0) {
        return nullptr;
    }
    return RecordAtLocked(lossTestStartNumber_ + offset / cores, offset % cores);
}

LossTestResultRecord* CPowerMeterData::CurrentRecordLocked()
{
    return const_cast<LossTestResultRecord*>(std::as_const(*this).CurrentRecordLocked());
}

bool CPowerMeterData::GetLossTestResult(int32_t fibre, int32_t coreIndex, LossTestResultRecord& out) const
{
    std::lock_guard lock(mutex_);
    const LossTestResultRecord* record = RecordAtLocked(fibre, coreIndex);
    if (record == nullptr) {
        return false;
    }
    // The record is copied out under the lock, so the caller works on a consistent snapshot that
    // later stores do not change.
    out = *record;
    return true;
}

bool CPowerMeterData::GetCurrentLossTestResult(LossTestResultRecord& out) const
{
    std::lock_guard lock(mutex_);
    const LossTestResultRecord* record = CurrentRecordLocked();
    if (record == nullptr) {
        return false;
    }
    out = *record;
    return true;
}

bool CPowerMeterData::IsFiberSkipped(int32_t fibre, int32_t coreIndex) const
{
    std::lock_guard lock(mutex_);
    const LossTestResultRecord* record = RecordAtLocked(fibre, coreIndex);
    // A record outside the table answers false, the same as one that is not skipped.
    return record != nullptr && record->skip != 0;
}

bool CPowerMeterData::SetFiberSkipped(int32_t fibre, int32_t coreIndex, uint8_t flag)
{
    std::lock_guard lock(mutex_);
    LossTestResultRecord* record = RecordAtLocked(fibre, coreIndex);
    if (record == nullptr) {
        return false;
    }
    // Only the mark changes: readings already in the record stay, and clearing the mark makes its
    // free slots count again in HasRoomForReadings.
    record->skip = flag;
    return true;
}

bool CPowerMeterData::IsCurrentFiberSkipped() const
{
    std::lock_guard lock(mutex_);
    const LossTestResultRecord* record = CurrentRecordLocked();
    return record != nullptr && record->skip != 0;
}

bool CPowerMeterData::SetCurrentFiberSkipped(uint8_t flag)
{
    std::lock_guard lock(mutex_);
    LossTestResultRecord* record = CurrentRecordLocked();
    if (record == nullptr) {
        return false;
    }
    record->skip = flag;
    return true;
}

bool CPowerMeterData::HasMeasurement(int32_t fibre, int32_t coreIndex) const
{
    std::lock_guard lock(mutex_);
    const LossTestResultRecord* record = RecordAtLocked(fibre, coreIndex);
    return record != nullptr && LossTestAnyMeasured(*record);
}

bool CPowerMeterData::HasCurrentMeasurement() const
{
    std::lock_guard lock(mutex_);
    const LossTestResultRecord* record = CurrentRecordLocked();
    return record != nullptr && LossTestAnyMeasured(*record);
}

// Meant to be asked before StoreLossTestReading, which can stop partway when slots run out. The
// lock is released between the two calls, so the store still checks each slot itself.
bool CPowerMeterData::HasRoomForReadings() const
{
    std::lock_guard lock(mutex_);
    const LossTestResultRecord* record = CurrentRecordLocked();
    return record != nullptr && record->skip == 0 && LossTestFreeSlotCount(*record) >= channelCount_;
}

bool CPowerMeterData::HasRoomForCount(int32_t n) const
{
    std::lock_guard lock(mutex_);
    const LossTestResultRecord* record = CurrentRecordLocked();
    return record != nullptr && record->skip == 0 && LossTestFreeSlotCount(*record) >= n;
}

bool CPowerMeterData::ClearCurrentFiberResult(int32_t slot)
{
    std::lock_guard lock(mutex_);
    LossTestResultRecord* record = CurrentRecordLocked();
    if (record == nullptr || !LossTestIsSlot(slot)) {
        return false;
    }
    // Only the one slot is emptied; the other slots and the skip mark remain.
    LossTestClearSlot(*record, slot);
    return true;
}

// Records the far-end light source's channels in one go, taking wavelength and reference from the
// announced channel set rather than the setting slots. When slots run out partway it returns
// false, but the channels already stored remain. The skip mark is not consulted here;
// HasRoomForReadings does that.
bool CPowerMeterData::StoreLossTestReading()
{
    std::lock_guard lock(mutex_);
    LossTestResultRecord* record = CurrentRecordLocked();
    if (record == nullptr) {
        return false;
    }
    for (int32_t channel = 0; channel < channelCount_; ++channel) {
        // Looked up again for each channel, because the previous pass has just filled the slot it
        // found.
        const int32_t slot = LossTestFreeSlot(*record);
        if (slot < 0) {
            return false;
        }
        // A fresh copy per channel, since GetPowerInUnit may change the unit it is given. The
        // stored unit must therefore be read after the conversion, and the object's own setting
        // stays as it was.
        uint16_t unit = unitForAuto_;
        record->measured[slot] = 1;
        record->wavelength[slot] = channelWavelength_[channel];
        // With unit 0 the result is relative: an average of -21500 against a reference of -20000
        // stores -1500, a level of -1.5 dB.
        record->power[slot] = GetPowerInUnit(channels_[channel].Average(), unit, channelReference_[channel]);
        record->unit[slot] = unit;
        record->modulation[slot] = 0;
        record->reference[slot] = channelReference_[channel];
        // The calibration offset is the one value taken from the setting slot of the same index.
        record->offset[slot] = slots_[channel].calibrationOffset;
        record->time[slot] = LossTestNow();
    }
    return true;
}

// The counterpart of StoreLossTestReading for one channel: wavelength and reference come from the
// setting slot, the unit is the general display unit and the modulation is the one set. Like that
// function, it does not look at the skip mark.
bool CPowerMeterData::StoreReadingAtCurrent(uint16_t channel)
{
    if (channel >= kPowerMeterChannels) {
        return false;
    }
    std::lock_guard lock(mutex_);
    LossTestResultRecord* record = CurrentRecordLocked();
    // A missing record and a full one both end as -1, so a single test refuses both before
    // anything is written.
    const int32_t slot = record != nullptr ? LossTestFreeSlot(*record) : -1;
    if (slot < 0) {
        return false;
    }
    const SettingSlot& setting = slots_[channel];
    uint16_t unit = unit_;
    record->measured[slot] = 1;
    record->wavelength[slot] = setting.wavelength;
    record->power[slot] = GetPowerInUnit(channels_[channel].Average(), unit, setting.reference);
    record->unit[slot] = unit;
    record->modulation[slot] = modulation_;
    record->reference[slot] = setting.reference;
    record->offset[slot] = setting.calibrationOffset;
    record->time[slot] = LossTestNow();
    return true;
}

// Copies one slot to the same slot number of the addressed record, replacing whatever was there
// rather than looking for a free slot. Both checks come before the first write, so a refused
// reading changes nothing.
bool CPowerMeterData::PutReadingLocked(const LossTestReadingRecord& reading, int32_t coreIndex, bool withSkip)
{
    LossTestResultRecord* record = RecordAtLocked(reading.fibre, coreIndex);
    if (record == nullptr || !LossTestIsSlot(reading.slot)) {
        return false;
    }
    LossTestCopySlot(*record, reading.record, reading.slot);
    if (withSkip) {
        record->skip = reading.record.skip;
    }
    return true;
}

bool CPowerMeterData::PutReading(const LossTestReadingRecord& reading)
{
    std::lock_guard lock(mutex_);
    return PutReadingLocked(reading, reading.core, false);
}

bool CPowerMeterData::PutReadingFromLink(const LossTestReadingRecord& reading)
{
    std::lock_guard lock(mutex_);
    // Converts the link's core number to an index. Single fibres use column 0 whatever core is
    // given; with tapes core 1 becomes 0, and a core of 0 or less becomes -1, which RecordAtLocked
    // refuses.
    return PutReadingLocked(reading, lossTestTapeType_ == 0 ? 0 : reading.core > 0 ? reading.core - 1 : -1, true);
}

// Empties the records only; start number, tape type, fibre count and current position are kept,
// unlike ResetLossTest.
void CPowerMeterData::ClearLossTestResults()
{
    std::lock_guard lock(mutex_);
    LossTestClearAll(lossTestResults_);
}
