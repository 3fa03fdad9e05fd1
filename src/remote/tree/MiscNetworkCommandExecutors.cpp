#include "remote/tree/MiscNetworkCommandExecutors.h"

#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/NetworkFunction.h"
#include "params/areas/SystemFunction.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteRequests.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/KeyLabelCommandExecutors.h"
#include "remote/tree/RemoteInstrumentServices.h"
#include "remote/tree/RemoteRequestGate.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMiscNetworkConflict = 221;
constexpr int kUpnpUrlPort = 8080;
// The return-loss mode NTT is offered only in Japanese.
constexpr uint16_t kMiscReturnLossNormal = 0;
constexpr uint16_t kMiscLanguageJapanese = 0;

constexpr uint32_t LanguageBits(uint16_t first, uint16_t last)
{
    uint32_t bits = 0;
    for (uint16_t code = first; code <= last; ++code) {
        bits |= 1u << code;
    }
    return bits;
}

// The language codes each region allows.
struct RegionLanguages {
    const char* region;
    uint32_t languages;
};
constexpr RegionLanguages kRegionLanguages[] = {
    {"HJ", LanguageBits(0, 1)},
    {"HE", LanguageBits(1, 5) | LanguageBits(11, 23)},
    {"HC", 1u << 1 | 1u << 8},
    {"HK", 1u << 1 | 1u << 7},
    {"HR", 1u << 1 | 1u << 10},
    {"HS", 1u << 1 | 1u << 4},
    {"HB", 1u << 4 | 1u << 21},
    {"HM", 1u << 8},
};

bool RegionAllowsLanguage(const char* region, uint16_t language)
{
    for (const RegionLanguages& entry : kRegionLanguages) {
        if (std::strcmp(entry.region, region) == 0) {
            return language < 32 && (entry.languages >> language & 1u) != 0;
        }
    }
    return false;
}

// UPnP-enabled from the synchronisation task's Network settings; the state
// code from the system manager (-1, no state, without services).
bool UpnpEnabled()
{
    return GetSyncValue(kAreaNetwork, NetworkFunction::UpnpEnabled) != 0;
}

int32_t UpnpState()
{
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    return services != nullptr ? services->GetUpnpStatus() : -1;
}

// Formats the request with the leaf's value type into the first reply unit.
int ReplyOne(const ParameterRecord* record, GramFunctionRequest& request, ParsedUnit& message)
{
    const auto* type = static_cast<const cQXVariable*>(record->variable);
    if (type == nullptr) {
        return remote_error::kUndefinedHeader;
    }
    if (const int result = type->Format(record->table, request, message.parameters[0]); result != 0) {
        return result;
    }
    message.parameterCount = 1;
    return 0;
}

// The set of one MISC value: the count checked, the value parsed into a set
// request of the leaf's area and function.
int ParseMiscSetting(const cQXCommMessage& executor, const ParameterRecord* record, ParsedUnit& message,
                     GramFunctionRequest& request, char* text)
{
    if (message.parameterCount > 1) {
        return remote_error::kParameterNotAllowed;
    }
    if (message.parameterCount == 0) {
        return remote_error::kMissingParameter;
    }
    cQXExecuteSequence::InitExecuteRequest(request, text);
    if (const int result = ParseLeafValue(record, message.parameters[0], request); result != 0) {
        return result;
    }
    executor.FillRequests(1, record, &request);
    return 0;
}

} // namespace

int cQXCommMessageOneParamMiscLang::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    std::array<char, kRequestTextCapacity> text{};
    GramFunctionRequest request{};
    if (const int result = ParseMiscSetting(*this, record, message, request, text.data()); result != 0) {
        return result;
    }
    std::array<char, kRequestTextCapacity> region{};
    if (const int result =
                RemoteGetGramText(*this, kAreaSystem, SystemFunction::LanguageCode, region.data(), region.size());
        result != 0) {
        return result;
    }
    if (!RegionAllowsLanguage(region.data(), request.GetValue16())) {
        return kMiscNetworkConflict;
    }
    return SubmitExecuteRequest(request, 0);
}

int cCommMiscReturnLossModeSequence::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    std::array<char, kRequestTextCapacity> text{};
    GramFunctionRequest request{};
    if (const int result = ParseMiscSetting(*this, record, message, request, text.data()); result != 0) {
        return result;
    }
    if (request.GetValue16() != kMiscReturnLossNormal) {
        uint16_t language = 0;
        if (const int result = RemoteGetGramShort(*this, kAreaMisc, MiscFunction::Language, &language); result != 0) {
            return result;
        }
        if (language != kMiscLanguageJapanese) {
            return kMiscNetworkConflict;
        }
    }
    return SubmitExecuteRequest(request, 0);
}

int ActiveNetwork::IsActive(int)
{
    return 0;
}

int ActiveNetworkState::IsActive(int)
{
    const cQXExecuteSequence executor;
    uint16_t state = 0;
    if (RemoteGetGramShort(executor, kAreaNetwork, NetworkFunction::NetworkState, &state) != 0) {
        return remote_error::kCommunicationFault;
    }
    return state == 1 ? 0 : kMiscNetworkConflict;
}

int cCommNetworkPasswordSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    if (message.parameterCount > 0) {
        return remote_error::kParameterNotAllowed;
    }
    char empty[kRequestTextCapacity] = {};
    GramFunctionRequest request{};
    InitQueryRequest(request, empty);
    request.valueType = value_code::kText;
    return ReplyOne(record, request, message);
}

int cCommMessageNetworkUpnpStatusQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    GramFunctionRequest request{};
    request.valueType = record->valueTypeMask;
    uint16_t value = 0;
    if (UpnpEnabled()) {
        const int32_t state = UpnpState();
        if (state >= 0 && state <= 3) {
            value = static_cast<uint16_t>(state + 1);
        }
    }
    request.SetValue16(value);
    return ReplyOne(record, request, message);
}

int cCommMessageNetworkUpnpUrlQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    std::array<char, kRequestTextCapacity> text{};
    GramFunctionRequest request{};
    request.SetValuePointer(text.data());
    request.valueType = record->valueTypeMask;
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    if (services != nullptr && UpnpEnabled() && UpnpState() == 0) {
        std::array<uint8_t, 4> octets{};
        services->GetUpnpAddress(octets.data());
        std::snprintf(text.data(), text.size(), "http://%u.%u.%u.%u:%d/", octets[0], octets[1], octets[2], octets[3],
                      kUpnpUrlPort);
    }
    request.reserved1 = static_cast<uint32_t>(std::strlen(text.data()));
    return ReplyOne(record, request, message);
}
