#include "remote/tree/WavedataCommandExecutors.h"

#include "params/GramAreaId.h"
#include "params/areas/DisplayFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/status/InstrumentStatus.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommIoControl.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/core/RemoteRequests.h"
#include "remote/tree/CommandRules.h"
#include "remote/tree/RemoteInstrumentServices.h"
#include "remote/tree/RemoteWaitLimit.h"
#include "trace/model/IWaveform.h"
#include "trace/model/TraceDataLock.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

namespace {

constexpr uint16_t kWavedataOtdrFunction = 1;
constexpr uint16_t kWavedataDefaultDigits = 4;
constexpr int32_t kWavedataNoLevel = -1;
// Room offered for the drawn levels; 1000 or more is refused.
constexpr int32_t kWavedataLevelRoom = 1000;
constexpr int32_t kWavedataOldTypeColumns = 500;
constexpr size_t kWavedataWorkBufferBytes = 1376256;

// The points of the trace in use; none without a trace or without data.
struct WavedataPoints {
    const uint16_t* values = nullptr;
    int32_t count = 0;
};

WavedataPoints TracePoints()
{
    // The count and the data are the acquisition task's and the loads' to change.
    const std::lock_guard traceData(GetTraceDataLock());
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    const IWaveform* trace = services != nullptr ? services->GetAcqTraceInUse() : nullptr;
    if (trace == nullptr || !trace->HasData() || trace->GetDataPoints() == nullptr) {
        return {};
    }
    return {trace->GetDataPoints(), std::max(trace->GetDataPointCount(), 0)};
}

// The trace-data lock, then "AcquisitionSemaphore" (taken within the tree's
// wait limit), for as long as the object lives: the stores of a measured or
// loaded trace wait until the points are sent.
class WavedataAcquisitionHold {
public:
    WavedataAcquisitionHold() : traceData_(GetTraceDataLock())
    {
        IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
        taken_ = services != nullptr && services->TakeAcquisitionSemaphore(GetRemoteWaitLimit());
        if (!taken_) {
            OsTracePrintf("remote command: wait for the acquisition semaphore ran out\n");
        }
    }
    ~WavedataAcquisitionHold() { Release(); }
    WavedataAcquisitionHold(const WavedataAcquisitionHold&) = delete;
    WavedataAcquisitionHold& operator=(const WavedataAcquisitionHold&) = delete;

    bool Taken() const { return taken_; }
    void Release()
    {
        if (taken_) {
            taken_ = false;
            GetRemoteInstrumentServices()->GiveAcquisitionSemaphore();
        }
    }

private:
    std::lock_guard<std::recursive_mutex> traceData_;
    bool taken_ = false;
};

cQXCommQueryFormat& WavedataOutput()
{
    return *GetRemoteCoreObjects().queryFormat;
}

// The data queries leave nothing for the reply walk.
int EndDataReply(ParsedUnit& message, int result)
{
    message.parameterCount = 0;
    message.headerLength = 0;
    return result;
}

// One value of an ASCII list: "," between values, none after the last.
int WriteDecibelText(int32_t thousandths, bool first)
{
    char text[24];
    const int length = std::snprintf(text, sizeof text, first ? "%.3f" : ",%.3f", thousandths / 1000.0);
    return WavedataOutput().WriteText(text, static_cast<uint32_t>(length));
}

void PutWord32(uint8_t* bytes, int32_t value)
{
    const auto word = static_cast<uint32_t>(value);
    bytes[0] = static_cast<uint8_t>(word >> 24);
    bytes[1] = static_cast<uint8_t>(word >> 16);
    bytes[2] = static_cast<uint8_t>(word >> 8);
    bytes[3] = static_cast<uint8_t>(word);
}

// The drawn levels of the acquisition task's viewer; false when it cannot
// copy them.
bool CopyDrawnLevels(int32_t* levels, int32_t room, int32_t& count)
{
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    count = 0;
    return services != nullptr && services->CopyAcqColumnLevels(levels, room, &count) && count >= 0 &&
           count <= room;
}

void FillLevelGaps(int32_t* levels, int32_t count)
{
    std::array<int32_t, kWavedataLevelRoom> columns{};
    for (int32_t i = 0; i < count; ++i) {
        columns[static_cast<size_t>(i)] = i;
    }
    for (int32_t i = 0; i < count; ++i) {
        levels[i] = InterpolateColumnLevel(i, columns.data(), levels, count, kWavedataNoLevel);
    }
}

// Packs the values into the shared work buffer, 4 bytes each, most
// significant first, and writes them with one call; the buffer's lock is
// held throughout. The write's result.
template <typename Value>
int WritePackedWords(int32_t count, Value&& value)
{
    const auto words = static_cast<size_t>(std::max(count, 0));
    if (words > kWavedataWorkBufferBytes / 4) {
        return remote_error::kTooMuchData;
    }
    std::lock_guard hold(GetSharedWorkBufferLock());
    uint8_t* buffer = GetSharedWorkBuffer();
    for (size_t i = 0; i < words; ++i) {
        PutWord32(buffer + 4 * i, value(static_cast<int32_t>(i)));
    }
    return WavedataOutput().WriteText(reinterpret_cast<const char*>(buffer), static_cast<uint32_t>(words * 4));
}

} // namespace

int ActiveWavedata::IsActive(int)
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    return CheckStatus(kWavedataOtdrFunction, status.IsFileAccessOrOperationPending() || status.IsPrinting());
}

int32_t cCommWaveDataSendStartSequence::GetTransferStart() const
{
    return startSet_ ? start_ : 1;
}

void cCommWaveDataSendStartSequence::SetTransferStart(int32_t k)
{
    const int32_t n = TracePoints().count;
    start_ = std::max(std::min(std::max(k, 1), n), 1);
    startSet_ = true;
}

int32_t cCommWaveDataSendStartSequence::DistanceToTransferStart(int32_t distance)
{
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    return services != nullptr ? services->AcqDistanceToSampleIndex(distance) : -1;
}

int32_t cCommWaveDataSendStartSequence::TransferStartToDistance(int32_t p) const
{
    uint16_t digits = kWavedataDefaultDigits;
    if (RemoteGetGramShort(*this, kAreaDisplay, DisplayFunction::DistanceDigits, &digits) != 0) {
        digits = kWavedataDefaultDigits;
    }
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    return services != nullptr ? services->AcqSampleIndexToDistance(p, digits) : 0;
}

int cCommWaveDataSendStartSequence::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t distance = 0;
    if (const int result = ParseOneValue(record, message, distance); result != 0) {
        return result;
    }
    SetTransferStart(DistanceToTransferStart(distance));
    return 0;
}

int cCommWaveDataSendStartSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    return ReplyNumber(record, message, start_ == -1 ? 0 : TransferStartToDistance(start_));
}

int32_t cCommWaveDataSendSizeSequence::GetTransferCount()
{
    const int32_t n = TracePoints().count;
    if (!countSet_) {
        count_ = n;
    }
    const int32_t s = start_.GetTransferStart();
    count_ = std::max(count_, 1);
    if (int64_t{s} + count_ - 1 > n) {
        count_ = n - s + 1;
    }
    return count_;
}

void cCommWaveDataSendSizeSequence::SetTransferCount(int32_t count)
{
    const int32_t n = TracePoints().count;
    const int32_t s = start_.GetTransferStart();
    const int32_t c = std::max(count, 1);
    count_ = int64_t{s} + c - 1 > n ? n - s + 1 : c;
    countSet_ = true;
}

int cCommWaveDataSendSizeSequence::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t count = 0;
    if (const int result = ParseOneValue(record, message, count); result != 0) {
        return result;
    }
    SetTransferCount(count);
    return 0;
}

int cCommWaveDataSendSizeSequence::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyNumber(record, message, GetTransferCount());
}

int cCommWaveDataSendAscQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    WavedataAcquisitionHold hold;
    if (!hold.Taken()) {
        return remote_error::kExecutionError;
    }
    const WavedataPoints points = TracePoints();
    const int32_t s = start_.GetTransferStart() - 1;
    const int32_t c = size_.GetTransferCount();
    int result = 0;
    for (int32_t i = 0; i < c && s + i < points.count && result == 0; ++i) {
        result = WriteDecibelText(points.values[s + i], i == 0);
    }
    return EndDataReply(message, result);
}

int cCommWaveDataSendBinQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    WavedataAcquisitionHold hold;
    if (!hold.Taken()) {
        return remote_error::kExecutionError;
    }
    const WavedataPoints points = TracePoints();
    const int32_t s = start_.GetTransferStart() - 1;
    const int32_t c = size_.GetTransferCount();
    if (const int result = WavedataOutput().WriteBlockHeader(static_cast<int64_t>(c) * 4, true); result != 0) {
        return result;
    }
    int result = 0;
    for (int32_t i = 0; i < c && s + i < points.count && result == 0; ++i) {
        uint8_t bytes[4];
        PutWord32(bytes, points.values[s + i]);
        result = WavedataOutput().WriteText(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    return EndDataReply(message, result);
}

int cCommWaveDataDispSendAscQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    WavedataAcquisitionHold hold;
    if (!hold.Taken()) {
        return remote_error::kExecutionError;
    }
    std::array<int32_t, kWavedataLevelRoom> levels{};
    int32_t count = 0;
    if (!CopyDrawnLevels(levels.data(), kWavedataLevelRoom, count) || count >= kWavedataLevelRoom) {
        return kIoQueryUnterminated;
    }
    FillLevelGaps(levels.data(), count);
    int result = 0;
    for (int32_t i = 0; i < count && result == 0; ++i) {
        result = WriteDecibelText(levels[static_cast<size_t>(i)], i == 0);
    }
    return EndDataReply(message, result);
}

int cCommWaveDataDispSendBinQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    std::array<int32_t, kWavedataLevelRoom> levels{};
    int32_t count = 0;
    bool copied = false;
    {
        WavedataAcquisitionHold hold;
        if (!hold.Taken()) {
            return remote_error::kExecutionError;
        }
        copied = CopyDrawnLevels(levels.data(), kWavedataLevelRoom, count);
    }
    if (!copied) {
        const int result = WavedataOutput().WriteBlockHeader(0, true);
        return result != 0 ? result : kIoQueryUnterminated;
    }
    if (const int result = WavedataOutput().WriteBlockHeader(static_cast<int64_t>(count) * 4, true); result != 0) {
        return result;
    }
    FillLevelGaps(levels.data(), count);
    // An error of the data write is not reported.
    WritePackedWords(count, [&levels](int32_t i) { return levels[static_cast<size_t>(i)]; });
    return EndDataReply(message, 0);
}

int cCommWaveDataOldTypeSendBinQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    WavedataAcquisitionHold hold;
    if (!hold.Taken()) {
        return remote_error::kExecutionError;
    }
    const WavedataPoints points = TracePoints();
    if (const int result = WavedataOutput().WriteBlockHeader(static_cast<int64_t>(points.count) * 4, true);
        result != 0) {
        return result;
    }
    // Errors of the data and line-feed writes are not reported.
    WritePackedWords(points.count, [&points](int32_t i) { return points.values[i] / 4; });
    hold.Release();
    WavedataOutput().WriteChar('\n');
    return EndDataReply(message, 0);
}

int cCommWaveDataOldTypeDispSendBinQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    std::array<int32_t, kWavedataOldTypeColumns> levels{};
    int32_t count = 0;
    if (!CopyDrawnLevels(levels.data(), kWavedataOldTypeColumns, count)) {
        return kIoQueryUnterminated;
    }
    if (const int result = WavedataOutput().WriteBlockHeader(static_cast<int64_t>(count) * 4, true); result != 0) {
        return result;
    }
    // No gap filling: a column with nothing drawn (-1) gives 0.
    if (const int result =
            WritePackedWords(count, [&levels](int32_t i) { return levels[static_cast<size_t>(i)] / 4; });
        result != 0) {
        return result;
    }
    if (const int result = WavedataOutput().WriteChar('\n'); result != 0) {
        return result;
    }
    return EndDataReply(message, 0);
}

int cCommWaveDataLengthQueryOnly::Query(const ParameterRecord* record, ParsedUnit& message)
{
    return ReplyNumber(record, message, TracePoints().count);
}

int32_t InterpolateColumnLevel(int32_t column, const int32_t* columns, const int32_t* levels, int32_t count,
                               int32_t noValue)
{
    if (count <= 0) {
        return noValue;
    }
    // The first present level at or after the index, and the nearest present
    // one before it.
    const auto presentFrom = [&](int32_t i) {
        while (i < count && levels[i] == noValue) {
            ++i;
        }
        return i;
    };
    const auto presentBefore = [&](int32_t i) {
        while (i >= 0 && levels[i] == noValue) {
            --i;
        }
        return i;
    };
    const int32_t i = std::clamp(column, 0, count - 1);
    const int32_t hi = presentFrom(i);
    if (i == 0) {
        return hi < count ? levels[hi] : noValue;
    }
    if (hi >= count) {
        const int32_t lo = presentBefore(i);
        return lo >= 0 ? levels[lo] : noValue;
    }
    if (hi == i) {
        return levels[i];
    }
    const int32_t lo = presentBefore(hi - 1);
    if (lo < 0) {
        return levels[hi];
    }
    const double span = static_cast<double>(columns[hi] - columns[lo]);
    const double level = levels[lo] + (static_cast<double>(levels[hi]) - levels[lo]) * (columns[i] - columns[lo]) / span;
    return static_cast<int32_t>(level);
}
