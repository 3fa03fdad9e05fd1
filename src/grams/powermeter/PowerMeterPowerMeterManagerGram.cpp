#include "grams/powermeter/PowerMeterPowerMeterManagerGram.h"

#include "grams/valid/ValidGramSupport.h"
#include "measure/LossTestResultRecord.h"
#include "measure/OtdrUnitCapabilities.h"
#include "measure/PowerMeterData.h"
#include "menus/engine/LossTestMenuSwitch.h"
#include "menus/engine/MenuManager.h"
#include "params/Gram.h"
#include "params/PowerMeterLog.h"
#include "params/areas/MultiFiberLossTestBaseGram.h"
#include "params/areas/MultiFiberLossTestFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <mutex>

namespace {

constexpr uint16_t kPmLossTestMenu = 11;
constexpr uint16_t kPmStateSending = 2;
constexpr uint16_t kPmStateStopped = 3;
constexpr uint16_t kPmStateFinished = 4;
constexpr uint16_t kPmStateCoreSelected = 6;

// The smallest word of each tag, the tag included.
constexpr uint32_t kPmShortWordBytes = 7; // PMES, CORE, SKIP
constexpr uint32_t kPmDsenBytes = 26;
constexpr uint32_t kPmPse1Bytes = 32;
constexpr uint32_t kPmPse2Bytes = 22;
constexpr uint32_t kPmTagBytes = 4;

constexpr int32_t kPmNameBufferBytes = 40;
constexpr int32_t kPmPse1NameBytes = 28;
constexpr int32_t kPmPse2NameBytes = 4;

// The loss-test project name as PSE1 and PSE2 assemble it.
std::array<char, kPmNameBufferBytes>& ReceivedProjectName()
{
    static std::array<char, kPmNameBufferBytes> name{};
    return name;
}

int32_t PmBig16(const uint8_t* p)
{
    return (p[0] << 8) | p[1];
}

// A 24-bit two's-complement value, bit 23 extended.
int32_t PmSigned24(const uint8_t* p)
{
    const int32_t raw = (p[0] << 16) | (p[1] << 8) | p[2];
    return (raw & 0x800000) != 0 ? raw - 0x1000000 : raw;
}

int32_t PmSigned32(const uint8_t* p)
{
    const uint32_t raw = (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                         (static_cast<uint32_t>(p[2]) << 8) | p[3];
    return static_cast<int32_t>(raw);
}

// A name from the far end may not name a path or hold control characters.
bool IsSafeReceivedName(const char* name, size_t size)
{
    const size_t length = strnlen(name, size);
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') {
            return false;
        }
        if (c == '.' && i + 1 < length && name[i + 1] == '.') {
            return false;
        }
    }
    return true;
}

constexpr uint32_t kPmLogIntervals[] = {500, 1000, 2000, 5000, 10000};

} // namespace

CPowerMeterData* CPowerMeterPowerMeterManagerGram::Meter() const
{
    return GetOwner() != nullptr ? GetOwner()->GetPowerMeterManager() : nullptr;
}

uint16_t CPowerMeterPowerMeterManagerGram::MenuFunction() const
{
    return GetOwner() != nullptr ? MenuFunctionOf(*GetOwner()) : 0;
}

uint16_t CPowerMeterPowerMeterManagerGram::LossTestState() const
{
    CMultiFiberLossTestBaseGram* lossTest = GetOwner() != nullptr ? GetOwner()->GetMultiFiberLossTestGram() : nullptr;
    return lossTest != nullptr ? lossTest->GetValue(MultiFiberLossTestFunction::LossTestState) : 0;
}

void CPowerMeterPowerMeterManagerGram::SetLossTestState(uint16_t state) const
{
    if (CMultiFiberLossTestBaseGram* lossTest =
            GetOwner() != nullptr ? GetOwner()->GetMultiFiberLossTestGram() : nullptr) {
        lossTest->SetValue(MultiFiberLossTestFunction::LossTestState, state);
    }
}

int32_t CPowerMeterPowerMeterManagerGram::AfterValid(int32_t valid, const std::function<void(CPowerMeterData&)>& effect)
{
    if (valid != 0) {
        return valid;
    }
    if (CPowerMeterData* data = Meter()) {
        effect(*data);
    }
    return 0;
}

// ---- Settings ----

int32_t CPowerMeterPowerMeterManagerGram::RunSlot7Default()
{
    if (CPowerMeterData* data = Meter()) {
        data->ResetSettings();
    }
    return 0;
}

int32_t CPowerMeterPowerMeterManagerGram::SetUnit(uint16_t unit)
{
    return AfterValid(CPowerMeterValidGram::SetUnit(unit),
                      [&](CPowerMeterData& data) { IsAutoMode() ? data.SetUnitForAuto(unit) : data.SetUnit(unit); });
}

int32_t CPowerMeterPowerMeterManagerGram::SetWavelengthMode(uint16_t mode)
{
    if (const int32_t valid = CPowerMeterValidGram::SetWavelengthMode(mode); valid != 0) {
        return valid;
    }
    if (mode == 2) {
        SetWavelengthDetail(0, std::clamp(GetWavelengthDetail(0), 1270, 1610));
    } else if (mode == 0 && GetFunction6(0) == 0) {
        SetFunction6(0, 1);
    }
    return 0;
}

int32_t CPowerMeterPowerMeterManagerGram::SetFunction6(uint16_t slot, uint16_t code)
{
    return AfterValid(CPowerMeterValidGram::SetFunction6(slot, code), [&](CPowerMeterData& data) {
        data.SetSettingWavelength(slot, CPowerMeterData::CodeToWavelength(code));
    });
}

int32_t CPowerMeterPowerMeterManagerGram::SetWavelengthDetail(uint16_t slot, int32_t nanometres)
{
    // Mode 1 is free within the meter's range; mode 2 follows the 20 nm
    // CWDM grid from 1270 nm.
    const uint16_t mode = GetWavelengthMode();
    if (mode == 1) {
        nanometres = std::clamp(nanometres, 800, 1700);
    } else if (mode == 2) {
        nanometres = std::clamp(nanometres, 1270, 1610);
        nanometres = 1270 + (nanometres - 1270) / 20 * 20;
    }
    if (const int32_t valid = CPowerMeterValidGram::SetWavelengthDetail(slot, nanometres); valid != 0) {
        return valid;
    }
    if (CPowerMeterData* data = Meter()) {
        if (IsPonMode()) {
            data->SetSettingWavelength(slot, nanometres);
        } else {
            data->SetSettingWavelength(0, nanometres);
            data->SetSettingWavelength(1, nanometres);
        }
    }
    return 0;
}

int32_t CPowerMeterPowerMeterManagerGram::SetReference(uint16_t slot, int32_t level)
{
    return AfterValid(CPowerMeterValidGram::SetReference(slot, level),
                      [&](CPowerMeterData& data) { data.SetReference(slot, level); });
}

int32_t CPowerMeterPowerMeterManagerGram::SetPonOffset(uint16_t slot, int32_t offset)
{
    if (const int32_t valid = CPowerMeterValidGram::SetPonOffset(slot, offset); valid != 0) {
        return valid;
    }
    CPowerMeterData* data = Meter();
    if (data == nullptr) {
        return 0;
    }
    if (MenuFunction() == kPmLossTestMenu || IsAutoMode()) {
        for (uint16_t s = 0; s < kPowerMeterChannels; ++s) {
            data->SetCalibrationOffset(s, offset);
        }
    } else {
        data->SetCalibrationOffset(slot, offset);
    }
    return 0;
}

int32_t CPowerMeterPowerMeterManagerGram::SetModulation(uint16_t value)
{
    return AfterValid(CPowerMeterValidGram::SetModulation(value),
                      [&](CPowerMeterData& data) { data.SetModulation(value); });
}

int32_t CPowerMeterPowerMeterManagerGram::SetPonUpperThreshold(uint16_t slot, int32_t level)
{
    return AfterValid(CPowerMeterValidGram::SetPonUpperThreshold(slot, level), [&](CPowerMeterData& data) {
        data.SetUpperThreshold(slot, std::max(level, data.GetLowerThreshold(slot)));
    });
}

int32_t CPowerMeterPowerMeterManagerGram::SetPonLowerThreshold(uint16_t slot, int32_t level)
{
    return AfterValid(CPowerMeterValidGram::SetPonLowerThreshold(slot, level), [&](CPowerMeterData& data) {
        data.SetLowerThreshold(slot, std::min(level, data.GetUpperThreshold(slot)));
    });
}

int32_t CPowerMeterPowerMeterManagerGram::SetAverageTimes(uint16_t slot, uint16_t count)
{
    if (const int32_t valid = CPowerMeterValidGram::SetAverageTimes(slot, count); valid != 0) {
        return valid;
    }
    CPowerMeterData* data = Meter();
    if (data == nullptr) {
        return 0;
    }
    const int32_t checked = CPowerMeterData::CheckSignedAverageTimes(count);
    for (uint16_t channel = 0; channel < kPowerMeterChannels; ++channel) {
        if (!data->SetAverageTimes(channel, checked)) {
            return -1;
        }
    }
    return 0;
}

int32_t CPowerMeterPowerMeterManagerGram::SetCalibrationRange(uint16_t detector, uint16_t value)
{
    return AfterValid(CPowerMeterValidGram::SetCalibrationRange(detector, value),
                      [&](CPowerMeterData& data) { data.SetDetectorRange(detector, value); });
}

int32_t CPowerMeterPowerMeterManagerGram::SetCalibrationAutoRange(uint16_t value)
{
    return AfterValid(CPowerMeterValidGram::SetCalibrationAutoRange(value),
                      [&](CPowerMeterData& data) { data.SetAutoRange(value); });
}

int32_t CPowerMeterPowerMeterManagerGram::ExecuteDref(uint16_t channel)
{
    if (const int32_t valid = CPowerMeterValidGram::ExecuteDref(channel); valid != 0) {
        return valid;
    }
    SetUnit(0);
    CPowerMeterData* data = Meter();
    if (data == nullptr) {
        return 0;
    }
    if (IsAutoMode()) {
        data->TakeChannelReferences();
    } else if (IsPonBothWays()) {
        SetReference(0, data->GetChannelPower(0));
        SetReference(1, data->GetChannelPower(1));
    } else {
        SetReference(channel, data->GetChannelPower(channel));
    }
    return 0;
}

int32_t CPowerMeterPowerMeterManagerGram::SetFunction28(uint16_t value)
{
    return AfterValid(CPowerMeterValidGram::SetFunction28(value),
                      [&](CPowerMeterData& data) { data.SetMaxMinMode(value == 1 ? 1 : 0); });
}

int32_t CPowerMeterPowerMeterManagerGram::SetFunction35(uint16_t channel, int32_t level)
{
    return AfterValid(CPowerMeterValidGram::SetFunction35(channel, level),
                      [&](CPowerMeterData& data) { data.SetChannelReference(channel, level); });
}

// ---- Power log ----

int32_t CPowerMeterPowerMeterManagerGram::SetLogging(uint16_t value)
{
    if (const int32_t valid = CPowerMeterValidGram::SetLogging(value); valid != 0) {
        return valid;
    }
    if (value == 1) {
        GetPowerMeterLog().StartPowerMeterLog();
    }
    return 0;
}

int32_t CPowerMeterPowerMeterManagerGram::SetLoggingInterval(uint16_t code)
{
    if (CPowerMeterValidGram::SetLoggingInterval(code) != 0) {
        return 0;
    }
    PowerMeterLog& log = GetPowerMeterLog();
    log.SetPowerMeterLogInterval(code < std::size(kPmLogIntervals) ? kPmLogIntervals[code] : kPmLogIntervals[0]);
    log.ClearPowerMeterLogValues();
    return 0;
}

int32_t CPowerMeterPowerMeterManagerGram::SetLoggingCount(int32_t count)
{
    if (const int32_t valid = CPowerMeterValidGram::SetLoggingCount(count); valid != 0) {
        return valid;
    }
    PowerMeterLog& log = GetPowerMeterLog();
    log.SetPowerMeterLogCount(static_cast<uint32_t>(std::max(count, 0)));
    log.ClearPowerMeterLogValues();
    return 0;
}

int32_t CPowerMeterPowerMeterManagerGram::RunFunction39(int32_t value)
{
    CPowerMeterValidGram::LogMeasurement(value);
    CInstrumentStatus& status = GetInstrumentStatus();
    CPowerMeterData* data = Meter();
    if (!status.IsOpticalPowerMeterLogging() || data == nullptr) {
        return 0;
    }
    const int32_t count = GetPowerMeterLog().AppendPowerMeterLogValue(data->GetChannelPower(0));
    if (count < 0) {
        return -1;
    }
    if (count >= GetLoggingCount()) {
        status.SetOpticalPowerMeterLogging(false);
        return kLogComplete;
    }
    return 0;
}

// ---- Loss test ----

int32_t CPowerMeterPowerMeterManagerGram::RunFunction41()
{
    if (const int32_t valid = CPowerMeterValidGram::RunFunction41(); valid != 0) {
        return valid;
    }
    CPowerMeterData* data = Meter();
    if (data == nullptr) {
        return 0;
    }
    if (IsAutoMode()) {
        return data->StoreLossTestReading() ? 1 : 0;
    }
    const uint16_t first = IsPonBothWays() ? 1 : 0;
    const uint16_t last = IsPonBothWays() ? 2 : 0;
    for (uint16_t channel = first; channel <= last; ++channel) {
        if (!data->StoreReadingAtCurrent(channel)) {
            return -1;
        }
    }
    return 0;
}

int32_t CPowerMeterPowerMeterManagerGram::SetFunction42(int32_t position)
{
    return AfterValid(CPowerMeterValidGram::SetFunction42(position),
                      [&](CPowerMeterData& data) { data.SetLossTestCurrentPosition(position); });
}

int32_t CPowerMeterPowerMeterManagerGram::RunFunction43(int32_t step)
{
    return AfterValid(CPowerMeterValidGram::RunFunction43(step),
                      [&](CPowerMeterData& data) { data.MoveLossTestPosition(step); });
}

int32_t CPowerMeterPowerMeterManagerGram::SetFunction44(int32_t step)
{
    if (const int32_t valid = CPowerMeterValidGram::SetFunction44(step); valid != 0) {
        return valid;
    }
    return RunFunction43(GetFunction59() == 1 ? step : step * GetLossTestStepSize());
}

int32_t CPowerMeterPowerMeterManagerGram::SetFunction45(int32_t step)
{
    if (const int32_t valid = CPowerMeterValidGram::SetFunction45(step); valid != 0) {
        return valid;
    }
    return RunFunction43(GetFunction59() == 1 ? step * GetLossTestStepSize() : step);
}

int32_t CPowerMeterPowerMeterManagerGram::GetLossTestStepSize()
{
    const uint16_t tapeType = GetFunction58();
    return tapeType >= 1 && tapeType <= 7 ? tapeType + 1 : 10;
}

int32_t CPowerMeterPowerMeterManagerGram::RunFunction50()
{
    if (const int32_t valid = CPowerMeterValidGram::RunFunction50(); valid != 0) {
        return valid;
    }
    CPowerMeterData* data = Meter();
    if (data == nullptr) {
        return 0;
    }
    return data->SetCurrentFiberSkipped(data->IsCurrentFiberSkipped() ? 0 : 1) ? 0 : -1;
}

int32_t CPowerMeterPowerMeterManagerGram::RunFunction55(uint16_t which)
{
    if (const int32_t valid = CPowerMeterValidGram::RunFunction55(which); valid != 0) {
        return valid;
    }
    CPowerMeterData* data = Meter();
    if (data == nullptr) {
        return 0;
    }
    if (which == 4) {
        data->ClearLossTestResults();
        return 0;
    }
    if (which == 3) {
        bool cleared = true;
        for (int32_t slot = 0; slot < kLossTestSlots; ++slot) {
            cleared = data->ClearCurrentFiberResult(slot);
        }
        return cleared ? 0 : -1;
    }
    return data->ClearCurrentFiberResult(which) ? 0 : -1;
}

int32_t CPowerMeterPowerMeterManagerGram::SetFunction56(int32_t number)
{
    return AfterValid(CPowerMeterValidGram::SetFunction56(number),
                      [&](CPowerMeterData& data) { data.SetLossTestStartNumber(number); });
}

int32_t CPowerMeterPowerMeterManagerGram::SetFunction57(int32_t count)
{
    return AfterValid(CPowerMeterValidGram::SetFunction57(count),
                      [&](CPowerMeterData& data) { data.SetLossTestFiberCount(count); });
}

int32_t CPowerMeterPowerMeterManagerGram::SetFunction58(uint16_t tapeType)
{
    return AfterValid(CPowerMeterValidGram::SetFunction58(tapeType),
                      [&](CPowerMeterData& data) { data.SetLossTestTapeType(tapeType); });
}

int32_t CPowerMeterPowerMeterManagerGram::SetFunction59(uint16_t value)
{
    const int32_t valid = CPowerMeterValidGram::SetFunction59(value);
    if (valid == 0 && value <= 1) {
        CPowerMeterData::SetFunction59Flag(static_cast<uint8_t>(value));
    }
    return valid;
}

int32_t CPowerMeterPowerMeterManagerGram::SetPonDirection(uint16_t direction)
{
    if (const int32_t valid = CPowerMeterValidGram::SetPonDirection(direction); valid != 0) {
        return valid;
    }
    CPowerMeterData* data = Meter();
    if (data == nullptr || !IsPonMode()) {
        return 0;
    }
    if (direction != 0) {
        data->SetSettingWavelength(1, 1490);
        data->SetSettingWavelength(2, 1550);
    } else {
        data->SetSettingWavelength(0, 1310);
    }
    return 0;
}

// ---- Received words ----

int32_t CPowerMeterPowerMeterManagerGram::SetFunction88(const void* bytes, uint32_t count)
{
    if (const int32_t valid = CPowerMeterValidGram::SetFunction88(bytes, count); valid != 0) {
        return valid;
    }
    return ReceiveLinkWord(count);
}

int32_t CPowerMeterPowerMeterManagerGram::ReceiveLinkWord(uint32_t count)
{
    const auto* word = reinterpret_cast<const uint8_t*>(GetMeterText());
    if (count > kMeterTextLimit || count < kPmTagBytes) {
        return 0;
    }
    struct TagRule {
        const char* tag;
        uint32_t minimum;
    };
    static constexpr TagRule kRules[] = {
        {"PMES", kPmShortWordBytes}, {"CORE", kPmShortWordBytes}, {"PSE1", kPmPse1Bytes},      {"PSE2", kPmPse2Bytes},
        {"DSEN", kPmDsenBytes},      {"DEND", kPmTagBytes},       {"SKIP", kPmShortWordBytes}, {"STOP", kPmTagBytes}};
    int32_t rule = 0;
    while (rule < static_cast<int32_t>(std::size(kRules)) && std::memcmp(word, kRules[rule].tag, kPmTagBytes) != 0) {
        ++rule;
    }
    if (rule == static_cast<int32_t>(std::size(kRules)) || count < kRules[rule].minimum) {
        return 0;
    }
    switch (rule) {
    case 0: return ReceivePmes(word);
    case 1: return ReceiveCore(word);
    case 2: return ReceivePse1(word);
    case 3: return ReceivePse2(word);
    case 4: return ReceiveDsen(word);
    case 5: return LossTestState() == kPmStateSending ? kReceivedDendSending : kReceivedDend;
    case 6: return ReceiveSkip(word);
    default: return LossTestState() == kPmStateCoreSelected ? kReceivedStop : 0;
    }
}

int32_t CPowerMeterPowerMeterManagerGram::ReceivePmes(const uint8_t* word)
{
    CPowerMeterData* data = Meter();
    const int32_t nanometres = PmBig16(word + 4);
    const int32_t current = word[6] >> 4;
    const int32_t count = word[6] & 0x0F;
    const bool lossTestMenu = MenuFunction() == kPmLossTestMenu;
    if (data == nullptr || current < 1 || current > kPowerMeterChannels || count < 1 || count > kPowerMeterChannels ||
        (lossTestMenu && data->GetHoldFlag() == 0)) {
        return 0;
    }
    OsTracePrintf("PMES Receive waveLength=%d current=%d sum=%d\n", nanometres, current, count);
    const auto channel = static_cast<uint16_t>(current - 1);
    if (!data->SetChannelWavelength(channel, nanometres) || !data->SetCurrentChannel(channel) ||
        !data->SetChannelCount(static_cast<uint16_t>(count))) {
        return 0;
    }
    if (lossTestMenu) {
        int32_t level = 0;
        const COtdrUnitSpec* unit = GetOwner()->GetOtdrUnitSpec();
        if (unit != nullptr && unit->GetReferenceLevel(nanometres, &level)) {
            data->SetChannelReference(channel, level);
        }
    }
    return kReceivedPmes;
}

int32_t CPowerMeterPowerMeterManagerGram::ReceiveCore(const uint8_t* word)
{
    CPowerMeterData* data = Meter();
    if (data == nullptr || LossTestState() != kPmStateStopped ||
        !data->SelectLossTestFiber(PmBig16(word + 4), word[6])) {
        return 0;
    }
    for (int32_t slot = 0; slot < kLossTestSlots; ++slot) {
        data->ClearCurrentFiberResult(slot);
    }
    SetLossTestState(kPmStateCoreSelected);
    return kReceivedCore;
}

int32_t CPowerMeterPowerMeterManagerGram::ReceivePse1(const uint8_t* word)
{
    if (LossTestState() != kPmStateFinished) {
        return 0;
    }
    std::array<char, kPmNameBufferBytes> name{};
    std::memcpy(name.data(), word + kPmTagBytes, kPmPse1NameBytes);
    if (!IsSafeReceivedName(name.data(), name.size())) {
        return 0;
    }
    ReceivedProjectName() = name;
    return 0;
}

int32_t CPowerMeterPowerMeterManagerGram::ReceivePse2(const uint8_t* word)
{
    CPowerMeterData* data = Meter();
    if (data == nullptr || LossTestState() != kPmStateFinished) {
        return 0;
    }
    std::array<char, kPmNameBufferBytes> name = ReceivedProjectName();
    std::memcpy(name.data() + kPmPse1NameBytes, word + kPmTagBytes, kPmPse2NameBytes);
    if (!IsSafeReceivedName(name.data(), name.size())) {
        return 0;
    }
    ReceivedProjectName() = name;

    const uint8_t* payload = word + kPmTagBytes;
    int32_t indexes[3] = {};
    for (int32_t i = 0; i < 3; ++i) {
        indexes[i] = lumidoc::values::WavelengthToIndex(PmBig16(payload + 9 + 2 * i));
    }
    if (!AreWavelengthsAvailable(indexes[0], indexes[1], indexes[2])) {
        return kReceivedNoWavelength;
    }
    if (!data->SetLossTestStartNumber(PmBig16(payload + 4)) || !data->SetLossTestTapeType(payload[6]) ||
        !data->SetLossTestFiberCount(PmBig16(payload + 7))) {
        return 0;
    }
    const int32_t offset = PmSigned24(payload + 15);
    for (uint16_t slot = 0; slot < kPowerMeterChannels; ++slot) {
        data->SetCalibrationOffset(slot, offset);
    }
    if (CMultiFiberLossTestBaseGram* lossTest = GetOwner()->GetMultiFiberLossTestGram()) {
        lossTest->SetFunction1(name.data());
        for (uint16_t i = 0; i < 3; ++i) {
            lossTest->SetValue(static_cast<uint16_t>(5 + i), static_cast<uint16_t>(indexes[i]));
        }
        lossTest->SetValue(MultiFiberLossTestFunction::TestItem, 1);
    }
    // The menus belong to the menu task: switch them under its lock.
    std::lock_guard lock(GetMenuManager().GetLock());
    RunLossTestMenuSwitch();
    return 0;
}

int32_t CPowerMeterPowerMeterManagerGram::ReceiveDsen(const uint8_t* word)
{
    CPowerMeterData* data = Meter();
    const uint8_t* payload = word + kPmTagBytes;
    const int32_t slot = payload[4] >> 1;
    if (data == nullptr || slot >= kLossTestSlots) {
        return 0;
    }
    LossTestReadingRecord reading{};
    reading.fibre = PmBig16(payload);
    reading.core = payload[2];
    reading.slot = slot;
    LossTestResultRecord& record = reading.record;
    const auto s = static_cast<size_t>(slot);
    record.skip = payload[3] != 0 ? 1 : 0;
    record.measured[s] = payload[4] & 1;
    record.wavelength[s] = PmBig16(payload + 5);
    record.power[s] = PmSigned24(payload + 7);
    record.unit[s] = payload[10];
    record.modulation[s] = payload[11];
    record.reference[s] = PmSigned24(payload + 12);
    record.offset[s] = PmSigned24(payload + 15);
    record.time[s] = PmSigned32(payload + 18);
    data->PutReadingFromLink(reading);
    return 0;
}

int32_t CPowerMeterPowerMeterManagerGram::ReceiveSkip(const uint8_t* word)
{
    CPowerMeterData* data = Meter();
    CMultiFiberLossTestBaseGram* lossTest = GetOwner()->GetMultiFiberLossTestGram();
    if (data == nullptr || MenuFunction() != kPmLossTestMenu || lossTest == nullptr ||
        lossTest->GetValue(MultiFiberLossTestFunction::TestRole) == 0 ||
        !data->SelectLossTestFiber(PmBig16(word + 4), word[6] >> 1)) {
        return 0;
    }
    data->SetCurrentFiberSkipped(word[6] & 1);
    return kReceivedSkip;
}

bool CPowerMeterPowerMeterManagerGram::AreWavelengthsAvailable(int32_t index1, int32_t index2, int32_t index3)
{
    const COtdrUnitSpec* unit = GetOwner() != nullptr ? GetOwner()->GetOtdrUnitSpec() : nullptr;
    WavelengthCodeList list;
    if (index1 == 0 || unit == nullptr || !unit->GetLightSourceWavelengths(&list)) {
        return false;
    }
    const auto listed = [&list](int32_t index) {
        const auto end = list.codes.begin() + std::clamp<int32_t>(list.count, 0, WavelengthCodeList::kCapacity);
        return std::find(list.codes.begin(), end, static_cast<uint16_t>(index)) != end;
    };
    return listed(index1) && (index2 == 0 || listed(index2)) && (index3 == 0 || listed(index3));
}
