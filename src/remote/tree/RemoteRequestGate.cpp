#include "remote/tree/RemoteRequestGate.h"

#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/status/InstrumentStatus.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommSyncMsgQueue.h"
#include "remote/core/CommSyncObjects.h"
#include "remote/core/status/CommSystemErrorQueue.h"
#include "remote/core/CommToSyncEvent.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeRoots.h"
#include "remote/tree/CommunicateCommandExecutors.h"
#include "remote/tree/RemoteInstrumentServices.h"
#include "remote/tree/RemoteWaitLimit.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace {

constexpr uint32_t kGateOrigin = kOriginRemote | 0x1;
constexpr uint32_t kGateSyncRequestBit = 0x100;
constexpr int32_t kGateSyncPollMs = 50;
constexpr uint32_t kGateMenuRequestBit = 0x1;
constexpr int32_t kGateMenuPollMs = 100;
constexpr uint32_t kGateAcquisitionWarmUp = 61;
constexpr int32_t kGateLastArea = 800;
constexpr int kGateAnalysisRefused = 210;
constexpr int kGateAcquisitionRefused = 211;
constexpr int kGateSettingConflict = 221;
constexpr int kGateFunctionBusy = 420;
constexpr int kGateWarmingUp = 923;

// The key messages the menu task reads: origin, key code, step.
constexpr uint32_t kGateKeyPress = 0x80000001u;
constexpr uint32_t kGateKeyRelease = 0x80000000u;
constexpr uint32_t kGateKeyReleaseCode = 253;
constexpr size_t kGateKeyMessageBytes = 48;

bool GateStatus(uint32_t bit)
{
    return GetInstrumentStatus().TestBit(bit);
}

bool GateFunctionIn(uint32_t function, std::initializer_list<uint32_t> allowed)
{
    return std::find(allowed.begin(), allowed.end(), function) != allowed.end();
}

GramFunctionRequest GateSetRequest(int32_t area, uint32_t function, uint16_t value)
{
    GramFunctionRequest request{};
    request.origin = kGateOrigin;
    request.valueType = value_code::kUint16;
    request.operation = 1;
    request.area = area;
    request.function = function;
    request.SetValue16(value);
    return request;
}

int PostGateSet(int32_t area, uint32_t function, uint16_t value)
{
    return PostToSyncAndWait(GateSetRequest(area, function, value));
}

// Analysis function 56 as the synchronisation settings report it.
bool AnalysisAllowsRemote()
{
    const uint16_t busy = GetSyncValue(kAreaAnalysis, AnalysisFunction::AnalysisMode);
    return busy == 0 || busy == 4;
}

// False when the menu task took no message within the time.
bool PostKeyMessage(IRemoteInstrumentServices& services, uint32_t origin, uint32_t code, int32_t step,
                    int32_t timeoutMs)
{
    std::array<uint8_t, kGateKeyMessageBytes> message{};
    const uint32_t words[3] = {origin, code & 0xFFFFu, static_cast<uint32_t>(step)};
    std::memcpy(message.data(), words, sizeof words);
    if (PostTaskMessageWithin(services.GetMenuQueueId(), message.data(), static_cast<uint16_t>(message.size()),
                              services.GetMenuTaskEventId(), kGateMenuRequestBit, kGateMenuPollMs,
                              timeoutMs) != kOsOk) {
        OsTracePrintf("remote command: the menu task took no key message\n");
        return false;
    }
    return true;
}

// A request without the remote bit: a key press and its release.
int EmulateKey(const GramFunctionRequest& request)
{
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    if (services == nullptr) {
        return 0;
    }
    const uint16_t value = request.GetValue16();
    constexpr std::array<int32_t, 5> kSteps = {0, -1, 1, -10, 10};
    const uint32_t selector = value >> 8;
    const int32_t step = selector < kSteps.size() ? kSteps[selector] : 0;
    // The press and its release share the one wait limit.
    const RemoteWaitDeadline deadline;
    if (!PostKeyMessage(*services, kGateKeyPress, value & 0xFFu, step, deadline.LeftMs()) ||
        !PostKeyMessage(*services, kGateKeyRelease, kGateKeyReleaseCode, 0, deadline.LeftMs())) {
        return remote_error::kExecutionError;
    }
    return 0;
}

// Posted texts: a set's text is read by the tasks that run the set, which
// may be after the poster stopped waiting (a worker busy past the wait limit)
// and went on with its buffer. So a posted text never points into the
// poster's buffer: it gets a slot of its own, taken again only after
// kGateTextSlots later texts.
constexpr size_t kGateTextSlots = 16;
struct GatePostedTexts {
    std::array<std::array<char, kRequestTextCapacity>, kGateTextSlots> slots{};
    std::atomic<uint32_t> next{0};
};

GramFunctionRequest WithOwnText(const GramFunctionRequest& request)
{
    const auto* text = static_cast<const char*>(request.GetValuePointer());
    if ((request.valueType != value_code::kText && request.valueType != value_code::kTextOther) || text == nullptr) {
        return request;
    }
    static GatePostedTexts posted;
    std::array<char, kRequestTextCapacity>& slot = posted.slots[posted.next.fetch_add(1) % kGateTextSlots];
    const size_t length = strnlen(text, slot.size() - 1);
    std::memcpy(slot.data(), text, length);
    slot[length] = '\0';
    GramFunctionRequest copy = request;
    copy.SetValuePointer(slot.data());
    return copy;
}

} // namespace

uint16_t GetSyncValue(int32_t area, uint32_t function)
{
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    if (services == nullptr) {
        return 0;
    }
    GramFunctionRequest request{};
    request.origin = kGateOrigin;
    request.valueType = value_code::kUint16;
    request.area = area;
    request.function = function;
    services->DispatchOnSyncSettings(request);
    return request.GetValue16();
}

int PostToSyncAndWait(const GramFunctionRequest& request)
{
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    if (services == nullptr) {
        return 0;
    }
    const int32_t finished = GetCommToSyncEventId();
    // A late completion of an earlier set must not release this one.
    OsClearEventFlags(finished, ~kCommToSyncFinished);
    const GramFunctionRequest posted = WithOwnText(request);
    // The hand-over and the completion share the one wait limit.
    const RemoteWaitDeadline deadline;
    if (PostTaskMessageWithin(services->GetComm2SyncQueueId(), &posted, sizeof posted,
                              services->GetSyncTaskEventId(), kGateSyncRequestBit, kGateSyncPollMs,
                              deadline.LeftMs()) != kOsOk) {
        OsTracePrintf("remote command: the synchronisation task took no request (area %d, function %u)\n",
                      static_cast<int>(request.area), static_cast<unsigned>(request.function));
        return remote_error::kExecutionError;
    }
    uint32_t flags = 0;
    if (OsWaitEventFlags(finished, kCommToSyncFinished, kOsEventWaitAny, &flags, deadline.LeftMs()) != kOsOk) {
        OsTracePrintf("remote command: wait for the synchronisation task ran out (area %d, function %u)\n",
                      static_cast<int>(request.area), static_cast<unsigned>(request.function));
        return remote_error::kExecutionError;
    }
    OsClearEventFlags(finished, ~kCommToSyncFinished);
    return 0;
}

int CheckRequestAllowed(const GramFunctionRequest& request)
{
    if (request.operation != 1) {
        return 0;
    }
    const int32_t area = request.area;
    const uint32_t function = request.function;
    const bool realtime = GateStatus(0);
    if (realtime || GateStatus(1)) {
        switch (area) {
        case kAreaAcquisition:
            if (realtime && GetInstrumentStatus().GetAcqRequestA() != 0) {
                return function == 5 ? 0 : kGateAcquisitionRefused;
            }
            if (realtime) {
                return GateFunctionIn(function, {0, 1, 5, 16, 20, 21, 22, 28, 32, 52, 53, 54, 55})
                           ? 0
                           : kGateAcquisitionRefused;
            }
            return GateFunctionIn(function, {0, 2, 4}) ? 0 : kGateAcquisitionRefused;
        case kAreaAnalysis:
            return GateFunctionIn(function, {3, 5, 6, 7, 9, 12, 13, 16, 31, 100, 127}) ||
                           (function >= 66 && function <= 74)
                       ? 0
                       : kGateAnalysisRefused;
        case kAreaNetwork:
        case kAreaSystem:
        case kAreaCalibrateOTDR:
        case kAreaDisplay:
        case kAreaMenu:
        case kAreaLabel:
            return 0;
        case kAreaPowerMonitor:
            return GateFunctionIn(function, {10, 11, 13}) ? 0 : kGateAnalysisRefused;
        default:
            return kGateAnalysisRefused;
        }
    }
    if (GateStatus(14)) {
        return area == kAreaAcquisition && function == kGateAcquisitionWarmUp ? 0 : kGateWarmingUp;
    }
    return 0;
}

int CheckSimpleSettingCondition(const GramFunctionRequest& request)
{
    // The conditions with the values the Simple setting gives them.
    struct SimpleCondition {
        uint32_t function;
        uint16_t value;
    };
    static constexpr SimpleCondition kSimpleConditions[] = {
        {AcquisitionFunction::DistanceRange, 1}, {AcquisitionFunction::PulseWidth, 1},
        {AcquisitionFunction::Attenuation, 1},   {AcquisitionFunction::AverageMode, 2},
        {AcquisitionFunction::AverageType, 2},   {AcquisitionFunction::AverageIndex, 1},
        {AcquisitionFunction::AverageTime, 1},   {AcquisitionFunction::AutoEventSearch, 1},
        {AcquisitionFunction::PlugCheck, 0},
    };
    constexpr uint16_t kSimpleSetting = 0;
    if (request.operation != 1 || request.area != kAreaAcquisition) {
        return 0;
    }
    const auto* condition = std::find_if(std::begin(kSimpleConditions), std::end(kSimpleConditions),
                                         [&request](const SimpleCondition& c) { return c.function == request.function; });
    if (condition == std::end(kSimpleConditions) || request.GetValue16() == condition->value) {
        return 0;
    }
    return GetSyncValue(kAreaAcquisition, AcquisitionFunction::MeasurementSetting) == kSimpleSetting
               ? kGateSettingConflict
               : 0;
}

int SwitchFunction(uint16_t functionType)
{
    bool prepared = false;
    if (functionType == 1 && GetSyncValue(kAreaAnalysis, AnalysisFunction::AnalysisMode) != 0) {
        if (const int result = PostGateSet(kAreaAnalysis, AnalysisFunction::AnalysisMode, 0); result != 0) {
            return result;
        }
        prepared = true;
    }
    const uint16_t current = GetSyncValue(kAreaMenu, MenuFunction::InstrumentFunction);
    if (current == 5 && functionType == 3) {
        return 0;
    }
    const bool busy = (current == 1 && (GateStatus(0) || GateStatus(1))) || (current == 2 && GateStatus(17)) ||
                      (current == 3 && GateStatus(39)) || (current == 5 && (GateStatus(39) || GateStatus(9))) ||
                      (current == 6 && GateStatus(40));
    if (busy) {
        return kGateSettingConflict;
    }
    if (current == 7) {
        return kGateFunctionBusy;
    }
    if (current == functionType && !prepared) {
        return 0;
    }
    return PostGateSet(kAreaMenu, MenuFunction::InstrumentFunction, functionType);
}

int EnterRemoteMode(const GramFunctionRequest& /*request*/)
{
    if (GetRemoteEnable() == 0) {
        return 0;
    }
    if (GateStatus(4)) {
        return kGateSettingConflict;
    }
    if (GetSyncValue(kAreaMenu, MenuFunction::RemoteMode) != 0) {
        return 0;
    }
    if (const int result = PostGateSet(kAreaAcquisition, AcquisitionFunction::FiberInUseAlarm, 0); result != 0) {
        return result;
    }
    return PostGateSet(kAreaMenu, MenuFunction::RemoteMode, 1);
}

int RemoteRequestGate(GramFunctionRequest* request, int32_t /*size*/)
{
    if ((request->origin & kOriginRemote) == 0) {
        return EmulateKey(*request);
    }
    if (GateStatus(17)) {
        return kGateSettingConflict;
    }
    if (request->operation == 1 && request->area == kAreaMenu &&
        request->function == MenuFunction::InstrumentFunction) {
        if (const int result = SwitchFunction(request->GetValue16()); result != 0) {
            return result;
        }
    }
    if (!AnalysisAllowsRemote()) {
        return kGateAnalysisRefused;
    }
    request->origin |= 0x1;
    if (GetSyncValue(kAreaMenu, MenuFunction::InstrumentFunction) == 7) {
        return kGateFunctionBusy;
    }
    if (const int result = EnterRemoteMode(*request); result != 0) {
        return result;
    }
    if (request->area > kGateLastArea) {
        return 0;
    }
    if (const int result = CheckRequestAllowed(*request); result != 0) {
        return result;
    }
    if (const int result = CheckSimpleSettingCondition(*request); result != 0) {
        return result;
    }
    if (request->operation == 1) {
        return PostToSyncAndWait(*request);
    }
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    if (services != nullptr) {
        services->DispatchOnSyncSettings(*request);
    }
    return 0;
}

void RunRemoteSyncSetup()
{
    CreateCommSemaphores();
    BuildRemoteCommandTree();
    RegisterRemoteHook(&RemoteRequestGate);
    SetSystemErrorTarget(kAreaMenu, MenuFunction::ShowMessageText);
}
