#include "remote/tree/StatusCommandExecutors.h"

#include "remote/core/status/CommErrorQueue.h"
#include "remote/core/status/CommStatusReport.h"
#include "remote/core/status/CommTronErrorQueue.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/tree/CommandRules.h"

namespace {

constexpr int kStatusExtended = 0;
constexpr int kStatusNotify = 2;

cQXCommStatusReport& StatusRegisters()
{
    return *GetRemoteCoreObjects().statusReport;
}

cQXCommErrorQueue& StatusErrorQueue()
{
    return *GetRemoteCoreObjects().errorQueue;
}

int SetStatusEnable(const ParameterRecord* record, ParsedUnit& message, int index)
{
    int32_t value = 0;
    if (const int result = ParseOneValue(record, message, value); result != 0) {
        return result;
    }
    StatusRegisters().SetEventEnable(index, static_cast<uint16_t>(value));
    return 0;
}

int SetStatusFilter(const ParameterRecord* record, ParsedUnit& message, int index)
{
    int32_t value = 0;
    if (const int result = ParseOneValue(record, message, value); result != 0) {
        return result;
    }
    StatusRegisters().SetFilter(index, SuffixIndexOf(record), static_cast<uint16_t>(value));
    return 0;
}

int ReplyStatusFilter(const ParameterRecord* record, ParsedUnit& message, int index)
{
    return ReplyQueryNumber(record, message, StatusRegisters().ReadFilter(index, SuffixIndexOf(record)), false);
}

// QENable and QMESsage: one flag of the error queue.
int SetErrorQueueFlag(const ParameterRecord* record, ParsedUnit& message, void (cQXCommErrorQueue::*store)(bool))
{
    int32_t value = 0;
    if (const int result = ParseOneValue(record, message, value); result != 0) {
        return result;
    }
    (StatusErrorQueue().*store)(value != 0);
    return 0;
}

} // namespace

int cQXCommStatCondExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyQueryNumber(record, message, StatusRegisters().ReadCondition(kStatusExtended), true);
}

int cQXCommStatEesrExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    // Nothing is read (and cleared) for a refused query.
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    return ReplyQueryNumber(record, message, StatusRegisters().ReadAndClearEvent(kStatusExtended), true);
}

int cQXCommStatErrExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    // Nothing is read (and cleared) for a refused query.
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    const bool withText = StatusErrorQueue().MessageText();
    int32_t number = 0;
    char text[cQXCommErrorQueue::kTextBytes] = {};
    StatusErrorQueue().Pop(&number, text);
    if (const int result = ReplyQueryNumber(record, message, number, true); result != 0 || !withText) {
        return result;
    }
    ParsedParameter& unit = message.parameters[1];
    unit.textLength = cQXCommErrorQueue::FormatQuoted(text, unit.text.data(), unit.text.size());
    unit.kind = kParameterString;
    message.parameterCount = 2;
    return 0;
}

int cQXCommStatNotCondExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyQueryNumber(record, message, StatusRegisters().ReadCondition(kStatusNotify), true);
}

int cQXCommStatNotEvenExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    // Nothing is read (and cleared) for a refused query.
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    return ReplyQueryNumber(record, message, StatusRegisters().ReadAndClearEvent(kStatusNotify), true);
}

int cQXCommStatSpolExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    // Nothing is read (and cleared) for a refused query.
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    return ReplyQueryNumber(record, message, StatusRegisters().SerialPoll(), true);
}

int cQXCommStatEeseExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    return SetStatusEnable(record, message, kStatusExtended);
}

int cQXCommStatEeseExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyQueryNumber(record, message, StatusRegisters().ReadEventEnable(kStatusExtended), false);
}

int cQXCommStatFiltExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    return SetStatusFilter(record, message, kStatusExtended);
}

int cQXCommStatFiltExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyStatusFilter(record, message, kStatusExtended);
}

int cQXCommStatNotEnabExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    return SetStatusEnable(record, message, kStatusNotify);
}

int cQXCommStatNotEnabExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyQueryNumber(record, message, StatusRegisters().ReadEventEnable(kStatusNotify), false);
}

int cQXCommStatNotFiltExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    return SetStatusFilter(record, message, kStatusNotify);
}

int cQXCommStatNotFiltExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyStatusFilter(record, message, kStatusNotify);
}

int cQXCommStatQenExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    return SetErrorQueueFlag(record, message, &cQXCommErrorQueue::SetReportEvents);
}

int cQXCommStatQenExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyQueryNumber(record, message, StatusErrorQueue().ReportEvents() ? 1 : 0, false);
}

int cQXCommStatQmesExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    return SetErrorQueueFlag(record, message, &cQXCommErrorQueue::SetMessageText);
}

int cQXCommStatQmesExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyQueryNumber(record, message, StatusErrorQueue().MessageText() ? 1 : 0, false);
}
