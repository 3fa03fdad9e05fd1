#pragma once
// State 9: measures with four pulse widths (passes 0 to 3; pass 0 is skipped
// on ranges up to 10 km), keeps at most ten events of each pass and chooses
// from them the pulse widths of a following multi-pulse-width measurement.
// The choice is left in the class-wide multi-pulse-width list (10, 65535,
// 65535, 65535 until a preparation ends; 65535 marks an empty entry) that
// the notify side copies into the Acquisition area on Notify 132.

#include "engine/acquisition/AcqStatus.h"

#include <array>
#include <atomic>

class CMultiPulseWidthPreparationStatus final : public CAcqStatus {
public:
    static constexpr int32_t kPasses = 4;
    static constexpr int32_t kEventsKept = 10;
    static constexpr uint32_t kEmptyEntry = 65535;
    static constexpr uint32_t kFirstEntry = 10;

    struct PassRecord {
        uint16_t pulseWidth = 0;
        int32_t eventCount = 0;
        std::array<int32_t, kEventsKept> positions{};
        std::array<int32_t, kEventsKept> levels{};
    };
    using PassRecords = std::array<PassRecord, kPasses>;
    using PulseWidthList = std::array<uint32_t, kPasses>;
    // What the choice reads of the Acquisition area: function 80 and the
    // split ratio of function 83.
    struct SplitSetting {
        uint16_t splitterStage = 0;
        uint16_t splitRatio = 0;
    };

    int32_t Start() override;
    int32_t Process() override;
    int32_t Resume() override;
    int32_t UpdateParameters() override;
    int32_t GetStateId() const override { return kStateMultiPulseWidthPreparation; }

    uint16_t GetPass() const { return pass_; }
    const PassRecords& GetPassRecords() const { return passes_; }

    static PulseWidthList GetMultiPulseWidthList();
    static void ResetMultiPulseWidthList();
    // The pulse widths chosen from the passes' events below the level limit.
    static PulseWidthList ChoosePulseWidths(const PassRecords& passes, int32_t levelLimit, const SplitSetting& split);
    // The level gained by measuring with q ns in place of p ns, thousandths
    // of a dB, rounded.
    static int32_t PulseWidthGain(int32_t q, int32_t p);

private:
    void SetPassConditions();
    int32_t Begin();
    int32_t FinishPass();
    static void StoreList(const PulseWidthList& list);

    uint16_t pass_ = 0;
    PassRecords passes_{};
    static std::array<std::atomic<uint32_t>, kPasses> list_;
};
