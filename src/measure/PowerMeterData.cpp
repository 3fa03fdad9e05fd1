/*
 * Holds the power meter's settings, averaged channel readings, held extremes and module
 * calibration, and guards them with one mutex_. A reading enters through AddChannelReading, goes
 * into that channel's averager, and the resulting average updates the held minimum and maximum;
 * GetChannelPower and JudgeChannelPower read the same average back. Changing a wavelength, the
 * modulation or an offset also restarts or shifts the averagers, so settings and readings stay
 * coupled. Accessors lock for themselves, while helpers ending in Locked expect the caller to hold
 * mutex_. Calibration and correction tables can be saved and restored together as one record.
 */
#include "measure/PowerMeterData.h"

#include "platform/values/ValueTexts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kPowerMeterDefaultWavelength = 1310;
constexpr int32_t kPowerMeterDefaultReference = -3000;
constexpr int32_t kPowerMeterDefaultUpper = -5000;
constexpr int32_t kPowerMeterDefaultLower = -28000;
constexpr int32_t kPowerMeterLowestLevel = -80000;
constexpr int32_t kPowerMeterHighestLevel = 40000;

bool PowerMeterIsDetector(uint16_t detector)
{
    return detector < kPowerMeterDetectors;
}

bool PowerMeterIsChannel(uint16_t channel)
{
    return channel < kPowerMeterChannels;
}

// The index of (detector, range) in tables A to C, or -1 outside them.
int32_t PowerMeterRangeCell(uint16_t detector, uint16_t range)
{
    return PowerMeterIsDetector(detector) && range < kPowerMeterRanges ? detector * kPowerMeterRanges + range : -1;
}

// Extends the (detector, range) cell by a third index for tableD. With M modulations, cell 2
// covers entries 2M to 3M - 1. A bad detector, range or modulation gives -1, which callers must
// test before indexing.
int32_t PowerMeterModulationCell(uint16_t detector, uint16_t range, uint16_t modulation)
{
    const int32_t cell = PowerMeterRangeCell(detector, range);
    return cell >= 0 && modulation < kPowerMeterModulations ? cell * kPowerMeterModulations + modulation : -1;
}

// A text field keeps at most width - 1 characters and always ends in 0.
void PowerMeterStoreText(char* field, size_t width, const char* text)
{
    // Clearing the whole field first leaves no tail of a longer old text and supplies the closing
    // 0, since at most width - 1 characters are copied over it. A null text therefore stores an
    // empty one. text must not point into field, as it would be wiped before the copy.
    std::memset(field, 0, width);
    if (text != nullptr) {
        std::memcpy(field, text, strnlen(text, width - 1));
    }
}

// The field length is bounded by width, so a field without a closing 0 is not read past its end.
// snprintf cuts the text to fit and terminates it: "ABCDEF" into a 4-byte buffer gives "ABC". A
// null buffer or zero size writes nothing, and the result is 0 in that case too.
int32_t PowerMeterCopyText(const char* field, size_t width, char* buffer, size_t size)
{
    if (buffer != nullptr && size > 0) {
        std::snprintf(buffer, size, "%.*s", static_cast<int>(strnlen(field, width)), field);
    }
    return 0;
}

// A calibration block copied in from a record may hold text that fills its field to the last byte.
// Forcing the last byte to 0 costs such a text its final character but makes each field a proper C
// string.
void PowerMeterTerminateTexts(PowerMeterCalibration& c)
{
    for (int32_t d = 0; d < kPowerMeterDetectors; ++d) {
        c.modelText[d][kPowerMeterModelSize - 1] = 0;
        c.idText[d][kPowerMeterIdSize - 1] = 0;
        c.shortIdText[d][kPowerMeterShortIdSize - 1] = 0;
    }
    c.moduleText[kPowerMeterModuleTextSize - 1] = 0;
    c.moduleText2[kPowerMeterModuleText2Size - 1] = 0;
}

} // namespace

// One flag shared by all CPowerMeterData objects. It is atomic because mutex_ belongs to a single
// object and could not guard it.
std::atomic<uint8_t> CPowerMeterData::function59Flag_{0};

CPowerMeterData::CPowerMeterData()
{
    for (ChannelAverager& channel : channels_) {
        channel.Restart();
        // A window of 1 matches the averageTimes_ value of 1 filled in below; the two describe the
        // same setting and are meant to agree.
        channel.SetWindow(1);
    }
    averageTimes_.fill(1);
    calibration_.tableA.fill(0);
    calibration_.tableB.fill(0);
    modulePresent_ = 0;
    ResetSettings();
    ResetLossTest();
    ResetCorrectionTables();
    // The lock is taken only now because ResetSettings and ResetCorrectionTables above lock mutex_
    // themselves.
    std::lock_guard lock(mutex_);
    maxMinPaused_ = 1;
    calibration_.calibrationWordE = 0;
    lossTestCaptureArmed_ = 0;
    lossTestRunning_ = 0;
    calibration_.moduleOptionFlag = 0;
}

// ---- Settings backup ----

void CPowerMeterData::SaveRecord(PowerMeterDataRecord& record) const
{
    // Both copies are made under one lock, so the calibration and the correction tables in the
    // record belong to the same moment.
    std::lock_guard lock(mutex_);
    record.calibration = calibration_;
    std::copy(corrections_.begin(), corrections_.end(), record.corrections);
}

// Only the correction tables are judged. The calibration words, tables and texts are accepted with
// whatever values they carry.
bool CPowerMeterData::IsValidRecord(const PowerMeterDataRecord& record)
{
    return std::all_of(std::begin(record.corrections), std::end(record.corrections),
                       [](const WavelengthCorrectionTable& table) { return table.IsValid(); });
}

bool CPowerMeterData::RestoreRecord(const PowerMeterDataRecord& record)
{
    // Validation comes before the first write, so a refused record leaves the current calibration
    // and corrections as they were. Settings and averaged readings are not part of the record and
    // stay unchanged either way.
    if (!IsValidRecord(record)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    calibration_ = record.calibration;
    PowerMeterTerminateTexts(calibration_);
    std::copy(std::begin(record.corrections), std::end(record.corrections), corrections_.begin());
    return true;
}

// ---- Settings ----

uint16_t CPowerMeterData::GetHeaderWord() const
{
    std::lock_guard lock(mutex_);
    return headerWord_;
}

int32_t CPowerMeterData::GetSettingWavelength(uint16_t slot) const
{
    std::lock_guard lock(mutex_);
    return PowerMeterIsChannel(slot) ? slots_[slot].wavelength : 0;
}

bool CPowerMeterData::SetSettingWavelength(uint16_t slot, int32_t nm)
{
    if (!PowerMeterIsChannel(slot)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // Readings taken at the old wavelength must not be averaged with those at the new one. Setting
    // the same value again leaves the running average alone.
    if (slots_[slot].wavelength != nm) {
        channels_[slot].Restart();
    }
    slots_[slot].wavelength = nm;
    return true;
}

uint16_t CPowerMeterData::GetModulation() const
{
    std::lock_guard lock(mutex_);
    return modulation_;
}

int32_t CPowerMeterData::SetModulation(uint16_t value)
{
    std::lock_guard lock(mutex_);
    // Modulation is one setting for the whole meter, so a change restarts the averager of every
    // channel, not just one. The return value is 1 whether or not anything changed.
    if (modulation_ != value) {
        for (ChannelAverager& channel : channels_) {
            channel.Restart();
        }
    }
    modulation_ = value;
    return 1;
}

// Generates a getter and a setter for one level field of a slot. Values outside the limits are
// refused, not clamped, and the limits themselves are allowed: after ResetSettings, -80000 and
// 40000 are stored while 40001 returns false. The limits are members, so the test has to run under
// the lock.
#define POWER_METER_LEVEL_SETTING(Name, field)                                   \
    int32_t CPowerMeterData::Get##Name(uint16_t slot) const                      \
    {                                                                            \
        std::lock_guard lock(mutex_);                                            \
        return PowerMeterIsChannel(slot) ? slots_[slot].field : 0;               \
    }                                                                            \
    bool CPowerMeterData::Set##Name(uint16_t slot, int32_t value)                \
    {                                                                            \
        std::lock_guard lock(mutex_);                                            \
        if (!PowerMeterIsChannel(slot) || value < minimumLevel_ || value > maximumLevel_) { \
            return false;                                                        \
        }                                                                        \
        slots_[slot].field = value;                                              \
        return true;                                                             \
    }
// This line yields GetReference and SetReference on slots_[slot].reference; the next two follow
// the same pattern. A text search for the full method names will not find these definitions.
POWER_METER_LEVEL_SETTING(Reference, reference)
POWER_METER_LEVEL_SETTING(UpperThreshold, upperThreshold)
POWER_METER_LEVEL_SETTING(LowerThreshold, lowerThreshold)
#undef POWER_METER_LEVEL_SETTING

int32_t CPowerMeterData::GetCalibrationOffset(uint16_t slot) const
{
    std::lock_guard lock(mutex_);
    return PowerMeterIsChannel(slot) ? slots_[slot].calibrationOffset : 0;
}

bool CPowerMeterData::SetCalibrationOffset(uint16_t slot, int32_t value)
{
    if (!PowerMeterIsChannel(slot)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // Only the change is passed on, so it must be computed before the old offset is overwritten.
    // Going from 100 to 250 shifts by 150, and setting 250 again shifts by 0. The averager keeps
    // its readings and is moved instead of restarted.
    const int32_t delta = value - slots_[slot].calibrationOffset;
    slots_[slot].calibrationOffset = value;
    channels_[slot].Shift(delta);
    heldMinimum_ += delta;
    heldMaximum_ += delta;
    return true;
}

uint16_t CPowerMeterData::GetUnit() const
{
    std::lock_guard lock(mutex_);
    return unit_;
}

void CPowerMeterData::SetUnit(uint16_t unit)
{
    std::lock_guard lock(mutex_);
    unit_ = unit;
}

uint16_t CPowerMeterData::GetUnitForAuto() const
{
    std::lock_guard lock(mutex_);
    return unitForAuto_;
}

void CPowerMeterData::SetUnitForAuto(uint16_t unit)
{
    std::lock_guard lock(mutex_);
    unitForAuto_ = unit;
}

uint16_t CPowerMeterData::GetAutoRange() const
{
    std::lock_guard lock(mutex_);
    return autoRange_;
}

void CPowerMeterData::SetAutoRange(uint16_t value)
{
    std::lock_guard lock(mutex_);
    autoRange_ = value;
}

uint16_t CPowerMeterData::GetDetectorRange(uint16_t detector) const
{
    std::lock_guard lock(mutex_);
    return PowerMeterIsDetector(detector) ? detectorRange_[detector] : 0;
}

bool CPowerMeterData::SetDetectorRange(uint16_t detector, uint16_t range)
{
    if (!PowerMeterIsDetector(detector)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    detectorRange_[detector] = range;
    return true;
}

int32_t CPowerMeterData::GetMinimumLevel() const
{
    std::lock_guard lock(mutex_);
    return minimumLevel_;
}

int32_t CPowerMeterData::GetMaximumLevel() const
{
    std::lock_guard lock(mutex_);
    return maximumLevel_;
}

// ---- Channels ----

int32_t CPowerMeterData::GetAverageTimes(uint16_t channel) const
{
    std::lock_guard lock(mutex_);
    return PowerMeterIsChannel(channel) ? averageTimes_[channel] : 0;
}

// The averager decides whether n is acceptable. If it refuses, averageTimes_ and the held extremes
// stay as they were, so the stored count keeps describing the last accepted window. On success the
// hold is restarted, because the average it follows is now formed over a different window.
bool CPowerMeterData::SetAverageTimes(uint16_t channel, int32_t n)
{
    if (!PowerMeterIsChannel(channel)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    if (!channels_[channel].SetWindow(n)) {
        return false;
    }
    averageTimes_[channel] = n;
    RestartHoldLocked(channel);
    return true;
}

// Pushes the stored counts back into the averagers, for instance after ResetChannelAveraging has
// set their windows to 1. It takes no lock of its own, since both calls inside lock mutex_. Where
// max/min mode is on, each accepted count also restarts that channel's hold.
void CPowerMeterData::ReapplyAverageTimes()
{
    for (uint16_t channel = 0; channel < kPowerMeterChannels; ++channel) {
        SetAverageTimes(channel, GetAverageTimes(channel));
    }
}

bool CPowerMeterData::AddChannelReading(uint16_t channel, int32_t value)
{
    if (!PowerMeterIsChannel(channel)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    channels_[channel].Add(value);
    // The extremes below follow the channel's average, not the raw reading, so the averaging
    // window influences what is held.
    const int32_t average = channels_[channel].Average();
    if (maxMinMode_ == 1) {
        heldMinimum_ = std::min(heldMinimum_, average);
        heldMaximum_ = std::max(heldMaximum_, average);
    }
    if (maxMinPaused_ == 0) {
        // Channel 0 uses the main held pair and the others use the per-channel arrays, which start
        // at channel 1: channel 2 lives at index 1. The same mapping appears in RestartHoldLocked
        // and SetMaxMinPaused and must stay identical in all three.
        int32_t& minimum = channel == 0 ? heldMinimum_ : channelHeldMinimum_[channel - 1];
        int32_t& maximum = channel == 0 ? heldMaximum_ : channelHeldMaximum_[channel - 1];
        minimum = std::min(minimum, average);
        maximum = std::max(maximum, average);
    }
    return true;
}

// An unknown channel gives kNoPowerValue instead of the 0 that other getters return, because 0
// lies inside the default level limits and would pass for a real reading.
int32_t CPowerMeterData::GetChannelPower(uint16_t channel) const
{
    std::lock_guard lock(mutex_);
    return PowerMeterIsChannel(channel) ? channels_[channel].Average() : lumidoc::values::kNoPowerValue;
}

// averageTimes_ is deliberately not part of this reset: GetAverageTimes goes on reporting the
// earlier counts although the windows are now 1, and ReapplyAverageTimes can bring those windows
// back.
void CPowerMeterData::ResetChannelAveraging()
{
    std::lock_guard lock(mutex_);
    detectorRaw_.fill(0);
    for (ChannelAverager& channel : channels_) {
        channel.Restart();
        channel.SetWindow(1);
    }
}

// Returns 1 above the maximum level, 2 within the limits, and 0 for an unknown channel, no
// reading, or an average at or below the minimum. With the default limits 40001 gives 1, 40000
// gives 2 and -80000 gives 0, so the upper limit counts as inside and the lower one does not.
int32_t CPowerMeterData::JudgeChannelPower(uint16_t channel) const
{
    std::lock_guard lock(mutex_);
    if (!PowerMeterIsChannel(channel)) {
        return 0;
    }
    const int32_t average = channels_[channel].Average();
    // The no-reading marker is sorted out before the comparisons so that it is not judged as if it
    // were a level.
    if (average == lumidoc::values::kNoPowerValue) {
        return 0;
    }
    if (average > maximumLevel_) {
        return 1;
    }
    return average > minimumLevel_ ? 2 : 0;
}

int32_t CPowerMeterData::GetDetectorRawValue(uint16_t detector) const
{
    std::lock_guard lock(mutex_);
    return PowerMeterIsDetector(detector) ? detectorRaw_[detector] : 0;
}

int32_t CPowerMeterData::SetDetectorRawValue(uint16_t detector, int32_t value)
{
    if (!PowerMeterIsDetector(detector)) {
        return 0;
    }
    std::lock_guard lock(mutex_);
    detectorRaw_[detector] = value;
    return 1;
}

// ---- Max/min hold ----

void CPowerMeterData::RestartHoldLocked(uint16_t channel)
{
    // The caller must already hold mutex_. With the mode off, the held values are left as they
    // are.
    if (maxMinMode_ != 1) {
        return;
    }
    const int32_t average = channels_[channel].Average();
    // Both extremes start from the present average, so the hold spans nothing yet and widens with
    // later readings.
    if (channel == 0) {
        heldMinimum_ = heldMaximum_ = average;
    } else {
        channelHeldMinimum_[channel - 1] = channelHeldMaximum_[channel - 1] = average;
    }
}

bool CPowerMeterData::IsMaxMinModeOn() const
{
    std::lock_guard lock(mutex_);
    return maxMinMode_ == 1;
}

void CPowerMeterData::SetMaxMinMode(uint16_t mode)
{
    std::lock_guard lock(mutex_);
    // The mode is stored first because RestartHoldLocked tests it: switching to 1 reseeds channel
    // 0's pair, other values leave it alone. Only the low byte counts, so 0x0101 also switches the
    // mode on.
    maxMinMode_ = mode & 0xFF;
    RestartHoldLocked(0);
}

// A nonzero flag stops the per-channel tracking and keeps the values held so far. Zero resumes it
// and first reseeds the extremes of every channel from the current averages, which discards what
// was held before. While maxMinMode_ is 1, the main pair goes on being updated even when this flag
// is set.
void CPowerMeterData::SetMaxMinPaused(int32_t flag)
{
    std::lock_guard lock(mutex_);
    maxMinPaused_ = flag;
    if (flag != 0) {
        return;
    }
    heldMinimum_ = heldMaximum_ = channels_[0].Average();
    for (int32_t i = 0; i < kPowerMeterChannels - 1; ++i) {
        channelHeldMinimum_[i] = channelHeldMaximum_[i] = channels_[i + 1].Average();
    }
}

int32_t CPowerMeterData::GetHeldMinimum() const
{
    std::lock_guard lock(mutex_);
    return heldMinimum_;
}

int32_t CPowerMeterData::GetHeldMaximum() const
{
    std::lock_guard lock(mutex_);
    return heldMaximum_;
}

// index counts from channel 1, so index 0 is channel 1; channel 0 is read through GetHeldMinimum.
// An index past the array gives 0, which can't be told from a held value of 0.
int32_t CPowerMeterData::GetChannelHeldMinimum(uint16_t index) const
{
    std::lock_guard lock(mutex_);
    return index < channelHeldMinimum_.size() ? channelHeldMinimum_[index] : 0;
}

int32_t CPowerMeterData::GetChannelHeldMaximum(uint16_t index) const
{
    std::lock_guard lock(mutex_);
    return index < channelHeldMaximum_.size() ? channelHeldMaximum_[index] : 0;
}

// ---- Wavelength correction ----

bool CPowerMeterData::LoadCorrectionTable(uint16_t detector, int32_t n, const int32_t* x, const int32_t* y)
{
    if (!PowerMeterIsDetector(detector)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    return corrections_[detector].Load(n, x, y);
}

// n, x and y are left unwritten when the detector is unknown. Otherwise both arrays are copied at
// full kCapacity, whatever the count, so the caller should go by n and not by the array size.
bool CPowerMeterData::GetCorrectionTable(uint16_t detector, int32_t& n,
                                         int32_t (&x)[WavelengthCorrectionTable::kCapacity],
                                         int32_t (&y)[WavelengthCorrectionTable::kCapacity]) const
{
    if (!PowerMeterIsDetector(detector)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    const WavelengthCorrectionTable& table = corrections_[detector];
    n = table.count;
    std::copy(std::begin(table.wavelengths), std::end(table.wavelengths), x);
    std::copy(std::begin(table.values), std::end(table.values), y);
    return true;
}

// An unknown detector gives a correction of 0. The lookup runs under the lock, so it can't meet a
// table that LoadCorrectionTable or SetCorrectionPoint is halfway through changing.
int32_t CPowerMeterData::GetWavelengthCorrection(uint16_t detector, int32_t nm) const
{
    if (!PowerMeterIsDetector(detector)) {
        return 0;
    }
    std::lock_guard lock(mutex_);
    return corrections_[detector].Lookup(nm);
}

bool CPowerMeterData::SetCorrectionPoint(uint16_t detector, int32_t nm, int32_t value)
{
    if (!PowerMeterIsDetector(detector)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    return corrections_[detector].SetPoint(nm, value);
}

void CPowerMeterData::ResetCorrectionTables()
{
    std::lock_guard lock(mutex_);
    for (WavelengthCorrectionTable& table : corrections_) {
        table.Reset();
    }
}

// ---- Module calibration ----

int64_t CPowerMeterData::GetCalibrationTime() const
{
    std::lock_guard lock(mutex_);
    return calibration_.calibrationTime;
}

void CPowerMeterData::SetCalibrationTime(uint32_t low, uint32_t high)
{
    std::lock_guard lock(mutex_);
    // high is widened before the shift, since shifting a 32-bit value by 32 is undefined. A high
    // word of 1 and a low word of 5 give 4294967301.
    calibration_.calibrationTime = static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}

// Generates a getter and setter for a calibration word kept per detector. The value itself is not
// range-checked; only a bad detector makes the setter return false or the getter return 0.
#define POWER_METER_DETECTOR_WORD(Name, field)                                      \
    int32_t CPowerMeterData::Get##Name(uint16_t detector) const                     \
    {                                                                               \
        std::lock_guard lock(mutex_);                                               \
        return PowerMeterIsDetector(detector) ? calibration_.field[detector] : 0;   \
    }                                                                               \
    bool CPowerMeterData::Set##Name(uint16_t detector, int32_t value)               \
    {                                                                               \
        if (!PowerMeterIsDetector(detector)) {                                      \
            return false;                                                           \
        }                                                                           \
        std::lock_guard lock(mutex_);                                               \
        calibration_.field[detector] = value;                                       \
        return true;                                                                \
    }
POWER_METER_DETECTOR_WORD(DetectorCalibrationWord, detectorCalibrationWord)
POWER_METER_DETECTOR_WORD(DetectorCalibrationWord2, detectorCalibrationWord2)
#undef POWER_METER_DETECTOR_WORD

#define POWER_METER_RANGE_TABLE(Table, field)                                            \
    int32_t CPowerMeterData::GetCalibrationTable##Table##At(uint16_t detector, uint16_t range) const \
    {                                                                                    \
        std::lock_guard lock(mutex_);                                                    \
        const int32_t cell = PowerMeterRangeCell(detector, range);                       \
        return cell >= 0 ? calibration_.field[cell] : 0;                                 \
    }
POWER_METER_RANGE_TABLE(A, tableA)
POWER_METER_RANGE_TABLE(B, tableB)
POWER_METER_RANGE_TABLE(C, tableC)
#undef POWER_METER_RANGE_TABLE

bool CPowerMeterData::SetCalibrationTableA(uint16_t detector, int32_t value, uint16_t range)
{
    // The cell depends on the arguments and constants alone, so it can be computed and refused
    // before the lock is taken.
    const int32_t cell = PowerMeterRangeCell(detector, range);
    if (cell < 0) {
        return false;
    }
    std::lock_guard lock(mutex_);
    calibration_.tableA[cell] = value;
    return true;
}

bool CPowerMeterData::SetCalibrationTableB(uint16_t detector, int32_t value, uint16_t range)
{
    const int32_t cell = PowerMeterRangeCell(detector, range);
    if (cell < 0) {
        return false;
    }
    std::lock_guard lock(mutex_);
    calibration_.tableB[cell] = value;
    return true;
}

// Here range comes before value, whereas the setters of tables A and B take value before range.
// Both are integers that convert silently, so swapped arguments still compile.
bool CPowerMeterData::SetCalibrationTableC(uint16_t detector, uint16_t range, int32_t value)
{
    const int32_t cell = PowerMeterRangeCell(detector, range);
    if (cell < 0) {
        return false;
    }
    std::lock_guard lock(mutex_);
    calibration_.tableC[cell] = value;
    return true;
}

int32_t CPowerMeterData::GetCalibrationTableDAt(uint16_t detector, uint16_t range, uint16_t modulation) const
{
    std::lock_guard lock(mutex_);
    const int32_t cell = PowerMeterModulationCell(detector, range, modulation);
    return cell >= 0 ? calibration_.tableD[cell] : 0;
}

// The four-part call writes a single entry of the flat tableD. Reading and writing share
// PowerMeterModulationCell, so a change of layout belongs there and not in either accessor.
bool CPowerMeterData::SetCalibrationTableD(uint16_t detector, uint16_t range, uint16_t modulation, int32_t value)
{
    const int32_t cell = PowerMeterModulationCell(detector, range, modulation);
    if (cell < 0) {
        return false;
    }
    std::lock_guard lock(mutex_);
    calibration_.tableD[cell] = value;
    return true;
}

// The letter is pasted into both the method names and the field name. These setters return 0 after
// storing, unlike SetModulation, which returns 1, so the result can't be tested the same way.
#define POWER_METER_MODULE_WORD(Letter)                                 \
    uint16_t CPowerMeterData::GetCalibrationWord##Letter() const        \
    {                                                                   \
        std::lock_guard lock(mutex_);                                   \
        return calibration_.calibrationWord##Letter;                    \
    }                                                                   \
    int32_t CPowerMeterData::SetCalibrationWord##Letter(uint16_t value) \
    {                                                                   \
        std::lock_guard lock(mutex_);                                   \
        calibration_.calibrationWord##Letter = value;                   \
        return 0;                                                       \
    }
// Words set through these methods do not outlast the resets: ResetSettings rewrites E and C,
// ResetMeasurementState rewrites A, and ResetCalibrationData rewrites B and C.
POWER_METER_MODULE_WORD(A)
POWER_METER_MODULE_WORD(E)
POWER_METER_MODULE_WORD(B)
POWER_METER_MODULE_WORD(C)
#undef POWER_METER_MODULE_WORD

#define POWER_METER_INDEXED_TEXT(Name, field, width)                                        \
    int32_t CPowerMeterData::Get##Name(uint16_t index, char* buffer, size_t size) const     \
    {                                                                                       \
        std::lock_guard lock(mutex_);                                                       \
        return PowerMeterCopyText(PowerMeterIsDetector(index) ? calibration_.field[index] : "", width, buffer, size); \
    }                                                                                       \
    int32_t CPowerMeterData::Set##Name(uint16_t index, const char* text)                    \
    {                                                                                       \
        if (PowerMeterIsDetector(index)) {                                                  \
            std::lock_guard lock(mutex_);                                                   \
            PowerMeterStoreText(calibration_.field[index], width, text);                    \
        }                                                                                   \
        return 0;                                                                           \
    }
POWER_METER_INDEXED_TEXT(ModuleModel, modelText, kPowerMeterModelSize)
POWER_METER_INDEXED_TEXT(ModuleIdText, idText, kPowerMeterIdSize)
POWER_METER_INDEXED_TEXT(ModuleShortIdText, shortIdText, kPowerMeterShortIdSize)
#undef POWER_METER_INDEXED_TEXT

#define POWER_METER_MODULE_TEXT(Name, field, width)                                 \
    int32_t CPowerMeterData::Get##Name(char* buffer, size_t size) const             \
    {                                                                               \
        std::lock_guard lock(mutex_);                                               \
        return PowerMeterCopyText(calibration_.field, width, buffer, size);         \
    }                                                                               \
    int32_t CPowerMeterData::Set##Name(const char* text)                            \
    {                                                                               \
        std::lock_guard lock(mutex_);                                               \
        PowerMeterStoreText(calibration_.field, width, text);                       \
        return 0;                                                                   \
    }
POWER_METER_MODULE_TEXT(ModuleText, moduleText, kPowerMeterModuleTextSize)
POWER_METER_MODULE_TEXT(ModuleText2, moduleText2, kPowerMeterModuleText2Size)
#undef POWER_METER_MODULE_TEXT

uint8_t CPowerMeterData::GetModuleOptionFlag() const
{
    std::lock_guard lock(mutex_);
    return calibration_.moduleOptionFlag;
}

void CPowerMeterData::SetModuleOptionFlag(uint8_t flag)
{
    std::lock_guard lock(mutex_);
    calibration_.moduleOptionFlag = flag;
}

// Returns the stored byte as it was set, not reduced to 0 or 1, so callers should test for
// nonzero.
uint8_t CPowerMeterData::IsModulePresent() const
{
    std::lock_guard lock(mutex_);
    return modulePresent_;
}

void CPowerMeterData::SetModulePresent(uint8_t flag)
{
    std::lock_guard lock(mutex_);
    modulePresent_ = flag;
}

uint8_t CPowerMeterData::GetHoldFlag() const
{
    std::lock_guard lock(mutex_);
    return holdFlag_;
}

void CPowerMeterData::SetHoldFlag(uint8_t flag)
{
    std::lock_guard lock(mutex_);
    holdFlag_ = flag;
}

uint8_t CPowerMeterData::GetFunction59Flag()
{
    return function59Flag_.load();
}

bool CPowerMeterData::SetFunction59Flag(uint8_t flag)
{
    // Only 0 and 1 are accepted; a 2 returns false and the earlier flag stays in force.
    if (flag > 1) {
        return false;
    }
    function59Flag_.store(flag);
    return true;
}

// ---- Resets ----

void CPowerMeterData::ResetSettings()
{
    std::lock_guard lock(mutex_);
    headerWord_ = 0;
    detectorRaw_.fill(0);
    detectorRange_.fill(0);
    for (int32_t slot = 0; slot < kPowerMeterChannels; ++slot) {
        // The values are positional: wavelength, reference, offset, upper and lower threshold.
        // Reordering SettingSlot's members would silently mix them up, as they are all plain
        // integers.
        slots_[slot] = SettingSlot{kPowerMeterDefaultWavelength, kPowerMeterDefaultReference, 0,
                                   kPowerMeterDefaultUpper, kPowerMeterDefaultLower};
        averageTimes_[slot] = 1;
        channels_[slot].Restart();
    }
    modulation_ = 0;
    minimumLevel_ = kPowerMeterLowestLevel;
    maximumLevel_ = kPowerMeterHighestLevel;
    maxMinMode_ = 0;
    heldMinimum_ = heldMaximum_ = 0;
    unit_ = unitForAuto_ = autoRange_ = 1;
    channelCount_ = currentChannel_ = 0;
    channelReference_.fill(kPowerMeterDefaultReference);
    channelWavelength_.fill(0);
    // The Locked form is needed because mutex_ is already held here.
    ResetLossTestLocked();
    maxMinPaused_ = 1;
    // These two words live in the calibration block, so a settings reset also changes what
    // SaveRecord stores. The calibration tables, texts and correction tables are not touched. Word
    // C starts at 1, not 0.
    calibration_.calibrationWordE = 0;
    calibration_.calibrationWordC = 1;
}

// Narrower than ResetSettings: slots, units, level limits, modulation and averaging counts
// survive, while raw values, detector ranges and the max/min mode are cleared and auto range
// returns to 1.
void CPowerMeterData::ResetMeasurementState()
{
    std::lock_guard lock(mutex_);
    detectorRaw_.fill(0);
    channels_[0].Restart();
    channels_[1].Restart();
    detectorRange_.fill(0);
    maxMinMode_ = 0;
    heldMinimum_ = heldMaximum_ = 0;
    autoRange_ = 1;
    calibration_.calibrationWordA = 0;
    channelCount_ = currentChannel_ = 0;
}

// Clears the measured calibration but keeps the module's texts and words A and E, so the module
// can still be identified afterwards.
void CPowerMeterData::ResetCalibrationData()
{
    std::lock_guard lock(mutex_);
    calibration_.calibrationTime = 0;
    std::fill(std::begin(calibration_.detectorCalibrationWord), std::end(calibration_.detectorCalibrationWord), 0);
    std::fill(std::begin(calibration_.detectorCalibrationWord2), std::end(calibration_.detectorCalibrationWord2), 0);
    calibration_.tableA.fill(0);
    calibration_.tableB.fill(0);
    calibration_.tableC.fill(0);
    calibration_.tableD.fill(0);
    // The tables are reset here directly because ResetCorrectionTables would lock mutex_ again.
    // Doing it under the same lock also means no reader sees cleared calibration tables beside old
    // corrections.
    for (WavelengthCorrectionTable& table : corrections_) {
        table.Reset();
    }
    calibration_.calibrationWordB = 0;
    calibration_.calibrationWordC = 1;
    calibration_.moduleOptionFlag = 0;
}
