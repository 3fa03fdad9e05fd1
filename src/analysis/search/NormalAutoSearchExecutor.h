#pragma once
// The full-resolution executor: a first pass over the trace with coarse
// thresholds, noise thresholds per fibre section, a fine look at every
// certain event of the decimated pass (the coarse list), and on long traces
// two more passes over the far part. Its result is left in the candidate
// list; AddStrongReflections, run by the search afterwards, brings back
// strong reflections that the merging lost.

#include "analysis/search/AutoSearchExecutor.h"

#include <array>
#include <cstdint>

class CNormalAutoSearchExecutor : public CAutoSearchExecutor {
public:
    // copyBuffer: kSignalLength values where the slope is saved; smoothed:
    // the smoothed trace (or none); coarseList: the decimated pass's result.
    CNormalAutoSearchExecutor(uint8_t* sectionBuffer, CDifferentialEventMarker* runs, int32_t* copyBuffer,
                              const uint16_t* smoothed, CAutoSearchEventDetailMarker* coarseList);

    bool Finish(CAutoSearchEventDetailMarker& fiberEnd) override;
    bool FinishFirstPass(CAutoSearchEventDetailMarker& fiberEnd) override;
    bool Search(int32_t* slope, int32_t* curvature, CAutoSearchEventDetailMarker& fiberEnd, int32_t background,
                bool flag) override;
    bool SearchFirstPass(int32_t* slope, int32_t* curvature, CAutoSearchEventDetailMarker& fiberEnd,
                         int32_t background, bool flag) override;

    // ---- Steps of the passes ----

    // Steep events at a listed level behind the last kept event go; false
    // when a line between them cannot be fitted.
    bool RemoveSteepListedLevelEvents();
    // Kind-1 starts toward the previous event, every end toward the next,
    // each walk stopping where the slope crosses the background.
    bool RefineEventEdges(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& fiberEnd) const;
    // A reflection swallows the small event behind it; true when any did.
    bool MergeReflectiveWithFollowing(const CAutoSearchEventDetailMarker& fiberEnd);
    // One section record of noise thresholds per fibre section.
    void SectionThresholds(const CAutoSearchEventDetailMarker& fiberEnd, const ThresholdTable& table);
    void FinePass(const CAutoSearchEventDetailMarker& fiberEnd, const ThresholdTable& table);
    void FarPass(const CAutoSearchEventDetailMarker& fiberEnd, const ThresholdTable& table);
    void ThirdPass(CAutoSearchEventDetailMarker& fiberEnd);
    // Adds strong reflections of the second and third list to the target
    // list, or makes one the fibre end; startLimit may move back.
    void AddStrongReflections(CAutoSearchEventDetailMarker* target, int32_t& startLimit,
                              CAutoSearchEventDetailMarker& fiberEnd);

    // ---- Fine event extraction ----

    int32_t MatchFineReflectivePattern(int32_t r, int32_t& start, int32_t& end, bool strict) const;
    int32_t MatchFineLossPattern(int32_t r, int32_t& start, int32_t& end, bool strict) const;
    int32_t MatchFineGainPattern(int32_t r, int32_t& start, int32_t& end, bool strict) const;
    // Candidates read off fine runs into the candidate list from position
    // first on; answers the number in the list (ended behind them).
    int32_t BuildFineEvents(int32_t first, bool strict);
    bool IsReflectionSignificant(const CAutoSearchEventMarker& event) const;

    CAutoSearchEventDetailMarker* ThirdList() { return third_.data(); }

private:
    // Drops events of grade below 6 from the found list: those at or below
    // 17 dB, and every one after the first dropped.
    void ThinFoundList();
    // Drops the events whose event start lies on level 0 (no signal).
    void RemoveEventsWithoutSignal(CAutoSearchEventDetailMarker* list) const;
    // The fine row for a level.
    static const ThresholdRow& RowForLevel(const ThresholdTable& table, int32_t level);
    // The first found event's end becomes the second list's first event's
    // left line start and the start index, when it lies before it.
    void LeadSecondListFromFirstEvent();
    // The linear power of a level offset, the offset clamped into the
    // table's 0 .. 48000.
    static int64_t LinearPower(int64_t offset);

    int32_t* copyBuffer_ = nullptr;
    const uint16_t* smoothed_ = nullptr;
    std::array<CAutoSearchEventDetailMarker, kListSize> third_;
    CAutoSearchEventDetailMarker* coarse_ = nullptr;
};
