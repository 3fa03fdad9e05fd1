/*
 * Answers the calibration waveform queries, either as a comma-separated text list or as a binary
 * block. Each query takes the interruption semaphore, reads the linear or reference samples
 * through ReadWave, and fails with an execution error if the wait runs out. Binary replies are
 * composed in the shared work buffer under its lock, after a size check, and then sent by
 * SendWaveBlock. The MESR queries put a word header before both waves and differ only in how
 * samples are packed: full words for average, coded differences for realtime.
 */
#include "remote/tree/CalibrateWaveformExecutors.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/status/InstrumentStatus.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/tree/CalibrateCommandExecutors.h"
#include "remote/tree/CommandRules.h"
#include "remote/tree/RemoteInstrumentServices.h"
#include "remote/tree/RemoteWaitLimit.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

constexpr uint8_t kWaveLinear = 1;
constexpr uint8_t kWaveReference = 0;

// The samples are borrowed, not owned, so the queries below read them while they hold the
// semaphore.
struct CalibrationWave {
    int32_t count = 0;
    const uint32_t* samples = nullptr;
};

// The engine's waveform; no samples when it holds none.
CalibrationWave ReadWave(uint8_t selector)
{
    CalibrationWave wave;
    if (!GetCalibrateServices().ReadCalibrationWave(selector, wave.count, wave.samples) || wave.count < 0
        || wave.samples == nullptr) {
        // A refused read, a negative count and a null pointer all become count 0 with null
        // samples, so callers can loop and compute sizes from the count without further checks.
        wave = {};
    }
    return wave;
}

cQXCommQueryFormat& WaveOutput()
{
    return *GetRemoteCoreObjects().queryFormat;
}

int WriteWaveText(const char* text)
{
    return WaveOutput().WriteText(text, static_cast<uint32_t>(std::strlen(text)));
}

// "<title>,<length title> n," and each sample followed by a comma.
int WriteWaveList(const char* title, const char* lengthTitle, const CalibrationWave& wave)
{
    // Linear samples 5 and 7 come out as "Linear Data,Data Length 2,5,7," with the last comma
    // kept.
    char text[64];
    std::snprintf(text, sizeof text, "%s,%s %d,", title, lengthTitle, wave.count);
    if (const int result = WriteWaveText(text); result != 0) {
        return result;
    }
    for (int32_t i = 0; i < wave.count; ++i) {
        std::snprintf(text, sizeof text, "%u,", wave.samples[i]);
        if (const int result = WriteWaveText(text); result != 0) {
            return result;
        }
    }
    return 0;
}

// Sends the composed bytes as one definite-length block and clears status
// bit 15.
int SendWaveBlock(ParsedUnit& message, const uint8_t* bytes, size_t length)
{
    message.parameterCount = 0;
    message.headerLength = 0;
    if (const int result = WaveOutput().WriteBlockHeader(static_cast<int64_t>(length), true); result != 0) {
        return result;
    }
    // An empty wave still gets its block header, with length 0 and no bytes after it.
    if (length != 0) {
        if (const int result = WaveOutput().WriteText(reinterpret_cast<const char*>(bytes),
                                                      static_cast<uint32_t>(length));
            result != 0) {
            return result;
        }
    }
    // Reached only when all writes succeeded; a failed write leaves the bit as it was.
    GetInstrumentStatus().SetBit15(false);
    return 0;
}

bool FitsWorkBuffer(size_t bytes)
{
    // The append functions check no bounds, so callers must test the largest possible size here
    // before the first append.
    return bytes <= static_cast<size_t>(GetSharedWorkBufferSize());
}

// Holds "InstantaneousInterruptionSemaphore" for its life once taken.
class HeldInstantaneousInterruption {
public:
    // The wait can run out, so users must ask Taken() before reading samples. The guard must be a
    // named object, since a temporary would give the semaphore back at the end of its statement.
    HeldInstantaneousInterruption() : taken_(GetCalibrateServices().TakeInstantaneousInterruption(GetRemoteWaitLimit()))
    {
        if (!taken_) {
            OsTracePrintf("remote command: wait for InstantaneousInterruptionSemaphore ran out\n");
        }
    }
    ~HeldInstantaneousInterruption()
    {
        // Without this test, a wait that ran out would give back a semaphore it does not hold.
        // Copying is deleted because two copies would give it twice.
        if (taken_) {
            GetCalibrateServices().GiveInstantaneousInterruption();
        }
    }
    HeldInstantaneousInterruption(const HeldInstantaneousInterruption&) = delete;
    HeldInstantaneousInterruption& operator=(const HeldInstantaneousInterruption&) = delete;
    bool Taken() const { return taken_; }

private:
    bool taken_;
};

// MEASure? and REFerence?: the samples as raw words.
int SendRawWave(uint8_t selector, ParsedUnit& message)
{
    // The real-time state rebuilds the sums under the semaphore.
    const HeldInstantaneousInterruption held;
    if (!held.Taken()) {
        return remote_error::kExecutionError;
    }
    const CalibrationWave wave = ReadWave(selector);
    const size_t length = static_cast<size_t>(wave.count) * 4;
    if (!FitsWorkBuffer(length)) {
        return remote_error::kTooMuchData;
    }
    // The lock must last through SendWaveBlock, which still reads from the shared buffer.
    std::lock_guard hold(GetSharedWorkBufferLock());
    uint8_t* buffer = GetSharedWorkBuffer();
    size_t position = 0;
    for (int32_t i = 0; i < wave.count; ++i) {
        cQXCommCalOtdrWaveMesrQueryOnly::AppendWord32(wave.samples[i], buffer, position);
    }
    return SendWaveBlock(message, buffer, position);
}

} // namespace

int cQXCommCalOtdrWaveSendQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    message.headerLength = 0;
    const HeldInstantaneousInterruption held;
    if (!held.Taken()) {
        return remote_error::kExecutionError;
    }
    const CalibrationWave linear = ReadWave(kWaveLinear);
    const int result = WriteWaveList("Linear Data", "Data Length", linear);
    // With no linear samples the reply ends after "Linear Data,Data Length 0," and the reference
    // list is left out.
    if (result != 0 || linear.samples == nullptr) {
        return result;
    }
    return WriteWaveList("REF Data", "REF Data Length", ReadWave(kWaveReference));
}

int cQXCommCalOtdrWaveMeasQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    return SendRawWave(kWaveLinear, message);
}

int cQXCommCalOtdrWaveRefQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    return SendRawWave(kWaveReference, message);
}

// Writes the high byte first whatever the host's byte order, and moves position on by 4:
// 0x01020304 becomes 01 02 03 04.
void cQXCommCalOtdrWaveMesrQueryOnly::AppendWord32(uint32_t value, uint8_t* buffer, size_t& position)
{
    buffer[position++] = static_cast<uint8_t>(value >> 24);
    buffer[position++] = static_cast<uint8_t>(value >> 16);
    buffer[position++] = static_cast<uint8_t>(value >> 8);
    buffer[position++] = static_cast<uint8_t>(value);
}

// Stores each sample as its difference from the one before, in 2, 3 or 4 bytes. The top bits of
// the first byte give the length: 0 for two bytes, 10 for three, 11 for four; the next bit is set
// for a negative difference. On false, part of the wave is already in the buffer and position has
// moved, so the caller must drop the result.
bool cQXCommCalOtdrWaveMesrQueryOnly::AppendDeltaCoded(int32_t count, const uint32_t* samples, uint8_t* buffer,
                                                       size_t& position)
{
    // Starting from 0 codes the first sample whole, so each wave can be decoded without the one
    // before it.
    int64_t previous = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Samples are taken as signed, so 0xFFFFFFFF counts as -1. The 64-bit type keeps the
        // difference of two extreme samples from overflowing.
        const int64_t sample = static_cast<int32_t>(samples[i]);
        const int64_t d = sample - previous;
        previous = sample;
        const auto bits = static_cast<uint32_t>(d);
        if (d >= 0 && d <= 16383) {
            // 300 becomes 01 2C.
            buffer[position++] = static_cast<uint8_t>(bits >> 8);
            buffer[position++] = static_cast<uint8_t>(bits);
        } else if (d >= -16384 && d < 0) {
            // Clearing the top bit marks the two-byte form and leaves the sign bit set: -1 becomes
            // 7F FF, -16384 becomes 40 00.
            buffer[position++] = static_cast<uint8_t>((bits >> 8) & 0x7F);
            buffer[position++] = static_cast<uint8_t>(bits);
        } else if (d >= 16384 && d <= 2097151) {
            // 16384, the first value too large for two bytes, becomes 80 40 00.
            buffer[position++] = static_cast<uint8_t>((bits >> 16) | 0x80);
            buffer[position++] = static_cast<uint8_t>(bits >> 8);
            buffer[position++] = static_cast<uint8_t>(bits);
        } else if (d >= -2097152 && d < 0) {
            // Clearing bit 6 turns the leading 11 of a negative number into 10: -16385 becomes BF
            // BF FF.
            buffer[position++] = static_cast<uint8_t>((bits >> 16) & 0xBF);
            buffer[position++] = static_cast<uint8_t>(bits >> 8);
            buffer[position++] = static_cast<uint8_t>(bits);
        } else if (d > 0 && d <= kLargestDifference) {
            // 2097152 becomes C0 20 00 00.
            AppendWord32(bits | 0xC0000000u, buffer, position);
        } else if (d < 0 && d >= kSmallestDifference) {
            // A negative number here already starts with ones, so no mark is added: -2097153
            // becomes FF DF FF FF.
            AppendWord32(bits, buffer, position);
        } else {
            return false;
        }
    }
    return true;
}

int cQXCommCalOtdrWaveMesrQueryOnly::ComposeMesrBlock(int32_t kind, ParsedUnit& message)
{
    std::lock_guard hold(GetSharedWorkBufferLock());
    uint8_t* buffer = GetSharedWorkBuffer();
    size_t position = 0;
    {
        // This scope ends before the block is sent, so the semaphore is not held during output;
        // the buffer lock is.
        const HeldInstantaneousInterruption engine;
        if (!engine.Taken()) {
            return remote_error::kExecutionError;
        }
        const CalibrationWave linear = ReadWave(kWaveLinear);
        const CalibrationWave reference = ReadWave(kWaveReference);
        const size_t samples = static_cast<size_t>(linear.count) + static_cast<size_t>(reference.count);
        // A sample takes at most 4 bytes in either packing, so this one bound covers both kinds.
        if (!FitsWorkBuffer(kHeaderBytes + 4 * samples)) {
            return remote_error::kTooMuchData;
        }
        const RemoteCalibrationRunWords words = GetCalibrateServices().GetCalibrationRunWords();
        // Thirteen words, 52 bytes, are written in full for both kinds. The two counts at the end
        // let a reader tell where the linear samples stop and the reference samples begin.
        const uint32_t header[] = {kFormatWord,
                                   words.runStamp,
                                   words.resultWord1,
                                   words.resultWord2,
                                   words.resultWord3,
                                   words.wavelength,
                                   words.pulseWidth,
                                   words.attenuation,
                                   words.samplingInterval,
                                   words.unitColumn,
                                   0,
                                   static_cast<uint32_t>(linear.count),
                                   static_cast<uint32_t>(reference.count)};
        // The size check above relies on kHeaderBytes, so adding a word without changing it stops
        // the build.
        static_assert(sizeof header == kHeaderBytes);
        for (const uint32_t word : header) {
            AppendWord32(word, buffer, position);
        }
        // The order must match that of the two counts in the header.
        for (const CalibrationWave& wave : {linear, reference}) {
            if (kind == kKindRealtime) {
                if (!AppendDeltaCoded(wave.count, wave.samples, buffer, position)) {
                    // Nothing has been sent yet, so the error leaves no partial block in the
                    // reply.
                    return remote_error::kDataOutOfRange;
                }
                continue;
            }
            for (int32_t i = 0; i < wave.count; ++i) {
                AppendWord32(wave.samples[i], buffer, position);
            }
        }
    }
    return SendWaveBlock(message, buffer, position);
}

int cQXCommCalOtdrWaveMesrAverQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    return ComposeMesrBlock(kKindAverage, message);
}

int cQXCommCalOtdrWaveMesrRealQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    return ComposeMesrBlock(kKindRealtime, message);
}
