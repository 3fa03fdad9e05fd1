#include "remote/tree/PowerMeterCommandExecutors.h"

#include "measure/PowerMeterData.h"
#include "params/GramAreaId.h"
#include "params/areas/CalibratePowerMeterFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteRequests.h"
#include "remote/tree/CommandRules.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr uint32_t kPmetWavelengthMode = 5;
constexpr uint32_t kPmetWavelengthCode = 6;
constexpr uint32_t kPmetMaxMinState = 29;
constexpr int kPmetRefused = 221;

} // namespace

const cQXExecuteSequence g_powerGuardExecutor{};

int ReadPowerGuardWord(int32_t area, uint32_t function, uint16_t& word)
{
    word = 0;
    return RemoteGetGramShort(g_powerGuardExecutor, area, function, &word);
}

int cCommPmetMaxmStatSequence::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t value = 0;
    if (const int result = ParseOneValue(record, message, value); result != 0) {
        return result;
    }
    const auto state = static_cast<uint16_t>(value);
    if (const int result = RemoteSetGramShort(*this, record->area, PowerMeterFunction::MaxMinHold, state);
        result != 0) {
        return result;
    }
    return RemoteSetGramShort(*this, record->area, kPmetMaxMinState, state);
}

int cCommPmetMaxmStatSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return g_commMessageOneParam.Query(record, message);
}

int cCommPmetWaveSequence::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    RemoteSetGramShort(*this, record->area, kPmetWavelengthMode, 1);
    return g_commMessageOneParam.Execute(record, message);
}

int cCommPmetWaveSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    uint16_t mode = 0;
    if (const int read = RemoteGetGramShort(*this, record->area, kPmetWavelengthMode, &mode); read != 0) {
        return read;
    }
    if (mode == 1 || mode == 2) {
        return g_commMessageOneParam.Query(record, message);
    }
    if (mode != 0) {
        return 0;
    }
    uint16_t code = 0;
    RemoteGetGramShort(*this, record->area, kPmetWavelengthCode, &code);
    return ReplyNumber(record, message, CPowerMeterData::CodeToWavelength(code));
}

int cCommPmetModSequence::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t value = 0;
    if (const int result = ParseOneValue(record, message, value); result != 0) {
        return result;
    }
    return RemoteSetGramShort(*this, record->area, static_cast<uint32_t>(record->function),
                              static_cast<uint16_t>(value));
}

int cCommPmetModSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return RunQuery(1, record, message);
}

int ActivePowerMeter::IsActive(int)
{
    uint16_t function = 0;
    const int read = ReadPowerGuardWord(kAreaMenu, MenuFunction::InstrumentFunction, function);
    const auto refused = {0, 1, 2, 3, 6, 7, 9, 12};
    return std::find(refused.begin(), refused.end(), function) != refused.end() ? kPmetRefused : read;
}

int ActivePowerMeterModulation::IsActive(int)
{
    uint16_t type = 0;
    const int read = ReadPowerGuardWord(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::PowerMeterType, type);
    return type == 1 || type == 2 ? read : kPmetRefused;
}

int ActivePowerMeterMaxminValid::IsActive(int)
{
    uint16_t hold = 0;
    const int read = ReadPowerGuardWord(kAreaPowerMeter, PowerMeterFunction::MaxMinHold, hold);
    return hold != 0 ? read : kPmetRefused;
}

int ActivePowerMeterLink::IsActive(int)
{
    uint16_t autoMode = 0;
    const int read = ReadPowerGuardWord(kAreaPowerMeter, PowerMeterFunction::AutoMode, autoMode);
    return autoMode != 1 ? read : kPmetRefused;
}
