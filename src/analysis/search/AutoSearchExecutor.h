#pragma once
// The base of the event-search executors: short-lived objects that the full
// and the large-event pass of the older-generation search build on their
// stack for one run. An executor takes the trace and the search's
// acquisition values in one parameter record, turns the trace into a slope
// and a curvature signal, cuts these into runs of one slope class, reads
// event candidates off the sequence of runs and leaves found events in the
// caller's candidate list.
//
// Nothing is allocated: the run list (256,000 runs), the section buffer and
// the slope and curvature arrays (256,000 values each) belong to the caller;
// the executor owns two lists of 101 entries. Every read of the trace is
// clamped into it, so no operation leaves the trace or the buffers, whatever
// the positions of the records it is given.
//
// Lists of found events hold at most 100 entries and an empty one behind
// them (the first empty entry ends a list).

#include "analysis/markers/AutoSearchEventDetailMarker.h"

#include <array>
#include <cstdint>

class CDifferentialEventMarker;

// The values a run copies from the search; the executor never writes back.
struct CAutoSearchExecutorParameters {
    static constexpr int32_t kExtraListSize = 6;

    int32_t pulseSamples = 0;             // data points a pulse covers
    int32_t pulseSpan = 0;                // the search's second pulse length
    const uint16_t* data = nullptr;       // the data points
    int32_t count = 0;                    // data-point count
    int32_t samplingValue = 0;            // sampling interval x 10
    int32_t wavelength = 0;               // nm
    int32_t pulseWidth = 0;               // ns
    int32_t averageCount = 0;             //
    int32_t acquisitionParameterMode = 0; //
    int32_t extraShortA = 0;              //
    const uint16_t* noise = nullptr;      // per-point noise of the trace, or none
    int32_t noiseReady = 0;               // set when the noise array is filled
    int32_t analysisLevel = 0;            // thousandths of a dB
    int32_t extraValueC = 0;              //
    const char* unitCode = nullptr;       // the measuring unit's code text
    int32_t extraListCount = 0;           // 0 to 6
    std::array<int32_t, kExtraListSize> extraList{-1, -1, -1, -1, -1, -1}; // levels
    int32_t levelCeiling = 0;             // largest data point - 400, not below 0
};

class CAutoSearchExecutor {
public:
    static constexpr int32_t kListSize = 101;
    static constexpr int32_t kMaxEvents = 100;
    static constexpr int32_t kRunCapacity = 256000;
    static constexpr int32_t kSignalLength = 256000;
    static constexpr int32_t kSectionBufferSize = 2801;
    static constexpr int32_t kSectionRecords = 100;
    static constexpr int32_t kNoSignalValue = -9999;

    // One row of a threshold table: applies while the data stay at or above
    // the zone level (the second row below the first row's level).
    struct ThresholdRow {
        int32_t zoneLevel;
        int32_t fallAddend;
        int32_t riseAddend;
        int32_t curvature;
    };
    struct ThresholdTable {
        ThresholdRow first;
        ThresholdRow second;
    };
    // One record of the section buffer (7 values; the last three unused).
    struct SectionRecord {
        int32_t start = -1;
        int32_t end = -1;
        int32_t upper = -1;
        int32_t lower = -1;
    };

    // sectionBuffer: kSectionBufferSize bytes; runs: kRunCapacity runs.
    CAutoSearchExecutor(uint8_t* sectionBuffer, CDifferentialEventMarker* runs);
    virtual ~CAutoSearchExecutor() = default;
    CAutoSearchExecutor(const CAutoSearchExecutor&) = delete;
    CAutoSearchExecutor& operator=(const CAutoSearchExecutor&) = delete;

    // ---- The run ----
    // The fibre end is the calling pass's end record; a run may change it
    // for its own duration only.

    // Stores the start index and the candidate list (101 entries) and
    // copies the parameter record.
    virtual bool SetParameters(int32_t startIndex, CAutoSearchEventDetailMarker* candidates,
                               CAutoSearchEventDetailMarker& fiberEnd, const CAutoSearchExecutorParameters& parameters);
    // Prepare, then Search with the background slope; both answers ignored.
    virtual bool PrepareAndSearch(CAutoSearchEventDetailMarker& fiberEnd, int32_t* slope, int32_t* curvature,
                                  bool flag);
    virtual bool Finish(CAutoSearchEventDetailMarker& fiberEnd);
    virtual bool FinishFirstPass(CAutoSearchEventDetailMarker& fiberEnd);
    virtual bool Complete(CAutoSearchEventDetailMarker& fiberEnd);
    virtual bool Search(int32_t* slope, int32_t* curvature, CAutoSearchEventDetailMarker& fiberEnd, int32_t background,
                        bool flag);
    virtual bool SearchFirstPass(int32_t* slope, int32_t* curvature, CAutoSearchEventDetailMarker& fiberEnd,
                                 int32_t background, bool flag);
    // The larger of pulse samples / 4 and 2.
    virtual int32_t GetSlopeWindow(const CAutoSearchEventDetailMarker& fiberEnd) const;
    // The fibre end's event start + pulse samples, at most count - 1.
    virtual int32_t GetSearchEnd(const CAutoSearchEventDetailMarker& fiberEnd) const;

    // SetParameters, PrepareAndSearch, Finish, Complete; false at the first
    // false answer.
    bool RunFull(int32_t startIndex, CAutoSearchEventDetailMarker& fiberEnd, CAutoSearchEventDetailMarker* candidates,
                 int32_t* slope, int32_t* curvature, const CAutoSearchExecutorParameters& parameters, bool flag);
    // SetParameters, Prepare and SearchFirstPass (answers ignored),
    // FinishFirstPass, Complete.
    bool RunFirstPass(int32_t startIndex, CAutoSearchEventDetailMarker& fiberEnd,
                      CAutoSearchEventDetailMarker* candidates, int32_t* slope, int32_t* curvature,
                      const CAutoSearchExecutorParameters& parameters, bool flag);
    // Fills both arrays with -9999, then builds the slope and curvature
    // signals from the start index to the search end and the background
    // slope (the most frequent slope from -1999 to 10; 0 when none). False
    // for missing data or a range outside the trace.
    bool Prepare(const CAutoSearchEventDetailMarker& fiberEnd, int32_t* slope, int32_t* curvature);

    // ---- Slope segmentation ----

    static int32_t ClassifySlope(int32_t x, int32_t y, int32_t rise, int32_t fall, int32_t curvature);
    // Cuts first + 1 .. end - 1 (end limited to the trace) into runs written
    // from run `at` on, continuing run `at` when join is set.
    bool SegmentRuns(const int32_t* slope, const int32_t* curvature, int32_t rise, int32_t fall, int32_t curvatureLimit,
                     int32_t first, int32_t end, int32_t at, bool join, int32_t joinClass, bool retry);
    // Appends a segmentation to the run list, continuing its last run (with
    // that run's class) when it holds one.
    bool AppendRuns(const int32_t* slope, const int32_t* curvature, int32_t rise, int32_t fall, int32_t curvatureLimit,
                    int32_t first, int32_t end, bool retry);
    // Runs are cut at the data-point count, then a flat run of at most half
    // a pulse between two runs of one class joins them.
    bool JoinShortRuns();
    // The same across a flat run of at most two points or a curving run of
    // one point, without the cut.
    bool JoinTinyRuns();
    // Stretches of slope[first .. end - 1] on one side of the background
    // (running on up to count) become background +/- 100 over their core
    // or the background itself.
    void FlattenSlope(int32_t* slope, int32_t first, int32_t end, int32_t count, int32_t background, int32_t up,
                      int32_t down) const;
    static const ThresholdTable& CoarseThresholds(int32_t wavelength, int32_t pulseWidth);
    static const ThresholdTable& FineThresholds(int32_t wavelength, int32_t pulseWidth);
    // The coarse segmentation in one or two zones by level.
    bool SegmentByZones(const CAutoSearchEventDetailMarker& fiberEnd, bool secondZone);
    // Index of the first empty run (the number of runs).
    int32_t RunCount() const;
    void ResetRunList();

    // ---- Event extraction (each pattern answers the runs spanned beyond r,
    // 0 for no candidate) ----

    int32_t MatchReflectivePattern(int32_t r, int32_t& start, int32_t& end, bool strict) const;
    int32_t MatchLossPattern(int32_t r, int32_t& start, int32_t& end) const;
    int32_t MatchGainPattern(int32_t r, int32_t& start, int32_t& end) const;
    // D[start] - D[end] (0 for start >= end); mode 2 less the expected
    // fibre attenuation.
    int32_t LevelDifference(int32_t start, int32_t end, int32_t mode) const;
    // Candidates read off the run list into the candidate list; answers
    // their number.
    int32_t BuildCoarseEvents(bool relaxed, bool strict);
    // Moves count candidates into the found list (grade 6); mode 0 of the
    // full-resolution pass, mode 1 of the decimated one.
    bool CopyCandidates(int32_t count, const CAutoSearchEventDetailMarker& fiberEnd, int32_t mode);

    // ---- Position refinements (-1 for an index outside the trace) ----

    // The point farthest above (below) the chord from D[start] to D[end],
    // walking from start toward end; aux, when given, ends the walk where
    // it crosses limit.
    int32_t DeviationAboveChord(int32_t start, int32_t end, const int32_t* aux = nullptr, int32_t limit = 0) const;
    int32_t DeviationBelowChord(int32_t start, int32_t end, const int32_t* aux = nullptr, int32_t limit = 0) const;
    int32_t IndexOfMinimum(int32_t start, int32_t end) const;
    int32_t RefineStart(int32_t start, int32_t end) const;
    int32_t SettleAfter(int32_t index, int32_t last) const;
    bool ReflectionWidth(const CAutoSearchEventMarker& event, int32_t& left, int32_t& right) const;
    // Peak height of a reflection of the reflectance at a backscatter
    // coefficient of 50 dB, for the run's pulse width.
    int32_t ReflectionHeightAt50Db(int32_t reflectance) const;
    bool IsWidthPlausible(int32_t width) const;
    // Widest plausible reflection in pulse samples: 8 for the unit "OTDR_A",
    // 5 for any other unit code.
    static int32_t UnitWidthFactorFor(const char* unitCode);
    int32_t UnitWidthFactor() const;
    bool IsAtListedLevel(const CAutoSearchEventMarker& event) const;

    // ---- Merging into a list ordered by event start ----

    bool MergeEvent(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& event, int32_t limit) const;
    bool MergeReflective(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& event,
                         int32_t limit) const;
    static void AbsorbIntoReflective(CAutoSearchEventDetailMarker* list, int32_t i);
    bool MergeGain(CAutoSearchEventDetailMarker* list, const CAutoSearchEventDetailMarker& event, int32_t limit) const;
    void MergeLists(CAutoSearchEventDetailMarker* target, const CAutoSearchEventDetailMarker* source,
                    int32_t limit) const;

    // ---- State ----

    int32_t GetStartIndex() const { return startIndex_; }
    int32_t GetBackgroundSlope() const { return background_; }
    const CAutoSearchExecutorParameters& GetParameters() const { return parameters_; }
    CAutoSearchEventDetailMarker* GetCandidates() const { return candidates_; }
    CAutoSearchEventDetailMarker* FoundList() { return found_.data(); }
    CAutoSearchEventDetailMarker* SecondList() { return second_.data(); }
    const CDifferentialEventMarker* Runs() const { return runs_; }
    SectionRecord ReadSection(int32_t i) const;

    // The data-point count, limited to the signal length; 0 without data.
    int32_t Count() const;
    // D[i] with i clamped into the trace; 0 without data.
    int32_t Level(int32_t i) const;
    bool IsInTrace(int32_t i) const { return i >= 0 && i < Count(); }
    int32_t ClampToTrace(int32_t i) const;
    // First index of the largest point of a .. b (inclusive, clamped).
    int32_t IndexOfMaximum(int32_t a, int32_t b) const;
    // Index of the first empty entry of a list, at most 100.
    static int32_t CountEvents(const CAutoSearchEventDetailMarker* list);

protected:
    // The smallest rise of a reflection: 450 below 500 ns, 400 below
    // 1000 ns, 250 from 1000 ns.
    static int32_t ReflectionRiseLimit(int32_t pulseWidth);
    // Over values[first .. last]: upper := the smallest of the m largest,
    // lower := the largest of the m smallest (at most 50; both 0 when m is
    // 0 or the range is empty).
    static void ExtremeValues(const int32_t* values, int32_t first, int32_t last, int32_t m, int32_t& upper,
                              int32_t& lower);
    // Segments one zone, or two by the first row's level, with the table's
    // rows and fall addends; the second zone only when secondZone is set.
    bool SegmentZones(const ThresholdTable& table, int32_t fallOne, int32_t fallTwo,
                      const CAutoSearchEventDetailMarker& fiberEnd, bool secondZone);
    // Run i, or an empty run beyond the list's capacity.
    const CDifferentialEventMarker& Run(int32_t i) const;
    int32_t RunClass(int32_t i) const;
    void WriteSection(int32_t i, const SectionRecord& record);
    void ClearSections();

    int32_t startIndex_ = 0;
    CAutoSearchEventDetailMarker* candidates_ = nullptr;
    int32_t background_ = 0;
    CAutoSearchExecutorParameters parameters_;
    uint8_t* sections_ = nullptr;
    CDifferentialEventMarker* runs_ = nullptr;
    std::array<CAutoSearchEventDetailMarker, kListSize> found_;
    std::array<CAutoSearchEventDetailMarker, kListSize> second_;
    // The signals of the current run (set by Prepare and Search).
    int32_t* slope_ = nullptr;
    int32_t* curvature_ = nullptr;

    // Drops the runs of class 8 from run `from` on.
    void CompactRuns(int32_t from);

private:
    bool JoinAcross(bool tiny);
};
