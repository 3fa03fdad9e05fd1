#include "remote/tree/MaintenanceCommandExecutors.h"

#include "params/GramFunctionRequest.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/kernel/Kernel.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommParser.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/core/values/TypedValue.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandRules.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/FileCommandRules.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace {

using remote_error::kIllegalParameterValue;

constexpr uint32_t kDumpQueryParametersMin = 3;
constexpr uint32_t kDumpQueryParametersMax = 4;
constexpr uint32_t kDumpWriteParametersMin = 5;
constexpr uint32_t kDumpValueIndex = 4;
constexpr int32_t kDumpIntMax = std::numeric_limits<int32_t>::max();
constexpr uint32_t kModbusWordsPerValue = 2;

constexpr UintLimitRecord kDumpAddressLimits{kLimitNonDecimalToo, std::numeric_limits<uint32_t>::max(), 0};
constexpr IntLimitRecord kDumpCountLimits{0, kDumpIntMax, 1};
constexpr IntLimitRecord kDumpSpaceLimits{0, kDumpIntMax, 0};
constexpr ByteLimitRecord kDumpByteLimits{kLimitNonDecimalToo, 255, 0};
constexpr UshortLimitRecord kDumpWordLimits{kLimitNonDecimalToo, 65535, 0};
// Sorted by keyword.
constexpr ItemEntry kDumpReadWidths[] = {
    {kDumpByte, "BYTE"}, {kDumpLong, "LONG"}, {kDumpWord, "WORD"}, {0, nullptr}};
constexpr ItemEntry kDumpWriteWidths[] = {{kDumpByte, "BYTE"},      {kDumpFillByte, "FBYTe"}, {kDumpFillLong, "FLONg"},
                                          {kDumpFillWord, "FWORd"}, {kDumpLong, "LONG"},      {kDumpWord, "WORD"},
                                          {0, nullptr}};

// The records the maintenance executors parse their parameters with.
struct DumpRecords {
    ParameterRecord address =
        TreeRecord(0, 0, value_code::kUint32, &kDumpAddressLimits, &g_commVarUintType);
    ParameterRecord count = TreeRecord(0, 0, value_code::kInt32, &kDumpCountLimits, &g_commVarIntType);
    ParameterRecord readWidth = TreeRecord(0, 0, value_code::kInt32, kDumpReadWidths, &g_commVarItemSelectType);
    ParameterRecord writeWidth = TreeRecord(0, 0, value_code::kInt32, kDumpWriteWidths, &g_commVarItemSelectType);
    ParameterRecord space = TreeRecord(0, 0, value_code::kInt32, &kDumpSpaceLimits, &g_commVarIntType);
    ParameterRecord byteValue = TreeRecord(0, 0, value_code::kUint8, &kDumpByteLimits, &g_commVarByteType);
    ParameterRecord wordValue = TreeRecord(0, 0, value_code::kUint16, &kDumpWordLimits, &g_commVarUshortType);
    ParameterRecord longValue = TreeRecord(0, 0, value_code::kUint32, &kDumpAddressLimits, &g_commVarUintType);
};

const DumpRecords& Records()
{
    static const DumpRecords records;
    return records;
}

cQXCommQueryFormat& DumpReplyFormat()
{
    return *GetRemoteCoreObjects().queryFormat;
}

// Parameter index of the unit; an omitted one reads as empty.
ParsedParameter& ParameterAt(ParsedUnit& message, uint32_t index)
{
    static ParsedParameter omitted;
    if (index < message.parameterCount) {
        return message.parameters[index];
    }
    omitted.Clear();
    return omitted;
}

// Parsed and converted; an empty parameter takes the fallback when there is
// one (else the parse's 109).
int ParseDumpNumber(const ParameterRecord& record, ParsedParameter& parameter, std::optional<int64_t> fallback,
                    int64_t& value)
{
    if (parameter.kind == kParameterNone && fallback.has_value()) {
        value = *fallback;
        return 0;
    }
    GramFunctionRequest request{};
    if (const int result = ParseParameterRequest(&record, parameter, request); result != 0) {
        return result;
    }
    return TypedValueToInt64(request, value);
}

bool DumpRangeInside(uint32_t address, int64_t count, uint32_t size)
{
    return count >= 0 && static_cast<int64_t>(address) + count * size <= kDumpAreaBytes;
}

bool DumpEnabled()
{
    return (DumpEnableFlag().load() & 0xFFFF) != 0;
}

// The parameter count, the enable flag, then address, count, width and
// space, and the alignment in space 0.
int ParseDumpAccess(ParsedUnit& message, bool write, bool blockQuery, DumpAccess& access)
{
    if (write) {
        if (message.parameterCount < kDumpWriteParametersMin) {
            return remote_error::kMissingParameter;
        }
    } else if (message.parameterCount < kDumpQueryParametersMin) {
        return remote_error::kMissingParameter;
    } else if (message.parameterCount > kDumpQueryParametersMax) {
        return remote_error::kParameterNotAllowed;
    }
    if (!DumpEnabled()) {
        return remote_error::kUndefinedHeader;
    }
    const DumpRecords& records = Records();
    int64_t value = 0;
    if (const int result = ParseDumpNumber(records.address, ParameterAt(message, 0), std::nullopt, value);
        result != 0) {
        return result;
    }
    access.address = static_cast<uint32_t>(value);
    if (const int result = ParseDumpNumber(records.count, ParameterAt(message, 1), 1, value); result != 0) {
        return result;
    }
    if (blockQuery && value > kDumpbinQueryLimit) {
        return kIllegalParameterValue;
    }
    access.count = static_cast<int32_t>(value);
    const ParameterRecord& widths = write ? records.writeWidth : records.readWidth;
    if (const int result = ParseDumpNumber(widths, ParameterAt(message, 2), kDumpByte, value); result != 0) {
        return result;
    }
    access.width = static_cast<int32_t>(value);
    if (const int result = ParseDumpNumber(records.space, ParameterAt(message, 3), 0, value); result != 0) {
        return result;
    }
    access.space = static_cast<int32_t>(value);
    return access.space == 0 ? CheckDumpAlignment(access.width, access.address) : 0;
}

const ParameterRecord& ValueRecord(uint32_t size)
{
    const DumpRecords& records = Records();
    return size == 1 ? records.byteValue : size == 2 ? records.wordValue : records.longValue;
}

// One element's value, empty 0, stored at the address.
int WriteDumpValue(ParsedParameter& parameter, const DumpAccess& access, uint32_t address, uint32_t size,
                   int64_t count)
{
    int64_t value = 0;
    if (const int result = ParseDumpNumber(ValueRecord(size), parameter, 0, value); result != 0) {
        return result;
    }
    const auto element = static_cast<uint32_t>(value);
    for (int64_t i = 0; i < count; ++i, address += size) {
        if (const int result = WriteDumpArea(&element, access.space, address, 1, size); result != 0) {
            return result;
        }
    }
    return 0;
}

// Parses the register address and count of the power meter's access; 224
// for more registers than the value holds.
int ParseRegisterAccess(ParsedUnit& message, int64_t& address, int64_t& count)
{
    const DumpRecords& records = Records();
    if (const int result = ParseDumpNumber(records.address, ParameterAt(message, 0), std::nullopt, address);
        result != 0) {
        return result;
    }
    if (const int result = ParseDumpNumber(records.count, ParameterAt(message, 1), 1, count); result != 0) {
        return result;
    }
    return count > kModbusWordsPerValue ? kIllegalParameterValue : 0;
}

} // namespace

std::array<uint8_t, kDumpAreaBytes>& DumpArea()
{
    static std::array<uint8_t, kDumpAreaBytes> area{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    return area;
}

std::atomic<int32_t>& DumpEnableFlag()
{
    static std::atomic<int32_t> flag{0};
    return flag;
}

std::array<uint8_t, kDumpStagingBytes>& DumpStagingBuffer()
{
    static auto* buffer = new std::array<uint8_t, kDumpStagingBytes>{};
    return *buffer;
}

uint32_t DumpElementSize(int32_t width)
{
    switch (width) {
    case kDumpWord:
    case kDumpFillWord:
        return 2;
    case kDumpLong:
    case kDumpFillLong:
        return 4;
    default:
        return 1;
    }
}

int CheckDumpAlignment(int32_t width, uint32_t address)
{
    return address % DumpElementSize(width) == 0 ? 0 : kIllegalParameterValue;
}

int ReadDumpArea(void* destination, int32_t, uint32_t address, int64_t count, uint32_t size)
{
    if (!DumpRangeInside(address, count, size)) {
        return kIllegalParameterValue;
    }
    std::memcpy(destination, DumpArea().data() + address, static_cast<size_t>(count) * size);
    return 0;
}

int WriteDumpArea(const void* source, int32_t, uint32_t address, int64_t count, uint32_t size)
{
    if (!DumpRangeInside(address, count, size)) {
        return kIllegalParameterValue;
    }
    std::memcpy(DumpArea().data() + address, source, static_cast<size_t>(count) * size);
    return 0;
}

int WriteHexValue(uint32_t value, int32_t width, bool commaFirst)
{
    cQXCommQueryFormat& format = DumpReplyFormat();
    if (commaFirst) {
        if (const int result = format.WriteChar(','); result != 0) {
            return result;
        }
    }
    format.WriteChar('#');
    format.WriteChar('H');
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int digit = static_cast<int>(2 * DumpElementSize(width)) - 1; digit >= 0; --digit) {
        format.WriteChar(kDigits[(value >> (4 * digit)) & 0xF]);
    }
    return 0;
}

int ActiveDebug::IsActive(int)
{
    return 0;
}

int cCommDebugLogStateSequence::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t value = 0;
    if (const int result = ParseOneValue(record, message, value); result != 0) {
        return result;
    }
    OsEnableTrace(value != 0 ? 1 : 0);
    return 0;
}

int cCommDebugLogStateSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t enabled = 0;
    OsGetTraceEnable(&enabled);
    return ReplyQueryNumber(record, message, enabled == 1 ? 1 : 0, false);
}

int cCommDebugLogSaveExecOnly::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    if (message.parameterCount == 0) {
        return remote_error::kMissingParameter;
    }
    if (message.parameterCount > 1) {
        return remote_error::kParameterNotAllowed;
    }
    std::array<char, kRequestTextCapacity> text{};
    GramFunctionRequest request{};
    InitExecuteRequest(request, text.data());
    return ParseParameterRequest(record, ParameterAt(message, 0), request);
}

int DumpSequence::Query(const ParameterRecord*, ParsedUnit& message)
{
    DumpAccess access;
    if (const int result = ParseDumpAccess(message, false, false, access); result != 0) {
        return result;
    }
    const uint32_t size = DumpElementSize(access.width);
    if (!DumpRangeInside(access.address, access.count, size)) {
        return kIllegalParameterValue;
    }
    uint32_t address = access.address;
    for (int32_t i = 0; i < access.count; ++i, address += size) {
        uint32_t value = 0;
        ReadDumpArea(&value, access.space, address, 1, size);
        if (const int result = WriteHexValue(value, access.width, i != 0); result != 0) {
            return result;
        }
    }
    message.parameterCount = 0;
    return 0;
}

int DumpSequence::Execute(const ParameterRecord*, ParsedUnit& message)
{
    DumpAccess access;
    if (const int result = ParseDumpAccess(message, true, false, access); result != 0) {
        return result;
    }
    const uint32_t size = DumpElementSize(access.width);
    if (!DumpRangeInside(access.address, access.count, size)) {
        return kIllegalParameterValue;
    }
    if (access.width >= kDumpFillByte) {
        return WriteDumpValue(message.parameters[kDumpValueIndex], access, access.address, size, access.count);
    }
    // Fewer values than the count write nothing.
    if (message.parameterCount < kDumpValueIndex + static_cast<uint32_t>(access.count)) {
        return kIllegalParameterValue;
    }
    uint32_t address = access.address;
    for (int32_t i = 0; i < access.count; ++i, address += size) {
        const uint32_t index = kDumpValueIndex + static_cast<uint32_t>(i);
        if (const int result = WriteDumpValue(message.parameters[index], access, address, size, 1); result != 0) {
            return result;
        }
    }
    return 0;
}

int DumpbinSequence::Query(const ParameterRecord*, ParsedUnit& message)
{
    DumpAccess access;
    if (const int result = ParseDumpAccess(message, false, true, access); result != 0) {
        return result;
    }
    const uint32_t size = DumpElementSize(access.width);
    const int64_t count = std::min<int64_t>(access.count, kDumpStagingBytes / size);
    if (const int result = ReadDumpArea(DumpStagingBuffer().data(), access.space, access.address, count, size);
        result != 0) {
        return result;
    }
    message.parameterCount = 0;
    return SendBlock(access.width, count);
}

int DumpbinSequence::Execute(const ParameterRecord*, ParsedUnit& message)
{
    DumpAccess access;
    uint32_t received = 0;
    int result = ParseDumpAccess(message, true, false, access);
    if (result == 0 && access.width < kDumpFillByte) {
        result = ReceiveBlock(message, static_cast<int64_t>(access.count) * DumpElementSize(access.width), access,
                              received);
    }
    // Whatever was refused, the rest of a definite block is read and dropped:
    // its bytes are never parsed as commands.
    if (message.parameterCount > kDumpValueIndex) {
        const ParsedParameter& block = message.parameters[kDumpValueIndex];
        if (block.kind == kParameterBlock && block.textLength > received) {
            DrainRemoteBlock(DumpStagingBuffer().data(), static_cast<uint32_t>(DumpStagingBuffer().size()),
                             block.textLength - received);
        }
    }
    return result;
}

int DumpbinSequence::SendBlock(int32_t width, int64_t count)
{
    if (count < 0) {
        return kIllegalParameterValue;
    }
    const int64_t length = count * DumpElementSize(width);
    if (const int result = DumpReplyFormat().WriteBlockHeader(length, true); result != 0) {
        return result;
    }
    return DumpReplyFormat().WriteText(reinterpret_cast<const char*>(DumpStagingBuffer().data()),
                                       static_cast<uint32_t>(length));
}

int DumpbinSequence::ReceiveBlock(ParsedUnit& message, int64_t length, const DumpAccess& access,
                                  uint32_t& received)
{
    const ParsedParameter& block = message.parameters[kDumpValueIndex];
    if (block.kind != kParameterBlock) {
        return kIllegalParameterValue;
    }
    if (block.textLength != 0 && block.textLength < length) {
        length = block.textLength;
    }
    if (length > kDumpStagingBytes) {
        return kIllegalParameterValue;
    }
    if (const int result = GetRemoteCoreObjects().parser->ReadBinary(
            DumpStagingBuffer().data(), static_cast<uint32_t>(length), &received, 1, false);
        result != 0) {
        return result;
    }
    const uint32_t size = DumpElementSize(access.width);
    return WriteDumpArea(DumpStagingBuffer().data(), access.space, access.address, received / size, size);
}

int DumpEnableSequence::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    DumpEnableFlag().store(1);
    return 0;
}

int DumpDisableSequence::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    DumpEnableFlag().store(0);
    return 0;
}

int cCommDebugLogGetQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    message.parameterCount = 0;
    return 0;
}

int cCommDebugLogInitializeExecOnly::Execute(const ParameterRecord*, ParsedUnit&)
{
    return 0;
}

int ModbusSequence::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (message.parameterCount < 3) {
        return remote_error::kMissingParameter;
    }
    int64_t address = 0;
    int64_t count = 0;
    int64_t value = 0;
    if (const int result = ParseRegisterAccess(message, address, count); result != 0) {
        return result;
    }
    if (const int result = ParseDumpNumber(Records().longValue, ParameterAt(message, 2), 0, value); result != 0) {
        return result;
    }
    const auto element = static_cast<uint32_t>(value);
    std::array<uint16_t, kModbusWordsPerValue> words{};
    std::memcpy(words.data(), &element, sizeof element);
    OpmDrvModbusWrite(static_cast<int32_t>(address), static_cast<int32_t>(count), words.data());
    return 0;
}

int ModbusSequence::Query(const ParameterRecord*, ParsedUnit& message)
{
    if (message.parameterCount < 2) {
        return remote_error::kMissingParameter;
    }
    int64_t address = 0;
    int64_t count = 0;
    if (const int result = ParseRegisterAccess(message, address, count); result != 0) {
        return result;
    }
    std::array<uint16_t, kModbusWordsPerValue> words{};
    OpmDrvModbusRead(static_cast<int32_t>(address), static_cast<int32_t>(count), words.data());
    uint32_t value = 0;
    std::memcpy(&value, words.data(), sizeof value);
    message.parameterCount = 0;
    return WriteHexValue(value, kDumpLong, false);
}
