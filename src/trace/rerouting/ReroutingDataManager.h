#pragma once
// The in-memory rerouting project: counts, list-view and judgement settings
// of the rerouting screen, common measurement settings and one entry per
// fibre core (fibre numbers first .. last, cores 0 .. the highest core
// index). Holds no trace points. About 1 MB: lives in static or heap
// storage, never on a thread's stack. Callers serialise changes.

#include "trace/rerouting/ReroutingFiberParameter.h"
#include "trace/rerouting/ReroutingMeasureParameter.h"

#include <array>
#include <cstdint>

class CReroutingDataManager {
public:
    static constexpr int32_t kEntryCount = 100;
    static constexpr int32_t kColumnCount = 10;
    static constexpr int32_t kColumnRows = 3;
    static constexpr int32_t kJudgementLimits = 6;

    CReroutingDataManager() = default;
    virtual ~CReroutingDataManager() = default;
    CReroutingDataManager(const CReroutingDataManager&) = delete;
    CReroutingDataManager& operator=(const CReroutingDataManager&) = delete;

    // Brings the rerouting data up to date for the screen; the model keeps
    // no derived state, so there is nothing to recompute here.
    virtual void Refresh() {}

    void Initialise();
    bool SetWavelengthCount(int32_t count); // 0 .. 4
    int32_t GetWavelengthCount() const { return wavelengthCount_; }
    bool SetProjectSetting(int32_t value); // 0 .. 2
    uint16_t GetProjectSetting() const { return projectSetting_; }
    bool SetFirstFiberNumber(int32_t number); // 1 .. 9999
    int32_t GetFirstFiberNumber() const { return firstFiber_; }
    int32_t GetLastFiberNumber() const { return firstFiber_ + fiberCount_ - 1; }
    bool SetFiberCount(int32_t count); // 1 .. 100
    int32_t GetFiberCount() const { return fiberCount_; }
    bool SetMaxCoreIndex(int32_t index); // 0 .. 9
    uint16_t GetMaxCoreIndex() const { return maxCoreIndex_; }
    int32_t GetEntryCount() const { return (maxCoreIndex_ + 1) * fiberCount_; }
    bool SetListSetting1(int32_t value); // 0 .. 1
    uint16_t GetListSetting1() const { return listSetting1_; }
    bool SetListSetting2(int32_t value); // 0 .. 1
    uint16_t GetListSetting2() const { return listSetting2_; }
    bool SetListFlag1(int32_t flag) { listFlag1_ = static_cast<uint8_t>(flag); return true; }
    uint8_t GetListFlag1() const { return listFlag1_; }
    bool SetListFlag2(int32_t flag) { listFlag2_ = static_cast<uint8_t>(flag); return true; }
    uint8_t GetListFlag2() const { return listFlag2_; }
    bool SetListColumn(int32_t value, int32_t column, int32_t row); // column 0 .. 9, row 0 .. 2
    uint16_t GetListColumn(int32_t column, int32_t row) const; // 0 outside
    bool SetViewSetting1(int32_t value); // 0 .. 3
    uint16_t GetViewSetting1() const { return viewSetting1_; }
    bool SetViewSetting2(int32_t value); // 0 .. 3
    uint16_t GetViewSetting2() const { return viewSetting2_; }
    bool SetViewSetting3(int32_t value) { viewSetting3_ = static_cast<uint16_t>(value); return true; }
    uint16_t GetViewSetting3() const { return viewSetting3_; }
    bool SetJudgementOn(int32_t flag) { judgement_.on = static_cast<uint8_t>(flag); return true; }
    uint8_t GetJudgementOn() const { return judgement_.on; }
    bool SetJudgementThreshold(int32_t threshold); // 10 .. 99999
    int32_t GetJudgementThreshold() const { return judgement_.threshold; }
    bool SetJudgementMode(int32_t mode); // 0 .. 2
    uint16_t GetJudgementMode() const { return judgement_.mode; }
    bool SetJudgementLimit(int32_t index, int32_t value); // index 0 .. 5
    int32_t GetJudgementLimit(int32_t index) const; // 0 outside
    void SaveJudgementSnapshot() { snapshot_ = judgement_; }
    void RestoreJudgementSnapshot() { judgement_ = snapshot_; }
    // False while the judgement is off, else whether it differs from the snapshot.
    bool IsJudgementChanged() const;
    // None outside the project's fibres and cores or past the 100 entries.
    CReroutingFiberParameter* GetFiberEntry(int32_t fiberNumber, int32_t coreIndex);
    bool HasMeasuredPhase() const;
    void ClearJudgementLimits() { judgement_.limits.fill(kNoLimit); }
    CReroutingMeasureParameter* GetMeasureParameter() { return &common_; }

private:
    static constexpr int32_t kNoLimit = -1;
    using ColumnTable = std::array<std::array<uint16_t, kColumnCount>, kColumnRows>;

    struct Judgement {
        uint8_t on = 0;
        int32_t threshold = 100;
        uint16_t mode = 0;
        std::array<int32_t, kJudgementLimits> limits{kNoLimit, kNoLimit, kNoLimit, kNoLimit, kNoLimit, kNoLimit};

        bool operator==(const Judgement&) const = default;
    };

    static constexpr ColumnTable kDefaultColumns{{
        {0, 1, 2, 3, 4, 5, 6, 7, 0, 0},
        {10, 5, 6, 8, 10, 10, 10, 10, 0, 0},
        {0, 1, 2, 3, 4, 5, 10, 10, 0, 0},
    }};

    // Stores value into field when it lies in low .. high.
    static bool StoreInRange(uint16_t& field, int32_t value, int32_t low, int32_t high);

    int32_t wavelengthCount_ = 1;
    int32_t firstFiber_ = 1;
    uint16_t projectSetting_ = 2;
    int32_t fiberCount_ = 10;
    uint16_t maxCoreIndex_ = 9;
    uint16_t listSetting1_ = 1;
    uint16_t listSetting2_ = 0;
    uint8_t listFlag1_ = 1;
    uint8_t listFlag2_ = 1;
    ColumnTable columns_ = kDefaultColumns;
    uint16_t viewSetting1_ = 0;
    uint16_t viewSetting2_ = 0;
    uint16_t viewSetting3_ = 0;
    Judgement judgement_;
    CReroutingMeasureParameter common_;
    std::array<CReroutingFiberParameter, kEntryCount> entries_{};
    Judgement snapshot_;
};
