/*
 * Brings the instrument function a command branch needs to the front and answers what the
 * instrument is busy with. CheckStatus sends its requests through the executor of the current
 * leaf, or through a plain stand-by one when there is none. The busy queries test one or two
 * instrument status bits each, while the setting mode is read by a request. Nothing is cached, so
 * an answer holds only for the moment of the call.
 */
#include "remote/tree/CommandGuards.h"

#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/RemoteRequests.h"

namespace {

constexpr int kGuardSettingConflict = 221;

// Sends the requests of a guard whose current node has no executor.
const cQXExecuteSequence g_guardRequestExecutor{};

bool GuardStatus(uint32_t bit)
{
    return GetInstrumentStatus().TestBit(bit);
}

} // namespace

const cQXExecuteSequence& CheckActiveFuncAndStatus::RequestExecutor() const
{
    // The cast gives null for a null currentLeaf and for a node that is not a leaf, so both end at
    // the plain executor, as does a leaf without one.
    const auto* leaf = dynamic_cast<const cQXCmdLeaf*>(currentLeaf);
    return leaf != nullptr && leaf->GetExecutor() != nullptr ? *leaf->GetExecutor() : g_guardRequestExecutor;
}

int CheckActiveFuncAndStatus::CheckStatus(uint16_t functionType, bool strict)
{
    const cQXExecuteSequence& executor = RequestExecutor();
    uint16_t current = 0;
    const int got = RemoteGetGramShort(executor, kAreaMenu, MenuFunction::InstrumentFunction, &current);
    // The read's result is not tested first: it is returned on a match, and otherwise even a
    // failed read leads on to the set request.
    if (current == functionType) {
        return got;
    }
    int result = RemoteSetGramShort(executor, kAreaMenu, MenuFunction::InstrumentFunction, functionType);
    if (result != 0) {
        return result;
    }
    if (GuardStatus(32)) {
        result = RemoteExecuteGramFunction(executor, kAreaMenu, MenuFunction::StepBack);
    }
    // With strict, 221 also replaces the step back's result. If function 1 is active and 2 is
    // needed, the first call switches and returns 221; a second call then finds 2 and returns the
    // read's result.
    return strict ? kGuardSettingConflict : result;
}

int ActiveOtdr::IsActive(int)
{
    return 0;
}

bool ActiveOtdr::IsSettingModeZero()
{
    uint16_t mode = 0;
    // A failed read answers false, the same as a mode other than 0.
    return RemoteGetGramShort(g_guardRequestExecutor, kAreaAcquisition, AcquisitionFunction::MeasurementSetting,
                              &mode) == 0 &&
           mode == 0;
}

bool ActiveOtdr::IsRealtimeRunning() { return GuardStatus(0); }
bool ActiveOtdr::IsAveragingRunning() { return GuardStatus(1); }
bool ActiveOtdr::IsPowerMeterMeasuring() { return GuardStatus(8); }
bool ActiveOtdr::IsPowerMeterZeroSet() { return GuardStatus(9); }
bool ActiveOtdr::IsStatusBit10Set() { return GuardStatus(10); }
bool ActiveOtdr::IsLightSourceRunning() { return GuardStatus(39); }
bool ActiveOtdr::IsVisibleLightSourceRunning() { return GuardStatus(40); }
bool ActiveOtdr::IsFileBusy() { return GuardStatus(2) || GuardStatus(54); }
bool ActiveOtdr::IsEventSearchRunning() { return GuardStatus(3); }
bool ActiveOtdr::IsPlugCheckRunning() { return GuardStatus(5); }
bool ActiveOtdr::IsPrinting() { return GuardStatus(12); }
bool ActiveOtdr::IsAutoRangeRunning() { return GuardStatus(6); }
bool ActiveOtdr::IsStatusBit7Set() { return GuardStatus(7); }
bool ActiveOtdr::IsStatusBit33Set() { return GuardStatus(33); }
