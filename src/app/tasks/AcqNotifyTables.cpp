// The answers of the acquisition task: table A for the results of executed
// requests, table B for the event codes of engine steps.

#include "app/tasks/TaskOfAcq.h"

#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberLossTestFunction.h"
#include "params/areas/NotifyFunction.h"
#include "platform/messages/MessageIds.h"

#include <algorithm>
#include <iterator>

using namespace lumidoc::message_ids;

namespace {

using Row = AcqNotifyRow;
constexpr Row::Notice kAcqNone{0, 0, 0};

constexpr Row::Notice AcqNotify(uint16_t function, uint16_t value)
{
    return {static_cast<int16_t>(kAreaNotify), function, value};
}

constexpr Row::Notice AcqMenuMessage(uint16_t message)
{
    return {static_cast<int16_t>(kAreaMenu), MenuFunction::ShowMessage, message};
}

constexpr uint16_t kAcqEndOfRun = Row::kWriteBack181 | Row::kTraceStep | Row::kStore | Row::kCommandZero;

// Table A. Result 0 (Notify 2 for Acquisition functions 2 and 5 only), 48
// and 53 do work of their own; results without a row give Notify 9 with the result.
constexpr Row kAcqResultRows[] = {
    {0, Row::kOwnWork, kAcqNone, kAcqNone},
    {4, kAcqEndOfRun, AcqNotify(NotifyFunction::AverageEnd, 0), kAcqNone},
    {7, Row::kWriteBack181 | Row::kStore, AcqNotify(NotifyFunction::AverageEnd, 0), kAcqNone},
    {9, 0, AcqNotify(NotifyFunction::AcquisitionFailed, 500), kAcqNone},
    {12, Row::kClearRefresh | Row::kControllerValue | Row::kCommandZero, AcqNotify(NotifyFunction::AutoRangeEnd, 0), kAcqNone},
    {14, 0, AcqNotify(NotifyFunction::AcquisitionFailed, 505), kAcqNone},
    {15, 0, AcqNotify(NotifyFunction::AcquisitionFailed, 506), kAcqNone},
    {17, 0, AcqNotify(NotifyFunction::AcquisitionFailed, 507), kAcqNone},
    {22, 0, AcqMenuMessage(kMsgDurationTooShortNote), kAcqNone},
    {30, Row::kCommandZero, AcqNotify(NotifyFunction::PlugCheckEnd, 0), kAcqNone},
    {32, 0, kAcqNone, kAcqNone},
    {33, 0, AcqNotify(NotifyFunction::AcquisitionFailed, 508), kAcqNone},
    {34, 0, AcqMenuMessage(kMsgSuccess), kAcqNone},
    {36, Row::kCommandZero, AcqNotify(NotifyFunction::FiberInUseCheckEnd, 0), kAcqNone},
    {41, Row::kClearRefresh | Row::kStore | Row::kCommandZero, AcqNotify(NotifyFunction::AcquisitionFailed, 40), kAcqNone},
    {42, 0, AcqNotify(NotifyFunction::AcquisitionFailed, 902), kAcqNone},
    {44, 0, AcqNotify(NotifyFunction::AcquisitionFailed, 521), kAcqNone},
    {45, 0, AcqNotify(NotifyFunction::WarmUpEnded, 0), kAcqNone},
    {46, Row::kClearRefresh | Row::kAutoRangeValue | Row::kCommandZero, AcqNotify(NotifyFunction::AutoRangeEnd, 0), kAcqNone},
    {48, Row::kOwnWork, kAcqNone, kAcqNone},
    {49, 0, {static_cast<int16_t>(kAreaMultiFiberLossTest), MultiFiberLossTestFunction::StopProjectTransmission, 0}, kAcqNone},
    {50, 0, {static_cast<int16_t>(kAreaMultiFiberLossTest), MultiFiberLossTestFunction::StopLossTest, 0}, kAcqNone},
    {51, 0, AcqNotify(NotifyFunction::LightSourceStopped, 0), kAcqNone},
    {52, 0, AcqNotify(NotifyFunction::ShowStatusMessage, 64), kAcqNone},
    {53, Row::kOwnWork, kAcqNone, kAcqNone},
    {54, 0, AcqNotify(NotifyFunction::ShowStatusMessage, 64), kAcqNone},
    {55, 0, AcqNotify(NotifyFunction::AcquisitionFailed, 522), kAcqNone},
};

// Table B. Codes without a row do nothing.
constexpr Row kAcqEngineRows[] = {
    {3, kAcqEndOfRun | Row::kResetRun, AcqNotify(NotifyFunction::AverageEnd, 0), kAcqNone},
    {4, kAcqEndOfRun, AcqNotify(NotifyFunction::AverageEnd, 0), kAcqNone},
    {7, Row::kStore, kAcqNone, kAcqNone},
    {8, Row::kStore, kAcqNone, kAcqNone},
    {9, Row::kCommandZero, AcqNotify(NotifyFunction::AcquisitionFailed, 500), kAcqNone},
    {12, Row::kTraceStep | Row::kControllerValue | Row::kCommandZero, AcqNotify(NotifyFunction::AutoRangeEnd, 0), kAcqNone},
    {14, Row::kCommandZero, AcqNotify(NotifyFunction::AcquisitionFailed, 505), kAcqNone},
    {15, Row::kCommandZero, AcqNotify(NotifyFunction::AcquisitionFailed, 506), kAcqNone},
    {17, Row::kCommandZero, AcqNotify(NotifyFunction::AcquisitionFailed, 507), kAcqNone},
    {19, Row::kOwnWork | Row::kCommandZero, AcqMenuMessage(kMsgSuccess), kAcqNone},
    {20, Row::kCommandZero, AcqNotify(NotifyFunction::AcquisitionFailed, 523), kAcqNone},
    {23, Row::kOwnWork, kAcqNone, kAcqNone},
    {24, Row::kCommandZero, AcqNotify(NotifyFunction::AcquisitionFailed, 512), AcqNotify(NotifyFunction::PowerMonitorReady, 0)},
    {25, Row::kCommandZero, AcqNotify(NotifyFunction::AcquisitionFailed, 513), AcqNotify(NotifyFunction::PowerMonitorReady, 0)},
    {26, Row::kCommandZero, AcqNotify(NotifyFunction::AcquisitionFailed, 515), AcqNotify(NotifyFunction::PowerMonitorReady, 0)},
    {27, Row::kOwnWork | Row::kCommandZero, AcqNotify(NotifyFunction::PowerMonitorReady, 0), kAcqNone},
    {28, Row::kOwnWork, AcqNotify(NotifyFunction::AcquisitionFailed, 514), kAcqNone},
    {29, Row::kCommandZero, AcqNotify(NotifyFunction::PlugCheckEnd, 35), kAcqNone},
    {30, Row::kCommandZero, AcqNotify(NotifyFunction::PlugCheckEnd, 0), kAcqNone},
    {36, Row::kCommandZero, AcqNotify(NotifyFunction::FiberInUseCheckEnd, 0), kAcqNone},
    {37, Row::kCommandZero, AcqNotify(NotifyFunction::FiberInUseCheckEnd, 516), kAcqNone},
    {38, 0, AcqNotify(NotifyFunction::FiberInUseCheckEnd, 517), kAcqNone},
    {40, Row::kOwnWork, kAcqNone, kAcqNone},
    {43, Row::kResetRun | Row::kCommandZero, AcqNotify(NotifyFunction::WarmUpEnded, 45), kAcqNone},
    {44, 0, AcqNotify(NotifyFunction::AcquisitionFailed, 521), kAcqNone},
    {48, Row::kOwnWork, kAcqNone, kAcqNone},
    {56, Row::kCommandZero, AcqNotify(NotifyFunction::AcquisitionFailed, 529), kAcqNone},
    {57, 0, AcqNotify(NotifyFunction::MultiPulsePreparationEnd, 57), kAcqNone},
};

template <size_t N>
const Row* FindAcqRow(const Row (&rows)[N], int32_t code)
{
    const Row* found = std::find_if(std::begin(rows), std::end(rows), [code](const Row& row) { return row.code == code; });
    return found != std::end(rows) ? found : nullptr;
}

} // namespace

const AcqNotifyRow* FindAcqResultRow(int32_t result)
{
    return FindAcqRow(kAcqResultRows, result);
}

const AcqNotifyRow* FindAcqEngineRow(int32_t code)
{
    return FindAcqRow(kAcqEngineRows, code);
}
