/*
 * Implements the per-fiber records of a multicore project: defaults, checked setters and access to
 * nested parts. The fiber record owns its traces, power-meter readings, probe status and label,
 * and its Reset passes down through all of them. The probe status does the same for its overview
 * bytes. Setters refuse bad input with false and leave the stored data alone.
 */
#include "fileio/project/MulticoreProjectFiberRecords.h"

#include <algorithm>
#include <cstring>

uint16_t CMulticoreFiberPowerMeterDataParams::Reset()
{
    ResetHeader(kDefaultRevision);
    firstSetting_ = 0;
    secondSetting_ = 1;
    level_ = -3000;
    fourthSetting_ = 0;
    thirdSetting_ = 0;
    dateTime_ = 0;
    return kDefaultRevision;
}

bool CMulticoreFiberFiberInspecOverviewDataPts::SetBytes(const uint8_t* bytes, int32_t length)
{
    // An empty block is refused as well, so this function cannot be used to clear the buffer;
    // Reset does that.
    if (bytes == nullptr || length < 1 || length > kByteCapacity) {
        return false;
    }
    // Only the first length bytes are replaced. Bytes behind them keep their earlier content, and
    // count_ is not changed here.
    std::copy_n(bytes, length, bytes_.begin());
    return true;
}

bool CMulticoreFiberFiberInspecOverviewDataPts::SetByte(int32_t index, uint8_t value)
{
    if (index < 0 || index >= kByteCapacity) {
        return false;
    }
    bytes_[static_cast<size_t>(index)] = value;
    return true;
}

uint16_t CMulticoreFiberFiberInspecOverviewDataPts::Reset()
{
    ResetHeader(kDefaultRevision);
    count_ = 0;
    bytes_.fill(0);
    return kDefaultRevision;
}

bool CMulticoreFiberFiberInspecProbeStatus::SetJudgement(uint16_t value)
{
    // The value is unsigned, so this one test limits it to 0, 1 or 2.
    if (value > 2) {
        return false;
    }
    judgement_ = value;
    return true;
}

uint16_t CMulticoreFiberFiberInspecProbeStatus::Reset()
{
    ResetHeader(kDefaultRevision);
    StoreProjectText(fileName_, GetDefaultFileName());
    judgement_ = 0;
    dateTime_ = 0;
    overview_.Reset();
    return kDefaultRevision;
}

const char* CMulticoreFiberLabelParams::GetText(int32_t n) const
{
    // Texts are numbered from 1, so text 1 lies at index 0 and n = 0 gives the empty text.
    return n >= 1 && n <= kTextCount ? texts_[n - 1] : "";
}

bool CMulticoreFiberLabelParams::SetText(int32_t n, const char* text)
{
    if (n < 1 || n > kTextCount) {
        return false;
    }
    return StoreProjectText(texts_[n - 1], text);
}

// Tells whether the label differs from its defaults. Text 3 is passed over, so a label with only
// an operator text counts as unused. The "BC" compared here must match the one stored by Reset, or
// a freshly reset label would count as in use.
bool CMulticoreFiberLabelParams::IsInUse() const
{
    constexpr int32_t kOperatorText = 3;
    for (int32_t n = 1; n <= kTextCount; ++n) {
        if (n != kOperatorText && texts_[n - 1][0] != '\0') {
            return true;
        }
    }
    return fiberType_ != kDefaultFiberType || std::strcmp(currentData_, "BC") != 0;
}

uint16_t CMulticoreFiberLabelParams::Reset()
{
    // Clearing must come before the name is stored; it leaves no remains of older content behind
    // the terminator.
    std::memset(nameBuffer_, 0, sizeof nameBuffer_);
    StoreProjectText(nameBuffer_, GetName());
    revision_ = kDefaultRevision;
    bodySize_ = 0;
    for (auto& text : texts_) {
        text[0] = '\0';
    }
    fiberType_ = kDefaultFiberType;
    StoreProjectText(currentData_, "BC");
    return kDefaultRevision;
}

CMulticoreFiberTraceParams* CMulticoreFiberFiberDataParams::GetTrace(int32_t n)
{
    // The limit is the fixed kTraceCount, not traceCount_, so entries beyond the current count can
    // be reached too. The pointer refers to storage inside this record; callers must test for null
    // and must not delete it.
    return n >= 0 && n < kTraceCount ? &traces_[static_cast<size_t>(n)] : nullptr;
}

const CMulticoreFiberTraceParams* CMulticoreFiberFiberDataParams::GetTrace(int32_t n) const
{
    return n >= 0 && n < kTraceCount ? &traces_[static_cast<size_t>(n)] : nullptr;
}

CMulticoreFiberPowerMeterDataParams* CMulticoreFiberFiberDataParams::GetPowerMeter(int32_t n)
{
    return n >= 0 && n < kPowerMeterCount ? &powerMeters_[static_cast<size_t>(n)] : nullptr;
}

const CMulticoreFiberPowerMeterDataParams* CMulticoreFiberFiberDataParams::GetPowerMeter(int32_t n) const
{
    return n >= 0 && n < kPowerMeterCount ? &powerMeters_[static_cast<size_t>(n)] : nullptr;
}

uint16_t CMulticoreFiberFiberDataParams::Reset()
{
    ResetHeader(kDefaultRevision);
    fiberNumber_ = 1;
    coreIndex_ = 0;
    traceCount_ = 1;
    allMeasured_ = 0;
    measured_ = 0;
    groupNumber_ = 0;
    powerMeterCount_ = 0;
    inspection_ = 0;
    // Every trace is reset, although traceCount_ has just been set to 1, so no old data remains in
    // the entries beyond the count.
    for (auto& trace : traces_) {
        trace.Reset();
    }
    for (auto& reading : powerMeters_) {
        reading.Reset();
    }
    probeStatus_.Reset();
    label_.Reset();
    return kDefaultRevision;
}
