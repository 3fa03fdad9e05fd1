#pragma once
// The sequence task's request flags (five tables) and the 57 sequence
// objects that act on them. The sequence-kind grams raise and clear flags;
// after each request the sequence task runs the one sequence whose flag comes
// first in the priority order. Only the sequence task touches the block once
// the tasks run, so it takes no lock.

#include "params/GramFunctionRequest.h"
#include "params/SequenceRequestFlags.h"

#include <array>
#include <cstdint>
#include <memory>

class CGram;
class CGramOfSeq;
class CSequence;

// Sequence numbers: the position of each sequence in the block. 0 and 51 stay
// empty.
enum SequenceNumber : int32_t {
    kSeqGram = 1,
    kSeqMenuDisplayRedraw = 2,
    kSeqDraw = 3,
    kSeqCalibrate = 4,
    kSeqOpticalPowerMeterCalibrate = 5,
    kSeqError = 6,
    kSeqPrint = 7,
    kSeqAcqErrorEnd = 8,
    kSeqRemoteControlRelease = 9,
    kSeqNetwork = 10,
    kSeqSelfTest = 11,
    kSeqFile = 12,
    kSeqFiberScope = 13,
    kSeqFiberScopeCapture = 14,
    kSeqAcqRealTime = 15,
    kSeqAcqAverage = 16,
    kSeqAcqAverageRepeat = 17,
    kSeqAcqAverageEnd = 18,
    kSeqFiberInUseCheck = 19,
    kSeqFiberInUseCheckEnd = 20,
    kSeqPlugCheck = 21,
    kSeqPlugCheckEnd = 22,
    kSeqAutoRange = 23,
    kSeqAutoRangeEnd = 24,
    kSeqAutoEventSearch = 25,
    kSeqAutoEventSearchEnd = 26,
    kSeqFileAutoSave = 27,
    kSeqFileAutoSaveEnd = 28,
    kSeqFilePrint = 29,
    kSeqOperationFinAlarm = 30,
    kSeqAnalysis = 31,
    kSeqMarker = 32,
    kSeqEventSearch = 33,
    kSeqOpmStart = 34,
    kSeqOpmStop = 35,
    kSeqOpmRepeat = 36,
    kSeqOpmZeroSet = 37,
    kSeqOpticalPowerMeterError = 38,
    kSeqOpticalPowerMeterStart = 39,
    kSeqOpticalPowerMeterStop = 40,
    kSeqOpticalPowerMeterZeroSet = 41,
    kSeqOpticalPowerMeterLogging = 42,
    kSeqOpticalPowerMeterInbound = 43,
    kSeqOlsStart = 44,
    kSeqOlsStop = 45,
    kSeqOlsCalibrateEnd = 46,
    kSeqVlsStart = 47,
    kSeqVlsStop = 48,
    kSeqWarmUpAcquisitionStart = 49,
    kSeqWarmUpAcquisitionStop = 50,
    kSeqMultiFiberAverageEnd = 52,
    kSeqMpjFileAutoSave = 53,
    kSeqKm5500Function = 54,
    kSeqReroutingFileAutoSave = 55,
    kSeqMultiWavelengthAverage = 56,
    kSeqMultiPulseWidthPreparation = 57,
    kSeqMultiPulseWidthPreparationEnd = 58,
};

class SequenceRequestBlock final : public ISequenceRequestFlags {
public:
    static constexpr int32_t kTableCount = 5;
    static constexpr int32_t kSequenceCount = 59;
    // Table 0 reaches all tables only with an index up to this one.
    static constexpr int32_t kLastCommonEntry = 17;

    // Clears the flags, builds every sequence and initialises them. The owner
    // is the sequence container whose areas the sequences read.
    explicit SequenceRequestBlock(CGram* owner);
    ~SequenceRequestBlock() override;
    SequenceRequestBlock(const SequenceRequestBlock&) = delete;
    SequenceRequestBlock& operator=(const SequenceRequestBlock&) = delete;

    void RaiseSequenceRequest(int32_t index, int32_t table) override;
    void ClearSequenceRequest(int32_t index, int32_t table) override;
    uint8_t IsSequenceRequestRaised(int32_t table, int32_t index) const override;

    // The sequence of the first raised flag in the priority order, or null.
    // Clears nothing.
    CSequence* SelectNextSequence() const;
    // Runs the selected sequence, if any, with the request; always 0.
    int32_t RunNextSequence(const GramFunctionRequest& request);
    // Init of every present sequence, in number order. The sequence task runs
    // it again in its set-up, once every mailbox has its id.
    void InitAllSequences();
    void DeleteAllSequences();

    // The sequence of that number, or null.
    CSequence* GetSequence(int32_t number) const;
    CGram* GetContainer() const { return owner_; }

    // The block of a sequence container, or null when it has none.
    static SequenceRequestBlock* Of(const CGramOfSeq& container);

private:
    void WriteRequest(int32_t index, int32_t table, uint8_t value);
    void WriteTable(int32_t table, int32_t index, uint8_t value);
    void BuildSequences();

    CGram* owner_;
    std::array<uint8_t, 139> flags_{}; // the five tables, one after the other
    std::array<std::unique_ptr<CSequence>, kSequenceCount> sequences_;
};

// Installs the block's factory, so that every sequence container built
// afterwards holds a block. Start-up calls it before building the containers.
void RegisterSequenceRequestBlock();
