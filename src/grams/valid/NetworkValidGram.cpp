/*
 * Serves the Network area by reading the settings in force from the system manager and by checking
 * or rounding new values before the base class stores them. Dispatch takes two groups of requests
 * itself, the password read and the octet sets, and leaves the others to the base class. The
 * manager is looked up afresh on each read, and without one a number reads 0 and a text reads
 * empty. The time-zone hour and minute setters each look at the other stored value, so the pair
 * stays within its limits whichever is set first.
 */
#include "grams/valid/NetworkValidGram.h"

#include "grams/system/SyncSystemManager.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/NetworkRomGram.h"
#include "platform/util/DottedAddress.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/RoundToStepInRange.h"

#include <cstring>

using lumidoc::values::RoundToStepInRange;
using lumidoc::values::StepRange;

namespace {

// The fields run maximum, minimum, step, so {13, -12, 1} below means -12 to 13 in steps of 1.
constexpr StepRange kNetworkOctetRange{255, 0, 1};
constexpr StepRange kNetworkTimeoutRange{7200, 0, 1};
constexpr StepRange kNetworkHourRange{13, -12, 1};
// One hour narrower at each end, because minutes come on top: 12 hours and 59 minutes still lie
// below the limit of 13.
constexpr StepRange kNetworkHourRangeWithMinutes{12, -11, 1};
constexpr StepRange kNetworkMinuteRange{59, 0, 1};
constexpr size_t kShortestAddressText = 7;  // "0.0.0.0"
constexpr size_t kLongestAddressText = 15;  // "255.255.255.255"
constexpr uint16_t kNetworkDhcpAddress = 2; // function 3

// The low byte of a value in force; 0 without a system manager.
uint16_t ManagerLowByte(int32_t (ISyncSystemManager::*get)())
{
    ISyncSystemManager* manager = GetSyncSystemManager();
    // Values outside one byte wrap: 256 reads as 0 and -1 as 255.
    return manager != nullptr ? static_cast<uint16_t>((manager->*get)() & 0xFF) : 0;
}

uint16_t ManagerOctet(SyncNetworkAddress which, uint16_t index)
{
    ISyncSystemManager* manager = GetSyncSystemManager();
    // The index is checked before it reaches the four-element array below, so a larger one reads
    // 0.
    if (manager == nullptr || index > 3) {
        return 0;
    }
    uint8_t octets[4] = {};
    manager->GetNetworkAddress(which, octets);
    return octets[index];
}

// The manager writes into a local text of fixed size, and the caller's buffer then gets a copy
// bounded by its own size. Without a manager the caller receives an empty text and not its old
// buffer contents.
void CopyManagerText(void (ISyncSystemManager::*get)(char*, size_t), char* buffer, size_t size)
{
    char text[CNetworkValidGram::kLoginTextSize] = {};
    if (ISyncSystemManager* manager = GetSyncSystemManager()) {
        (manager->*get)(text, sizeof text);
    }
    lumidoc::values::CopyStringBounded(buffer, text, size);
    std::memset(text, 0, sizeof text);
}

} // namespace

void RegisterNetworkValidGram()
{
    RegisterGramForEveryKind(kAreaNetwork, &MakeGram<CNetworkValidGram>);
    RegisterGramKind(kAreaNetwork, GramKind::Rom, &MakeGram<CNetworkRomGram>);
}

int32_t CNetworkValidGram::Dispatch(GramFunctionRequest* request)
{
    GramFunctionRequest& r = *request;
    const uint16_t function = r.Function16();
    // The password read is answered here so that the origin is tested before any text is copied. A
    // set or run of function 6 still goes to the base class.
    if (function == 6 && !gram_rows::IsSetOrRun(r)) {
        char* buffer = gram_rows::TextPointer(r);
        if (buffer == nullptr) {
            return 0;
        }
        // A remote reader gets an empty text with the same result, 0, as a local read.
        if ((r.origin & kOriginRemote) != 0) {
            buffer[0] = '\0';
            return 0;
        }
        // The copy is bounded by the size of the stored password field, so the caller's buffer
        // must hold at least that many bytes.
        return GetControlPassword(buffer, sizeof(NetworkBlock::ControlPassword));
    }
    // The value is passed on as signed 32 bits, so -1 is clamped to 0. Cut to 16 bits first, it
    // would be 65535 and end up as 255.
    if (function >= 100 && function <= 103 && gram_rows::IsSetOrRun(r)) {
        return SetOctet(function, r.Index16(), static_cast<int32_t>(r.GetValue32()));
    }
    return CNetworkBaseGram::Dispatch(request);
}

int32_t CNetworkValidGram::SetOctet(uint16_t function, uint16_t index, int32_t value)
{
    // The value is changed in place, so the narrowing below only sees 0 to 255; 300 becomes 255.
    RoundToStepInRange(kNetworkOctetRange, value);
    const auto octet = static_cast<uint16_t>(value);
    switch (function) {
    case 100: return SetIpAddressOctet(index, octet);
    case 101: return SetNetMaskOctet(index, octet);
    case 102: return SetGatewayOctet(index, octet);
    // Only 103 arrives here, since Dispatch lets through nothing outside 100 to 103.
    default: return SetFunction103(index, octet);
    }
}

// ---- Values of the system manager ----

uint16_t CNetworkValidGram::GetNetworkState() { return ManagerLowByte(&ISyncSystemManager::GetNetworkState); }

uint16_t CNetworkValidGram::GetFunction1() { return ManagerLowByte(&ISyncSystemManager::GetNetworkLinkState); }

uint16_t CNetworkValidGram::GetDhcp() { return ManagerLowByte(&ISyncSystemManager::GetDhcp); }

uint16_t CNetworkValidGram::GetUpnpEnabled() { return ManagerLowByte(&ISyncSystemManager::GetUpnpEnabled); }

int32_t CNetworkValidGram::GetControlTimeout()
{
    ISyncSystemManager* manager = GetSyncSystemManager();
    // Returned in full and not through the low-byte helper, as timeouts up to 7200 do not fit in a
    // byte.
    return manager != nullptr ? manager->GetControlTimeout() : 0;
}

int32_t CNetworkValidGram::GetControlUserName(char* buffer, size_t size)
{
    CopyManagerText(&ISyncSystemManager::GetControlUserName, buffer, size);
    return 0;
}

int32_t CNetworkValidGram::GetControlPassword(char* buffer, size_t size)
{
    CopyManagerText(&ISyncSystemManager::GetControlPassword, buffer, size);
    return 0;
}

uint16_t CNetworkValidGram::GetIpAddressOctet(uint16_t index) { return ManagerOctet(SyncNetworkAddress::IpAddress, index); }
uint16_t CNetworkValidGram::GetNetMaskOctet(uint16_t index) { return ManagerOctet(SyncNetworkAddress::NetMask, index); }
uint16_t CNetworkValidGram::GetGatewayOctet(uint16_t index) { return ManagerOctet(SyncNetworkAddress::Gateway, index); }

// ---- Stored values ----

int32_t CNetworkValidGram::SetFunction3(uint16_t value)
{
    // The base result is dropped, so the caller sees 0 whatever the store reported.
    CNetworkBaseGram::SetFunction3(value);
    return 0;
}

uint16_t CNetworkValidGram::GetFunction3()
{
    const uint16_t stored = CNetworkBaseGram::GetFunction3();
    // Only the reading changes, the stored 2 stays. Without a system manager GetDhcp gives 0, so a
    // stored 2 reads 1 then too.
    return stored == kNetworkDhcpAddress && GetDhcp() == 0 ? 1 : stored;
}

int32_t CNetworkValidGram::SetControlTimeout(int32_t value)
{
    RoundToStepInRange(kNetworkTimeoutRange, value);
    return CNetworkBaseGram::SetControlTimeout(value);
}

int32_t CNetworkValidGram::SetTimeZoneHour(int32_t value)
{
    // With 30 minutes stored, 13 becomes 12; with 0 minutes stored, 13 is kept.
    RoundToStepInRange(GetTimeZoneMinute() != 0 ? kNetworkHourRangeWithMinutes : kNetworkHourRange, value);
    return CNetworkBaseGram::SetTimeZoneHour(value);
}

int32_t CNetworkValidGram::SetTimeZoneMinute(int32_t value)
{
    const int32_t hour = GetTimeZoneHour();
    // With hour 13 or -12 stored, any minute value becomes 0. To go from 13:00 to 12:30 the hour
    // must therefore be set first.
    if (hour < kNetworkHourRangeWithMinutes.minimum || hour > kNetworkHourRangeWithMinutes.maximum) {
        value = 0;
    } else {
        RoundToStepInRange(kNetworkMinuteRange, value);
    }
    return CNetworkBaseGram::SetTimeZoneMinute(value);
}

int32_t CNetworkValidGram::CheckAddressText(const char* text)
{
    uint8_t octets[4];
    // At most 16 characters are looked at, and a result of 16 already means too long. A null text
    // counts as length 0 and fails the lower bound, so the parser is not called with it.
    const size_t length = text != nullptr ? strnlen(text, kLongestAddressText + 1) : 0;
    if (length < kShortestAddressText || length > kLongestAddressText ||
        lumidoc::util::ParseDottedAddress(text, octets) != 0) {
        return kInvalidAddress;
    }
    return 0;
}

int32_t CNetworkValidGram::SetIpAddressText(const char* text)
{
    const int32_t check = CheckAddressText(text);
    // A rejected text returns 321 without reaching the base class, so the stored address stays as
    // it was. The mask and gateway setters work the same way.
    return check != 0 ? check : CNetworkBaseGram::SetIpAddressText(text);
}

int32_t CNetworkValidGram::SetNetMaskText(const char* text)
{
    const int32_t check = CheckAddressText(text);
    return check != 0 ? check : CNetworkBaseGram::SetNetMaskText(text);
}

int32_t CNetworkValidGram::SetGatewayText(const char* text)
{
    const int32_t check = CheckAddressText(text);
    return check != 0 ? check : CNetworkBaseGram::SetGatewayText(text);
}
