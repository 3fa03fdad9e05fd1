#pragma once
// The WAVedata executors: the data points of the acquisition task's trace in
// use and the levels its viewer draws, as ASCII lists or definite-length
// blocks, the old-type blocks (a quarter of each value and a line feed), the
// point count, and the transfer window (start point and point count) that
// lives for the whole process. The data queries write their replies straight
// into the output queue.

#include "remote/core/ExecuteSequence.h"
#include "remote/tree/CommandGuards.h"

#include <cstdint>

// Switches the instrument to OTDR; refuses with 221 while a file access or
// operation or a print runs.
class ActiveWavedata : public CheckActiveFuncAndStatus {
public:
    int IsActive(int argument) override;
};

// WAVedata:SEND:STARt: the transfer's first point, set as a distance.
class cCommWaveDataSendStartSequence : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;

    // The 1-based start point (1 until one is set).
    int32_t GetTransferStart() const;
    // Point k, within 1 and the trace's point count.
    void SetTransferStart(int32_t k);
    // The 0-based sample index of a distance (1 cm units) from the distance
    // reference; -1 outside the trace.
    static int32_t DistanceToTransferStart(int32_t distance);
    // The distance of point p taken as a 0-based sample index, rounded to the
    // distance digits of the display.
    int32_t TransferStartToDistance(int32_t p) const;

private:
    int32_t start_ = -1;
    bool startSet_ = false;
};

// WAVedata:SEND:SIZE: the transfer's point count.
class cCommWaveDataSendSizeSequence : public cQXExecuteSequence {
public:
    explicit cCommWaveDataSendSizeSequence(const cCommWaveDataSendStartSequence& start) : start_(start) {}

    int Execute(const ParameterRecord* record, ParsedUnit& message) override;
    int Query(const ParameterRecord* record, ParsedUnit& message) override;

    // The count clamped to the points left from the start point (all of
    // them until a count is set); 0 or less when the start lies beyond the
    // trace. The clamped count is kept.
    int32_t GetTransferCount();
    void SetTransferCount(int32_t count);

private:
    const cCommWaveDataSendStartSequence& start_;
    int32_t count_ = 1;
    bool countSet_ = false;
};

// The point lists of the transfer window.
class cCommWaveDataSendAscQueryOnly : public cQXExecuteSequence {
public:
    cCommWaveDataSendAscQueryOnly(const cCommWaveDataSendStartSequence& start, cCommWaveDataSendSizeSequence& size)
        : start_(start), size_(size)
    {
    }
    int Query(const ParameterRecord* record, ParsedUnit& message) override;

private:
    const cCommWaveDataSendStartSequence& start_;
    cCommWaveDataSendSizeSequence& size_;
};

class cCommWaveDataSendBinQueryOnly : public cQXExecuteSequence {
public:
    cCommWaveDataSendBinQueryOnly(const cCommWaveDataSendStartSequence& start, cCommWaveDataSendSizeSequence& size)
        : start_(start), size_(size)
    {
    }
    int Query(const ParameterRecord* record, ParsedUnit& message) override;

private:
    const cCommWaveDataSendStartSequence& start_;
    cCommWaveDataSendSizeSequence& size_;
};

// The drawn levels, gaps filled.
class cCommWaveDataDispSendAscQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

class cCommWaveDataDispSendBinQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// Every point as a quarter, and a line feed.
class cCommWaveDataOldTypeSendBinQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// The first 500 columns as quarters (0 for a column with nothing drawn), and
// a line feed.
class cCommWaveDataOldTypeDispSendBinQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// WAVedata:LENGth: the trace's point count, 0 without data.
class cCommWaveDataLengthQueryOnly : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord* record, ParsedUnit& message) override;
};

// The level of a column with filled gaps: a present level keeps its value, a
// missing one (noValue) lies on the line between the column before it and
// the next present column, truncated toward zero; missing columns at the ends
// take the nearest present level; noValue when no column has a level.
// columns holds 0 .. count - 1.
int32_t InterpolateColumnLevel(int32_t column, const int32_t* columns, const int32_t* levels, int32_t count,
                               int32_t noValue);
