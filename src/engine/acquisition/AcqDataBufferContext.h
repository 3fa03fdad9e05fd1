#pragma once
// What the acquisition data buffer reads of the run that the acquisition
// context drives, when it hands an acquired trace to the event analysis. The
// acquisition context implements it.

#include <cstdint>

class IAcqDataBufferContext {
public:
    // Seconds since the measurement started.
    virtual int32_t GetElapsedSeconds() const = 0;
    // The run's level limit, thousandths of a dB.
    virtual int32_t GetLevelLimit() const = 0;
    // The noise level of the last build (CAcqDataBuffer::GetNoiseLevel).
    virtual int32_t GetNoiseLevel() const = 0;
    // The noise width of the last build (CAcqDataBuffer::GetNoiseWidth).
    virtual int32_t GetNoiseWidth() const = 0;

protected:
    ~IAcqDataBufferContext() = default;
};
