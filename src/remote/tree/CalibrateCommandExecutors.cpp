/*
 * Carries out calibration and diagnostic commands by passing values between parsed messages and
 * the instrument services, status object, temperature driver and EEPROM. Settings are parsed and
 * checked before anything is changed. Replies leave by one of three routes: plain text written
 * directly to the output, quoted text placed in the message's first parameter, or a number handed
 * to a reply helper. Commands that need the instrument services reach them through one accessor,
 * which supplies a stand-by object when none is registered.
 */
#include "remote/tree/CalibrateCommandExecutors.h"

#include "params/GramFunctionRequest.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/kernel/Kernel.h"
#include "platform/status/InstrumentStatus.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/core/RemoteRequests.h"
#include "remote/core/values/TypedValue.h"
#include "remote/tree/CommandRules.h"
#include "remote/tree/RemoteInstrumentServices.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

constexpr int kCalibrateSettingsConflict = 221; // the EEPROM word was not written
constexpr int32_t kCalibrateOtdrArea = 11;
constexpr uint32_t kCalibrateEepromWrite = 4;
constexpr size_t kCalibrateTextBytes = 32;

// E2Rom:DATA reads address and value as wide integers, also as #B, #Q, #H,
// so that an out-of-range one is refused rather than cut.
constexpr Int64LimitRecord kCalibrateEepromNumberLimits{kLimitNonDecimalToo, 0, std::numeric_limits<int64_t>::max(),
                                                        std::numeric_limits<int64_t>::min()};

// Parses in 64 bits and then accepts 0 to highest, both included. With highest 65535, an input of
// 65536 is refused, where a 16-bit cast would have made it 0. The number is also set when the
// range check fails, so callers may use it only after a result of 0.
int ReadCalibrateEepromNumber(ParsedParameter& parameter, int64_t highest, int64_t& number)
{
    GramFunctionRequest request{};
    if (const int result = g_commVarLintType.Parse(&kCalibrateEepromNumberLimits, parameter, request); result != 0) {
        return result;
    }
    if (const int result = TypedValueToInt64(request, number); result != 0) {
        return result;
    }
    return number < 0 || number > highest ? remote_error::kDataOutOfRange : 0;
}

} // namespace

// The registered services are looked up on each call, so a later registration takes effect at
// once. The result is a reference that callers can use without a null test. Services that Defaults
// does not override fall back to the bodies in the interface itself.
IRemoteInstrumentServices& GetCalibrateServices()
{
    struct Defaults : IRemoteInstrumentServices {
        int32_t DispatchOnSyncSettings(GramFunctionRequest&) override { return 0; }
        int32_t GetComm2SyncQueueId() override { return 0; }
        int32_t GetSyncTaskEventId() override { return 0; }
        int32_t GetMenuQueueId() override { return 0; }
        int32_t GetMenuTaskEventId() override { return 0; }
        void GetIdentityText(char* buffer, size_t capacity) override
        {
            // With a capacity of 0 there is no room even for the terminator, so nothing is
            // written.
            if (capacity != 0) {
                buffer[0] = '\0';
            }
        }
        int32_t RunSelfTest() override { return 0; }
        void RestartPowerSaveTimers() override {}
    };
    static Defaults defaults;
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    return services != nullptr ? *services : defaults;
}

// Sends the text unquoted and directly, after emptying the message's own header and parameters.
// The text must be null-terminated, because its length comes from strlen.
int WriteCalibrateText(ParsedUnit& message, const char* text)
{
    message.parameterCount = 0;
    message.headerLength = 0;
    return GetRemoteCoreObjects().queryFormat->WriteText(text, static_cast<uint32_t>(std::strlen(text)));
}

int ActiveCalibrate::IsActive(int)
{
    return 0;
}

int ActiveCalibrateOtdrE2promData::IsActive(int)
{
    return 0;
}

int cCommCalDiagPowBattQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    // Zero-filled, so the reply is a valid empty string if the service writes nothing.
    char text[kCalibrateTextBytes] = {};
    GetCalibrateServices().GetBatteryVoltageText(text, sizeof text);
    return WriteCalibrateText(message, text);
}

// The parameter is parsed for its checks alone: a bad one returns its error, a good one is
// discarded and changes nothing.
int cCommCalDiagTempSequence::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t dropped = 0;
    return ParseOneValue(record, message, dropped);
}

int cCommCalDiagTempCpuSequence::Query(const ParameterRecord*, ParsedUnit& message)
{
    char text[kCalibrateTextBytes] = {};
    GetCalibrateServices().GetCpuTemperatureText(text, sizeof text);
    return WriteCalibrateText(message, text);
}

int cCommCalDiagTempFuncSequence::Query(const ParameterRecord*, ParsedUnit& message)
{
    int32_t value = 0;
    // The dashes remain as the reply when the driver returns a negative result.
    char text[kCalibrateTextBytes] = "---.--";
    if (FuncDrvReadTemperature(&value) >= 0) {
        FormatTemperature(value, text, sizeof text);
    }
    return WriteCalibrateText(message, text);
}

// Splits ten-thousandths of a degree into whole degrees, padded to three characters, and four
// decimals: 253456 gives " 25.3456".
void cCommCalDiagTempFuncSequence::FormatTemperature(int32_t tenThousandths, char* text, size_t capacity)
{
    // The whole degrees carry the sign, also between -1 and 0 degrees.
    char whole[16];
    const int32_t degrees = tenThousandths / 10000;
    const int32_t rest = tenThousandths % 10000;
    // For -5000 the division gives 0, which has no sign, so the minus is added by the format and
    // the text becomes " -0.5000". The remainder is -5000 and is printed without its sign.
    std::snprintf(whole, sizeof whole, degrees == 0 && tenThousandths < 0 ? "-%d" : "%d", degrees);
    std::snprintf(text, capacity, "%3s.%04d", whole, rest < 0 ? -rest : rest);
}

int cCommCalOtdrMdocAnalHoldOneParam::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t value = 0;
    if (const int result = ParseOneValue(record, message, value); result != 0) {
        return result;
    }
    // Any non-zero value switches the hold on; Query reports it back as 1.
    GetInstrumentStatus().SetMdocAnalysisHold(value != 0);
    return 0;
}

int cCommCalOtdrMdocAnalHoldOneParam::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyQueryNumber(record, message, GetInstrumentStatus().IsMdocAnalysisHold() ? 1 : 0, false);
}

int cQXCommMessageCalMdocDllVersQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    // The first parameter slot is reused for the reply, and the count of 1 marks it as present.
    // The count is set only here because RefuseParameters has to see the incoming one.
    WriteQuotedReply(CInstrumentStatus::GetVersionText(), message.parameters[0]);
    message.parameterCount = 1;
    return 0;
}

int cCommCalibrateATTSequence::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t code = 0;
    if (const int result = ParseOneValue(record, message, code); result != 0) {
        return result;
    }
    // Only the low 16 bits of the parsed code reach the service.
    GetCalibrateServices().SetAttenuatorCode(static_cast<uint16_t>(code));
    return 0;
}

int cCommCalibrateATTSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyNumber(record, message, GetCalibrateServices().GetAttenuatorCode());
}

// One parameter is tolerated but not read here; two or more are refused before the function is
// started.
int cCommCalE2RomWrite::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (message.parameterCount >= 2) {
        return remote_error::kParameterNotAllowed;
    }
    if (const int result = RemoteExecuteGramFunction(*this, kCalibrateOtdrArea, kCalibrateEepromWrite); result != 0) {
        return result;
    }
    // Blocks the calling task for the settling time before success is reported. A failed start
    // returns at once, without the wait.
    OsDelay(kSettleMs);
    return 0;
}

// Both numbers are checked before the write, so a bad value leaves the EEPROM untouched even when
// the address is good. The write counts as done only if it returns exactly 1.
int CalibrateOtdrE2rDataSequence::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (message.parameterCount < 2) {
        return remote_error::kMissingParameter;
    }
    int64_t address = 0;
    int64_t value = 0;
    if (const int result = ReadCalibrateEepromNumber(message.parameters[0], kLastAddress, address); result != 0) {
        return result;
    }
    if (const int result =
            ReadCalibrateEepromNumber(message.parameters[1], std::numeric_limits<uint16_t>::max(), value);
        result != 0) {
        return result;
    }
    return EepromWriteWord(static_cast<int32_t>(address), static_cast<int32_t>(value)) == 1 ? 0
                                                                                          : kCalibrateSettingsConflict;
}

int CalibrateOtdrE2rDataSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    if (message.parameterCount == 0) {
        return remote_error::kMissingParameter;
    }
    int64_t address = 0;
    if (const int result = ReadCalibrateEepromNumber(message.parameters[0], kLastAddress, address); result != 0) {
        return result;
    }
    // The mask keeps the reply within 0 to 65535, so a word with its top bit set is not answered
    // as a negative number.
    return ReplyNumber(record, message, EepromReadWord(static_cast<int32_t>(address)) & 0xFFFF);
}

int cCommOffsetAverageQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyNumber(record, message, GetCalibrateServices().GetOffsetAverage());
}

int cCommOTDRTimeQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    const time_t now = std::time(nullptr);
    std::tm local{};
    // This zero date is the reply if the local time cannot be determined. The formatted text has
    // the same 16 characters and fits the buffer with its terminator.
    char text[kCalibrateTextBytes] = "0000/00/00 00:00";
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &local);
    }
    WriteQuotedReply(text, message.parameters[0]);
    message.parameterCount = 1;
    return 0;
}
