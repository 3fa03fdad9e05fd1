#include "remote/tree/CommunicateCommandExecutors.h"

#include "platform/kernel/Kernel.h"
#include "remote/core/CommCommunicateInformation.h"
#include "remote/core/status/CommStatusReport.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/tree/CommandRules.h"
#include "remote/tree/RemoteWaitLimit.h"

#include <atomic>

namespace {

std::atomic<int32_t> g_remoteEnableWord{1};

cQXCommStatusReport& CommunicateRegisters()
{
    return *GetRemoteCoreObjects().statusReport;
}

cQXCommCommunicateInformation& ReplyOptions()
{
    return *GetRemoteCoreObjects().communicate;
}

// ENABle, HEADer, VERBose: a boolean kept as 0 or 1.
int SetCommunicateFlag(const ParameterRecord* record, ParsedUnit& message, int32_t& flag)
{
    int32_t value = 0;
    if (const int result = ParseOneValue(record, message, value); result != 0) {
        return result;
    }
    flag = value != 0 ? 1 : 0;
    return 0;
}

int SetCommunicateMask(const ParameterRecord* record, ParsedUnit& message, void (cQXCommStatusReport::*store)(uint16_t))
{
    int32_t value = 0;
    if (const int result = ParseOneValue(record, message, value); result != 0) {
        return result;
    }
    (CommunicateRegisters().*store)(static_cast<uint16_t>(value));
    return 0;
}

// WAIT and WAIT?: the wait for a common bit of event register 0 and the
// mask, at most the wait limit (200 when it runs out); its result unchanged.
int WaitForEvents(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t mask = 0;
    if (const int result = ParseOneValue(record, message, mask); result != 0) {
        return result;
    }
    const int result = CommunicateRegisters().WaitEvent(static_cast<uint16_t>(mask), GetRemoteWaitLimit());
    if (result == kStatusWaitRanOut) {
        OsTracePrintf("remote command: wait for COMMunicate:WAIT ran out\n");
        return remote_error::kExecutionError;
    }
    return result;
}

} // namespace

int32_t GetRemoteEnable()
{
    return g_remoteEnableWord.load();
}

void SetRemoteEnable(int32_t value)
{
    g_remoteEnableWord.store(value);
}

int cQXCommCommOpsrExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyQueryNumber(record, message, CommunicateRegisters().ReadPendingStatus(), true);
}

int cQXCommCommEnabExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t flag = 0;
    if (const int result = SetCommunicateFlag(record, message, flag); result != 0) {
        return result;
    }
    SetRemoteEnable(flag);
    return 0;
}

int cQXCommCommEnabExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyQueryNumber(record, message, GetRemoteEnable(), false);
}

int cQXCommCommHeadExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    return SetCommunicateFlag(record, message, ReplyOptions().header);
}

int cQXCommCommHeadExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyQueryNumber(record, message, ReplyOptions().header, false);
}

int cQXCommCommOpseExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    return SetCommunicateMask(record, message, &cQXCommStatusReport::SetPendingMask);
}

int cQXCommCommOpseExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyQueryNumber(record, message, CommunicateRegisters().ReadPendingMask(), false);
}

int cQXCommCommOverExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    return SetCommunicateMask(record, message, &cQXCommStatusReport::SetOverlapMask);
}

int cQXCommCommOverExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyQueryNumber(record, message, CommunicateRegisters().ReadOverlapMask(), false);
}

int cQXCommCommVerbExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    return SetCommunicateFlag(record, message, ReplyOptions().verbose);
}

int cQXCommCommVerbExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyQueryNumber(record, message, ReplyOptions().verbose, false);
}

int cQXCommCommWaitExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    return WaitForEvents(record, message);
}

int cQXCommCommWaitExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    if (const int result = WaitForEvents(record, message); result != 0) {
        return result;
    }
    message.headerLength = 0;
    return ReplyNumber(record, message, 1);
}
